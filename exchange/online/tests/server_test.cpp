/*
 * Runs a real server on a temporary folder and talks to it over sockets with a raw client. A
 * connection has to log in and then open the server file before its statements run. In a reply,
 * status tells whether the server took the request, code is the SQLite result, and list holds the
 * column names followed by the cells. What really reached the file is checked through Count, which
 * reads it on a separate connection and so sees committed rows only. The last tests cover the
 * settings file the server starts from.
 */
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "exchange/online/tests/onlinetestclient.h"
#include "framework/core/logfile.h"
#include "framework/core/passwordhash.h"
#include "platform/text/inifile.h"
#include "testsupport/onlinerelay.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace zd {
namespace {

using namespace std::chrono_literals;
using test::RawOnlineClient;

// The password has letters outside ASCII, so the stored hash and the login must agree on its
// encoding.
constexpr const char* kUser = "plasiyer";
constexpr const char* kPassword = "gizli şifre";

// A server function whose own statement reads a table no client may read.
void ReadTableCount(sqlite3_context* context, int, sqlite3_value**)
{
    // The connection of the client that called the function, so this read runs beside that
    // client's own restrictions. Were it refused, the statement would stay null, the step would
    // give no row and the call would end in an error.
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
        sqlite3_result_int(context, sqlite3_column_int(statement, 0));
    else
        sqlite3_result_error(context, "okunamadı", -1);
    sqlite3_finalize(statement);
}

// Keeps one server per test with its folder, settings and limits. A test that needs other limits
// changes m_limits and calls StartServer again.
class OnlineServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which Port() tells after the start.
        m_settings.port = 0;
        m_settings.folder = m_folder.path();
        m_settings.user = QString::fromUtf8(kUser);
        m_settings.passwordHash = HashPassword(QString::fromUtf8(kPassword), 1000);
        // Opening a missing file is answered with an error, so the file has to be there before a
        // client asks for it.
        EnsureOnlineServerFile(m_folder.path());
        StartServer();
    }

    // Replaces a server that already runs: the new one is built, the old one is destroyed by the
    // assignment, and then the new one gets its limits and starts.
    void StartServer()
    {
        m_server = std::make_unique<TOnlineServer>(
            m_settings, TOnlineServerFunctions{{QStringLiteral("ReadTableCount"), 0, &ReadTableCount}});
        m_server->SetLimits(m_limits);
        QString error;
        ASSERT_TRUE(m_server->Start(&error)) << error.toStdString();
    }

    // A client logged in with the file open.
    std::unique_ptr<RawOnlineClient> Ready(quint16 port = 0)
    {
        // Port 0 stands for the server itself; a test that goes through a relay passes the relay's
        // port.
        auto client = std::make_unique<RawOnlineClient>(port ? port : m_server->Port());
        EXPECT_EQ(client->Login(kUser, kPassword).status, 0);
        EXPECT_EQ(client->Open(QStringLiteral("Online\\Online.lum")).code, 0);
        return client;
    }

    // Counts the committed rows of a table past the server, or gives -1 when the table cannot be
    // read. Rows of a transaction still open in a session do not show.
    int Count(const char* table) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(OnlineServerFilePath(m_folder.path()).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Waits up to five seconds for a lock held by a session instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(db, QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8().constData(), -1,
                               &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    // Declared before m_server and so destroyed after it: the server has let go of the file when
    // the folder is removed.
    QTemporaryDir m_folder;
    TOnlineServerSettings m_settings;
    // The first value is how long a connection may stay idle.
    TOnlineConnectionLimits m_limits{5s, 5s};
    std::unique_ptr<TOnlineServer> m_server;
};

// Adds one HARCAMA row per run, so Count tells how many of the inserts were kept.
const QString kInsert = QStringLiteral("Insert Into HARCAMA (Tarih, Aciklama, Tutar) Values ('01.02.2026', 'Yakıt', 10.5)");

// One connection goes through all of it: a refused login leaves it open but still not logged in,
// and the right password then admits it.
TEST_F(OnlineServerTest, NothingRunsBeforeTheLogin)
{
    RawOnlineClient client(m_server->Port());
    EXPECT_EQ(client.Execute(kInsert).status, kOnlineNotLoggedIn);
    EXPECT_EQ(client.Version().status, kOnlineNotLoggedIn);
    EXPECT_EQ(client.Open(QStringLiteral("Online\\Online.lum")).status, kOnlineNotLoggedIn);
    EXPECT_EQ(client.Query(QStringLiteral("Select 1")).status, kOnlineNotLoggedIn);
    EXPECT_EQ(client.Login(kUser, "yanlış").status, kOnlineLoginRefused);
    EXPECT_EQ(client.Execute(kInsert).status, kOnlineNotLoggedIn);
    EXPECT_EQ(Count("HARCAMA"), 0);

    EXPECT_EQ(client.Login(kUser, kPassword).status, 0);
    const RawOnlineClient::Reply version = client.Version();
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, QStringLiteral(ZD_VERSION));
}

