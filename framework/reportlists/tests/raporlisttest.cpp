/*
 * Checks the report menu editor end to end: entries are written to the options file, the dialog is
 * driven by a scripted handler in place of a user, and the file is read back. Handlers are
 * registered by object name before the dialog is opened, and the value a handler returns decides
 * what the editor reports to its caller. The cases cover shrinking a list, the two list types
 * through the form hook, and cancelling after a file was picked.
 */
#include "framework/core/appoptions.h"
#include "framework/forms/formhooks.h"
#include "framework/messages/zdcomp.h"
#include "framework/reportlists/raporlist.h"
#include "platform/text/inifile.h"
#include "testsupport/appservicesfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>

using namespace zd;

namespace {

class RaporListTest : public AppServicesTest {
protected:
    // Writes COUNT and then entries numbered from 0, so a count of 5 ends with CAPTION4 "Rapor 4"
    // and FILENAME4 "/r/4.fr3". The number in the text lets a test tell which entry survived.
    void WriteEntries(const QString& section, int count)
    {
        IniFile ini(OptionsFileName());
        ini.WriteInteger(section, "COUNT", count);
        for (int i = 0; i < count; ++i) {
            ini.WriteString(section, "CAPTION" + QString::number(i), "Rapor " + QString::number(i));
            ini.WriteString(section, "FILENAME" + QString::number(i), "/r/" + QString::number(i) + ".fr3");
        }
    }

    ScriptedPresenter presenter;
};

TEST_F(RaporListTest, SavingTwoEntriesOverFiveWritesCountTwo)
{
    WriteEntries("RAPORCARIKARTEKSTRE", 5);
    ScopedPresenter scoped(presenter);
    presenter.OnDialog("raporListfrm", [](QDialog& d) {
        auto& dialog = static_cast<TraporListfrm&>(d);
        EXPECT_EQ(dialog.SectionName(), QStringLiteral("RAPORCARIKARTEKSTRE"));
        EXPECT_EQ(dialog.DataSource().rowCount(), 5);
        // Row 1 is deleted three times while the rest moves up: 0,1,2,3,4 becomes 0,2,3,4, then
        // 0,3,4, then 0,4. Old entry 4 is therefore expected at position 1.
        for (int i = 0; i < 3; ++i)
            dialog.DataSource().DeleteRecord(1);
        dialog.cmdOK->trigger();
        // After the OK action has accepted the dialog its result is Accepted, which EditRaporMenu
        // turns into true.
        return dialog.result();
    });
    EXPECT_TRUE(EditRaporMenu("Cari Kart Ekstresi", "CARIKARTEKSTRE", rltRapor));
    const IniFile ini(OptionsFileName());
    // The default of -1 makes a missing COUNT differ from a written one.
    EXPECT_EQ(ini.ReadInteger("RAPORCARIKARTEKSTRE", "COUNT", -1), 2);
    EXPECT_EQ(ini.ReadString("RAPORCARIKARTEKSTRE", "CAPTION1", ""), QStringLiteral("Rapor 4"));
    EXPECT_EQ(ini.ReadString("RAPORCARIKARTEKSTRE", "FILENAME1", ""), QStringLiteral("/r/4.fr3"));

    // Loads through the same list class the dialog uses, to show that the shorter list is also
    // what a later reader gets.
    TFileNameList list;
    list.Load(*options().ReaderWriter(), "RAPORCARIKARTEKSTRE");
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(RaporListTest, ReportAndTemplateListsByWindowKey)
{
    // One row per list type; hookKind is the number passed through the form hook and type is what
    // the dialog should derive from it.
    struct Case {
        TRaporListType type;
        int hookKind;
        QString section;
        QString ext;
        QString remark;
    };
    const Case cases[] = {
        {rltRapor, 0, "RAPORCARIKARTEKSTRE", "fr3", "Ekstre İçin Kullanıcı Tanımlı Rapor Dosyaları"},
        {rltTemplate, 1, "TEMPLATECARIKARTEKSTRE", "zdt", "Ekstre İçin Kullanıcı Tanımlı Şablon Dosyaları"},
    };
    InstallReportListHooks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        // One stored entry plus the record appended in the handler gives the COUNT of 2 expected
        // below.
        WriteEntries(c.section, 1);
        ScopedPresenter scoped(presenter);
        presenter.OnDialog("raporListfrm", [&](QDialog& d) {
            auto& dialog = static_cast<TraporListfrm&>(d);
            EXPECT_EQ(dialog.RaporType(), c.type);
            EXPECT_EQ(dialog.SectionName(), c.section);
            EXPECT_EQ(dialog.DefaultExt(), c.ext);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ekstre"));
            EXPECT_EQ(dialog.myPanel->Remark(), c.remark);
            dialog.DataSource().setData(dialog.DataSource().index(0, 0), "Yeni Başlık");
            dialog.DataSource().AppendRecord();
            dialog.cmdOK->trigger();
            return dialog.result();
        });
        // Stops the test here if no hook is installed, instead of calling an empty one on the next
        // line.
        ASSERT_TRUE(FormHooks().editRaporMenu);
        EXPECT_TRUE(FormHooks().editRaporMenu("Ekstre", "CARIKARTEKSTRE", c.hookKind));
        const IniFile ini(OptionsFileName());
        EXPECT_EQ(ini.ReadInteger(c.section, "COUNT", -1), 2);
        EXPECT_EQ(ini.ReadString(c.section, "CAPTION0", ""), QStringLiteral("Yeni Başlık"));
    }
    // The hooks are shared by the whole process, so the editor is taken out again to keep it from
    // reaching other tests.
    FormHooks().editRaporMenu = nullptr;
}

TEST_F(RaporListTest, CancelSavesNothingAndThePickerFillsTheRow)
{
    WriteEntries("RAPORLISTE", 2);
    // The file is read inside a lambda so that it is closed again before the dialog runs; the
    // bytes are compared at the end.
    const QByteArray before = [&] { QFile f(OptionsFileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ScopedPresenter scoped(presenter);
    const QString chosen = pathInProgramFolder("ekstre.fr3");
    // Creates an empty file, since the picker is asked to select one that exists.
    QFile(chosen).open(QIODevice::WriteOnly);
    QString pickerTitle;
    // This handler runs nested inside the one below: SelectFileForRow opens the picker and returns
    // after it has been answered.
    presenter.OnDialog("QFileDialog", [&](QDialog& d) {
        auto& picker = static_cast<QFileDialog&>(d);
        pickerTitle = picker.windowTitle();
        picker.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    presenter.OnDialog("raporListfrm", [&](QDialog& d) {
        auto& dialog = static_cast<TraporListfrm&>(d);
        dialog.SelectFileForRow(1);
        // Column 1 holds the file name. The path is in the list in memory at this point, which
        // gives the cancel that follows something to discard.
        EXPECT_EQ(dialog.DataSource().data(dialog.DataSource().index(1, 1)).toString(), chosen);
        dialog.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditRaporMenu("Liste", "LISTE", rltRapor));
    EXPECT_EQ(pickerTitle, QStringLiteral("Bilgilerin okunacağı dosyayı seçin"));
    QFile f(OptionsFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A byte comparison also catches a rewrite that would leave the values equal but change the
    // layout of the file.
    EXPECT_EQ(f.readAll(), before);
}

}  // namespace
