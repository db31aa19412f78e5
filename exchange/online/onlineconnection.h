#pragma once

#include "exchange/online/onlineauthorizer.h"
#include "exchange/online/onlineserversettings.h"
#include "exchange/online/onlinesoket.h"

#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>
#include <chrono>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace zd {

// The server's statuses, beside the transport's.
enum OnlineServerStatus : int {
    kOnlineLoginRefused = 20,
    kOnlineNotLoggedIn = 21,
    kOnlineBadRequest = 24, // unknown opcode, or fields running past the payload
};

constexpr int kOnlineLoginAttempts = 3;

// A function of the server that the handheld's statements call; made on every opened file.
struct TOnlineServerFunction {
    QString name;
    int arguments = -1; // -1: any number
    void (*call)(sqlite3_context*, int, sqlite3_value**) = nullptr;
};
using TOnlineServerFunctions = QList<TOnlineServerFunction>;

struct TOnlineConnectionLimits {
    std::chrono::milliseconds idle{120000};    // between requests
    std::chrono::milliseconds exchange{30000}; // to read one request and send its reply
};

// One client's connection on its own thread, with its own connection to the server file. It
// ends when the client closes, idles too long, sends a frame that cannot be read, or is refused
// three logins; an open transaction is rolled back then.
class TOnlineConnection {
public:
    using Log = std::function<void(const QString&)>;

    TOnlineConnection(int socket, QString peer, const TOnlineServerSettings& settings,
                      const TOnlineServerFunctions& functions, const TOnlineAuthorizer& authorizer, TOnlineConnectionLimits limits, Log log);
    ~TOnlineConnection();
    TOnlineConnection(const TOnlineConnection&) = delete;
    TOnlineConnection& operator=(const TOnlineConnection&) = delete;

    void Run();

private:
    bool Answer();               // false to close after the reply
    bool Login();
    void OpenDatabase();
    void CloseDatabase();
    void Execute(OnlineStatementKind kind);
    // The code of a statement run; `texts` receives a query's names and cells, `rows` its rows.
    int RunStatement(const QByteArray& sql, OnlineStatementKind kind, QByteArray* message,
                     std::vector<std::optional<QByteArray>>* texts, int* rows, int* columns);
    void PutResult(int code, const QByteArray& message);

    int m_socket;
    QString m_peer;
    const TOnlineServerSettings& m_settings;
    const TOnlineServerFunctions& m_functions;
    const TOnlineAuthorizer& m_authorizer;
    TOnlineConnectionLimits m_limits;
    Log m_log;
    COnlineSoket m_request;
    COnlineSoket m_reply;
    sqlite3* m_db = nullptr;
    bool m_loggedIn = false;
    int m_refusals = 0;
    bool m_aborted = false; // a statement failed inside the client's transaction
};

} // namespace zd
