/*
 * Tests the cash sale window end to end: a form is opened over a small trade database, filled
 * through its datasets, saved, and the result is read back with plain SQL. One save has to produce
 * the invoice, one payment voucher with one detail row, a card record when the payment is by card,
 * and a matching change in the account balances. The fixture's helpers do the typing, so the order
 * of their calls matters: account and rate come before the lines, and a typed paid amount comes
 * after them, because a line change resets it. Saving or printing moves the window on to the next
 * sale, so tests read the invoice number beforehand. One test needs no database and compares the
 * SQL Server batch text of a card payment statement by statement.
 */
#include "documents/belgeyazdir.h"
#include "documents/faturalist.h"
#include "documents/pesinsatis.h"
#include "documents/registerdocuments.h"
#include "documents/tests/testsatis.h"
#include "documents/tests/documenttables.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// The cash sale window over the trade database, with bank account 3 and cash box 1.
class PesinSatisTest : public TradeDataTest {
protected:
    // The base fixture comes first because it supplies the connection used below. The clock is
    // fixed before a form is opened, so that a new sale does not depend on the day the tests run.
    // The form classes must be registered here, since Open() creates the window by its class name.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLVISAGIRIS", "TBLBANKALAR", "TBLKASALAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // ID and KARTNO differ on purpose for the tests: a new sale shows BANKAID 1, while the
        // card cases type 3 and expect 3 in the card record. A mix-up of the two would then show.
        Insert("TBLBANKALAR", {{"ID", 1}, {"KARTNO", 3}, {"BANKAKODU", "B01"}, {"BANKAADI", "Ziraat"}, {"SUBE", "Merkez"},
                               {"HESAPNO", "123"}, {"DELETED", 0}});
        Insert("TBLKASALAR", {{"ID", 1}, {"KASAADI", "Ana Kasa"}, {"ACIKLAMA", "Dükkan"}, {"DELETED", 0}});
        RegisterDocumentForms();
    }

    // Creates the window by name, as the program's own callers can, and shows it. The caller owns
    // the result, and a local pointer destroys the window before the fixture is torn down. A test
    // that needs a stored sale cannot use this helper, because it has to set the document before
    // the window is shown.
    std::unique_ptr<TpesinSatisFaturasi> Open()
    {
        auto* form = dynamic_cast<TpesinSatisFaturasi*>(CreateFormOfClass(QStringLiteral("TpesinSatisFaturasi"), main.get()));
        EXPECT_NE(form, nullptr);
        std::unique_ptr<TpesinSatisFaturasi> owned(form);
        owned->show();
        return owned;
    }

    static void Line(TpesinSatisFaturasi& form, double miktar, double fiyat) { EnterStokLine(form, miktar, fiyat); }

    // Sets one header field as a user would, then posts it. A dataset that is already being edited
    // or inserted is not put into edit state a second time. The post ends the edit, so the
    // following call starts from browse state again, and rules that depend on a posted header have
    // run by the time this returns.
    static void Header(TpesinSatisFaturasi& form, const char* name, const QVariant& value)
    {
        if (form.baslikQ->State() == dsBrowse)
            form.baslikQ->Edit();
        form.baslikQ->FieldByName(QLatin1String(name)).SetValue(value);
        form.baslikQ->Post();
    }

    static double HeaderValue(TpesinSatisFaturasi& form, const char* name)
    {
        return form.baslikQ->FieldByName(QLatin1String(name)).AsFloat();
    }

    // The account picked for the sale: 1 in lira, 2 in dollars.
    void PickAccount(TpesinSatisFaturasi& form, int kartNo)
    {
        // Clears the flag on every account first, so that it cannot influence the pick for
        // whichever account a test asks for.
        Conn().Execute(QStringLiteral("UPDATE TBLCARI SET SATISYAPILMASIN = 0"));
        // The handler has to be in place before OnGetCariKart() opens the picker. It copies
        // kartNo, so it does not depend on this call's stack frame.
        presenter.OnDialog(QStringLiteral("zd::TselectForm"), [kartNo](QDialog& dialog) {
            auto& picker = static_cast<TselectForm&>(dialog);
            picker.Query().Locate(QStringLiteral("KARTNO"), {kartNo});
            // RecNo counts from 1 and the model's record index from 0, hence the minus one. The
            // grid's current row is moved as well as the query's record, so both agree when OK is
            // triggered.
            picker.Grid().Site()->setCurrentIndex(picker.Grid().Model().IndexOfRecord(picker.Query().RecNo() - 1));
            picker.cmdOK->trigger();
            return picker.result();
        });
        form.OnGetCariKart();
        // A fatal assertion inside a helper leaves only the helper, not the test that called it.
        // If the pick fails, the calling test still runs on with the wrong account, so this is the
        // first failure to look at.
        ASSERT_EQ(form.baslikQ->FieldByName(QStringLiteral("CARIID")).AsInteger(), kartNo);
    }

    // Reads the balance from the table rather than from the form, so it shows what was really
    // stored. The column name is pasted into the SQL text, which lets the same helper read
    // TLBAKIYE.
    double Bakiye(int cari, const char* column = "BAKIYE")
    {
        return Value(QStringLiteral("SELECT %1 FROM TBLCARI WHERE KARTNO = %2").arg(column).arg(cari)).toDouble();
    }

    int Rows(const char* table) { return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
};

}  // namespace

