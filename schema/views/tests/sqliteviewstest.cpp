/*
 * Checks the period views by their results: rows go into the base tables, and the expected
 * quantities, prices and texts are read back through the views. Two tests go over the whole list
 * of views for readability and column order; the others follow one rule each, such as unit
 * conversion, warehouse choice, opening dates or the cheque state text. The fixture hands each
 * test a fresh copy of the database, so tests do not depend on each other, while loops inside a
 * test clear or filter out the rows of earlier cases.
 */
#include "schema/views/tests/perioddbfixture.h"

#include <QDate>

using namespace zd;

namespace {

const char* const kDay = "2025-03-04 00:00:00";

class PeriodViews : public PeriodDatabaseTest {
protected:
    void StockCard(int kartNo, int mainUnit)
    {
        Insert("TBLSTOKLAR", {{"KARTNO", kartNo}, {"ANABIRIM", mainUnit}, {"DELETED", 0}, {"MALIYET", 7.5}});
    }
    // carpan is how many base units one of this unit holds; kartNo is the number that lines give
    // as BIRIMID.
    void Unit(int kartNo, int stokId, double carpan)
    {
        Insert("TBLBIRIMLEREX", {{"KARTNO", kartNo}, {"STOKID", stokId}, {"CARPAN", carpan}});
    }
    void Account(int kartNo, const QString& name)
    {
        Insert("TBLCARI", {{"KARTNO", kartNo}, {"FIRMAKODU", "C" + QString::number(kartNo)}, {"FIRMAADI", name},
                           {"DELETED", 0}});
    }
    // Sets both header discounts to 0 and the warehouse to 1, so it suits just the header tables
    // that have these columns.
    void Header(const QString& table, int kartNo, int cariId, int deleted = 0)
    {
        Insert(table, {{"KARTNO", kartNo}, {"CARIID", cariId}, {"TARIH", kDay}, {"KAYITTARIHI", kDay},
                       {"BELGENO", "B" + QString::number(kartNo)}, {"DELETED", deleted}, {"ALTISKONTO1Y", 0},
                       {"ALTISKONTO2Y", 0}, {"DEPOID", 1}});
    }
    // The line joins its header through faturaId and its unit through birimId. Nothing compares
    // stokId with the unit's product, so a test has to keep the two in agreement.
    void Line(const QString& table, int faturaId, int stokId, int birimId, double miktari, double fiyati)
    {
        Insert(table, {{"FATURAID", faturaId}, {"STOKID", stokId}, {"BIRIMID", birimId}, {"MIKTARI", miktari},
                       {"FIYATI", fiyati}, {"ISKONTOTOPLAMI", 0}, {"KDVTUTARI", 0}, {"MALIYET", 0}, {"KUR", 1},
                       {"DOVIZID", 0}, {"DEPOID", 1}});
    }
    static QString CurrentYearStart(const QString& time)
    {
        return QString::number(QDate::currentDate().year()) + "-01-01 " + time;
    }
};

TEST_F(PeriodViews, EveryViewAndTableFunctionIsSelectableOnAnEmptyDatabase)
{
    // SQLite accepts a view that names a missing column and reports it when the view is read, so
    // the select is the real check and needs no rows.
    QStringList names = PeriodViewNames() + TableFunctionNames();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(connection.Fetch("SELECT * FROM " + name));
        EXPECT_FALSE(ColumnsOf(name).isEmpty());
    }
}

TEST_F(PeriodViews, SqliteViewsHaveTheServerColumnsInOrder)
{
    const TMSSQLTable server;
    const TBaseTable& d = server;
    for (const QString& name : PeriodViewNames()) {
        SCOPED_TRACE(name.toStdString());
        QStringList serverColumns;
        // The server text is expected to have one column per line after its first line, and the
        // loop stops at the first FROM, so just the first branch is read. The part after the last
        // AS is the column name: CAST(1.0 AS REAL) AS GIREN gives GIREN. A change in how the view
        // text breaks its lines would upset this reading.
        for (const QString& line : PeriodViewText(name, d).split('\n').mid(1)) {
            if (line.startsWith("FROM "))
                break;
            serverColumns << line.section(" AS ", -1).remove(',');
        }
        EXPECT_EQ(ColumnsOf(name), serverColumns);
    }
}

