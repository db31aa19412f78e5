/*
 * Tests how protocols price document lines and add campaign gifts. A protocol has a type, a
 * validity period, conditions on the account, and rows for stocks or campaigns; FindCariProtokol()
 * returns the number of the matching one, or -1. The tests store such rows through the fixture's
 * helpers, open a document, pick a stock by number, barcode or import, and read the resulting
 * lines. Protocol rows are stored before the stock is picked, because that is when price, discount
 * and gift are decided. Two plain tests check the rule functions and the SQL Server text without a
 * form.
 */
#include "documents/protokolkurallari.h"
#include "documents/tests/testkalem.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/operationhooks.h"

#include <QFile>

using namespace zd;

namespace {

QDate March(int day) { return QDate(2024, 3, day); }

}  // namespace

// Account 1 gives 7 % on sales and 3 % on purchases.
class ProtokolTest : public KalemDataTest {
protected:
    // The two discounts differ so that a line shows which side it was priced from. They are
    // written as text, which the pricing has to turn into numbers.
    void SetUp() override
    {
        KalemDataTest::SetUp();
        Conn().Execute(QStringLiteral("UPDATE TBLCARI SET SATISISKONTO = '7', ALISISKONTO = '3' WHERE KARTNO = 1"));
    }
};

// Validity is counted in calendar days of today's date; the document's date plays no part.
TEST_F(ProtokolTest, ASalesProtocolIsCurrentFromItsFirstThroughItsLastDay)
{
    const int protokol = Protokol(0, March(1), March(31));
    CariKosul(protokol, 0, 4, QStringLiteral("C001"));
    // Both end days count: the clock stands at 23:59, so on March 31 the protocol is still current
    // one minute before it ends. The other two rows are the days just outside the period; 2024 has
    // a February 29.
    const struct {
        QDate today;
        bool current;
    } cases[] = {{March(1), true}, {March(31), true}, {QDate(2024, 4, 1), false}, {QDate(2024, 2, 29), false}};
    for (const auto& c : cases) {
        Clock::SetFixed(QDateTime(c.today, QTime(23, 59)));
        auto form = Open(ftSatis);
        EditRow(*form->baslikQ);
        // June 15 lies outside the period in every case, so a lookup that used the document's date
        // would never find the protocol.
        form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(QDate(2024, 6, 15), QTime(0, 0)));
        EXPECT_EQ(form->FindCariProtokol(0), c.current ? protokol : -1) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(form->FindCariProtokol(1), -1) << "a sales protocol is no purchase protocol";
    }
}

TEST_F(ProtokolTest, TheFirstConditionRowThatHoldsNamesTheProtocol)
{
    const int first = Protokol(0, March(1), March(31));
    const int second = Protokol(0, March(1), March(31));
    const int none = Protokol(0, March(1), March(31));
    // The condition rows are stored in a different order from their protocols. The first row does
    // not hold for account 1, the next one belongs to the second protocol and does, so that one is
    // returned although the first protocol has a matching row as well.
    CariKosul(none, 0, 4, QStringLiteral("C999"));
    CariKosul(second, 1, 0, QStringLiteral("Deniz"));
    CariKosul(first, 0, 4, QStringLiteral("C001"));
    auto form = Open(ftSatis);
    EXPECT_EQ(form->FindCariProtokol(0), second) << "the row stored first wins, not the protocol";
    auto atlas = Open(ftSatis, 2);
    EXPECT_EQ(atlas->FindCariProtokol(0), -1);
}

