/*
 * Drives the handheld's online client through login, statements and broken connections against a
 * real server on loopback. The login comes from the device's configuration file, which each test
 * writes before it connects. Calls build on one another: open, log in, open the database, then run
 * statements. A refusal leaves the connection open, whereas a link that fails in the middle of a
 * reply closes it.
 */
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "framework/core/passwordprotector.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinelogin.h"
#include "handheld/output/onlinesonuc.h"
#include "handheld/output/tests/onlineserverstart.h"
#include "platform/text/inifile.h"
#include "testsupport/onlinerelay.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zd {
namespace {

using namespace std::chrono_literals;

const QString kUser = QStringLiteral("plasiyer");
const QString kPassword = QStringLiteral("Gizli-Şifre");

// Server and client are made anew for each test. Members are destroyed in reverse order: the
// client first, then the server, then the folder with its file.
class OnlineClientServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server = StartOnlineServer(m_folder.path(), kUser, kPassword);
        m_client.SetTimeouts(1000ms, 500ms);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<TOnlineServer> m_server;
    COnlineIstemci m_client;
};

// The first login replaces the plain password in the configuration file with a protected form. The
// second must work from that form and leave it as it is, not protect it again.
TEST_F(OnlineClientServerTest, APlainDevicePasswordIsProtectedAtTheFirstLogin)
{
    WriteDeviceLogin(kUser, kPassword);
    ASSERT_TRUE(m_client.Open(QStringLiteral("127.0.0.1"), m_server->Port()));
    EXPECT_TRUE(LoginOnline(m_client));
    IniFile ini(DeviceConfigFileName());
    const QString stored = ini.ReadString(QStringLiteral("Online"), QStringLiteral("SIFRE"), QString());
    EXPECT_TRUE(IsProtectedPassword(stored));
    QFile file(DeviceConfigFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the whole file, so a plain copy under another key would be found
    // too.
    EXPECT_FALSE(file.readAll().contains(kPassword.toUtf8()));

    // The protected form logs in again, on a new connection.
    m_client.Disconnect();
    ASSERT_TRUE(m_client.Open(QStringLiteral("127.0.0.1"), m_server->Port()));
    EXPECT_TRUE(LoginOnline(m_client));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Online"), QStringLiteral("SIFRE"), QString()), stored);
}

TEST_F(OnlineClientServerTest, ADamagedProtectedPasswordGivesNoLogin)
{
    WriteDeviceLogin(kUser, kPassword);
    // Reading the login is enough to protect the stored password; no connection is needed. The
    // text changed below is therefore the protected form.
    ASSERT_TRUE(ReadOnlineLogin());
    IniFile ini(DeviceConfigFileName());
    QString stored = ini.ReadString(QStringLiteral("Online"), QStringLiteral("SIFRE"), QString());
    // The last four characters are exchanged, so the length stays the same and only the content is
    // damaged.
    stored.chop(4);
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), stored + QStringLiteral("AAAA"));
    EXPECT_FALSE(ReadOnlineLogin());
    ASSERT_TRUE(m_client.Open(QStringLiteral("127.0.0.1"), m_server->Port()));
    EXPECT_FALSE(LoginOnline(m_client));
    // A login that fails for want of a usable password doesn't cost the connection.
    EXPECT_TRUE(m_client.IsConnected());
}

TEST_F(OnlineClientServerTest, TheDialogsOrderOfCallsRuns)
{
    WriteDeviceLogin(kUser, kPassword);
    ASSERT_TRUE(m_client.Open(QStringLiteral("localhost"), m_server->Port()));
    // Without a login the server refuses the statement with a status of its own, and the same
    // connection can still log in afterwards.
    EXPECT_FALSE(m_client.Execute(QStringLiteral("Select 1")));
    EXPECT_EQ(m_client.LastStatus(), kOnlineNotLoggedIn);
    EXPECT_TRUE(m_client.IsConnected());
    ASSERT_TRUE(LoginOnline(m_client));
    EXPECT_FALSE(m_client.GetVersion().isEmpty());
    ASSERT_TRUE(m_client.OpenDatabase(QStringLiteral("Online\\Online.lum")));
    EXPECT_TRUE(m_client.Execute(
        QStringLiteral("Insert Into ZIYARET (Konu, Sonuc, Tarih) Values ('Ürün tanıtımı', NULL, '03.02.2026')")));
    // Insert is allowed on this table but Delete is refused. The single row found by the query
    // below shows that nothing was removed.
    EXPECT_FALSE(m_client.Execute(QStringLiteral("Delete From ZIYARET")));
    EXPECT_EQ(m_client.LastCode(), 23);
    COnlineSonuc result;
    m_client.Query(QStringLiteral("Select Konu, Sonuc From ZIYARET"), result);
    ASSERT_EQ(result.RowCount(), 1);
    EXPECT_EQ(result.GetField(0), QStringLiteral("Ürün tanıtımı"));
    // The NULL of the insert arrives as an empty field.
    EXPECT_TRUE(result.GetField(1).isEmpty());
    m_client.CloseDatabase();
    EXPECT_EQ(m_client.LastStatus(), 0);
    m_client.Disconnect();
    EXPECT_FALSE(m_client.IsConnected());
}

TEST_F(OnlineClientServerTest, TheRadioLinksFailuresCloseTheClientWithinTheTimeOut)
{
    // A fault to set on the relay, and the status the client must report for it.
    struct Case {
        const char* name;
        std::function<void(test::OnlineRelay&)> fault;
        int status;
    };
    // The number of bytes let through decides the status: a cut after 2 is still inside the length
    // and gives kOnlineNoLength, a cut after 6 is in the payload and gives kOnlineShortReply.
    const Case cases[] = {
        {"a stalled link", [](test::OnlineRelay& relay) { relay.Stall(true); }, kOnlineNoLength},
        {"a reply lost", [](test::OnlineRelay& relay) { relay.SwallowNextReply(); }, kOnlineNoLength},
        {"a drop in the reply's length",
         [](test::OnlineRelay& relay) { relay.CutAfter(test::OnlineRelay::Direction::ToClient, 2); }, kOnlineNoLength},
        {"a drop in the reply's payload",
         [](test::OnlineRelay& relay) { relay.CutAfter(test::OnlineRelay::Direction::ToClient, 6); }, kOnlineShortReply},
    };
    WriteDeviceLogin(kUser, kPassword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new relay for each case, so that no fault carries over, while the server and the
        // client are reused.
        test::OnlineRelay relay(m_server->Port());
        ASSERT_TRUE(m_client.Open(QStringLiteral("127.0.0.1"), relay.Port()));
        ASSERT_TRUE(LoginOnline(m_client));
        // Set only after the login, so GetVersion is the first call to meet the fault.
        c.fault(relay);
        const auto start = std::chrono::steady_clock::now();
        // A failed call gives a null string, not merely an empty one.
        EXPECT_TRUE(m_client.GetVersion().isNull());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        EXPECT_EQ(m_client.LastStatus(), c.status);
        // The client has closed itself, which lets the next case open it again.
        EXPECT_FALSE(m_client.IsConnected());
        relay.Stall(false);
    }
}

} // namespace
} // namespace zd
