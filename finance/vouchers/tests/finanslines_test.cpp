/*
 * Drives the line commands of the finance voucher editor and checks what each leaves in three
 * places: the lines in detayQ, the cheque, bond and card work tables under temp., and the totals
 * in the header. A dialog's handler is registered before the command that opens it, fills in the
 * fields and returns the dialog's result. Work rows are matched to lines by SIRANO. In the
 * expected values EDITSTATUS is 0 for a loaded row left alone, 1 for a new one, 2 for a stored one
 * taken off and 3 for a new one taken off before the save.
 */
#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/senetbilgi.h"
#include "finance/portfolio/siralibilgi.h"
#include "finance/portfolio/visabilgi.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "framework/operations/selectform.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "finance/portfolio/tests/dialogsteps.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

QDateTime Day(int year, int month, int day)
{
    // Midnight, because the header's average due date is compared as a full date and time.
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

class VoucherLinesTest : public VoucherTest {
protected:
    // Dialog has to be named at each call: a lambda is not a std::function, so the compiler cannot
    // deduce the type from the handler.
    template <class Dialog>
    void OnShown(const QString& name, std::function<int(Dialog&)> handler)
    {
        OnDialogShown<Dialog>(presenter, name, handler);
    }

    // The lines as "field/field/..." texts in SIRANO order.
    static QStringList Lines(TtestFinansForm& form, const QStringList& fields)
    {
        QStringList rows;
        // Record numbers start at 1. The walk moves the form's own cursor and leaves it on the
        // last line, so a following SetAmount or ShowLineDetail works on that line unless SetRecNo
        // is called first.
        for (int row = 1; row <= form.detayQ->RecordCount(); ++row) {
            form.detayQ->SetRecNo(row);
            QStringList cells;
            for (const QString& field : fields) {
                const TField& f = form.Line(field);
                // VADE is formatted by hand so that the expected texts hold a plain day without a
                // time.
                const bool date = f.FieldName() == QLatin1String("VADE");
                cells << (date ? f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd")) : f.AsString());
            }
            rows << cells.join(u'/');
        }
        return rows;
    }

    // A received cheque in the portfolio, as the documents view lists it.
    void PortfolioCheque(int evrakId, int status, int gcariId, int ccariId = 0)
    {
        // The due day is evrakId % 28 + 1, which stays within 1 to 28 and so is valid in April:
        // document 21 falls due on 2025-04-22. The portfolio number is the id padded to eight
        // digits, B00000021.
        Insert("TUMEVRAKLAR", {{"ISLEM", 1}, {"STATUS", status}, {"EVRAKID", evrakId}, {"GCARIID", gcariId},
                               {"CCARIID", ccariId}, {"GFIRMAKODU", "C002"}, {"GFIRMAADI", "Atlas Export"},
                               {"GFIRMAUNVANI", "Atlas Export International Trading Inc."},
                               {"PORTFOYNO", QStringLiteral("B%1").arg(evrakId, 8, 10, QChar(u'0'))},
                               {"KESIDEEDEN", "Atlas"}, {"VADE", QStringLiteral("2025-04-%1 00:00:00").arg(evrakId % 28 + 1, 2, 10, QChar(u'0'))},
                               {"TUTARI", 500}, {"PARABIRIMI", "TL"}, {"DOVIZID", 0}});
        // The cheque's own row shares the id with the view's row. Its state can then be read back
        // to see whether picking the cheque has changed it.
        Insert("TBLCEKGIRIS", {{"ID", evrakId}, {"STATUS", status}, {"TUTARI", 500}, {"PORTFOYNO", "P"}});
    }
};

TEST_F(VoucherLinesTest, SimpleLinesTakeTheHeadersCurrencyAndTheNextPortfolioNumbers)
{
    // A number already used on another voucher's line. The highest one is B00000011, so the two
    // numbered lines below get 12 and 13, while the cash line gets none.
    Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B00000011"}, {"SIRANO", 1}});
    auto form = Open(ftCariGiris);
    // Finds the field under the cursor by way of the header section, since the view's current
    // index gives a position and not a field name.
    const auto focused = [&form] {
        const int section = form->GridDBView->Site()->currentIndex().column();
        return form->GridDBView->View().columns.value(form->GridDBView->Model().Sections().value(section)).fieldName;
    };
    form->AddCashLine();
    EXPECT_EQ(focused(), QStringLiteral("TUTAR"));
    form->AddInstalmentLine();
    EXPECT_EQ(focused(), QStringLiteral("VADE"));
    form->AddReceiptLine();
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "PORTFOYNO", "VADE", "GUN", "KUR", "PARABIRIMI", "SIRANO", "EDITSTATUS",
                            "TUTAR"}),
              (QStringList{"NAKİT/0//2025-03-11/1/1/TL/1/1/0", "TAKSİT/8/B00000012/2025-03-11/1/1/TL/2/1/0",
                           "DEKONT/7/B00000013/2025-03-11/1/1/TL/3/1/0"}));
    // The count runs one ahead of the lines: after three lines it holds 4, the SIRANO of the next
    // one.
    EXPECT_EQ(form->FLineCount, 4);
    // Receipts and instalments count in no total of a means of payment.
    form->SetAmount(40);
    // Reading the lines left the cursor on the receipt, so the 40 went there. The cash line still
    // has 0, and only the voucher's own total rises.
    EXPECT_EQ(form->Baslik(QStringLiteral("NAKITTOPLAMI")).AsFloat(), 0.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 40.0);
}

