#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace zd::test {

// The radio link's stand-in: a loopback relay between a client and a server that forwards both
// ways and, on command, stalls, cuts a connection after some bytes, swallows a reply, or replays
// the requests a connection carried. Every wait is bounded; it stops in its destructor.
class OnlineRelay {
public:
    enum class Direction { ToServer, ToClient };

    explicit OnlineRelay(quint16 serverPort);
    ~OnlineRelay();
    OnlineRelay(const OnlineRelay&) = delete;
    OnlineRelay& operator=(const OnlineRelay&) = delete;

    quint16 Port() const { return m_port; }

    // While stalled nothing is forwarded either way.
    void Stall(bool stalled) { m_stalled = stalled; }
    // After n more bytes in that direction the connections in use are closed (a drop mid-frame
    // when n falls inside one).
    void CutAfter(Direction direction, qint64 bytes);
    // The next whole reply frame from the server is read and dropped.
    void SwallowNextReply() { m_swallow = true; }
    // The reply to the first request frame that holds these bytes is read and dropped.
    void SwallowReplyTo(const QByteArray& requestPart);
    // The first request that holds these bytes goes on only up to them; then the connections in
    // use are closed (a drop in the middle of that request).
    void CutInRequest(const QByteArray& requestPart);
    // The request frames (length included) the relay's n-th connection carried, in order.
    QList<QByteArray> Requests(int connection) const;
    // Sends those frames on a new connection to the server, each after the previous one's reply;
    // the reply payloads.
    QList<QByteArray> Replay(int connection) const;

private:
    struct Link;
    void AcceptLoop();
    void Pump(Link& link);

    quint16 m_serverPort;
    quint16 m_port = 0;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_swallow{false};
    std::atomic<int> m_cutDirection{-1};
    std::atomic<qint64> m_cutBytes{0};
    mutable std::mutex m_mutex;
    QByteArray m_swallowMarker; // under m_mutex
    QByteArray m_cutMarker;     // under m_mutex
    std::list<Link> m_links;
    std::thread m_thread;
};

} // namespace zd::test
