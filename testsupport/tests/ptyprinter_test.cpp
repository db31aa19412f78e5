/*
 * Checks that the master side of a pseudo-terminal collects what is written to its slave, can be
 * paused and resumed, and can be destroyed with bytes still unread. Each test opens the slave by
 * its path and writes to it as a program would to a printer device.
 */
#include "testsupport/ptyprinter.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

int OpenSlave(const PtyPrinter& pty)
{
    // O_NOCTTY keeps the slave from becoming the controlling terminal, and O_NONBLOCK keeps a
    // write from hanging on a full buffer.
    return ::open(QFile::encodeName(pty.SlavePath()).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
}

TEST(PtyPrinterTest, CollectsWhatTheSlaveWrites)
{
    PtyPrinter pty;
    EXPECT_TRUE(pty.SlavePath().startsWith(QStringLiteral("/dev/pts/")));
    termios raw = pty.SlaveAttributes();
    // With output processing on, the newline could arrive as CR LF, making four bytes of three.
    raw.c_oflag &= ~OPOST;
    pty.SetSlaveAttributes(raw);
    EXPECT_EQ(pty.SlaveAttributes().c_oflag & OPOST, 0u);
    const int slave = OpenSlave(pty);
    ASSERT_GE(slave, 0);
    ASSERT_EQ(::write(slave, "AB\n", 3), 3);
    EXPECT_TRUE(pty.WaitForBytes(3, milliseconds(2000)));
    EXPECT_FALSE(pty.WaitForBytes(4, milliseconds(50)));
    EXPECT_EQ(pty.Bytes(), QByteArray("AB\n"));
    pty.ClearBytes();
    EXPECT_TRUE(pty.Bytes().isEmpty());
    ::close(slave);
}

TEST(PtyPrinterTest, AStoppedMasterReadsNothingUntilItGoesOn)
{
    PtyPrinter pty;
    pty.SetReading(false);
    const int slave = OpenSlave(pty);
    ASSERT_GE(slave, 0);
    ASSERT_EQ(::write(slave, "X", 1), 1);
    EXPECT_FALSE(pty.WaitForBytes(1, milliseconds(100)));
    pty.SetReading(true);
    EXPECT_TRUE(pty.WaitForBytes(1, milliseconds(2000)));
    EXPECT_EQ(pty.BytesWhenQuiet(milliseconds(50)), QByteArray("X"));
    ::close(slave);
}

TEST(PtyPrinterTest, StopsWhileStoppedAndWithBytesUnread)
{
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner scope ends before the clock is read, so the time includes the destructor.
        PtyPrinter pty;
        pty.SetReading(false);
        const int slave = OpenSlave(pty);
        ASSERT_GE(slave, 0);
        ASSERT_EQ(::write(slave, "unread", 6), 6);
        ::close(slave);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
