#pragma once

#include <QString>
#include <chrono>

namespace zd {

// The device behind a port name: the entry of section [Portlar] in "Lumak.ini" of the program
// folder (COM4=/dev/ttyUSB0), else "COMn" as /dev/ttyS(n-1), else a path under /dev/ as given.
// Any other name has no device: the empty text.
QString PrinterDevicePath(const QString& portName);

// The serial text printer. Nothing is sent when the settings say there is no printer
// (YaziciTipi 1); Turkish letters become plain ones unless the printer has a Turkish table
// (TurkceYazici 1). Texts go out in cp1254, one byte per character.
class CYaziciPort {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
    static constexpr int kPauseAfterWriteMs = 150;

    CYaziciPort(); // reads BAUDRATE of the settings row
    ~CYaziciPort();
    CYaziciPort(const CYaziciPort&) = delete;
    CYaziciPort& operator=(const CYaziciPort&) = delete;

    // True when the port may be written, or when there is no printer; false (after telling the
    // user) when the device could not be opened or is held elsewhere.
    bool Open(const QString& portName);
    bool Write(const QString& text);
    void SelectTurkishTable();
    // Waits until every byte has left; false (and the print incomplete) when the time-out passed
    // first or the port is closed.
    bool Flush();
    // True when an open port was closed.
    bool Close();

    bool IsOpen() const { return m_fd >= 0; }
    int BaudRate() const { return m_baudRate; }
    // Whether every write since Open went through (always true without a printer).
    bool IsPrintComplete() const { return m_printComplete; }

    // A write or flush not finished within the time-out fails, so a stalled printer cannot hang the program.
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    static QString TransliterateTurkish(const QString& text);

private:
    void SetupLine(int baudRate);
    bool WriteByte(unsigned char byte);
    bool WriteBytes(const char* data, qsizetype size);
    bool DrainOutput() const;
    void CloseDevice();

    int m_fd = -1;
    int m_baudRate = 9600;
    bool m_printComplete = true;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

} // namespace zd