// Account 1: FIRMAKODU C001, FIRMAADI "Deniz Gıda", no city.
TEST_F(ProtokolTest, AccountConditionsByColumnAndComparison)
{
    // Read against C001, the operands behave as follows: 0 starts with, 1 ends with, 2 contains, 3
    // does not contain, 4 equals, 5 differs, 6 is empty, 7 is not empty, while 8 and 9 compare by
    // order, so C001 passes 8 against C000 and fails 9. The percent sign is matched literally and
    // not as a wildcard, and a quote in the value must not break the lookup. Field -1 and operand
    // 10 simply never hold; they are no error.
    const struct {
        int field;
        int operand;
        const char* value;
        bool holds;
    } cases[] = {
        {0, 0, "C0", true},      {0, 0, "0", false},        {0, 1, "01", true},        {1, 2, "niz G", true},
        {1, 3, "niz", false},    {1, 3, "Atlas", true},     {0, 4, "C001", true},      {0, 5, "C001", false},
        {12, 6, "", true},       {12, 7, "", false},        {0, 7, "", true},          {0, 8, "C000", true},
        {0, 9, "C000", false},   {0, 2, "%", false},        {1, 4, "O'Neil", false},   {14, 4, "C001", false},
        {-1, 4, "C001", false},  {0, 10, "C001", false},
    };
    for (const auto& c : cases) {
        // Both tables are emptied so that a condition left over from an earlier case cannot answer
        // for this one.
        Conn().Execute(QStringLiteral("DELETE FROM TBLPROTOKOLCARI"));
        Conn().Execute(QStringLiteral("DELETE FROM TBLPROTOKOLBASLIK"));
        const int protokol = Protokol(0, Day1(), Day1());
        CariKosul(protokol, c.field, c.operand, QString::fromUtf8(c.value));
        auto form = Open(ftSatis);
        EXPECT_EQ(form->FindCariProtokol(0) == protokol, c.holds) << c.field << '/' << c.operand << ' ' << c.value;
    }
}

TEST_F(ProtokolTest, WithoutAccountConditionsOrAsTheCashCustomerNothingApplies)
{
    // This protocol has a stock row but no condition on accounts. That does not mean it is for
    // everyone: it applies to nobody.
    const int bare = Protokol(0, Day1(), Day1());
    StokKosul(bare, 0, 0, QStringLiteral("KMP"), 0, 1, 50);
    auto form = Open(ftSatis);
    EXPECT_EQ(form->FindCariProtokol(0), -1);
    const int all = Protokol(0, Day1(), Day1());
    CariKosul(all, 0, 7, QString());
    auto pesin = Open(ftSatis, -1);
    EXPECT_EQ(pesin->FindCariProtokol(0), -1) << "no card, no condition holds";
    // The form was opened, and had already been asked once, before this protocol was stored.
    // Finding it now shows that the lookup reads the tables on each call.
    EXPECT_EQ(form->FindCariProtokol(0), all);
}

// What a picked stock's line takes: the protocol's row, or the account card's discounts.
TEST_F(ProtokolTest, PickedStocksArePricedByTheProtocolRowThatCoversThem)
{
    const int satis = Protokol(0, Day1(), Day1());
    CariKosul(satis, 0, 4, QStringLiteral("C001"));
    // The number after the value tells how the next one is read: 0 makes it a fixed price, 1 a
    // price level. The last number is the discount. So KMP-A costs 5 with 12 % off, while the USD
    // row asks for level 7.
    StokKosul(satis, 0, 4, QStringLiteral("KMP-A"), 0, 5, 12);
    StokKosul(satis, 0, 0, QStringLiteral("USD"), 1, 7, 0);
    const int alis = Protokol(1, Day1(), Day1());
    CariKosul(alis, 0, 4, QStringLiteral("C001"));
    StokKosul(alis, 0, 4, QStringLiteral("ALS-1"), 1, 3, 4);
    // Gives stock 20 a fourth sales price of 45 in currency 1, so the result shows that level 7
    // was really lowered to 4 and that the currency belongs to that level.
    Conn().Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI4 = 45, SATISFIYATIPB4 = 1 WHERE KARTNO = 20"));
    const struct {
        TFaturaType type;
        int stokId;
        double fiyat;
        const char* paraBirimi;
        double iskonto1;
    } cases[] = {
        {ftSatis, 10, 5, "TL", 12},                 // fixed price in the first level's currency
        {ftSatisIrsaliyesi, 20, 45, "USD", 0},     // level 7 is held to 4
        {ftSatis, 11, 4, "TL", 7},                  // not covered: the account's discount
        {ftAlis, 22, 7.5, "USD", 4},                // purchase level 3 in its currency
        {ftVerilenSiparis, 24, 20, "TL", 3},        // not covered on the purchase side
        {ftSatisIade, 10, 10, "TL", 0},             // a return uses neither
    };
    for (const auto& c : cases) {
        // Each case opens a fresh document, because its type decides whether the sales or the
        // purchase protocol is searched.
        auto form = Open(c.type);
        Pick(*form, c.stokId);
        const std::string label = std::string(FaturaTypeTraits(c.type).name) + " " + std::to_string(c.stokId);
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), c.fiyat) << label;
        EXPECT_EQ(form->Detay(QStringLiteral("PARABIRIMI")).AsString(), QLatin1String(c.paraBirimi)) << label;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("ISKONTO1")).AsFloat(), c.iskonto1) << label;
    }
}

