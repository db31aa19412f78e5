/*
 * Drives the cash screens the way a user would, then checks the screen text, the database and the
 * audit log. A test first stores rows through the fixture's helpers, then opens a form and reads
 * back its grids, result rows or messages. Dialogs run inside handlers given to the presenter, so
 * a handler or a queued answer must be in place before the call that opens the dialog. A handler
 * types into the form, clicks its button and returns the form's own result, so a refused entry is
 * seen by the caller as refused.
 */
#include "finance/cash/carigelirgider.h"
#include "finance/cash/kasaedit.h"
#include "finance/cash/kasahareketfrm.h"
#include "finance/cash/kasaislemlist.h"
#include "finance/cash/kasalist.h"
#include "finance/cash/registercash.h"
#include "finance/cash/tests/cashfixture.h"

#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The helpers here read displayed text, not raw numbers, so the tests also fix the Turkish number
// format, the two decimals and the A, B and - suffixes.
class CashFormsTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        RegisterCash();
        // Day1 at ten o'clock becomes the current time. The book and the dialogs preset their
        // dates from it, so without a fixed clock the literal dates expected below would change
        // with the day of the run.
        Clock::SetFixed(QDateTime(Day1(), QTime(10, 0)));
    }
    // The caller's pointer owns the book. As a local of the test body it is destroyed before the
    // fixture's main window, so the window handed to the constructor outlives it.
    std::unique_ptr<TkasaIslemListFrm> Book()
    {
        auto book = std::make_unique<TkasaIslemListFrm>(main.get());
        book->resize(1000, 640);
        book->show();
        return book;
    }
    // Returns one column of a grid as text, top row first. A grid without rows gives an empty
    // list, which some tests rely on to show that a filter matched nothing.
    static QStringList Shown(TcxGrid& grid, const QString& field)
    {
        QStringList values;
        // The model numbers its columns by their place in Sections(), not by the grid's own column
        // index, so the index has to be looked up there before a cell can be read.
        const int column = int(grid.Model().Sections().indexOf(grid.ColumnIndex(field)));
        for (int row = 0; row < grid.Model().rowCount(); ++row)
            values << grid.Model().data(grid.Model().index(row, column)).toString();
        return values;
    }
    // Gives the carried balance, the day's movement and their sum, in that order, so
    // Results(book)[1] is the day alone. More money in than out shows as A, more out than in as B,
    // and zero as "0,00 -".
    static QStringList Results(const TkasaIslemListFrm& book)
    {
        return {book.devredenRow->DisplayText(), book.bugunRow->DisplayText(), book.toplamRow->DisplayText()};
    }
};

