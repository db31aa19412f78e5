/*
 * Drives the voucher windows with scripted dialog answers and reads the stored tables to see what
 * a save wrote. AccountVoucherTest opens vouchers for account 1; SettlementTest builds on it with
 * stored cheques, bonds and instalments and opens vouchers without an account. A typical case
 * fills a form, saves and closes it, compares states and balance, then reopens the voucher by its
 * number to remove a line and check what is undone. The expected balances count from 250, the
 * amount the settlements leave untouched.
 */
#include "finance/portfolio/senetbilgi.h"
#include "finance/portfolio/visabilgi.h"
#include "finance/vouchers/cariforms.h"
#include "finance/vouchers/registervouchers.h"
#include "framework/operations/operationhooks.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "finance/portfolio/tests/dialogsteps.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include "framework/operations/selectform.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class AccountVoucherTest : public VoucherTest {
protected:
    // The 1 is the account the voucher is opened for; a belgeId of -1 opens a new voucher, a
    // kartNo a stored one.
    template <class Form>
    std::unique_ptr<Form> Show(int belgeId = -1)
    {
        return ShowVoucher<Form>(belgeId, 1);
    }

    template <class Form>
    void ExpectCancelAddsNothing(const QString& caption)
    {
        SCOPED_TRACE(caption.toStdString());
        auto form = Show<Form>();
        EXPECT_EQ(form->windowTitle(), caption);
        const bool saveEnabled = form->cmdSave->isEnabled();
        // The handler is registered under the bare class name, while DialogsRun lists it with its
        // namespace, hence the two spellings.
        presenter.OnDialog(QStringLiteral("TbelgeTipi"), [](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(form->AddFinansLine());
        // Without this check the test would also pass if AddFinansLine gave up before opening the
        // chooser.
        EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TbelgeTipi")));
        EXPECT_EQ(form->detayQ->RecordCount(), 0);
        EXPECT_EQ(form->cmdSave->isEnabled(), saveEnabled);
    }

    // Answers the picker's list by moving to the row with the id and accepting. The handler has to
    // be in place before picker runs, and the id must be one the list offers, since the result of
    // Locate is not looked at.
    void Pick(int id, const std::function<void()>& picker)
    {
        presenter.OnDialog(QStringLiteral("TselectForm"), [id](QDialog& dialog) {
            auto& select = static_cast<TselectForm&>(dialog);
            select.show();
            select.Query().Locate(QStringLiteral("ID"), {id});
            return int(QDialog::Accepted);
        });
        picker();
    }

    // The documents and the voucher lines that carry them.
    QString States()
    {
        // In order: cheque 21, its collection line, its payment line, own cheque 41, its payment
        // line. Each subselect must find its row, as one NULL makes the whole || text NULL.
        return Column("Select (Select STATUS From TBLCEKGIRIS Where ID = 21) || ' ' || (Select STATUS From "
                      "TBLCARIGIRISDETAY Where ID = 1) || ' ' || (Select STATUS From TBLCARICIKISDETAY Where ID = 1) || ' ' "
                      "|| (Select STATUS From TBLSAHSICEK Where ID = 41) || ' ' || (Select STATUS From TBLCARICIKISDETAY "
                      "Where ID = 2)")
            .value(0);
    }
};

// The return takes 500 + 300 off the balance, 250 - 800 = -550; removing the cheque's line gives
// 500 back, which leaves -50.
TEST_F(AccountVoucherTest, AReturnOfIssuedDocumentsEndsThemAndTheirPaymentLinesReturned)
{
    // Received cheque 21, brought in by collection voucher 5 and endorsed to account 1 on
    // payment voucher 7, which also issued own cheque 41 to it.
    Insert("TBLCEKGIRIS", {{"ID", 21}, {"BASLIKID", 5}, {"STATUS", 3}, {"TUTARI", 500}, {"PORTFOYNO", "P21"}});
    // The collection line has no EVRAKID, so in this data its voucher and PORTFOYNO tie it to the
    // cheque; the payment lines name their document by EVRAKID.
    Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 5}, {"ISLEM", 1}, {"STATUS", 3}, {"PORTFOYNO", "P21"}});
    Insert("TBLCARICIKISDETAY", {{"ID", 1}, {"BASLIKID", 7}, {"ISLEM", 9}, {"STATUS", 3}, {"EVRAKID", 21}});
    Insert("TBLSAHSICEK", {{"ID", 41}, {"BASLIKID", 7}, {"STATUS", 0}, {"TUTARI", 300}, {"PORTFOYNO", "S1"}});
    Insert("TBLCARICIKISDETAY",
           {{"ID", 2}, {"BASLIKID", 7}, {"ISLEM", 4}, {"STATUS", 0}, {"EVRAKID", 41}, {"PORTFOYNO", "S1"}});
    for (const auto& [islem, status, id, tutar] : {std::tuple{1, 3, 21, 500}, std::tuple{4, 0, 41, 300}})
        Insert("TUMEVRAKLAR", {{"ISLEM", islem}, {"STATUS", status}, {"EVRAKID", id}, {"CCARIID", 1},
                               {"CFIRMAKODU", "C001"}, {"PORTFOYNO", id == 21 ? "P21" : "S1"},
                               {"VADE", "2025-04-01 00:00:00"}, {"TUTARI", tutar}, {"PARABIRIMI", "TL"}, {"DOVIZID", 0}});
    auto form = Show<TodemeIadeFrm>();
    Pick(21, [&] { form->SelectPortfolioCheque(); });
    Pick(41, [&] { form->SelectOwnDocument(4); });
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    EXPECT_EQ(States(), QStringLiteral("4 0 4 4 4"));
    EXPECT_EQ(Balance(1), (QVariantList{-550.0, -550.0}));

    auto edit = Show<TodemeIadeFrm>(kartNo);
    edit->detayQ->SetRecNo(1);
    ASSERT_EQ(edit->detayQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger(), 21);
    // The delete command asks while it runs, so the reply is queued first; 0 lets the line go, as
    // the states below show.
    presenter.QueueAnswer(0);
    edit->cmdSatirSilExecute();
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    // Cheque 21 and its payment line go to 0, not back to the 3 they were inserted with. Own
    // cheque 41 stays at 4 because its line is still on the voucher.
    EXPECT_EQ(States(), QStringLiteral("0 0 0 4 4"));
    EXPECT_EQ(Balance(1), (QVariantList{-50.0, -50.0}));
}

