#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <thread>

namespace zd::test {

// A peer on a free loopback port that runs its script on each connection it accepts, one after
// another, and closes the connection when the script returns. Every wait is bounded.
class LoopbackPeer {
public:
    using Script = std::function<void(int socket)>;

    explicit LoopbackPeer(Script script);
    ~LoopbackPeer(); // stops accepting and waits for the script running
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    quint16 Port() const { return m_port; }
    int Accepted() const { return m_accepted; }

private:
    void Loop();

    Script m_script;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

// A listening socket on a free loopback port (kept open, never accepted); its port in `port`.
int ListenOnLoopback(quint16* port);
// A connected socket, or -1.
int ConnectToLoopback(quint16 port);
void CloseTestSocket(int socket);

QByteArray FramedPayload(const QByteArray& payload); // the int32 length, little-endian, in front
bool WriteAllBytes(int socket, const QByteArray& bytes);
// Exactly n bytes within the time-out; fewer when the peer closed or the time passed.
QByteArray ReadBytes(int socket, int n, int timeoutMs = 5000);
// One frame's payload; false when it did not arrive whole within the time-out.
bool ReadFrame(int socket, QByteArray* payload, int timeoutMs = 5000);
// Reads and drops everything until the peer closes; false when it was still open at the time-out.
bool WaitUntilClosed(int socket, int timeoutMs = 5000);

} // namespace zd::test
