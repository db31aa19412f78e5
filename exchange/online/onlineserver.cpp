/*
 * Listens on a TCP address and runs a TOnlineConnection on a thread of its own for each accepted
 * client. Start opens the listener and a wake-up pipe and then starts the accepting thread; Stop
 * ends that thread through the pipe, shuts the clients' sockets down and waits for their threads.
 * The slots, guarded by m_slotsMutex, hold each client's socket and thread until they are reaped.
 * Connections use the settings, functions and authorizer by reference, so these must stay
 * unchanged while one runs.
 */
#include "exchange/online/onlineserver.h"

#include "exchange/online/onlineprintevrak.h"
#include "exchange/online/onlinereadfunctions.h"
#include "framework/core/logfile.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zd {

namespace {

QSet<QString> Names(const TOnlineServerFunctions& functions)
{
    QSet<QString> names;
    for (const TOnlineServerFunction& function : functions)
        names.insert(function.name);
    return names;
}

} // namespace

TOnlineServerFunctions OnlineServerFunctions()
{
    return TOnlineServerFunctions{PrintEvrakFunction()} + OnlineReadFunctions();
}

// The authorizer is built from the member because the parameter has been moved from, so
// m_functions has to be declared before m_authorizer.
TOnlineServer::TOnlineServer(TOnlineServerSettings settings, TOnlineServerFunctions functions)
    : m_settings(std::move(settings))
    , m_functions(std::move(functions))
    , m_authorizer(Names(m_functions))
{
}

TOnlineServer::~TOnlineServer()
{
    Stop();
}

bool TOnlineServer::Start(QString* error)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<quint16>(m_settings.port));
    // The range is checked because the cast above wraps: 65536 would become 0.
    if (m_settings.port < 0 || m_settings.port > 65535
        || ::inet_pton(AF_INET, m_settings.address.toLatin1().constData(), &address.sin_addr) != 1) {
        *error = QStringLiteral("Geçersiz adres: %1:%2").arg(m_settings.address).arg(m_settings.port);
        return false;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    const int on = 1;
    if (m_listener < 0 || ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0
        || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listener, kMaxConnections) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        *error = QStringLiteral("%1:%2 dinlenemiyor: %3")
                     .arg(m_settings.address)
                     .arg(m_settings.port)
                     .arg(QString::fromLocal8Bit(strerror(errno)));
        // Closes whatever was opened before the failure. The error text is taken first, as closing
        // may change errno.
        Stop();
        return false;
    }
    socklen_t size = sizeof(address);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    // With port 0 the system picks a free one, so the real number is read back.
    m_port = ntohs(address.sin_port);
    if (m_settings.user.isEmpty() || m_settings.passwordHash.isEmpty())
        Log(QStringLiteral("KULLANICI ve SIFRE ayarlanmamış: giriş yapılamaz"));
    Log(QStringLiteral("Dinleniyor: %1:%2").arg(m_settings.address).arg(m_port));
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void TOnlineServer::Stop()
{
    if (m_acceptThread.joinable()) {
        const char byte = 0;
        while (::write(m_wake[1], &byte, 1) < 0 && errno == EINTR) {
        }
        // Joined before the sockets are shut down, so no new slot can appear after that loop.
        m_acceptThread.join();
    }
    {
        std::lock_guard lock(m_slotsMutex);
        // Shutting down only wakes a thread waiting on its socket; it then leaves Run by itself.
        for (const auto& slot : m_slots)
            ::shutdown(slot->socket, SHUT_RDWR);
    }
    ReapFinished(true);
    // Setting -1 lets Stop run again, as the destructor does.
    for (int* fd : {&m_listener, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void TOnlineServer::AcceptLoop()
{
    for (;;) {
        pollfd entries[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[1].revents)
            return;
        sockaddr_in peer{};
        socklen_t size = sizeof(peer);
        const int socket = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
        const QString peerName = QStringLiteral("%1:%2").arg(QString::fromLatin1(text)).arg(ntohs(peer.sin_port));
        // Done before counting, so ended connections do not fill the limit, and before locking, as
        // it takes the same mutex.
        ReapFinished(false);
        std::lock_guard lock(m_slotsMutex);
        if (m_slots.size() >= static_cast<size_t>(kMaxConnections)) {
            Log(QStringLiteral("Bağlantı sınırı dolu, reddedildi: %1").arg(peerName));
            ::close(socket);
            continue;
        }
        auto slot = std::make_unique<Slot>();
        // Moving the unique_ptr into the list does not move the Slot, and it is freed only after
        // its thread is joined, so the thread may keep this pointer.
        Slot* raw = slot.get();
        raw->socket = socket;
        raw->thread = std::thread([this, raw, peerName] {
            TOnlineConnection(raw->socket, peerName, m_settings, m_functions, m_authorizer, m_limits,
                              [this](const QString& text) { Log(text); })
                .Run();
            // Set last, when the temporary connection has already been destroyed and its file
            // closed.
            raw->finished = true;
        });
        m_slots.push_back(std::move(slot));
    }
}

void TOnlineServer::ReapFinished(bool all)
{
    // Slots are moved out under the lock and joined after it is released, so a slow thread does
    // not hold the mutex.
    std::list<std::unique_ptr<Slot>> done;
    {
        std::lock_guard lock(m_slotsMutex);
        for (auto it = m_slots.begin(); it != m_slots.end();) {
            if (all || (*it)->finished) {
                done.push_back(std::move(*it));
                it = m_slots.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Sockets are closed only after their threads end, so Stop never shuts a reused number down.
    for (const auto& slot : done) {
        slot->thread.join();
        ::close(slot->socket);
    }
}

void TOnlineServer::Log(const QString& text)
{
    // Client threads and the accepting thread log at the same time.
    std::lock_guard lock(m_logMutex);
    ProgramLog().Add(QStringLiteral("ZandrelOnline"), text);
}

} // namespace zd
