/*
 * Follows cheques, own cheques and card payments through clearing, collection and payment at a
 * bank. The state is kept twice, on the document and on the voucher line that brought it in or
 * issued it, and both must move together: 0 in the portfolio, 7 in clearing, 1 collected or paid.
 * SaveNew builds and saves a document with the dialogs scripted by AddCheque, and State reads both
 * copies as "document/line". Further tests cover lines removed later, a document taken by another
 * station, a failing save and a choice with nothing to offer.
 */
#include "finance/bank/bankaevrak.h"
#include "finance/bank/tests/bankafixture.h"

#include "finance/portfolio/belgetipi.h"
#include "framework/data/basetable.h"
#include "framework/operations/selectform.h"
#include "platform/db/dberror.h"
#include "schema/views/periodviews.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// A clearing document whose save fails once its states are moved.
class FailingTakasFrm : public TbankaTakasFrm {
public:
    using TbankaTakasFrm::TbankaTakasFrm;
    // The base step runs first, so the error arrives when there is already work to undo.
    void AfterSaveDocument() override
    {
        TbankaTakasFrm::AfterSaveDocument();
        throw DbError(QStringLiteral("disk dolu"));
    }
};

// Collection voucher 1 brought in cheques 1 and 2 (voucher lines 1 and 2), both in the
// portfolio; they are handed to bank 1 for clearing and then collected through it.
class BankaEvrakTest : public BankaTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the view and the rows below are written through its
        // connection.
        BankaTest::SetUp();
        Conn().Execute(PeriodViewText(QStringLiteral("TUMEVRAKLAR"), *CreateTableBuilder(ssSQLite)));
        Insert("TBLCARIGIRIS", {{"KARTNO", 1}, {"CARIID", 3}, {"TARIH", "2024-03-01 00:00:00"}, {"DELETED", 0}});
        // Cheque 1 is P1 over 100 due on 1 April, cheque 2 is P2 over 200 due on 2 April. The
        // voucher line has the same ID, which lets State find both rows with one number.
        for (int id : {1, 2}) {
            const QString portfoyNo = QStringLiteral("P%1").arg(id);
            Insert("TBLCEKGIRIS", {{"ID", id}, {"BASLIKID", 1}, {"STATUS", 0}, {"PORTFOYNO", portfoyNo},
                                   {"TUTARI", 100.0 * id}, {"VADE", QStringLiteral("2024-04-0%1 00:00:00").arg(id)},
                                   {"DOVIZID", 0}});
            Insert("TBLCARIGIRISDETAY", {{"ID", id}, {"BASLIKID", 1}, {"ISLEM", 1}, {"STATUS", 0}, {"PORTFOYNO", portfoyNo}});
        }
    }

    // The kind at the position on the chooser ("Çek" first), then the document of the id on
    // the picker when it is shown.
    void AddCheque(TbankaEvrakBaseFrm& form, int id, int position = 0)
    {
        // Both handlers must be in place before the command at the end opens the dialogs. They
        // stay registered afterwards, so a test that expects other behaviour has to replace them.
        presenter.OnDialog(QStringLiteral("TbelgeTipi"), [position](QDialog& dialog) {
            dialog.show();
            static_cast<TbelgeTipi&>(dialog).SetItemIndex(position);
            return int(QDialog::Accepted);
        });
        presenter.OnDialog(QStringLiteral("TselectForm"), [id](QDialog& dialog) {
            auto& select = static_cast<TselectForm&>(dialog);
            select.show();
            select.Query().Locate(QStringLiteral("ID"), {id});
            return int(QDialog::Accepted);
        });
        form.cmdSatirekleExecute();
    }

    template <class Form>
    int SaveNew(const QList<int>& cheques, int position = 0)
    {
        // The document is made for bank 1 and dated Day3 before its lines are added. The number
        // returned is the one OpenStored takes.
        auto form = NewForm<Form>(1);
        form->baslikQ->Edit();
        form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day3(), QTime(0, 0)));
        for (int id : cheques)
            AddCheque(*form, id, position);
        form->cmdSaveExecute();
        EXPECT_TRUE(form->FSaved);
        return form->FIslemNo;
    }

    // The cheque's state and that of the voucher line that brought it in.
    QString State(int id)
    {
        // "7/7" means that the cheque and its voucher line are both in clearing; two different
        // numbers would show that one was left behind.
        return Value(QStringLiteral("Select (Select STATUS From TBLCEKGIRIS Where ID = %1) || '/' || "
                                    "(Select STATUS From TBLCARIGIRISDETAY Where ID = %1)")
                         .arg(id))
            .toString();
    }
};

