/*
 * Tests the framing of messages and the socket helpers against a peer on the local machine. A
 * frame is a four-byte length, low byte first, and then the payload. The receive tests let the
 * peer send good, broken or slow bytes and look at the status, the payload and the time taken. The
 * send test goes the other way, and the last two cover the host lookup and the text conversions.
 */
#include "exchange/online/onlinesoket.h"
#include "exchange/online/socketlayer.h"
#include "testsupport/loopbackpeer.h"

#include <QByteArray>
#include <chrono>
#include <gtest/gtest.h>
#include <netdb.h>
#include <thread>

namespace zd {
namespace {

using namespace std::chrono_literals;
using test::LoopbackPeer;

// The length as it goes over the wire: 261 becomes 05 01 00 00. The cast to unsigned lets a
// negative value be shifted as plain bits, so -2 becomes fe ff ff ff.
QByteArray LengthBytes(qint32 n)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<quint32>(n) >> (8 * i)) & 0xFF);
    return bytes;
}

// Connects to the peer and receives one reply within the time-out.
struct Received {
    int status = -1;
    qint32 replyLength = 0;
    QByteArray payload;
    std::chrono::milliseconds took{0};
};

Received ReceiveFrom(LoopbackPeer& peer, std::chrono::milliseconds timeout = 3000ms)
{
    Received result;
    const int socket = test::ConnectToLoopback(peer.Port());
    EXPECT_GE(socket, 0);
    COnlineSoket message;
    const auto start = std::chrono::steady_clock::now();
    // Receive takes a point in time and not a duration, so all the pieces of a reply share one
    // time-out.
    result.status = message.Receive(socket, start + timeout);
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    result.replyLength = message.ReplyLength();
    // The length may be negative or larger than what arrived when the status is bad, so the
    // payload is copied on success only. The 4 skips the length at the front of the buffer.
    if (result.status == kOnlineOk)
        result.payload = QByteArray(reinterpret_cast<const char*>(message.Data()) + 4, result.replyLength);
    test::CloseTestSocket(socket);
    return result;
}

TEST(COnlineSoketReceive, ReadsAReplyOfExactlyTheLimit)
{
    const QByteArray payload(kMaxOnlinePayload, 'z');
    LoopbackPeer peer([&](int socket) { test::WriteAllBytes(socket, test::FramedPayload(payload)); });
    const Received got = ReceiveFrom(peer);
    EXPECT_EQ(got.status, kOnlineOk);
    EXPECT_EQ(got.replyLength, kMaxOnlinePayload);
    EXPECT_EQ(got.payload, payload);
}

