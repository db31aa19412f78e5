/*
 * Runs the statements and write routines behind sale prices, costing, warehouse views, transfer
 * analysis and shelf labels against SQLite, and compares their SQL Server wording as text only. A
 * test first adds cards and units, then passes the names of temporary work tables to the routines
 * and reads the outcome back from the database. Failure cases plant a trigger that aborts an
 * update and then look for unchanged data, which shows that the writes belong to one transaction.
 */
#include "masterdata/stock/depodurum.h"
#include "masterdata/stock/etiket.h"
#include "masterdata/stock/gonderkabul.h"
#include "masterdata/stock/satisfiyat.h"
#include "masterdata/stock/stokmaliyet.h"
#include "masterdata/stock/tests/pricingfixture.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// ---------------------------------------------------------------- sale price proposals

class SatisFiyatTest : public PricingTest {
protected:
    // Creates the work table and runs the build steps in their order: the first inserts the cards,
    // and the cost step updates the rows it left. An empty list puts no limit on the card numbers.
    QString Build(const QString& list = QString())
    {
        const QString t = TempTable("STOKFIYATLARI_1", DefineStokFiyatlariTable);
        for (const QString& step : StokFiyatlariBuildSteps(builder, t, list))
            Conn().Execute(step);
        return t;
    }
    // A card without a row gives an empty map whose fields read as null, since value(0) does not
    // fail on an empty list.
    QVariantMap RowOf(const QString& t, int stokId)
    {
        return Rows("SELECT * FROM " + t + " WHERE STOKID = :S", {{"S", stokId}}).value(0);
    }
};