TEST_F(PesinSatisTest, TheWindowIsACounterWithItsPaymentRows)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Peşin Satış Faturası"));
    EXPECT_EQ(form->GetModulNo(), 12);
    EXPECT_EQ(form->FModulID, 12);
    EXPECT_EQ(form->GetIslemTipi(), 2);
    EXPECT_EQ(form->cmdPrint->text(), QStringLiteral("Yazdır && Kaydet"));
    // List equality also checks the order, so adding, removing or moving a button on this bar
    // fails here.
    EXPECT_EQ(form->ozel1->actions(), (QList<QAction*>{form->cmdSave, form->cmdPrint, form->cmdTemizle}));
    EXPECT_FALSE(form->HareketToolbar->isVisible());
    EXPECT_FALSE(form->detayGrid->isVisible());
    EXPECT_EQ(form->cxDBLabel1->font().pixelSize(), 48);
    EXPECT_TRUE(form->cxDBLabel1->font().bold());
    for (const char* hidden : {"PARABIRIMI", "KUR", "GUN", "OZELKOD1", "OZELKOD5", "BAKIYE", "TUTARI", "CARIDOVIZTUTARI"})
        EXPECT_FALSE(form->mainGrid->RowByName(QStringLiteral("row") + QLatin1String(hidden))->Visible()) << hidden;
    // The expected lookup texts of each payment row. An empty list means the row offers no
    // choices, as for the amount, which is typed.
    const struct {
        const char* field;
        const char* caption;
        QStringList items;
    } rows[] = {
        {"BANKAID", "Banka", {"Ziraat"}},
        {"KASAID", "Kasa", {"Ana Kasa"}},
        {"ODEME", "Ödeme Şekli", {"Nakit", "Kredi Kartı"}},
        {"ODEMETUTARI", "Ödeme Tutarı", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        TcxEditorRow* row = form->mainGrid->RowByName(QStringLiteral("row") + QLatin1String(r.field));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Caption(), QString::fromUtf8(r.caption));
        QStringList items;
        // A lookup item is a pair whose second part is the text the user sees; only that part is
        // compared.
        for (const auto& item : row->LookupItems())
            items << item.second;
        EXPECT_EQ(items, r.items);
    }
    // A new sale: the cash customer, cash into box 1, bank 1.
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("CARIID")).AsInteger(), -1);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("PEŞİN"));
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("ODEME")).AsInteger(), 0);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("KASAID")).AsInteger(), 1);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("BANKAID")).AsInteger(), 1);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("DEPOADI")).AsString(), QStringLiteral("MERKEZ"));

    // 3 x 83.5 gives 250.5, which the large label has to show with a decimal comma and two places.
    // The paid amount follows the total although nothing was typed into it.
    Line(*form, 3, 83.5);
    Header(*form, "BANKAID", 3);
    Header(*form, "ODEME", 1);
    EXPECT_DOUBLE_EQ(HeaderValue(*form, "ODEMETUTARI"), HeaderValue(*form, "TUTARI"));
    EXPECT_EQ(form->cxDBLabel1->text(), QStringLiteral("250,50"));
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("pesin-satis")).isEmpty());
}