// The cheque dialog opens the series dialog from within itself, so both handlers must be in place
// before AddCheque. The lines, the work rows and the header totals are then followed through an
// edit and a removal.
TEST_F(VoucherLinesTest, AChequeSeriesGivesOneLineAndOneRowPerCheque)
{
    auto form = Open(ftCariGiris);
    OnShown<TSiraliBilgi>(QStringLiteral("TSiraliBilgi"), [](TSiraliBilgi& d) {
        // Monthly steps are preselected, which is why the due dates below fall on the 11th of
        // March, April and May.
        EXPECT_TRUE(d.ayRadio->isChecked());
        d.evrakSayisi->setValue(3);
        // The amount is for each cheque and is not divided among them: three cheques of 100 make a
        // cheque total of 300.
        TypeInto(d.Tutar, QStringLiteral("100"));
        return ClickOk(d);
    });
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        EXPECT_TRUE(d.siraButton->isVisibleTo(&d));
        EXPECT_EQ(d.Kesideci->text(), QStringLiteral("Deniz Gıda"));
        d.Banka->setEditText(QStringLiteral("Halkbank"));
        TypeInto(d.Belge, QStringLiteral("100"));
        // The click runs the series dialog to its end before ClickOk accepts the cheque. The
        // document number typed just above is the first of the series and counts up from 100 to
        // 102.
        d.siraButton->click();
        return ClickOk(d);
    });
    form->AddCheque();
    // GUN is the number of days from the voucher's date to the due date, but a line due on the
    // same day counts as 1. The three lines therefore have 1, 31 and 61.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "ACIKLAMA", "PORTFOYNO", "VADE", "GUN", "TUTAR", "SIRANO", "STATUS"}),
              (QStringList{"ÇEK/1/Halkbank\\\\100\\\\Deniz Gıda/B00000001/2025-03-11/1/100/1/0",
                           "ÇEK/1/Halkbank\\\\101\\\\Deniz Gıda/B00000002/2025-04-11/31/100/2/0",
                           "ÇEK/1/Halkbank\\\\102\\\\Deniz Gıda/B00000003/2025-05-11/61/100/3/0"}));
    EXPECT_EQ(Column("Select SIRANO || '/' || BELGENO || '/' || PORTFOYNO || '/' || EDITSTATUS || '/' || SAHSI From temp." +
                     form->CeklerTableName() + " Order By SIRANO"),
              (QStringList{"1/100/B00000001/1/0", "2/101/B00000002/1/0", "3/102/B00000003/1/0"}));
    EXPECT_EQ(form->Baslik(QStringLiteral("CEKTOPLAMI")).AsFloat(), 300.0);
    // The days are weighted by amount: (100 x 1 + 100 x 31 + 100 x 61) / 300 = 31.
    EXPECT_EQ(form->Baslik(QStringLiteral("ORTALAMAGUN")).AsString(), QStringLiteral("31 gün"));

    // A posted line and the detail dialog both write the cheque's row; it stays a new one.
    form->detayQ->SetRecNo(3);
    form->SetAmount(150);
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        // A series can only be started while adding, so the button is hidden when an existing line
        // is opened.
        EXPECT_FALSE(d.siraButton->isVisibleTo(&d));
        EXPECT_EQ(d.Belge->text(), QStringLiteral("100"));
        TypeInto(d.Tutar, QStringLiteral("120"));
        TypeInto(d.Sube, QStringLiteral("Ulus"));
        return ClickOk(d);
    });
    form->detayQ->SetRecNo(1);
    form->ShowLineDetail();
    EXPECT_EQ(Column("Select SIRANO || '/' || TUTARI || '/' || SUBE || '/' || EDITSTATUS From temp." +
                     form->CeklerTableName() + " Order By SIRANO"),
              (QStringList{"1/120/Ulus/1", "2/100//1", "3/150//1"}));
    EXPECT_EQ(Lines(*form, {"TUTAR", "EDITSTATUS"}), (QStringList{"120/1", "100/1", "150/1"}));
    // 120 from the dialog, 100 untouched and 150 from the line: 370. Taking off the second line
    // below leaves 270.
    EXPECT_EQ(form->Baslik(QStringLiteral("CEKTOPLAMI")).AsFloat(), 370.0);

    // Removed before the save, the cheque is never written.
    form->detayQ->SetRecNo(2);
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    // The work row stays in the table with state 3 instead of being deleted, and the other rows
    // keep their SIRANO.
    EXPECT_EQ(Column("Select SIRANO || '/' || EDITSTATUS From temp." + form->CeklerTableName() + " Order By SIRANO"),
              (QStringList{"1/1", "2/3", "3/1"}));
    EXPECT_EQ(form->Baslik(QStringLiteral("CEKTOPLAMI")).AsFloat(), 270.0);
}