TEST_F(PeriodViews, SecondUnitCountsInBaseUnitsAndDividesPrices)
{
    StockCard(7, 70);
    Unit(70, 7, 1);
    Unit(71, 7, 12);
    Header("TBLALFATBASLIK", 1, 5);
    // Header writes 0 for the discount, so the 10 percent is set afterwards.
    connection.Execute("UPDATE TBLALFATBASLIK SET ALTISKONTO1Y = 10");
    Line("TBLALFATHAREKET", 1, 7, 71, 2, 120);

    const QList<QVariantMap> rows = Rows("SELECT * FROM STOKHAREKET WHERE ISLEMTIPI = 3");
    ASSERT_EQ(rows.size(), 1);
    // The line uses unit 71 with multiplier 12: 2 units give 24, and 120 / 12 gives 10.
    EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(rows[0]["CIKAN"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows[0]["FIYATI"].toDouble(), 10);
    // 120 less the header's 10 % sub-discount, per base unit
    EXPECT_DOUBLE_EQ(rows[0]["NETFIYATI"].toDouble(), 9);
    // 2 * 120 is 240, and 10 percent of that is 24; the line itself has no discount.
    EXPECT_DOUBLE_EQ(rows[0]["ISKONTOTOPLAMI"].toDouble(), 24);
    EXPECT_EQ(rows[0]["ISLEM"].toString(), QStringLiteral("Alış Faturası"));
    // Kind 3 is not an exit kind, so the quantity counts under GIRISDEPO, which is the line's
    // DEPOID 1.
    EXPECT_DOUBLE_EQ(Value("SELECT DEPO FROM DEPOSTOKDURUMU WHERE STOKID = 7 AND DEPOID = 1").toDouble(), 24);
}

TEST_F(PeriodViews, ZeroMultiplierGivesNoPriceInsteadOfAFailure)
{
    StockCard(7, 70);
    // Prices are divided by this multiplier, so 0 has to end in a null price and not in a failed
    // query.
    Unit(70, 7, 0);
    // CARIID -1 means a cash sale. It has no account row here, so both the caption and FIRMAADI
    // have to come from the CASE texts.
    Header("TBLSATFATBASLIK", 1, -1);
    Line("TBLSATFATHAREKET", 1, 7, 70, 2, 50);
    const QList<QVariantMap> rows = Rows("SELECT * FROM STOKHAREKET WHERE ISLEMTIPI = 2");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0]["FIYATI"].isNull());
    EXPECT_EQ(rows[0]["ISLEM"].toString(), QStringLiteral("Peşin Satış Faturası"));
    EXPECT_EQ(Value("SELECT FIRMAADI FROM STOKDURUMU WHERE ISLEMTIPI = 2").toString(), QStringLiteral("PEŞİN"));
}

TEST_F(PeriodViews, DeletedDocumentsAddNoRows)
{
    StockCard(7, 70);
    Unit(70, 7, 1);
    Header("TBLSATFATBASLIK", 1, 5, 1);
    Line("TBLSATFATHAREKET", 1, 7, 70, 2, 50);
    // The counts need no condition, because the tables behind the other branches are empty.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM STOKHAREKET").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CARIDOKUM").toInt(), 0);
}

TEST_F(PeriodViews, StockCountRowsGoInOrOutByTheirSign)
{
    StockCard(7, 70);
    Unit(70, 7, 1);
    const struct {
        double miktar;
        double giren;
        double cikan;
    } cases[] = {{-3, 0, 3}, {0, 0, 0}, {4, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.miktar);
        // Clears the row of the earlier case, as the query below selects by kind alone and expects
        // one row.
        connection.Execute("DELETE FROM TBLSAYIM");
        Insert("TBLSAYIM", {{"BIRIMID", 70}, {"MIKTAR", c.miktar}, {"TARIH", kDay}, {"DEPOID", 2}});
        const QList<QVariantMap> rows = Rows("SELECT * FROM STOKHAREKET WHERE ISLEMTIPI = -2");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), c.giren);
        EXPECT_DOUBLE_EQ(rows[0]["CIKAN"].toDouble(), c.cikan);
        EXPECT_EQ(rows[0]["GIRISDEPO"].toInt(), 2);
        EXPECT_DOUBLE_EQ(rows[0]["MALIYET"].toDouble(), 7.5);
    }
}