TEST_F(BankaEvrakTest, ClearingAndCollectionMoveTheChequesWithTheirVoucherLines)
{
    const int takas = SaveNew<TbankaTakasFrm>({1, 2});
    EXPECT_EQ(State(1), QStringLiteral("7/7"));
    EXPECT_EQ(State(2), QStringLiteral("7/7"));
    // Each clearing line remembers the state its cheque came from, here 0 for both.
    EXPECT_EQ(Column("Select OLDSTATUS || ':' || TUTARI From TBLBANKATAKASDETAY Order By SIRANO").join(' '),
              QStringLiteral("0:100 0:200"));
    // The header's total is the sum of its lines, 100 + 200.
    EXPECT_EQ(Value("Select TUTARI From TBLBANKATAKAS").toDouble(), 300.0);

    // The collection offers the cheques in clearing at this bank; one is collected.
    const int tahsilat = SaveNew<TbankaTahsilatFrm>({1});
    EXPECT_EQ(State(1), QStringLiteral("1/1"));
    EXPECT_EQ(State(2), QStringLiteral("7/7"));

    // The collected cheque stays on its clearing document; the other one can go.
    auto form = OpenStored<TbankaTakasFrm>(takas, 1);
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("PORTFOYNO")).AsString(), QStringLiteral("P1"));
    // Cheque 1 has moved on from 7 to 1, so taking it off the clearing document would cut off the
    // collection built on it. Cheque 2 is still at 7 and may go.
    EXPECT_FALSE(form->CanDeleteLine());
    form->detayQ->Last();
    EXPECT_TRUE(form->CanDeleteLine());
    form.reset();

    // Taken off the stored collection for the other cheque, it is in clearing again.
    auto collection = OpenStored<TbankaTahsilatFrm>(tahsilat, 1);
    ASSERT_EQ(collection->detayQ->RecordCount(), 1);
    // Answers the question that the removal of the line asks.
    presenter.QueueAnswer(0);
    collection->cmdSatirSilExecute();
    AddCheque(*collection, 2);
    ASSERT_EQ(collection->detayQ->RecordCount(), 1);
    collection->cmdSaveExecute();
    EXPECT_TRUE(collection->FSaved);
    // The removed cheque returns to the state it had before this collection, 7 and not 0, because
    // its clearing document still holds it.
    EXPECT_EQ(State(1), QStringLiteral("7/7"));
    EXPECT_EQ(State(2), QStringLiteral("1/1"));
}

TEST_F(BankaEvrakTest, AnOwnChequeOfThisBankPaidEndsPaidWithThePaymentLineThatIssuedIt)
{
    Insert("TBLCARICIKIS", {{"KARTNO", 7}, {"CARIID", 3}, {"TARIH", "2024-03-02 00:00:00"}, {"DELETED", 0}});
    // The two cheques differ only in their numbers and the bank they are drawn on, so BANKAID
    // alone decides which one is offered.
    for (const auto& [id, banka] : {std::pair{41, 1}, std::pair{42, 2}}) {
        const QString portfoyNo = QStringLiteral("S%1").arg(id);
        Insert("TBLSAHSICEK", {{"ID", id}, {"BASLIKID", 7}, {"STATUS", 0}, {"BANKAID", banka}, {"PORTFOYNO", portfoyNo},
                               {"TUTARI", 50.0}, {"VADE", "2024-04-01 00:00:00"}, {"DOVIZID", 0}});
        Insert("TBLCARICIKISDETAY", {{"ID", id}, {"BASLIKID", 7}, {"ISLEM", 4}, {"STATUS", 0}, {"PORTFOYNO", portfoyNo}});
    }
    // Only the cheque drawn on bank 1 is offered, so it is taken without the picker.
    SaveNew<TbankaOdemeFrm>({41});
    // Cheque 41 goes to 1, while 42, drawn on bank 2, stays at 0. The voucher lines must show the
    // same pair.
    EXPECT_EQ(Column("Select STATUS From TBLSAHSICEK Order By ID").join(' '), QStringLiteral("1 0"));
    EXPECT_EQ(Column("Select STATUS From TBLCARICIKISDETAY Order By ID").join(' '), QStringLiteral("1 0"));
    EXPECT_EQ(State(1), QStringLiteral("0/0"));
}

TEST_F(BankaEvrakTest, ACardPaymentCollectedThroughTheBankEndsPaidWithItsCollectionLine)
{
    Insert("TBLVISAGIRIS", {{"ID", 31}, {"BASLIKID", 1}, {"STATUS", 0}, {"BANKA", 1}, {"PORTFOYNO", "V31"}, {"TUTARI", 75.0}});
    Insert("TBLCARIGIRISDETAY", {{"ID", 31}, {"BASLIKID", 1}, {"ISLEM", 3}, {"STATUS", 0}, {"PORTFOYNO", "V31"}});
    // Position 2 of the chooser is the card payment. It goes from the portfolio straight to 1,
    // with no clearing document in between.
    SaveNew<TbankaTahsilatFrm>({31}, 2);
    EXPECT_EQ(Value("Select STATUS From TBLVISAGIRIS Where ID = 31").toInt(), 1);
    EXPECT_EQ(Value("Select STATUS From TBLCARIGIRISDETAY Where ID = 31").toInt(), 1);
    // The ids belong to separate tables, so a change to a card payment must leave the received
    // cheques alone.
    EXPECT_EQ(State(1), QStringLiteral("0/0"));
}