// Runs one complete sale per table row and checks everything the save wrote. The rows share a
// database, and earlier invoices and vouchers stay in it, so results are measured as differences
// or looked up by the new numbers instead of being counted from zero.
TEST_F(PesinSatisTest, ThePaymentRowsOfEachSale)
{
    const struct {
        const char* name;
        int account;  // -1 the cash customer
        double miktar, fiyat;
        int odeme;
        double odemeTutari;  // typed; 0 leaves the total
        const char* highestCard;  // a card record there before; nullptr none
        double voucher;
        const char* portfoyNo;
        double bakiyeChange;
        // The card number is the highest all-digit tail plus one, padded to 15 digits after the B:
        // B00000123 gives 124 and so B000000000000124, while BX12 is skipped and counting starts
        // at 1. Only a real account may pay part of the sale: 1000 sold with 400 paid leaves 600
        // on its balance. For the cash customer a typed 100 is ignored and the voucher takes the
        // full 250.
        bool heldElsewhere = false;  // the next voucher number is reserved by another station
    } cases[] = {
        {"cash customer in cash", -1, 1, 250, 0, 0, nullptr, 250, "", 0},
        {"cash customer by card, no card records", -1, 1, 250, 1, 0, nullptr, 250, "B000000000000001", 0},
        {"by card after B00000123", -1, 1, 250, 1, 0, "B00000123", 250, "B000000000000124", 0},
        {"a tail that is not a number counts nothing", -1, 1, 250, 1, 0, "BX12", 250, "B000000000000001", 0},
        {"cash customer ignores the typed amount", -1, 1, 250, 0, 100, nullptr, 250, "", 0},
        {"an account paying part", 1, 1, 1000, 0, 400, nullptr, 400, "", 600},
        {"a voucher number another station holds is passed over", -1, 1, 250, 0, 0, nullptr, 250, "", 0, true},
        {"an account paying 181.602 in full", 1, 1, 181.602, 0, 0, nullptr, 181.602, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The next card number is derived from the records in this table, so a card left by an
        // earlier row would shift the expected number.
        Conn().Execute(QStringLiteral("DELETE FROM TBLVISAGIRIS"));
        if (c.highestCard)
            Insert("TBLVISAGIRIS", {{"PORTFOYNO", c.highestCard}, {"BASLIKID", 0}, {"TUTARI", 1.0}});
        // The number the next voucher would normally get: one above the highest stored, or 1 when
        // the table is empty. Reserving it under module 9 below forces the save to take held + 1
        // instead.
        const int held = Value(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLCARIGIRIS")).toInt();
        if (c.heldElsewhere)
            Insert("IDRESERV", {{"MODULID", 9}, {"KARTNO", held}, {"BELGENO", "'X'"}});
        const int vouchers = Rows("TBLCARIGIRIS");
        const double before = Bakiye(1), beforeTl = Bakiye(1, "TLBAKIYE");
        auto form = Open();
        if (c.account > 0)
            PickAccount(*form, c.account);
        // The order counts here. The typed amount is set last, because entering a line puts
        // ODEMETUTARI back to the total and would wipe it out.
        Line(*form, c.miktar, c.fiyat);
        Header(*form, "ODEME", c.odeme);
        Header(*form, "BANKAID", 3);
        if (c.odemeTutari > 0)
            Header(*form, "ODEMETUTARI", c.odemeTutari);
        // Kept before the save, since FIslemNo already belongs to the next sale once
        // cmdSaveExecute() returns.
        const int invoice = form->FIslemNo;
        form->cmdSaveExecute();
        ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(invoice)), 1);
        ASSERT_EQ(Rows("TBLCARIGIRIS"), vouchers + 1);
        // The voucher just written has the highest number, also when the reserved one was skipped.
        // The text fragments below are the shared FROM and WHERE part of the selects, so each
        // check only adds the column it wants.
        const int v = Value(QStringLiteral("SELECT MAX(KARTNO) FROM TBLCARIGIRIS")).toInt();
        const QString voucher = QStringLiteral(" FROM TBLCARIGIRIS WHERE KARTNO = %1").arg(v);
        EXPECT_EQ(v, c.heldElsewhere ? held + 1 : held);
        EXPECT_NEAR(Value(QStringLiteral("SELECT TUTARI") + voucher).toDouble(), c.voucher, 0.001);
        EXPECT_EQ(Value(QStringLiteral("SELECT BELGENO") + voucher),
                  Value(QStringLiteral("SELECT BELGENO FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(invoice)));
        EXPECT_EQ(Value(QStringLiteral("SELECT CARIID") + voucher).toInt(), c.account);
        EXPECT_EQ(Value(QStringLiteral("SELECT KASA") + voucher).toInt(), 1);
        const QString line = QStringLiteral(" FROM TBLCARIGIRISDETAY WHERE BASLIKID = %1").arg(v);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + line), 1);
        // A card payment is stored with ISLEM 3 and SIRANO 1, cash with 0 in both. The detail row
        // and the card record carry the same PORTFOYNO, which is empty for cash.
        EXPECT_EQ(Value(QStringLiteral("SELECT ISLEM") + line).toInt(), c.odeme == 1 ? 3 : 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT SIRANO") + line).toInt(), c.odeme == 1 ? 1 : 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT PORTFOYNO") + line).toString(), QLatin1String(c.portfoyNo));
        // The card record hangs on the voucher's number, not on the invoice's. The record seeded
        // above has BASLIKID 0 and therefore is not counted.
        const QString card = QStringLiteral(" FROM TBLVISAGIRIS WHERE BASLIKID = %1").arg(v);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + card), c.odeme == 1 ? 1 : 0);
        if (c.odeme == 1) {
            EXPECT_EQ(Value(QStringLiteral("SELECT PORTFOYNO") + card).toString(), QLatin1String(c.portfoyNo));
            EXPECT_EQ(Value(QStringLiteral("SELECT BANKA") + card).toInt(), 3);
            EXPECT_EQ(Value(QStringLiteral("SELECT TAKSITSAYISI") + card).toInt(), 1);
            EXPECT_EQ(Value(QStringLiteral("SELECT ONAYKODU") + card).toString(), QStringLiteral("0"));
            EXPECT_EQ(Value(QStringLiteral("SELECT STATUS") + card).toInt(), 0);
        }
        // Sale and payment move the balance in opposite directions, so only the unpaid part
        // remains. The tolerance is far tighter than the one for the voucher: for 181.602 paid in
        // full, both postings have to cancel without a rounding remainder. For the cash customer,
        // account 1 must not move at all.
        EXPECT_NEAR(Bakiye(1) - before, c.bakiyeChange, 1e-9);
        EXPECT_NEAR(Bakiye(1, "TLBAKIYE") - beforeTl, c.bakiyeChange, 1e-9);
        // the next sale's number only, beside the other station's
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE MODULID = 12")), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE MODULID = 9")), c.heldElsewhere ? 1 : 0);
        // Removes the foreign reservation so that a case added after this one finds the next
        // number free again.
        if (c.heldElsewhere)
            Conn().Execute(QStringLiteral("DELETE FROM IDRESERV WHERE MODULID = 9"));
        // the next sale has started at once
        EXPECT_NE(form->FIslemNo, invoice);
        EXPECT_EQ(form->FBelgeID, -1);
        EXPECT_EQ(form->detayQ->RecordCount(), 1);
    }
}

