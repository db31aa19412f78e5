/*
 * Fills the period database with stocks, units, accounts and warehouses, has PrepareConstantFile
 * build the handheld's SQLite file from them, and reads that file back through a connection of its
 * own. The expectations are therefore about what the built file holds, not about the source
 * tables. Rows have to be inserted before Prepare is called, because the file is a snapshot of
 * that moment. The last test calls PrepareConstantFile directly, since it needs the progress
 * callback and an exception to look at.
 */
#include "exchange/terminal/constantdata.h"

#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/mainwindow/basemain.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class ConstantDataTest : public TerminalTest {
protected:
    // The connection to the built file is closed before the base fixture's teardown, so this class
    // no longer holds the file by then.
    void TearDown() override
    {
        file.Close();
        TerminalTest::TearDown();
    }
    // Can be called again within a test. The close comes first because the next build writes to
    // the same path while `file` may still be open on it. Only settings are filled in afterwards,
    // so the first query through Rows or FileCount is also the first use of the connection.
    void Prepare(TTerminalAppType appType = appFerunmak)
    {
        file.Close();
        PrepareConstantFile(*main->DataMod(), appType);
        file.Settings().driver = DbDriver::SQLite;
        file.Settings().database = ConstantFilePath();
        file.Settings().rollbackJournal = true;
    }
    QStringList Rows(const QString& sql) { return RowTexts(file, sql); }
    // Reads the first column of the first row, so the query must return at least one row, as a
    // Count does even on an empty table.
    int FileCount(const QString& sql) { return file.Fetch(sql).rows.front().value(0).toInt(); }
    // Stocks 1..n, each with its main unit n + i priced i and a second unit 2n + i.
    void AddStocks(int n)
    {
        const QString count = QString::number(n);
        // The recursive query yields 1 to n within one statement, which keeps tens of thousands of
        // rows cheap. With n = 3, stock 2 gets ANABIRIM 3 + 2 = 5. The first row is produced
        // before the limit is tested, so n must be at least 1.
        Conn().Execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ") + count +
                       QStringLiteral(") INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, ANABIRIM, DELETED) "
                                      "SELECT I, 'S' || I, 'Stok ' || I, 18, 1, ") +
                       count + QStringLiteral(" + I, 0 FROM N"));
        // The two passes differ in KARTNO alone: with n = 3, stock 2 gets unit 1 * 3 + 2 = 5 and
        // then unit 2 * 3 + 2 = 8. Price and barcode are the same on both, so they cannot show
        // which unit was picked.
        for (const char* offset : {"1", "2"})
            Conn().Execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ") +
                           count +
                           QStringLiteral(") INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN, BARKOD, "
                                          "SATISFIYATI1, SATISFIYATIPB1) SELECT ") +
                           QLatin1String(offset) + QStringLiteral(" * ") + count +
                           QStringLiteral(" + I, I, 'ADET', 1, '869' || I, I, 0 FROM N"));
    }

    Connection file;
};

TEST_F(ConstantDataTest, EveryStockIsListedOnceAcrossFullAndPartBatches)
{
    AddStocks(40000);
    Prepare();
    EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From TumStoklar")), 40000);
    // The plain count would still be 40000 if one stock were lost and another doubled at a batch
    // boundary; the distinct count rules that out.
    EXPECT_EQ(FileCount(QStringLiteral("Select Count(Distinct DBIND) From TumStoklar")), 40000);
    EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From TUMBIRIMLEREX")), 80000);
    // The last stock is the one a dropped final batch would lose. Its barcode is '869' followed by
    // 40000. AddStocks gives no value for the last two columns, so 100 and -1 are what the file
    // holds for such a stock.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, KDVDahil, StokKodu, KDV, Birimi, Barkod, SatisFiati1, StokTipi, "
                                  "MUHASEBEKODU From TumStoklar Where DBIND = '40000'")),
              QStringList{QStringLiteral("40000|1|S40000|18|ADET|86940000|40000|100|-1")});
    EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From sqlite_master Where type = 'index'")), 0);
}

TEST_F(ConstantDataTest, UnitsCarryTheirCurrencyCodesAndAStockWithoutAMainUnitHasNoPrice)
{
    Insert(QStringLiteral("TBLDOVIZLER"), {{"KARTNO", 1}, {"SEMBOL", "USD"}});
    // Stock 1 has main unit 10, stock 2 names no main unit, and stock 3 is deleted although it has
    // a unit of its own.
    Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 1}, {"STOKKODU", "A"}, {"KDV", 8}, {"ANABIRIM", 10}, {"DELETED", 0}});
    Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 2}, {"STOKKODU", "B"}, {"KDV", 18}, {"DELETED", 0}});
    Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 3}, {"STOKKODU", "C"}, {"DELETED", 1}, {"ANABIRIM", 12}});
    Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 10}, {"STOKID", 1}, {"BIRIMADI", "KOLI"}, {"CARPAN", 12},
                                             {"SATISFIYATI1", 2.5}, {"SATISFIYATI4", 4}, {"SATISFIYATIPB1", 1},
                                             {"SATISFIYATIPB2", 0}, {"SATISFIYATIPB3", 7}});
    Insert(QStringLiteral("TBLBIRIMLEREX"), {{"KARTNO", 12}, {"STOKID", 3}, {"BIRIMADI", "ADET"}});
    Prepare();
    // Stock 2 stays in the list with blank unit and barcode and zero prices; the deleted stock 3
    // is left out.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, Birimi, Barkod, SatisFiati1, SatisFiati4 From TumStoklar Order By DBIND")),
              (QStringList{QStringLiteral("1|KOLI||2.5|4"), QStringLiteral("2|||0|0")}));
    // The unit table shifts the price columns by one: SATISFIYATI1 arrives as SATISFIYATI and
    // SATISFIYATI4 as SATISFIYATI3. Currency 1 becomes USD, while 0, the unknown 7 and the unset
    // fourth one become TL. Unit 12 is missing because its stock is deleted.
    EXPECT_EQ(Rows(QStringLiteral("Select STOKNO, DBIND, KDV, CARPAN, SATISFIYATI, SATISFIYATI3, SATISFIYATIPARABIRIMI, "
                                  "SATISFIYATI1PARABIRIMI, SATISFIYATI2PARABIRIMI, SATISFIYATI3PARABIRIMI, ALISFIYATI, "
                                  "ALISFIYATIPARABIRIMI, MusteriID From TUMBIRIMLEREX")),
              QStringList{QStringLiteral("1|10|8|12|2.5|4|USD|TL|TL|TL|1|TL|-1")});
    EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From DEPOLAR")), 0);
}