// A bond issued by the firm itself has SAHSI 1 in its work row and ISLEM 5 on its line. The second
// dialog run must update that same row and not add another.
TEST_F(VoucherLinesTest, AnOwnBondIsAddedAndEditedThroughItsRow)
{
    auto form = Open(ftCariCikis);
    OnShown<TsenetBilgi>(QStringLiteral("TsenetBilgi"), [](TsenetBilgi& d) {
        TypeInto(d.Belge, QStringLiteral("S-1"));
        TypeInto(d.Tutar, QStringLiteral("75"));
        d.Vade->setDate(QDate(2025, 6, 1));
        return ClickOk(d);
    });
    form->AddOwnBond();
    // From 2025-03-11 to 2025-06-01 is 82 days.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "ACIKLAMA", "PORTFOYNO", "VADE", "TUTAR", "GUN"}),
              QStringList{"ŞAHSİ SENET/5/S-1\\\\ŞAHSİ/B00000001/2025-06-01/75/82"});
    EXPECT_EQ(form->Baslik(QStringLiteral("SENETTOPLAMI")).AsFloat(), 75.0);
    EXPECT_EQ(Column("Select SIRANO || '/' || BELGENO || '/' || SAHSI || '/' || EDITSTATUS From temp." +
                     form->SenetlerTableName()),
              QStringList{"1/S-1/1/1"});
    OnShown<TsenetBilgi>(QStringLiteral("TsenetBilgi"), [](TsenetBilgi& d) {
        d.VergiDairesi->setText(QStringLiteral("Kadıköy"));
        TypeInto(d.Tutar, QStringLiteral("80"));
        return ClickOk(d);
    });
    form->ShowLineDetail();
    // Still 1 after the edit, because the bond has not been saved yet and is to be inserted, not
    // updated.
    EXPECT_EQ(Column("Select VERGIDAIRESI || '/' || TUTARI || '/' || EDITSTATUS From temp." + form->SenetlerTableName()),
              QStringList{"Kadıköy/80/1"});
    EXPECT_EQ(Lines(*form, {"TUTAR"}), QStringList{"80"});
    // An own document deleted from any voucher is never written.
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(Column("Select EDITSTATUS From temp." + form->SenetlerTableName()), QStringList{"3"});
}

