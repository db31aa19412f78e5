#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <termios.h>
#include <thread>

// A printer on a pseudo-terminal: the slave's path is the port the program opens, and a thread
// reads everything that arrives on the master into a buffer. The fixture keeps a slave open of
// its own, so the terminal's settings and unread bytes survive the program closing its port.
// Every wait is bounded.
class PtyPrinter {
public:
    PtyPrinter(); // throws std::runtime_error when no pseudo-terminal can be made
    ~PtyPrinter();
    PtyPrinter(const PtyPrinter&) = delete;
    PtyPrinter& operator=(const PtyPrinter&) = delete;

    const QString& SlavePath() const { return m_slavePath; }

    QByteArray Bytes() const;
    void ClearBytes();
    // True as soon as at least `count` bytes have arrived; false when the time-out passed first.
    bool WaitForBytes(qsizetype count, std::chrono::milliseconds timeout) const;
    // Waits until nothing more has arrived for `quiet` (at most `timeout`) and returns the bytes.
    QByteArray BytesWhenQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

    // The slave's line settings as the program left them.
    termios SlaveAttributes() const;
    // Gives the line other settings first, to see which of them the program changes.
    void SetSlaveAttributes(const termios& attributes);

    // false: the master stops reading, as a printer that takes no more bytes.
    void SetReading(bool reading);

    // Writes the bytes to the master in one go, as a device sending them on the line.
    void Send(const QByteArray& bytes);

private:
    void ReadLoop();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    bool m_reading = true;
    bool m_readerPaused = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QByteArray m_bytes;
    std::thread m_reader;
};
