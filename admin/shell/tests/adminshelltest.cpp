/*
 * Drives the administration program from its start through login to the main window, with a
 * scripted presenter answering the dialogs. Start types the given names and passwords into the
 * real login form and hands back what StartAdminProgram returned. AdminMainWindowTest builds on
 * it: it stores the password, logs in and keeps the window for the ribbon, database and screenshot
 * tests. A presenter takes part only while a ScopedPresenter for it is alive, so code that runs
 * dialogs sets one up first.
 */
#include "admin/shell/adminprogram.h"
#include "admin/shell/datamod.h"
#include "framework/core/readerwriter.h"
#include "framework/login/login.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/databasename.h"
#include "platform/text/inifile.h"
#include "platform/ui/ribbon.h"
#include "schema/builder/databasestep.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QTabBar>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using namespace zd;

namespace {

// Has letters in both cases, so its toLower() form in the table below is a different password.
const QString kAdminPassword = QStringLiteral("Kx7mPq2RtZ9a");

// Qt lists hidden top-level windows too, so this also finds a main window that was made but never
// shown.
bool AnyAdminWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TmainForm*>(w))
            return true;
    return false;
}

class AdminShellTest : public MainDatabaseTest {
protected:
    void SetKvt705(const QString& password)
    {
        // The writer is gone when this returns, before the program reads the same file.
        TIniReaderWriter ini(OptionsFileName());
        ASSERT_TRUE(ini.WritePassword("GUVENLIK", "KVT705", password));
    }

