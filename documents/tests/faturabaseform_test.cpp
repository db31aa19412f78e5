/*
 * Drives the sales form of the trade documents by writing fields in its header and line data sets,
 * then checks what the form derives from them: prices, discounts, VAT, totals, due dates, messages
 * and the SQL it runs. The fixture fixes the clock and adds two withholding rates. NewInvoice
 * hands a test a shown form with a customer, and the typing helpers put a data set into edit mode
 * before setting a field. The form reacts to each field as it is set, so the order of typed values
 * is part of most cases. The form under test answers price and barcode look-ups itself and records
 * what it was asked.
 */
#include "documents/faturabaseform.h"
#include "documents/hareketsql.h"
#include "documents/tests/testsatis.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A sales form whose look-ups need no stock data. The using lines make two base members callable
// from the tests, and the lists and the counter keep what the form asked for, in order.
class TtestSatisForm : public TtestSatisBase {
public:
    using TtestSatisBase::TtestSatisBase;
    // The text is recorded before the answer is chosen, so refused texts show up in the list too.
    // Just "*2" finds a price, 42 TL; for other text the empty result means no price was found.
    std::optional<TLineFiyat> GetStokFiyat(const QString& text) override
    {
        fiyatTexts << text;
        if (text == QLatin1String("*2"))
            return TLineFiyat{42, QStringLiteral("TL"), 0, 1};
        return std::nullopt;
    }
    // Reports a hit without writing anything to the line, so a test that needs the barcode in the
    // line must type it itself.
    bool FindStokByBarkod(const QString& text) override
    {
        barkodTexts << text;
        return true;
    }
    // Counts the event before passing it on, so changes that the base reaction itself makes to the
    // line are counted as well if they come back here.
    void DoDetayDataChange(TDataSet& sender, TField* field) override
    {
        ++lineEvents;
        TFaturaBaseForm::DoDetayDataChange(sender, field);
    }

    using TFaturaBaseForm::Baslik;
    using TFaturaBaseForm::ReopenLines;

    int lineEvents = 0;
    QStringList fiyatTexts;
    QStringList barkodTexts;
};

// Columns that come out of a multiplication or division, where a zero divisor would leave an
// infinity or NaN behind.
const char* const kFloatColumns[] = {"TUTAR", "SATIRTUTARI", "HESAPTUTARI", "KDVDAHILFIAT", "KDVDAHILTUTAR", "FIYATI",
                                     "ISKONTOTOPLAMI", "KDVTUTARI", "BRUTKDV", "MALIYET", "GERKARORANI", "TLFIYATI",
                                     "TLKDVDAHILFIYATI", "TLSATIRTUTARI", "TLKDVDAHILSATIRTUTARI", "ANABIRIMFIYAT", "M2",
                                     "M3", "DEPO"};

}  // namespace

class FaturaBaseFormTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        // With a fixed clock, expected dates can be written relative to Day1(), such as a due date
        // 30 days later.
        Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
        // Rate 3 withholds 5/10, half of the VAT. Rate 4 has the denominator 0 and is there to
        // show that such a rate leaves the VAT whole.
        Insert("TBLTEVKIFATORANLARI", {{"ID", 3}, {"PAY", 5}, {"PAYDA", 10}, {"ACIKLAMA", "Yapım işleri"}});
        Insert("TBLTEVKIFATORANLARI", {{"ID", 4}, {"PAY", 7}, {"PAYDA", 0}, {"ACIKLAMA", "Hatalı oran"}});
    }

    // Returns a shown form that the caller owns. The customer has to be set before show, since the
    // first line and the due date are already filled when the tests look at them.
    std::unique_ptr<TtestSatisForm> NewInvoice(int opsiyonGun = 0)
    {
        auto form = std::make_unique<TtestSatisForm>(main.get());
        TSelectCari cari;
        ReadCari(1, QStringLiteral("KARTNO"), cari);
        // Replaces the stored payment term, so the due date depends on the argument and not on the
        // customer row.
        cari.OpsiyonGun = opsiyonGun;
        form->SetIslemCari(cari);
        form->show();
        auto builder = CreateTableBuilder(ssSQLite);
        // The rates are loaded here because tests pick them by ID through TEVKIFATORANI.
        form->OpenSQL(TevkifatOranlariSQL(*builder), form->tevkifatQ);
        return form;
    }

    // Typed into the current line as the grid stores a cell.
    static void Type(TtestSatisForm& form, const char* field, const QVariant& value)
    {
        // Edit is called from browse state alone; a line already being inserted or edited keeps
        // its state and its earlier unposted values. Nothing is posted here, so a test that needs
        // the line stored calls Post itself.
        if (form.detayQ->State() == dsBrowse)
            form.detayQ->Edit();
        form.Detay(QLatin1String(field)).SetValue(value);
    }

    static void TypeHeader(TtestSatisForm& form, const char* field, const QVariant& value)
    {
        // The same rule as for lines: a header already in edit is not opened again, and the value
        // stays unposted.
        if (form.baslikQ->State() == dsBrowse)
            form.baslikQ->Edit();
        form.Baslik(QLatin1String(field)).SetValue(value);
    }

    static double Line(TtestSatisForm& form, const char* field) { return form.Detay(QLatin1String(field)).AsFloat(); }
    static double Header(TtestSatisForm& form, const char* field) { return form.Baslik(QLatin1String(field)).AsFloat(); }

    // A stock line of quantity 10, price 20, discounts 10 and 5, VAT 18.
    static void DiscountedLine(TtestSatisForm& form)
    {
        // Worked through: 10 * 20 = 200, less 10 % is 180, less 5 % of that is 171. The discounts
        // follow one another, so they take 29 and not 30.
        Type(form, "STOKID", 1);
        Type(form, "STOKKODU", "S001");
        Type(form, "MIKTARI", 10.0);
        Type(form, "FIYATI", 20.0);
        Type(form, "ISKONTO1", 10.0);
        Type(form, "ISKONTO2", 5.0);
        Type(form, "KDV", 18);
    }

    static void ExpectFiniteLines(TtestSatisForm& form, const char* after)
    {
        // Reads the held rows by index, which leaves the current line and its edit state alone
        // while a test is still typing.
        for (int row = 0; row < form.detayQ->RecordCount(); ++row)
            for (const char* name : kFloatColumns) {
                // A column missing from the data set is skipped without failing, so a misspelt
                // name in the list would go unnoticed.
                if (const TField* field = form.detayQ->FindField(QLatin1String(name))) {
                    EXPECT_TRUE(std::isfinite(form.detayQ->RawValueAt(row, field->Index()).toDouble()))
                        << name << " after " << after;
                }
            }
    }

    // Joins each message shown so far as "title: text", so a test can look for one whole message
    // whatever else was shown before it.
    QStringList Texts() const
    {
        QStringList texts;
        for (const MessageRequest& request : presenter.Shown())
            texts << request.remark + QStringLiteral(": ") + request.text;
        return texts;
    }
};

