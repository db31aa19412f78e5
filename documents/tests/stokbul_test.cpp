/*
 * Drives the stock search of a document window through typed codes, names, barcodes and direct
 * picks, then checks what the filled line holds. The fixture stands in for the user: it answers
 * the stock picker with the first row, cancels the scale dialog and keeps a record of both. Most
 * table-driven tests open a new window per case, while the database and the fixture's records last
 * for the whole test, so cases that depend on those records reset them first. Pure rules for
 * discounts, price levels, search conditions and unit names are checked at the function level,
 * without a window.
 */
#include "documents/stokbulkurallari.h"
#include "documents/teraziagirlik.h"
#include "documents/tests/testkalem.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/selectform.h"

#include <QAction>
#include <cmath>

using namespace zd;

// Adds cards and dialog handlers to the base fixture's data. The handlers capture this and write
// to the fields below, so a test reads its picker lists and weighing counts after the search call
// has returned.
class StokBulTest : public KalemDataTest {
protected:
    // Cards get the numbers 30 to 35 in the order of the codes, each with one ADET unit that
    // shares its card number and a sale price of 1. The base SetUp runs first because the inserts
    // and the presenter depend on it.
    void SetUp() override
    {
        KalemDataTest::SetUp();
        int kartNo = 30;
        // ABC1 and ABC2 share a beginning, so a prefix search must open the picker. BOX12 is the
        // only code starting with BOX and is taken directly. AXB and A12B are there for a wildcard
        // between two letters.
        for (const char* kod : {"ABC1", "ABC2", "AXB", "A12B", "BOX12", "12XY"}) {
            Stok(kartNo, kod, kod, kartNo, {});
            Birim(kartNo, kartNo, "ADET", 1, {{"SATISFIYATI1", 1.0}});
            ++kartNo;
        }
        // The hook outlives a single test, so its value is kept here and put back in TearDown.
        savedYeniStok = OperationHooks().ShowYeniStok;
        // The cast below relies on the handler being registered under the class name of the
        // dialog. The codes are recorded before OK is triggered, in the order in which the picker
        // shows them.
        presenter.OnDialog(QStringLiteral("TselectForm"), [this](QDialog& dialog) {
            auto& picker = static_cast<TselectForm&>(dialog);
            QStringList codes;
            const int kod = picker.Query().FieldByName(QStringLiteral("STOKKODU")).Index();
            for (int row = 0; row < picker.RecordCount(); ++row)
                codes << picker.Query().RawValueAt(row, kod).toString();
            listed << codes;
            // OK takes the current row, so the first record is made current before the action is
            // triggered. This is why the tests expect the first listed code as the chosen one.
            picker.Grid().Site()->setCurrentIndex(picker.Grid().Model().IndexOfRecord(0));
            picker.cmdOK->trigger();
            return picker.result();
        });
        // The scale is cancelled each time, so a quantity seen after a weighing is the one the
        // line had or the scan brought, not a measured weight.
        presenter.OnDialog(QStringLiteral("TteraziAgirlikFrm"), [this](QDialog& dialog) {
            ++weighings;
            dialog.reject();
            return dialog.result();
        });
    }

    // AddCardsOnRequest stores a lambda that captures this fixture. Without putting the saved hook
    // back, a later test could call into a destroyed object.
    void TearDown() override
    {
        OperationHooks().ShowYeniStok = savedYeniStok;
        KalemDataTest::TearDown();
    }

    // The quick new card: a stock of one unit whose barcode and code are the text.
    void AddCardsOnRequest()
    {
        // The card's code is fixed as YENI-1 and only its barcode is the text asked for. A
        // repeated search for YENI therefore finds it by prefix, and a repeated barcode search by
        // its BARKOD. The card number is fixed too, so the hook is meant to run once per test.
        // Returning true reports that a card was made.
        OperationHooks().ShowYeniStok = [this](const QString& barkod) {
            Stok(90, "YENI-1", "Yeni Ürün", 90, {});
            Birim(90, 90, "ADET", 1, {{"BARKOD", barkod}, {"SATISFIYATI1", 9.0}});
            asked << barkod;
            return true;
        };
    }