// An unknown user, an empty password and a null one get the same status, and all three count
// towards the limit.
TEST_F(OnlineServerTest, ThreeRefusedLoginsCloseTheConnection)
{
    RawOnlineClient client(m_server->Port());
    EXPECT_EQ(client.Login("başkası", kPassword).status, kOnlineLoginRefused);
    EXPECT_EQ(client.Login(kUser, "").status, kOnlineLoginRefused);
    EXPECT_EQ(client.Login(kUser, nullptr).status, kOnlineLoginRefused);
    EXPECT_TRUE(test::WaitUntilClosed(client.Socket(), 5000));
}

TEST_F(OnlineServerTest, AnUnreadableFrameClosesOnlyItsConnection)
{
    // Read with the low byte first, the lengths are 1048577 and, as a signed number, -1.
    const QByteArray announcements[] = {QByteArray::fromHex("01001000"), QByteArray::fromHex("ffffffff")};
    for (const QByteArray& length : announcements) {
        // Logged in before the bad frame is sent and asked again after it, to show that the other
        // session lives on.
        RawOnlineClient other(m_server->Port());
        EXPECT_EQ(other.Login(kUser, kPassword).status, 0);
        RawOnlineClient bad(m_server->Port());
        ASSERT_TRUE(test::WriteAllBytes(bad.Socket(), length + QByteArray(16, '\x07')));
        EXPECT_TRUE(test::WaitUntilClosed(bad.Socket(), 5000));
        EXPECT_EQ(other.Version().status, 0);
    }
}

// An unreadable length costs the connection, but a bad payload within a readable frame costs only
// an error answer. The Version call after each case would fail if the server had read too few or
// too many bytes.
TEST_F(OnlineServerTest, ABadRequestIsAnsweredAndTheStreamStaysInStep)
{
    RawOnlineClient client(m_server->Port());
    EXPECT_EQ(client.Login(kUser, kPassword).status, 0);
    struct Case {
        const char* name;
        QByteArray payload;
    };
    // In the first case the byte 0a announces ten characters and three follow.
    const Case cases[] = {
        {"string past the payload", QByteArray::fromHex("080a53656c")},
        {"long string past the payload", QByteArray::fromHex("08ff0000010053")},
        {"open without its flags", QByteArray::fromHex("02024100")},
        {"unknown opcode", QByteArray::fromHex("05")},
        {"empty payload", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client.Raw(c.payload).status, kOnlineBadRequest);
        EXPECT_EQ(client.Version().status, 0);
    }
}