TEST_F(ProtokolTest, AFixedPriceIsThePriceOfABoxPickedToo)
{
    const int protokol = Protokol(0, Day1(), Day1());
    CariKosul(protokol, 0, 4, QStringLiteral("C001"));
    // The row matches by the beginning of the stock's name. Its fixed price of 5 is taken for the
    // box as it stands and is not multiplied by the pieces in it.
    StokKosul(protokol, 1, 0, QStringLiteral("Kampanya A"), 0, 5, 0);
    auto form = Open(ftSatis);
    form->satirBirlestir->setChecked(false);
    ASSERT_TRUE(form->FindStokByBarkod(QStringLiteral("BARKODK")));
    form->detayQ->SetRecNo(1);
    EXPECT_EQ(form->Detay(QStringLiteral("BIRIMADI")).AsString(), QStringLiteral("KOLİ"));
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 5);
}

// The unit picker gives no stock number; the line's stock is the one the protocol is asked for.
TEST_F(ProtokolTest, AUnitChangeIsPricedByTheProtocolOfTheLinesStock)
{
    const int protokol = Protokol(0, Day1(), Day1());
    CariKosul(protokol, 0, 4, QStringLiteral("C001"));
    StokKosul(protokol, 0, 4, QStringLiteral("KMP-A"), 0, 5, 12);
    // The hook is shared by the whole program, so it is saved here and put back at the end;
    // otherwise later tests would get this replacement instead of the real picker.
    auto& hook = OperationHooks().SelectBirim;
    const auto saved = hook;
    // Acts as a user who picks the box of 12. The offered price of 100 is there to be overruled:
    // the line has to end with the protocol's 5.
    hook = [](int, int, int& birimId, QString& birimAdi, TSelectStok& stok, int) {
        birimId = 11;
        birimAdi = QStringLiteral("KOLİ");
        stok.Carpan = 12;
        stok.SatisFiati1 = 100;
        return true;
    };
    // The failing case has to stay last, because the renamed table is not renamed back within this
    // test.
    const struct {
        bool failing;
        int birimId;
        double fiyat;
    } cases[] = {{false, 11, 5}, {true, 10, 5}};  // a failing select leaves the piece line as it was
    for (const auto& c : cases) {
        auto form = Open(ftSatis);
        Pick(*form, 10);
        // Renamed only after the pick, so the piece line already has its price of 5. The unit
        // change then fails as a whole: unit 10, factor 1 and the price all stay.
        if (c.failing)
            Conn().Execute(QStringLiteral("ALTER TABLE TBLPROTOKOLSTOK RENAME TO TBLPROTOKOLSTOKESKI"));
        form->OnGetBirim();
        EXPECT_EQ(form->Detay(QStringLiteral("BIRIMID")).AsInteger(), c.birimId) << c.failing;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("CARPAN")).AsFloat(), c.birimId == 11 ? 12 : 1) << c.failing;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), c.fiyat) << c.failing;
    }
    hook = saved;
}

TEST(ProtokolKurallari, PriceLevelsAndGiftCounts)
{
    // The level is cut to a whole number and held between 1 and 4: 2.9 gives 2, 7 gives 4, and 0.5
    // or -3 give 1.
    const std::pair<double, int> levels[] = {{0, 1}, {0.5, 1}, {1, 1}, {2.9, 2}, {4, 4}, {7, 4}, {-3, 1}};
    for (const auto& [fiat, level] : levels)
        EXPECT_EQ(ProtokolFiyatSeviyesi(fiat), level) << fiat;
    // Only full triggers count, each bringing the gift quantity: 29.9 over 10 is 2 full triggers,
    // times 1.5 makes 3. Below one trigger the result is -1, which means no gift figure rather
    // than a gift of zero. Triggers of 0 and 0.5 give -1 as well, so there is no division by zero.
    const struct {
        double base, tetik, hedef, gift;
    } gifts[] = {{25, 10, 1, 2}, {30, 10, 1, 3}, {9.99, 10, 1, -1}, {10, 10, 2, 2}, {12, 10, 1, 1},
                 {29.9, 10, 1.5, 3}, {5, 0.5, 1, -1}, {5, 0, 1, -1}, {21, 10.5, 1, 2}};
    for (const auto& g : gifts)
        EXPECT_DOUBLE_EQ(KampanyaHediyeMiktari(g.base, g.tetik, g.hedef), g.gift) << g.base << '/' << g.tetik;
}