    QList<QStringList> listed;  // the codes each shown picker listed
    // Counts scale dialogs shown, whether or not a weight came of them. A test with several cases
    // sets it back to 0 before each one.
    int weighings = 0;
    // The texts passed to the new-card hook, which show that the search hands on what the user
    // typed.
    QStringList asked;
    std::function<bool(const QString&)> savedYeniStok;
};

// A number before * or x is the quantity and the rest is the beginning of a code. 5*ABC gives
// quantity 5 and matches ABC1 and ABC2, so the picker opens; 2xBOX matches BOX12 alone and skips
// it. A missing number, as in *BOX, counts as 1. In A%B the percent sign stays a wildcard and the
// search is still open at the end, so ABC1 and ABC2 match as well as AXB and A12B. Letter case
// does not matter.
TEST_F(StokBulTest, TypedCodesSearchTheCodesTheyBeginWith)
{
    const struct {
        const char* text;
        QStringList listed;  // empty: taken without the picker
        const char* chosen;
        double miktar;
    } cases[] = {
        {"5*ABC", {"ABC1", "ABC2"}, "ABC1", 5},
        {"BOX12", {}, "BOX12", 1},
        {"A%B", {"A12B", "ABC1", "ABC2", "AXB"}, "A12B", 1},
        {"2xBOX", {}, "BOX12", 2},
        {"*BOX", {}, "BOX12", 1},
        {"abc2", {}, "ABC2", 1},
    };
    for (const auto& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the picker of the case
        // before.
        listed.clear();
        auto form = Open(ftSatis);
        EXPECT_TRUE(form->FindStokByCode(QLatin1String(c.text))) << c.text;
        // An empty expectation means that no picker was shown at all, which differs from a picker
        // shown with no rows.
        EXPECT_EQ(listed, c.listed.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.listed}) << c.text;
        EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QLatin1String(c.chosen), c.miktar, QStringLiteral("-1")}})) << c.text;
        EXPECT_EQ(FocusedColumn(*form), QStringLiteral("CINSI")) << c.text;
    }
}

// No answer is queued, and the expected result is that of No: the search returns false, the line
// stays empty and the focus is on the column the search came from. The code and name searches
// differ only in the question and that column.
TEST_F(StokBulTest, ASearchThatFindsNothingAsksForANewCard)
{
    const struct {
        bool byCode;
        const char* question;
        const char* focus;
    } cases[] = {{true, "Stok Kodu bulunamadı\r\nYenisi Eklensin mi?", "STOKKODU"},
                 {false, "Ürün Cinsi bulunamadı\r\nYenisi Eklensin mi?", "CINSI"}};
    for (const auto& c : cases) {
        auto form = Open(ftSatis);
        const QString text = QStringLiteral("YOK");
        const bool found = c.byCode ? form->FindStokByCode(text) : form->FindStokByName(text);
        EXPECT_FALSE(found);
        ASSERT_FALSE(presenter.Shown().isEmpty());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.question));
        EXPECT_TRUE(Kalemler(*form).isEmpty()) << "No leaves the line empty";
        EXPECT_EQ(FocusedColumn(*form), QLatin1String(c.focus));
    }
}

// Answer 0 accepts the question. The hook then creates YENI-1, and the search runs a second time
// with the same text; only that second run can find the card, since none matched before.
TEST_F(StokBulTest, YesToTheQuestionMakesTheCardAndSearchesAgain)
{
    AddCardsOnRequest();
    auto form = Open(ftSatis);
    presenter.QueueAnswer(0);
    EXPECT_TRUE(form->FindStokByCode(QStringLiteral("YENI")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("YENI")});
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("YENI-1"), 1, QStringLiteral("-1")}}));
}

// A barcode search differs from a code search in what follows it: the line is completed and an
// empty one is opened, so the next scan needs no key press. The quantity may have a decimal comma,
// as 2,5*BARKOD1 gives 2.5.
TEST_F(StokBulTest, ScannedBarcodesFillTheLineAndOpenTheNext)
{
    const struct {
        const char* text;
        double miktar;
    } cases[] = {{"BARKOD1", 1}, {"3xBARKOD1", 3}, {"3*BARKOD1", 3}, {"2,5*BARKOD1", 2.5}};
    for (const auto& c : cases) {
        auto form = Open(ftSatis);
        EXPECT_TRUE(form->FindStokByBarkod(QLatin1String(c.text))) << c.text;
        EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KMP-A"), c.miktar, QStringLiteral("-1")}})) << c.text;
        // One filled line plus the new empty one. Kalemler does not report the empty line, so the
        // raw record count is checked as well.
        EXPECT_EQ(form->detayQ->RecordCount(), 2) << c.text;
        EXPECT_EQ(form->detayQ->RecNo(), 2) << "the next scan goes into the new line";
        EXPECT_EQ(FocusedColumn(*form), QStringLiteral("BARKOD"));
    }
}