TEST_F(AccountVoucherTest, CancellingTheChooserAddsNoLine)
{
    ExpectCancelAddsNothing<TcariGirisForm>(QStringLiteral("Cari Giriş Bordrosu"));
    ExpectCancelAddsNothing<TcariCikisForm>(QStringLiteral("Cari Çıkış Bordrosu"));
    ExpectCancelAddsNothing<TtahsilatIadeFrm>(QStringLiteral("Cari Giriş İade Bordrosu"));
    ExpectCancelAddsNothing<TodemeIadeFrm>(QStringLiteral("Cari Çıkış İade Bordrosu"));
    ExpectCancelAddsNothing<TtahsilatTahsilFrm>(QStringLiteral("Cari Giriş Tahsil Bordrosu"));
    ExpectCancelAddsNothing<TodemeTahsilatFrm>(QStringLiteral("Cari Çıkış Tahsilat Bordrosu"));
}

TEST_F(AccountVoucherTest, EveryVoucherKindHasItsLauncher)
{
    // The hooks are shared, so they are saved and put back at the end. Emptying them first makes
    // sure that the functions found come from this RegisterVouchers call and not from an earlier
    // one.
    const OperationRoutines saved = OperationHooks();
    OperationHooks() = OperationRoutines();
    RegisterVouchers();
    const OperationRoutines& hooks = OperationHooks();
    // EXPECT lets the test run on to the line that restores the hooks; a failing ASSERT would
    // leave before it.
    for (const auto* hook : {&hooks.EditCariGiris, &hooks.EditCariCikis, &hooks.EditTahsilatTahsil,
                             &hooks.EditTahsilatIade, &hooks.EditOdemeTahsilat, &hooks.EditOdemeIade})
        EXPECT_TRUE(bool(*hook));
    OperationHooks() = saved;
}