TEST(COnlineSoketReceive, StatusesOfBadReplies)
{
    struct Case {
        const char* name;
        QByteArray bytes; // what the peer sends before it closes
        int status;
    };
    // A length over the limit is refused before any payload comes. Half a payload means that 0a
    // announces ten bytes and five arrive. The length -2 counts as a short reply, not as too
    // large, even with bytes behind it.
    const Case cases[] = {
        {"one byte over the limit", LengthBytes(kMaxOnlinePayload + 1), kOnlineTooLarge},
        {"two of the four length bytes", QByteArray::fromHex("0500"), kOnlineNoLength},
        {"nothing at all", QByteArray(), kOnlineNoLength},
        {"half of the payload", QByteArray::fromHex("0a000000") + QByteArray(5, 'h'), kOnlineShortReply},
        {"a negative length", QByteArray::fromHex("feffffff") + QByteArray(8, 'n'), kOnlineShortReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer([&](int socket) { test::WriteAllBytes(socket, c.bytes); });
        EXPECT_EQ(ReceiveFrom(peer).status, c.status);
    }
}

TEST(COnlineSoketReceive, GathersAPayloadSentInOneBytePieces)
{
    // The size is given because the zero bytes at the front would otherwise end the text: four of
    // them and eleven letters make 15.
    const QByteArray frame = test::FramedPayload(QByteArray("\x00\x00\x00\x00parca parca", 15));
    LoopbackPeer peer([&](int socket) {
        for (char byte : frame) {
            test::WriteAllBytes(socket, QByteArray(1, byte));
            std::this_thread::sleep_for(1ms);
        }
    });
    const Received got = ReceiveFrom(peer);
    EXPECT_EQ(got.status, kOnlineOk);
    EXPECT_EQ(got.payload, frame.mid(4));
}

TEST(COnlineSoketReceive, ASilentPeerEndsWithinTheTimeOut)
{
    struct Case {
        const char* name;
        QByteArray sent;
        int status;
    };
    const Case cases[] = {
        {"no length", QByteArray(), kOnlineNoLength},
        {"length but no payload", QByteArray::fromHex("08000000"), kOnlineShortReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer([&](int socket) {
            test::WriteAllBytes(socket, c.sent);
            // Keeps the connection open without sending, so the receiver ends by its time-out and
            // not because the peer closed.
            test::WaitUntilClosed(socket);
        });
        const Received got = ReceiveFrom(peer, 200ms);
        EXPECT_EQ(got.status, c.status);
        EXPECT_GE(got.took, 150ms);
        EXPECT_LT(got.took, 2000ms);
    }
}

TEST(COnlineSoketSend, AFrameLargerThanTheSocketBufferGoesOutWhole)
{
    const QByteArray payload(4 * 1024 * 1024, 'g');
    // Declared before the peer, whose handler writes into it, so that it outlives the handler.
    QByteArray arrived;
    LoopbackPeer peer([&](int socket) { test::ReadFrame(socket, &arrived, 5000); });
    const int socket = test::ConnectToLoopback(peer.Port());
    COnlineSoket message;
    message.Reserve(payload.size());
    for (char byte : payload)
        message.PutByte(static_cast<unsigned char>(byte));
    EXPECT_EQ(message.Send(socket, std::chrono::steady_clock::now() + 5s), kOnlineOk);
    // The peer closes once its handler is done, and arrived may be read only after that.
    test::WaitUntilClosed(socket);
    test::CloseTestSocket(socket);
    EXPECT_EQ(arrived.size(), payload.size());
}

TEST(SocketLayer, LooksUpTheHostAndPort)
{
    addrinfo* addresses = nullptr;
    const int socket = CreateClientSocket(QStringLiteral("1278"), QStringLiteral("127.0.0.1"), &addresses);
    ASSERT_GE(socket, 0);
    ASSERT_NE(addresses, nullptr);
    EXPECT_EQ(addresses->ai_family, AF_INET);
    // The address list belongs to the caller, who frees it apart from the socket.
    freeaddrinfo(addresses);
    CloseSocket(socket);
    // Names under .invalid never resolve. The pointer still holds the freed list here, so the
    // failing call has to set it to null.
    EXPECT_EQ(CreateClientSocket(QStringLiteral("1278"), QStringLiteral("yok.invalid"), &addresses), kInvalidSocket);
    EXPECT_EQ(addresses, nullptr);
}

TEST(SocketLayer, TextConversions)
{
    // One byte per letter in the Turkish code page: DE, DD and F0.
    EXPECT_EQ(WideToAnsi(QStringLiteral("Şİğ")).toHex(), QByteArray("dedd f0").replace(" ", ""));
    EXPECT_TRUE(WideToAnsi(QString()).isNull());
    EXPECT_EQ(WideToUtf8(QStringLiteral("ş")), QByteArray("\xC5\x9F"));
    // The literal is split so that the a is not read as part of the hex escape. The length 4 takes
    // in the closing zero byte, which must not end up in the text.
    EXPECT_EQ(Utf8ToWide("\xC5\x9F" "a", 4), QStringLiteral("şa"));
    EXPECT_FALSE(Utf8ToWide(nullptr, 0).isNull());
}

} // namespace
} // namespace zd
