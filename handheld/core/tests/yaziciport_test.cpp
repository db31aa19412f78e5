/*
 * Drives the printer port against a pseudo-terminal and compares the bytes that arrive at its
 * other end. The program settings decide whether anything is sent and in which letters; the local
 * database and LUMAK.INI supply the speed and the device behind a port name. Data goes from Open
 * through Write to the pty, where Received() picks it up, while message boxes collect in sink and
 * waits in pauses. Settings are therefore put in place before Open, and the bytes are compared
 * after the writing is done.
 */
#include "printerfixture.h"

#include "handheld/core/yaziciport.h"

#include <QFile>
#include <QTemporaryFile>
#include <chrono>

using namespace zd;

namespace {

// The text shown when Open returns false, both for an unusable name and for a port another object
// holds.
const QString kNotOpened = QStringLiteral("Yazıcı Portu Açılamadı...");

class YaziciPortTest : public PrinterFixture {};

TEST_F(YaziciPortTest, TurkishPrinterGetsTheTableSequenceAndCp1254)
{
    ProgramSettings().TurkceYazici = 1;
    CYaziciPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    port.SelectTurkishTable();
    EXPECT_TRUE(port.Write(QStringLiteral("Şeker İçin\r\n")));
    EXPECT_TRUE(port.Write(QStringLiteral("€")));
    EXPECT_TRUE(port.Write(QString())); // nothing, but flushed and paused like any text
    EXPECT_TRUE(port.Close());
    // Close reports whether there was an open port to close, so a repeated call is harmless and
    // gives false.
    EXPECT_FALSE(port.Close());
    // The first eight bytes are the table sequence; after them comes one byte per character, such
    // as de for Ş, dd for İ and 80 for the euro sign.
    EXPECT_EQ(Received().toHex(' '), QByteArray("1b 28 74 03 00 01 1f 00 de 65 6b 65 72 20 dd e7 69 6e 0d 0a 80"));
    // One pause per Write, the empty one included; sending the table sequence adds none.
    EXPECT_EQ(pauses, (QList<int>{150, 150, 150}));
    EXPECT_TRUE(port.IsPrintComplete());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(YaziciPortTest, PlainPrinterGetsPlainLettersAndNoSequence)
{
    ProgramSettings().TurkceYazici = 0;
    CYaziciPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    port.SelectTurkishTable();
    EXPECT_TRUE(port.Write(QStringLiteral("ÇÖÜçöüĞğİıŞş âß?")));
    port.Close();
    // Turkish letters lose their marks one for one, while other characters keep their cp1254 byte,
    // as E2 for â and DF for ß show. No sequence comes first although it was asked for.
    EXPECT_EQ(Received(), QByteArray("COUcouGgIiSs \xE2\xDF?"));
}

TEST_F(YaziciPortTest, WithoutPrinterNothingIsTouched)
{
    // With this printer type Open says true even for a device that doesn't exist, but opens
    // nothing. A caller can't conclude from that result that Write will succeed, and
    // IsPrintComplete stays true although Write gave false.
    ProgramSettings().YaziciTipi = 1;
    CYaziciPort port;
    EXPECT_TRUE(port.Open(pty.SlavePath()));
    EXPECT_TRUE(port.Open(QStringLiteral("/dev/nonexistent")));
    EXPECT_FALSE(port.IsOpen());
    port.SelectTurkishTable();
    EXPECT_FALSE(port.Write(QStringLiteral("ABC\r\n")));
    EXPECT_FALSE(port.Close());
    EXPECT_TRUE(port.IsPrintComplete());
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(YaziciPortTest, LineSettingsFollowTheSettingsRowAndKeepTheRest)
{
    struct Case {
        const char* ayarlar; // nullptr: no row
        speed_t speed;
        int baudRate;
    } const cases[] = {
        {"Insert Into AYARLAR (BAUDRATE) Values (NULL)", B9600, 9600},
        {"Insert Into AYARLAR (BAUDRATE) Values (0)", B9600, 9600},
        {nullptr, B9600, 9600},
        {"Insert Into AYARLAR (BAUDRATE) Values (19200)", B19200, 19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ayarlar ? c.ayarlar : "no row");
        // Without this the row of the previous round would remain beside the new one, and the "no
        // row" case would still find a speed.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (c.ayarlar)
            ExecLocalSQL(QString::fromLatin1(c.ayarlar));
        // The line is first put into the opposite of what Open must set, so no check can pass on
        // the pty's initial state. ECHO and the changed start character must survive instead, so
        // Open has to modify the existing attributes; a blanket cfmakeraw would clear ECHO.
        termios before = pty.SlaveAttributes();
        cfsetospeed(&before, B1200);
        cfsetispeed(&before, B1200);
        // CSIZE is a field of several bits and must be cleared first; adding CS7 to a line already
        // at CS8 would leave it at CS8.
        before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
        before.c_iflag |= IXON | IXOFF;
        before.c_oflag |= OPOST | ONLCR;
        before.c_lflag |= ECHO;
        before.c_cc[VSTART] = 0x05;
        pty.SetSlaveAttributes(before);

        CYaziciPort port;
        ASSERT_TRUE(port.Open(pty.SlavePath()));
        EXPECT_EQ(port.BaudRate(), c.baudRate);
        const termios after = pty.SlaveAttributes();
        EXPECT_EQ(cfgetospeed(&after), c.speed);
        EXPECT_EQ(after.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(after.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(after.c_iflag & (IXON | IXOFF), 0u);
        EXPECT_EQ(after.c_oflag & OPOST, 0u);
        EXPECT_NE(after.c_lflag & ECHO, 0u);
        EXPECT_EQ(after.c_cc[VSTART], 0x05);
        port.Close();
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(YaziciPortTest, PortNamesAsDevices)
{
    // The entry is written in lower case but looked up as COM7, so the letter case of a port name
    // doesn't matter, and the entry wins over the computed device.
    ASSERT_TRUE(zd::IniFile(pathInProgramFolder(QStringLiteral("LUMAK.INI")))
                    .WriteString(QStringLiteral("PORTLAR"), QStringLiteral("com7"), QStringLiteral("/dev/ttyUSB0")));
    struct Case {
        const char* name;
        const char* device;
    } const cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com12", "/dev/ttyS11"},
        {"COM7", "/dev/ttyUSB0"},
        {"COM0", ""},
        {"LPT1", ""},
        {"Zandrel.lum", ""},
        {"", ""},
        {"/dev/pts/3", "/dev/pts/3"},
        {"/dev/../etc/passwd", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterDevicePath(QString::fromLatin1(c.name)), QString::fromLatin1(c.device)) << c.name;
}

TEST_F(YaziciPortTest, OpeningByName)
{
    MapPort(QStringLiteral("COM4"));
    QFile dataFileOnDisk(dataFile);
    ASSERT_TRUE(dataFileOnDisk.open(QIODevice::ReadOnly));
    // The bytes are kept to prove at the end that passing the data file's name to Open changed
    // nothing in it.
    const QByteArray dataFileBytes = dataFileOnDisk.readAll();
    dataFileOnDisk.close();
    // A regular file under /dev passes the path rule yet has no line attributes, which leads to
    // the GetCommState message.
    QTemporaryFile regular(QStringLiteral("/dev/shm/zd-port-XXXXXX"));
    ASSERT_TRUE(regular.open());
    regular.write("kept as it is");
    regular.flush();

    struct Case {
        QString name;
        bool opened;
        QStringList messages;
    } const cases[] = {
        {QStringLiteral("COM4"), true, {}},
        {QStringLiteral("/dev/nonexistent"), false, {kNotOpened}},
        {QStringLiteral("Zandrel.lum"), false, {kNotOpened}},
        {regular.fileName(), true, {QStringLiteral("GetCommState Hatası")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        sink.messages.clear();
        CYaziciPort port;
        EXPECT_EQ(port.Open(c.name), c.opened);
        const bool written = port.Write(QStringLiteral("X"));
        // The regular file opens with true but takes no text, so the results of Open and Write
        // have to be looked at separately.
        EXPECT_EQ(written, c.name == QStringLiteral("COM4"));
        EXPECT_EQ(port.IsPrintComplete(), written);
        EXPECT_EQ(sink.Texts(), c.messages);
    }
    EXPECT_EQ(Received(), QByteArray("X"));
    QFile check(regular.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("kept as it is"));
    ASSERT_TRUE(dataFileOnDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(dataFileOnDisk.readAll(), dataFileBytes);
}

TEST_F(YaziciPortTest, APortIsHeldByOneObject)
{
    CYaziciPort first;
    ASSERT_TRUE(first.Open(pty.SlavePath()));
    // Were its own hold not released first, this second Open would be refused like the one of the
    // other object below.
    EXPECT_TRUE(first.Open(pty.SlavePath())); // closes its own port before opening again
    CYaziciPort second;
    EXPECT_FALSE(second.Open(pty.SlavePath()));
    EXPECT_EQ(sink.Texts(), QStringList{kNotOpened});
    EXPECT_FALSE(second.Write(QStringLiteral("B")));
    EXPECT_TRUE(first.Write(QStringLiteral("A")));
    first.Close();
    EXPECT_TRUE(second.Open(pty.SlavePath()));
    EXPECT_TRUE(second.Write(QStringLiteral("C")));
    second.Close();
    // B was refused while the first object held the port; C went through once that one had closed.
    EXPECT_EQ(Received(), QByteArray("AC"));
}

TEST_F(YaziciPortTest, APrinterThatTakesNoMoreBytesFailsTheWriteInTime)
{
    CYaziciPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    port.SetTimeout(std::chrono::milliseconds(300));
    // With nobody reading, the pty's buffer fills and the rest of the 64 * 1024 characters can't
    // leave. Write has to give up after its 300 ms timeout instead of blocking.
    pty.SetReading(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.Write(QString(64 * 1024, QLatin1Char('A'))));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(port.IsPrintComplete());
    // A failed write skips the pause that follows a successful one.
    EXPECT_TRUE(pauses.isEmpty());
    // Reading resumes before Close so that bytes still queued have somewhere to go.
    pty.SetReading(true);
    port.Close();
}

} // namespace
