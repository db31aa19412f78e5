/*
 * Drives the voucher base window through a thin test subclass over a real period database. The
 * fixture writes a voucher straight into the tables of its kind, opens the window for an account
 * and a voucher number, and the window copies the stored rows into its own work tables through the
 * subclass's load step. The tests then move between lines, type or pick currencies, add lines and
 * read back fields, column states and labels. Totals, average due date and document updates are
 * reduced to counters, so a test can tell that the base asked for them without depending on their
 * results.
 */
#include "finance/vouchers/finansbase.h"
#include "finance/vouchers/finanskinds.h"
#include "framework/data/basedatamod.h"
#include "framework/operations/readers.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A voucher of any kind over its stored tables that loads the stored header and lines as
// they are; what the later steps write is left out.
class TtestVoucherForm : public TfinansBaseForm {
public:
    TtestVoucherForm(QWidget* parent, TFinansType kind) : TfinansBaseForm(parent)
    {
        // The kind and both table names must stand before the voucher is opened, because
        // LoadDocument builds its statements from them. They come from the same traits that
        // StoreVoucher uses, so window and fixture meet in the same tables.
        FFinansType = kind;
        FMainTableName = QLatin1String(FinansTypeTraits(kind).headerTable);
        FDetayTableName = QLatin1String(FinansTypeTraits(kind).lineTable);
    }

    int GetModulNo() override { return FinansTypeTraits(FFinansType).modulNo; }
    bool IsUsedInClosing() override { return false; }
    // A cash line of the header's currency when asked for, as the adders will add it.
    bool AddFinansLine() override
    {
        // Returning false tells the base that no line came in, as when an adder is cancelled; the
        // detail table is left untouched.
        if (!addCash)
            return false;
        detayQ->Append();
        // The line takes the current FLineCount as its number and moves the counter on afterwards:
        // on a new voucher the first line gets 1 and the counter becomes 2. The amount starts at 0
        // with rate 1 and currency 0, and the due date is the voucher date. The esAdded state
        // tells the line apart from loaded ones, which carry 0.
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"ISLEM", int(flNakit)}, {"IZAHAT", FinanceLineCaption(flNakit)}, {"SIRANO", FLineCount++},
                 {"VADE", Baslik(QStringLiteral("TARIH")).Value()}, {"TUTAR", 0.0}, {"KUR", 1.0}, {"DOVIZID", 0},
                 {"STATUS", 0}, {"EDITSTATUS", int(esAdded)}})
            detayQ->FieldByName(QLatin1String(field)).SetValue(value);
        detayQ->Post();
        return true;
    }
    void ShowLineDetail() override {}
    // Counted, so that a test can see how often a posted line asks for its document to be brought
    // up to date.
    void UpdateLineDocument() override { ++linePosts; }
    void SaveLineDocuments() override {}
    void LoadChequeRows() override {}
    void LoadBondRows() override {}
    void LoadCardRows() override {}
    void CalculateKindTotals() override { ++kindTotals; }
    void CalculateAverageDue() override { ++averageDues; }
    void InsertDocument() override {}
    void UpdateDocument() override {}
    void DoDeleteNewLine() override {}
    void DoDeleteStoredLine() override {}
    void RecalculateTotals() override {}
    void ReverseDocument() override {}
    void PostDocument() override {}

    // Fills the window's work tables in four steps: header, lines, line captions, account names.
    // The last two are updates on rows already copied, so they have to follow the inserts.
    void LoadDocument() override
    {
        const QString id = QString::number(FBelgeID);
        const QString header = QStringLiteral("ID, KARTNO, CARIID, BELGENO, TARIH, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, "
                                              "DELETED, KASA");
        ExecSQL(QStringLiteral("Insert Into ") + BaslikTableName() + u'(' + header + QStringLiteral(") Select ") + header +
                QStringLiteral(" From ") + FMainTableName + QStringLiteral(" Where KARTNO = ") + id);
        // The columns common to both tables are named once and used for target and source alike,
        // which keeps the two lists in step. The remaining three are worked out here: the symbol
        // is fixed to TL, the local amount is TUTAR times KUR (100 at rate 1 gives 100), and edit
        // state 0 marks the line as unchanged.
        const QString lines = QStringLiteral("ID, BASLIKID, ISLEM, STATUS, SIRANO, TUTAR, KUR, DOVIZID, VADE, PORTFOYNO");
        ExecSQL(QStringLiteral("Insert Into ") + DetayTableName() + u'(' + lines +
                QStringLiteral(", PARABIRIMI, TLTUTARI, EDITSTATUS) Select ") + lines +
                QStringLiteral(", 'TL', TUTAR * KUR, 0 From ") + FDetayTableName + QStringLiteral(" Where BASLIKID = ") + id);
        // The stored line has just its kind number; the caption is filled in per kind, from
        // flNakit up to and including flCiroSenet. A kind added after flCiroSenet would load
        // without a caption until this bound is moved.
        for (int islem = flNakit; islem <= flCiroSenet; ++islem)
            ExecSQL(QStringLiteral("Update ") + DetayTableName() + QStringLiteral(" Set IZAHAT = '") + FinanceLineCaption(islem) +
                    QStringLiteral("' Where ISLEM = ") + QString::number(islem));
        // Code and name of the account are looked up through the CARIID copied with the header,
        // and the account currency rate is set to 1.
        ExecSQL(QStringLiteral("Update ") + BaslikTableName() +
                QStringLiteral(" Set CARIDOVIZKURU = 1, FIRMAKODU = (Select FIRMAKODU From TBLCARI Where KARTNO = CARIID), "
                               "FIRMAADI = (Select FIRMAADI From TBLCARI Where KARTNO = CARIID)"));
    }

    using TfinansBaseForm::Baslik;
    using TfinansBaseForm::Line;
    // Sends Enter with the typed text to the currency cell of the focused line. The result says
    // whether the grid swallowed the key: false lets Enter go on, true holds it back.
    bool EnterInCurrency(const QString& typed)
    {
        return GridDBView->CellKeyDown(GridDBView->ColumnIndex(QStringLiteral("PARABIRIMI")), Qt::Key_Return, typed);
    }

    // Off by default, so the add command meets an adder that brings nothing unless a test switches
    // it on.
    bool addCash = false;
    int linePosts = 0;
    int kindTotals = 0;
    int averageDues = 0;
};