TEST_F(StokBulTest, AnUnknownBarcodeAnsweredNoIsClearedFromTheLine)
{
    auto form = Open(ftSatis);
    // The line is given a barcode first, so that the empty field seen after the refused search
    // proves a clearing and not just a field that was never filled.
    EditRow(*form->detayQ);
    form->Detay(QStringLiteral("BARKOD")).SetValue(QStringLiteral("YOKBARKOD"));
    form->detayQ->Post();
    EXPECT_FALSE(form->FindStokByBarkod(QStringLiteral("BILINMEYEN")));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Ürün bulunamadı\r\nYenisi Eklensin mi?"));
    EXPECT_TRUE(form->Detay(QStringLiteral("BARKOD")).AsString().isEmpty());
    EXPECT_EQ(FocusedColumn(*form), QStringLiteral("BARKOD"));

    // The hook is installed only for the second half. Here the repeated search finds the new card
    // by its barcode, and the focus moves on to STOKKODU instead of staying in BARKOD.
    AddCardsOnRequest();
    presenter.QueueAnswer(0);
    EXPECT_TRUE(form->FindStokByBarkod(QStringLiteral("YENIBARKOD")));
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("YENI-1"), 1, QStringLiteral("-1")}}));
    EXPECT_EQ(FocusedColumn(*form), QStringLiteral("STOKKODU"));
}

// With merging on, BARKOD1 adds up as 1 + 1 + 2 = 4 in one line. BARKODK is the same stock in
// another unit and keeps a line of its own, since lines merge by unit and not by stock. The two
// TARTI1 scans give 2.
TEST_F(StokBulTest, MergedScansAddToTheLineOfTheSameUnit)
{
    auto form = Open(ftSatis);
    // Automatic weighing is turned off so that the first TARTI1 scan shows no scale. The single
    // weighing counted below then comes from merging the second one.
    form->FAutoTerazi = false;
    form->satirBirlestir->setChecked(true);
    for (const char* barkod : {"BARKOD1", "BARKOD1", "BARKODK", "2*BARKOD1", "TARTI1", "TARTI1"})
        ASSERT_TRUE(form->FindStokByBarkod(QLatin1String(barkod))) << barkod;
    EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KMP-A"), 4, QStringLiteral("-1")},
                                              {QStringLiteral("KMP-A"), 1, QStringLiteral("-1")},
                                              {QStringLiteral("KG-1"), 2, QStringLiteral("-1")}}));
    EXPECT_EQ(form->detayQ->RecordCount(), 4) << "one empty line after them";
    EXPECT_EQ(weighings, 1) << "a merged kg line is weighed; the scale was cancelled, so the scan's 1 is added";
}

// Card 23 has a kg unit. The setting decides whether the scale dialog appears at all; the quantity
// is 1 in both cases because the fixture cancels it.
TEST_F(StokBulTest, AKgUnitIsWeighedWhenPickedWithAutomaticWeighingOn)
{
    const struct {
        bool autoTerazi;
        int weighings;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        weighings = 0;
        auto form = Open(ftSatis);
        form->FAutoTerazi = c.autoTerazi;
        Pick(*form, 23);
        EXPECT_EQ(weighings, c.weighings);
        EXPECT_EQ(Kalemler(*form), (QList<Kalem>{{QStringLiteral("KG-1"), 1, QStringLiteral("-1")}})) << "Cancel keeps 1";
    }
}