TEST_F(PeriodViews, WarehouseTransferMovesStockBetweenWarehouses)
{
    StockCard(7, 70);
    Unit(70, 7, 1);
    // Inserted directly because Header does not set GIRDEPOID. The transfer of 5 has to give CIKAN
    // 5 under warehouse 1 and GIREN 5 under warehouse 2.
    Insert("TBLDEPOHAREKETBASLIK", {{"KARTNO", 1}, {"TARIH", kDay}, {"DEPOID", 1}, {"GIRDEPOID", 2}, {"DELETED", 0},
                                    {"ALTISKONTO1Y", 0}, {"ALTISKONTO2Y", 0}});
    Line("TBLDEPOHAREKETHAREKET", 1, 7, 70, 5, 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM STOKHAREKET WHERE ISLEMTIPI = 10").toInt(), 2);
    EXPECT_DOUBLE_EQ(Value("SELECT DEPO FROM DEPOSTOKDURUMU WHERE STOKID = 7 AND DEPOID = 1").toDouble(), -5);
    EXPECT_DOUBLE_EQ(Value("SELECT DEPO FROM DEPOSTOKDURUMU WHERE STOKID = 7 AND DEPOID = 2").toDouble(), 5);
}

TEST_F(PeriodViews, ProductionReceiptCountsOnceInTheReceivingWarehouse)
{
    StockCard(9, 90);
    // Three units for one product, of which just the main unit 90 may enter the result; otherwise
    // the receipt of 4 + 6 would not stay a single row of 10.
    for (int unit : {90, 91, 92})
        Unit(unit, 9, unit == 90 ? 1 : 6);
    Insert("TBLSTOKURUNAGACI", {{"ID", 1}, {"CIKISSTOK", 9}});
    Insert("TBLSTOKURETIMISEMRI", {{"ID", 1}, {"URUNAGACIID", 1}, {"ACIKLAMA", "İŞ EMRİ"}});
    Insert("TBLSTOKURETIMISEMRIHAREKET",
           {{"ID", 1}, {"ISEMRINO", 1}, {"ISLEM", 240}, {"TARIH", kDay}, {"KAYITTARIHI", kDay}, {"PERSONEL", 3}});
    for (int miktar : {4, 6})
        Insert("TBLSTOKURETIMISEMRIHAREKETDETAY", {{"BASLIKID", 1}, {"MIKTAR", miktar}});

    const QList<QVariantMap> rows = Rows("SELECT * FROM STOKHAREKET WHERE ISLEMTIPI = 240");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), 10);
    EXPECT_EQ(rows[0]["BIRIMID"].toInt(), 90);
    // The receipt is written to warehouse 1 as GIRISDEPO. The sum over all warehouses below then
    // shows that the quantity was not counted a second time elsewhere.
    EXPECT_EQ(Value("SELECT DEPOID FROM STOKDURUMU WHERE ISLEMTIPI = 240").toInt(), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT SUM(DEPO) FROM DEPOSTOKDURUMU WHERE STOKID = 9").toDouble(), 10);
}

struct TOpeningCase {
    const char* view;
    int modul;
    const char* opening; // condition selecting the opening row
    const char* yearColumn; // "" when the view has none
};

const TOpeningCase kOpeningCases[] = {
    {"STOKHAREKET", 2, "ISLEMTIPI = -1", ""},
    {"BANKAHAREKET", 3, "ISLEM = -1", "YIL"},
    {"KASAHAREKET", 35, "ISLEMTIPI = -1", ""},
    {"CARIDOKUM", 1, "ISLEMTIPI = -1", "YIL"},
    {"DEPOIPLIKHAREKET", 2, "ISLEMTIPI = -1", ""},
};