// The period database with the voucher, document and cash-box tables; today is 11 March 2025.
class FinansBaseTest : public TradeDataTest {
protected:
    // The base fixture comes first because it provides the connection that the tables and rows
    // below need. The fixed clock makes due dates that start from today predictable.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        // Three voucher kinds get their header and line tables here: collection, payment and
        // collection return. A test that stores or opens another kind has to add its tables to
        // this list.
        for (const char* table : {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY",
                                  "TBLCARIGIRISIADE", "TBLCARIGIRISIADEDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS",
                                  "TBLVISAGIRIS", "TBLKASALAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Insert("TBLKASALAR", {{"ID", 1}, {"KASAADI", "Merkez Kasa"}, {"DELETED", 0}});
        Insert("TBLKASALAR", {{"ID", 2}, {"KASAADI", "Şube Kasası"}, {"DELETED", 0}});
        // The rate is dated 1 March, the same day as the stored voucher. Buying and selling rates
        // differ on purpose: a line that ends up with 35.0 shows that the buying rate was taken,
        // not 35.5.
        Insert("TBLKURLAR", {{"TARIH", "2025-03-01 00:00:00"}, {"DOVIZID", 1}, {"ALIS", 35.0}, {"SATIS", 35.5}});
    }
    void TearDown() override
    {
        // The clock is static and outlives the fixture, so the fixed day is given up here;
        // otherwise 11 March would carry over into later tests of the same program.
        Clock::SetFixed(QDateTime());
        TradeDataTest::TearDown();
    }

    // Opens the window in the order it relies on: account first, then voucher, then show. Number
    // -1 starts a new voucher, a stored KARTNO loads that one. The caller owns the window, and
    // resetting the pointer closes it.
    std::unique_ptr<TtestVoucherForm> Open(TFinansType kind, int belgeId = -1, int kartNo = 1)
    {
        auto form = std::make_unique<TtestVoucherForm>(main.get(), kind);
        TSelectCari cari;
        ReadCari(kartNo, QStringLiteral("KARTNO"), cari);
        form->SetIslemCari(cari);
        form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    // A stored voucher 5 dated 1 March 2025 with its lines: kind, state, line number, due day.
    void StoreVoucher(TFinansType kind, const QList<std::tuple<int, int, int, QString>>& lines)
    {
        // The number is fixed at 5, so a test can store one voucher per kind. The header total
        // stays 300 however many lines follow. Cash box 2 differs from the 1 a new voucher starts
        // on, which shows whether the stored value was really loaded.
        Insert(QLatin1String(FinansTypeTraits(kind).headerTable),
               {{"KARTNO", 5}, {"CARIID", 1}, {"BELGENO", "V1"}, {"TARIH", "2025-03-01 00:00:00"}, {"DOVIZID", 0},
                {"KUR", 1.0}, {"TUTARI", 300.0}, {"CARIDOVIZTUTARI", 300.0}, {"DELETED", 0}, {"KASA", 2}});
        for (const auto& [islem, status, siraNo, vade] : lines)
            Insert(QLatin1String(FinansTypeTraits(kind).lineTable),
                   {{"BASLIKID", 5}, {"ISLEM", islem}, {"STATUS", status}, {"SIRANO", siraNo}, {"TUTAR", 100.0},
                    {"KUR", 1.0}, {"DOVIZID", 0}, {"VADE", vade}, {"PORTFOYNO", QStringLiteral("B%1").arg(siraNo, 8, 10, QChar(u'0'))}});
    }

    static void FocusLine(TtestVoucherForm& form, int recNo) { form.detayQ->SetRecNo(recNo); }
    // A cell counts as editable when its column is both writable and reachable by focus; a column
    // that lost either one is reported as locked.
    static bool ColumnEditable(TtestVoucherForm& form, const char* field)
    {
        const GridColumn& column = form.GridDBView->View().columns[form.GridDBView->ColumnIndex(QLatin1String(field))];
        return !column.readOnly && column.focusable;
    }
};

}  // namespace

TEST_F(FinansBaseTest, NewVoucherStartsOnCashBoxOneWithOneDayAndTheLastPortfolioNumber)
{
    // Of the four payment rows just B00000041 counts. BX12 has a letter after the B, the bare B
    // has no digits, and B123456789012 is longer than the ten characters the query admits. The
    // collection row with 77 checks that each kind reads its own line table.
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B00000041"}, {"SIRANO", 1}});
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "BX12"}, {"SIRANO", 2}});
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B"}, {"SIRANO", 3}});
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B123456789012"}, {"SIRANO", 4}});
    Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B00000077"}, {"SIRANO", 1}});
    auto form = Open(ftCariCikis);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Finansman Hareketleri"));
    EXPECT_EQ(form->FLastPortfoyNo, 41);
    EXPECT_EQ(form->Baslik(QStringLiteral("KASA")).AsInteger(), 1);
    EXPECT_EQ(form->kasaRow->DisplayText(), QStringLiteral("Merkez Kasa"));
    // Without lines the average is one day, so the average due date is the day after the fixed 11
    // March.
    EXPECT_EQ(form->Baslik(QStringLiteral("ORTALAMAGUN")).AsString(), QStringLiteral("1 gün"));
    EXPECT_EQ(form->Baslik(QStringLiteral("ORTALAMAVADE")).AsDateTime().date(), QDate(2025, 3, 12));
    EXPECT_EQ(form->Baslik(QStringLiteral("NAKITTOPLAMI")).AsFloat(), 0);
    EXPECT_EQ(form->FLineCount, 1);
    EXPECT_EQ(form->GetIslemTipi(), 0);
    EXPECT_FALSE(form->cmdIncele->isEnabled());
    EXPECT_FALSE(form->statusPanel->isVisibleTo(form.get()));

    auto collection = Open(ftCariGiris);
    EXPECT_EQ(collection->FLastPortfoyNo, 77);
    EXPECT_EQ(collection->GetIslemTipi(), 1);
}