// Two bonds of 75 raise the balance from 250 to 400, and the second save must leave it there.
TEST_F(AccountVoucherTest, APaymentStoresItsOwnBondsAndItsLinesCarryTheirIds)
{
    auto form = Show<TcariCikisForm>();
    for (const char* belge : {"S-1", "S-2"}) {
        OnDialogShown<TsenetBilgi>(presenter, QStringLiteral("TsenetBilgi"), [belge](TsenetBilgi& d) {
            TypeInto(d.Belge, QString::fromLatin1(belge));
            TypeInto(d.Tutar, QStringLiteral("75"));
            d.Vade->setDate(QDate(2025, 6, 1));
            return ClickOk(d);
        });
        form->AddOwnBond();
    }
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    EXPECT_EQ(Balance(1), (QVariantList{400.0, 400.0}));
    EXPECT_EQ(Column("Select ID || '/' || PORTFOYNO || '/' || BELGENO || '/' || STATUS From TBLSAHSISENET Order By ID"),
              (QStringList{"1/B00000001/S-1/0", "2/B00000002/S-2/0"}));
    EXPECT_EQ(Column("Select ISLEM || '/' || EVRAKID || '/' || PORTFOYNO From TBLCARICIKISDETAY Order By SIRANO"),
              (QStringList{"5/1/B00000001", "5/2/B00000002"}));

    auto stored = Show<TcariCikisForm>(kartNo);
    // The prefix names SQLite's temp schema, where the work tables live. EDITSTATUS 0 shows that
    // the reopened bonds count as unchanged.
    EXPECT_EQ(Column("Select EVRAKID || '/' || BELGENO || '/' || EDITSTATUS From temp." + stored->SenetlerTableName() +
                     " Order By SIRANO"),
              (QStringList{"1/S-1/0", "2/S-2/0"}));
    // Marks only the lines as edited, so the save has changed lines with unchanged bonds. Ids 1
    // and 2 afterwards show that the bonds were not stored a second time.
    ASSERT_TRUE(stored->ExecSQL("Update " + stored->DetayTableName() + " Set ACIKLAMA = 'düzeltme', EDITSTATUS = 2"));
    ASSERT_TRUE(stored->SaveDocument());
    stored.reset();
    EXPECT_EQ(Column("Select ID From TBLSAHSISENET Order By ID"), (QStringList{"1", "2"}));
    EXPECT_EQ(Balance(1), (QVariantList{400.0, 400.0}));
}

// Three cheques of 100 and 50 in cash lower the balance from 250 to -100.
TEST_F(AccountVoucherTest, ACollectionStoresItsChequeSeriesInTheOrderEntered)
{
    auto form = Show<TcariGirisForm>();
    // One AddCheque call enters the whole series: document numbers rise by one and due dates by a
    // month.
    AnswerChequeSeries(3);
    form->AddCheque();
    form->AddCashLine();
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(50.0);
    form->detayQ->Post();
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // Fields left empty are stored as the row-by-row insert stored them: '' and 0, no NULL.
    EXPECT_EQ(Column("Select ID || '/' || SIRANO || '/' || BELGENO || '/' || PORTFOYNO || '/' || SUBE || '/' || "
                     "STATUS || '/' || substr(VADE, 1, 10) || '/' || BASLIKID From TBLCEKGIRIS Order By ID"),
              (QStringList{"1/1/100/B00000001//0/2025-03-11/" + QString::number(kartNo),
                           "2/2/101/B00000002//0/2025-04-11/" + QString::number(kartNo),
                           "3/3/102/B00000003//0/2025-05-11/" + QString::number(kartNo)}));
    // IFNULL would show a NULL as '-', so 4/0//50/0 proves that the cash line's PORTFOYNO is an
    // empty text. Sorting by ID shows that the ids follow the order of entry.
    EXPECT_EQ(Column("Select SIRANO || '/' || ISLEM || '/' || IFNULL(PORTFOYNO, '-') || '/' || TUTAR || '/' || STATUS "
                     "From TBLCARIGIRISDETAY Order By ID"),
              (QStringList{"1/1/B00000001/100/0", "2/1/B00000002/100/0", "3/1/B00000003/100/0", "4/0//50/0"}));
    EXPECT_EQ(Balance(1), (QVariantList{-100.0, -100.0}));
}