TEST(ProtokolKurallari, TheServerFormsOfTheCurrentProtocolSelect)
{
    const auto mssql = CreateTableBuilder(ssMSSQL);
    // Start, end and today are all reduced to whole days through style 104 text, which keeps the
    // last day valid until midnight. The DMY date format is needed for that text to be read back
    // as day, month, year.
    EXPECT_EQ(CariProtokolSQL(*mssql, 1),
              QStringLiteral("Set DateFormat DMY  Select PROTOKOLID, FIELDNAME, OPERAND, VALUE from TBLPROTOKOLCARI WHERE "
                             "PROTOKOLID IN(Select ID FROM TBLPROTOKOLBASLIK WHERE  TIP = 1 AND  CONVERT(DATETIME, "
                             "CONVERT(VARCHAR, BASLAMA, 104)) <= CONVERT(DATETIME, CONVERT(VARCHAR, GETDATE(), 104)) AND  "
                             "CONVERT(DATETIME, CONVERT(VARCHAR, BITIS, 104)) >= CONVERT(DATETIME, CONVERT(VARCHAR, "
                             "GETDATE(), 104)))"));
    // ALIS selects the purchase price columns, and a level without a currency symbol falls back to
    // the given TL. The price row is that of the stock's main unit, whichever unit the line uses.
    const QString price = ProtokolFiyatSQL(*mssql, QStringLiteral("TBLPROTOKOLSTOK"), 4, 9, QStringLiteral("ALIS"),
                                           QStringLiteral("TL"));
    EXPECT_TRUE(price.contains(QStringLiteral("ISNULL(D3.SEMBOL, 'TL') AS S3"))) << price.toStdString();
    EXPECT_TRUE(price.contains(QStringLiteral("D4.KARTNO = B.ALISFIYATIPB4"))) << price.toStdString();
    EXPECT_TRUE(price.endsWith(QStringLiteral("WHERE PS.ID = 4 AND B.KARTNO = (SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = 9)")));
}

// Stock A: every 10 pieces bring 1 of B.
class KampanyaTest : public KalemDataTest {
protected:
    // Adds the campaign on top of the base data: 10 of stock 10 bring 1 of stock 11. The account
    // condition is needed too, since a protocol without one applies to nobody.
    void SetUp() override
    {
        KalemDataTest::SetUp();
        const int protokol = Protokol(0, Day1(), Day1());
        CariKosul(protokol, 0, 4, QStringLiteral("C001"));
        Kampanya(protokol, 10, 10, 11, 1);
    }
};

TEST_F(KampanyaTest, TheGiftLineFollowsTheTriggeringQuantityWhileItReachesTheTrigger)
{
    auto form = Open(ftSatis);
    Pick(*form, 10, 25);
    const QString a = QStringLiteral("KMP-A");
    const QString b = QStringLiteral("KMP-B");
    const QString none = QStringLiteral("-1");
    // The third value names the stock that brought the line, or -1 for a line entered by itself.
    // 25 pieces hold 2 full tens, so B comes with 2.
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{a, 25, none}, {b, 2, a}}));
    form->detayQ->SetRecNo(2);
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 3) << "the campaign's price level 2";
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("ISKONTO1")).AsFloat(), 100);
    // The steps build on each other. Falling to 5 gives no gift figure, so the gift line keeps its
    // 3 instead of being removed. A gift quantity changed by hand stays until the trigger quantity
    // changes to 10 or more again: 19.5 gives 1 and 40 gives 4.
    const struct {
        int recNo;
        double miktar;
        QList<Kalem> lines;
    } steps[] = {
        {1, 30, {{a, 30, none}, {b, 3, a}}},
        {1, 5, {{a, 5, none}, {b, 3, a}}},
        {2, 1, {{a, 5, none}, {b, 1, a}}},
        {1, 19.5, {{a, 19.5, none}, {b, 1, a}}},
        {1, 40, {{a, 40, none}, {b, 4, a}}},
    };
    for (const auto& s : steps) {
        SetMiktar(*form, s.recNo, s.miktar);
        EXPECT_EQ(Kalemler(*form), s.lines) << s.recNo << ": " << s.miktar;
    }
}

