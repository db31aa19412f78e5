/*
 * Runs template scripts through the export dialog against a small sales table and compares the
 * bytes of the written file or the messages shown. The main path is the same throughout:
 * WriteTemplate puts a script into the templates folder, Dialog fills in the form, cmdOK is
 * triggered, and ReadFile and the presenter tell what happened. The template is written before the
 * dialog is shown, so that its name is in the list when Dialog chooses it.
 */
#include "reports/textexport/exportdata.h"

#include "framework/mainwindow/formclasses.h"
#include "platform/db/query.h"
#include "platform/ui/buttonedit.h"
#include "reports/textexport/registertextexport.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Covers padding on both sides, null values, an unknown field and empty arguments. An empty fill
// text acts as a blank, so FillString('x', 3, '', 1) gives two blanks and x, and replacing an
// empty search text leaves 'ab' unchanged; the first test expects both.
const char* const kSalesTemplate = R"(
function DataSQL: String;
begin
  Result := 'SELECT KOD, ADI, TUTAR FROM TBLSATIS ORDER BY KOD';
end;

procedure Start;
begin
  AddLine('BAŞLIK ' + FillString('x', 3, '', 1));
end;

procedure Execute;
begin
  AddLine(GenerateString('KOD', 5, '0', 1) + '|' + GenerateString('ADI', 8, '.', 0) + '|' +
          GenerateString('TUTAR', 10, ' ', 1) + '|' + GenerateString('YOK', 3, ' ', 0));
end;

procedure Finish;
begin
  AddLine(ReplaceString('SON-SATIR', '-', '_') + ReplaceString('ab', '', 'z'));
end;
)";

