/*
 * Runs the document side of saving vouchers against stored tables: received cheques written by a
 * collection, and received cheques endorsed by a payment. A test form sends loading and saving
 * back through the base's document steps, while the fixture answers the dialogs, picks the cheque
 * and reads the resulting states. Most checks compare table contents before and after a save,
 * because a refused or failed save must leave no trace. Windows are opened early or late on
 * purpose, since a voucher works on what it loaded and the stored state may have changed by the
 * time it saves.
 */
#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/portfoydurum.h"
#include "finance/portfolio/siralibilgi.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "finance/portfolio/tests/dialogsteps.h"
#include "framework/operations/selectform.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace zd;

namespace {

// A collection voucher writing its received documents, or a payment voucher writing its own
// ones and endorsing received ones, through the base's document steps.
class TdocsForm : public TtestFinansForm {
public:
    using TtestFinansForm::TtestFinansForm;

    // These three hand loading back to the base class, so that an edited voucher fills its
    // document work tables from the stored documents.
    void LoadChequeRows() override { TfinansBaseForm::LoadChequeRows(); }
    void LoadBondRows() override { TfinansBaseForm::LoadBondRows(); }
    void LoadCardRows() override { TfinansBaseForm::LoadCardRows(); }
    void SaveLineDocuments() override
    {
        // A collection writes to the tables of received documents; the other kind used here, a
        // payment, writes to the tables of its own ones. The work tables are the same in both
        // cases.
        const bool received = FFinansType == ftCariGiris;
        WriteDocumentTable(received ? QStringLiteral("TBLCEKGIRIS") : QStringLiteral("TBLSAHSICEK"), CeklerTableName());
        WriteDocumentTable(received ? QStringLiteral("TBLSENETGIRIS") : QStringLiteral("TBLSAHSISENET"),
                           SenetlerTableName());
        WriteDocumentTable(received ? QStringLiteral("TBLVISAGIRIS") : QStringLiteral("TBLSAHSIVISA"), VisalarTableName());
        // A collection endorses nothing, so it has no states to move on received documents.
        if (received)
            return;
        // The plan gathers both directions before anything is applied: documents of removed lines
        // go back to the portfolio, those of the remaining lines become endorsed. For cheque 21
        // that means 3 after the endorsement is saved and 0 once its line has been deleted and
        // saved.
        TPortfoyDurumlari plan;
        SetReceivedStatus(plan, true, psPortfoyde);
        SetReceivedStatus(plan, false, psCiro);
        ApplyStates(plan);
    }
};

class VoucherDocumentsTest : public VoucherTest {
protected:
    std::unique_ptr<TdocsForm> Docs(TFinansType kind, int belgeId = -1) { return ShowVoucher<TdocsForm>(belgeId, 1, kind); }

    void AddChequeSeries(TdocsForm& form, int count)
    {
        // The answer has to be in place before AddCheque, which runs the dialog before it returns.
        AnswerChequeSeries(count);
        form.AddCheque();
    }

    // Received cheque 21 brought in by collection voucher 5's line of its number, in the
    // documents view the picker reads.
    void CollectedCheque()
    {
        // The bond shares the portfolio number P21 with the cheque and sits in the same voucher. A
        // state change that matched on the number alone would hit both, so the bond's line serves
        // as a control. The cheque came from account 2, while the vouchers here are opened for
        // account 1.
        Insert("TUMEVRAKLAR", {{"ISLEM", 1}, {"STATUS", 0}, {"EVRAKID", 21}, {"GCARIID", 2}, {"GFIRMAKODU", "C002"},
                               {"PORTFOYNO", "P21"}, {"VADE", "2025-04-01 00:00:00"}, {"TUTARI", 500},
                               {"PARABIRIMI", "TL"}, {"DOVIZID", 0}});
        Insert("TBLCEKGIRIS", {{"ID", 21}, {"BASLIKID", 5}, {"STATUS", 0}, {"TUTARI", 500}, {"PORTFOYNO", "P21"}});
        Insert("TBLSENETGIRIS", {{"ID", 31}, {"BASLIKID", 5}, {"STATUS", 0}, {"TUTARI", 500}, {"PORTFOYNO", "P21"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 5}, {"ISLEM", 1}, {"STATUS", 0}, {"PORTFOYNO", "P21"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 2}, {"BASLIKID", 5}, {"ISLEM", 2}, {"STATUS", 0}, {"PORTFOYNO", "P21"}});
    }

