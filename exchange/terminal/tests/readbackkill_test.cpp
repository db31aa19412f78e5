#include "exchange/terminal/handheldreadback.h"

#include "exchange/terminal/tests/readbackfixture.h"
#include "platform/db/sqlitefiles.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The read-back as the dialog runs it, on the period database and route file of ZANDREL_HOME,
// dying before one of the period database's statements.
TEST(ReadBackKillChild, DISABLED_Read)
{
    ASSERT_TRUE(test::IsKillChild());
    const QDir home(qEnvironmentVariable("ZANDREL_HOME"));
    Connection period;
    period.Settings().driver = DbDriver::SQLite;
    period.Settings().database = home.filePath(QStringLiteral("DONEM.db"));
    period.Open();
    test::KillAtStatements(period.SqliteHandle());
    TSQLiteTable builder;
    ReadHandheldBack(period, builder, home.filePath(QStringLiteral("ZANDREL.LUM")), {},
                     {1, QStringLiteral("ZANDREL"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))});
}

class ReadBackKillTest : public ReadBackTest {};

// Killed before any statement of the batch or its commit, the period database is as it was.
TEST_F(ReadBackKillTest, AKilledReadBackLeavesThePeriodDatabaseAsItWas)
{
    const QString child = QStringLiteral("ReadBackKillChild.DISABLED_Read");
    {
        TransactionScope scope(handheld);
        for (int i = 0; i < 40; ++i)
            AddFatura(Belge());
        scope.Commit();
    }
    const int tahsilat = AddTahsilat(25);
    Hand(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari) Values (:T, 25)"), {{"T", tahsilat}});
    handheld.Close();
    const QString before = Dump();

    // The points are counted on a copy, which the counting run changes.
    QTemporaryDir counting;
    ASSERT_TRUE(CopySqliteDatabase(pathInProgramFolder(QStringLiteral("DONEM.db")),
                                   QDir(counting.path()).filePath(QStringLiteral("DONEM.db"))));
    ASSERT_TRUE(QFile::copy(file, QDir(counting.path()).filePath(QStringLiteral("ZANDREL.LUM"))));
    const test::KillChildResult counted = test::RunKillChild(child, 0, counting.path());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    ASSERT_GT(counted.pointsPassed, 40 * 6);

    QList<int> points = test::SpreadKillPoints(counted.pointsPassed, 8);
    for (int at = qMax(1, counted.pointsPassed - 2); at <= counted.pointsPassed; ++at)
        if (!points.contains(at))
            points << at;
    for (int at : points) {
        SCOPED_TRACE(at);
        const test::KillChildResult killed = test::RunKillChild(child, at, programFolder());
        ASSERT_TRUE(killed.killed) << killed.output.toStdString();
        EXPECT_EQ(Dump(), before);
    }
}

}  // namespace