// Three sales rows in the period database and the templates folder of the program.
class ExportDataTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        Conn().Execute(QStringLiteral("CREATE TABLE TBLSATIS(KOD TEXT, ADI TEXT, TUTAR FLOAT, TARIH DATETIME)"));
        // KOD is text, so ORDER BY KOD gives 12, 3, 7 and not the numeric order. Row 3 has neither
        // name nor amount, and only row 7 has a date.
        Conn().Execute(QStringLiteral("INSERT INTO TBLSATIS VALUES('7', 'Çiğdem', 12.5, '2024-03-01 00:00:00'), "
                                      "('12', 'Işıklar Ltd', 1500, NULL), ('3', NULL, NULL, NULL)"));
        QDir().mkpath(pathInProgramFolder(QStringLiteral("TEMPLATES")));
        target = pathInProgramFolder(QStringLiteral("cikti.txt"));
    }
    void WriteTemplate(const QString& name, const QString& text)
    {
        QFile file(pathInProgramFolder(QStringLiteral("TEMPLATES/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The dialog shown, with the output file typed and the template chosen.
    std::unique_ptr<TexportDataFrm> Dialog(const QString& templateName)
    {
        auto dialog = std::make_unique<TexportDataFrm>(main.get());
        dialog->show();
        dialog->fName->setText(target);
        dialog->tempName->setCurrentText(templateName);
        return dialog;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one, which reads as no
        // bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void WriteOld()
    {
        // The local QFile closes at the end of the function, so the old contents are on disk
        // before the export runs.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }

    QString target;
};

TEST_F(ExportDataTest, ATemplateWritesItsLinesInCp1254AndTheDialogStaysOpen)
{
    WriteTemplate(QStringLiteral("satis.zdt"), QString::fromUtf8(kSalesTemplate));
    auto dialog = Dialog(QStringLiteral("satis.zdt"));
    EXPECT_EQ(dialog->windowTitle(), "Dışa Veri Aktar");
    EXPECT_EQ(dialog->HeaderImageIndex(), 13);
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("exportdata")).isEmpty());
    dialog->cmdOK->trigger();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(presenter.Shown().isEmpty());
    // Codes get zeros on the left and names dots on the right: '7' gives 00007, and Çiğdem gets
    // two dots to reach 8. Işıklar Ltd is cut to 8 characters, the last of them its blank. The
    // amount 12.5 comes out with a decimal comma, and a null value leaves nothing but fill
    // characters. For the unknown field YOK a notice longer than the width of 3 stands in the
    // line. The literal is split after \xF0 because the d and e that follow would be read as more
    // hex digits.
    const QByteArray expected = "BA\xDELIK   x\r\n"
                                "00012|I\xFE\xFDklar |      1500|YOK Bilinmiyor\r\n"
                                "00003|........|          |YOK Bilinmiyor\r\n"
                                "00007|\xC7i\xF0" "dem..|      12,5|YOK Bilinmiyor\r\n"
                                "SON_SATIRab\r\n";
    EXPECT_EQ(ReadFile(target), expected);
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Again, into a file that exists: it is replaced.
    dialog->cmdOK->trigger();
    EXPECT_EQ(ReadFile(target), expected);
}

TEST_F(ExportDataTest, StartAndFinishRunWithoutRowsOrWithoutAnExecute)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* execute;
    } cases[] = {
        {"no rows", "SELECT KOD FROM TBLSATIS WHERE 1 = 0", "procedure Execute; begin AddLine('satır'); end;"},
        {"no Execute", "SELECT KOD FROM TBLSATIS", ""},
    };
    // %1 takes the select and %2 the Execute procedure, so the second script has no Execute at all
    // although its select returns three rows. Both cases must give just the lines of Start and
    // Finish.
    for (const Case& c : cases) {
        WriteTemplate(QStringLiteral("bos.zdt"),
                      QStringLiteral("function DataSQL: String; begin Result := '%1'; end;\n"
                                     "procedure Start; begin AddLine('ilk'); end;\n%2\n"
                                     "procedure Finish; begin AddLine('son'); end;\n")
                          .arg(QLatin1String(c.sql), QString::fromUtf8(c.execute)));
        auto dialog = Dialog(QStringLiteral("bos.zdt"));
        dialog->cmdOK->trigger();
        EXPECT_EQ(ReadFile(target), QByteArray("ilk\r\nson\r\n")) << c.name;
        EXPECT_TRUE(presenter.Shown().isEmpty()) << c.name;
    }
}

TEST_F(ExportDataTest, GetFieldValueGivesTheTypedValueOrNull)
{
    // A doubled quote inside a script string stands for one, so the select asks for KOD = '7', the
    // row that has both an amount and a date. V * 2 makes 25 out of 12.5, so the amount can be
    // used in arithmetic. An unknown and an empty field name both give null, without a message.
    WriteTemplate(QStringLiteral("deger.zdt"), QStringLiteral(R"(
function DataSQL: String; begin Result := 'SELECT KOD, TUTAR, TARIH FROM TBLSATIS WHERE KOD = ''7'''; end;
procedure Execute;
var V: Variant;
begin
  V := GetFieldValue('TUTAR');
  AddLine(FloatToStr(V * 2));
  AddLine(FormatDateTime('yyyy-mm-dd', GetFieldValue('TARIH')));
  if VarIsNull(GetFieldValue('YOK')) and VarIsNull(GetFieldValue('')) then AddLine('boş');
end;
)"));
    auto dialog = Dialog(QStringLiteral("deger.zdt"));
    dialog->cmdOK->trigger();
    // Last is asked only when a message exists; its text then explains the failed expectation.
    EXPECT_TRUE(presenter.Shown().isEmpty()) << (presenter.Shown().isEmpty() ? QString() : presenter.Last().text).toStdString();
    EXPECT_EQ(ReadFile(target), QByteArray("25\r\n2024-03-01\r\nbo\xFE\r\n"));
}

TEST_F(ExportDataTest, FailuresAreShownAndLeaveAnExistingFileWhole)
{
    struct Case {
        const char* name;
        const char* text;
        const char* remark;
    } cases[] = {
        {"compile error", "procedure Start; begin AddLine(; end;", "Hatalı Kod"},
        {"failing select", "function DataSQL: String; begin Result := 'SELECT * FROM YOKTABLO'; end;",
         "Hatalı SQL Cümlesi"},
        {"run-time error", "function DataSQL: String; begin Result := 'SELECT KOD FROM TBLSATIS'; end;\n"
                           "procedure Execute; var I: Integer; begin I := 0; AddLine(IntToStr(10 div I)); end;",
         "Hata"},
    };
    // The cases fail at different stages: compiling, opening the select, and running Execute,
    // where 10 div 0 stops the first row. In the last one the query is already open, yet no line
    // may reach the file.
    for (const Case& c : cases) {
        // Written anew for each case, so that "eski" afterwards shows that this very case left the
        // file alone.
        WriteOld();
        WriteTemplate(QStringLiteral("hata.zdt"), QString::fromUtf8(c.text));
        auto dialog = Dialog(QStringLiteral("hata.zdt"));
        // The presenter's list spans the whole loop, so a new message is measured from here and
        // not from zero.
        const int before = presenter.Shown().size();
        dialog->cmdOK->trigger();
        ASSERT_GT(presenter.Shown().size(), before) << c.name;
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark)) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(ReadFile(target), QByteArray("eski")) << c.name;
    }
}

