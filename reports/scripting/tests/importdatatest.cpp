/*
 * Drives the template runner window from end to end: the tests write small templates into the
 * template folder, open the window, choose one and trigger its OK command. They then compare the
 * rows in the database, the lines of the log, the dialog's result and the message boxes kept by
 * the fixture's presenter. The AKTAR table made in SetUp is where the templates insert. The last
 * test reaches the window through the form hook instead of making it directly.
 */
#include "reports/scripting/importdata.h"
#include "reports/scripting/templatefiles.h"
#include "reports/scripting/tests/scriptlibraryfixture.h"

#include "framework/forms/formhooks.h"
#include "platform/script/scriptseparators.h"
#include "reports/scripting/registerscripting.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

using namespace zd;

namespace {

class ImportDataTest : public ScriptLibraryTest {
protected:
    void SetUp() override
    {
        // The connection comes from the base fixture, so its set-up has to run before the table is
        // made.
        ScriptLibraryTest::SetUp();
        QDir().mkpath(TemplateFolder());
        Conn().Execute("CREATE TABLE AKTAR(ID INTEGER, AD TEXT)");
    }
    void WriteTemplate(const QString& name, const QString& text)
    {
        // TemplateFolder ends in a slash, so the name is simply appended. The file is closed, and
        // its text written out, when the helper returns and before a window reads it.
        QFile file(TemplateFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Shows the window, picks the template and presses OK.
    void RunTemplate(TimportDataFrm& dialog, const QString& name = QString())
    {
        // The window is shown before a template is picked. Without a name, the choice the window
        // made for itself stands.
        dialog.show();
        if (!name.isEmpty())
            dialog.tempName->setCurrentText(name);
        // The tests check results straight after this line, so they count on the run being over
        // when trigger returns.
        dialog.cmdOK->trigger();
    }
    QStringList LogLines(TimportDataFrm& dialog) { return dialog.logMemo->toPlainText().split(QLatin1Char('\n')); }
    // The log line without its time stamp.
    static QString Text(const QString& line) { return line.section(QStringLiteral(" -- "), 1); }
};

TEST_F(ImportDataTest, TemplatesAreListedByNameWithTheFirstChosen)
{
    // b.zdt is written before A.zdt, so the expected order has to come from sorting and not from
    // creation. c.txt has to be filtered out, which leaves 2 entries.
    for (const char* name : {"b.zdt", "A.zdt", "c.txt"})
        WriteTemplate(QLatin1String(name), QStringLiteral("begin end."));
    TimportDataFrm dialog;
    dialog.show();
    ASSERT_EQ(dialog.tempName->count(), 2);
    EXPECT_EQ(dialog.tempName->itemText(0), QStringLiteral("A.zdt"));
    EXPECT_EQ(dialog.tempName->itemText(1), QStringLiteral("b.zdt"));
    EXPECT_EQ(dialog.tempName->currentIndex(), 0);
    EXPECT_EQ(dialog.logMemo->toPlainText(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Şablon Dosyası Çalıştır"));
}

TEST_F(ImportDataTest, AnEmptyFolderReportsThatNoTemplateWasChosen)
{
    TimportDataFrm dialog;
    RunTemplate(dialog);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Düzen Dosyası Seçilmedi"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The command has to be enabled again, so that the user can pick a template and retry.
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

TEST_F(ImportDataTest, ATemplateWritesItsRowsAndLogAndEndsWithTheCompletionBox)
{
    // For i = 1 the doubled quotes build the statement INSERT INTO AKTAR VALUES(1, '1.5'). The
    // three rounds give 1.5, 2.5 and 3.5, with a point expected as the decimal sign.
    WriteTemplate(QStringLiteral("aktar.zdt"), QStringLiteral(
        "procedure Start;\nbegin\n  AddLog('Aktarım başlıyor');\nend;\n"
        "procedure Execute;\nvar i: Integer;\nbegin\n"
        "  for i := 1 to 3 do\n    ExecSQL('INSERT INTO AKTAR VALUES(' + IntToStr(i) + ', ''' + FloatToStr(i + 0.5) + ''')');\n"
        "  AddLog('3 satır yazıldı');\nend;\n"
        "begin\nend."));
    TimportDataFrm dialog;
    RunTemplate(dialog, QStringLiteral("aktar.zdt"));
    EXPECT_EQ(Column(QStringLiteral("SELECT AD FROM AKTAR ORDER BY ID")),
              QStringList({QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")}));
    const QStringList log = LogLines(dialog);
    // The five lines are the waiting text from before the run, the start, the template's two
    // AddLog lines and the end. The size is asserted because the indexes below depend on it.
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0], QStringLiteral("Bekliyor"));
    EXPECT_EQ(Text(log[1]), QStringLiteral("Başladı"));
    EXPECT_EQ(Text(log[2]), QStringLiteral("Aktarım başlıyor"));
    EXPECT_EQ(Text(log[3]), QStringLiteral("3 satır yazıldı"));
    // The trailing space belongs to the logged text, and Text keeps it.
    EXPECT_EQ(Text(log[4]), QStringLiteral("Bitti "));
    EXPECT_TRUE(QDateTime::fromString(log[1].section(QStringLiteral(" -- "), 0, 0), QStringLiteral("dd.MM.yyyy hh:mm:ss")).isValid());
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("İşlem Tamamlandı"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Tamamlandı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Template Çalıştırma Bitti"));
    EXPECT_EQ(presenter.Last().glyph, 140);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The number separators have to be back in their normal state once the run is over.
    EXPECT_FALSE(ScriptSeparators::Switched());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("importdata")).isEmpty());
}

TEST_F(ImportDataTest, AFailingStatementStopsTheTemplateThere)
{
    // Only the second insert names a table that does not exist. Row 1 shows that the work before
    // the failure stays, and the absence of row 3 that nothing after it ran.
    WriteTemplate(QStringLiteral("bozuk.zdt"), QStringLiteral(
        "procedure Execute;\nbegin\n"
        "  ExecSQL('INSERT INTO AKTAR VALUES(1, ''a'')');\n"
        "  ExecSQL('INSERT INTO YOK VALUES(2)');\n"
        "  ExecSQL('INSERT INTO AKTAR VALUES(3, ''c'')');\nend;\n"
        "begin\nend."));
    TimportDataFrm dialog;
    RunTemplate(dialog, QStringLiteral("bozuk.zdt"));
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM AKTAR")), QStringList({QStringLiteral("1")}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_NE(presenter.Last().instruction, QStringLiteral("İşlem Tamamlandı"));
}

TEST_F(ImportDataTest, ARunTimeErrorRestoresTheSeparatorsAndLogsTheEndBeforeItsBox)
{
    WriteTemplate(QStringLiteral("hata.zdt"), QStringLiteral(
        "procedure Execute;\nvar i: Integer;\nbegin\n  i := StrToInt('yok');\nend;\nbegin\nend."));
    TimportDataFrm dialog;
    QString logWhenShown;
    // Starts as true so that the check further down fails if the callback never runs.
    bool switchedWhenShown = true;
    // The state is sampled at the moment the box appears. A look after the run could not tell
    // whether the log's end and the separators' return came before the box or after it.
    presenter.whenShown = [&](const MessageRequest&) {
        logWhenShown = dialog.logMemo->toPlainText();
        switchedWhenShown = ScriptSeparators::Switched();
    };
    RunTemplate(dialog, QStringLiteral("hata.zdt"));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    // The StrToInt call stands on the template's fourth line, after the procedure, var and begin
    // lines, so the error's position has to contain "4:".
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("4:"))) << presenter.Last().text.toStdString();
    EXPECT_TRUE(logWhenShown.endsWith(QStringLiteral(" -- Bitti ")));
    EXPECT_FALSE(switchedWhenShown);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

TEST_F(ImportDataTest, ACompileErrorShowsTheWrongCodeBox)
{
    // The assignment has no right side, so the template already fails to compile and none of it
    // runs.
    WriteTemplate(QStringLiteral("derleme.zdt"), QStringLiteral("begin\n  x := ;\nend."));
    TimportDataFrm dialog;
    RunTemplate(dialog, QStringLiteral("derleme.zdt"));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Kod"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(ImportDataTest, TheFormRootsCommandOpensTheRunner)
{
    // Fills the hooks as the program does, so the test opens the window through the same slot as
    // the form root's command.
    RegisterScripting();
    ASSERT_TRUE(FormHooks().showTemplateRunner);
    // className gives the name with its namespace, hence the zd:: prefix, while the handler is set
    // under the plain name.
    presenter.OnDialog(QStringLiteral("TimportDataFrm"), [](QDialog& dialog) { return dialog.metaObject()->className() == QByteArray("zd::TimportDataFrm") ? 1 : 0; });
    FormHooks().showTemplateRunner(nullptr);
    // With no dialog run, value(0) gives an empty text, so the comparison fails instead of reading
    // past the end.
    EXPECT_EQ(presenter.DialogsRun().value(0), QStringLiteral("zd::TimportDataFrm"));
}

}  // namespace