// Box 1 (Merkez) has 500 in from the day before and 100 in on the day, which gives 500 carried,
// 100 moved and 600 held. Box 2 (Şube) has a cheque of 200 in and a personal cheque of 50 out,
// which gives 150. Each box is looked at in turn, so an amount leaking from one into the other
// would change a total.
TEST_F(CashFormsTest, TheBookShowsWhatTheBoxHeldBeforeTheDayWhatMovedAndWhatItHolds)
{
    Manual(1, 1, 500, Day1().addDays(-1));
    // One minute before midnight still belongs to the day, although the clock stands at ten in the
    // morning. A filter that stopped at the current time, or compared with midnight of the day
    // itself, would lose this 100.
    Manual(1, 1, 100, Day1(), 0, "23:59:00");
    VoucherLine(true, 2, 1, 200, Day1());
    VoucherLine(false, 2, 4, 50, Day1());
    // A bank withdrawal brings cash into the box, so its 80 is expected under GIREN when the book
    // is set to that day.
    BankCash(14, 1, 80, Day1().addDays(-3));
    auto book = Book();
    book->kasaRow->SetValue(QStringLiteral("Merkez"));
    book->SetTarih(Day1().addDays(-3));
    EXPECT_EQ(Shown(*book->detayGrid, "ISLEMADI"), QStringList{"BANKADAN NAKİT ÇIKIŞI"});
    EXPECT_EQ(Shown(*book->detayGrid, "GIREN"), QStringList{"80,00"});
    // The withdrawal has served its purpose. Left in place, its 80 would add to the carried
    // balance and give 580 instead of 500.
    Conn().Execute("DELETE FROM TBLBANKANAKITCIKISDETAY");

    book->SetTarih(Day1());
    EXPECT_EQ(Results(*book), (QStringList{"500,00 A", "100,00 A", "600,00 A"}));
    EXPECT_EQ(Shown(*book->toplamGrid, "TOPLAM"), QStringList{"600,00"});
    EXPECT_EQ(Shown(*book->toplamGrid, "EVRAK"), QStringList{"NAKİT"});
    EXPECT_EQ(book->mainLabel->text(), QStringLiteral("Merkez [04.03.2024]"));
    EXPECT_EQ(main->StatusText(), QStringLiteral("Kasa: 04.03.2024"));

    // The totals count every kind and currency up to the day; the result rows obey the filter.
    book->kasaRow->SetValue(QStringLiteral("Şube"));
    // Şube holds only cheques, so the cash filter empties the detail grid and the result rows,
    // while the totals grid still shows 200 - 50 = 150.
    book->islemRow->SetValue(QStringLiteral("NAKİT"));
    EXPECT_EQ(Results(*book), (QStringList{"0,00 -", "0,00 -", "0,00 -"}));
    EXPECT_TRUE(Shown(*book->detayGrid, "EVRAKTIPI").isEmpty());
    EXPECT_EQ(Shown(*book->toplamGrid, "TOPLAM"), QStringList{"150,00"});
    // The cheque filter takes in personal cheques too, so types 1 and 4 both appear and the day
    // comes to 200 - 50 = 150.
    book->islemRow->SetValue(QStringLiteral("ÇEK"));
    EXPECT_EQ(Results(*book), (QStringList{"0,00 -", "150,00 A", "150,00 A"}));
    EXPECT_EQ(Shown(*book->detayGrid, "EVRAKTIPI"), (QStringList{"ÇEK", "ŞAHSİ ÇEK"}));
    EXPECT_EQ(Shown(*book->detayGrid, "KASAADI"), (QStringList{"Şube", "Şube"}));
    EXPECT_FALSE(SaveScreenshot(*book, QStringLiteral("cash-book")).isEmpty());

    // One day forward, the same 150 moves from the day's row to the carried row and the sum stays
    // as it was. The box and cheque filters remain set through the date change.
    book->OnKasaDate(1);
    EXPECT_EQ(book->Filtre().tarih, Day1().addDays(1));
    EXPECT_EQ(Results(*book), (QStringList{"150,00 A", "0,00 -", "150,00 A"}));
}

// Both movements lie on 20 February. From the typed 21 February their 90 + 10 = 100 counts as
// carried; on the 20th itself it counts as the day's movement.
TEST_F(CashFormsTest, TheDateButtonsTakeATypedDayOrADayMovementsHave)
{
    Manual(2, 1, 90, QDate(2024, 2, 20));
    Manual(2, 1, 10, QDate(2024, 2, 20));
    auto book = Book();
    EXPECT_TRUE(book->toplamRow->Highlighted());
    // The date dialog must open on the book's current day. The handler then picks a day without
    // movements, so the next button has somewhere to move from.
    presenter.OnDialog(QStringLiteral("TgetDateForm"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QDateEdit*>(QStringLiteral("date1"))->date(), Day1());
        dialog.findChild<QDateEdit*>(QStringLiteral("date1"))->setDate(QDate(2024, 2, 21));
        return int(QDialog::Accepted);
    });
    book->TarihButtonClick(1);
    EXPECT_EQ(book->Filtre().tarih, QDate(2024, 2, 21));
    EXPECT_EQ(Results(*book), (QStringList{"100,00 A", "0,00 -", "100,00 A"}));
    // This button asks for no typed date here: it goes from the empty 21st to the 20th, the only
    // day that has rows.
    book->TarihButtonClick(2);
    EXPECT_EQ(book->Filtre().tarih, QDate(2024, 2, 20));
    EXPECT_EQ(Results(*book)[1], QStringLiteral("100,00 A"));
    EXPECT_EQ(Shown(*book->detayGrid, "GIREN"), (QStringList{"90,00", "10,00"}));
}

