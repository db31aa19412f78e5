/*
 * Runs the online server's operations over one TCP socket. A request follows one path: Begin
 * writes the opcode, the arguments are added, Exchange sends the message and reads the status, the
 * reply's fields are taken from the same message object, and Settle records the status and decides
 * whether the connection stays open. Fields have to be read before Settle, because it also checks
 * whether that reading ran past the payload.
 */
#include "handheld/output/onlineistemci.h"

#include "exchange/online/socketlayer.h"
#include "handheld/output/onlinesonuc.h"

#include <netdb.h>

namespace zd {

namespace {

enum Opcode : unsigned char { kLogin = 1, kOpen = 2, kClose = 3, kVersion = 7, kExecute = 8, kQuery = 9 };

constexpr qint32 kOpenFlags = 6;

void PutText(COnlineSoket& message, const QString& text)
{
    const QByteArray bytes = WideToUtf8(text);
    // constData() of a null QByteArray points to an empty string, so null is passed explicitly to
    // keep it apart from an empty text.
    message.PutString(bytes.isNull() ? nullptr : bytes.constData());
}

QString TakeText(COnlineSoket& message)
{
    int length = 0;
    const char* text = message.GetString(&length);
    return text ? Utf8ToWide(text, length) : QString();
}

} // namespace

COnlineIstemci::~COnlineIstemci()
{
    Disconnect();
}

bool COnlineIstemci::Open(const QString& host, quint16 port)
{
    if (m_connected)
        return false;
    m_port = port;
    SetHost(host);
    return Connect();
}

bool COnlineIstemci::Connect()
{
    if (m_connected)
        return false;
    // The early return after CreateClientSocket skips Disconnect, so a list kept from an earlier
    // attempt is freed here, before m_addresses is written again.
    if (m_addresses) {
        ::freeaddrinfo(m_addresses);
        m_addresses = nullptr;
    }
    m_socket = CreateClientSocket(QString::number(m_port), m_host, &m_addresses);
    if (m_socket == kInvalidSocket)
        return false;
    for (const addrinfo* address = m_addresses; address; address = address->ai_next) {
        if (ConnectSocket(m_socket, *address, m_connectTimeout)) {
            m_connected = true;
            return true;
        }
        // A refused attempt may leave the socket unusable for the next address.
        CloseSocket(m_socket);
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        // Without a new socket the remaining addresses cannot be tried; leaving the loop still
        // reaches Disconnect, which frees the address list.
        if (m_socket < 0)
            break;
    }
    Disconnect();
    return false;
}

// Also runs from the destructor and after a failed Connect, so it must work without a live
// connection; the members are reset so that a second call has no list to free.
void COnlineIstemci::Disconnect()
{
    CloseSocket(m_socket);
    m_socket = kInvalidSocket;
    if (m_addresses)
        ::freeaddrinfo(m_addresses);
    m_addresses = nullptr;
    m_connected = false;
}

bool COnlineIstemci::IsConnected() const
{
    return m_connected && m_socket != kInvalidSocket;
}

void COnlineIstemci::SetHost(const QString& host)
{
    m_host = host;
}

void COnlineIstemci::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds exchange)
{
    m_connectTimeout = connect;
    m_exchangeTimeout = exchange;
}

void COnlineIstemci::Begin(COnlineSoket& message, unsigned char opcode)
{
    // Cleared before sending, so a request that fails on the way does not show the code and text
    // of the one before it.
    m_lastCode = 0;
    m_lastText.clear();
    message.Rewind();
    message.PutByte(opcode);
}

int COnlineIstemci::Exchange(COnlineSoket& message)
{
    if (!IsConnected())
        return kOnlineNotConnected;
    const int status = message.Transact(m_socket, m_exchangeTimeout);
    if (status != kOnlineOk)
        return status;
    // The transport worked, but the reply's first field is the server's own status and can still
    // be an error.
    return message.GetInt32();
}

void COnlineIstemci::ReadResult(COnlineSoket& message)
{
    m_lastCode = message.GetInt32();
    m_lastText = TakeText(message);
}

int COnlineIstemci::Settle(int status, const COnlineSoket& message)
{
    // A reply whose fields run past its payload leaves the stream as unknown as a short one.
    if (status == kOnlineOk && message.Failed())
        status = kOnlineShortReply;
    // Kept before a possible Disconnect, so LastStatus() still tells why the client closed.
    m_lastStatus = status;
    if (IsTransportFailure(status))
        Disconnect();
    return status;
}

bool COnlineIstemci::Login(const QString& user, const QString& password)
{
    Begin(m_login, kLogin);
    PutText(m_login, user);
    PutText(m_login, password);
    return Settle(Exchange(m_login), m_login) == kOnlineOk;
}

bool COnlineIstemci::OpenDatabase(const QString& path)
{
    Begin(m_openDatabase, kOpen);
    PutText(m_openDatabase, path);
    m_openDatabase.PutInt32(kOpenFlags);
    const int status = Exchange(m_openDatabase);
    if (status == kOnlineOk)
        ReadResult(m_openDatabase);
    // Both tests are needed: m_lastCode is also 0 when the request failed and no code was read.
    return Settle(status, m_openDatabase) == kOnlineOk && m_lastCode == 0;
}

void COnlineIstemci::CloseDatabase()
{
    Begin(m_closeDatabase, kClose);
    Settle(Exchange(m_closeDatabase), m_closeDatabase);
}

QString COnlineIstemci::GetVersion()
{
    Begin(m_version, kVersion);
    const int status = Exchange(m_version);
    const QString version = status == kOnlineOk ? TakeText(m_version) : QString();
    return Settle(status, m_version) == kOnlineOk ? version : QString();
}

bool COnlineIstemci::Execute(const QString& sql)
{
    Begin(m_execute, kExecute);
    PutText(m_execute, sql);
    const int status = Exchange(m_execute);
    if (status == kOnlineOk)
        ReadResult(m_execute);
    return Settle(status, m_execute) == kOnlineOk && m_lastCode == 0;
}

void COnlineIstemci::Query(const QString& sql, COnlineSonuc& result)
{
    Begin(m_query, kQuery);
    PutText(m_query, sql);
    int status = Exchange(m_query);
    // Emptied whatever the status, so a failed query cannot leave the rows of an earlier one.
    result.Reset();
    if (status == kOnlineOk) {
        ReadResult(m_query);
        const qint32 rows = m_query.GetInt32();
        const qint32 columns = m_query.GetInt32();
        const std::vector<const char*> texts = m_query.GetStringList();
        // Counts that do not fit the texts are handled as a short reply, through the same Settle
        // path.
        if (!m_query.Failed() && !result.Fill(rows, columns, texts))
            status = kOnlineShortReply;
    }
    if (Settle(status, m_query) != kOnlineOk)
        result.Reset();
}

} // namespace zd