TEST_F(FinansBaseTest, PortfolioWorkTablesBelongToTheWindowAndGoWithIt)
{
    auto first = Open(ftCariGiris);
    auto second = Open(ftCariGiris);
    // The names are held as copies, since the window they come from is destroyed before the last
    // checks use them.
    const QString cekler = first->CeklerTableName();
    EXPECT_NE(cekler, second->CeklerTableName());
    ASSERT_TRUE(first->ExecSQL(QStringLiteral("INSERT INTO ") + cekler + QStringLiteral(" (SIRANO, TUTARI) VALUES (3, 12)")));
    ASSERT_TRUE(first->ExecSQL(QStringLiteral("INSERT INTO ") + cekler + QStringLiteral(" (SIRANO) VALUES (4)")));
    // The inserts named neither ID nor state, so this reads the table's defaults: IDs count from
    // 1, the edit state and SAHSI are 0, and EVRAKID is -1 for a row not yet tied to a stored
    // document.
    EXPECT_EQ(Column("Select ID || '/' || EDITSTATUS || '/' || SAHSI || '/' || EVRAKID From temp." + cekler + " Order By ID"),
              (QStringList{"1/0/0/-1", "2/0/0/-1"}));
    for (const QString& table : {first->SenetlerTableName(), first->VisalarTableName()})
        EXPECT_EQ(Count("Select COUNT(*) From temp." + table), 0) << table.toStdString();
    const QStringList names{cekler, first->SenetlerTableName(), first->VisalarTableName(), first->DetayTableName()};
    // Destroying the window has to drop its work tables. The second window stays open to show that
    // its own tables survive that.
    first.reset();
    for (const QString& table : names)
        EXPECT_EQ(Count("Select COUNT(*) From sqlite_temp_master Where name = '" + table + "'"), 0) << table.toStdString();
    EXPECT_EQ(Count("Select COUNT(*) From temp." + second->CeklerTableName()), 0);
}