TEST_F(AccountVoucherTest, Screenshot)
{
    auto form = Show<TcariGirisForm>();
    form->AddCashLine();
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(250.0);
    form->detayQ->Post();
    AnswerChequeDialog();
    form->AddCheque();
    OnDialogShown<TVISABilgi>(presenter, QStringLiteral("TVISABilgi"), [](TVISABilgi& d) {
        d.KartAdi->setEditText(QStringLiteral("Bonus"));
        TypeInto(d.BelgeNo, QStringLiteral("S-7"));
        TypeInto(d.Tutar, QStringLiteral("300"));
        return ClickOk(d);
    });
    form->AddCard();
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    // 250 in cash and 300 by card leave 1250 of the 1800 for the cheque entered by
    // AnswerChequeDialog.
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("TUTARI")).AsFloat(), 1800.0);
    form->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("collection-voucher")).isEmpty());
}

// The settlements: collection voucher 5 brought in cheque 21 (line 1) and carries open
// instalments 3 and 4; payment voucher 7 endorsed cheque 22 (brought in by line 2) and issued
// own bonds 51 and 52. Neither voucher has an account.
class SettlementTest : public AccountVoucherTest {
protected:
    void SetUp() override
    {
        AccountVoucherTest::SetUp();
        Insert("TBLCARIGIRIS", {{"KARTNO", 5}, {"CARIID", 1}, {"DELETED", 0}});
        Insert("TBLCEKGIRIS", {{"ID", 21}, {"BASLIKID", 5}, {"STATUS", 6}, {"TUTARI", 500}, {"PORTFOYNO", "P21"}});
        Insert("TBLCEKGIRIS", {{"ID", 22}, {"BASLIKID", 5}, {"STATUS", 3}, {"TUTARI", 200}, {"PORTFOYNO", "P22"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 5}, {"ISLEM", 1}, {"STATUS", 6}, {"PORTFOYNO", "P21"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 2}, {"BASLIKID", 5}, {"ISLEM", 1}, {"STATUS", 3}, {"PORTFOYNO", "P22"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 3}, {"BASLIKID", 5}, {"ISLEM", 8}, {"STATUS", 0}, {"PORTFOYNO", "T1"},
                                     {"VADE", "2025-05-01 00:00:00"}, {"TUTAR", 120}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 4}, {"BASLIKID", 5}, {"ISLEM", 8}, {"STATUS", 0}, {"PORTFOYNO", "T2"},
                                     {"VADE", "2025-06-01 00:00:00"}, {"TUTAR", 80}});
        Insert("TBLCARICIKISDETAY", {{"ID", 1}, {"BASLIKID", 7}, {"ISLEM", 9}, {"STATUS", 3}, {"EVRAKID", 22}});
        Insert("TBLSAHSISENET", {{"ID", 51}, {"BASLIKID", 7}, {"STATUS", 0}, {"TUTARI", 300}, {"PORTFOYNO", "S1"}});
        // Bond 52 starts at 3 and has no payment line, so it covers an own document whose old
        // state is not 0; States does not show it.
        Insert("TBLSAHSISENET", {{"ID", 52}, {"BASLIKID", 7}, {"STATUS", 3}, {"TUTARI", 90}, {"PORTFOYNO", "S2"}});
        Insert("TBLCARICIKISDETAY",
               {{"ID", 2}, {"BASLIKID", 7}, {"ISLEM", 5}, {"STATUS", 0}, {"EVRAKID", 51}, {"PORTFOYNO", "S1"}});
        // TUMEVRAKLAR is filled by hand and does not follow the stored documents: after a save it
        // still shows these states until a test updates it. Bond 51 is numbered P51 here but S1 in
        // TBLSAHSISENET.
        for (const auto& [islem, status, id, tutar] :
             {std::tuple{1, 6, 21, 500}, std::tuple{1, 3, 22, 200}, std::tuple{5, 0, 51, 300},
              std::tuple{5, 3, 52, 90}})
            Insert("TUMEVRAKLAR", {{"ISLEM", islem}, {"STATUS", status}, {"EVRAKID", id}, {"GCARIID", 1},
                                   {"CCARIID", 1}, {"PORTFOYNO", "P" + QString::number(id)},
                                   {"VADE", "2025-04-01 00:00:00"}, {"TUTARI", tutar}, {"PARABIRIMI", "TL"},
                                   {"DOVIZID", 0}});
    }

    template <class Form>
    std::unique_ptr<Form> ShowSettlement(int belgeId = -1)
    {
        return ShowVoucher<Form>(belgeId, 0);
    }

    // The documents and the voucher lines that carry them, in the order of the fixture.
    QString States()
    {
        // Hides the base class's States. Before a settlement it reads 6 6 | 3 3 3 | 0 0 | 0:
        // cheque 21 and its line, cheque 22 with its collection and payment lines, bond 51 with
        // its payment line, instalment 3.
        return Column("Select (Select STATUS From TBLCEKGIRIS Where ID = 21) || ' ' || (Select STATUS From "
                      "TBLCARIGIRISDETAY Where ID = 1) || ' | ' || (Select STATUS From TBLCEKGIRIS Where ID = 22) || "
                      "' ' || (Select STATUS From TBLCARIGIRISDETAY Where ID = 2) || ' ' || (Select STATUS From "
                      "TBLCARICIKISDETAY Where ID = 1) || ' | ' || (Select STATUS From TBLSAHSISENET Where ID = 51) "
                      "|| ' ' || (Select STATUS From TBLCARICIKISDETAY Where ID = 2) || ' | ' || (Select STATUS "
                      "From TBLCARIGIRISDETAY Where ID = 3)")
            .value(0);
    }

    // Takes the voucher's line carrying the document off and saves.
    template <class Form>
    void RemoveLine(int kartNo, int evrakId)
    {
        auto edit = ShowSettlement<Form>(kartNo);
        // Works for instalments too, whose EVRAKID holds the id of their collection line. A
        // failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(edit->detayQ->Locate(QStringLiteral("EVRAKID"), {evrakId}));
        presenter.QueueAnswer(0);
        edit->cmdSatirSilExecute();
        ASSERT_TRUE(edit->SaveDocument());
    }

    // Compared as a whole by the test that expects a refused save to write nothing; TUMEVRAKLAR is
    // not among them.
    const QStringList kTables{"TBLCEKGIRIS",        "TBLSAHSISENET",           "TBLCARIGIRISDETAY", "TBLCARICIKISDETAY",
                              "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY", "TBLCARIGIRISTAHSIL",
                              "TBLCARIGIRISTAHSILDETAY", "TBLCARI"};
};