TEST_F(PesinSatisTest, ASaleInDollarsToADollarAccountLeavesItsBalances)
{
    // Both balances are taken before the sale. It is paid in full, so the dollar balance and the
    // lira balance each have to return to the same value, which fails if either posting uses the
    // wrong currency.
    const double before = Bakiye(2), beforeTl = Bakiye(2, "TLBAKIYE");
    auto form = Open();
    PickAccount(*form, 2);
    // The rate is set before the line is entered, so the line is converted with it: 3000 lira at
    // 30 makes a document total of 100 dollars.
    Header(*form, "KUR", 30.0);
    Line(*form, 1, 3000);  // lira, 100 dollars at the document's rate
    ASSERT_DOUBLE_EQ(HeaderValue(*form, "TUTARI"), 100);
    form->cmdSaveExecute();
    // With exactly one voucher stored, the selects below need no WHERE.
    ASSERT_EQ(Rows("TBLCARIGIRIS"), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT DOVIZID FROM TBLCARIGIRIS")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT KUR FROM TBLCARIGIRIS")).toDouble(), 30);
    EXPECT_NEAR(Bakiye(2), before, 1e-9);
    EXPECT_NEAR(Bakiye(2, "TLBAKIYE"), beforeTl, 1e-9);
}

TEST_F(PesinSatisTest, ALineChangeSetsThePaidAmountBackToTheTotal)
{
    auto form = Open();
    // An account is needed here, because for the cash customer the typed amount has no effect on
    // the payment.
    PickAccount(*form, 1);
    Line(*form, 2, 50);
    Header(*form, "ODEMETUTARI", 40.0);
    EXPECT_DOUBLE_EQ(HeaderValue(*form, "ODEMETUTARI"), 40);
    Line(*form, 3, 50);
    EXPECT_DOUBLE_EQ(HeaderValue(*form, "ODEMETUTARI"), HeaderValue(*form, "TUTARI"));
    // The first line alone made 2 x 50 = 100. A larger total shows that the second entry really
    // changed it, so the equality above is not a comparison with the old total.
    EXPECT_GT(HeaderValue(*form, "TUTARI"), 100);
}

