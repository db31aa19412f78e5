/*
 * Runs one test of this executable in a child process that dies by SIGKILL once it has passed a
 * chosen number of points. RunKillChild() gives the child its orders through environment
 * variables. In the child the SQLite hooks lead to KillPoint(), which advances g_passed and
 * compares it with the number asked for. A child that ends on its own writes its count to a file,
 * which the parent reads back.
 */
#include "testsupport/killtest.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace zd::test {
namespace {

const char kKillAt[] = "ZD_KILL_AT";
const char kCountFile[] = "ZD_KILL_COUNT_FILE";

int g_passed = 0;

void WriteCount()
{
    const QString path = qEnvironmentVariable(kCountFile);
    if (path.isEmpty())
        return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(g_passed));
}

int TraceStatement(unsigned, void*, void*, void*)
{
    KillPoint();
    return 0;
}

void KillPointFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    KillPoint();
    sqlite3_result_null(ctx);
}

} // namespace

bool IsKillChild()
{
    return qEnvironmentVariableIsSet(kKillAt);
}

void KillPoint()
{
    if (!IsKillChild())
        return;
    // Registered at the first point only: a child that passes none leaves no file, and the parent
    // then reads 0.
    if (g_passed++ == 0)
        std::atexit(WriteCount);
    // The count is already 1 at the first point, so a killAt of 0 never matches and the child runs
    // to its end.
    if (g_passed == qEnvironmentVariableIntValue(kKillAt))
        ::kill(::getpid(), SIGKILL);
}

void KillAtStatements(sqlite3* db)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, TraceStatement, nullptr);
}

void RegisterKillPointFunction(sqlite3* db)
{
    sqlite3_create_function(db, "zd_kill_point", 0, SQLITE_UTF8, nullptr, KillPointFunction,
                            nullptr, nullptr);
}

KillChildResult RunKillChild(const QString& testName, int killAt, const QString& home,
                             const QStringList& env)
{
    QTemporaryDir countDir;
    const QString countFile = countDir.filePath("count");

    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert("ZANDREL_HOME", home);
    pe.insert(kKillAt, QString::number(killAt));
    pe.insert(kCountFile, countFile);
    for (const QString& entry : env) {
        const int eq = entry.indexOf('=');
        // Split at the first '=' only, so "A=b=c" sets A to "b=c".
        pe.insert(entry.left(eq), entry.mid(eq + 1));
    }

    QProcess child;
    child.setProcessEnvironment(pe);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=" + testName, "--gtest_also_run_disabled_tests"});

    KillChildResult result;
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        result.output = "child did not end in time\n";
    }
    result.output += QString::fromLocal8Bit(child.readAll());
    result.killed = child.exitStatus() == QProcess::CrashExit;
    if (!result.killed) {
        result.exitCode = child.exitCode();
        QFile f(countFile);
        result.pointsPassed = f.open(QIODevice::ReadOnly) ? f.readAll().toInt() : 0;
    }
    return result;
}

QList<int> SpreadKillPoints(int total, int count)
{
    QList<int> points;
    const int n = qMin(total, count);
    if (n <= 0)
        return points;
    // One point means the last one; this also keeps n - 1 below from being zero.
    if (n == 1)
        return {total};
    // Total 10 and count 4 give 1, 4, 7 and 10. As n is at most total, no point comes twice.
    for (int i = 0; i < n; ++i)
        points << 1 + int((qint64(total - 1) * i) / (n - 1));
    return points;
}

} // namespace zd::test