    void PickCheque21(TdocsForm& form)
    {
        presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
            auto& picker = static_cast<TselectForm&>(dialog);
            picker.show();
            picker.Query().Locate(QStringLiteral("ID"), {21});
            return int(QDialog::Accepted);
        });
        form.SelectPortfolioCheque();
    }

    // The cheque, its collection line, the bond's collection line.
    QString ChequeStates()
    {
        // The three states are joined into one text such as 3/3/0. A missing row makes its part
        // NULL and with it the whole text, so a lost record cannot pass as a state.
        return Column("Select (Select STATUS From TBLCEKGIRIS Where ID = 21) || '/' || "
                      "(Select STATUS From TBLCARIGIRISDETAY Where ID = 1) || '/' || "
                      "(Select STATUS From TBLCARIGIRISDETAY Where ID = 2)")
            .value(0);
    }

    void DeleteLine(TdocsForm& form, int row)
    {
        form.detayQ->SetRecNo(row);
        // The answer to the question is queued first, because the command asks it while it runs.
        presenter.QueueAnswer(0);
        form.cmdSatirSilExecute();
    }
};

TEST_F(VoucherDocumentsTest, ACollectionStoresItsChequesLoadsThemBackAndDeletesTheRemovedOne)
{
    auto form = Docs(ftCariGiris);
    AddChequeSeries(*form, 3);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    // The window is closed before the tables are read and the voucher is opened again, so the
    // second window can rely on nothing but what was stored.
    form.reset();
    const QString stored = "Select ID || '/' || BASLIKID || '/' || SIRANO || '/' || PORTFOYNO || '/' || BELGENO || '/' || "
                           "STATUS From TBLCEKGIRIS Order By SIRANO";
    const QString k = QString::number(kartNo);
    EXPECT_EQ(Column(stored), (QStringList{"1/" + k + "/1/B00000001/100/0", "2/" + k + "/2/B00000002/101/0",
                                           "3/" + k + "/3/B00000003/102/0"}));

    auto edit = Docs(ftCariGiris, kartNo);
    const QString loaded = "Select EVRAKID || '/' || SIRANO || '/' || EDITSTATUS || '/' || SAHSI From temp.";
    // EVRAKID carries the ID of the stored cheque, which lets a later save find the same record
    // again. Edit state 0 marks the rows as unchanged.
    EXPECT_EQ(Column(loaded + edit->CeklerTableName() + " Order By SIRANO"),
              (QStringList{"1/1/0/0", "2/2/0/0", "3/3/0/0"}));
    DeleteLine(*edit, 2);
    // A cheque added and deleted within the same session must leave nothing behind. It was
    // appended last, so the record count is its row number.
    AddChequeSeries(*edit, 1);
    DeleteLine(*edit, edit->detayQ->RecordCount());
    edit->AddCashLine();
    edit->SetAmount(50);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    // The remaining cheques keep their IDs and line numbers; the gap left by the second one is not
    // closed.
    EXPECT_EQ(Column(stored), (QStringList{"1/" + k + "/1/B00000001/100/0", "3/" + k + "/3/B00000003/102/0"}));
}

TEST_F(VoucherDocumentsTest, AnEndorsementMovesTheChequeAndItsCollectionLineAndIsTakenBack)
{
    CollectedCheque();
    auto form = Docs(ftCariCikis);
    PickCheque21(*form);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // The cheque and its collection line both move to 3, while the bond's line with the same
    // number stays at 0.
    EXPECT_EQ(ChequeStates(), QStringLiteral("3/3/0"));
    EXPECT_EQ(Column("Select ISLEM || '/' || EVRAKID || '/' || STATUS From TBLCARICIKISDETAY"), QStringList{"9/21/3"});

    auto edit = Docs(ftCariCikis, kartNo);
    // An endorsed cheque is not the voucher's own document, so it is not loaded into the work
    // table that is written to the table of own cheques.
    EXPECT_EQ(Column("Select COUNT(*) From temp." + edit->CeklerTableName()), QStringList{"0"});
    // Cash of the same amount replaces the cheque. It is added after it, so the cheque is still
    // row 1 when that row is deleted.
    edit->AddCashLine();
    edit->SetAmount(500);
    DeleteLine(*edit, 1);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    EXPECT_EQ(ChequeStates(), QStringLiteral("0/0/0"));
}