// The dollar rate in the data is 30. A minimum of 5 dollars is 150 and lifts the price of 100,
// while 3 dollars is 90 and leaves it. On card 26 the maximum of 150 includes 20 percent VAT, so
// the net limit is 150 / 1.2 = 125. The dollar line costs 300 in TL and 300 / 30 = 10 in its own
// currency; the stock movement has no rate, so its cost stays 300.
TEST_F(StokBulTest, UnitPricesRateAndCostOfTheFilledLine)
{
    Insert("TBLSTOKLAR", {{"KARTNO", 26}, {"STOKKODU", "KDV-1"}, {"CINSI", "KDV Dahil"}, {"ANABIRIM", 26}, {"KDV", 20},
                          {"KDVDAHIL", 1}, {"GIREN", 0}, {"CIKAN", 0}, {"DELETED", 0}});
    Birim(26, 26, "ADET", 1, {{"ALISFIYATI1", 200.0}, {"MAXIMUMFIYAT", 150.0}});
    const struct {
        const char* label;
        TFaturaType type;
        int stokId;
        const char* update;
        double fiyat, kur, maliyetTL, maliyet;
    } cases[] = {
        {"minimum 5 dollars", ftSatis, 21, "MINUMUMFIYAT = 5", 150, 1, 0, 0},
        {"minimum 3 dollars", ftSatis, 21, "MINUMUMFIYAT = 3", 100, 1, 0, 0},
        {"maximum with VAT", ftAlis, 26, nullptr, 125, 1, 0, 0},
        {"dollar line", ftSatis, 20, nullptr, 50, 30, 300, 10},
        {"stock movement", ftStokHareket, 20, nullptr, 50, 0, 300, 300},
    };
    for (const auto& c : cases) {
        // The change stays in the database for later cases. That is harmless here because the
        // second case overwrites the minimum set by the first, and the others use different cards.
        if (c.update)
            Conn().Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET ") + QLatin1String(c.update) +
                           QStringLiteral(" WHERE KARTNO = ") + QString::number(c.stokId));
        auto form = Open(c.type);
        Pick(*form, c.stokId);
        // The price can come from a division such as the VAT one, so it is compared with a
        // tolerance.
        EXPECT_NEAR(form->Detay(QStringLiteral("FIYATI")).AsFloat(), c.fiyat, 1e-6) << c.label;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("KUR")).AsFloat(), c.kur) << c.label;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MALIYETTL")).AsFloat(), c.maliyetTL) << c.label;
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MALIYET")).AsFloat(), c.maliyet) << c.label;
    }
}

// A minimum applies to the price after discounts. At 100 the line is above 95, but 10 percent off
// leaves 90, so the price rises to 95 / 0.9 = 105.5556, which nets exactly 95. The text field
// shows the same price rounded to two decimals.
TEST_F(StokBulTest, TheMinimumIsGrossedUpByTheLinesDiscounts)
{
    Conn().Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET MINUMUMFIYAT = 95, MINUMUMFIYATPB = 0 WHERE KARTNO = 21"));
    auto form = Open(ftSatis);
    Pick(*form, 21);
    // Shows that the minimum alone does not change the price, so the rise below comes from the
    // discount.
    ASSERT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 100);
    EditRow(*form->detayQ);
    // Setting the field recalculates the price while the row is still being edited; no Post is
    // needed.
    form->Detay(QStringLiteral("ISKONTO1")).SetValue(10.0);
    EXPECT_NEAR(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 95 / 0.9, 1e-6);
    EXPECT_EQ(form->Detay(QStringLiteral("FIATSTR")).AsString(), QStringLiteral("105,56"));
}

// A star and a digit pick a price level of the unit, and the currency of that level comes with it:
// *3 on card 22 gives 7.5 and turns the line to USD. Text without a star is taken as the price
// itself. The document type decides which price list is used, so *1 is 10 on the purchase and 1 on
// the sale.
TEST_F(StokBulTest, APriceLevelTypedIntoThePriceColumn)
{
    const struct {
        TFaturaType type;
        const char* text;
        double fiyat;
        const char* paraBirimi;
        int dovizId;
    } cases[] = {
        {ftAlis, "*3", 7.5, "USD", 1},
        {ftAlis, "*1", 10, "TL", 0},
        {ftSatis, "*1", 1, "TL", 0},
        {ftAlis, "12,5", 12.5, "TL", 0},
    };
    for (const auto& c : cases) {
        auto form = Open(c.type);
        // Card 30 is ABC1 from SetUp, whose first sale price is 1.
        Pick(*form, c.type == ftAlis ? 22 : 30);
        EditRow(*form->detayQ);
        form->Detay(QStringLiteral("FIATSTR")).SetValue(QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), c.fiyat) << c.text;
        EXPECT_EQ(form->Detay(QStringLiteral("PARABIRIMI")).AsString(), QLatin1String(c.paraBirimi)) << c.text;
        EXPECT_EQ(form->Detay(QStringLiteral("DOVIZID")).AsInteger(), c.dovizId) << c.text;
    }
}