TEST_F(OnlineServerTest, OnlyTheServerFileOpens)
{
    RawOnlineClient client(m_server->Port());
    EXPECT_EQ(client.Login(kUser, kPassword).status, 0);
    const QString folder = m_folder.path();
    // A real database under another name, so its refusal cannot come from a missing or damaged
    // file.
    QFile::copy(OnlineServerFilePath(folder), folder + QStringLiteral("/Zandrel.lum"));
    struct Case {
        QString path;
        int code;
    };
    // Paths are judged after resolving: both kinds of slash, any letter case, the full path and a
    // detour through x/.. lead to the server file. A path that ends elsewhere gets the same text
    // whether a file is there, as Zandrel.lum, or not, as Baska.lum.
    const Case cases[] = {
        {QStringLiteral("Online\\..\\Zandrel.lum"), SQLITE_ERROR},
        {folder + QStringLiteral("/Zandrel.lum"), SQLITE_ERROR},
        {QStringLiteral("Online\\Baska.lum"), SQLITE_ERROR},
        {QStringLiteral("..\\Online\\Online.lum"), SQLITE_ERROR},
        {QStringLiteral("Online\\Online.lum"), SQLITE_OK},
        {folder + QStringLiteral("\\ONLINE\\online.LUM"), SQLITE_OK},
        {QStringLiteral("Online/x/../Online.lum"), SQLITE_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const RawOnlineClient::Reply reply = client.Open(c.path);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.code, c.code);
        if (c.code != SQLITE_OK) {
            EXPECT_EQ(reply.text, QStringLiteral("Bulunamadı"));
        }
    }
    // The right path alone is not enough: with the file gone, opening it is an error too.
    QFile::remove(OnlineServerFilePath(folder));
    EXPECT_EQ(client.Open(QStringLiteral("Online\\Online.lum")).code, SQLITE_ERROR);
}

// Refusals come as a normal reply with SQLITE_AUTH and neither rows nor names. The row inserted
// first gives the deletes and updates something to damage.
TEST_F(OnlineServerTest, RefusedStatementsChangeNothing)
{
    const auto client = Ready();
    ASSERT_EQ(client->Execute(kInsert).code, 0);
    struct Case {
        const char* sql;
        // Chooses the request: true sends the text as a query, false as a statement to execute.
        // Inserts, updates and Begin are refused as queries though Execute takes them.
        bool query;
    };
    // Two statements in one text are refused as a whole, whatever they are, and an empty text is
    // refused as well.
    const Case cases[] = {
        {"Drop Table HARCAMA", false},
        {"Attach 'x.db' As x", false},
        {"Pragma user_version = 7", false},
        {"Delete From HARCAMA", false},
        {"Insert Into HARCAMA (Tarih) Values ('x'); Delete From HARCAMA", false},
        {"Create Table Yeni (A)", false},
        {"Insert Into sqlite_sequence (name, seq) Values ('x', 1)", false},
        {"Select * From sqlite_master", false},
        {"Update HARCAMA Set Tutar = 0; Update HARCAMA Set Tutar = 1", false},
        {"Savepoint a", false},
        {"", false},
        {"Insert Into HARCAMA (Tarih) Values ('x')", true},
        {"Update HARCAMA Set Tutar = 0", true},
        {"Begin Immediate", true},
        {"Select * From sqlite_master", true},
        {"Select * From HARCAMA; Select 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        const RawOnlineClient::Reply reply = c.query ? client->Query(sql) : client->Execute(sql);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.code, SQLITE_AUTH);
        EXPECT_EQ(reply.rows, 0);
        EXPECT_TRUE(reply.list.isEmpty());
    }
    EXPECT_EQ(Count("HARCAMA"), 1);
    const RawOnlineClient::Reply read = client->Query(QStringLiteral("Select Tutar From HARCAMA"));
    ASSERT_EQ(read.list.size(), 2);
    // The cell after the one column name. It would be 0 or 1 had an update run, even just the
    // first half of the pair.
    EXPECT_EQ(read.list[1], QStringLiteral("10.5"));
}

TEST_F(OnlineServerTest, TheFormsTheHandheldSendsRun)
{
    const auto client = Ready();
    // The order matters: the second form takes its BASLIKID from the row of the first, the third
    // updates what the second added, and Commit needs the begin before it. A closing semicolon,
    // leading white space and small letters are accepted.
    const QString forms[] = {
        QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (1, 2, 2)"),
        QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, MIKTAR) Select (Select Max(ID) From HAREKETBASLIK), 1.5"),
        QStringLiteral("Update HAREKETDETAY SET MIKTAR = Coalesce(MIKTAR, 0) + 1.000 Where KOLIADEDI Is Null "
                       "and BASLIKID = (Select ID From HAREKETBASLIK Where GIRISDEPO = 1 and CIKISDEPO = 2);"),
        QStringLiteral("Select ReadTableCount()"),
        QStringLiteral("\n  begin immediate;"),
        QStringLiteral("Commit"),
    };
    for (const QString& sql : forms) {
        SCOPED_TRACE(sql.toStdString());
        const RawOnlineClient::Reply reply = client->Execute(sql);
        EXPECT_EQ(reply.code, 0) << reply.text.toStdString();
    }
    // The function may read sqlite_master although a client's own select on it is refused.
    const RawOnlineClient::Reply count = client->Query(QStringLiteral("Select ReadTableCount()"));
    EXPECT_EQ(count.code, 0);
    ASSERT_EQ(count.rows, 1);
    EXPECT_NE(count.list[1], QStringLiteral("0"));
}

