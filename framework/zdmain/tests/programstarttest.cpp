/*
 * Starts the program through StartProgram with a scripted login dialog and checks the outcome: no
 * main window after a cancelled login, or a window on the company and period chosen in the dialog.
 * The fixture fills the main database with two companies, three periods and one user, and writes
 * the values a former login would have left in the options file. The dialog script must be
 * registered before StartProgram is called, because the login runs inside it.
 */
#include "framework/core/passwordhash.h"
#include "framework/data/basedatamod.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/login/zdlogin.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/zdmain/programstart.h"
#include "platform/text/inifile.h"
#include "platform/ui/imagecombobox.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace zd;

namespace {

// Every "SECTION/KEY" of an INI file with its value.
QMap<QString, QString> IniValues(const QString& fileName)
{
    // Flattens the file into a sorted map, so two readings can be compared as a whole without
    // regard to the order of the lines.
    const IniFile ini(fileName);
    QMap<QString, QString> values;
    for (const QString& section : ini.ReadSections()) {
        for (const QString& key : ini.ReadSection(section))
            values.insert(section + u'/' + key, ini.ReadString(section, key, QString()));
    }
    return values;
}

bool AnyMainWindow()
{
    // Qt lists hidden top-level windows here too, so a main window that was made but not shown is
    // found as well.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TMainForm*>(w))
            return true;
    }
    return false;
}

class ProgramStartTest : public MainDatabaseTest {
protected:
    // Leaves the program folder as an earlier run would: a main database, remembered login values
    // and one extra language.
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        firma = AddFirma("001", "Birinci Firma");
        AddDonem(firma, "2023", "ZD2023");
        AddDonem(firma, "2024", "ZD2024");
        AddDonem(AddFirma("002", "İkinci Firma"), "2030", "IKI2030");
        // The values 2 and "X" come back after the login as the account filter KOD2 = 'X'.
        user = AddUser("ayşe", HashPassword("Parola1", 1000), "Ayşe Yılmaz", 2, "X", 1, 1);
        AddRight(user, 1, 15);
        AddRight(user, 12, 0);
        {
            // The block ends the life of this writer before the program opens the same file.
            IniFile ini(OptionsFileName());
            ini.WriteString("SERVER", "DONEM", "2024");
            ini.WriteString("SERVER", "LASTUSERNAME", "ayşe");
        }
        QDir().mkpath(pathInProgramFolder("LANG"));
        // Opening for writing is enough to create the file, which stays empty; the temporary QFile
        // closes it at once. It gives the login's language box an entry to pick at index 1.
        QFile(pathInProgramFolder("LANG/English.lng")).open(QIODevice::WriteOnly);
        // The program opens the main database on its own, so the fixture lets go of it first.
        mainConn.Close();
        App().applicationTitle = QStringLiteral("BRUMELKA");
    }

    void TearDown() override
    {
        // One test hooks in a lambda that refers to its local list, which must not be called after
        // that test has ended.
        MainHooks().showReportViewer = {};
        MainDatabaseTest::TearDown();
    }

    ScriptedPresenter presenter;
    int firma = 0, user = 0;
};