TEST_F(KampanyaTest, ABoxCountsItsBaseUnits)
{
    auto form = Open(ftSatis);
    ASSERT_TRUE(form->FindStokByBarkod(QStringLiteral("BARKODK")));
    // One box is entered as quantity 1, which alone would be under the trigger of 10. The gift
    // appears because the pieces in the box are counted.
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KMP-A"), 1, QStringLiteral("-1")},
                                              {QStringLiteral("KMP-B"), 1, QStringLiteral("KMP-A")}}));
}

TEST_F(KampanyaTest, AfterReopeningAChangedTriggerAddsANewGiftLine)
{
    int kartNo = 0;
    {
        auto form = Open(ftSatis);
        Pick(*form, 10, 25);
        ASSERT_TRUE(form->SaveDocument());
        kartNo = form->FIslemNo;
    }
    auto form = Open(ftSatis, 1, kartNo);
    // After loading, the gift line no longer names its source: both lines show -1. The changed
    // quantity therefore finds no gift line to update, leaves the old 2 alone and adds a new line
    // with the full 3 for 30 pieces.
    ASSERT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KMP-A"), 25, QStringLiteral("-1")},
                                              {QStringLiteral("KMP-B"), 2, QStringLiteral("-1")}}));
    SetMiktar(*form, 1, 30);
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KMP-A"), 30, QStringLiteral("-1")},
                                              {QStringLiteral("KMP-B"), 2, QStringLiteral("-1")},
                                              {QStringLiteral("KMP-B"), 3, QStringLiteral("KMP-A")}}));
}

TEST_F(KampanyaTest, AFailingProtocolSelectLeavesTheLineUnfilled)
{
    auto form = Open(ftSatis);
    // Dropped after the form is open, so it is the lookup during the pick that fails. The line
    // must then stay without a stock, STOKID -1, rather than being half filled without its price,
    // and the error is shown to the user.
    Conn().Execute(QStringLiteral("DROP TABLE TBLPROTOKOLCARI"));
    Pick(*form, 10, 25);
    EXPECT_TRUE(Kalemler(*form).isEmpty());
    EXPECT_EQ(form->Detay(QStringLiteral("STOKID")).AsInteger(), -1);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
}

// The import fills its lines through the stock lookup: the account's campaign adds the
// gift line and the lines are priced as a picked stock is.
TEST_F(KampanyaTest, AnImportedLineIsPricedAndBringsItsGiftLine)
{
    auto form = Open(ftSatis);
    const QString path = pathInProgramFolder(QStringLiteral("StokListesi.txt"));
    {
        // The block closes the file, which writes out its buffer, before the import opens it. The
        // line holds barcode and quantity.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BARKOD1;25\r\n");
    }
    form->ImportDataFromText(path);
    EXPECT_TRUE(presenter.Shown().isEmpty());
    const QString a = QStringLiteral("KMP-A");
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{a, 25, QStringLiteral("-1")}, {QStringLiteral("KMP-B"), 2, a}}));
    // The gift line keeps its amount of 2 x 3 = 6, but its discount of 100 % takes it out of the
    // document total, which stays at 25 x 10 = 250.
    const struct {
        int recNo;
        double fiyati;
        double tutar;
    } lines[] = {{1, 10, 250}, {2, 3, 6}};
    for (const auto& line : lines) {
        form->detayQ->SetRecNo(line.recNo);
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), line.fiyati) << line.recNo;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("TUTAR")).AsFloat(), line.tutar) << line.recNo;
    }
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 250) << "the gift's whole discount";
}