TEST_F(PesinSatisTest, ARefusedCardRecordStoresNothingAndKeepsTheSale)
{
    // In SQLite, RAISE(ABORT) undoes only the statement that failed; earlier inserts of the same
    // transaction stay until it is rolled back. The empty tables below therefore prove that the
    // save itself rolls back the invoice, its lines, the voucher and the balance changes.
    Conn().Execute(QStringLiteral("CREATE TRIGGER NOCARD BEFORE INSERT ON TBLVISAGIRIS BEGIN SELECT RAISE(ABORT, 'Kart reddedildi'); END"));
    auto form = Open();
    PickAccount(*form, 1);
    Line(*form, 1, 500);
    Header(*form, "ODEME", 1);
    Header(*form, "BANKAID", 3);
    const int invoice = form->FIslemNo;
    const double before = Bakiye(1), beforeTl = Bakiye(1, "TLBAKIYE");
    form->cmdSaveExecute();
    EXPECT_EQ(Rows("TBLSATFATBASLIK"), 0);
    EXPECT_EQ(Rows("TBLSATFATHAREKET"), 0);
    EXPECT_EQ(Rows("TBLCARIGIRIS"), 0);
    EXPECT_EQ(Rows("TBLCARIGIRISDETAY"), 0);
    EXPECT_EQ(Rows("TBLVISAGIRIS"), 0);
    EXPECT_EQ(Bakiye(1), before);
    EXPECT_EQ(Bakiye(1, "TLBAKIYE"), beforeTl);
    EXPECT_EQ(Value(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1")).toDouble(), 0);
    // Only the invoice keeps its reservation, because the sale is still open. A number reserved
    // for the voucher must not stay behind after the failure.
    EXPECT_EQ(Column(QStringLiteral("SELECT KARTNO FROM IDRESERV ORDER BY KARTNO")), QStringList{QString::number(invoice)});
    // the sale is still there to be saved again
    EXPECT_EQ(form->FIslemNo, invoice);
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("STOKID")).AsInteger(), 1);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("ODEME")).AsInteger(), 1);

    // With the cause removed, the same window has to save under the same number, and exactly once.
    // The 500 is paid by card in full, so the account ends where it began.
    Conn().Execute(QStringLiteral("DROP TRIGGER NOCARD"));
    form->cmdSaveExecute();
    EXPECT_EQ(Rows("TBLSATFATBASLIK"), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(invoice)), 1);
    EXPECT_EQ(Rows("TBLCARIGIRIS"), 1);
    EXPECT_EQ(Rows("TBLVISAGIRIS"), 1);
    EXPECT_NEAR(Bakiye(1), before, 1e-9);
}