TEST_F(OnlineServerTest, QueryRowsComeAsTextsWithNullAbsent)
{
    const auto client = Ready();
    ASSERT_EQ(client->Execute(QStringLiteral("Insert Into HARCAMA (Tarih, Tutar) Values ('02.02.2026', 3)")).code, 0);
    const RawOnlineClient::Reply reply = client->Query(QStringLiteral("Select Tarih, Aciklama From HARCAMA"));
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.rows, 1);
    EXPECT_EQ(reply.columns, 2);
    // Two column names and then the two cells of the one row.
    ASSERT_EQ(reply.list.size(), 4);
    EXPECT_EQ(reply.list[0], QStringLiteral("Tarih"));
    EXPECT_EQ(reply.list[1], QStringLiteral("Aciklama"));
    EXPECT_EQ(reply.list[2], QStringLiteral("02.02.2026"));
    EXPECT_EQ(reply.list[3], std::nullopt);

    // A result without rows still brings its column names.
    const RawOnlineClient::Reply none = client->Query(QStringLiteral("Select Tarih, Tutar From HARCAMA Where 0"));
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.columns, 2);
    EXPECT_EQ(none.list.size(), 2);
}

TEST_F(OnlineServerTest, AResultPastTheLimitAnswersTooBig)
{
    const auto client = Ready();
    // Forty rows of 30000 letters make 1200000 bytes, more than one reply may carry, while each
    // insert still fits in a request. The reply then holds no part of the rows, and the connection
    // stays usable.
    const QString big(30000, QLatin1Char('b'));
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(client->Execute(QStringLiteral("Insert Into HARCAMA (Aciklama) Values ('%1')").arg(big)).code, 0);
    const RawOnlineClient::Reply reply = client->Query(QStringLiteral("Select Aciklama From HARCAMA"));
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.code, SQLITE_TOOBIG);
    EXPECT_EQ(reply.rows, 0);
    EXPECT_TRUE(reply.list.isEmpty());
    EXPECT_EQ(client->Version().status, 0);
}

// After a failure the session refuses everything until the client ends the transaction. Without
// that, the next insert would run on its own and stay in the file although the work before it was
// lost.
TEST_F(OnlineServerTest, AFailureInsideATransactionRollsItBack)
{
    const auto client = Ready();
    EXPECT_EQ(client->Execute(QStringLiteral("Begin Immediate")).code, 0);
    EXPECT_EQ(client->Execute(kInsert).code, 0);
    EXPECT_EQ(client->Execute(QStringLiteral("Insert Into HARCAMA (Yok) Values (1)")).code, SQLITE_ERROR);
    const RawOnlineClient::Reply next = client->Execute(kInsert);
    EXPECT_EQ(next.code, SQLITE_ERROR);
    EXPECT_EQ(next.text, QStringLiteral("İşlem geri alındı"));
    EXPECT_EQ(client->Query(QStringLiteral("Select 1")).code, SQLITE_ERROR);
    // The Commit reports that nothing was kept and also ends the refusing state, so the insert
    // further down is stored at once.
    const RawOnlineClient::Reply commit = client->Execute(QStringLiteral("Commit"));
    EXPECT_EQ(commit.code, SQLITE_ERROR);
    EXPECT_EQ(commit.text, QStringLiteral("İşlem geri alındı"));
    EXPECT_EQ(Count("HARCAMA"), 0);

    EXPECT_EQ(client->Execute(kInsert).code, 0);
    EXPECT_EQ(Count("HARCAMA"), 1);
}