TEST_F(PeriodViews, OpeningRowsAreDatedByThePeriodMarker)
{
    const int year = QDate::currentDate().year();
    // A marker is a TBLDEVIR row with MODULID -99999 whose KARTNO is the year. Without one,
    // openings are dated 1 January of the current year at one second past midnight; with one,
    // midnight of that year's first day; with 2024 and 2025 together, the views take 2025.
    const struct {
        QList<int> markers;
        QString date;
        int year;
    } markerCases[] = {
        {{}, CurrentYearStart("00:00:01"), year},
        {{2025}, "2025-01-01 00:00:00", 2025},
        {{2024, 2025}, "2025-01-01 00:00:00", 2025}, // a second marker must not break the views
    };
    for (const auto& m : markerCases) {
        connection.Execute("DELETE FROM TBLDEVIR");
        for (int marker : m.markers)
            Insert("TBLDEVIR", {{"MODULID", -99999}, {"KARTNO", marker}});
        for (const TOpeningCase& c : kOpeningCases) {
            SCOPED_TRACE(std::string(c.view) + " markers " + std::to_string(m.markers.size()));
            Insert("TBLDEVIR", {{"MODULID", c.modul}, {"KARTNO", 5}, {"DEVIR", 10}, {"TLDEVIR", 10},
                                {"DOVIZDEVIR", 10}, {"PB", 0}, {"KUR", 1}});
            const QList<QVariantMap> rows = Rows(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(c.view, c.opening));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0]["TARIH"].toString(), m.date);
            if (*c.yearColumn) {
                EXPECT_EQ(rows[0][c.yearColumn].toInt(), m.year);
            }
            // STOKHAREKET and DEPOIPLIKHAREKET both read module 2, so a row left behind would give
            // the later view two opening rows. The markers stay, since they have another MODULID.
            connection.Execute(QStringLiteral("DELETE FROM TBLDEVIR WHERE MODULID = %1").arg(c.modul));
        }
    }
}

TEST_F(PeriodViews, ForeignOpeningStockTakesThePeriodsFirstRate)
{
    StockCard(7, 70);
    Unit(70, 7, 1);
    // The marker sets the period start to 2025-01-01, and the rate below is found because it lies
    // on that very day.
    Insert("TBLDEVIR", {{"MODULID", -99999}, {"KARTNO", 2025}});
    Insert("TBLDEVIR", {{"MODULID", 2}, {"KARTNO", 7}, {"DEVIR", 3}, {"TLDEVIR", 4}, {"PB", 1}, {"BIRIMID", 70}});
    Insert("TBLDEVIR", {{"MODULID", 2}, {"KARTNO", 7}, {"DEVIR", -2}, {"TLDEVIR", 4}, {"PB", 2}, {"BIRIMID", 70}});
    // ALIS and SATIS differ, so KUR 31 shows that SATIS is used. Currency 2 has no rate and falls
    // back to 1.
    Insert("TBLKURLAR", {{"TARIH", "2025-01-01 00:00:00"}, {"DOVIZID", 1}, {"ALIS", 30}, {"SATIS", 31}});
    const QList<QVariantMap> rows = Rows("SELECT * FROM STOKHAREKET WHERE ISLEMTIPI = -1 ORDER BY DOVIZID");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0]["KUR"].toDouble(), 31);
    EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[1]["KUR"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(rows[1]["CIKAN"].toDouble(), 2);
}