TEST_F(SettlementTest, SettlementsHideTheAccountRowsAndTheAccountButton)
{
    const auto check = [](TfinansBaseForm& form) {
        SCOPED_TRACE(form.windowTitle().toStdString());
        for (const char* name : {"rowFIRMAKODU", "rowFIRMAADI", "rowBAKIYE", "rowPARABIRIMI", "rowKUR",
                                 "rowCARIDOVIZKURU", "rowCARIDOVIZTUTARI"}) {
            TcxEditorRow* row = form.mainGrid->RowByName(QLatin1String(name));
            if (!row)
                row = form.detayGrid->RowByName(QLatin1String(name));
            ASSERT_NE(row, nullptr) << name;
            EXPECT_FALSE(row->Visible()) << name;
        }
        auto* button = form.HareketToolbar->findChild<QWidget*>(QStringLiteral("cariKartButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible());
    };
    check(*ShowSettlement<TtahsilatTahsilFrm>());
    check(*ShowSettlement<TodemeTahsilatFrm>());
    // The counter-check: with an account the same button is visible, so the false above is due to
    // the settlement and not to a window that is not shown.
    auto payment = Show<TcariCikisForm>();
    EXPECT_TRUE(payment->HareketToolbar->findChild<QWidget*>(QStringLiteral("cariKartButton"))->isVisible());
}

TEST_F(SettlementTest, AnIncomingSettlementPaysChequesAndInstalmentsAndRemovingReopensThem)
{
    auto form = ShowSettlement<TtahsilatTahsilFrm>();
    Pick(21, [&] { form->SelectPortfolioCheque(); });
    Pick(3, [&] { form->SelectPortfolioInstalment(); });
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    // The instalment just added can be taken off again.
    EXPECT_TRUE(form->cmdSatirSil->isEnabled());
    EXPECT_FALSE(form->statusPanel->isVisibleTo(form.get()));
    // Instalment 3 is on the voucher: the picker has only 4 left, taken at once.
    form->SelectPortfolioInstalment();
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    form->SelectPortfolioInstalment();
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    EXPECT_EQ(Column("Select SIRANO || '/' || ISLEM || '/' || EVRAKID || '/' || PORTFOYNO || '/' || TUTAR From "
                     "TBLCARIGIRISTAHSILDETAY Order By SIRANO"),
              (QStringList{"1/1/21/P21/500", "2/8/3/T1/120", "3/8/4/T2/80"}));
    EXPECT_EQ(States(), QStringLiteral("1 1 | 3 3 3 | 0 0 | 1"));
    // The voucher has no account, so settling 500 + 120 + 80 leaves the balance of account 1 at
    // 250.
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));

    RemoveLine<TtahsilatTahsilFrm>(kartNo, 21);
    // Cheque 21 goes to 0, not to the 6 it was picked with, whereas the outgoing settlement
    // restores the old state. Instalment 3 stays at 1 while its line is on the voucher.
    EXPECT_EQ(States(), QStringLiteral("0 0 | 3 3 3 | 0 0 | 1"));
    RemoveLine<TtahsilatTahsilFrm>(kartNo, 3);
    EXPECT_EQ(States(), QStringLiteral("0 0 | 3 3 3 | 0 0 | 0"));
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
}

