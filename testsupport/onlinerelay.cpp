/*
 * Relays bytes between clients and a server on loopback and disturbs the traffic on command.
 * AcceptLoop() runs on its own thread, opens a server connection for each client and gives the
 * pair a Link with a further thread, where Pump() copies what arrives either way. The commands set
 * atomics or, for the two markers, values under m_mutex, and Pump() consults them as it works.
 * They belong to the relay, not to a connection, so the first link that meets a cut or a swallow
 * uses it up. Completed request frames stay in the Link for Requests() and Replay().
 */
#include "testsupport/onlinerelay.h"

#include "testsupport/loopbackpeer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zd::test {

namespace {

// Splits a byte stream into frames as they complete.
struct FrameSplitter {
    // The start of a frame not yet complete, kept until a later Feed() brings the rest.
    QByteArray pending;

    QList<QByteArray> Feed(const QByteArray& bytes)
    {
        pending += bytes;
        QList<QByteArray> frames;
        while (pending.size() >= 4) {
            const auto* p = reinterpret_cast<const unsigned char*>(pending.constData());
            // The prefix counts the payload only. Ten bytes that begin with length 3 give one
            // frame of 7 bytes, and the other 3 wait, too few even for a prefix.
            const qint64 n = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
            if (pending.size() < 4 + n)
                break;
            frames.append(pending.left(4 + n));
            pending.remove(0, 4 + n);
        }
        return frames;
    }
};

} // namespace

// Pump() only shuts the sockets down; the destructor closes them after the join, so their numbers
// cannot be reused while the thread still holds them.
struct OnlineRelay::Link {
    int client = -1;
    int server = -1;
    QList<QByteArray> requests;
    FrameSplitter requestFrames;
    FrameSplitter replyFrames;
    std::thread thread;
};

OnlineRelay::OnlineRelay(quint16 serverPort)
    : m_serverPort(serverPort)
{
    m_listener = ListenOnLoopback(&m_port);
    if (m_listener >= 0 && ::pipe2(m_wake, O_CLOEXEC) == 0)
        m_thread = std::thread([this] { AcceptLoop(); });
}

OnlineRelay::~OnlineRelay()
{
    m_stopping = true;
    if (m_thread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
        // The accepting thread is joined first, so m_links can no longer grow while the loop below
        // walks it.
        m_thread.join();
    }
    for (Link& link : m_links) {
        if (link.thread.joinable())
            link.thread.join();
        CloseTestSocket(link.client);
        CloseTestSocket(link.server);
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        CloseTestSocket(fd);
}

void OnlineRelay::CutAfter(Direction direction, qint64 bytes)
{
    // The count is stored before the direction, because Pump() looks at the direction first and
    // could otherwise cut at an old count.
    m_cutBytes = bytes;
    m_cutDirection = static_cast<int>(direction);
}

void OnlineRelay::SwallowReplyTo(const QByteArray& requestPart)
{
    std::lock_guard lock(m_mutex);
    m_swallowMarker = requestPart;
}

void OnlineRelay::CutInRequest(const QByteArray& requestPart)
{
    std::lock_guard lock(m_mutex);
    m_cutMarker = requestPart;
}

// Connections count from 0 in the order accepted; a number past the last gives an empty list. The
// result is a copy, so it can be read while the link goes on.
QList<QByteArray> OnlineRelay::Requests(int connection) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_links.begin();
    for (int i = 0; i < connection && it != m_links.end(); ++i)
        ++it;
    return it == m_links.end() ? QList<QByteArray>() : it->requests;
}

QList<QByteArray> OnlineRelay::Replay(int connection) const
{
    QList<QByteArray> replies;
    const int socket = ConnectToLoopback(m_serverPort);
    // The stored frames still carry their length, so they are written as they are. The first
    // failure ends the replay, leaving fewer replies than requests.
    for (const QByteArray& request : Requests(connection)) {
        QByteArray reply;
        if (!WriteAllBytes(socket, request) || !ReadFrame(socket, &reply))
            break;
        replies.append(reply);
    }
    CloseTestSocket(socket);
    return replies;
}

void OnlineRelay::AcceptLoop()
{
    while (!m_stopping) {
        pollfd entries[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(entries, 2, 30000) <= 0 || entries[1].revents)
            return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard lock(m_mutex);
        // A std::list keeps this reference valid for the link's thread when later connections are
        // added.
        Link& link = m_links.emplace_back();
        link.client = client;
        link.server = ConnectToLoopback(m_serverPort);
        link.thread = std::thread([this, &link] { Pump(link); });
    }
}

void OnlineRelay::Pump(Link& link)
{
    while (!m_stopping && link.server >= 0) {
        // Nothing is read during a stall, so the bytes wait in the socket buffers and go on
        // afterwards.
        if (m_stalled) {
            ::usleep(10000);
            continue;
        }
        pollfd entries[2] = {{link.client, POLLIN, 0}, {link.server, POLLIN, 0}};
        // The short time-out lets the thread notice a stop or a stall on an idle connection.
        if (::poll(entries, 2, 50) <= 0)
            continue;
        for (int side = 0; side < 2; ++side) {
            if (!entries[side].revents)
                continue;
            const int from = side == 0 ? link.client : link.server;
            const int to = side == 0 ? link.server : link.client;
            char buffer[65536];
            const ssize_t got = ::recv(from, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                ::shutdown(link.client, SHUT_RDWR);
                ::shutdown(link.server, SHUT_RDWR);
                return;
            }
            QByteArray bytes(buffer, got);
            bool cut = false;
            // Side 0 is ToServer and side 1 ToClient, as the enumerators are numbered; -1 means no
            // cut is set. With 100 bytes allowed, a block of 60 leaves 40, and a next block of 70
            // is trimmed to 40 and ends the link.
            if (m_cutDirection == side) {
                if (bytes.size() >= m_cutBytes) {
                    bytes.truncate(m_cutBytes);
                    m_cutDirection = -1;
                    cut = true;
                } else {
                    m_cutBytes -= bytes.size();
                }
            }
            if (side == 0) {
                std::lock_guard lock(m_mutex);
                if (const qsizetype at = m_cutMarker.isEmpty() ? -1 : bytes.indexOf(m_cutMarker); at >= 0) {
                    // Trimmed before the splitter sees it, so the broken request is never recorded
                    // as a whole frame. Clearing the marker lets the same request through on a new
                    // connection.
                    bytes.truncate(at);
                    m_cutMarker.clear();
                    cut = true;
                }
                const QList<QByteArray> frames = link.requestFrames.Feed(bytes);
                for (const QByteArray& frame : frames) {
                    if (!m_swallowMarker.isEmpty() && frame.contains(m_swallowMarker)) {
                        m_swallowMarker.clear();
                        // Set before the end of the request is forwarded below, so its reply
                        // cannot arrive ahead of the flag.
                        m_swallow = true;
                    }
                }
                link.requests += frames;
            } else if (!cut) {
                // Replies go on whole, so that one of them can be dropped.
                QByteArray whole;
                for (const QByteArray& frame : link.replyFrames.Feed(bytes)) {
                    // The exchange clears the flag as it tests it, so one command drops one frame
                    // even with several links running.
                    if (m_swallow.exchange(false))
                        continue;
                    whole += frame;
                }
                bytes = whole;
            }
            WriteAllBytes(to, bytes);
            if (cut) {
                ::shutdown(link.client, SHUT_RDWR);
                ::shutdown(link.server, SHUT_RDWR);
                return;
            }
        }
    }
}

} // namespace zd::test
