/*
 * Sends single protocol requests to a server on the loopback interface and unpacks the replies for
 * tests. Each request rewinds the shared message buffer, puts its bytes there and hands over to
 * Exchange, which sends them and receives the reply into that same buffer. Reply fields are read
 * in wire order, and texts are copied out because the next request overwrites them.
 */
#pragma once

#include "exchange/online/onlinesoket.h"
#include "testsupport/loopbackpeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace zd::test {

// Requests written field by field onto a raw socket, so that tests control every byte.
class RawOnlineClient {
public:
    explicit RawOnlineClient(quint16 port) : m_socket(ConnectToLoopback(port)) {}
    ~RawOnlineClient() { CloseTestSocket(m_socket); }

    int Socket() const { return m_socket; }

    struct Reply {
        // -1 marks a value that was not reached: a transport failure leaves it in status and code,
        // a non-zero status leaves it in code.
        int transport = -1;
        int status = -1;
        int code = -1;
        QString text;
        int rows = 0;
        int columns = 0;
        QList<std::optional<QString>> list;
    };

    Reply Login(const char* user, const char* password)
    {
        m_message.Rewind();
        m_message.PutByte(1);
        m_message.PutString(user);
        m_message.PutString(password);
        return Exchange(false, false);
    }
    Reply Open(const QString& path)
    {
        const QByteArray bytes = path.toUtf8();
        m_message.Rewind();
        m_message.PutByte(2);
        m_message.PutString(bytes.constData());
        m_message.PutInt32(6);
        return Exchange(true, false);
    }
    Reply Version()
    {
        m_message.Rewind();
        m_message.PutByte(7);
        Reply reply = Exchange(false, false);
        // Exchange has read the status alone, so the cursor now stands at the version text.
        if (reply.status == 0)
            reply.text = QString::fromUtf8(m_message.GetString());
        return reply;
    }
    Reply Execute(const QString& sql) { return Statement(8, sql); }
    Reply Query(const QString& sql) { return Statement(9, sql); }
    // The payload as given, framed; the reply's status.
    Reply Raw(const QByteArray& payload)
    {
        // Transact adds the length prefix, so an empty payload still sends four zero bytes.
        m_message.Rewind();
        for (char byte : payload)
            m_message.PutByte(static_cast<unsigned char>(byte));
        return Exchange(false, false);
    }

private:
    Reply Statement(unsigned char opcode, const QString& sql)
    {
        const QByteArray bytes = sql.toUtf8();
        m_message.Rewind();
        m_message.PutByte(opcode);
        m_message.PutString(bytes.constData());
        return Exchange(true, opcode == 9);
    }

    Reply Exchange(bool result, bool rows)
    {
        Reply reply;
        reply.transport = m_message.Transact(m_socket, std::chrono::seconds(10));
        if (reply.transport != kOnlineOk)
            return reply;
        reply.status = m_message.GetInt32();
        // A non-zero status ends the reading; for requests without a result the rest stays in the
        // buffer, where Version picks it up.
        if (reply.status != 0 || !result)
            return reply;
        reply.code = m_message.GetInt32();
        reply.text = QString::fromUtf8(m_message.GetString());
        if (!rows)
            return reply;
        reply.rows = m_message.GetInt32();
        reply.columns = m_message.GetInt32();
        for (const char* text : m_message.GetStringList())
            reply.list.append(text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt);
        return reply;
    }

    int m_socket;
    // Not copyable, which makes the client so too and leaves the socket with a single owner to
    // close it.
    COnlineSoket m_message;
};

} // namespace zd::test