TEST_F(PeriodViews, OpeningAccountBalanceGoesToItsSide)
{
    // A negative balance goes to ALACAK as a positive amount and a positive one to BORC, while
    // TUTARI holds the amount without its sign.
    const struct {
        double devir;
        double alacak;
        double borc;
        double tutari;
    } cases[] = {{-50, 50, 0, 50}, {0, 0, 0, 0}, {20, 0, 20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devir);
        connection.Execute("DELETE FROM TBLDEVIR");
        Insert("TBLDEVIR", {{"MODULID", 1}, {"KARTNO", 5}, {"DEVIR", c.devir}, {"TLDEVIR", c.devir},
                            {"DOVIZDEVIR", c.devir}, {"PB", 0}, {"KUR", 1}});
        const QList<QVariantMap> rows = Rows("SELECT * FROM CARIDOKUM");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows[0]["ALACAK"].toDouble(), c.alacak);
        EXPECT_DOUBLE_EQ(rows[0]["BORC"].toDouble(), c.borc);
        EXPECT_DOUBLE_EQ(rows[0]["TLALACAK"].toDouble(), c.alacak);
        EXPECT_DOUBLE_EQ(rows[0]["CARIALACAK"].toDouble(), c.alacak);
        EXPECT_DOUBLE_EQ(rows[0]["TUTARI"].toDouble(), c.tutari);
        EXPECT_EQ(rows[0]["DOVIZ"].toString(), "TL");
    }
}

TEST_F(PeriodViews, PassedOnChequeShowsCiroWithDateAndAccount)
{
    Account(5, "VEREN FİRMA");
    Account(6, "ALICI FİRMA");
    // The cheque comes in on voucher 1 from account 5 and goes out on voucher 2 to account 6. The
    // outgoing line has ISLEM 9 and names the cheque through EVRAKID 11.
    Insert("TBLCARIGIRIS", {{"KARTNO", 1}, {"CARIID", 5}, {"TARIH", "2025-02-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLCEKGIRIS", {{"ID", 11}, {"BASLIKID", 1}, {"STATUS", 3}, {"TUTARI", 100}, {"DOVIZID", 0}});
    Insert("TBLCARICIKIS", {{"KARTNO", 2}, {"CARIID", 6}, {"TARIH", kDay}, {"DELETED", 0}});
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 2}, {"ISLEM", 9}, {"EVRAKID", 11}, {"TUTAR", 100}});

    const QList<QVariantMap> rows = Rows("SELECT * FROM TUMEVRAKLAR WHERE ISLEM = 1");
    ASSERT_EQ(rows.size(), 1);
    // Each group of four backslashes in the source is two in the text.
    EXPECT_EQ(rows[0]["DURUM"].toString(), QStringLiteral("Ciro\\\\04.03.2025\\\\ALICI FİRMA"));
    EXPECT_EQ(rows[0]["GFIRMAADI"].toString(), QStringLiteral("VEREN FİRMA"));
    EXPECT_EQ(rows[0]["CCARIID"].toInt(), 6);
    EXPECT_EQ(rows[0]["CISLEMNO"].toInt(), 2);
    EXPECT_EQ(rows[0]["TAHSILKARTNO"].toInt(), -1);
    EXPECT_EQ(rows[0]["PARABIRIMI"].toString(), "TL");
}

TEST_F(PeriodViews, CollectedChequesBondsAndInstalmentsEnterTheCashBox)
{
    Account(5, "MÜŞTERİ");
    Insert("TBLCARIGIRIS", {{"KARTNO", 1}, {"CARIID", 5}, {"TARIH", "2025-02-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLCEKGIRIS", {{"ID", 11}, {"BASLIKID", 1}, {"STATUS", 1}});
    Insert("TBLSENETGIRIS", {{"ID", 12}, {"BASLIKID", 1}, {"STATUS", 1}});
    Insert("TBLCARIGIRISDETAY", {{"ID", 13}, {"BASLIKID", 1}, {"ISLEM", 8}, {"STATUS", 1}});
    Insert("TBLCARIGIRISTAHSIL", {{"KARTNO", 3}, {"CARIID", 5}, {"TARIH", kDay}, {"BELGENO", "T1"}, {"DELETED", 0},
                                  {"KASA", 2}});
    // EVRAKID points into a different table for each islem here: 1 to TBLCEKGIRIS, 2 to
    // TBLSENETGIRIS and 8 to TBLCARIGIRISDETAY.
    const struct {
        int islem;
        int evrakId;
        double tutar;
    } lines[] = {{1, 11, 100}, {2, 12, 40}, {8, 13, 7}};
    for (const auto& l : lines)
        Insert("TBLCARIGIRISTAHSILDETAY", {{"BASLIKID", 3}, {"ISLEM", l.islem}, {"EVRAKID", l.evrakId},
                                           {"TUTAR", l.tutar}, {"VADE", kDay}});

    const QList<QVariantMap> rows = Rows("SELECT * FROM KASAHAREKET WHERE ISLEMTIPI = 17 ORDER BY GIREN");
    ASSERT_EQ(rows.size(), 3);
    // Sorted by amount, so row 0 is the instalment of 7 and row 2 the cheque of 100.
    EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), 7);
    EXPECT_DOUBLE_EQ(rows[2]["GIREN"].toDouble(), 100);
    EXPECT_EQ(rows[2]["KASA"].toInt(), 2);
    // The voucher date and VADE are the same day here, so this text does not show which of the two
    // comes first.
    EXPECT_EQ(rows[2]["ACIKLAMA"].toString(), QStringLiteral("MÜŞTERİ\\\\04.03.2025\\\\T1\\\\04.03.2025"));
}