TEST_F(ConstantDataTest, VanSalesListRouteMembershipsAndTheOtherEditionsEveryLiveAccount)
{
    Insert(QStringLiteral("TBLDOVIZLER"), {{"KARTNO", 2}, {"SEMBOL", "EUR"}});
    // The discount text is a chain, not a sum: 100 * 0.90 * 0.95 = 85.5, hence the 14.5 expected
    // below instead of 15.
    AddCari(1, QStringLiteral("C1"), {{"BARKOD", "kendi"}, {"SATISISKONTO", "10+5"}, {"DOVIZID", 2}, {"BAKIYE", 12.5}});
    AddCari(2, QStringLiteral("C2"));
    AddCari(3, QStringLiteral("C3"), {{"DELETED", 1}});
    // Account 1 is on two routes, account 2 on none, and the deleted account 3 on one.
    AddRouteCustomer(1, 1, QStringLiteral("0000000000019"));
    AddRouteCustomer(2, 1, QStringLiteral("0000000000028"));
    AddRouteCustomer(2, 3, QStringLiteral("0000000000037"));
    Insert(QStringLiteral("TBLDEPOLAR"), {{"ID", 4}, {"KOD", "D"}, {"ACIKLAMA", "Araç 1"}, {"DELETED", 0}});
    Insert(QStringLiteral("TBLDEPOLAR"), {{"ID", 5}, {"KOD", "E"}, {"ACIKLAMA", "Eski"}, {"DELETED", 1}});

    Prepare(appFerunmak);
    // One row per membership, each with the barcode of the route entry in place of the account's
    // own 'kendi'. Account 2 drops out for want of a route.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, BARKOD, PARABIRIMI, Iskonto, Bakiye, Firmakodu From TumMusteriler "
                                  "Order By BARKOD")),
              (QStringList{QStringLiteral("1|0000000000019|EUR|14.5|12.5|C1"),
                           QStringLiteral("1|0000000000028|EUR|14.5|12.5|C1")}));
    EXPECT_EQ(Rows(QStringLiteral("Select DEPOADI, DBIND From DEPOLAR")), QStringList{QStringLiteral("Araç 1|4")});

    Prepare(appSevkiyat);
    // This edition goes by account: C1 appears once with its own barcode, and C2 appears without a
    // route, its missing currency read as TL.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, BARKOD, PARABIRIMI From TumMusteriler Order By DBIND")),
              (QStringList{QStringLiteral("1|kendi|EUR"), QStringLiteral("2||TL")}));
}

TEST_F(ConstantDataTest, RunningTwiceGivesTheSameFile)
{
    AddStocks(3);
    AddCari(1, QStringLiteral("C1"));
    Prepare(appRazIved);
    const QString tables = QStringLiteral("Select name From sqlite_master Order By name");
    // The selects have no Order By, so the row order is compared as well as the content. Rows
    // appended to the old file would show up as duplicates.
    const QStringList first = Rows(tables) + Rows(QStringLiteral("Select * From TumStoklar")) +
                              Rows(QStringLiteral("Select * From TUMBIRIMLEREX")) +
                              Rows(QStringLiteral("Select * From TumMusteriler"));
    Prepare(appRazIved);
    EXPECT_EQ(Rows(tables) + Rows(QStringLiteral("Select * From TumStoklar")) +
                  Rows(QStringLiteral("Select * From TUMBIRIMLEREX")) + Rows(QStringLiteral("Select * From TumMusteriler")),
              first);
}

TEST_F(ConstantDataTest, AFailingStepKeepsTheEarlierFile)
{
    AddStocks(2);
    AddCari(1, QStringLiteral("C1"));
    AddRouteCustomer(1, 1, QStringLiteral("0000000000019"));
    Prepare();
    file.Close();
    QFile earlier(ConstantFilePath());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray bytes = earlier.readAll();
    earlier.close();

    // Takes away the route table, which the customer step for van sales reads, so that the steps
    // before it still succeed.
    Conn().Execute(QStringLiteral("DROP TABLE TBLBOLGECARILER"));
    QList<TConstantDataStep> done;
    EXPECT_THROW(PrepareConstantFile(*main->DataMod(), appFerunmak,
                                     [&](TConstantDataStep step, bool finished) {
                                         if (finished)
                                             done << step;
                                     }),
                 DbError);
    // Steps are noted when they finish, so the customer step is absent: the run broke off after
    // stocks and units had already been written.
    EXPECT_EQ(done, (QList<TConstantDataStep>{cdsCreate, cdsDepolar, cdsStok, cdsBirimlerEx}));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), bytes);
    // Neither a half-built file nor a journal may remain beside the earlier one.
    EXPECT_EQ(QDir(QFileInfo(ConstantFilePath()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("Constant.lum")});
}

}  // namespace