TEST_F(ExportDataTest, ACompileErrorShowsThePositionAndTheMessage)
{
    WriteTemplate(QStringLiteral("hata.zdt"), QStringLiteral("procedure Start;\nbegin\n  AddLine(;\nend;\n"));
    auto dialog = Dialog(QStringLiteral("hata.zdt"));
    dialog->cmdOK->trigger();
    ASSERT_EQ(presenter.Shown().size(), 1);
    const QString text = presenter.Last().text;
    // The faulty AddLine stands on the third line of the script, hence the "3:".
    EXPECT_TRUE(text.startsWith(QStringLiteral("3:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("…\n"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(ExportDataTest, ValidationComesBeforeTheTemplate)
{
    WriteTemplate(QStringLiteral("a.zdt"), QStringLiteral("begin end."));
    // The template exists and is chosen, so the file name cleared below is the only thing left to
    // refuse.
    auto dialog = Dialog(QStringLiteral("a.zdt"));
    dialog->fName->clear();
    dialog->cmdOK->trigger();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, "Hata");
    EXPECT_EQ(presenter.Last().text, "Yazılacak Dosya Adı Boş Olamaz");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDataTest, WithoutTemplatesTheListIsEmptyAndOkSaysNoneWasChosen)
{
    // A .txt file in the folder must not count as a template. The temporary QFile creates it empty
    // and closes it at once.
    QFile(pathInProgramFolder(QStringLiteral("TEMPLATES/notlar.txt"))).open(QIODevice::WriteOnly);
    auto dialog = Dialog(QString());
    EXPECT_EQ(dialog->tempName->count(), 0);
    dialog->cmdOK->trigger();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, "Düzen Dosyası Seçilmedi");
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(ExportDataTest, TheListHoldsTheTemplatesOfTheFolderWhateverTheCaseAndTheFirstIsChosen)
{
    // The extension counts in upper, lower or mixed case but has to come last, so e.zdt.bak stays
    // out. The folder alt.zdt made below stays out too, as its name matches but it is no file.
    for (const char* name : {"b.zdt", "A.ZDT", "c.Zdt", "d.txt", "e.zdt.bak"})
        WriteTemplate(QLatin1String(name), QStringLiteral("begin end."));
    QDir().mkpath(pathInProgramFolder(QStringLiteral("TEMPLATES/alt.zdt")));
    TexportDataFrm dialog(main.get());
    dialog.show();
    QStringList names;
    for (int i = 0; i < dialog.tempName->count(); ++i)
        names << dialog.tempName->itemText(i);
    EXPECT_EQ(names, (QStringList{"A.ZDT", "b.zdt", "c.Zdt"}));
    EXPECT_EQ(dialog.tempName->currentText(), "A.ZDT");
}

TEST_F(ExportDataTest, TheFileButtonOpensTheSaveDialogWithTheTextFilter)
{
    // Set before the button is triggered: the handler stands in for the user, selecting the target
    // and accepting, and the path must then appear in fName.
    presenter.OnDialog("QFileDialog", [this](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files.defaultSuffix(), "txt");
        EXPECT_EQ(files.nameFilters(), (QStringList{"Text Dosyaları(*.txt)", "Tüm Dosyalar(*)"}));
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    TexportDataFrm dialog(main.get());
    dialog.show();
    dialog.fName->Button(0)->trigger();
    EXPECT_EQ(dialog.fName->text(), target);
}

TEST_F(ExportDataTest, TheMainWindowOpensItByClassName)
{
    RegisterTextExport();
    // The form has main as its parent, but the unique_ptr destroys it first, which also takes it
    // off the parent's children. The cast shows that the registry built this class and not just
    // some widget.
    std::unique_ptr<QWidget> form(CreateFormOfClass(QStringLiteral("TexportDataFrm"), main.get()));
    EXPECT_NE(qobject_cast<TexportDataFrm*>(form.get()), nullptr);
}

}  // namespace