TEST_F(VoucherDocumentsTest, ASecondStationEndorsingTheSameChequeIsRefusedWhole)
{
    CollectedCheque();
    // Both windows pick the cheque before either one saves, so the second still takes it for free
    // when its own save begins.
    auto first = Docs(ftCariCikis);
    auto second = Docs(ftCariCikis);
    PickCheque21(*first);
    PickCheque21(*second);
    ASSERT_TRUE(first->SaveDocument());
    const QStringList tables{"TBLCARI", "TBLCARICIKIS", "TBLCARICIKISDETAY", "TBLCEKGIRIS", "TBLCARIGIRISDETAY"};
    // Taken after the first save, so the comparison shows what the refused save alone has changed,
    // which must be nothing.
    const QStringList before = Snapshot(tables);
    EXPECT_FALSE(second->SaveDocument());
    EXPECT_EQ(Snapshot(tables), before);
    QStringList shown;
    for (const MessageRequest& request : presenter.Shown())
        shown << request.remark + u'|' + request.text;
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "Evrak Durumu Değişmiş|P21 numaralı evrak başka bir işlemde kullanılmış.\r\n\r\nBelge saklanamaz.")});
    EXPECT_EQ(ChequeStates(), QStringLiteral("3/3/0"));
}

TEST_F(VoucherDocumentsTest, AFailingStepAfterTheDocumentsLeavesNothingOfTheSave)
{
    CollectedCheque();
    const QStringList tables{"TBLCARI", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY",
                             "TBLCEKGIRIS", "TBLSENETGIRIS"};
    // The payment fails while writing its lines and the collection while writing its cheques, so
    // the save is broken off at two different steps, each named by its own message text.
    const struct {
        TFinansType kind;
        const char* table;
        const char* stepText;
    } cases[] = {
        {ftCariCikis, "TBLCARICIKISDETAY", "Hareket bilgileri saklanamadı"},
        {ftCariGiris, "TBLCEKGIRIS", "Detay bilgiler saklanamadı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList before = Snapshot(tables);
        auto form = Docs(c.kind);
        if (c.kind == ftCariCikis)
            PickCheque21(*form);
        else
            AddChequeSeries(*form, 2);
        // The trigger makes the insert fail inside the database, after the form has been filled
        // normally. Being temporary, it leaves the stored schema alone, and it is dropped in each
        // pass because the next one creates it under the same name.
        Conn().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.%1 BEGIN SELECT RAISE(ABORT, "
                                      "'engel'); END")
                           .arg(QLatin1String(c.table)));
        EXPECT_FALSE(form->SaveDocument());
        Conn().Execute(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(Snapshot(tables), before);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Belge saklanamadı"));
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.stepText))) << presenter.Last().text.toStdString();
    }
    // The failed insert leaves a file named after the table in the program folder. Neither the
    // group nor others may have read permission on it.
    const QFileInfo dump(pathInProgramFolder(QStringLiteral("TBLCEKGIRIS.SQL")));
    ASSERT_TRUE(dump.exists());
    EXPECT_EQ(dump.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(VoucherDocumentsTest, ACollectionEditingOrDeletingAChequeEndorsedMeanwhileIsRefused)
{
    auto form = Docs(ftCariGiris);
    AddChequeSeries(*form, 1);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // Edit state 2 stands for a changed cheque and 3 for a deleted one. Both have to be refused
    // once the stored cheque has moved on.
    for (const char* change : {"Update temp.%1 Set BANKA = 'Ziraat', EDITSTATUS = 2", "Update temp.%1 Set EDITSTATUS = 3"}) {
        SCOPED_TRACE(change);
        auto edit = Docs(ftCariGiris, kartNo);
        // The state changes after the window has loaded the voucher, as another station would do
        // it, so the window still works from the old state.
        Conn().Execute("Update TBLCEKGIRIS Set STATUS = 3");
        ASSERT_TRUE(edit->ExecSQL(QString::fromLatin1(change).arg(edit->CeklerTableName())));
        // The cash line is a change with no conflict of its own; it must not be stored either when
        // the cheque is refused.
        edit->AddCashLine();
        edit->SetAmount(10);
        const QStringList before = Snapshot({"TBLCARI", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS"});
        EXPECT_FALSE(edit->SaveDocument());
        EXPECT_EQ(Snapshot({"TBLCARI", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS"}), before);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Evrak Durumu Değişmiş"));
        // Puts the cheque back to 0 so that the second pass also loads it as free.
        Conn().Execute("Update TBLCEKGIRIS Set STATUS = 0");
    }
}

}  // namespace