TEST_F(PesinSatisTest, ClearingAsksAndPrintingStartsANewInvoice)
{
    auto form = Open();
    Line(*form, 1, 20);
    const int first = form->FIslemNo;
    // Answers are queued by button index and have to be queued before the action that asks. After
    // the refusal both the number and the line must be untouched.
    presenter.QueueAnswer(1);  // Hayır
    form->cmdTemizleExecute();
    EXPECT_EQ(form->FIslemNo, first);
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("STOKID")).AsInteger(), 1);

    presenter.QueueAnswer(0);  // Evet
    form->cmdTemizleExecute();
    EXPECT_EQ(form->detayQ->RecordCount(), 0);
    // the discarded number is free, so the new sale takes it again, reserved once
    EXPECT_EQ(form->FIslemNo, first);
    EXPECT_EQ(Column(QStringLiteral("SELECT KARTNO FROM IDRESERV")), QStringList{QString::number(first)});

    // Declared before the handler, which writes to it through a reference. It records which
    // document type and number the print dialog was given.
    QList<QPair<int, int>> printed;
    presenter.OnDialog(QStringLiteral("TbelgeYazdirFrm"), [&](QDialog& dialog) {
        auto& print = static_cast<TbelgeYazdirFrm&>(dialog);
        printed << qMakePair(print.FIslemTipi, print.FIslemKartNo);
        return int(QDialog::Accepted);
    });
    // Clearing leaves no line at all, whereas a save starts the next sale with one record. That is
    // why a line is added by hand here but not before the sale that follows the printing.
    form->AddLine();
    Line(*form, 2, 20);
    // Read before printing, because cmdPrintExecute() also stores the sale and moves on to a new
    // number. The stored total of this one is 2 x 20 = 40.
    const int printedNo = form->FIslemNo;
    form->cmdPrintExecute();
    EXPECT_EQ(printed, (QList<QPair<int, int>>{{2, printedNo}}));
    Line(*form, 1, 30);
    const int next = form->FIslemNo;
    form->cmdSaveExecute();
    EXPECT_EQ(Column(QStringLiteral("SELECT KARTNO FROM TBLSATFATBASLIK ORDER BY KARTNO")),
              (QStringList{QString::number(printedNo), QString::number(next)}));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT TUTARI FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(printedNo)).toDouble(), 40);
}