    // Runs the program's start with the login answered by tries, each a name and a password
    // typed and OK pressed; after the last, Escape unless one was admitted.
    std::unique_ptr<TmainForm> Start(const QList<std::pair<QString, QString>>& tries)
    {
        // The handler refers to tries by reference, so the login has to run before Start returns;
        // a further call to Start registers a handler with its own list.
        presenter.OnDialog("loginForm", [&](QDialog& d) {
            auto& login = static_cast<TloginForm&>(d);
            EXPECT_EQ(login.parent(), nullptr);
            EXPECT_EQ(login.LoginKind(), int(lkAdmin));
            // A refused try leaves the dialog open, so the next pair is typed into the same form.
            // With no tries at all, the dialog is cancelled at once.
            for (const auto& [name, password] : tries) {
                login.uName->setCurrentText(name);
                login.pass->setText(password);
                login.cmdOK->trigger();
                if (login.result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
            }
            login.reject();
            return int(QDialog::Rejected);
        });
        return StartAdminProgram();
    }

    ScriptedPresenter presenter;
};

// The administrator of the options file, by the installation's password, as one table.
TEST_F(AdminShellTest, LoginAdmitsOnlyTheAdministrator)
{
    struct Case {
        const char* what;
        bool kvt705;
        QString name;
        QString password;
        bool admitted;
        QString message;  // of the refusal; empty when admitted
    };
    const QString wrong = QStringLiteral("Yanlış Kullanıcı Adı / Şifresi");
    // Case is ignored in the name but not in the password: "admin" passes, while "ADMİN" fails
    // because the dotted İ is another letter. With both fields empty, the message is about the
    // name, so that is checked first. The last row gives the right password, but none is stored to
    // match it.
    const QList<Case> cases = {
        {"name in another case, right password", true, "admin", kAdminPassword, true, ""},
        {"Turkish capitals", true, "ADMİN", kAdminPassword, false, wrong},
        {"wrong password", true, "ADMIN", "Kx7mPq2RtZ9b", false, wrong},
        {"password in another case", true, "ADMIN", kAdminPassword.toLower(), false, wrong},
        {"empty name, empty password", true, "", "", false, "Kullanıcı Adı Boş Olamaz\r\n\r\nLütfen Kontrol Edin"},
        {"empty password", true, "ADMIN", "", false, "Şifre Boş Olamaz\r\n\r\nLütfen Kontrol Edin"},
        {"no installation password", false, "ADMIN", kAdminPassword, false, wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new presenter for this row, so Shown() holds no messages from earlier ones.
        ScriptedPresenter p;
        ScopedPresenter scoped(p);
        // Clears the password an earlier row stored; without this the row without an installation
        // password would be admitted.
        QFile::remove(OptionsFileName());
        {
            // The block closes this writer before SetKvt705 opens its own on the same file.
            TIniReaderWriter ini(OptionsFileName());
            ini.WriteString("SERVER", "DATABASE", "TESTANA");
            // The file holds the server type as one less than the enum's value.
            ini.WriteInteger("SERVER", "SERVERTYPE", int(ssSQLite) - 1);
        }
        if (c.kvt705)
            SetKvt705(kAdminPassword);
        bool dialogOpenAfterRefusal = false;
        p.OnDialog("loginForm", [&](QDialog& d) {
            auto& login = static_cast<TloginForm&>(d);
            bool finished = false;
            // result() is Rejected both for a dialog still open and for one closed by cancelling,
            // so only the finished signal tells them apart.
            QObject::connect(&login, &QDialog::finished, [&] { finished = true; });
            login.uName->setCurrentText(c.name);
            login.pass->setText(c.password);
            login.cmdOK->trigger();
            if (login.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            // Taken before reject(), which emits finished itself and would make the dialog look
            // closed by the refusal.
            dialogOpenAfterRefusal = !finished;
            login.reject();
            return int(QDialog::Rejected);
        });
        std::unique_ptr<TmainForm> form = StartAdminProgram();
        EXPECT_EQ(form != nullptr, c.admitted);
        if (c.admitted) {
            EXPECT_TRUE(p.Shown().isEmpty());
        } else {
            ASSERT_EQ(p.Shown().size(), 1);
            EXPECT_EQ(p.Last().instruction, QStringLiteral("Hata"));
            EXPECT_EQ(p.Last().text, c.message);
            EXPECT_TRUE(dialogOpenAfterRefusal);
            EXPECT_FALSE(AnyAdminWindow());
        }
    }
}

TEST_F(AdminShellTest, TheNameOfTheOptionsAndItsOwnPasswordTakePrecedence)
{
    ScopedPresenter scoped(presenter);
    SetKvt705(kAdminPassword);
    {
        // With a name and password of its own in the options, the preset name and the installation
        // password must both stop working.
        TIniReaderWriter ini(OptionsFileName());
        ini.WriteString("GUVENLIK", "KULLANICIADI", "Şükrü");
        ini.WritePassword("GUVENLIK", "KULLANICISIFRESI", "Başka Parola 9");
    }
    // The first try has the wrong name, the second the right name with the installation password.
    // Both are refused in one dialog and the final cancel shows nothing, hence two messages.
    EXPECT_EQ(Start({{"ADMIN", kAdminPassword}, {"şükrü", kAdminPassword}}), nullptr);
    EXPECT_EQ(presenter.Shown().size(), 2);
    // Case is ignored for Turkish letters as well: "ŞÜKRÜ" matches the stored "Şükrü".
    EXPECT_NE(Start({{"ŞÜKRÜ", "Başka Parola 9"}}), nullptr);
}

TEST_F(AdminShellTest, ACancelledLoginEndsWithNoWindow)
{
    ScopedPresenter scoped(presenter);
    SetKvt705(kAdminPassword);
    EXPECT_EQ(Start({}), nullptr);
    // The main window is made before the login, so this shows that a cancelled start destroyed it
    // again.
    EXPECT_FALSE(AnyAdminWindow());
    EXPECT_EQ(presenter.DialogsRun(), QStringList{"zd::TloginForm"});
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

class AdminMainWindowTest : public AdminShellTest {
protected:
    void SetUp() override
    {
        AdminShellTest::SetUp();
        SetKvt705(kAdminPassword);
        // Closes the fixture's own connection, so it is not open beside the one the program makes.
        mainConn.Close();
    }
    void TearDown() override
    {
        // The window and its data module go before the base class cleans up what they use.
        form.reset();
        AdminShellTest::TearDown();
    }

    TmainForm& Login()
    {
        // Ends when this returns, so a test that opens more dialogs must set up its own; the
        // shared presenter still keeps the login in its record.
        ScopedPresenter scoped(presenter);
        form = Start({{"admin", kAdminPassword}});
        EXPECT_NE(form, nullptr);
        return *form;
    }

    std::unique_ptr<TmainForm> form;
};

TEST_F(AdminMainWindowTest, RibbonHoldsTheSixToolsAndOnlyRegisteredOnesAreEnabled)
{
    // The only tool registered here, so of the six commands just this one may be enabled. It comes
    // before the window, which looks the classes up on creation and on show.
    RegisterFormClass(kFirmalarClass, [](QWidget* owner) -> QWidget* { return new QDialog(owner); });
    TmainForm& main = Login();
    main.show();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("YÖNETİMSEL ARAÇLAR"));
    EXPECT_EQ(main.AppName(), QStringLiteral("VIRAZIV"));
    EXPECT_EQ(main.DLLName(), QStringLiteral("Zandrel.DLL"));
    EXPECT_TRUE(main.ReportsDir().endsWith("/Reports"));
    EXPECT_TRUE(main.HelpFileName().endsWith("/VIRAZIV.CHM"));
    ASSERT_EQ(main.ribbon()->Tabs().size(), 1);
    TRibbonTab* tab = main.ribbon()->Tabs().first();
    EXPECT_EQ(tab->Caption(), QStringLiteral("YÖNETİM"));
    ASSERT_EQ(tab->Groups().size(), 1);
    TRibbonGroup* bar = tab->Groups().first();
    EXPECT_EQ(bar->Caption(), QStringLiteral("Yönetimsel Araçlar"));

    QStringList layout;
    // A separator shows as "|", which makes the group starts of the command table visible in the
    // expected list.
    for (QAction* action : bar->Actions())
        layout << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(layout, QStringList({"Firmalar", "Kullanıcılar", "Veri Tabanı", "|", "Uzak Bağlantı",
                                   "Online Sipariş", "|", "Firma Devir"}));
    for (TRibbonButton* button : bar->Buttons())
        EXPECT_EQ(button->ButtonKind(), TRibbonButton::Kind::Large) << button->text().toStdString();
    EXPECT_EQ(main.Command("cmdFirmalar")->data().toInt(), 2);
    EXPECT_EQ(main.Command("cmdKullanıcılar")->data().toInt(), 1);
    EXPECT_TRUE(main.Command("cmdFirmalar")->isEnabled());
    for (const char* name : {"cmdKullanıcılar", "cmdVeriTabani", "cmdRemoteConn", "cmdOnlineSipariş", "cmdDevir"})
        EXPECT_FALSE(main.Command(QString::fromUtf8(name))->isEnabled()) << name;

    // The data module came with the first show, on the options' server type.
    auto* dm = qobject_cast<TDataMod*>(main.DataMod());
    ASSERT_NE(dm, nullptr);
    EXPECT_TRUE(dm->FAdministration);
    // Opening is what fills the settings from the options, so the driver and database are checked
    // after it.
    dm->conn().Open();
    EXPECT_EQ(dm->conn().Driver(), DbDriver::SQLite);
    EXPECT_EQ(dm->conn().Settings().database, SqliteDatabaseFile("TESTANA"));
    EXPECT_TRUE(dm->conn().TableNames().contains("TBLFIRMALAR"));

    // "Firmalar" runs its window modally.
    ScopedPresenter scoped(presenter);
    presenter.OnDialog("QDialog", [](QDialog&) { return int(QDialog::Accepted); });
    main.Command("cmdFirmalar")->trigger();
    // The login from Login() and the companies window, both recorded by the same presenter.
    EXPECT_EQ(presenter.DialogsRun().size(), 2);
    main.hide();
}

TEST_F(AdminMainWindowTest, TheHopRestoresTheMainDatabaseWhateverTheToolDoes)
{
    Connection period;
    period.Settings().driver = DbDriver::SQLite;
    // The period database must exist before the hop; its connection is closed again so that only
    // the program opens it.
    ASSERT_TRUE(RunPeriodDatabaseStep(period, "DONEMA", stKur));
    period.Close();
    TmainForm& main = Login();
    main.show();
    TDataMod& dm = *AdminDataMod();
    dm.conn().Open();

    QString seen;
    // Read inside the tool, while the connection is away; afterwards the options and the
    // connection must both name TESTANA again.
    dm.RunInDatabase("DONEMA", [&] { seen = dm.conn().Settings().database; });
    EXPECT_EQ(seen, SqliteDatabaseFile("DONEMA"));
    EXPECT_EQ(main.Options().Database(), QStringLiteral("TESTANA"));
    EXPECT_EQ(dm.conn().Settings().database, SqliteDatabaseFile("TESTANA"));

    // The tool's own error must come through, and the connection must still be open on the main
    // database, as the company table shows.
    EXPECT_THROW(dm.RunInDatabase("DONEMA", [] { throw std::runtime_error("araç hatası"); }), std::runtime_error);
    EXPECT_EQ(main.Options().Database(), QStringLiteral("TESTANA"));
    EXPECT_TRUE(dm.conn().IsOpen());
    EXPECT_TRUE(dm.conn().TableNames().contains("TBLFIRMALAR"));

    // Closing saves the options: the main database, never the period's.
    ScopedPresenter scoped(presenter);
    presenter.QueueAnswer(0);
    main.close();
    // Read from the file instead of the window's options, so it proves what was really saved.
    const QString saved = IniFile(OptionsFileName()).ReadString("SERVER", "DATABASE", "");
    EXPECT_EQ(saved, QStringLiteral("TESTANA"));
}

TEST_F(AdminMainWindowTest, ScreenshotOfTheMainWindow)
{
    const QString library = pathInProgramFolder("Zandrel.DLL");
    // QFile::copy does not overwrite, so an older copy has to go first. The library must be in the
    // folder before the window is shown, when the icon sets are loaded.
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_SKINS_LIBRARY), library));
    RegisterFormClass(kFirmalarClass, [](QWidget* owner) -> QWidget* { return new QDialog(owner); });
    TmainForm& main = Login();
    // Clears a maximised state first, so that the size below takes effect.
    main.setWindowState(Qt::WindowNoState);
    main.resize(1000, 600);
    main.show();
    EXPECT_EQ(main.ribbon()->VisibleTabs().size(), 1);
    // Lets pending layout and show events run before heights are measured and the picture is
    // taken.
    QApplication::processEvents();
    EXPECT_GT(main.ribbon()->TabBar()->height(), 0);
    // A null icon here would mean the icon sets did not load, and the picture would show bare
    // buttons.
    EXPECT_FALSE(main.tbLarge.Icon(0).isNull());
    EXPECT_FALSE(SaveScreenshot(main, "viraziv-anapencere").isEmpty());
    main.hide();
}

}  // namespace