TEST_F(BankaEvrakTest, ARemovedLineGivesItsChequeBackAndAnEditedDescriptionMovesNothing)
{
    const int takas = SaveNew<TbankaTakasFrm>({1, 2});
    {
        auto form = OpenStored<TbankaTakasFrm>(takas, 1);
        // The first line is changed in its description only. Its cheque must stay at 7: the save
        // may neither give it back nor refuse it for already being in clearing.
        form->detayQ->First();
        form->detayQ->Edit();
        form->detayQ->FieldByName(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("düzeltildi"));
        form->detayQ->Post();
        form->detayQ->Last();
        presenter.QueueAnswer(0);
        form->cmdSatirSilExecute();
        form->cmdSaveExecute();
        ASSERT_TRUE(form->FSaved);
    }
    EXPECT_EQ(State(1), QStringLiteral("7/7"));
    // The removed line's cheque falls back to its OLDSTATUS, 0.
    EXPECT_EQ(State(2), QStringLiteral("0/0"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKATAKASDETAY"), 1);

    // The cheque given back is offered again.
    SaveNew<TbankaTakasFrm>({2});
    EXPECT_EQ(State(2), QStringLiteral("7/7"));
}

TEST_F(BankaEvrakTest, AChequeTakenSinceThePickerOfferedItRefusesTheSaveAndWritesNothing)
{
    auto second = NewForm<TbankaTakasFrm>(1);
    second->baslikQ->Edit();
    second->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day3(), QTime(0, 0)));
    // Cheque 2 goes in ahead of cheque 1, so the line that is refused later follows one that could
    // be saved. This shows that the refusal also undoes the lines before it.
    AddCheque(*second, 2);
    AddCheque(*second, 1);
    ASSERT_EQ(second->detayQ->RecordCount(), 2);

    // Another station clears cheque 1 meanwhile.
    SaveNew<TbankaTakasFrm>({1});
    // Counted after the other station's save, so its own header and line are part of the expected
    // numbers.
    const int headers = Count("Select COUNT(*) From TBLBANKATAKAS");
    const int lines = Count("Select COUNT(*) From TBLBANKATAKASDETAY");

    second->cmdSaveExecute();
    EXPECT_FALSE(second->FSaved);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Evrak Durumu Değişmiş"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKATAKAS"), headers);
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKATAKASDETAY"), lines);
    // This 7 comes from the other station's document. Cheque 2 at 0 shows that the refused save
    // moved nothing.
    EXPECT_EQ(State(1), QStringLiteral("7/7"));
    EXPECT_EQ(State(2), QStringLiteral("0/0"));
}

TEST_F(BankaEvrakTest, AFailureAfterTheStatesMovedLeavesEveryStateAsItWas)
{
    auto form = NewForm<FailingTakasFrm>(1);
    form->baslikQ->Edit();
    form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day3(), QTime(0, 0)));
    AddCheque(*form, 1);
    form->cmdSaveExecute();
    EXPECT_FALSE(form->FSaved);
    // The states had been moved when the error came, so 0/0 shows that they are undone together
    // with the document and its lines.
    EXPECT_EQ(State(1), QStringLiteral("0/0"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKATAKASDETAY"), 0);
}

TEST_F(BankaEvrakTest, TheSameChequeIsNotOfferedTwiceAndAKindWithoutDocumentsAddsNothing)
{
    auto form = NewForm<TbankaTakasFrm>(1);
    AddCheque(*form, 1);
    // Only cheque 2 is left: taken without the picker.
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog&) {
        // Replaces the handler that AddCheque left behind, so an unexpected picker fails the test
        // instead of being answered.
        ADD_FAILURE() << "picker shown";
        return int(QDialog::Rejected);
    });
    presenter.OnDialog(QStringLiteral("TbelgeTipi"), [](QDialog& dialog) {
        dialog.show();
            static_cast<TbelgeTipi&>(dialog).SetItemIndex(0);
        return int(QDialog::Accepted);
    });
    // The first call takes cheque 2 as the only one left. The second finds none, since both are
    // already on the unsaved document, and must add no line.
    form->cmdSatirekleExecute();
    form->cmdSatirekleExecute();
    // The lines are read from the work table, as the document hasn't been saved.
    EXPECT_EQ(Column("Select PORTFOYNO From temp." + form->DetayTableName() + " Order By SIRANO").join(' '),
              QStringLiteral("P1 P2"));
    // No bond lies in the portfolio.
    presenter.OnDialog(QStringLiteral("TbelgeTipi"), [](QDialog& dialog) {
        dialog.show();
        // Position 1 is the bond; with none to offer, the two cheque lines remain the whole
        // document.
        static_cast<TbelgeTipi&>(dialog).SetItemIndex(1);
        return int(QDialog::Accepted);
    });
    form->cmdSatirekleExecute();
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
}

}  // namespace