TEST_F(PeriodViews, CollectionReturnGoesOutAndPaymentReturnComesIn)
{
    // islemId selects the rows of one voucher table, which lets the rows of earlier cases stay.
    // The return of a payment comes in like a collection, and the return of a collection goes out
    // like a payment.
    const struct {
        const char* voucher;
        int islemId;
        double giren;
        double cikan;
    } cases[] = {{"TBLCARIGIRIS", 1, 10, 0}, {"TBLCARICIKIS", 0, 0, 10}, {"TBLCARICIKISIADE", 11, 10, 0},
                 {"TBLCARIGIRISIADE", 12, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voucher);
        Insert(c.voucher, {{"KARTNO", 1}, {"CARIID", 5}, {"TARIH", kDay}, {"DELETED", 0}});
        Insert(QString(c.voucher) + "DETAY", {{"BASLIKID", 1}, {"ISLEM", 0}, {"TUTAR", 10}, {"ACIKLAMA", "NOT"}});
        const QList<QVariantMap> rows = Rows(QStringLiteral("SELECT * FROM FINANSMANHAREKET WHERE ISLEMID = %1").arg(c.islemId));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows[0]["GIREN"].toDouble(), c.giren);
        EXPECT_DOUBLE_EQ(rows[0]["CIKAN"].toDouble(), c.cikan);
        EXPECT_EQ(rows[0]["ISLEMACIKLAMA"].toString(), QStringLiteral("NAKİT\\NOT"));
    }
}

TEST_F(PeriodViews, MaintenanceVisitTimesAreTexts)
{
    // The minimum time is stored as a date and time, and just its time part is shown.
    Insert("TBLCIHAZLAR", {{"ID", 1}, {"ADI", "KOMPRESÖR"}, {"MINBAKIMSURESI", "1900-01-01 01:30:00"}});
    Insert("TBLPERSONEL", {{"KARTNO", 4}, {"AD", "Ali"}, {"SOYAD", "Işık"}});
    Insert("TBLCIHAZBAKIMBASLIK", {{"ID", 1}, {"CIHAZID", 1}, {"BAKIMYAPAN", 4}, {"BASLAMA", "2025-03-04 09:15:00"},
                                   {"BITIS", "2025-03-04 11:45:30"}, {"BAKIMTIPI", 3}});
    const QList<QVariantMap> rows = Rows("SELECT * FROM CIHAZBAKIMVIEW");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["MINBAKIMSURESI"].toString(), "01:30:00");
    EXPECT_EQ(rows[0]["PERSONEL"].toString(), QStringLiteral("Ali Işık"));
    EXPECT_EQ(rows[0]["TARIH"].toString(), "04.03.2025");
    EXPECT_EQ(rows[0]["SAAT"].toString(), "09:15:00");
    EXPECT_EQ(rows[0]["SURE"].toString(), "02:30:30");
    EXPECT_EQ(rows[0]["SBAKIMTIPI"].toString(), QStringLiteral("ÜÇ AYLIK BAKIM"));
}

} // namespace
