/*
 * Plays the device at the far end of a serial line through a pseudo-terminal pair. The thread in
 * ReadLoop() polls the master, appends what it reads to m_bytes under m_mutex and signals
 * m_changed, on which WaitForBytes() and BytesWhenQuiet() wait. SetReading() uses the same mutex
 * and condition to pause that thread and to learn that it has paused. Failures in opening the
 * pair, in the line settings or in writing throw std::runtime_error with the errno value.
 */
#include "testsupport/ptyprinter.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPollMs = 20;

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string("pseudo-terminal: ") + what + ": " + std::to_string(errno));
}

} // namespace

PtyPrinter::PtyPrinter()
{
    // O_NOCTTY keeps the terminal from becoming the test process's controlling one. O_NONBLOCK
    // keeps reads and writes on the master from holding up their thread.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        Fail("posix_openpt");
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || ::ptsname_r(m_master, name, sizeof name) != 0) {
        ::close(m_master);
        Fail("grantpt/unlockpt/ptsname");
    }
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        ::close(m_master);
        Fail("open slave");
    }
    m_reader = std::thread([this] { ReadLoop(); });
}

PtyPrinter::~PtyPrinter()
{
    m_stop = true;
    m_changed.notify_all();
    m_reader.join(); // the loop looks at m_stop at least every kPollMs
    ::close(m_slave);
    ::close(m_master);
}

void PtyPrinter::ReadLoop()
{
    while (!m_stop) {
        {
            // The lock ends with this block, before poll(), so the waiting calls can get at the
            // bytes meanwhile.
            std::unique_lock lock(m_mutex);
            // The pause is confirmed here, between two reads, so no read is under way once the
            // flag is true.
            m_readerPaused = !m_reading;
            if (m_readerPaused) {
                m_changed.notify_all();
                m_changed.wait_for(lock, std::chrono::milliseconds(kPollMs));
                continue;
            }
        }
        pollfd ready {m_master, POLLIN, 0};
        const int result = ::poll(&ready, 1, kPollMs);
        if (result <= 0)
            continue;
        // poll() reports a hang-up at once instead of waiting, so without the sleep the loop would
        // spin.
        if (!(ready.revents & POLLIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs)); // hang-up: nothing to read yet
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            std::lock_guard lock(m_mutex);
            m_bytes.append(buffer, n);
            m_changed.notify_all();
        }
    }
}

QByteArray PtyPrinter::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void PtyPrinter::ClearBytes()
{
    std::lock_guard lock(m_mutex);
    m_bytes.clear();
}

bool PtyPrinter::WaitForBytes(qsizetype count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before the first wait, so bytes that came before the call count too.
    return m_changed.wait_for(lock, timeout, [&] { return m_bytes.size() >= count; });
}

QByteArray PtyPrinter::BytesWhenQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Each round starts a new quiet period from the present size. With quiet at 100 ms and
        // bytes arriving 60 and 120 ms after the call, it returns at about 220 ms. If nothing
        // comes at all, it returns what is there after one period.
        const qsizetype before = m_bytes.size();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        const auto wait = std::min<std::chrono::steady_clock::duration>(quiet, deadline - now);
        if (!m_changed.wait_for(lock, wait, [&] { return m_bytes.size() != before; }))
            break;
    }
    return m_bytes;
}

termios PtyPrinter::SlaveAttributes() const
{
    termios attributes {};
    if (::tcgetattr(m_slave, &attributes) != 0)
        Fail("tcgetattr");
    return attributes;
}

void PtyPrinter::SetSlaveAttributes(const termios& attributes)
{
    if (::tcsetattr(m_slave, TCSANOW, &attributes) != 0)
        Fail("tcsetattr");
}

void PtyPrinter::SetReading(bool reading)
{
    std::unique_lock lock(m_mutex);
    m_reading = reading;
    // Wakes the paused thread at once when reading resumes.
    m_changed.notify_all();
    if (!reading) // once this returns the master reads nothing more
        m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_readerPaused; });
}

void PtyPrinter::Send(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // The master may take only part of the bytes, or none while its buffer is full; the loop
        // then waits for room and goes on from where it stopped.
        const ssize_t n = ::write(m_master, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            Fail("write");
        } else {
            pollfd ready {m_master, POLLOUT, 0};
            ::poll(&ready, 1, kPollMs);
        }
    }
}