TEST_F(SettlementTest, AnOutgoingSettlementPaysDocumentsAndRemovingRestoresTheStateTheyWerePickedIn)
{
    auto form = ShowSettlement<TodemeTahsilatFrm>();
    Pick(22, [&] { form->SelectPortfolioCheque(); });
    Pick(51, [&] { form->SelectOwnDocument(flSahsiSenet); });
    Pick(52, [&] { form->SelectOwnDocument(flSahsiSenet); });
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // OLDSTATUS keeps the state each document was picked in, 3, 0 and 3, beside the new STATUS 1;
    // the removals further down go back to it.
    EXPECT_EQ(Column("Select ISLEM || '/' || EVRAKID || '/' || OLDSTATUS || '/' || STATUS From "
                     "TBLCARICIKISTAHSILDETAY Order By SIRANO"),
              (QStringList{"1/22/3/1", "5/51/0/1", "5/52/3/1"}));
    EXPECT_EQ(States(), QStringLiteral("6 6 | 1 1 1 | 1 1 | 0"));
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));

    // Taken off and picked again: still paid, and still going back to 3 when removed.
    {
        auto edit = ShowSettlement<TodemeTahsilatFrm>(kartNo);
        ASSERT_TRUE(edit->detayQ->Locate(QStringLiteral("EVRAKID"), {22}));
        presenter.QueueAnswer(0);
        edit->cmdSatirSilExecute();
        // Removal and new pick happen in one window before the save, when the stored cheque is
        // already at 1. Taking that 1 over as OLDSTATUS would lose the 3 the later removal must
        // return to.
        Pick(22, [&] { edit->SelectPortfolioCheque(); });
        ASSERT_TRUE(edit->SaveDocument());
    }
    EXPECT_EQ(States(), QStringLiteral("6 6 | 1 1 1 | 1 1 | 0"));
    EXPECT_EQ(Column("Select OLDSTATUS From TBLCARICIKISTAHSILDETAY Where EVRAKID = 22"), QStringList{"3"});
    RemoveLine<TodemeTahsilatFrm>(kartNo, 51);
    EXPECT_EQ(States(), QStringLiteral("6 6 | 1 1 1 | 0 0 | 0"));
    RemoveLine<TodemeTahsilatFrm>(kartNo, 22);
    EXPECT_EQ(States(), QStringLiteral("6 6 | 3 3 3 | 0 0 | 0"));
}