// A refusal by the server counts as a failure too, so the earlier insert is lost. Rollback is
// answered with 0, unlike Commit, because the client gets what it asked for.
TEST_F(OnlineServerTest, ARefusedStatementInsideATransactionRollsItBack)
{
    const auto client = Ready();
    EXPECT_EQ(client->Execute(QStringLiteral("Begin Immediate")).code, 0);
    EXPECT_EQ(client->Execute(kInsert).code, 0);
    EXPECT_EQ(client->Execute(QStringLiteral("Delete From HARCAMA")).code, SQLITE_AUTH);
    EXPECT_EQ(client->Execute(QStringLiteral("Rollback")).code, 0);
    EXPECT_EQ(Count("HARCAMA"), 0);
}

TEST_F(OnlineServerTest, ACutConnectionRollsItsTransactionBack)
{
    test::OnlineRelay relay(m_server->Port());
    {
        const auto client = Ready(relay.Port());
        EXPECT_EQ(client->Execute(QStringLiteral("Begin Immediate")).code, 0);
        EXPECT_EQ(client->Execute(kInsert).code, 0);
        EXPECT_EQ(client->Execute(kInsert).code, 0);
        // Six bytes are the four of the length and two of the payload, too few for the Commit to
        // arrive whole. The client gets no reply, which shows in transport and not in status.
        relay.CutAfter(test::OnlineRelay::Direction::ToServer, 6);
        EXPECT_NE(client->Execute(QStringLiteral("Commit")).transport, kOnlineOk);
    }
    // The next writer gets the file once the cut connection's transaction is gone.
    const auto next = Ready();
    // Begin Immediate takes the write lock, which it cannot get while the cut session still holds
    // its transaction.
    EXPECT_EQ(next->Execute(QStringLiteral("Begin Immediate")).code, 0);
    EXPECT_EQ(next->Execute(QStringLiteral("Commit")).code, 0);
    EXPECT_EQ(Count("HARCAMA"), 0);
}

TEST_F(OnlineServerTest, ARecordedConnectionReplaysOnANewOne)
{
    test::OnlineRelay relay(m_server->Port());
    {
        const auto client = Ready(relay.Port());
        EXPECT_EQ(client->Execute(kInsert).code, 0);
    }
    const QList<QByteArray> replies = relay.Replay(0);
    // One reply for each recorded request: the login, the open and the insert. The insert has then
    // run twice, hence the two rows.
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(Count("HARCAMA"), 2);
}

TEST_F(OnlineServerTest, AnIdleConnectionIsClosed)
{
    // SetUp has already started a server with the longer limits, so it is replaced. The wait of
    // 3000 ms lies between the new limit of 200 ms and the old one of 5 s, so closing by the old
    // limit would fail the test.
    m_limits = {200ms, 5s};
    StartServer();
    RawOnlineClient client(m_server->Port());
    EXPECT_TRUE(test::WaitUntilClosed(client.Socket(), 3000));
}

// Stop closes a session in the middle of its transaction, and the uncommitted insert is gone
// afterwards.
TEST_F(OnlineServerTest, StopEndsOpenConnections)
{
    const auto client = Ready();
    EXPECT_EQ(client->Execute(QStringLiteral("Begin Immediate")).code, 0);
    EXPECT_EQ(client->Execute(kInsert).code, 0);
    m_server->Stop();
    EXPECT_TRUE(test::WaitUntilClosed(client->Socket(), 3000));
    EXPECT_EQ(Count("HARCAMA"), 0);
}