TEST(PesinSatisBatch, TheSqlServerBatchOfACardPayment)
{
    // Only the text is built and compared; no server is contacted. The builder supplies the
    // dialect, and the structure stands in for a saved sale paid by card.
    const std::unique_ptr<TBaseTable> mssql(CreateTableBuilder(ssMSSQL));
    TTahsilatBilgisi t;
    t.kartNo = 41;
    t.cariId = 5;
    t.bankaId = 3;
    t.kasaId = 1;
    t.personelId = 7;
    t.odeme = 1;
    t.belgeNo = QStringLiteral("A0000012");
    t.tarih = QDate(2024, 3, 4);
    t.tutar = 400;
    t.cariDovizTutari = 400;
    // The quote checks the escaping: K'1 has to appear in the batch as 'K''1'.
    t.ozelKod[0] = QStringLiteral("K'1");
    // Style 104 writes dd.mm.yyyy, so converting to text and back drops the time of day and leaves
    // midnight of today on the server.
    const QString today = QStringLiteral("CONVERT(DATETIME, CONVERT(VARCHAR(10), GETDATE(), 104), 104)");
    // The order is part of the contract. The variables are set before the inserts that use them,
    // and the card number is worked out once, so the detail row and the card record store the same
    // value. The lock hints hold the range that was read until the transaction ends, so two
    // stations cannot both take the same highest number. The payment lowers the balance, hence the
    // -400.
    const QStringList expected{
        "Set DateFormat DMY",
        "Declare @KartNo int, @BankaNo int, @PersonelID int, @Kasa int, @MaxPortfoy bigint",
        "Declare @PortfoyNo varchar(32)",
        "Set @KartNo = 41",
        "Set @BankaNo = 3",
        "Set @Kasa = 1",
        "Set @PersonelID = 7",
        "INSERT INTO TBLCARIGIRIS (ACIKLAMA, BELGENO, TARIH, CARIID, KASA, PERSONELID, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, "
        "OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, DELETED, YIL, AY, KARTNO, SENDSERVER, ENTEGRE) VALUES "
        "('', 'A0000012', '04.03.2024', 5, @Kasa, @PersonelID, 0, 1.0000, 400.0000, 400.0000, 'K''1', '', '', '', '', GETDATE(), "
        "0, YEAR(GETDATE()), MONTH(GETDATE()), @KartNo, 0, 0)",
        "Select @MaxPortfoy = ISNULL(MAX(CAST(SUBSTRING(PORTFOYNO, 2, 32) AS BIGINT)), 0) FROM TBLVISAGIRIS WITH (UPDLOCK, "
        "HOLDLOCK) WHERE LEN(PORTFOYNO) > 1 AND " + mssql->AllDigits(mssql->TextAfter("PORTFOYNO", 1)),
        "Set @PortfoyNo = 'B' + RIGHT(REPLICATE('0', 15) + CAST(@MaxPortfoy + 1 AS VARCHAR(15)), 15)",
        "INSERT INTO TBLCARIGIRISDETAY (BASLIKID, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, STATUS, PORTFOYNO, SIRANO, ISLEM) VALUES "
        "(@KartNo, '', " + today + ", 400.0000, 0, 1.0000, 0, @PortfoyNo, 1, 3)",
        "INSERT INTO TBLVISAGIRIS (BASLIKID, PORTFOYNO, BANKA, KARTADI, KARTNOSU, BELGENO, ONAYKODU, SONKULLANMATARIHI, "
        "ISLEMTARIHI, TUTARI, TAKSITSAYISI, STATUS, KAYITTARIHI, SIRANO) VALUES (@KartNo, @PortfoyNo, @BankaNo, '', '', '', '0', " +
            today + ", " + today + ", 400.0000, 1, 0, GETDATE(), 1)",
        "UPDATE TBLCARI SET BAKIYE = ISNULL(BAKIYE, 0) + -400.0000, TLBAKIYE = ISNULL(TLBAKIYE, 0) + -400.0000 WHERE KARTNO = 5",
    };
    const QStringList batch = TahsilatBatchText(*mssql, t).split(QStringLiteral("\r\n"));
    // Stops on a different length, because the loop below indexes both lists and would run past
    // the shorter one.
    ASSERT_EQ(batch.size(), expected.size()) << batch.join("\n").toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(batch[i].toStdString(), expected[i].toStdString()) << i;
    // The C++ side has to pad exactly as the batch does with REPLICATE and RIGHT, or numbers made
    // by the two ways would not match.
    EXPECT_EQ(KartPortfoyNo(124), QStringLiteral("B000000000000124"));
}

