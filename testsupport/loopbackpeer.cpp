/*
 * Offers raw loopback sockets and a scripted peer for tests. LoopbackPeer listens and starts a
 * thread, where Loop() waits on the listener and a wake pipe together, hands each accepted socket
 * to the script and closes it afterwards. Its destructor writes to the pipe and joins the thread
 * before closing the descriptors. The free functions connect, and write or read frames made of a
 * four-byte length and a payload.
 */
#include "testsupport/loopbackpeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zd::test {

namespace {

// Clamped at 0 because poll() takes a negative time-out as waiting without end.
int LeftMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

} // namespace

// The port is left at 0 for bind(), so the system picks a free one, and getsockname() then tells
// which. On failure the result is -1 and the port is not written.
int ListenOnLoopback(quint16* port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        CloseTestSocket(listener);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return listener;
}

int ConnectToLoopback(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        CloseTestSocket(socket);
        return -1;
    }
    return socket;
}

void CloseTestSocket(int socket)
{
    if (socket >= 0)
        ::close(socket);
}

// A payload of 300 bytes (0x012C) gets the prefix 2C 01 00 00.
QByteArray FramedPayload(const QByteArray& payload)
{
    const quint32 n = static_cast<quint32>(payload.size());
    QByteArray frame;
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(static_cast<char>((n >> shift) & 0xFF));
    return frame + payload;
}

bool WriteAllBytes(int socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would end the
        // whole test process. send() may take only part of the bytes, hence the loop.
        const ssize_t n = ::send(socket, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QByteArray ReadBytes(int socket, int n, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray bytes;
    while (bytes.size() < n) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, LeftMs(deadline)) <= 0)
            break;
        char buffer[65536];
        // Asks for no more than is still missing, so the bytes of a following frame stay in the
        // socket for the next call.
        const ssize_t got = ::recv(socket, buffer, std::min<qsizetype>(sizeof(buffer), n - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// The length and the payload each get the full time-out, so a call can take up to twice timeoutMs.
// A length of 0 is a valid frame with an empty payload.
bool ReadFrame(int socket, QByteArray* payload, int timeoutMs)
{
    const QByteArray length = ReadBytes(socket, 4, timeoutMs);
    if (length.size() != 4)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(length.constData());
    const qint32 n = static_cast<qint32>(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
    if (n < 0)
        return false;
    *payload = ReadBytes(socket, n, timeoutMs);
    return payload->size() == n;
}

bool WaitUntilClosed(int socket, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, LeftMs(deadline)) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
        // A reset connection counts as closed, just like an orderly end.
        if (got <= 0)
            return true;
    }
}

LoopbackPeer::LoopbackPeer(Script script)
    : m_script(std::move(script))
{
    m_listener = ListenOnLoopback(&m_port);
    // Without both the listener and the pipe no thread starts, and the destructor then has nothing
    // to join.
    if (::pipe2(m_wake, O_CLOEXEC) == 0 && m_listener >= 0)
        m_thread = std::thread([this] { Loop(); });
}

LoopbackPeer::~LoopbackPeer()
{
    if (m_thread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        CloseTestSocket(fd);
}

void LoopbackPeer::Loop()
{
    for (;;) {
        pollfd entries[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The wake pipe wins over a waiting connection. Thirty seconds without a connection also
        // end the loop.
        if (::poll(entries, 2, 30000) <= 0 || entries[1].revents)
            return;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        ++m_accepted;
        m_script(socket);
        ::close(socket);
    }
}

} // namespace zd::test