TEST_F(SatisFiyatTest, ProposesThePriceFromCostWithVatAndTheCardsMargin)
{
    AddKart(1, "A", 100, 0, 20);
    AddKart(2, "B", 50, 0);
    AddKart(3, "C", 0, 18, 30);
    // The unit of card 1 already sells at 125, which over a cost of 100 is a present margin of 25,
    // beside the proposal of 100 * 1.20 = 120.
    Conn().Execute("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = 125 WHERE KARTNO = 10");
    const QString t = Build();
    const QVariantMap a = RowOf(t, 1);
    EXPECT_DOUBLE_EQ(a["ALISFIYATI"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(a["SATISFIYATI"].toDouble(), 120);
    EXPECT_EQ(a["BIRIMID"].toInt(), 10);
    EXPECT_DOUBLE_EQ(a["ORSATISFIYATI"].toDouble(), 125);
    EXPECT_DOUBLE_EQ(a["SIMDIKIORAN"].toDouble(), 25);
    // Card 2 has no margin and card 3 has no cost. Either one leaves the proposed price null, so
    // that it cannot be taken for a price of 0.
    EXPECT_TRUE(RowOf(t, 2)["SATISFIYATI"].isNull());
    EXPECT_DOUBLE_EQ(RowOf(t, 3)["ALISFIYATI"].toDouble(), 0);
    EXPECT_TRUE(RowOf(t, 3)["SATISFIYATI"].isNull());

    // The margin of 10 reaches card 2 alone: 50 * 1.10 = 55. Card 1 keeps the price from its own
    // 20 percent, and card 3 stays without a price because its cost is 0.
    UygulaKarOrani(Conn(), t, 10);
    EXPECT_DOUBLE_EQ(RowOf(t, 1)["SATISFIYATI"].toDouble(), 120);
    EXPECT_DOUBLE_EQ(RowOf(t, 2)["SATISFIYATI"].toDouble(), 55);
    EXPECT_DOUBLE_EQ(RowOf(t, 2)["YKARORANI"].toDouble(), 10);
    EXPECT_TRUE(RowOf(t, 3)["SATISFIYATI"].isNull());
}

TEST_F(SatisFiyatTest, TheCostIncludesVatAndTheShownPriceHasOneDecimal)
{
    // 10 with 18 percent VAT is a cost of 11.8, and the margin of 4.6 percent is taken on that:
    // 11.8 * 1.046 = 12.3428.
    AddKart(1, "A", 10, 18, 4.6);
    const QString t = Build();
    EXPECT_NEAR(RowOf(t, 1)["ALISFIYATI"].toDouble(), 11.8, 1e-9);
    // With -1 as the invoice the grid lists the work table by itself; the row appears although no
    // purchase line exists.
    const auto grid = Rows(StokFiyatlariGridSQL(builder, t, -1));
    ASSERT_EQ(grid.size(), 1);
    EXPECT_DOUBLE_EQ(grid[0]["SATISFIYATI"].toDouble(), 12.3);  // 12.3428 rounded
    EXPECT_EQ(grid[0]["STOKKODU"].toString(), "A");
    EXPECT_EQ(grid[0]["BIRIMADI"].toString(), "ADET");
}

TEST_F(SatisFiyatTest, OnlyTheListedCardsAreReadAndALatestPurchaseLineGivesTheUnit)
{
    AddKart(1, "A", 100, 0, 20);
    AddKart(2, "B", 50, 0, 20);
    AddBirim(11, 1, "KOLİ", "", {{"CARPAN", 12}, {"ID", 11}});
    Insert("TBLALFATBASLIK", {{"KARTNO", 7}, {"TARIH", "2025-01-01 00:00:00"}});
    // Invoice 8 is dated after invoice 7, so card 1 takes unit 11 from it and neither unit 10 of
    // the older line nor its main unit, which is also 10.
    Insert("TBLALFATBASLIK", {{"KARTNO", 8}, {"TARIH", "2025-03-01 00:00:00"}});
    Insert("TBLALFATHAREKET", {{"FATURAID", 7}, {"STOKID", 1}, {"BIRIMID", 10}, {"SIRANO", 1}});
    Insert("TBLALFATHAREKET", {{"FATURAID", 8}, {"STOKID", 1}, {"BIRIMID", 11}, {"SIRANO", 2}});
    Insert("TBLALFATHAREKET", {{"FATURAID", 8}, {"STOKID", 2}, {"BIRIMID", 20}, {"SIRANO", 1}});
    Insert("TBLALFATHAREKET", {{"FATURAID", 8}, {"STOKID", 1}, {"BIRIMID", 11}, {"SIRANO", 3}});
    const QString t = Build("1, 2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM " + t), 2);
    EXPECT_EQ(RowOf(t, 1)["BIRIMID"].toInt(), 11);

    // One row per invoice line, in line order.
    QStringList codes;
    for (const QVariantMap& row : Rows(StokFiyatlariGridSQL(builder, t, 8)))
        codes << row["STOKKODU"].toString() + "/" + row["BIRIMID"].toString();
    EXPECT_EQ(codes.join(","), "B/20,A/11,A/11");
}

TEST(SatisFiyatRules, MarginAndPriceFollowEachOther)
{
    EXPECT_DOUBLE_EQ(FiyatFromKarOrani(100, 20), 120);
    EXPECT_NEAR(KarOraniFromFiyat(100, 150), 50, 1e-4);
    EXPECT_DOUBLE_EQ(KarOraniFromFiyat(100, 100), 0);
    // The plain formula would give 49900 percent for a cost of 0.01 and a price of 5; the function
    // answers 100 for it.
    EXPECT_DOUBLE_EQ(KarOraniFromFiyat(0.01, 5), 100);
    EXPECT_NEAR(KarOraniFromFiyat(80, 60), -25, 1e-4);
}

TEST(SatisFiyatRules, CardListsEnterSqlOnlyAsWholeNumbers)
{
    // An empty list is valid and comes back empty, while nullopt means refusal, so a caller has to
    // tell the two apart. One bad part refuses the whole list. Blanks and leading zeros disappear,
    // " 4 , 05" becoming "4,5".
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {"", QString()},
        {"1,2,3", QString("1,2,3")},
        {" 4 , 05", QString("4,5")},
        {"1,2;3", std::nullopt},
        {"1) OR (1=1", std::nullopt},
        {"1,,2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [list, expected] : cases)
        EXPECT_EQ(WholeNumberList(list, "test"), expected) << list.toStdString();
}

TEST_F(SatisFiyatTest, OkWritesEachPricedUnitInOneTransaction)
{
    AddKart(1, "A", 100, 0, 20);
    AddKart(2, "B", 50, 0);
    AddKart(3, "C", 50, 0);
    Conn().Execute("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = 7, SATISFIYATI2 = 8");
    // Unit 20 comes with the price 0 and is skipped, so its old 7 survives, and unit 30 is not in
    // the list at all. SATISFIYATI2 keeps its 8 everywhere because only the first price is
    // written.
    YazSatisFiyatlari(Conn(), {{10, 120}, {20, 0}});
    EXPECT_EQ(Column("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX ORDER BY KARTNO").join(","), "120,7,7");
    EXPECT_EQ(Column("SELECT SATISFIYATI2 FROM TBLBIRIMLEREX ORDER BY KARTNO").join(","), "8,8,8");

    // Units 10 and 20 have valid new prices and only unit 30 aborts. That 120 and 7 still stand
    // means the good updates were rolled back with the bad one.
    FailUpdatesOf("TBLBIRIMLEREX", "NEW.KARTNO = 30");
    EXPECT_THROW(YazSatisFiyatlari(Conn(), {{10, 200}, {20, 60}, {30, 70}}), DbError);
    EXPECT_EQ(Column("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX ORDER BY KARTNO").join(","), "120,7,7");
}

TEST_F(SatisFiyatTest, TheSqlServerFormKeepsTheHintsAndTopOne)
{
    // The builder composes text without a connection, so the index hints, TOP 1 and the # table
    // name can be checked with no server at hand.
    TMSSQLTable d;
    const QStringList steps = StokFiyatlariBuildSteps(d, "#STOKFIYATLARI_1", "5");
    EXPECT_EQ(steps[0].toStdString(),
              "INSERT INTO #STOKFIYATLARI_1(STOKID, BIRIMID, KARORANI, YKARORANI) SELECT KARTNO, ANABIRIM, ISNULL(KARORANI, 0), "
              "ISNULL(KARORANI, 0) FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) WHERE KARTNO IN(5)");
    // The two blanks before TOP 1 belong to the text that the builder yields, so the comparison
    // has to keep them.
    EXPECT_TRUE(steps[1].contains("ISNULL((SELECT  TOP 1 MALIYET * ((100.00 + KDV) / 100.00) FROM TBLSTOKLAR WHERE KARTNO = "
                                  "#STOKFIYATLARI_1.STOKID), 0)"))
        << steps[1].toStdString();
    const QString grid = StokFiyatlariGridSQL(d, "#T", 9);
    EXPECT_TRUE(grid.contains("FROM  #T T\nLEFT OUTER JOIN TBLALFATHAREKET H WITH(INDEX=TBLALFATHAREKET_FATURAID) ON H.STOKID = T.STOKID"));
    EXPECT_TRUE(grid.endsWith("WHERE H.FATURAID = 9\nORDER BY H.SIRANO"));
}

// ---------------------------------------------------------------- costing and the price grid

class MaliyetTest : public PricingTest {
protected:
    // The default prices 1, 9 and 5 differ from each other and from the last price used, so a
    // written cost tells which column it was read from.
    void Analiz(int stokNo, const QVariant& son, double min = 1, double max = 9, double ort = 5)
    {
        Insert("STOKANALIZ", {{"STOKNO", stokNo}, {"MINALF", min}, {"MAXALF", max}, {"ORTALF", ort}, {"SONALF", son}});
    }
    QString Maliyetler() { return Column("SELECT MALIYET FROM TBLSTOKLAR ORDER BY KARTNO").join(","); }
};

TEST_F(MaliyetTest, EachOptionWritesItsPriceWithVatWhenAsked)
{
    AddKart(1, "A", 3, 18);
    AddKart(2, "B", 3, 8);
    Analiz(1, 10);
    Analiz(2, QVariant());  // never bought
    struct Case {
        TMaliyetSecenek secenek;
        bool kdvDahil;
        const char* expected;
    };
    // VAT is added at each card's own rate: 9 becomes 10.62 with 18 percent and 9.72 with 8
    // percent. The missing last price of card 2 is written as 0 and replaces its old cost of 3.
    // Each case overwrites both cards, so the cases do not depend on their order.
    for (const Case& c : {Case{TMaliyetSecenek::Son, false, "10,0"}, Case{TMaliyetSecenek::Son, true, "11.8,0"},
                          Case{TMaliyetSecenek::EnDusuk, false, "1,1"}, Case{TMaliyetSecenek::EnYuksek, true, "10.62,9.72"},
                          Case{TMaliyetSecenek::Ortalama, false, "5,5"}}) {
        QStringList seen;
        // The callback reports progress by block and not by card: two cards bring a single call,
        // with the CINSI of the first.
        Maliyetlendir(Conn(), builder, c.secenek, c.kdvDahil, [&](const QString& cinsi) { seen << cinsi; });
        EXPECT_EQ(Maliyetler(), c.expected) << int(c.secenek) << c.kdvDahil;
        EXPECT_EQ(seen.join(","), "A cinsi");  // one block
    }
    // The cost is rounded to four decimals even when no VAT is added.
    EXPECT_DOUBLE_EQ(MaliyetDegeri(10.00005, 0, false), 10.0001);
}

TEST_F(MaliyetTest, AFailureInTheMiddleLeavesEveryCostAsItWas)
{
    for (int k = 1; k <= 3; ++k) {
        AddKart(k, "K" + QString::number(k), 3, 0);
        Analiz(k, 10 * k);
    }
    // Card 2 stands between two cards that could be written, so 3,3,3 shows that no card keeps a
    // new cost, whichever of them came before the failure.
    FailUpdatesOf("TBLSTOKLAR", "NEW.KARTNO = 2");
    EXPECT_THROW(Maliyetlendir(Conn(), builder, TMaliyetSecenek::Son, false), DbError);
    EXPECT_EQ(Maliyetler(), "3,3,3");
}

TEST_F(MaliyetTest, TheSqlServerReadGoesThroughTheTableFunction)
{
    // On SQL Server STOKANALIZ is a function, called with dbo. and parentheses, whereas the SQLite
    // tests read a table of that name which the fixture creates.
    EXPECT_EQ(MaliyetOkumaSQL(TMSSQLTable(), TMaliyetSecenek::Son).toStdString(),
              "Select STOKNO, S.KDV, S.CINSI, ISNULL(SONALF, 0) AS FIYAT From dbo.STOKANALIZ() SA LEFT OUTER JOIN TBLSTOKLAR S "
              "WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = SA.STOKNO");
}

TEST_F(MaliyetTest, APriceGridRowWritesItsUnitsPricesAndItsCardsVat)
{
    AddKart(1, "A", 3, 8);
    AddBirim(11, 1, "KOLİ", "", {{"ID", 11}, {"SATISFIYATI1", 40}});
    AddKart(2, "B", 3, 8);
    // The grid has one row per unit, so card 1 comes twice. Ordering by unit number puts units 10,
    // 11 and 20 at indexes 0, 1 and 2, on which the checks below rely.
    QList<QVariantMap> rows = Rows(TopluFiyatGridSQL() + " ORDER BY B.KARTNO");
    ASSERT_EQ(rows.size(), 3);
    QVariantMap row = rows[0];
    row["KDV"] = 18;
    row["SATISFIYATI1"] = 5.5;
    TopluFiyatSatirYaz(Conn(), row);
    rows = Rows(TopluFiyatGridSQL() + " ORDER BY B.KARTNO");
    EXPECT_EQ(rows[0]["KDV"].toInt(), 18);
    EXPECT_EQ(rows[1]["KDV"].toInt(), 18);  // the same card's other unit
    EXPECT_EQ(rows[2]["KDV"].toInt(), 8);
    EXPECT_DOUBLE_EQ(rows[0]["SATISFIYATI1"].toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(rows[1]["SATISFIYATI1"].toDouble(), 40);

    // The unit's update is undone when the card's fails.
    FailUpdatesOf("TBLSTOKLAR", "1");
    row = rows[2];
    row["SATISFIYATI1"] = 9;
    EXPECT_THROW(TopluFiyatSatirYaz(Conn(), row), DbError);
    // The comparison is with the value read before the failure, which need not be a number because
    // AddKart gives its unit no price.
    EXPECT_EQ(Value("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX WHERE KARTNO = 20"), rows[2]["SATISFIYATI1"]);
}

// ---------------------------------------------------------------- warehouse views

class DepoDurumTest : public PricingTest {
protected:
    // The base SetUp has to come first, as it creates the tables filled here. Warehouse 3 is
    // deleted but has a name, and warehouse 4 is live but holds no stock, so the tests can tell
    // these two cases apart.
    void SetUp() override
    {
        PricingTest::SetUp();
        Insert("TBLDEPOLAR", {{"KARTNO", 1}, {"KOD", "M"}, {"ACIKLAMA", "MERKEZ"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "A1"}, {"ACIKLAMA", "ARAÇ 1"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 3}, {"KOD", "ESKI"}, {"ACIKLAMA", "ESKİ"}, {"DELETED", 1}});
        Insert("TBLDEPOLAR", {{"KARTNO", 4}, {"KOD", "BOS"}, {"ACIKLAMA", "BOŞ"}, {"DELETED", 0}});
        AddKart(1, "A", 1, 8);
        AddKart(2, "B", 1, 8);
        Depo(1, 1, 10);
        Depo(1, 2, 5);
        Depo(2, 2, 3);
    }
    void Depo(int stok, int depo, double miktar) { Insert("DEPOSTOKDURUMU", {{"STOKID", stok}, {"DEPOID", depo}, {"DEPO", miktar}}); }
    // Joins the named fields of each row with slashes, in the order of the semicolon list. A null
    // or unknown field becomes an empty text, so the positions stay the same.
    QStringList Lines(const QString& sql, const QString& fields, const SqlParams& params = {})
    {
        QStringList lines;
        for (const QVariantMap& row : Rows(sql, params)) {
            QStringList values;
            for (const QString& f : fields.split(";"))
                values << row[f].toString();
            lines << values.join("/");
        }
        return lines;
    }
};

TEST_F(DepoDurumTest, TheDistributionCountsDeletedWarehousesInTheMainUnit)
{
    // 30 pieces in a main unit of 12 are 30 / 12 = 2.5. They lie only in warehouse 3, so the line
    // with ESKİ proves that a deleted warehouse is still counted.
    AddKart(3, "C", 1, 8);
    Conn().Execute("UPDATE TBLBIRIMLEREX SET CARPAN = 12 WHERE KARTNO = 30");
    Depo(3, 3, 30);
    EXPECT_EQ(Lines(DepoDagilimSQL(builder) + " ORDER BY S.STOKKODU, A.DEPOID", "STOKKODU;DEPOADI;DEPO").join(" | "),
              "A/MERKEZ/10 | A/ARAÇ 1/5 | B/ARAÇ 1/3 | C/ESKİ/2.5");
}

TEST_F(DepoDurumTest, OneWarehouseOffersOnlyLiveOnesAndShowsItsStocks)
{
    EXPECT_EQ(Lines(DepolarSQL(), "ACIKLAMA").join(","), "MERKEZ,ARAÇ 1,BOŞ");
    EXPECT_EQ(Lines(DepoDetaySQL(builder) + " ORDER BY S.STOKKODU", "STOKKODU;DEPO;BIRIMADI", {{"KARTNO", 2}}).join(","),
              "A/5/ADET,B/3/ADET");
    // A live warehouse without stock gives no row at all, not rows with a quantity of 0.
    EXPECT_TRUE(Rows(DepoDetaySQL(builder), {{"KARTNO", 4}}).isEmpty());
}

TEST_F(DepoDurumTest, TheStockListShowsTheCounterInTheMainUnit)
{
    // Card 1 shows (30 - 6) / 12 = 2. For card 2 the difference is 0, and the CASE answers 0
    // without dividing by CARPAN.
    Conn().Execute("UPDATE TBLSTOKLAR SET GIREN = 30, CIKAN = 6 WHERE KARTNO = 1");
    Conn().Execute("UPDATE TBLBIRIMLEREX SET CARPAN = 12 WHERE KARTNO = 10");
    Conn().Execute("UPDATE TBLSTOKLAR SET GIREN = 0, CIKAN = 0 WHERE KARTNO = 2");
    EXPECT_EQ(Lines(StokListesiSQL() + " ORDER BY STOKKODU", "STOKKODU;DEPO").join(","), "A/2,B/0");
    EXPECT_TRUE(StokListesiSQL().contains("CASE WHEN (Coalesce(GIREN, 0) - Coalesce(CIKAN, 0)) = 0 THEN 0 ELSE "
                                          "(Coalesce(GIREN, 0) - Coalesce(CIKAN, 0)) / B.CARPAN END AS DEPO"));
}

// ---------------------------------------------------------------- transfer analysis

class GonderKabulTest : public PricingTest {
protected:
    // Card 1 has pieces as unit 10 and boxes of 12 as unit 11, so that a slip in boxes can be set
    // against one in pieces. The work table is created once per test and used by every Analyse
    // call in it.
    void SetUp() override
    {
        PricingTest::SetUp();
        Insert("TBLDEPOLAR", {{"KARTNO", 1}, {"KOD", "M"}, {"ACIKLAMA", "MERKEZ"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "A1"}, {"ACIKLAMA", "ARAÇ 1"}, {"DELETED", 0}});
        Insert("TBLPERSONEL", {{"KARTNO", 1}, {"AD", "ALİ"}, {"SOYAD", "KAYA"}});
        Insert("TBLPERSONEL", {{"KARTNO", 2}, {"AD", "AYŞE"}, {"SOYAD", "ER"}});
        AddKart(1, "A", 1, 8);
        AddBirim(11, 1, "KOLİ", "", {{"CARPAN", 12}, {"ID", 11}});
        AddKart(2, "B", 1, 8);
        table = TempTable("HAREKETLER_1", DefineHareketlerTable);
    }
    // Writes a slip with a single line. The kind, HAREKET for sending or KABUL for accepting,
    // becomes part of both table names, so the two kinds number their slips separately. The route
    // is fixed from warehouse 1 to warehouse 2, which makes slips of one card fall on the same
    // result row.
    void Slip(const char* kind, int no, const QString& tarih, int personel, int deleted, int stok, int birim, double miktar)
    {
        const QString k = QLatin1String(kind);
        Insert("TBLDEPO" + k + "BASLIK", {{"KARTNO", no}, {"TARIH", tarih}, {"PERSONELID", personel}, {"DEPOID", 1},
                                          {"GIRDEPOID", 2}, {"DELETED", deleted}});
        Insert("TBLDEPO" + k + "HAREKET", {{"FATURAID", no}, {"STOKID", stok}, {"BIRIMID", birim}, {"MIKTARI", miktar}});
    }
    QStringList Analyse(const QDate& day)
    {
        // Filling also discards what an earlier call left: the second day analysed in one test
        // shows no row of the first.
        GonderKabulDoldur(Conn(), builder, table, day);
        QStringList lines;
        for (const QVariantMap& r : Rows(GonderKabulSelect(builder, table)))
            lines << QStringList{r["STOKKODU"].toString(), r["CIKISDEPO"].toString(), r["GIRISDEPO"].toString(),
                                 r["GONDEREN"].toString(), r["KABULEDEN"].toString(), r["GONDERILEN"].toString(),
                                 r["KABULEDILEN"].toString(), r["FARK"].toString(), r["DURUM"].toString()}
                         .join("/");
        return lines;
    }
    QString table;
};

TEST_F(GonderKabulTest, BoxesSentAndPiecesAcceptedMeetOnOneRow)
{
    // 2 boxes of 12 are 24 pieces sent against 24 accepted, so the difference is 0 and the state
    // TAM. Card 2 has 0 sent and 4 accepted on that day; sent minus accepted is -4, which is
    // FAZLA, and the sender nobody recorded is shown as BİLİNMİYOR.
    Slip("HAREKET", 1, "2025-06-10 09:30:00", 1, 0, 1, 11, 2);
    Slip("KABUL", 1, "2025-06-10 16:00:00", 2, 0, 1, 10, 24);
    Slip("KABUL", 2, "2025-06-10 16:00:00", 2, 0, 2, 20, 4);   // nothing sent
    Slip("HAREKET", 3, "2025-06-10 10:00:00", 1, 1, 2, 20, 9);  // deleted
    Slip("HAREKET", 4, "2025-06-11 10:00:00", 1, 0, 2, 20, 9);  // another day
    EXPECT_EQ(Analyse(QDate(2025, 6, 10)).join(" | "),
              "A/MERKEZ/ARAÇ 1/ALİ KAYA/AYŞE ER/24/24/0/TAM | B/MERKEZ/ARAÇ 1/BİLİNMİYOR/AYŞE ER/0/4/-4/FAZLA");
    // On the 11th only slip 4 counts: 9 sent and nothing accepted leave a difference of 9, which
    // is EKSİK.
    EXPECT_EQ(Analyse(QDate(2025, 6, 11)).join(" | "), "B/MERKEZ/ARAÇ 1/ALİ KAYA/BİLİNMİYOR/9/0/9/EKSİK");
}

TEST(GonderKabulText, TheSqlServerBatchBindsTheDayAndUsesItsOwnTable)
{
    // The day is bound once into @Tarih and compared in style 104, dd.mm.yyyy, so the time of a
    // slip plays no part. Each fragment is sought separately, and the text between fragments may
    // change without failing the test.
    const QString batch = GonderKabulBatchText();
    for (const char* line : {"Set DateFormat DMY\r\nDeclare @Tarih DateTime\r\nSet @Tarih = :TARIH\r\n",
                             "Create Table #HAREKETLER(", "CONVERT(VARCHAR(10), B.TARIH, 104) = CONVERT(VARCHAR(10), @Tarih, 104)",
                             "H.MIKTARI * ISNULL(U.CARPAN, 1)", "ISNULL(B.DELETED, 0) = 0",
                             "UPDATE #HAREKETLER SET KABULEDEN = ISNULL((SELECT  TOP 1 KABULEDEN FROM #HAREKETLER H WHERE "
                             "H.STOKID = #HAREKETLER.STOKID AND H.CIKISDEPO = #HAREKETLER.CIKISDEPO AND H.GIRISDEPO = "
                             "#HAREKETLER.GIRISDEPO AND H.KABULEDEN > 0), 0) WHERE KABULEDEN < 1",
                             "ISNULL(GP.AD + ' ' + GP.SOYAD, 'BİLİNMİYOR') AS GONDEREN", "\r\nDrop Table #HAREKETLER"})
        EXPECT_TRUE(batch.contains(QString::fromUtf8(line))) << line << "\n" << batch.toStdString();
}

// ---------------------------------------------------------------- shelf labels

class EtiketTest : public PricingTest {
protected:
    // Card 1 gets units 10 (barcode 86910) and 11 (KOLI1), card 2 gets unit 20 (86920), and the
    // label list starts empty. The feed has the fixed name STOKLAR, by which the tests also read
    // it.
    void SetUp() override
    {
        PricingTest::SetUp();
        AddKart(1, "A", 1, 8);
        AddKart(2, "B", 1, 8);
        AddBirim(11, 1, "KOLİ", "KOLI1", {{"ID", 11}});
        etiket = TempTable("ETIKETSTOK_1", DefineEtiketStokTable);
        feed = TempTable("STOKLAR", DefineEtiketFeedTable);
    }
    // Gives each listed unit as number:count in the order of adding, with a dash for a null count.
    QString Listed() { return Column("SELECT BIRIMID || ':' || COALESCE(ADET, '-') FROM " + etiket + " ORDER BY ID").join(","); }
    QString etiket, feed;
};

TEST_F(EtiketTest, ABarcodeAddsItsUnitOnce)
{
    // The result tells whether a row was added: false for a unit already listed and equally for a
    // barcode that no unit has. The quote in the third barcode must be searched for as text, or
    // the condition would hold for every unit.
    EXPECT_TRUE(EtiketBarkodEkle(Conn(), builder, etiket, "86910", 3));
    EXPECT_FALSE(EtiketBarkodEkle(Conn(), builder, etiket, "86910", 3));
    EXPECT_FALSE(EtiketBarkodEkle(Conn(), builder, etiket, "YOK' OR '1'='1", 3));
    EXPECT_EQ(Listed(), "10:3");
    const auto grid = Rows(EtiketGridSQL(etiket));
    ASSERT_EQ(grid.size(), 1);
    EXPECT_EQ(grid[0]["STOKKODU"].toString(), "A");
    EXPECT_EQ(grid[0]["EKLE"].toInt(), 0);
}

TEST_F(EtiketTest, PickedUnitsAndChangedCardsAreAdded)
{
    EtiketBarkodEkle(Conn(), builder, etiket, "86910", 1);
    // Unit 10 is on the list already, so only 11 and 20 are offered.
    EXPECT_EQ(Column(EtiketStokSecSQL(builder, etiket)).join(","), "11,20");
    // Only unit 11 is new; unit 10 keeps its count of 1 and does not take the 2.
    EtiketBirimleriEkle(Conn(), etiket, "10,11", 2);
    EXPECT_EQ(Listed(), "10:1,11:2");
    // The semicolon makes the list invalid, and nothing is added, not even the valid 20 before it.
    EtiketBirimleriEkle(Conn(), etiket, "20;1", 2);
    EXPECT_EQ(Listed(), "10:1,11:2");
    // Adding by card takes all units of the card without looking for those already listed, and
    // leaves the count null. Units 10 and 11 therefore stand on the list twice.
    EtiketStoklariEkle(Conn(), builder, etiket, "1");
    EXPECT_EQ(Listed(), "10:1,11:2,10:-,11:-");
}

TEST_F(EtiketTest, TheFeedRepeatsEachUnitByItsCount)
{
    // A count of 2 gives two SELECTs of unit 10, a null count gives one label and 0 gives none.
    // The carriage returns and the double blank are part of the text compared.
    EXPECT_EQ(EtiketFeedInsertSQL(feed, {{10, 2}, {11, QVariant()}, {20, 0}}).toStdString(),
              "INSERT INTO temp.STOKLAR  SELECT 10 UNION ALL \r SELECT 10 UNION ALL \r SELECT 11");
    // With no positive count there is no row to insert, and the text is empty instead of an INSERT
    // without a SELECT.
    EXPECT_TRUE(EtiketFeedInsertSQL(feed, {{20, 0}, {10, -1}}).isEmpty());
    // This leftover row has to vanish: EtiketFeedYaz empties the feed before filling it, and does
    // so as well when no label follows, as the last call shows.
    Conn().Execute("INSERT INTO " + feed + " VALUES (99)");
    EtiketFeedYaz(Conn(), feed, {{10, 2}, {11, QString()}, {20, 0}});
    EXPECT_EQ(Column("SELECT BIRIMID FROM STOKLAR ORDER BY BIRIMID").join(","), "10,10,11");
    EtiketFeedYaz(Conn(), feed, {{20, 0}});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STOKLAR"), 0);
}

TEST_F(EtiketTest, ThePriceChangedPickerListsByTheChosenPriceAndAppends)
{
    const QString fiyat = TempTable("FIYATTABLE_1", DefineFiyatTable);
    // Card 1 changed on the day asked for and card 2 one day later. The 2 passed to the statement
    // selects the date column SATF2DTARIH.
    Conn().Execute("UPDATE TBLSTOKLAR SET SATF2DTARIH = '2025-06-10 12:00:00' WHERE KARTNO = 1");
    Conn().Execute("UPDATE TBLSTOKLAR SET SATF2DTARIH = '2025-06-11 12:00:00' WHERE KARTNO = 2");
    const QString sql = FiyatDegisenListeleSQL(builder, fiyat, 2, QDateTime(QDate(2025, 6, 10), QTime(0, 0)),
                                               QDateTime(QDate(2025, 6, 10), QTime(23, 59)));
    EXPECT_TRUE(sql.contains("SATF2DTARIH >= '2025-06-10 00:00:00' AND SATF2DTARIH <= '2025-06-10 23:59:00'")) << sql.toStdString();
    Conn().Execute(sql);
    // The second run adds card 1 again, because the statement neither empties the table nor skips
    // cards already in it.
    Conn().Execute(sql);
    EXPECT_EQ(Column("SELECT KARTNO FROM " + fiyat).join(","), "1,1");
    EXPECT_TRUE(FiyatDegisenListeleSQL(TMSSQLTable(), "#F", 1, QDateTime(QDate(2025, 6, 10), QTime(8, 5)), QDateTime())
                    .startsWith(" Set DateFormat DMY  INSERT INTO #F(SEC, KARTNO, STOKKODU, CINSI)"));
}

}  // namespace
