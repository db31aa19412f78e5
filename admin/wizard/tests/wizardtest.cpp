/*
 * Drives the set-up wizard from its page order to the databases and options it writes. The
 * page-flow test checks WizardTargetPage alone; the tests of the form create a TvtmainForm, call
 * its click handlers directly and read its widgets. Those that press the start button install a
 * ScopedPresenter first, so that messages reach the scripted presenter, and then check the
 * database and options files. WizardTest closes the fixture's connection at set-up, and tests that
 * need rows open it and close it again before the wizard runs.
 */
#include "admin/wizard/pageflow.h"
#include "admin/wizard/serverlist.h"
#include "admin/wizard/vtmain.h"
#include "admin/wizard/wizardbuild.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "platform/db/databasename.h"
#include "platform/text/inifile.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QNetworkDatagram>
#include <QSqlDatabase>
#include <QUdpSocket>
#include <future>
#include <thread>

using namespace zd;

namespace {

// Typed as a keyboard does, Turkish letters too.
void Type(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 because the text carries the character. Key events pass through the
        // edit's input handling, which setText would not do in the same way.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Every page pair for both server types: the turns of the rule, and the asked-for page
// everywhere else.
TEST(WizardPageFlow, EveryPagePairAndServerType)
{
    struct Turn {
        int current, requested, type, target;
    };
    // Pairs that are not listed must give the requested page itself. The server pages appear with
    // both types, because leaving them depends on the current page and not on the selected type.
    const QList<Turn> turns = {
        {1, 2, wsMSSQL, 2}, {1, 3, wsMSSQL, 2}, {1, 4, wsMSSQL, 2}, {1, 5, wsMSSQL, 2},
        {1, 2, wsSQLite, 3}, {1, 3, wsSQLite, 3}, {1, 4, wsSQLite, 3}, {1, 5, wsSQLite, 3},
        {2, 3, wsMSSQL, 4}, {2, 4, wsMSSQL, 4}, {2, 5, wsMSSQL, 4}, {3, 4, wsSQLite, 4}, {3, 5, wsSQLite, 4},
        {2, 3, wsSQLite, 4}, {3, 4, wsMSSQL, 4}, {3, 5, wsMSSQL, 4}, {2, 4, wsSQLite, 4}, {2, 5, wsSQLite, 4},
        {2, 0, wsMSSQL, 1}, {2, 1, wsMSSQL, 1}, {3, 0, wsSQLite, 1}, {3, 2, wsSQLite, 1},
        {2, 0, wsSQLite, 1}, {2, 1, wsSQLite, 1}, {3, 0, wsMSSQL, 1}, {3, 1, wsMSSQL, 1}, {3, 2, wsMSSQL, 1},
        {4, 0, wsMSSQL, 2}, {4, 1, wsMSSQL, 2}, {4, 2, wsMSSQL, 2}, {4, 3, wsMSSQL, 2},
        {4, 0, wsSQLite, 3}, {4, 1, wsSQLite, 3}, {4, 2, wsSQLite, 3}, {4, 3, wsSQLite, 3},
    };
    for (int type : {int(wsMSSQL), int(wsSQLite)}) {
        for (int current = 0; current <= kWizardLastPage; ++current) {
            for (int requested = 0; requested <= kWizardLastPage; ++requested) {
                int expected = requested;
                for (const Turn& t : turns)
                    if (t.current == current && t.requested == requested && t.type == type)
                        expected = t.target;
                EXPECT_EQ(WizardTargetPage(current, requested, type), expected)
                    << current << " -> " << requested << " type " << type;
            }
        }
    }
}

class WizardTest : public MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        // The wizard works on the database files itself, so the fixture must not hold its
        // connection open meanwhile.
        mainConn.Close();
    }

    // The wizard walked to its last page with the SQLite name, operation 0 or 1.
    void WalkToStart(TvtmainForm& wizard, const QString& name, int operation)
    {
        wizard.serverType->button(wsSQLite)->setChecked(true);
        // The first click leads from the welcome page to the server types, the second to the
        // SQLite page, since that type is already checked.
        wizard.nextBtnClick();
        wizard.nextBtnClick();
        EXPECT_EQ(wizard.CurrentPage(), int(wpSQLite));
        wizard.SQLiteDBName->setText(name);
        wizard.nextBtnClick();
        // Operation 0 rebuilds the database, 1 updates it.
        wizard.islem->button(operation)->setChecked(true);
        wizard.nextBtnClick();
        EXPECT_EQ(wizard.CurrentPage(), int(wpBasla));
    }

