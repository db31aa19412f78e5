#pragma once

#include "exchange/online/onlinesoket.h"

#include <QString>
#include <chrono>

struct addrinfo;

namespace zd {

class COnlineSonuc;

// The handheld's client of the online server: one connection, one framed request and one reply
// per operation. A status that leaves the stream unknown (1, 2, 3, 5, 6) closes the client; the
// server's own statuses leave it open. Every wait is bounded by the time-outs.
class COnlineIstemci {
public:
    static constexpr quint16 kDefaultPort = 1278;
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kExchangeTimeout{30000};

    COnlineIstemci() = default;
    ~COnlineIstemci();
    COnlineIstemci(const COnlineIstemci&) = delete;
    COnlineIstemci& operator=(const COnlineIstemci&) = delete;

    // False, changing nothing, while connected.
    bool Open(const QString& host, quint16 port);
    bool Connect();
    void Disconnect();
    bool IsConnected() const;
    void SetHost(const QString& host);

    bool Login(const QString& user, const QString& password);
    bool OpenDatabase(const QString& path);
    void CloseDatabase();
    // The server's version; a null text when it gave none.
    QString GetVersion();
    bool Execute(const QString& sql);
    void Query(const QString& sql, COnlineSonuc& result);

    // The last request's status, and the code and text its reply carried (opcodes 2, 8, 9).
    int LastStatus() const { return m_lastStatus; }
    int LastCode() const { return m_lastCode; }
    const QString& LastText() const { return m_lastText; }

    quint16 Port() const { return m_port; }
    const QString& Host() const { return m_host; }
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds exchange);

private:
    // Sends the message written so far; the reply's status (or the transport's).
    int Exchange(COnlineSoket& message);
    // Reads the reply's code and text.
    void ReadResult(COnlineSoket& message);
    // Applies the status rules after a request and keeps the status.
    int Settle(int status, const COnlineSoket& message);
    void Begin(COnlineSoket& message, unsigned char opcode);

    int m_socket = -1;
    addrinfo* m_addresses = nullptr;
    quint16 m_port = kDefaultPort;
    QString m_host;
    bool m_connected = false;
    std::chrono::milliseconds m_connectTimeout = kConnectTimeout;
    std::chrono::milliseconds m_exchangeTimeout = kExchangeTimeout;
    int m_lastStatus = 0;
    int m_lastCode = 0;
    QString m_lastText;
    COnlineSoket m_login;
    COnlineSoket m_openDatabase;
    COnlineSoket m_closeDatabase;
    COnlineSoket m_version;
    COnlineSoket m_execute;
    COnlineSoket m_query;
};

} // namespace zd