// Pins the state before anything is typed: the term of 30 days sets both GUN and VADE, the single
// line has STOKID -1 for no stock yet, and saving and adding lines are both disabled.
TEST_F(FaturaBaseFormTest, NewSalesInvoiceStartsOnTheFirstWarehouseWithOneEmptyLine)
{
    auto form = NewInvoice(30);
    EXPECT_EQ(form->Baslik(QStringLiteral("DEPOID")).AsInteger(), 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("DEPOADI")).AsString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(form->Baslik(QStringLiteral("VADE")).AsDateTime().date(), Day1().addDays(30));
    EXPECT_EQ(form->Baslik(QStringLiteral("GUN")).AsInteger(), 30);
    EXPECT_EQ(form->Baslik(QStringLiteral("BAKIYE")).AsString(), QStringLiteral("1.234,50 B"));
    for (const char* field : {"ALTISKONTO1", "ALTISKONTO2", "ALTISKONTO1Y", "ALTISKONTO2Y", "SATIRISKONTOSU", "KDV"})
        EXPECT_EQ(Header(*form, field), 0) << field;
    // Stops the test here on failure, because the checks below read the current line.
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(Line(*form, "MIKTARI"), 1);
    EXPECT_EQ(Line(*form, "KUR"), 1);
    EXPECT_EQ(form->Detay(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("TL"));
    EXPECT_EQ(form->Detay(QStringLiteral("STOKID")).AsInteger(), -1);
    EXPECT_EQ(form->Detay(QStringLiteral("DEPOADI")).AsString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(form->Detay(QStringLiteral("EDITSTATUS")).AsInteger(), int(ThareketForm::esAdded));
    EXPECT_EQ(form->FCariFilter, QStringLiteral("SATISYAPILMASIN = 0 AND FIRMATIPI IN (0,2)"));
    EXPECT_EQ(form->GetIslemTipi(), 2);
    EXPECT_FALSE(form->cmdSave->isEnabled());
    EXPECT_FALSE(form->cmdSatirEkle->isEnabled());
    EXPECT_TRUE(form->FStokEksiMsg && form->FStokSeviyeMsg && form->FOdemeGunuMsg && form->FAutoTerazi);
    EXPECT_FALSE(form->satirBirlestir->isChecked());
}

// The customer gets different discounts for sales and purchases, so the value in ISKONTO1 shows
// which one was taken. Of "3+1" the first step, 3, lands there. ftAlinanSiparis takes the purchase
// discount, while ftVerilenSiparis and ftDepoHareket start at 0.
TEST_F(FaturaBaseFormTest, NewLinesStartWithTheDiscountsOfTheTypesSide)
{
    Conn().Execute("UPDATE TBLCARI SET SATISISKONTO = '3+1', ALISISKONTO = '7' WHERE KARTNO = 1");
    const struct {
        TFaturaType type;
        double iskonto1;
    } cases[] = {{ftSatis, 3}, {ftAlis, 7}, {ftAlinanSiparis, 7}, {ftVerilenSiparis, 0}, {ftDepoHareket, 0}};
    for (const auto& c : cases) {
        TtestSatisForm form(main.get());
        // The type must be set before the customer and show, as the first line is created with its
        // discount by then. NewInvoice leaves no room for that, so the form is built by hand.
        form.FFaturaType = c.type;
        TSelectCari cari;
        ReadCari(1, QStringLiteral("KARTNO"), cari);
        form.SetIslemCari(cari);
        form.show();
        EXPECT_EQ(Line(form, "ISKONTO1"), c.iskonto1) << FaturaTypeTraits(c.type).name;
    }
}

// One line goes through a chain of edits, each starting from what the last one left. A step moved
// or removed changes the expected values of the steps after it.
TEST_F(FaturaBaseFormTest, LineReactionsFollowEveryTypedValue)
{
    auto form = NewInvoice();
    // Every float column of every line stays finite after each reaction.
    const auto typed = [&form](const char* field, const QVariant& value) {
        Type(*form, field, value);
        ExpectFiniteLines(*form, field);
    };
    typed("STOKID", 1);
    typed("MIKTARI", 2.0);
    typed("KDV", 18);
    // Typing the gross amount works backwards: 236 / 2 = 118 gross price, 118 / 1.18 = 100 net
    // price, and 2 * 100 = 200 net amount.
    typed("KDVDAHILTUTAR", 236.0);
    EXPECT_DOUBLE_EQ(Line(*form, "KDVDAHILFIAT"), 118);
    EXPECT_NEAR(Line(*form, "FIYATI"), 100, 1e-9);
    EXPECT_EQ(form->Detay(QStringLiteral("FIATSTR")).AsString(), QStringLiteral("100,00"));
    EXPECT_NEAR(Line(*form, "TUTAR"), 200, 1e-9);
    EXPECT_NEAR(Line(*form, "TLSATIRTUTARI"), 200, 1e-9);

    // A discount above 100 is cut to 100, which brings the line to 0 and not below. It is set back
    // to 0 so that it plays no part in the steps below.
    typed("ISKONTO1", 150.0);
    EXPECT_EQ(Line(*form, "ISKONTO1"), 100);
    EXPECT_NEAR(Line(*form, "SATIRTUTARI"), 0, 1e-9);
    typed("ISKONTO1", 0.0);

    // Nothing is divided by a zero quantity, VAT divisor or rate: the price stays.
    typed("MIKTARI", 0.0);
    typed("TUTAR", 500.0);
    EXPECT_NEAR(Line(*form, "FIYATI"), 100, 1e-9);
    // The quantity is still 0, so the gross price keeps the 118 found earlier from 236 / 2.
    typed("KDVDAHILTUTAR", 90.0);
    EXPECT_DOUBLE_EQ(Line(*form, "KDVDAHILFIAT"), 118);
    // A VAT of -100 makes the divisor 1 + KDV / 100 exactly 0, the one rate at which a net price
    // can't be taken from a gross one.
    typed("KDV", -100);
    typed("KDVDAHILFIAT", 50.0);
    EXPECT_NEAR(Line(*form, "FIYATI"), 100, 1e-9);
    typed("KUR", 0.0);
    typed("TLFIYATI", 30.0);
    EXPECT_NEAR(Line(*form, "FIYATI"), 100, 1e-9);
    typed("ANABIRIMCARPAN", 2.0);
    // Here the derived column becomes 0 instead of keeping an old value, unlike the price in the
    // steps above.
    typed("CARPAN", 0.0);
    typed("FIYATI", 100.0);
    EXPECT_EQ(Line(*form, "ANABIRIMFIYAT"), 0);
    // The opposite direction: with a zero factor the typed 7 can't be turned into a price, so
    // FIYATI stays at 100.
    typed("ANABIRIMCARPAN", 0.0);
    typed("ANABIRIMFIYAT", 7.0);
    EXPECT_NEAR(Line(*form, "FIYATI"), 100, 1e-9);
    EXPECT_TRUE(form->cmdSave->isEnabled());
}

// Follows one line of 171 net through header discounts, withholding and an expense. The later
// figures build on the discount of 10 % set in the middle.
TEST_F(FaturaBaseFormTest, HeaderPercentageDiscountAndWithholdingReachTheTotals)
{
    auto form = NewInvoice();
    DiscountedLine(*form);
    EXPECT_NEAR(Line(*form, "TUTAR"), 200, 1e-9);
    EXPECT_NEAR(Line(*form, "SATIRTUTARI"), 171, 1e-9);
    EXPECT_NEAR(Line(*form, "ISKONTOTOPLAMI"), 29, 1e-9);

    // A percentage is capped at 100. Typing one also sets ISKONTOTIP to 1, and typing an amount
    // further down sets it back to 0.
    TypeHeader(*form, "ALTISKONTO1Y", 120.0);
    EXPECT_EQ(Header(*form, "ALTISKONTO1Y"), 100);
    EXPECT_EQ(form->Baslik(QStringLiteral("ISKONTOTIP")).AsInteger(), 1);

    // 10 % of 171 is 17.1, leaving 153.9 with VAT 27.702 and a total of 181.602. The line's own
    // ISKONTOTOPLAMI stays at 29, while the header's adds both kinds: 29 + 17.1 = 46.1.
    TypeHeader(*form, "ALTISKONTO1Y", 10.0);
    EXPECT_NEAR(Line(*form, "SATIRTUTARI"), 153.9, 1e-9);
    EXPECT_NEAR(Line(*form, "KDVTUTARI"), 27.702, 1e-9);
    EXPECT_NEAR(Line(*form, "HESAPTUTARI"), 153.9, 1e-9);
    EXPECT_NEAR(Line(*form, "ISKONTOTOPLAMI"), 29, 1e-9);
    EXPECT_NEAR(form->FIskontoToplami, 29, 1e-9);
    const struct {
        const char* field;
        double value;
    } header[] = {{"ALTISKONTO1", 17.1}, {"FATURATUTARI", 200}, {"SATIRISKONTOSU", 29}, {"ISKONTOTOPLAMI", 46.1},
                  {"ARATOPLAM", 153.9}, {"KDV", 27.702}, {"TUTARI", 181.602}, {"CARIDOVIZTUTARI", 181.602}};
    for (const auto& h : header)
        EXPECT_NEAR(Header(*form, h.field), h.value, 1e-9) << h.field;

    // Half is withheld, so 27.702 becomes 13.851 in the line and the header; BRUTKDV keeps the
    // full VAT.
    Type(*form, "TEVKIFATORANI", 3);
    EXPECT_NEAR(Line(*form, "KDVTUTARI"), 13.851, 1e-9);
    EXPECT_NEAR(Line(*form, "BRUTKDV"), 27.702, 1e-9);
    EXPECT_NEAR(Header(*form, "KDV"), 13.851, 1e-9);
    // The denominator of 0 counts as no withholding, so the full VAT is back.
    Type(*form, "TEVKIFATORANI", 4);
    EXPECT_NEAR(Line(*form, "KDVTUTARI"), 27.702, 1e-9);

    // Typed amounts stay within what the lines leave, and give back their percentages.
    TypeHeader(*form, "ALTISKONTO1", 500.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("ISKONTOTIP")).AsInteger(), 0);
    EXPECT_NEAR(Header(*form, "ALTISKONTO1"), 171, 1e-9);
    EXPECT_NEAR(Header(*form, "ALTISKONTO2"), 0, 1e-9);
    EXPECT_NEAR(Header(*form, "ALTISKONTO1Y"), 100, 1e-9);
    TypeHeader(*form, "ALTISKONTO1", 17.1);
    EXPECT_NEAR(Header(*form, "ALTISKONTO1Y"), 10, 1e-9);
    EXPECT_NEAR(Header(*form, "TUTARI"), 153.9 + 27.702, 1e-9);

    // The expense and its VAT enter the header alone.
    TypeHeader(*form, "MASRAFKDV", 18.0);
    // The expense of 100 brings 18 VAT: ARATOPLAM grows by 100, KDV by 18 and the total by 118.
    TypeHeader(*form, "MASRAF", 100.0);
    EXPECT_NEAR(Header(*form, "KDV"), 27.702 + 18, 1e-9);
    EXPECT_NEAR(Header(*form, "ARATOPLAM"), 253.9, 1e-9);
    EXPECT_NEAR(Header(*form, "TUTARI"), 153.9 + 27.702 + 118, 1e-9);
}

TEST_F(FaturaBaseFormTest, DueDaysAndDateFollowEachOtherWithTheWeekendWarning)
{
    auto form = NewInvoice();
    // 2024-03-07 is a Thursday.
    TypeHeader(*form, "TARIH", QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    // Thursday plus 2 days is Saturday the 9th, which brings up the weekend message.
    TypeHeader(*form, "GUN", 2);
    EXPECT_EQ(form->Baslik(QStringLiteral("VADE")).AsDateTime().date(), QDate(2024, 3, 9));
    EXPECT_TRUE(Texts().contains(QStringLiteral("Ödeme Tarihi Bilgisi: Seçtiğiniz ödeme tarihi hafta sonuna geliyor")));
    // A due date before the document date gives 0 days, not -6. The 12th is then 5 days after the
    // 7th.
    TypeHeader(*form, "VADE", QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(form->Baslik(QStringLiteral("GUN")).AsInteger(), 0);
    TypeHeader(*form, "VADE", QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    EXPECT_EQ(form->Baslik(QStringLiteral("GUN")).AsInteger(), 5);
}

// The stock starts as 24 at factor 1. Moving to a unit of 12 must turn it into 24 / 12 = 2 and
// take over the new unit's price, name and barcode, while the quantity of 2 stays, giving 2 * 55 =
// 110.
TEST_F(FaturaBaseFormTest, UnitChangeDividesTheStockAndTakesTheUnitsPrice)
{
    auto form = NewInvoice();
    Type(*form, "STOKID", 1);
    Type(*form, "STOKKODU", "S001");
    Type(*form, "BIRIMID", 1);
    Type(*form, "CARPAN", 1.0);
    Type(*form, "DEPO", 24.0);
    Type(*form, "MIKTARI", 2.0);
    Type(*form, "FIYATI", 5.0);
    int asked = -1;
    // A reference to the shared hook, so the assignment below replaces it for the whole program,
    // not just for this form.
    auto& hook = OperationHooks().SelectBirim;
    const auto saved = hook;
    hook = [&](int grup, int stokId, int& birimId, QString& birimAdi, TSelectStok& stok, int liste) {
        // Packs the three arguments into one number: group 1, stock 1 and list 0 give 110. The
        // initial -1 would show that the hook was never called.
        asked = grup * 100 + stokId * 10 + liste;
        birimId = 2;
        birimAdi = QStringLiteral("KOLİ");
        stok.Carpan = 12;
        stok.SatisFiati1 = 55;
        stok.Barkod = QStringLiteral("869000");
        return true;
    };
    form->OnGetBirim();
    // Put back right after the call, because the lambda refers to a local variable and must not
    // outlive this test.
    hook = saved;
    EXPECT_EQ(asked, 110);  // price group raised to 1, stock 1, sales list
    EXPECT_DOUBLE_EQ(Line(*form, "DEPO"), 2);
    EXPECT_DOUBLE_EQ(Line(*form, "CARPAN"), 12);
    EXPECT_DOUBLE_EQ(Line(*form, "FIYATI"), 55);
    EXPECT_DOUBLE_EQ(Line(*form, "TUTAR"), 110);
    EXPECT_EQ(form->Detay(QStringLiteral("BIRIMADI")).AsString(), QStringLiteral("KOLİ"));
    EXPECT_EQ(form->Detay(QStringLiteral("BARKOD")).AsString(), QStringLiteral("869000"));
    ExpectFiniteLines(*form, "unit change");
}

TEST_F(FaturaBaseFormTest, PriceMaskTakesLevelsAndGroupedNumbers)
{
    // The first argument groups thousands and the second marks decimals. Hence "1.234,50" passes,
    // and "1,2,3" with two decimal marks does not.
    const QString mask = TFaturaBaseForm::FiyatMask(u'.', u',');
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"*2", true}, {"*4", true}, {"1.234,50", true}, {"150", true}, {"12,5", true},
                 {"12a345,6", false}, {"*5", false}, {"*|", false}, {"1,2,3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TcxMaskEdit::MaskAccepts(mask, QLatin1String(c.text)), c.accepted) << c.text;

    auto form = NewInvoice();
    EXPECT_EQ(form->belgeGrid->View().columns[form->belgeGrid->ColumnIndex(QStringLiteral("FIATSTR"))].mask, mask);
    Type(*form, "STOKID", 1);
    Type(*form, "FIATSTR", "1.234,50");
    Type(*form, "FIATSTR", "*2");
    // The grouping dot is removed before the look-up. Exactly two entries also show that the
    // form's own rewrite of the text to "42,00" starts no third look-up.
    EXPECT_EQ(form->fiyatTexts, QStringList({QStringLiteral("1234,50"), QStringLiteral("*2")}));
    EXPECT_DOUBLE_EQ(Line(*form, "FIYATI"), 42);
    EXPECT_EQ(form->Detay(QStringLiteral("FIATSTR")).AsString(), QStringLiteral("42,00"));
}

// A true result from CellKeyDown means the key was used up and the cursor stays in the cell; in
// MIKTARI the result is false and the grid goes on as usual.
TEST_F(FaturaBaseFormTest, EnterInBarkodStaysAndNoSecondEmptyLineIsAdded)
{
    auto form = NewInvoice();
    TcxGrid& grid = *form->belgeGrid;
    const int barkod = grid.ColumnIndex(QStringLiteral("BARKOD"));
    // An empty std::function throws when called, so the test stops here if the form has set no
    // handler.
    ASSERT_TRUE(grid.CellKeyDown);
    EXPECT_TRUE(grid.CellKeyDown(barkod, Qt::Key_Return, QStringLiteral("869000")));
    EXPECT_EQ(form->barkodTexts, QStringList{QStringLiteral("869000")});
    // The same text again is no new look-up, and the cursor still stays.
    Type(*form, "BARKOD", "869000");
    EXPECT_TRUE(grid.CellKeyDown(barkod, Qt::Key_Return, QStringLiteral("869000")));
    EXPECT_EQ(form->barkodTexts.size(), 1);
    EXPECT_FALSE(grid.CellKeyDown(grid.ColumnIndex(QStringLiteral("MIKTARI")), Qt::Key_Return, QStringLiteral("3")));

    // Enabled by hand, so a disabled button can't be the reason that no line is added; what holds
    // it back is the empty line.
    form->cmdSatirEkle->setEnabled(true);
    form->AddLineDetached();
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_FALSE(form->detayQ->Append());
    EXPECT_EQ(form->detayQ->RecordCount(), 1);

    // Once the line has a stock the grid's new row becomes the form's own line.
    Type(*form, "STOKID", 1);
    Type(*form, "STOKKODU", "S001");
    form->detayQ->Post();
    form->cmdSatirEkle->setEnabled(true);
    // Append returns false here as well, although a line is added, because the form puts in its
    // own line in place of the grid's. The record count tells the two cases apart, not the result.
    EXPECT_FALSE(form->detayQ->Append());
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    EXPECT_EQ(form->Detay(QStringLiteral("SIRANO")).AsInteger(), 2);
}

TEST_F(FaturaBaseFormTest, ADocumentWithoutAStockIsNotSaved)
{
    auto form = NewInvoice();
    // Saving is disabled on a new invoice, so the button is enabled by hand to reach the check for
    // an empty document.
    form->cmdSave->setEnabled(true);
    form->cmdSaveExecute();
    EXPECT_EQ(form->inserted, 0);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Shown().last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Shown().last().text, QStringLiteral("Boş İşlem Saklanamaz"));
}

TEST_F(FaturaBaseFormTest, RecalculatingALongDocumentPostsOnlyTheCurrentLine)
{
    auto form = NewInvoice();
    QStringList rows;
    for (int line = 2; line <= 500; ++line)
        rows << QStringLiteral("(%1, 1, 'S001', 2, 10, 18, 1, 1)").arg(line);
    Conn().Execute("INSERT INTO temp." + form->DetayTableName() +
                   " (SIRANO, STOKID, STOKKODU, MIKTARI, FIYATI, KDV, KUR, EDITSTATUS) VALUES " + rows.join(", "));
    // The rows went straight into the temporary table, so the form has to read them again before
    // it knows of them.
    form->ReopenLines();
    ASSERT_EQ(form->detayQ->RecordCount(), 500);
    form->detayQ->SetRecNo(250);
    const QString trace = pathInProgramFolder(QStringLiteral("recalc.txt"));
    Conn().Trace().SetFileName(trace);
    // Tracing covers the recalculation alone, so the count of UPDATE statements below is not mixed
    // with those of loading. The event counter is reset for the same reason.
    Conn().Trace().SetEnabled(true);
    form->lineEvents = 0;
    form->RecalculateDocument();
    Conn().Trace().SetEnabled(false);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // One statement, and the current line's: the other lines change only in the rows held.
    EXPECT_EQ(text.count(QStringLiteral("UPDATE ")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("UPDATE \"temp\".\"") + form->DetayTableName() + u'"'));
    // Lines are recalculated without raising the change event, and the current line is the same
    // afterwards.
    EXPECT_EQ(form->lineEvents, 0);
    EXPECT_EQ(form->detayQ->RecNo(), 250);
    // 499 lines of 2 * 10 = 20 each, with 3.6 VAT per line.
    EXPECT_NEAR(form->FSatirToplami, 499 * 20, 1e-6);
    EXPECT_NEAR(Header(*form, "KDV"), 499 * 3.6, 1e-6);
    form->detayQ->SetRecNo(400);
    EXPECT_NEAR(Line(*form, "SATIRTUTARI"), 20, 1e-9);
    EXPECT_EQ(form->Detay(QStringLiteral("FIATSTR")).AsString(), QStringLiteral("10,00"));
}

TEST_F(FaturaBaseFormTest, Screenshot)
{
    auto form = NewInvoice(14);
    form->resize(1180, 720);
    const struct {
        const char* kod;
        const char* cinsi;
        double miktar, fiyat, isk1, isk2;
        int tevkifat;
    } lines[] = {{"S001", "Su 0,5 lt", 24, 5, 0, 0, 0},
                 {"S002", "Ayran 1 lt", 10, 20, 10, 5, 3},
                 {"S003", "Peynir 500 gr", 6, 85.5, 0, 0, 0}};
    // The form opens with one empty line, which takes the first entry. For the others the filled
    // line is posted first, and the button is enabled so that a new line can be added.
    bool first = true;
    for (const auto& l : lines) {
        if (!first) {
            form->detayQ->Post();
            form->cmdSatirEkle->setEnabled(true);
            form->AddLineDetached();
        }
        first = false;
        Type(*form, "STOKID", 1);
        Type(*form, "STOKKODU", l.kod);
        Type(*form, "CINSI", l.cinsi);
        Type(*form, "BIRIMADI", "ADET");
        Type(*form, "BARKOD", QStringLiteral("86900000%1").arg(form->detayQ->RecNo()));
        Type(*form, "KDV", 18);
        Type(*form, "MIKTARI", l.miktar);
        Type(*form, "FIYATI", l.fiyat);
        Type(*form, "ISKONTO1", l.isk1);
        Type(*form, "ISKONTO2", l.isk2);
        Type(*form, "TEVKIFATORANI", l.tevkifat);
    }
    form->detayQ->Post();
    // Lets the event loop run for a moment, so pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(50);
    // 24 * 5, 10 * 20 and 6 * 85.5 make 833. FATURATUTARI is the sum before discounts, so the 10
    // and 5 of the second line don't lower it.
    EXPECT_NEAR(Header(*form, "FATURATUTARI"), 120 + 200 + 513, 1e-9);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("line-item-invoice")).isEmpty());
}

TEST_F(FaturaBaseFormTest, EveryRecalculationWarnsOfAnExceededRiskLimit)
{
    auto form = NewInvoice();
    // Set before the line is typed, since the limit is compared while the totals are recalculated.
    // The line ends at 171 plus 30.78 VAT, well above 50.
    form->FCariKart.RiskLimiti = 50;
    DiscountedLine(*form);
    // Compares whole entries, so the line break at the end of the message is part of the match.
    EXPECT_TRUE(Texts().contains(QStringLiteral("Müşteri Limiti Aşıldı: Sistem Yöneticinize Başvurun\r\n")));
}