TEST_F(CashFormsTest, TheCurrencyFilterAndALargeCarriedBalance)
{
    // ISLEM 2 is an expense, so the amount carried into the day is money out and shows as B.
    Insert("TBLKASAHAREKET", {{"TARIH", Stamp(Day1().addDays(-5))}, {"KASA", 1}, {"ISLEM", 2}, {"TUTAR", 12345678.91},
                              {"PARABIRIMI", 0}, {"ACIKLAMA", "Devir"}});
    Manual(1, 1, 40, Day1(), 1);
    auto book = Book();
    EXPECT_EQ(Results(*book), (QStringList{"12.345.678,91 B", "40,00 A", "12.345.638,91 B"}));
    book->pbRow->SetValue(QStringLiteral("TL"));
    EXPECT_EQ(Results(*book), (QStringList{"12.345.678,91 B", "0,00 -", "12.345.678,91 B"}));
    book->pbRow->SetValue(QStringLiteral("USD"));
    EXPECT_EQ(Results(*book), (QStringList{"0,00 -", "40,00 A", "40,00 A"}));
    EXPECT_EQ(Shown(*book->detayGrid, "PB"), QStringList{"USD"});
    // The book is still filtered to USD here, yet the totals grid lists both currencies.
    EXPECT_EQ(Shown(*book->toplamGrid, "PB"), (QStringList{"TL", "USD"}));
}

// Deleting works on the row the detail query stands on, which is why each attempt is preceded by a
// Locate. ISLEMTIPI 15 is a movement entered by hand and 1 is a voucher line. The voucher line is
// refused because of its type, the manual row because of the right.
TEST_F(CashFormsTest, OnlyAManualMovementIsDeletedFromTheBookWithTheDeleteRight)
{
    const int manual = Manual(1, 2, 75, Day1());
    VoucherLine(true, 1, 0, 20, Day1());
    // With 7 the delete of a manual movement is refused; with 15, set further down, it goes
    // through.
    SetRight(35, 7);
    auto book = Book();
    ASSERT_EQ(book->detailQ->RecordCount(), 2);
    ASSERT_TRUE(book->detailQ->Locate("ISLEMTIPI", {1}));
    book->CancelDetailDocument();
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlemi KASA HAREKETLER'nden silemezsiniz"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLCARIGIRISDETAY"), 1);

    ASSERT_TRUE(book->detailQ->Locate("ISLEMTIPI", {15}));
    book->CancelDetailDocument();
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 1);

    SetRight(35, 15);
    // The new book is built under the new right, before the old one is destroyed by the
    // assignment. Its query starts afresh, so the row has to be located again.
    book = Book();
    ASSERT_TRUE(book->detailQ->Locate("ISLEMTIPI", {15}));
    // The answer is queued first because the confirmation is asked inside CancelDetailDocument.
    // Index 0 picks the first button.
    presenter.QueueAnswer(0);  // "Evet"
    book->CancelDetailDocument();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 0);
    EXPECT_EQ(LogOf(35, manual), QStringList{"3"});
    // The book has reloaded itself: the voucher line is the only row left and its 20 is all that
    // moved that day.
    EXPECT_EQ(book->detailQ->RecordCount(), 1);
    EXPECT_EQ(Results(*book)[1], QStringLiteral("20,00 A"));
}

