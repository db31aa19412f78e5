#include "admin/setup/embeddedsetup.h"

#include "installationcheck.h"
#include "framework/core/appoptions.h"
#include "platform/text/clock.h"
#include "testsupport/killtest.h"
#include "testsupport/programfolderfixture.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTextStream>
#include <sqlite3.h>

#include <cstdio>

using namespace zd;

namespace {

// Every SQLite connection of the child is a kill point and dies at its statements.
int KillOnEveryConnection(sqlite3* db, char**, const void*)
{
    zd::test::KillPoint();
    zd::test::KillAtStatements(db);
    return SQLITE_OK;
}

// Each line the command prints reaches the parent, then is a kill point: the child dies
// just after showing the password, just before writing the options file, and so on.
class KillPointOutput : public QIODevice {
public:
    KillPointOutput() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        std::fwrite(data, 1, size_t(size), stdout);
        std::fflush(stdout);
        zd::test::KillPoint();
        return size;
    }
};

struct CommandRun {
    int code = -1;
    QString out, err;
};

CommandRun RunCommand()
{
    CommandRun run;
    QTextStream out(&run.out), err(&run.err);
    run.code = RunSetupCommand(out, err);
    return run;
}

} // namespace

// The set-up as ZandrelKurulum runs it.
TEST(SetupKillChild, DISABLED_Command)
{
    ASSERT_TRUE(zd::test::IsKillChild());
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(KillOnEveryConnection));
    KillPointOutput device;
    QTextStream out(&device);
    QTextStream err(stderr);
    EXPECT_EQ(RunSetupCommand(out, err), 0);
}

class SetupKill : public ProgramFolderTest {
protected:
    void Clear()
    {
        for (const QString& name : setuptest::ProgramFolderFiles())
            ASSERT_TRUE(QFile::remove(pathInProgramFolder(name)));
    }
};

// Killed anywhere and run again, the set-up ends with an installation the printed passwords
// open and nothing else in the folder; a third run finds it complete and leaves it alone.
TEST_F(SetupKill, ASecondRunAfterAKillEndsWithAWorkingInstallation)
{
    const QString child = QStringLiteral("SetupKillChild.DISABLED_Command");
    const QString donem = QString::number(Clock::Now().date().year());
    const zd::test::KillChildResult counted = zd::test::RunKillChild(child, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    EXPECT_EQ(setuptest::ProgramFolderFiles(), setuptest::InstalledFiles(donem));

    // Spread over the three databases, and every line printed after them: the password
    // shown, the options file about to be written, the end.
    QList<int> points = zd::test::SpreadKillPoints(counted.pointsPassed, 6);
    for (int at = qMax(1, counted.pointsPassed - 8); at <= counted.pointsPassed; ++at)
        if (!points.contains(at))
            points << at;
    int cleaned = 0, finished = 0;
    for (int at : points) {
        SCOPED_TRACE(at);
        Clear();
        const zd::test::KillChildResult killed = zd::test::RunKillChild(child, at, programFolder());
        ASSERT_TRUE(killed.killed) << killed.output.toStdString();

        const CommandRun second = RunCommand();
        ASSERT_EQ(second.code, 0) << second.err.toStdString();
        QString password = setuptest::PrintedPassword(second.out);
        QString adminPassword = setuptest::PrintedAdminPassword(second.out);
        if (second.out.contains("Kurulum zaten yapılmış")) {
            // Killed after the options file was in place: the passwords it had shown open it.
            password = setuptest::PrintedPassword(killed.output);
            adminPassword = setuptest::PrintedAdminPassword(killed.output);
            ++finished;
        } else {
            cleaned += second.out.contains("Yarım kalan kurulum temizlendi: ");
        }
        ASSERT_FALSE(password.isEmpty()) << second.out.toStdString();
        EXPECT_EQ(setuptest::ProgramFolderFiles(), setuptest::InstalledFiles(donem));

        const QByteArray options = [] { QFile f(OptionsFileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const CommandRun third = RunCommand();
        EXPECT_TRUE(third.out.contains("Kurulum zaten yapılmış")) << third.out.toStdString();
        EXPECT_TRUE(setuptest::PrintedPassword(third.out).isEmpty());
        QFile f(OptionsFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), options);

        setuptest::ExpectWorkingLogin("yonetici", password);
        setuptest::ExpectAdminLogin(adminPassword);
    }
    EXPECT_GT(cleaned, 0);
    EXPECT_GT(finished, 0);
}
