#pragma once

#include "exchange/online/onlineauthorizer.h"
#include "exchange/online/onlineconnection.h"
#include "exchange/online/onlineserversettings.h"

#include <QString>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace zd {

// Every function the office's server offers the handheld: PrintEvrak and the read functions.
TOnlineServerFunctions OnlineServerFunctions();

// The office side of the handheld's online link: one thread per connection, at most
// kMaxConnections at once; a further one is closed at once. Connections, logins and refusals go
// to the program's log, never a password or a statement.
class TOnlineServer {
public:
    static constexpr int kMaxConnections = 32;

    explicit TOnlineServer(TOnlineServerSettings settings, TOnlineServerFunctions functions = OnlineServerFunctions());
    ~TOnlineServer(); // stops
    TOnlineServer(const TOnlineServer&) = delete;
    TOnlineServer& operator=(const TOnlineServer&) = delete;

    // Listens on the settings' address and port (0: a free one); false with the reason.
    bool Start(QString* error);
    // Closes the listener and every connection, rolling their transactions back, and waits for them.
    void Stop();
    quint16 Port() const { return m_port; }
    void SetLimits(TOnlineConnectionLimits limits) { m_limits = limits; }

private:
    struct Slot {
        int socket = -1;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void AcceptLoop();
    void ReapFinished(bool all);
    void Log(const QString& text);

    TOnlineServerSettings m_settings;
    TOnlineServerFunctions m_functions;
    TOnlineAuthorizer m_authorizer;
    TOnlineConnectionLimits m_limits;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::thread m_acceptThread;
    std::mutex m_slotsMutex;
    std::list<std::unique_ptr<Slot>> m_slots;
    std::mutex m_logMutex;
};

} // namespace zd