TEST_F(VoucherLinesTest, KindTotalsAndTheAverageDueOfAStoredVoucher)
{
    // The stored total of 100 does not match the lines on purpose: loading has to work it out
    // again from them.
    Insert("TBLCARIGIRIS", {{"KARTNO", 5}, {"CARIID", 1}, {"BELGENO", "V5"}, {"TARIH", "2025-03-01 00:00:00"}, {"DOVIZID", 1},
                            {"KUR", 4.0}, {"TUTARI", 100.0}, {"CARIDOVIZTUTARI", 400.0}, {"DELETED", 0}, {"KASA", 1}});
    // SIRANO becomes 12 for both cheques, 71 for the receipt and 81 for the instalment, which
    // gives the order of the lines expected below.
    for (const auto& [islem, kur, vade] : {std::tuple{1, 2.0, "2025-03-11"}, std::tuple{1, 2.0, "2025-04-10"},
                                          std::tuple{7, 1.0, "2025-03-01"}, std::tuple{8, 1.0, "2025-03-01"}})
        Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 5}, {"ISLEM", islem}, {"STATUS", 0}, {"SIRANO", islem * 10 + int(kur)},
                                     {"TUTAR", 100.0}, {"KUR", kur}, {"DOVIZID", 1}, {"VADE", QString(vade) + " 00:00:00"}});
    auto form = Open(ftCariGiris, 5);
    // Totals are in the voucher's currency. Each cheque is 100 x 2.0 = 200 in local money,
    // together 400, and divided by the voucher's rate of 4.0 this is 100.
    EXPECT_EQ(form->Baslik(QStringLiteral("CEKTOPLAMI")).AsFloat(), 100.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("NAKITTOPLAMI")).AsFloat(), 0.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("SENETTOPLAMI")).AsFloat(), 0.0);
    EXPECT_EQ(Lines(*form, {"IZAHAT", "GUN", "TLTUTARI"}),
              (QStringList{"ÇEK/10/200", "ÇEK/40/200", "DEKONT/1/100", "TAKSİT/1/100"}));
    // (200 x 10 + 200 x 40 + 100 + 100) / 600
    EXPECT_EQ(form->Baslik(QStringLiteral("ORTALAMAGUN")).AsString(), QStringLiteral("17 gün"));
    // The voucher's date plus the average: 2025-03-01 and 17 days.
    EXPECT_EQ(form->Baslik(QStringLiteral("ORTALAMAVADE")).AsDateTime(), Day(2025, 3, 18));
    // All four lines count here: 600 in local money / 4.0 = 150, in place of the stored 100.
    EXPECT_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 150.0);
}

// The picker's list depends on two things, the stored state of a document and the unsaved lines of
// this very window. The test changes the lines and looks at the list after each change.
TEST_F(VoucherLinesTest, EndorsedChequesLeaveThePickerWhileOnTheVoucher)
{
    for (int id : {21, 22, 23})
        PortfolioCheque(id, psPortfoyde, 2);
    PortfolioCheque(24, psCiro, 2);
    auto form = Open(ftCariCikis);
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        // This handler is registered on the presenter directly, so it shows the picker itself
        // before reading the records.
        picker.show();
        // Document 24 is already endorsed and is left out of the four.
        EXPECT_EQ(picker.RecordCount(), 3);
        picker.Query().Locate(QStringLiteral("ID"), {21});
        return int(QDialog::Accepted);
    });
    form->SelectPortfolioCheque();
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    // The description is the account's code, a backslash and the title, cut here to 32 characters,
    // so it ends in the space after "International". The due date of 2025-04-22 is 42 days away.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "STATUS", "EVRAKID", "ACIKLAMA", "PORTFOYNO", "TUTAR", "GUN"}),
              QStringList{"CİRO ÇEK/9/3/21/C002\\Atlas Export International /B00000021/500/42"});
    // Picking writes nothing to the stored cheque. It is missing from the next list only because
    // its line is on the voucher.
    EXPECT_EQ(Value("Select STATUS From TBLCEKGIRIS Where ID = 21").toInt(), 0);
    EXPECT_EQ(Listed([&] { form->SelectPortfolioCheque(); }), (QList<int>{22, 23}));
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(Listed([&] { form->SelectPortfolioCheque(); }), (QList<int>{21, 22, 23}));

    // A stored endorsement taken off in this window is offered again although its stored
    // state still shows the endorsement.
    Insert("TBLCARICIKIS", {{"KARTNO", 6}, {"CARIID", 1}, {"BELGENO", "P6"}, {"TARIH", "2025-03-10 00:00:00"}, {"DOVIZID", 0},
                            {"KUR", 1.0}, {"TUTARI", 500.0}, {"CARIDOVIZTUTARI", 500.0}, {"DELETED", 0}, {"KASA", 1}});
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 6}, {"ISLEM", 9}, {"STATUS", 3}, {"SIRANO", 1}, {"TUTAR", 500.0}, {"KUR", 1.0},
                                 {"DOVIZID", 0}, {"EVRAKID", 24}, {"VADE", "2025-04-24 00:00:00"}});
    auto stored = Open(ftCariCikis, 6);
    EXPECT_EQ(Listed([&] { stored->SelectPortfolioCheque(); }), (QList<int>{21, 22, 23}));
    // The endorsed cheque is shown from its stored row and nothing is written.
    presenter.OnDialog(QStringLiteral("TcekBilgi"), [](QDialog& dialog) {
        dialog.show();
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isVisibleTo(&dialog));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    stored->ShowLineDetail();
    EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TcekBilgi")));
    EXPECT_EQ(Lines(*stored, {"EDITSTATUS", "STATUS"}), QStringList{"0/3"});
    // A work row for the stored line, matched by SIRANO 1. EDITSTATUS is not given and so starts
    // at 0.
    ASSERT_TRUE(stored->ExecSQL("INSERT INTO " + stored->CeklerTableName() + " (SIRANO, STATUS, EVRAKID) VALUES (1, 3, 24)"));
    presenter.QueueAnswer(0);
    stored->cmdSatirSilExecute();
    // Taking off a stored endorsement marks the row 2 and puts its STATUS back from 3 to 0, the
    // portfolio state, while the row waits for the save.
    EXPECT_EQ(Column("Select EDITSTATUS || '/' || STATUS From temp." + stored->CeklerTableName()), QStringList{"2/0"});
    EXPECT_EQ(Listed([&] { stored->SelectPortfolioCheque(); }), (QList<int>{21, 22, 23, 24}));
}

