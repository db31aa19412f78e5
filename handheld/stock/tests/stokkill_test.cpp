/*
 * Kills a child process at each kill point of a stock save and checks that the data file holds
 * either the tables from before or the whole result. The parent prepares the file, copies it aside
 * and restores that copy before each run. For each save, a first run that is not killed counts the
 * points and gives the finished tables; then one run is killed at each point. The parent keeps its
 * own connection closed while a child runs.
 */
#include "stockfixture.h"

#include "handheld/stock/stokfisleri.h"
#include "handheld/stock/yukteslim.h"
#include "platform/text/clock.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QFile>

using namespace zd;

namespace {

QList<FaturaSatiri> TeslimLines()
{
    FaturaSatiri satir;
    satir.BirimExID = QStringLiteral("71");
    satir.Miktari = 2.5;
    satir.KoliAdedi = 1;
    FaturaSatiri koli = satir;
    koli.BirimExID = QStringLiteral("72");
    return {satir, koli};
}

// The save the child runs, by the name the parent gives in STOCK_KILL_SAVE.
void RunSave(const QString& save)
{
    // The last line has -1 for both ids, no name and a barcode of its own, so the saves also meet
    // a reading that belongs to no product.
    const QList<SayimSatiri> lines = {StockFixture::Line(901, 71, "Çay", "8690001", 3),
                                      StockFixture::Line(902, 73, "Kahve", "8690003", 2),
                                      StockFixture::Line(-1, -1, "", "777", 1)};
    // The last branch takes "talep" and every other name, so a new save needs a branch here as
    // well as its name in the parent's list.
    if (save == QLatin1String("depo"))
        KaydetDepoHareket(lines);
    else if (save == QLatin1String("teslim"))
        KaydetYukTeslim(QStringLiteral("Merkez"), TeslimLines());
    else if (save == QLatin1String("yukleme"))
        KaydetYuklemeIrsaliyesi(QStringLiteral("Merkez"), lines);
    else if (save == QLatin1String("sayim"))
        KaydetSayim(lines);
    else
        KaydetTalep(lines);
}

// The DISABLED_ prefix keeps GoogleTest from running this in an ordinary run; the parent starts it
// by its full name, and the first assertion stops it anywhere else.
TEST(StockKill, DISABLED_Child)
{
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(10, 0))); // every run writes the same note
    // Set after Open, so statements run while opening are not counted and the numbering starts
    // with the save's own.
    LocalDatabase().SetStatementObserver([](const QString&) { test::KillPoint(); });
    RunSave(qEnvironmentVariable("STOCK_KILL_SAVE"));
    // With the observer gone, the explicit point below is the last one, which lets the parent tell
    // the committed case by its number.
    LocalDatabase().SetStatementObserver({});
    test::KillPoint(); // after the commit
    LocalDatabase().Close();
}

class StockKillTest : public StockFixture {};

TEST_F(StockKillTest, KilledSavesLeaveTheFileAsItWasOrWhollySaved)
{
    // Rows that stand before the save make a half-done delete or update show in the dump, not just
    // a half-done insert.
    ExecLocalSQL(QStringLiteral("Insert Into SAYIM (BARKOD, ADET) Values ('8690002', 4)"));
    ExecLocalSQL(QStringLiteral("Insert Into Talep (STOKID, MIKTAR, BARKOD, KOLIADEDI) Values (905, 2, 'x', 1)"));
    ExecLocalSQL(QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (3, 1, 0)"));
    ExecLocalSQL(QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (1, 72, 9, 1)"));
    ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Merkez', 3)"));
    const QString before = DumpTables();
    LocalDatabase().Close();
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));
    // QFile::copy does not overwrite, so the file the last run left must be removed first.
    auto restore = [&] {
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
    };

    for (const char* save : {"depo", "yukleme", "teslim", "sayim", "talep"}) {
        const QStringList env{QStringLiteral("STOCK_KILL_SAVE=") + QLatin1String(save)};
        restore();
        const test::KillChildResult counted =
            test::RunKillChild(QStringLiteral("StockKill.DISABLED_Child"), 0, programFolder(), env);
        ASSERT_FALSE(counted.killed) << counted.output.toStdString();
        ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
        // A count this low would mean that the observer did not see the save's statements.
        ASSERT_GT(counted.pointsPassed, 4) << save;
        LocalDatabase().Open(dataFile);
        const QString after = DumpTables();
        // In WAL mode committed rows can lie in a second file beside the database, and a copy of
        // the one file would miss them.
        CLocalQuery journal = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA journal_mode"));
        EXPECT_NE(journal.GetText(0).toLower(), QStringLiteral("wal")) << "the office copies one file back";
        journal.Finalize();
        LocalDatabase().Close();
        ASSERT_NE(after, before) << save;

        // With 9 points counted, runs 1 to 8 must leave the old tables, even when only the commit
        // was still to come, and run 9 the new ones.
        for (int at = 1; at <= counted.pointsPassed; ++at) {
            restore();
            const test::KillChildResult killed =
                test::RunKillChild(QStringLiteral("StockKill.DISABLED_Child"), at, programFolder(), env);
            EXPECT_TRUE(killed.killed) << save << " " << at;
            LocalDatabase().Open(dataFile);
            CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
            EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok")) << save << " " << at;
            integrity.Finalize();
            if (at < counted.pointsPassed)
                EXPECT_EQ(DumpTables(), before) << save << ": killed before statement " << at;
            else
                EXPECT_EQ(DumpTables(), after) << save << ": killed after the commit";
            LocalDatabase().Close();
        }
    }
    LocalDatabase().Open(dataFile);
}

} // namespace
