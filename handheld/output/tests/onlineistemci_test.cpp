/*
 * Plays scripted replies to the online client over loopback and checks which status, code, text
 * and rows it keeps, and whether it stays connected. Payload writes a reply's fields,
 * FramedPayload puts the length in front, and ScriptedServer sends one such reply per request.
 * Broken replies are given as raw bytes, since the writers wouldn't produce them. A test must
 * script a reply for each request it expects to be answered.
 */
#include "exchange/online/onlinetampon.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinesonuc.h"
#include "testsupport/loopbackpeer.h"

#include <QByteArray>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace zd {
namespace {

using namespace std::chrono_literals;
using test::LoopbackPeer;

// Reply payloads written with the protocol's own writers.
QByteArray Payload(const std::function<void(COnlineTampon&)>& write)
{
    // The QByteArray copies the bytes, so the result outlives the buffer.
    COnlineTampon buffer;
    write(buffer);
    return QByteArray(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// A peer that answers each request with the next scripted reply, then notes whether anything
// more arrived before the client closed.
class ScriptedServer {
public:
    explicit ScriptedServer(QList<QByteArray> replies)
        : m_replies(std::move(replies))
        , m_peer([this](int socket) { Serve(socket); })
    {
    }

    quint16 Port() const { return m_peer.Port(); }
    int Accepted() const { return m_peer.Accepted(); }
    int Requests() const { return m_requests; }
    QByteArray FirstRequest() const { return m_first; }
    bool ExtraBytes() const { return m_extraBytes; }

private:
    void Serve(int socket)
    {
        // The request is read in full before its reply goes out. An empty or cut reply leaves the
        // connection open, so the client meets silence and has to end the wait by its own timeout.
        for (const QByteArray& reply : m_replies) {
            QByteArray request;
            if (!test::ReadFrame(socket, &request, 3000))
                return;
            // Stored before the reply is written, so it is in place by the time the client has its
            // answer.
            if (m_requests++ == 0)
                m_first = request;
            test::WriteAllBytes(socket, reply);
        }
        // Waits for one more byte, and none comes if the client just closes. The wait also keeps
        // the socket open, so a disconnect seen after the last reply is the client's doing.
        m_extraBytes = !test::ReadBytes(socket, 1, 3000).isEmpty();
    }

    QList<QByteArray> m_replies;
    std::atomic<int> m_requests{0};
    QByteArray m_first;
    std::atomic<bool> m_extraBytes{false};
    // Declared last so that the replies and counters exist before the peer can call Serve, and are
    // still there while it is being destroyed.
    LoopbackPeer m_peer;
};

// A whole reply made of the status alone, with no code or text after it.
QByteArray Status(qint32 status)
{
    return test::FramedPayload(Payload([&](COnlineTampon& b) { b.PutInt32(status); }));
}

COnlineIstemci& Connected(COnlineIstemci& client, quint16 port)
{
    // Kept short so that the tests with silent peers end quickly, and set before Open so that they
    // cover the connect as well.
    client.SetTimeouts(1000ms, 300ms);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(client.Open(QStringLiteral("127.0.0.1"), port));
    return client;
}

TEST(COnlineIstemci, ARequestWithoutAConnectionSendsNothing)
{
    COnlineIstemci client;
    EXPECT_EQ(client.Port(), 1278);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.Execute(QStringLiteral("Select 1")));
    EXPECT_EQ(client.LastStatus(), kOnlineNotConnected);
    EXPECT_FALSE(client.Login(QStringLiteral("a"), QStringLiteral("b")));
    // Null, and not merely empty, is how a missing answer shows.
    EXPECT_TRUE(client.GetVersion().isNull());
    COnlineSonuc result;
    // Query returns nothing, so its outcome is read from LastStatus().
    client.Query(QStringLiteral("Select 1"), result);
    EXPECT_EQ(client.LastStatus(), kOnlineNotConnected);
    EXPECT_EQ(result.RowCount(), 0);
}

TEST(COnlineIstemci, ConnectingToNobodyFails)
{
    // Listening and closing again yields a port number that nobody answers on.
    quint16 port = 0;
    const int listener = test::ListenOnLoopback(&port);
    test::CloseTestSocket(listener);
    COnlineIstemci client;
    EXPECT_FALSE(client.Open(QStringLiteral("127.0.0.1"), port));
    EXPECT_FALSE(client.IsConnected());
    // Names under .invalid never resolve, so this takes the failed lookup path instead of the
    // refused connection.
    EXPECT_FALSE(client.Open(QStringLiteral("yok.invalid"), port));
}

TEST(COnlineIstemci, OpenWhileConnectedKeepsTheFirstConnection)
{
    ScriptedServer server({Status(0)});
    COnlineIstemci client;
    Connected(client, server.Port());
    // The refused call must leave host and port as they were; the login that follows then gets its
    // answer over the first connection.
    EXPECT_FALSE(client.Open(QStringLiteral("localhost"), 1));
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.Host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.Port(), server.Port());
    EXPECT_TRUE(client.Login(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_EQ(server.Accepted(), 1);
}

TEST(COnlineIstemci, TheLoginRequestCarriesItsFieldsAsUtf8)
{
    ScriptedServer server({Status(0)});
    COnlineIstemci client;
    Connected(client, server.Port());
    EXPECT_TRUE(client.Login(QStringLiteral("ş"), QStringLiteral("")));
    client.Disconnect();
    // After the leading 01, each field is a byte count, the UTF-8 bytes and a zero, with the zero
    // counted: ş is c59f, so 03 c59f 00, and the empty password is 01 00. The frame's length is
    // not part of the request kept here.
    EXPECT_EQ(server.FirstRequest().toHex(), QByteArray("0103c59f000100"));
}

TEST(COnlineIstemci, ALoginRefusedWithATransportStatusClosesTheClient)
{
    struct Case {
        int status;
        bool staysConnected;
    };
    // The peer answers all three alike and keeps its end open, so the number alone decides: 1 and
    // 5 make the client close, while 20 is a refusal on a connection that still works.
    for (const Case& c : {Case{1, false}, Case{5, false}, Case{20, true}}) {
        SCOPED_TRACE(c.status);
        ScriptedServer server({Status(c.status)});
        COnlineIstemci client;
        Connected(client, server.Port());
        EXPECT_FALSE(client.Login(QStringLiteral("u"), QStringLiteral("p")));
        EXPECT_EQ(client.LastStatus(), c.status);
        EXPECT_EQ(client.IsConnected(), c.staysConnected);
    }
}

TEST(COnlineIstemci, AfterABrokenReplyTheNextRequestAnswers5AndSendsNothing)
{
    struct Case {
        const char* name;
        QByteArray reply;
        int status;
    };
    // Lengths are four bytes, low byte first. "0400" is half of one; 0a000000 promises 10 bytes
    // and 4 follow; 01001000 is 1048577, one more than 2^20. The last case has a correct length of
    // 3, but the status alone needs 4 bytes.
    const Case cases[] = {
        {"no reply", QByteArray(), kOnlineNoLength},
        {"half a length", QByteArray::fromHex("0400"), kOnlineNoLength},
        {"half a payload", QByteArray::fromHex("0a00000000000000"), kOnlineShortReply},
        {"a length over the limit", QByteArray::fromHex("01001000") + QByteArray(64, '\0'), kOnlineTooLarge},
        {"fields past the payload", test::FramedPayload(QByteArray::fromHex("000000")), kOnlineShortReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({c.reply});
        COnlineIstemci client;
        Connected(client, server.Port());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client.Execute(QStringLiteral("Select 1")));
        // Below the peer's own wait of 3000, so the client must have given up by itself and not
        // because the peer closed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_EQ(client.LastStatus(), c.status);
        EXPECT_FALSE(client.IsConnected());
        // Once a reply is broken, the place where the next one starts is unknown, so the client
        // has to drop the connection and not read on.
        EXPECT_FALSE(client.Execute(QStringLiteral("Select 2")));
        EXPECT_EQ(client.LastStatus(), kOnlineNotConnected);
        client.Disconnect();
        EXPECT_EQ(server.Requests(), 1);
    }
}

TEST(COnlineIstemci, ExecuteKeepsTheReplysCodeAndText)
{
    // Status 0 says the request was handled, and 19 is SQLite's constraint error for the
    // statement. Execute is false for either kind of failure, but this one leaves the connection
    // usable.
    const QByteArray failed = test::FramedPayload(Payload([](COnlineTampon& b) {
        b.PutInt32(0);
        b.PutInt32(19);
        b.PutString("UNIQUE constraint failed: Ç");
    }));
    const QByteArray done = test::FramedPayload(Payload([](COnlineTampon& b) {
        b.PutInt32(0);
        b.PutInt32(0);
        b.PutString(nullptr);
    }));
    // The third reply ends after its status, so the client must not look for a code or text behind
    // a nonzero status; doing so would turn 24 into a short reply.
    ScriptedServer server({failed, done, Status(24)});
    COnlineIstemci client;
    Connected(client, server.Port());
    EXPECT_FALSE(client.Execute(QStringLiteral("Insert")));
    EXPECT_EQ(client.LastCode(), 19);
    EXPECT_EQ(client.LastText(), QStringLiteral("UNIQUE constraint failed: Ç"));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.Execute(QStringLiteral("Insert")));
    EXPECT_EQ(client.LastCode(), 0);
    EXPECT_FALSE(client.Execute(QStringLiteral("Insert")));
    EXPECT_EQ(client.LastStatus(), 24);
    EXPECT_TRUE(client.IsConnected());
}

// The texts are the column names followed by the cells row by row, so a sound reply has (rows + 1)
// * columns of them. Two rows of one column need 3. The count is taken from the list unless a test
// passes a false one.
QByteArray QueryReply(qint32 rows, qint32 columns, const QList<const char*>& texts, qint32 count = -1)
{
    return test::FramedPayload(Payload([&](COnlineTampon& b) {
        b.PutInt32(0);
        b.PutInt32(0);
        b.PutString("");
        b.PutInt32(rows);
        b.PutInt32(columns);
        b.PutInt32(count < 0 ? static_cast<qint32>(texts.size()) : count);
        for (const char* text : texts)
            b.PutString(text);
    }));
}

TEST(COnlineIstemci, AQueryWithColumnsAndNoRows)
{
    // With no rows the names still come: (0 + 1) * 2 = 2 texts.
    ScriptedServer server({QueryReply(0, 2, {"Ad", "Tutar"})});
    COnlineIstemci client;
    Connected(client, server.Port());
    COnlineSonuc result;
    client.Query(QStringLiteral("Select Ad, Tutar From X"), result);
    EXPECT_EQ(client.LastStatus(), 0);
    EXPECT_EQ(result.ColumnCount(), 2);
    EXPECT_EQ(result.ColumnNames(), QStringList({QStringLiteral("Ad"), QStringLiteral("Tutar")}));
    EXPECT_EQ(result.RowCount(), 0);
    EXPECT_FALSE(result.First());
    EXPECT_TRUE(result.GetField(0).isNull());
}

TEST(COnlineIstemci, AQueryWithAnAbsentCell)
{
    ScriptedServer server({QueryReply(2, 1, {"Ad", "Öz", nullptr})});
    COnlineIstemci client;
    Connected(client, server.Port());
    COnlineSonuc result;
    client.Query(QStringLiteral("Select Ad From X"), result);
    ASSERT_EQ(result.RowCount(), 2);
    // The result stands on its first row straight after Query, without a call to First().
    EXPECT_EQ(result.GetField(0), QStringLiteral("Öz"));
    EXPECT_TRUE(result.GetField(1).isNull());
    EXPECT_TRUE(result.GetField(-1).isNull());
    EXPECT_TRUE(result.Next());
    // A cell sent as absent reads as empty but not null; null is kept for a column that doesn't
    // exist, such as 1 or -1 here.
    EXPECT_FALSE(result.GetField(0).isNull());
    EXPECT_TRUE(result.GetField(0).isEmpty());
    // A failed Next() stays on the last row and doesn't move past it.
    EXPECT_FALSE(result.Next());
    EXPECT_EQ(result.CurrentRow(), 1);
    EXPECT_TRUE(result.First());
    EXPECT_EQ(result.CurrentRow(), 0);
}

TEST(COnlineIstemci, AQueryListThatCannotHoldItsCountsEndsWith3)
{
    struct Case {
        const char* name;
        QByteArray reply;
    };
    // The counts need 2, 6 and 0 texts, while the replies state 2^30, 3 and 1. The first also has
    // no texts behind its count, so the client can't take the number as a size to reserve.
    const Case cases[] = {
        {"a count of 2^30", QueryReply(1, 1, {}, 1 << 30)},
        {"fewer texts than the counts", QueryReply(2, 2, {"A", "B", "x"})},
        {"negative rows", QueryReply(-1, 1, {"A"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({c.reply});
        COnlineIstemci client;
        Connected(client, server.Port());
        COnlineSonuc result;
        client.Query(QStringLiteral("Select"), result);
        EXPECT_EQ(client.LastStatus(), kOnlineShortReply);
        EXPECT_FALSE(client.IsConnected());
        // A list that fails leaves the result empty, with no names or rows from the part that
        // could be read.
        EXPECT_EQ(result.RowCount(), 0);
        EXPECT_EQ(result.ColumnCount(), 0);
    }
}

TEST(COnlineIstemci, VersionAndOpenDatabase)
{
    // A version reply has its text straight after the status, with no code between them as in the
    // other replies.
    const QByteArray version = test::FramedPayload(Payload([](COnlineTampon& b) {
        b.PutInt32(0);
        b.PutString("2.1 Şube");
    }));
    const QByteArray notFound = test::FramedPayload(Payload([](COnlineTampon& b) {
        b.PutInt32(0);
        b.PutInt32(1);
        b.PutString("Bulunamadı");
    }));
    ScriptedServer server({version, notFound});
    COnlineIstemci client;
    Connected(client, server.Port());
    EXPECT_EQ(client.GetVersion(), QStringLiteral("2.1 Şube"));
    // Fails by the code 1 under a status of 0, so the connection stays open and the text tells the
    // reason.
    EXPECT_FALSE(client.OpenDatabase(QStringLiteral("C:\\Online\\Online.lum")));
    EXPECT_EQ(client.LastCode(), 1);
    EXPECT_EQ(client.LastText(), QStringLiteral("Bulunamadı"));
    EXPECT_TRUE(client.IsConnected());
}

} // namespace
} // namespace zd