TEST(StokBulKurallari, DiscountsGrossUpAndPriceLevelTexts)
{
    // The price before a discount is p / (1 - d / 100): 90 at 10 percent gives 100 and 40 at 50
    // percent gives 80. A negative discount leaves the price as it is, and from 100 percent on the
    // result is 0 instead of a division by zero or a negative price.
    const struct {
        double d, p, before;
    } discounts[] = {{0, 100, 100}, {-5, 100, 100}, {10, 90, 100}, {50, 40, 80}, {100, 40, 0}, {120, 40, 0}};
    for (const auto& c : discounts)
        EXPECT_DOUBLE_EQ(GrossUpIskonto(c.d, c.p), c.before) << c.d;
    // Only a star followed by a single digit from 1 to 4 is a level. Anything longer or out of
    // range gives 0, which means no level.
    const std::pair<const char*, int> levels[] = {{"*1", 1}, {"*4", 4}, {"*5", 0}, {"*0", 0}, {"*", 0},
                                                  {"*12", 0}, {"*1 OR 1=1", 0}, {"3", 0}};
    for (const auto& [text, level] : levels)
        EXPECT_EQ(FiyatSeviyesiText(QLatin1String(text)), level) << text;
    // The quote is doubled so that it stays inside the SQL literal. The typed percent sign is kept
    // as a wildcard and another is appended, which makes the condition a prefix search.
    EXPECT_EQ(StokAramaKosulu(QStringLiteral("STOKKODU"), QStringLiteral("A'%")), QStringLiteral("STOKKODU LIKE 'A''%%'"));
    // The texts are read as UTF-8 because Ğ does not exist in Latin-1.
    for (const char* unit : {"KG", "kg", "Kg", "KĞ", "kğ"})
        EXPECT_TRUE(IsTartilanBirim(QString::fromUtf8(unit))) << unit;
    // The whole unit name has to match, so KGM and a name with a space inside are not weighed.
    for (const char* unit : {"ADET", "KGM", "", "K G"})
        EXPECT_FALSE(IsTartilanBirim(QString::fromUtf8(unit))) << unit;
}

// An empty text, 0 and -1 all mean that no other line triggered this one and are stored as -1. Any
// other text is stored unchanged.
TEST_F(StokBulTest, TheLinesTieToItsTriggeringLine)
{
    const std::pair<const char*, const char*> cases[] = {{"", "-1"}, {"0", "-1"}, {"-1", "-1"}, {"KMP-A", "KMP-A"}};
    for (const auto& [record, line] : cases) {
        auto form = Open(ftSatis);
        Pick(*form, 11, 1, QLatin1String(record));
        EXPECT_EQ(form->Detay(QStringLiteral("PROTOKOLSTOKKODU")).AsString(), QLatin1String(line)) << record;
    }
}

// Fabric stocks on a purchase invoice: numbers of module 89 held while the windows are open.
TEST_F(StokBulTest, FabricLinesTakeConsecutiveTrackingNumbersHeldUntilTheWindowCloses)
{
    // The highest number in use is B0000004, so the first number handed out is B0000005.
    Insert("TBLALFATHAREKET", {{"FATURAID", 1}, {"STOKID", 24}, {"TAKIPNO", "B0000004"}});
    const QString held = QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE MODULID = 89");
    {
        // The inner block decides when the windows close: their destructors run at its end, before
        // the last count is read.
        auto first = Open(ftAlis);
        Pick(*first, 24);
        auto other = Open(ftAlis);
        Pick(*other, 25);
        // The first window already holds B0000005 without having saved, so the other one must get
        // the next number. The first window's second line then gets B0000007.
        EXPECT_EQ(other->Detay(QStringLiteral("TAKIPNO")).AsString(), QStringLiteral("B0000006"));
        NewLine(*first);
        Pick(*first, 25);
        // Detay reads the current record, so each line is made current before its number is read.
        first->detayQ->SetRecNo(1);
        EXPECT_EQ(first->Detay(QStringLiteral("TAKIPNO")).AsString(), QStringLiteral("B0000005"));
        first->detayQ->SetRecNo(2);
        EXPECT_EQ(first->Detay(QStringLiteral("TAKIPNO")).AsString(), QStringLiteral("B0000007"));
        EXPECT_EQ(Count(held), 3);
        // Neither a sale of a fabric nor a purchase of card 22 takes a number, so the count of
        // held numbers stays at 3.
        auto sale = Open(ftSatis);
        Pick(*sale, 24);
        auto plain = Open(ftAlis);
        Pick(*plain, 22);
        EXPECT_TRUE(sale->Detay(QStringLiteral("TAKIPNO")).AsString().isEmpty());
        EXPECT_TRUE(plain->Detay(QStringLiteral("TAKIPNO")).AsString().isEmpty());
        EXPECT_EQ(Count(held), 3);
    }
    EXPECT_EQ(Count(held), 0);
}