// Follows a new movement from the hosted book through the dialog into the table and back to the
// screen. The typed 125,5 is stored as 125.5 and shown as 125,50 B, because the kind was switched
// to an expense.
TEST_F(CashFormsTest, TheBookIsHostedInTheMainWindowAndANewMovementRebuildsIt)
{
    main->show();
    main->ShowModule(36, QStringLiteral("TkasaIslemListFrm"));
    auto* book = qobject_cast<TkasaIslemListFrm*>(main->CurrentForm());
    ASSERT_NE(book, nullptr);
    // The form is opened under 36 but answers to 35, the number its rights and audit rows go by in
    // these tests.
    EXPECT_EQ(book->ModulID(), 35);
    presenter.OnDialog(QStringLiteral("kasaHareketFrm"), [&](QDialog& dialog) {
        // The cast is unchecked. It holds only as long as the name the handler is registered under
        // belongs to this form class.
        auto& form = static_cast<TkasaHareketFrm&>(dialog);
        form.show();
        EXPECT_EQ(form.kasaCB->currentText(), QStringLiteral("Merkez - Merkez Kasa"));
        EXPECT_EQ(form.islemCB->currentText(), QStringLiteral("Satış Geliri"));
        EXPECT_EQ(form.PBCB->currentText(), QStringLiteral("TL"));
        EXPECT_EQ(form.tarih->date(), Day1());
        EXPECT_TRUE(form.okButton->isEnabled());
        // The button follows the amount while it is typed: 0 disables it and 125,5 enables it
        // again. Real key presses are sent so that the field's own input handling takes part.
        form.tutar->clear();
        QTest::keyClicks(form.tutar, QStringLiteral("0"));
        EXPECT_FALSE(form.okButton->isEnabled());
        form.tutar->clear();
        QTest::keyClicks(form.tutar, QStringLiteral("125,5"));
        EXPECT_TRUE(form.okButton->isEnabled());
        // The second entry of the list is the kind with id 2, which the query after the dialog
        // looks for.
        form.islemCB->setCurrentIndex(1);
        form.aciklama->setText(QStringLiteral("Kira ödemesi"));
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("cash-movement")).isEmpty());
        form.okButton->click();
        return form.result();
    });
    book->OnKasa(2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET WHERE TUTAR = 125.5 AND ISLEM = 2"), 1);
    EXPECT_EQ(Results(*book)[1], QStringLiteral("125,50 B"));
    EXPECT_EQ(Shown(*book->detayGrid, "ACIKLAMA"), QStringList{"Kira ödemesi"});
}

// The first movement makes the edited row the second one, so a form that loaded the wrong row
// would show Merkez and 10 instead of Şube and 30. The helper that stores rows writes no audit
// row, which is why the log holds just the edit's "2".
TEST_F(CashFormsTest, EditingAMovementThroughTheOperationWritesItsOwnAuditRow)
{
    Manual(1, 1, 10, Day1());
    const int id = Manual(2, 1, 30, Day1());
    presenter.OnDialog(QStringLiteral("kasaHareketFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TkasaHareketFrm&>(dialog);
        form.show();
        EXPECT_EQ(form.kasaCB->currentText(), QStringLiteral("Şube - Şube Kasası"));
        EXPECT_EQ(form.tutar->Value().value_or(0), 30);
        form.tutar->clear();
        QTest::keyClicks(form.tutar, QStringLiteral("35"));
        form.okButton->click();
        return form.result();
    });
    EXPECT_TRUE(OperationHooks().EditKasaHareket(id));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT TUTAR FROM TBLKASAHAREKET WHERE ID = %1").arg(id)).toDouble(), 35);
    EXPECT_EQ(LogOf(35, id), QStringList{"2"});
}