TEST_F(ProgramStartTest, CancelledLoginEndsWithoutTheMainWindowAndKeepsOnlyTheLanguage)
{
    ScopedPresenter scoped(presenter);
    const QMap<QString, QString> before = IniValues(OptionsFileName());
    presenter.OnDialog("zdLoginForm", [](QDialog& d) {
        auto& login = static_cast<TzdLoginForm&>(d);
        // Changes the language and types a password before cancelling, so the test can tell what
        // is kept from what is dropped.
        login.langs->setCurrentIndex(1);
        login.pass->setText("Parola1");
        login.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(StartProgram(), nullptr);
    EXPECT_FALSE(AnyMainWindow());
    EXPECT_EQ(presenter.DialogsRun(), QStringList{"zd::TzdLoginForm"});
    EXPECT_TRUE(presenter.Shown().isEmpty());

    QMap<QString, QString> after = IniValues(OptionsFileName());
    // Taking the language key out of the second reading leaves the rest, which must equal the
    // first reading exactly, with no key added, changed or lost.
    EXPECT_EQ(after.take("GENEL/DIL"), QStringLiteral("English.lng"));
    EXPECT_EQ(after, before);
}

TEST_F(ProgramStartTest, WrongAndEmptyInputKeepTheDialogOpen)
{
    ScopedPresenter scoped(presenter);
    struct Case {
        QString name;
        QString password;
        QString message;
    };
    // The first row differs from the stored password only in the case of one letter. A wrong
    // password and an unknown name give the same text, so the message does not tell which of them
    // was wrong.
    const QList<Case> cases = {
        {"ayşe", "parola1", "Yanlış Kullanıcı Adı / Şifresi"},
        {"kimse", "Parola1", "Yanlış Kullanıcı Adı / Şifresi"},
        {"", "Parola1", "Kullanıcı Adı Boş Olamaz\r\n\r\nLütfen Kontrol Edin"},
        {"ayşe", "", "Şifre Boş Olamaz\r\n\r\nLütfen Kontrol Edin"},
    };
    presenter.OnDialog("zdLoginForm", [&](QDialog& d) {
        auto& login = static_cast<TzdLoginForm&>(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            // The four inputs share one open dialog, so messages are counted from here to see one
            // new box for this input.
            const qsizetype shown = presenter.Shown().size();
            login.uName->setCurrentText(c.name);
            login.pass->setText(c.password);
            login.cmdOK->trigger();
            EXPECT_NE(login.result(), int(QDialog::Accepted));
            EXPECT_EQ(presenter.Shown().size(), shown + 1);
            EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
            EXPECT_EQ(presenter.Last().text, c.message);
        }
        // Ends the dialog after the last input; otherwise StartProgram would have no result to go
        // on.
        login.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(StartProgram(), nullptr);
    // Four inputs give four messages, so the cancel itself adds none.
    EXPECT_EQ(presenter.Shown().size(), cases.size());
}

TEST_F(ProgramStartTest, CorrectLoginOpensTheMainWindowOnTheChosenPeriod)
{
    ScopedPresenter scoped(presenter);
    presenter.OnDialog("zdLoginForm", [](QDialog& d) {
        auto& login = static_cast<TzdLoginForm&>(d);
        EXPECT_EQ(login.firmaAdiCB->currentText(), QStringLiteral("Birinci Firma"));
        EXPECT_EQ(login.donemCB->currentText(), QStringLiteral("2024"));
        EXPECT_EQ(login.uName->currentText(), QStringLiteral("ayşe"));
        // Another company brings its own first period; the remembered one is not applied again.
        login.firmaAdiCB->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends for a choice by the user. The
        // script sends it by hand, as the dialog answers to it.
        emit login.firmaAdiCB->activated(1);
        EXPECT_EQ(login.firmaKoduCB->currentText(), QStringLiteral("002"));
        EXPECT_EQ(login.donemCB->currentText(), QStringLiteral("2030"));
        login.firmaKoduCB->setCurrentIndex(0);
        emit login.firmaKoduCB->activated(0);
        EXPECT_EQ(login.firmaAdiCB->currentText(), QStringLiteral("Birinci Firma"));
        // Coming back to the first company picks its first period, 2023, although 2024 was
        // remembered. The login goes on with this one, hence the ZD2023 database below.
        EXPECT_EQ(login.donemCB->currentText(), QStringLiteral("2023"));
        login.pass->setText("Parola1");
        login.cmdOK->trigger();
        return login.result();
    });
    QStringList viewed;  // the viewer the program's register functions put in the hook
    // Set before the start, because FormCreate copies the hook into the data module while the
    // window is made.
    MainHooks().showReportViewer = [&](TReport&, const QString& caption) { viewed << caption; };
    std::unique_ptr<TMainForm> mainForm = StartProgram();
    ASSERT_NE(mainForm, nullptr);
    // StartProgram hands back a window not yet shown. Its title and button texts are set in
    // FormShow, so they are checked after show().
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_EQ(mainForm->ActiveUser().CariFiltre(), QStringLiteral("KOD2 = 'X'"));
    EXPECT_EQ(mainForm->ActiveUser().RightList().ModulRight(1), 15);
    EXPECT_EQ(mainForm->ActiveUser().RightList().ModulRight(12), 0);
    EXPECT_EQ(mainForm->Options().FirmaDatabase(), QStringLiteral("ZD2023"));

    mainForm->show();
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("BRUMELKA ( Birinci Firma - 2023 )"));
    EXPECT_EQ(mainForm->cmdDBName->text(), QStringLiteral("ZD2023"));
    EXPECT_EQ(mainForm->cmdFirmaDegistir->text(), QStringLiteral("Birinci Firma/2023"));
    Connection& period = mainForm->DataMod()->conn();
    period.Open();
    EXPECT_EQ(period.Settings().database, pathInProgramFolder("ZD2023.db"));
    ASSERT_TRUE(mainForm->DataMod()->ShowReportViewer) << "in-window previews open the program's viewer";
    // Calls the viewer through the data module, which shows that the copy made in FormCreate leads
    // to the hook.
    mainForm->DataMod()->ShowReportViewer(mainForm->DataMod()->report(), QStringLiteral("Stoklar"));
    EXPECT_EQ(viewed, QStringList{"Stoklar"});

    presenter.QueueAnswer(1);  // "Hayır": the program keeps running, nothing saved
    EXPECT_FALSE(mainForm->close());
    EXPECT_TRUE(mainForm->isVisible());
    presenter.QueueAnswer(0);
    EXPECT_TRUE(mainForm->close());
    EXPECT_EQ(IniFile(OptionsFileName()).ReadString("GENEL", "FIRMA", ""), QStringLiteral("Birinci Firma"));
}

}  // namespace