// The cost of 300 is divided by the rate of the chosen currency, 300 / 30 = 10 for USD. EUR has a
// rate of 0 here, and the cost then stays 300 instead of becoming infinite.
TEST_F(StokBulTest, ALineCurrencyWithoutARateKeepsAFiniteCost)
{
    const struct {
        const char* text;
        int dovizId;
        double kur, maliyet;
    } cases[] = {{"USD", 1, 30, 10}, {"EUR", 2, 0, 300}};
    for (const auto& c : cases) {
        auto form = Open(ftSatis);
        Pick(*form, 20);
        ASSERT_TRUE(form->SelectLineCurrency(QLatin1String(c.text))) << c.text;
        EXPECT_EQ(form->Detay(QStringLiteral("DOVIZID")).AsInteger(), c.dovizId);
        EXPECT_EQ(form->Detay(QStringLiteral("PARABIRIMI")).AsString(), QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("KUR")).AsFloat(), c.kur);
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MALIYET")).AsFloat(), c.maliyet) << c.text;
    }
}

TEST_F(StokBulTest, PickerActionsAndTheLineSalesman)
{
    auto form = Open(ftSatis);
    ASSERT_TRUE(form->cmdStokSec->isEnabled());
    form->cmdStokSec->trigger();
    ASSERT_EQ(listed.size(), 1);
    // The fixture adds only six cards, so more than ten rows show that the base data is listed too
    // and no search text limits the picker.
    EXPECT_GT(listed.first().size(), 10) << "the picker without a condition";
    EXPECT_EQ(Kalemler(*form).size(), 1);
    // A pick through the action leads on to the unit column, unlike a typed code, which leads to
    // CINSI.
    EXPECT_EQ(FocusedColumn(*form), QStringLiteral("BIRIMADI"));
    form->personelColPropertiesButtonClick();
    // Both the number and the name are written to the line.
    EXPECT_EQ(form->Detay(QStringLiteral("PERSONEL")).AsInteger(), 8);
    EXPECT_EQ(form->Detay(QStringLiteral("PERSONELADI")).AsString(), QStringLiteral("Ayşe Kaya"));
}

// A search whose select fails has not found "nothing": the error is shown and no new card
// is offered for it.
TEST_F(StokBulTest, AFailingSearchOffersNoNewCard)
{
    for (bool byCode : {true, false}) {
        SCOPED_TRACE(byCode ? "code" : "name");
        auto form = Open(ftSatis);
        // Renaming the table makes the search's select fail. The window is opened before this, so
        // that only the search runs into the missing table.
        Conn().Execute(QStringLiteral("ALTER TABLE TBLSTOKLAR RENAME TO TBLSTOKLAR_X"));
        // The presenter keeps its messages across both cases, so the number before the search is
        // needed to count the new ones.
        const int shown = presenter.Shown().size();
        const bool found = byCode ? form->FindStokByCode(QStringLiteral("KMP")) : form->FindStokByName(QStringLiteral("Kamp"));
        // The name is put back before any check, because a failing ASSERT leaves the function at
        // once. The next case also needs the table to open its window.
        Conn().Execute(QStringLiteral("ALTER TABLE TBLSTOKLAR_X RENAME TO TBLSTOKLAR"));
        EXPECT_FALSE(found);
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_FALSE(presenter.Last().text.contains(QStringLiteral("Yenisi Eklensin mi?"))) << presenter.Last().text.toStdString();
        EXPECT_TRUE(Kalemler(*form).isEmpty());
    }
}