// A return from a collection looks for documents in the portfolio by who gave them (GCARIID), a
// return from a payment for endorsed ones by who received them (CCARIID). Both must belong to the
// voucher's account, 1.
TEST_F(VoucherLinesTest, ReturnsListTheDocumentsOfTheirAccountOnly)
{
    PortfolioCheque(31, psPortfoyde, 1);
    PortfolioCheque(32, psPortfoyde, 1);
    PortfolioCheque(33, psPortfoyde, 2);
    PortfolioCheque(34, psCiro, 2, 1);
    PortfolioCheque(35, psCiro, 1, 1);
    PortfolioCheque(36, psCiro, 1, 2);
    // Document 33 is in the portfolio too, but came from account 2.
    EXPECT_EQ(Listed([&] { Open(ftCariGirisIade)->SelectPortfolioCheque(); }), (QList<int>{31, 32}));
    // Document 34 came from account 2 but went to account 1, so it is listed. Document 36 came
    // from account 1 and went to account 2, so it is not.
    EXPECT_EQ(Listed([&] { Open(ftCariCikisIade)->SelectPortfolioCheque(); }), (QList<int>{34, 35}));
}

TEST_F(VoucherLinesTest, ASettlementLineKeepsTheDocumentsStateBeforeIt)
{
    PortfolioCheque(41, psZimmet, 2);
    auto form = Open(ftCariGirisTahsil);
    form->SelectPortfolioCheque();
    // With a single candidate the document is taken straight away and the picker does not open.
    EXPECT_FALSE(presenter.DialogsRun().contains(QStringLiteral("zd::TselectForm")));
    // STATUS is the document's new state and OLDSTATUS the one it had when picked. The old one
    // must survive the save, as the reloaded line shows further down.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "STATUS", "OLDSTATUS", "EVRAKID"}), QStringList{"ÇEK/1/1/6/41"});
    ASSERT_TRUE(form->SaveDocument());
    // Copied first, because the next line destroys the form.
    const int kartNo = form->FIslemNo;
    form.reset();
    // A settlement only changes the state of the document, so the account's balance stays at 250.
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
    auto stored = Open(ftCariGirisTahsil, kartNo);
    EXPECT_EQ(Lines(*stored, {"IZAHAT", "STATUS", "OLDSTATUS", "EVRAKID"}), QStringList{"ÇEK/1/6/41"});
    // Its detail is the stored cheque, whatever work row carries the line's SIRANO.
    ASSERT_TRUE(stored->ExecSQL("INSERT INTO " + stored->CeklerTableName() + " (SIRANO, BELGENO) VALUES (1, 'X')"));
    presenter.OnDialog(QStringLiteral("TcekBilgi"), [](QDialog& dialog) {
        dialog.show();
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isVisibleTo(&dialog));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    stored->ShowLineDetail();
    EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TcekBilgi")));
    // The unrelated work row is neither shown nor changed.
    EXPECT_EQ(Column("Select BELGENO || '/' || EDITSTATUS From temp." + stored->CeklerTableName()), QStringList{"X/0"});
}

TEST_F(VoucherLinesTest, OwnDocumentsAreCutToTheLinesDescription)
{
    const QString title = QString(70, u'Ş');
    // Two own cheques that differ in state. Only 51, with status 3, becomes a line, and 52, with
    // status 5, is passed over.
    for (const auto& [id, status] : {std::pair{51, 3}, std::pair{52, 5}})
        Insert("TUMEVRAKLAR", {{"ISLEM", 4}, {"STATUS", status}, {"EVRAKID", id}, {"CCARIID", 1}, {"CFIRMAKODU", "C001"},
                               {"CFIRMAUNVANI", title}, {"PORTFOYNO", "B00000051"}, {"VADE", "2025-03-01 00:00:00"},
                               {"TUTARI", 70}, {"PARABIRIMI", "TL"}, {"DOVIZID", 0}});
    auto form = Open(ftCariCikisTahsil);
    form->SelectOwnDocument(flSahsiCek);
    // The cheque was due ten days before the voucher's date, and a picked line keeps the negative
    // count.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "STATUS", "EVRAKID", "GUN", "PORTFOYNO"}),
              QStringList{"ŞAHSİ ÇEK/4/1/51/-10/B00000051"});
    // The code and backslash take 5 of the 64 characters, so 59 of the 70 letters of the title
    // remain. The letter is not ASCII, so a cut by bytes would give another result.
    EXPECT_EQ(form->Line(QStringLiteral("ACIKLAMA")).AsString(), (QStringLiteral("C001\\") + title).left(64));
}

