/*
 * Sends text to a serial printer through a terminal device. Open turns the port name into a path,
 * claims the device and has SetupLine configure it; Write then encodes the text, hands the bytes
 * to the driver and waits until its output queue is empty. An m_fd below 0 means closed, and
 * SetupLine reports failure by closing the device. m_printComplete turns false at a failed write
 * or flush and stays so until the next Open, so one check after a whole job is enough.
 */
#include "handheld/core/yaziciport.h"

#include "handheld/core/deviceconfig.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "handheld/core/sleeper.h"
#include "platform/text/codepage.h"
#include "platform/text/inifile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zd {

namespace {

using SteadyClock = std::chrono::steady_clock;

const QString kDevicePrefix = QStringLiteral("/dev/");

// Ties a rate to its termios constant, whose value need not be the rate itself. A rate missing
// from the table makes SetupLine close the port.
struct Speed {
    int baudRate;
    speed_t constant;
};

const Speed kSpeeds[] = {{50, B50},           {75, B75},           {110, B110},         {134, B134},
                         {150, B150},         {200, B200},         {300, B300},         {600, B600},
                         {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
                         {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
                         {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
                         {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
                         {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
                         {3500000, B3500000}, {4000000, B4000000}};

bool SpeedConstant(int baudRate, speed_t& constant)
{
    for (const Speed& speed : kSpeeds) {
        if (speed.baudRate == baudRate) {
            constant = speed.constant;
            return true;
        }
    }
    return false;
}

int MillisecondsLeft(SteadyClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    // A negative time-out would make poll wait without end, so a passed deadline gives 0.
    return left > 0 ? int(left) : 0;
}

} // namespace

QString PrinterDevicePath(const QString& portName)
{
    if (portName.isEmpty())
        return QString();
    if (portName.startsWith(kDevicePrefix)) {
        // "/dev/../" would lead out of the device folder.
        const QString cleaned = QDir::cleanPath(portName);
        return cleaned.startsWith(kDevicePrefix) ? cleaned : QString();
    }
    const QString mapped = IniFile(DeviceConfigFileName())
                               .ReadString(QStringLiteral("Portlar"), portName, QString())
                               .trimmed();
    if (!mapped.isEmpty())
        return mapped;
    // Takes COM1 to COM999 in upper or lower case. The first digit cannot be 0, so the number less
    // one stays valid: "com3" gives /dev/ttyS2.
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(portName);
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return QString();
}

CYaziciPort::CYaziciPort()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select SILME, BAUDRATE From AYARLAR"));
    if (!query.Eof())
        m_baudRate = query.GetInt(1, 0);
    query.Finalize();
}

CYaziciPort::~CYaziciPort()
{
    Close();
}

bool CYaziciPort::Open(const QString& portName)
{
    if (ProgramSettings().YaziciTipi == 1) {
        m_printComplete = true;
        return true;
    }
    Close();
    m_printComplete = false;
    const QString path = PrinterDevicePath(portName);
    // Write-only, never created or truncated, and not made the program's controlling terminal;
    // non-blocking so that neither the open nor a write can wait on the line for ever.
    m_fd = path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The lock keeps out programs that also use flock on the device. LOCK_NB makes a held device
    // fail at once instead of waiting.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        CloseDevice();
    if (m_fd < 0) {
        HandheldMessage(QStringLiteral("Yazıcı Portu Açılamadı..."));
        return false;
    }
    // Further opens of the terminal are refused while we hold it; a file that is no terminal
    // refuses this too and is turned away by SetupLine.
    ::ioctl(m_fd, TIOCEXCL);
    // 0 is not in kSpeeds, so without this default SetupLine would close the port.
    if (m_baudRate == 0)
        m_baudRate = 9600;
    SetupLine(m_baudRate);
    m_printComplete = IsOpen();
    return true;
}

void CYaziciPort::SetupLine(int baudRate)
{
    termios line {};
    if (::tcgetattr(m_fd, &line) != 0) {
        CloseDevice();
        HandheldMessage(QStringLiteral("GetCommState Hatası"));
        return;
    }
    speed_t speed = B0;
    bool applied = SpeedConstant(baudRate, speed);
    if (applied) {
        ::cfsetospeed(&line, speed);
        ::cfsetispeed(&line, speed);
        // CSIZE is a mask of several bits and must be cleared before CS8 is set. The line gets 8
        // data bits, no parity, one stop bit and no hardware flow control; without HUPCL the last
        // close does not drop the modem lines.
        line.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
        line.c_cflag |= CS8 | CLOCAL; // the modem lines are neither driven nor watched
        line.c_iflag &= ~(INPCK | IXON | IXOFF);
        // With output processing on, the driver could change bytes on the way, such as LF into CR
        // LF.
        line.c_oflag &= ~OPOST;
        applied = ::tcsetattr(m_fd, TCSANOW, &line) == 0;
    }
    if (!applied) {
        CloseDevice();
        HandheldMessage(QStringLiteral("SetCommState Hatası"));
    }
}

QString CYaziciPort::TransliterateTurkish(const QString& text)
{
    // Both arrays are read with the same index, so a letter added to one needs its partner at the
    // same place in the other. "Işık" becomes "Isik".
    static const char16_t from[] = u"ÇÖÜçöüĞğİıŞş";
    static const char to[] = "COUcouGgIiSs";
    QString result = text;
    for (QChar& c : result) {
        for (int i = 0; from[i]; ++i) {
            if (c.unicode() == from[i]) {
                c = QLatin1Char(to[i]);
                break;
            }
        }
    }
    return result;
}

bool CYaziciPort::Write(const QString& text)
{
    const CProgramSettings& settings = ProgramSettings();
    const QString sent = settings.TurkceYazici == 1 ? text : TransliterateTurkish(text);
    // Without a printer the result is false but m_printComplete is left alone, so the two must not
    // be taken for the same answer.
    if (settings.YaziciTipi == 1)
        return false;
    const QByteArray bytes = EncodeText(sent, CodePage::Cp1254);
    if (!WriteBytes(bytes.constData(), bytes.size())) {
        m_printComplete = false;
        return false;
    }
    // WriteBytes ends when the driver has taken the bytes, Flush when they have left its queue.
    // Each sets its own deadline, so one call can last about twice m_timeout plus the pause.
    if (!Flush())
        return false;
    HandheldSleep(kPauseAfterWriteMs);
    return true;
}

bool CYaziciPort::WriteByte(unsigned char byte)
{
    if (ProgramSettings().YaziciTipi == 1)
        return false;
    const char data = char(byte);
    if (WriteBytes(&data, 1))
        return true;
    m_printComplete = false;
    return false;
}

// Needs an open port. Nothing is returned, so a failure shows in IsPrintComplete. The bytes are
// queued one by one and drained once at the end.
void CYaziciPort::SelectTurkishTable()
{
    const CProgramSettings& settings = ProgramSettings();
    if (settings.YaziciTipi != 0 || settings.TurkceYazici != 1)
        return;
    static const unsigned char sequence[] = {0x1B, 0x28, 0x74, 0x03, 0x00, 0x01, 0x1F, 0x00};
    for (unsigned char byte : sequence)
        WriteByte(byte); // a failed byte does not keep the others back
    Flush();
}

bool CYaziciPort::WriteBytes(const char* data, qsizetype size)
{
    if (!IsOpen())
        return false;
    const auto deadline = SteadyClock::now() + m_timeout;
    qsizetype written = 0;
    do {
        // The driver may take just a part: if 60 of 100 bytes go, the next round offers the 40
        // from offset 60. The deadline covers all rounds together.
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n >= 0) {
            written += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The driver's queue is full, so wait for room, at most for the time left. An interrupted
        // or timed-out poll leads to another write attempt before the deadline is checked again.
        pollfd ready {m_fd, POLLOUT, 0};
        const int left = MillisecondsLeft(deadline);
        if (left == 0 || (::poll(&ready, 1, left) < 0 && errno != EINTR))
            return false;
    } while (written < size);
    return true;
}

bool CYaziciPort::Flush()
{
    if (ProgramSettings().YaziciTipi == 1)
        return false;
    if (!DrainOutput()) {
        m_printComplete = false;
        return false;
    }
    return true;
}

bool CYaziciPort::DrainOutput() const
{
    if (!IsOpen())
        return false;
    // tcdrain cannot be given a time-out; the output queue is watched instead.
    const auto deadline = SteadyClock::now() + m_timeout;
    for (;;) {
        int queued = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
            return false;
        // Tested before the deadline, so a queue found empty at the last moment still counts as
        // success.
        if (queued == 0)
            return true;
        if (SteadyClock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool CYaziciPort::Close()
{
    // Tested first because Flush on a closed port would mark the print incomplete; a second Close
    // thus leaves the outcome of the job readable.
    if (!IsOpen())
        return false;
    Flush();
    CloseDevice();
    return true;
}

void CYaziciPort::CloseDevice()
{
    if (m_fd < 0)
        return;
    // The exclusive mark would outlive us on a terminal that another program keeps open.
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    // Makes IsOpen false and prevents a second close of a descriptor number that the system may
    // since have given to another file.
    m_fd = -1;
}

} // namespace zd
