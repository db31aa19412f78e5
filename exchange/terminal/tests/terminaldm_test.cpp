/*
 * Checks how the handheld's SQLite file is built: connect, create the tables, create the indexes,
 * disconnect. The steps depend on that order, since creating tables does nothing while closed and
 * the indexes need their tables. The tests count what sqlite_master lists after each step and
 * check that errors reach the caller without damage to what exists.
 */
#include "exchange/terminal/terminaldm.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "platform/db/dberror.h"
#include "testsupport/officefixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class TerminalDMTest : public OfficeMainTest {
protected:
    QString path() { return pathInProgramFolder(QStringLiteral("Sevkiyat.LUM")); }
    static int Scalar(TterminalDM& dm, const char* sql)
    {
        return dm.conn().Fetch(QLatin1String(sql)).rows.front().value(0).toInt();
    }
};

TEST_F(TerminalDMTest, ANewFileGetsEveryTableThenTheIndexesAndStaysOneFile)
{
    {
        TterminalDM dm;
        EXPECT_EQ(dm.ServerType(), ssSQLite);
        dm.ConnectToDatabase(path());
        // Checked before the first table exists, so the file is closed to others before it holds
        // any data.
        EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        dm.CreateDatabase();
        // SQLite adds sqlite_sequence by itself for AUTOINCREMENT columns, so it is not counted
        // among the 53.
        EXPECT_EQ(Scalar(dm, "Select Count(*) From sqlite_master Where type = 'table' And name <> 'sqlite_sequence'"), 53);
        // SQLite lists the automatic indexes of unique and primary keys here too, so zero means
        // that the tables bring none.
        EXPECT_EQ(Scalar(dm, "Select Count(*) From sqlite_master Where type = 'index'"), 0);
        dm.CreateIndexes();
        EXPECT_EQ(Scalar(dm, "Select Count(*) From sqlite_master Where type = 'index'"), 14);
        // A write gives the connection a reason to use its journal, so the check for leftover
        // files after Disconnect means something.
        dm.conn().Execute(QStringLiteral("Insert Into LOG(Modul) Values('x')"));
        EXPECT_EQ(dm.conn().Fetch(QStringLiteral("PRAGMA journal_mode")).rows.front().value(0).toString(),
                  QStringLiteral("delete"));
        dm.Disconnect();
    }
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-journal")));
}

TEST_F(TerminalDMTest, TablesTakeTheDefaultCurrencyAndACreatedFileIsNotCreatedAgain)
{
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("DEFAULTPB"), QStringLiteral("USD"));
    TterminalDM dm;
    dm.CreateDatabase();  // closed: nothing
    dm.ConnectToDatabase(path());
    dm.CreateDatabase();
    // PARABIRIMI is left out of the insert, so USD can only come from the column default set when
    // the table was created.
    dm.conn().Execute(QStringLiteral("Insert Into NAKIT(TahsilatID) Values(1)"));
    EXPECT_EQ(dm.conn().Fetch(QStringLiteral("Select PARABIRIMI From NAKIT")).rows.front().value(0).toString(),
              QStringLiteral("USD"));
    // A second creation must fail instead of replacing tables; the row inserted above is still
    // there afterwards.
    EXPECT_THROW(dm.CreateDatabase(), DbError);
    EXPECT_EQ(Scalar(dm, "Select Count(*) From NAKIT"), 1);
}

TEST_F(TerminalDMTest, AFailingIndexScriptReachesTheCaller)
{
    TterminalDM dm;
    dm.ConnectToDatabase(path());
    dm.CreateDatabase();
    // Takes a name the index script uses, so the script fails. The count of 1 below is this index
    // alone: none of the script's own remain.
    dm.conn().Execute(QStringLiteral("Create Index ixSeriNo On SERINO(SERINO)"));
    EXPECT_THROW(dm.CreateIndexes(), DbError);
    EXPECT_EQ(Scalar(dm, "Select Count(*) From sqlite_master Where type = 'index'"), 1);
}

}  // namespace