TEST_F(SettlementTest, AnOwnDocumentTakenOffIsOfferedAgainAndKeepsTheStateItWasPickedIn)
{
    auto form = ShowSettlement<TodemeTahsilatFrm>();
    Pick(22, [&] { form->SelectPortfolioCheque(); });
    Pick(51, [&] { form->SelectOwnDocument(flSahsiSenet); });
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // The documents view shows the bond paid, as stored.
    Conn().Execute(QStringLiteral("Update TUMEVRAKLAR Set STATUS = 1 Where ISLEM = 5 AND EVRAKID = 51"));
    // Both bonds are due on 2025-04-01 and the list is ordered by due date alone, so their order
    // is open and the ids are sorted before comparing.
    const auto sorted = [](QList<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    auto edit = ShowSettlement<TodemeTahsilatFrm>(kartNo);
    ASSERT_TRUE(edit->detayQ->Locate(QStringLiteral("EVRAKID"), {51}));
    presenter.QueueAnswer(0);
    edit->cmdSatirSilExecute();
    // Bond 52 is listed for its state 3; 51 shows 1 in TUMEVRAKLAR and gets in only through the
    // taken-off ids of PickableCondition.
    EXPECT_EQ(sorted(Listed([&] { edit->SelectOwnDocument(flSahsiSenet); })), (QList<int>{51, 52}));
    Pick(51, [&] { edit->SelectOwnDocument(flSahsiSenet); });
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    // OLDSTATUS of bond 51 is still 0, not the 1 the list showed on the second pick; with 1
    // stored, the removal below would leave the bond paid.
    EXPECT_EQ(Column("Select ISLEM || '/' || EVRAKID || '/' || OLDSTATUS || '/' || STATUS From "
                     "TBLCARICIKISTAHSILDETAY Order By SIRANO"),
              (QStringList{"1/22/3/1", "5/51/0/1"}));
    EXPECT_EQ(States(), QStringLiteral("6 6 | 1 1 1 | 1 1 | 0"));
    RemoveLine<TodemeTahsilatFrm>(kartNo, 51);
    EXPECT_EQ(States(), QStringLiteral("6 6 | 1 1 1 | 0 0 | 0"));
}

TEST_F(SettlementTest, Screenshot)
{
    Conn().Execute(QStringLiteral("Update TUMEVRAKLAR Set GFIRMAKODU = 'C001', GFIRMAUNVANI = 'Deniz Gıda Ltd.'"));
    auto form = ShowSettlement<TtahsilatTahsilFrm>();
    Pick(21, [&] { form->SelectPortfolioCheque(); });
    Pick(3, [&] { form->SelectPortfolioInstalment(); });
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    form->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("settlement-voucher")).isEmpty());
}

TEST_F(SettlementTest, ASettlementWhoseDocumentMovedMeanwhileWritesNothing)
{
    // Each case fills a form, changes the document's stored state behind its back and names the
    // number the message must show.
    const struct {
        const char* name;
        std::function<std::unique_ptr<TfinansBaseForm>()> fill;
        const char* moved;
        const char* portfoyNo;
    } cases[] = {
        {"own bond returned meanwhile",
         [this] {
             auto form = ShowSettlement<TodemeTahsilatFrm>();
             Pick(51, [&] { form->SelectOwnDocument(flSahsiSenet); });
             return std::unique_ptr<TfinansBaseForm>(std::move(form));
         },
         "Update TBLSAHSISENET Set STATUS = 4 Where ID = 51", "S1"},
        {"instalment collected by another station",
         [this] {
             auto form = ShowSettlement<TtahsilatTahsilFrm>();
             Pick(21, [&] { form->SelectPortfolioCheque(); });
             Pick(3, [&] { form->SelectPortfolioInstalment(); });
             return std::unique_ptr<TfinansBaseForm>(std::move(form));
         },
         "Update TBLCARIGIRISDETAY Set STATUS = 1 Where ID = 3", "T1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.fill();
        ASSERT_GT(form->detayQ->RecordCount(), 0);
        Conn().Execute(QLatin1String(c.moved));
        // Taken after the outside change, so only writes of the refused save could differ. In the
        // second case cheque 21 has not moved, so equal snapshots also show that nothing of it was
        // left written when the instalment was refused.
        const QStringList before = Snapshot(kTables);
        EXPECT_FALSE(form->SaveDocument());
        EXPECT_EQ(Snapshot(kTables), before);
        ASSERT_FALSE(presenter.Shown().isEmpty());
        // The text must name S1, the bond's number in its own table, not P51 from TUMEVRAKLAR. As
        // the cases differ in number, a message left from the first cannot satisfy the second.
        EXPECT_EQ(presenter.Last().remark + u'|' + presenter.Last().text,
                  QStringLiteral("Evrak Durumu Değişmiş|") + QLatin1String(c.portfoyNo) +
                      QStringLiteral(" numaralı evrak başka bir işlemde kullanılmış.\r\n\r\nBelge saklanamaz."));
    }
}

}  // namespace