TEST_F(PesinSatisTest, SavingAStoredCashSaleWritesNoSecondPayment)
{
    auto form = Open();
    Line(*form, 1, 60);
    const int invoice = form->FIslemNo;
    form->cmdSaveExecute();
    ASSERT_EQ(Rows("TBLCARIGIRIS"), 1);
    // The first window is destroyed here, so the second one can only know the sale from the
    // database.
    form.reset();

    auto* stored = dynamic_cast<TpesinSatisFaturasi*>(CreateFormOfClass(QStringLiteral("TpesinSatisFaturasi"), main.get()));
    ASSERT_NE(stored, nullptr);
    std::unique_ptr<TpesinSatisFaturasi> edit(stored);
    // The document is chosen before show(), so the window comes up with the stored sale instead of
    // a new one.
    edit->SetIslemBelge(invoice);
    edit->show();
    ASSERT_EQ(edit->detayQ->RecordCount(), 1);
    edit->detayQ->Edit();
    edit->detayQ->FieldByName(QStringLiteral("MIKTARI")).SetValue(2.0);
    edit->detayQ->Post();
    // Remembers how many messages there were, so the check after the save shows that it went
    // through without a question or an error.
    const int shown = presenter.Shown().size();
    edit->cmdSaveExecute();
    EXPECT_EQ(presenter.Shown().size(), shown) << presenter.Last().text.toStdString();
    // The quantity goes from 1 to 2 at a price of 60, so the invoice becomes 120. The voucher
    // written with the first save keeps its 60 and no second one is added.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT TUTARI FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(invoice)).toDouble(), 120);
    EXPECT_EQ(Rows("TBLCARIGIRIS"), 1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS")).toDouble(), 60);
    EXPECT_EQ(Rows("TBLSATFATBASLIK"), 1);
    EXPECT_EQ(edit->FBelgeID, -1);  // the next sale
}

// A stored counter sale is listed among the cash sales only, and "Belge Detayları" there
// opens it in the cash sale window with its lines.
TEST_F(PesinSatisTest, AStoredSaleIsListedAndOpenedAsACashSale)
{
    // Lives outside the block because the window that made the sale is closed at its end, before
    // the lists are opened.
    QString belgeNo;
    {
        auto form = Open();
        Line(*form, 2, 125);
        belgeNo = form->baslikQ->FieldByName(QStringLiteral("BELGENO")).AsString();
        form->cmdSaveExecute();
    }
    // Builds a list window for one kind of document. Module and kind are set before show(), so the
    // list already opens with the right filter.
    const auto listOf = [this](int islem) {
        auto list = std::make_unique<TfaturaListFrm>(main.get());
        list->SetModulID(IslemRightModul(islem));
        list->FFaturaTip = islem;
        list->show();
        return list;
    };
    // The window itself reports type 2, yet its sales must be missing from list 2 and appear in
    // list 31.
    EXPECT_EQ(listOf(2)->mainQ->RecordCount(), 0);
    auto cash = listOf(31);
    ASSERT_EQ(cash->mainQ->RecordCount(), 1);
    EXPECT_EQ(cash->mainQ->FieldByName(QStringLiteral("BELGENO")).AsString(), belgeNo);
    EXPECT_DOUBLE_EQ(cash->mainQ->FieldByName(QStringLiteral("TUTARI")).AsFloat(), 250);
    QString opened;
    // The handler stands in for the user looking at the opened sale: it shows the window, notes
    // number, total and quantity, and closes it as rejected. The cast to a reference throws if
    // another class of window was opened. With 2 pieces at 125 the text ends in " 250 2".
    presenter.OnDialog(QStringLiteral("TpesinSatisFaturasi"), [&](QDialog& dialog) {
        auto& sale = dynamic_cast<TpesinSatisFaturasi&>(dialog);
        sale.show();
        opened = sale.baslikQ->FieldByName(QStringLiteral("BELGENO")).AsString() + u' ' +
                 QString::number(sale.baslikQ->FieldByName(QStringLiteral("TUTARI")).AsFloat()) + u' ' +
                 QString::number(sale.detayQ->FieldByName(QStringLiteral("MIKTARI")).AsFloat());
        return int(QDialog::Rejected);
    });
    cash->cmdBelgeEdit->trigger();
    EXPECT_EQ(opened, belgeNo + QStringLiteral(" 250 2"));
}

// A bank or cash-box list that cannot be read is reported once by the data module; the
// other list is still read, and without the banks a sale in cash is still saved.
TEST_F(PesinSatisTest, AnUnreadableListIsReportedOnceAndTheOtherStillServes)
{
    const auto items = [](TpesinSatisFaturasi& form, const char* field) {
        QStringList names;
        for (const auto& item : form.mainGrid->RowByName(QStringLiteral("row") + QLatin1String(field))->LookupItems())
            names << item.second;
        return names;
    };
    const struct {
        const char* table;
        QStringList banks, boxes;
    } cases[] = {
        {"TBLBANKALAR", {}, {"Ana Kasa"}},
        {"TBLKASALAR", {"Ziraat"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Declared before the form, so it is destroyed after it. The second case expects "Ziraat"
        // again, so the bank table must be back under its name by then.
        const TableRenamedAway away(Conn(), QLatin1String(c.table));
        const int shown = presenter.Shown().size();
        auto form = Open();
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
        EXPECT_EQ(items(*form, "BANKAID"), c.banks);
        EXPECT_EQ(items(*form, "KASAID"), c.boxes);
        // Without cash boxes only the opening is checked; the saving part below needs box 1.
        if (c.boxes.isEmpty())
            continue;
        // The stock warning of the line is not what this test looks at.
        form->FStokSeviyeMsg = false;
        Line(*form, 2, 40);
        const int invoice = form->FIslemNo;
        form->cmdSaveExecute();
        // Still one message in total: the save did not report the unreadable list again. The
        // voucher holds 2 x 40 = 80 in box 1.
        EXPECT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(invoice)), 1);
        EXPECT_NEAR(Value(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS WHERE KASA = 1")).toDouble(), 80, 0.001);
    }
}