TEST_F(FinansBaseTest, StoredVoucherContinuesAfterItsHighestLineNumber)
{
    // The line numbers have a gap at 3, so counting the lines and taking the highest number give
    // different answers: three lines would lead to 4, the highest number leads to 5. Continuing
    // from the count would give a new line a number already in use.
    StoreVoucher(ftCariGiris, {{flNakit, 0, 1, "2025-03-01 00:00:00"},
                               {flCek, 0, 2, "2025-03-15 00:00:00"},
                               {flCek, 0, 4, "2025-02-20 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    EXPECT_EQ(form->detayQ->RecordCount(), 3);
    EXPECT_EQ(form->FLineCount, 5);
    EXPECT_EQ(form->Baslik(QStringLiteral("KASA")).AsInteger(), 2);
    EXPECT_EQ(form->kasaRow->DisplayText(), QStringLiteral("Şube Kasası"));
    // Days to the due date, never below 1.
    QList<int> days;
    for (int row = 1; row <= 3; ++row) {
        form->detayQ->SetRecNo(row);
        days << form->Line(QStringLiteral("GUN")).AsInteger();
    }
    // Counted from 1 March: the same day gives 0 and is raised to 1, 15 March gives 14, and 20
    // February gives -9 and is raised to 1.
    EXPECT_EQ(days, (QList<int>{1, 14, 1}));
    EXPECT_GT(form->kindTotals, 0);
    EXPECT_GT(form->averageDues, 0);
}

TEST_F(FinansBaseTest, ChangingTheVoucherDateCountsTheDaysAgain)
{
    StoreVoucher(ftCariGiris, {{flCek, 0, 1, "2025-03-15 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    EXPECT_EQ(form->Line(QStringLiteral("GUN")).AsInteger(), 14);
    const int dues = form->averageDues;
    // The header has to be in edit mode before its date can be set. Moving it from 1 to 5 March
    // brings the line due on 15 March from 14 days down to 10, and the average has to be asked for
    // again because it rests on those days.
    form->baslikQ->Edit();
    form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    EXPECT_EQ(form->Line(QStringLiteral("GUN")).AsInteger(), 10);
    EXPECT_GT(form->averageDues, dues);
}

TEST_F(FinansBaseTest, CollectionLinesLockWhenTheirDocumentMovedOn)
{
    StoreVoucher(ftCariGiris, {{flNakit, 0, 1, "2025-03-01 00:00:00"}, {flCek, psCiro, 2, "2025-03-15 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    // The endorsed cheque is visited first and the cash line after it, so the second half also
    // proves that the lock is lifted when the focus moves on. Details stay open on the locked
    // cheque, as looking at the document changes nothing.
    FocusLine(*form, 2);
    EXPECT_TRUE(form->statusPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Bu Belge Ciro Edilmiş. İşlem Yapılamaz"));
    EXPECT_FALSE(form->cmdSatirSil->isEnabled());
    EXPECT_TRUE(form->cmdIncele->isEnabled());
    EXPECT_FALSE(ColumnEditable(*form, "TUTAR"));
    EXPECT_FALSE(ColumnEditable(*form, "VADE"));
    EXPECT_FALSE(ColumnEditable(*form, "PARABIRIMI"));
    EXPECT_FALSE(ColumnEditable(*form, "KUR"));
    FocusLine(*form, 1);
    EXPECT_FALSE(form->statusPanel->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdSatirSil->isEnabled());
    EXPECT_FALSE(form->cmdIncele->isEnabled());
    EXPECT_TRUE(ColumnEditable(*form, "TUTAR"));
    EXPECT_TRUE(ColumnEditable(*form, "PARABIRIMI"));
    // A cash line has no due date of its own to edit, even when the rest of the line is open.
    EXPECT_FALSE(ColumnEditable(*form, "VADE"));
}

TEST_F(FinansBaseTest, PaymentLinesMayBeDeletedWhileInTheStateTheVoucherGave)
{
    StoreVoucher(ftCariCikis, {{flCiroCek, psCiro, 1, "2025-03-15 00:00:00"},
                               {flCiroCek, psIadeEdildi, 2, "2025-03-15 00:00:00"},
                               {flNakit, psIadeEdildi, 3, "2025-03-01 00:00:00"},
                               {flDekont, psOdendi, 4, "2025-03-01 00:00:00"}});
    auto form = Open(ftCariCikis, 5);
    FocusLine(*form, 1);
    EXPECT_TRUE(form->cmdSatirSil->isEnabled());
    EXPECT_FALSE(form->statusPanel->isVisibleTo(form.get()));
    FocusLine(*form, 2);
    EXPECT_FALSE(form->cmdSatirSil->isEnabled());
    EXPECT_TRUE(form->statusPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Bu Belge İade Edilmiş. İşlem Yapılamaz"));
    // Cash and slip lines have no document that could move on, so a state on them raises no notice
    // and locks neither amount nor currency. The rate stays closed because the lines are in local
    // currency.
    for (int recNo : {3, 4}) {
        FocusLine(*form, recNo);
        EXPECT_FALSE(form->statusPanel->isVisibleTo(form.get())) << recNo;
        EXPECT_TRUE(ColumnEditable(*form, "TUTAR")) << recNo;
        EXPECT_TRUE(ColumnEditable(*form, "PARABIRIMI")) << recNo;
        EXPECT_FALSE(ColumnEditable(*form, "KUR")) << recNo;
    }

    StoreVoucher(ftCariGirisIade, {{flCiroCek, psIadeEdildi, 1, "2025-03-15 00:00:00"}});
    auto iade = Open(ftCariGirisIade, 5);
    EXPECT_TRUE(iade->cmdSatirSil->isEnabled());
    EXPECT_EQ(iade->GetIslemTipi(), 12);
}

TEST_F(FinansBaseTest, TypedCurrencyIsTakenWhenItNamesOneSymbol)
{
    StoreVoucher(ftCariGiris, {{flNakit, 0, 1, "2025-03-01 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    // Lower case is accepted, and the cell ends up with the symbol as it is stored.
    EXPECT_FALSE(form->EnterInCurrency(QStringLiteral("tl")));
    EXPECT_EQ(form->Line(QStringLiteral("DOVIZID")).AsInteger(), 0);
    EXPECT_EQ(form->Line(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("TL"));

    // A single letter is enough when just one symbol begins with it, and no picker is opened. The
    // line then takes rate 35 and its local amount follows: 100 times 35 is 3500.
    EXPECT_FALSE(form->EnterInCurrency(QStringLiteral("u")));
    EXPECT_EQ(form->Line(QStringLiteral("DOVIZID")).AsInteger(), 1);
    EXPECT_EQ(form->Line(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
    EXPECT_EQ(form->Line(QStringLiteral("KUR")).AsFloat(), 35.0);
    EXPECT_EQ(form->Line(QStringLiteral("TLTUTARI")).AsFloat(), 3500.0);
    EXPECT_FALSE(presenter.DialogsRun().contains(QStringLiteral("zd::TselectForm")));
    EXPECT_TRUE(ColumnEditable(*form, "KUR"));

    // Nothing begins with X: the picker has nothing to offer and Enter is swallowed.
    EXPECT_TRUE(form->EnterInCurrency(QStringLiteral("x")));
    EXPECT_EQ(form->Line(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
    // The same key and text in the amount column pass through, so the lookup is tied to the
    // currency column.
    EXPECT_FALSE(form->GridDBView->CellKeyDown(form->GridDBView->ColumnIndex(QStringLiteral("TUTAR")), Qt::Key_Return,
                                               QStringLiteral("x")));
}

TEST_F(FinansBaseTest, CurrencyButtonPicksFromEveryCurrency)
{
    StoreVoucher(ftCariCikis, {{flNakit, 0, 1, "2025-03-01 00:00:00"}});
    auto form = Open(ftCariCikis, 5);
    // Switched off by hand, so that finding it enabled later proves the pick itself marked the
    // voucher as changed.
    form->cmdSave->setEnabled(false);
    // The handler stands in for the user and must be set before the button is clicked, because the
    // dialog runs inside the click. It expects both currencies to be offered, with no filter from
    // the cell's text.
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.show();
        EXPECT_EQ(picker.RecordCount(), 2);
        picker.Grid().DataSet()->Locate(QStringLiteral("SEMBOL"), {QStringLiteral("USD")});
        return int(QDialog::Accepted);
    });
    const int pb = form->GridDBView->ColumnIndex(QStringLiteral("PARABIRIMI"));
    ASSERT_TRUE(ClickGridColumnButton(*form->GridDBView, pb));
    EXPECT_EQ(form->Line(QStringLiteral("DOVIZID")).AsInteger(), 1);
    EXPECT_EQ(form->Line(QStringLiteral("KUR")).AsFloat(), 35.0);
    // The header is in local currency at rate 1, so the amount in the voucher's currency equals
    // the local one, 3500.
    EXPECT_EQ(form->Line(QStringLiteral("BELGEDOVIZTUTARI")).AsFloat(), 3500.0);
    EXPECT_TRUE(form->cmdSave->isEnabled());
    EXPECT_TRUE(form->cmdIncele->isEnabled());

    // A cancelled picker changes nothing.
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        dialog.show();
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // The click still counts as handled when the picker is cancelled, so the proof lies in the
    // symbol that stays USD.
    ASSERT_TRUE(ClickGridColumnButton(*form->GridDBView, pb));
    EXPECT_EQ(form->Line(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
}

TEST_F(FinansBaseTest, AddedLinesReachTheirPortfolioRowAndEnableTheCommands)
{
    auto form = Open(ftCariGiris);
    // The adder brings nothing on this first run, so neither a line nor an enabled detail command
    // may result.
    form->cmdSatirEkle->trigger();
    EXPECT_EQ(form->detayQ->RecordCount(), 0);
    EXPECT_FALSE(form->cmdIncele->isEnabled());
    form->addCash = true;
    form->cmdSatirEkle->trigger();
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    // One added line means one document update, even though the adder posts the row itself.
    EXPECT_EQ(form->linePosts, 1);
    EXPECT_EQ(form->FLineCount, 2);
    EXPECT_TRUE(form->cmdIncele->isEnabled());
    EXPECT_TRUE(form->cmdSave->isEnabled());
    // The post reaction is the voucher's own again after the line is in.
    form->detayQ->Edit();
    // The rate is 1, so the local amount follows the typed 250 at once, before the line is posted.
    form->Line(QStringLiteral("TUTAR")).SetValue(250.0);
    EXPECT_EQ(form->Line(QStringLiteral("TLTUTARI")).AsFloat(), 250.0);
    form->detayQ->Post();
    EXPECT_EQ(form->linePosts, 2);
}

TEST_F(FinansBaseTest, Screenshot)
{
    StoreVoucher(ftCariGiris, {{flNakit, 0, 1, "2025-03-01 00:00:00"},
                               {flCek, psCiro, 2, "2025-03-15 00:00:00"},
                               {flSenet, 0, 3, "2025-04-01 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    // The endorsed cheque is focused so that the picture shows the notice panel and the locked
    // cells.
    FocusLine(*form, 2);
    form->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("finance-voucher")).isEmpty());
}