TEST_F(OnlineServerTest, AtMost32ConnectionsAtOnce)
{
    std::vector<std::unique_ptr<RawOnlineClient>> clients;
    for (int i = 0; i < TOnlineServer::kMaxConnections; ++i) {
        clients.push_back(std::make_unique<RawOnlineClient>(m_server->Port()));
        // The login makes sure that a connection is being served before the next one is opened.
        ASSERT_EQ(clients.back()->Login(kUser, kPassword).status, 0);
    }
    // One more than the limit: the server closes it without waiting for a login.
    RawOnlineClient refused(m_server->Port());
    EXPECT_TRUE(test::WaitUntilClosed(refused.Socket(), 3000));
    clients.pop_back();
    // The freed place is taken once its thread has ended, which a loaded machine may delay.
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (status != 0 && std::chrono::steady_clock::now() < deadline) {
        // A new client per round, since a connection turned away is closed and cannot be tried
        // again.
        RawOnlineClient next(m_server->Port());
        status = next.Login(kUser, kPassword).status;
        if (status != 0)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 0);
}

TEST_F(OnlineServerTest, TheLogTellsLoginsButNoPasswordOrStatement)
{
    {
        RawOnlineClient client(m_server->Port());
        EXPECT_EQ(client.Login(kUser, "yanlış-parola").status, kOnlineLoginRefused);
        EXPECT_EQ(client.Login(kUser, kPassword).status, 0);
        EXPECT_EQ(client.Open(QStringLiteral("Online\\Online.lum")).code, 0);
        EXPECT_EQ(client.Execute(QStringLiteral("Insert Into HARCAMA (Aciklama) Values ('gizli-not')")).code, 0);
    }
    // Ends the sessions before the log is read, so none of them is still adding to it.
    m_server->Stop();
    QFile log(ProgramLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Giriş reddedildi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Giriş yapıldı")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bağlantı açıldı")));
    EXPECT_FALSE(text.contains(QStringLiteral("yanlış-parola")));
    EXPECT_FALSE(text.contains(QString::fromUtf8(kPassword)));
    EXPECT_FALSE(text.contains(QStringLiteral("gizli-not")));
}

// Reading the settings replaces a plain password in the file by its hash, and the login still goes
// by the plain text.
TEST(OnlineServerSettings, APlainPasswordIsHashedAtStartAndStillAdmits)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/ZandrelOnline.ini");
    IniFile ini(fileName);
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), QString::fromUtf8(kUser));
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), QString::fromUtf8(kPassword));
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("KLASOR"), folder.path());
    ini.WriteInteger(QStringLiteral("Online"), QStringLiteral("PORT"), 0);
    QString error;
    const std::optional<TOnlineServerSettings> settings = ReadOnlineServerSettings(fileName, &error);
    ASSERT_TRUE(settings) << error.toStdString();
    EXPECT_EQ(settings->address, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(IsPasswordHash(ini.ReadString(QStringLiteral("Online"), QStringLiteral("SIFRE"), QString())));
    // Looks at the raw bytes, so the plain password may not remain anywhere in the file, not just
    // under its key.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(QByteArray(kPassword)));

    EnsureOnlineServerFile(settings->folder);
    TOnlineServer server(*settings);
    ASSERT_TRUE(server.Start(&error));
    RawOnlineClient client(server.Port());
    EXPECT_EQ(client.Login(kUser, kPassword).status, 0);
    // Read again, the stored hash is kept as it is.
    const std::optional<TOnlineServerSettings> again = ReadOnlineServerSettings(fileName, &error);
    ASSERT_TRUE(again);
    // Hashing the stored hash once more would make it a different password and lock the user out
    // at the next start.
    EXPECT_EQ(again->passwordHash, settings->passwordHash);
}

// A missing settings file is no error: it gives the defaults, which listen on the local machine
// only. An address that cannot be used shows up at Start, as false with a text.
TEST(OnlineServerSettings, DefaultsAndABadAddress)
{
    QTemporaryDir folder;
    QString error;
    const std::optional<TOnlineServerSettings> settings =
        ReadOnlineServerSettings(folder.path() + QStringLiteral("/yok.ini"), &error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->port, 1278);
    EXPECT_EQ(settings->address, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(settings->user.isEmpty());
    TOnlineServerSettings bad = *settings;
    bad.address = QStringLiteral("bir yer");
    TOnlineServer server(bad);
    EXPECT_FALSE(server.Start(&error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace zd