// Goes through three ways a new movement can fail: no right, nothing to choose from, and a
// database that refuses the row. EditKasaHareket returns false each time and the table stays
// empty.
TEST_F(CashFormsTest, AMovementNeedsTheNewRightACashBoxAKindAndACurrency)
{
    SetRight(35, 1);
    EXPECT_FALSE(EditKasaHareket(-1));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun"));
    // The right is checked before a form is run, so a refused user gets the message and no dialog.
    EXPECT_TRUE(presenter.DialogsRun().isEmpty());

    SetRight(35, 15);
    // With every box marked deleted the list has nothing to select and its index stays -1. That is
    // how the missing choice is produced, since a filled list starts on its first row.
    Conn().Execute("UPDATE TBLKASALAR SET DELETED = 1");
    presenter.OnDialog(QStringLiteral("kasaHareketFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TkasaHareketFrm&>(dialog);
        form.show();
        EXPECT_EQ(form.kasaCB->currentIndex(), -1);
        form.okButton->click();
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hatalı İşlem"));
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Eksik Bilgi Girdiniz"));
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Kasa, İşlem ve Para Birimi Seçilmelidir"));
        // The refused click leaves the form open, so the handler has to reject it itself to end
        // the dialog.
        EXPECT_TRUE(form.isVisible());
        form.reject();
        return form.result();
    });
    EXPECT_FALSE(EditKasaHareket(-1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 0);

    // A statement that fails keeps the dialog open with what was typed and logs nothing.
    Conn().Execute("UPDATE TBLKASALAR SET DELETED = 0");
    // The trigger lets the form's own checks pass and makes the insert itself fail, so the error
    // comes from the database.
    Conn().Execute("CREATE TRIGGER refuse BEFORE INSERT ON TBLKASAHAREKET BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    presenter.OnDialog(QStringLiteral("kasaHareketFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TkasaHareketFrm&>(dialog);
        form.show();
        form.tutar->clear();
        QTest::keyClicks(form.tutar, QStringLiteral("10"));
        form.okButton->click();
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.tutar->text(), QStringLiteral("10"));
        form.reject();
        return form.result();
    });
    EXPECT_FALSE(EditKasaHareket(-1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLLOG"), 0);
}

// Enters an expense of 100 for account 2 at a typed rate of 0,5. The entry is stored with rate 1,
// and the TL balance therefore rises by 100, from -37035 to -36935.
TEST_F(CashFormsTest, IncomeAndExpenseStartsAtTheFirstRowsAndTodaysRate)
{
    Insert("TBLKURLAR", {{"TARIH", Stamp(Day1())}, {"DOVIZID", 2}, {"ALIS", 38.0}, {"SATIS", 39.0}});
    presenter.OnDialog(QStringLiteral("cariGelirGiderFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TcariGelirGiderFrm&>(dialog);
        form.show();
        EXPECT_EQ(form.cariLB->currentText(), QStringLiteral("C001 - Deniz Gıda"));
        EXPECT_EQ(form.islemCB->currentText(), QStringLiteral("Satış Geliri"));
        EXPECT_EQ(form.kasaCB->currentText(), QStringLiteral("Merkez - Merkez Kasa"));
        EXPECT_EQ(form.PBCB->currentText(), QStringLiteral("TL"));
        EXPECT_EQ(form.kurEdt->Value().value_or(0), 1);
        // Unlike the cash movement form, this one starts with the button disabled until an amount
        // is typed.
        EXPECT_FALSE(form.okButton->isEnabled());
        form.tutar->clear();
        QTest::keyClicks(form.tutar, QStringLiteral("100"));
        EXPECT_TRUE(form.okButton->isEnabled());
        form.islemCB->setCurrentIndex(1);
        form.cariLB->setCurrentIndex(1);
        form.kurEdt->clear();
        QTest::keyClicks(form.kurEdt, QStringLiteral("0,5"));
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("account-income-expense")).isEmpty());
        form.okButton->click();
        return form.result();
    });
    EXPECT_TRUE(OperationHooks().EditCariGelirGider(-1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLCARIGELIRGIDER WHERE CARIID = 2 AND ISLEM = 2 AND KUR = 1"), 1);
    EXPECT_NEAR(Value("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = 2").toDouble(), -37035.0 + 100, 1e-9);

    // The right for this form is kept under 101, apart from the 35 of cash movements. 5 is not
    // enough to add an entry.
    SetRight(101, 5);
    EXPECT_FALSE(EditCariGelirGider(-1));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
}

// Runs the two card editors directly. The edit type, and for an existing card its id, are set
// before the dialog runs, since the form shows its starting values from them. An empty name keeps
// the button disabled in both.
TEST_F(CashFormsTest, CashBoxAndKindCardsNameTheirOwnIdsAndANewKindIsAnExpense)
{
    TkasaIslemEditFrm editor;
    editor.SetEditType(edAdd);
    presenter.OnDialog(editor.objectName(), [&](QDialog&) {
        editor.show();
        EXPECT_EQ(editor.tipCB->currentText(), QStringLiteral("Gider"));
        EXPECT_FALSE(editor.okButton->isEnabled());
        QTest::keyClicks(editor.islemAdiEdit, QStringLiteral("Elektrik"));
        EXPECT_TRUE(editor.okButton->isEnabled());
        editor.okButton->click();
        return editor.result();
    });
    EXPECT_EQ(Presenter().RunDialog(editor), int(QDialog::Accepted));
    const int id = Value("SELECT ID FROM TBLKASAISLEMLER WHERE ISLEMADI = 'Elektrik'").toInt();
    // The fixture already has two kinds, so the new one gets id 3, and the audit row must carry
    // that same id.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(Value("SELECT TIP FROM TBLKASAISLEMLER WHERE ID = 3").toInt(), 1);
    EXPECT_EQ(Value("SELECT DELETED FROM TBLKASAISLEMLER WHERE ID = 3").toInt(), 0);
    EXPECT_EQ(LogOf(34, id), QStringList{"1"});

    TkasaEditFrm kasa;
    kasa.SetEditType(edEdit);
    kasa.SetIndexValue(2);
    presenter.OnDialog(kasa.objectName(), [&](QDialog&) {
        kasa.show();
        EXPECT_EQ(kasa.kasaAdiEdit->text(), QStringLiteral("Şube"));
        // Clearing the name by keyboard shows that the button is disabled again when a filled
        // field becomes empty.
        kasa.kasaAdiEdit->selectAll();
        QTest::keyClick(kasa.kasaAdiEdit, Qt::Key_Backspace);
        EXPECT_FALSE(kasa.okButton->isEnabled());
        QTest::keyClicks(kasa.kasaAdiEdit, QStringLiteral("Depo"));
        kasa.okButton->click();
        return kasa.result();
    });
    EXPECT_EQ(Presenter().RunDialog(kasa), int(QDialog::Accepted));
    EXPECT_EQ(Value("SELECT KASAADI FROM TBLKASALAR WHERE ID = 2").toString(), QStringLiteral("Depo"));
    EXPECT_EQ(LogOf(33, 2), QStringList{"2"});
}

// Rows with DELETED = 1 stay in the table but drop out of the lists. One kind is marked by SQL and
// one box through the list itself, and each list then shows one row.
TEST_F(CashFormsTest, TheListsShowTheLiveRowsAndADeleteOnlyMarksThem)
{
    Conn().Execute("UPDATE TBLKASAISLEMLER SET DELETED = 1 WHERE ID = 2");
    TkasaIslemleriList kinds;
    kinds.SetModulID(34);
    kinds.show();
    EXPECT_EQ(kinds.mainQ->RecordCount(), 1);
    // The table keeps the type as a number, while the list's query delivers it as a word.
    EXPECT_EQ(kinds.mainQ->FieldByName("TIP").AsString(), QStringLiteral("Gelir"));
    TkasaListForm boxes;
    boxes.show();
    EXPECT_EQ(boxes.mainQ->RecordCount(), 2);
    presenter.QueueAnswer(0);  // "Evet"
    // The list stands on its first row after opening, so box 1 is the one marked.
    boxes.DeleteRecord();
    EXPECT_EQ(Value("SELECT DELETED FROM TBLKASALAR WHERE ID = 1").toInt(), 1);
    EXPECT_EQ(boxes.mainQ->RecordCount(), 1);
}

}  // namespace