    // A file that cannot be opened gives an empty array.
    static QByteArray FileBytes(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ScriptedPresenter presenter;
};

TEST_F(WizardTest, PagesButtonsAndTheNameRule)
{
    TvtmainForm wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Database Kurulum Sihirbazı"));
    EXPECT_EQ(wizard.wzPages->count(), 6);
    EXPECT_EQ(wizard.CurrentPage(), 0);
    EXPECT_EQ(wizard.subTitle->text(), QStringLiteral("Database Kurulum Sihirbazına Hoşgeldiniz"));
    EXPECT_FALSE(wizard.prevBtn->isEnabled());
    EXPECT_TRUE(wizard.nextBtn->isEnabled());
    EXPECT_EQ(wizard.MSSQLserverNames->currentText(), QStringLiteral("(local)"));
    EXPECT_EQ(wizard.MSSQLuserName->text(), QStringLiteral("sa"));
    EXPECT_EQ(wizard.serverType->checkedId(), int(wsMSSQL));
    EXPECT_EQ(wizard.islem->checkedId(), 0);

    wizard.nextBtnClick();
    wizard.nextBtnClick();
    ASSERT_EQ(wizard.CurrentPage(), int(wpMSSQL));
    EXPECT_EQ(wizard.subTitle->text(), QStringLiteral("MS SQL Server İçin Login Bilgilerini Girin"));
    Type(wizard.MSSQLDBName, QStringLiteral("zandrelıi"));
    EXPECT_EQ(wizard.MSSQLDBName->text(), QStringLiteral("ZANDRELIİ"));
    wizard.MSSQLDBName->clear();
    wizard.nextBtnClick();
    wizard.nextBtnClick();
    ASSERT_EQ(wizard.CurrentPage(), int(wpBasla));
    EXPECT_FALSE(wizard.nextBtn->isEnabled());
    EXPECT_TRUE(wizard.prevBtn->isEnabled());
    EXPECT_FALSE(wizard.startBtn->isEnabled());
    // The form is never shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the label itself was hidden.
    EXPECT_FALSE(wizard.ErrLabel->isHidden());
    // Two steps back: from the last page to the operation page, then to the page of the checked
    // server type.
    wizard.prevBtnClick();
    wizard.prevBtnClick();
    EXPECT_EQ(wizard.CurrentPage(), int(wpMSSQL)) << "back from the operation page to the SQL Server page";
    Type(wizard.MSSQLDBName, QStringLiteral("ana"));
    wizard.nextBtnClick();
    wizard.nextBtnClick();
    EXPECT_TRUE(wizard.startBtn->isEnabled());
    EXPECT_TRUE(wizard.ErrLabel->isHidden());
}

TEST_F(WizardTest, SQLiteRebuildMakesTheMainDatabaseAndTheOptionsTakeIt)
{
    ScopedPresenter scoped(presenter);
    TvtmainForm wizard;
    WalkToStart(wizard, "YENIANA", 0);
    wizard.startBtnClick();
    // Last() below needs at least one message, so the test stops here if there is none.
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Kurulum Tamamlandı"));
    EXPECT_EQ(wizard.cancelBtn->text(), QStringLiteral("Kapat"));
    EXPECT_TRUE(wizard.cancelBtn->isEnabled());
    EXPECT_FALSE(wizard.startBtn->isEnabled());

    // A connection of the test's own reads the new file, independently of the wizard.
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = SqliteDatabaseFile("YENIANA");
    QStringList tables = conn.TableNames();
    // Sorted so that the comparison does not depend on the order in which the driver lists the
    // tables.
    tables.sort();
    EXPECT_EQ(tables, QStringList({"TBLDONEMLER", "TBLFAVORIMENU", "TBLFIRMALAR", "TBLKULLANICILAR", "TBLREMOTEDATA",
                                   "TBLYETKILER"}));
    // The running options carry the new connection, and the file says the same.
    EXPECT_EQ(options->Database(), QStringLiteral("YENIANA"));
    EXPECT_EQ(options->ServerType(), ssSQLite);
    const IniFile ini(OptionsFileName());
    EXPECT_EQ(ini.ReadString("SERVER", "DATABASE", ""), QStringLiteral("YENIANA"));
    // The file holds 2 for SQLite, although the wizard's own list item wsSQLite is 1, so the two
    // numberings must not be mixed. The default of -1 would reveal a missing key.
    EXPECT_EQ(ini.ReadInteger("SERVER", "SERVERTYPE", -1), 2);
}

TEST_F(WizardTest, AnUpdateAddsWhatIsMissingAndKeepsTheRows)
{
    mainConn.Open();
    AddFirma("001", "Merkez");
    // With one table gone the database is incomplete, while the company row added above must
    // survive the update.
    mainConn.Execute("DROP TABLE TBLREMOTEDATA");
    mainConn.Close();
    ScopedPresenter scoped(presenter);
    TvtmainForm wizard;
    WalkToStart(wizard, "TESTANA", 1);
    wizard.startBtnClick();
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Kurulum Tamamlandı"));
    mainConn.Open();
    EXPECT_TRUE(mainConn.TableNames().contains("TBLREMOTEDATA"));
    EXPECT_EQ(mainConn.Fetch("Select FIRMAADI from TBLFIRMALAR").rows.at(0).at(0).toString(), QStringLiteral("Merkez"));
}

TEST_F(WizardTest, ARebuildOfAnExistingDatabaseAsksFirstAndNoDropsNothing)
{
    mainConn.Open();
    AddFirma("001", "Merkez");
    mainConn.Close();
    // The bytes are read after the connection is closed, so that the fixture's own writes are
    // already in the file.
    const QByteArray before = FileBytes(SqliteDatabaseFile("TESTANA"));
    const QByteArray optionsBefore = FileBytes(OptionsFileName());
    ScopedPresenter scoped(presenter);
    TvtmainForm wizard;
    WalkToStart(wizard, "TESTANA", 0);
    // The answer must be queued before the click, because the question is asked while
    // startBtnClick runs.
    presenter.QueueAnswer(1);  // "Hayır"
    wizard.startBtnClick();
    // One message means that the question was shown and no completion message followed.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains("TESTANA"));
    EXPECT_TRUE(presenter.Last().text.contains("kullanıcılar"));
    EXPECT_EQ(FileBytes(SqliteDatabaseFile("TESTANA")), before);
    EXPECT_EQ(FileBytes(OptionsFileName()), optionsBefore);
    // After a refusal the build can still be started from the same page.
    EXPECT_TRUE(wizard.startBtn->isEnabled());
}

TEST_F(WizardTest, AFailingBuildIsShownAndWritesNoOptions)
{
    {
        QFile bad(SqliteDatabaseFile("BOZUK"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // An SQLite file begins with a fixed header text, so a file full of x cannot be read as a
        // database. The block closes it before the wizard opens it.
        bad.write(QByteArray(4096, 'x'));
    }
    const QByteArray optionsBefore = FileBytes(OptionsFileName());
    ScopedPresenter scoped(presenter);
    TvtmainForm wizard;
    // An update is chosen, so the failure is the single message expected, without a question
    // before it.
    WalkToStart(wizard, "BOZUK", 1);
    wizard.startBtnClick();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(FileBytes(OptionsFileName()), optionsBefore);
    EXPECT_EQ(options->Database(), QStringLiteral("TESTANA"));
    EXPECT_TRUE(wizard.cancelBtn->isEnabled());
    // The button keeps its cancel caption; it changes to "Kapat" after a completed build, as the
    // rebuild test shows.
    EXPECT_EQ(wizard.cancelBtn->text(), QStringLiteral("İptal"));
}

// SQL Server's texts: a refused loopback port gives the failure text and no open connection.
TEST_F(WizardTest, AConnectionTestOfARefusedPortShowsTheDriversText)
{
    TWizardSettings settings;
    settings.server.serverType = ssMSSQL;
    settings.server.server = "127.0.0.1";
    settings.server.user = "sa";
    settings.server.database = "ANA";
    // The database passed as argument wins over "ANA" in the settings.
    const ConnectionSettings master = WizardConnectionSettings(settings, "master");
    EXPECT_EQ(master.driver, DbDriver::MSSQL);
    EXPECT_EQ(master.database, QStringLiteral("master"));
    EXPECT_EQ(master.user, QStringLiteral("sa"));
    settings.osAuthent = true;
    EXPECT_TRUE(WizardConnectionSettings(settings, "master").integratedLogin);
    // With the operating system's login the user name is left out, although the settings still
    // hold "sa".
    EXPECT_TRUE(WizardConnectionSettings(settings, "master").user.isEmpty());
    settings.osAuthent = false;

    const QString text = TestWizardConnection(settings);
    ASSERT_TRUE(text.startsWith(QStringLiteral("Bağlantı Hatalı\r\nHata: "))) << text.toStdString();
    // A longer text than the prefix means that the driver's own message was appended; its wording
    // is not checked.
    EXPECT_GT(text.size(), QStringLiteral("Bağlantı Hatalı\r\nHata: ").size());
    // Qt keeps its connections in one application-wide list, so an empty list covers the fixture's
    // connection too.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList()) << "no connection left open";
}

// A responder on loopback answers two named instances and one without a server name.
TEST_F(WizardTest, TheServerListKeepsTheInstancesWithANameFromTheAnswers)
{
    // Port 0 lets the system choose a free port. The promise hands it over and holds the main
    // thread until the responder is bound, so the request cannot be sent too early.
    std::promise<quint16> bound;
    std::thread responder([&] {
        QUdpSocket socket;
        socket.bind(QHostAddress::LocalHost, 0);
        bound.set_value(socket.localPort());
        // The limit lets the thread end, and join return, even if no request arrives.
        if (!socket.waitForReadyRead(3000))
            return;
        const QNetworkDatagram request = socket.receiveDatagram();
        if (request.data() != QByteArray(1, 0x02))
            return;
        const QByteArray text = "ServerName;DEPO;InstanceName;MUHASEBE;IsClustered;No;Version;15.0.2000.5;tcp;1500;;"
                                "ServerName;DEPO;InstanceName;SATIS;IsClustered;No;Version;15.0.2000.5;tcp;1501;;"
                                "ServerName;;InstanceName;BOS;IsClustered;No;Version;15.0.2000.5;;";
        QByteArray answer(1, 0x05);
        // The length follows the response byte with its low byte first, completing the three-byte
        // header that ListSqlServers cuts off.
        answer.append(char(text.size() & 0xff)).append(char(text.size() >> 8)).append(text);
        socket.writeDatagram(answer, request.senderAddress(), quint16(request.senderPort()));
    });
    const quint16 port = bound.get_future().get();
    {
        // The wizard takes the search address and port from the options file, so they are written
        // before the form is created.
        TIniReaderWriter ini(OptionsFileName());
        ini.WriteString("SERVER", "SUNUCUARAMAADRESI", "127.0.0.1");
        ini.WriteInteger("SERVER", "SUNUCUARAMAPORTU", port);
    }
    TvtmainForm wizard;
    wizard.SpeedButton1Click();
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program.
    responder.join();
    QStringList listed;
    for (int i = 0; i < wizard.MSSQLserverNames->count(); ++i)
        listed << wizard.MSSQLserverNames->itemText(i);
    EXPECT_EQ(listed, QStringList({"DEPO\\MUHASEBE", "DEPO\\SATIS"}));
    EXPECT_EQ(wizard.MSSQLserverNames->currentText(), QStringLiteral("DEPO\\MUHASEBE"));
    // MSSQLSERVER is the name of the default instance, which is listed by its server name alone.
    EXPECT_EQ(ParseSqlBrowserAnswer("ServerName;ANA;InstanceName;MSSQLSERVER;tcp;1433;;"), QStringList{"ANA"});
    // The responder's socket is closed by now, so the search ends without an answer.
    EXPECT_TRUE(ListSqlServers(QHostAddress::LocalHost, port, 200).isEmpty()) << "nobody answers";
}

TEST_F(WizardTest, ScreenshotsOfTheServerPageAndTheLastPage)
{
    TvtmainForm wizard;
    wizard.show();
    wizard.nextBtnClick();
    wizard.nextBtnClick();
    Type(wizard.MSSQLDBName, QStringLiteral("zandrelana"));
    EXPECT_FALSE(SaveScreenshot(wizard, "viraziv-sihirbaz-sunucu").isEmpty());
    // An empty name brings up the last page in its error state, with the start button disabled,
    // for the second picture.
    wizard.MSSQLDBName->clear();
    wizard.nextBtnClick();
    wizard.nextBtnClick();
    EXPECT_FALSE(SaveScreenshot(wizard, "viraziv-sihirbaz-basla").isEmpty());
    wizard.hide();
}

}  // namespace