TEST_F(VoucherLinesTest, ACardLineIsDueByItsInstalmentsAndItsDetailSetsTheDueDate)
{
    auto form = Open(ftCariGiris);
    OnShown<TVISABilgi>(QStringLiteral("TVISABilgi"), [](TVISABilgi& d) {
        d.KartAdi->setEditText(QStringLiteral("Bonus"));
        TypeInto(d.BelgeNo, QStringLiteral("S-7"));
        TypeInto(d.Tutar, QStringLiteral("300"));
        return ClickOk(d);
    });
    form->AddCard();
    // The dialog's date was left alone, and the line falls due one day after the voucher's date,
    // hence GUN 1.
    EXPECT_EQ(Lines(*form, {"IZAHAT", "ISLEM", "ACIKLAMA", "VADE", "TUTAR", "DOVIZID", "PARABIRIMI", "KUR", "GUN"}),
              QStringList{"VİSA/3/Bonus\\\\S-7/2025-03-12/300/0/TL/1/1"});
    EXPECT_EQ(form->Baslik(QStringLiteral("VISATOPLAMI")).AsFloat(), 300.0);

    OnShown<TVISABilgi>(QStringLiteral("TVISABilgi"), [](TVISABilgi& d) {
        d.IslemTarihi->setDate(QDate(2025, 4, 5));
        return ClickOk(d);
    });
    form->ShowLineDetail();
    // The date set in the dialog has to reach both the line's VADE and the card row's ISLEMTARIHI.
    // Both remain new rows.
    EXPECT_EQ(Lines(*form, {"VADE", "EDITSTATUS"}), QStringList{"2025-04-05/1"});
    EXPECT_EQ(Column("Select substr(ISLEMTARIHI, 1, 10) || '/' || EDITSTATUS From temp." + form->VisalarTableName()),
              QStringList{"2025-04-05/1"});
}

TEST_F(VoucherLinesTest, DetailsWithoutALineChangeNothing)
{
    auto form = Open(ftCariGiris);
    // Opening the form may already have shown messages, so only the difference is checked.
    const qsizetype shown = presenter.Shown().size();
    form->ShowLineDetail();
    ASSERT_EQ(presenter.Shown().size(), shown + 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı İşlem"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Geçersiz Evrak Bilgisi"));
    EXPECT_EQ(form->detayQ->RecordCount(), 0);
}

TEST_F(VoucherLinesTest, Screenshot)
{
    // Makes the numbered lines in the picture start after B00000011.
    Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 1}, {"PORTFOYNO", "B00000011"}, {"SIRANO", 1}});
    auto form = Open(ftCariGiris);
    form->AddCashLine();
    form->SetAmount(250);
    AnswerChequeDialog();
    form->AddCheque();
    form->AddReceiptLine();
    form->SetAmount(400);
    form->resize(1100, 640);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("finance-voucher-lines")).isEmpty());
}

}  // namespace
