/*
 * Drives the bank document editors as a user would and checks the outcome in the form, in the
 * temporary work table of lines and in the stored tables. Answers to questions and handlers for
 * dialogs are queued on the presenter before the action that needs them. The later tests make the
 * save fail, first by database triggers and then by killing a child process in the middle of it,
 * to show that a document is stored whole or not at all. The child is itself a disabled test here,
 * run by name from the parent test, and both work on the same database file.
 */
#include "finance/bank/tests/bankafixture.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/basemain.h"
#include "framework/operations/selectform.h"
#include "framework/records/numbering.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/killtest.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

const QString kCariId = QStringLiteral("CARIID");
const QString kKasaId = QStringLiteral("KASAID");

class BankaFormTest : public BankaTest {
protected:
    // A stored cash deposit 5 of two lines of 100 and 50 on bank 1.
    void StoreDeposit()
    {
        // The rows are inserted past the editor, so nothing is logged for them. YIL and AY are not
        // given either, and the test of the line states finds them filled after its save.
        Insert("TBLBANKANAKITGIRIS", {{"KARTNO", 5}, {"BELGENO", "B0000005"}, {"TARIH", "2024-03-06 00:00:00"}, {"BANKAID", 1},
                                      {"TUTARI", 150.0}, {"BASLIKKURU", 1.0}, {"DELETED", 0}});
        Insert("TBLBANKANAKITGIRISDETAY", {{"BASLIKID", 5}, {"KASAID", 1}, {"TUTAR", 100.0}});
        Insert("TBLBANKANAKITGIRISDETAY", {{"BASLIKID", 5}, {"KASAID", 2}, {"TUTAR", 50.0}});
    }

    // Tells which column of the lines grid has the cursor, by field name, so that a test can check
    // where a refused line sent the user.
    QString FocusedLineField(TbankaHareketBaseFrm& form)
    {
        // Pending events run first, because a move of the cursor may still be waiting in the
        // queue.
        QApplication::processEvents();
        const QModelIndex current = form.belgeGrid->Site()->currentIndex();
        if (!current.isValid())
            return QString();
        // The section of the current index is not itself a position in the view's columns, so the
        // model translates it first.
        return form.belgeGrid->View().columns[form.belgeGrid->Model().ColumnOfSection(current.column())].fieldName;
    }
};

TEST_F(BankaFormTest, ANewDocumentTakesTheNextNumbersAndTodaysRateWithTwoDecimals)
{
    // Four decimals make the rounding visible: the header must show 30.46 for 30.4567, and not the
    // seeded 30.
    Conn().Execute("UPDATE TBLKURLAR SET SATIS = 30.4567 WHERE DOVIZID = 1");
    auto form = NewForm<TbankaNakitGirisiFrm>(2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bankaya Kasadan Nakit Girişi"));
    EXPECT_EQ(form->IniCaption(), QStringLiteral("EDITBANKA37"));
    EXPECT_EQ(form->Baslik(QStringLiteral("BELGENO")).AsString(), QStringLiteral("B0000001"));
    EXPECT_EQ(form->FIslemNo, 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("KARTNO")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("BASLIKKURU")).AsFloat(), 30.46);
    EXPECT_EQ(form->Baslik(QStringLiteral("BANKAKODU")).AsString(), QStringLiteral("B02"));
    EXPECT_EQ(form->Baslik(QStringLiteral("TARIH")).AsDateTime(), QDateTime(Day3(), QTime(0, 0)));
    // While the editor is open its number is held by a row in IDRESERV, keyed by module and
    // number.
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV Where MODULID = 37 And KARTNO = 1"), 1);
    // Both commands concern a stored document, so a new one hides them as well as disabling them.
    for (QAction* action : {form->cmdBelgeIptal, form->cmdIptal}) {
        EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    // Nothing has been entered yet, and the save becomes available with the first change.
    EXPECT_FALSE(form->cmdSave->isEnabled());
    // Only a registered bank card editor opens the card.
    EXPECT_FALSE(form->cmdBankaKArti->isEnabled());

    // Another station takes other numbers while this editor is open.
    StationDataModule station(Conn().Settings().database);
    auto builder = CreateTableBuilder(ssSQLite);
    // Number 1 is still reserved by the open editor, so the second station gets 2 although the
    // document table is empty.
    const TNewDocumentNumber other = TNumbering(station, *builder).ReserveNewDocument(37, QStringLiteral("TBLBANKANAKITGIRIS"));
    EXPECT_EQ(other.kartNo, 2);
    // The document number comes back as an SQL literal with its quotes, ready to be put into a
    // statement.
    EXPECT_EQ(other.belgeNo, QStringLiteral("'B0000002'"));
    // The station's reservation has to be released here, or the check below for an empty IDRESERV
    // would count it.
    TNumbering(station, *builder).ReleaseNewCard(37, other.kartNo, QStringLiteral("TBLBANKANAKITGIRIS"), QString());

    // Leaving a new document gives its number back.
    form.reset();
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKANAKITGIRIS"), 0);
}

TEST_F(BankaFormTest, ChoosingTheBankTakesItsRateOfTheHeaderDateInFull)
{
    // Only the rate of the day before changes. Day3 keeps 30, so the rate that is found tells
    // which date was used.
    Conn().Execute("UPDATE TBLKURLAR SET SATIS = 33.1234 WHERE DOVIZID = 1 AND TARIH = '2024-03-05 00:00:00'");
    // With 0 the fixture reads no bank and leaves the ID at -1, so the document opens without one.
    auto form = NewForm<TgelenHavaleFrm>(0);
    EXPECT_TRUE(form->Baslik(QStringLiteral("BANKAKODU")).AsString().isEmpty());
    form->baslikQ->Edit();
    // The date is set before the bank is chosen, because choosing the bank looks up the rate for
    // the date then in the header.
    form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day2(), QTime(0, 0)));
    // The handler stands in for the user and must be registered before ChooseBanka, which runs the
    // picker. Accepting takes the row on which Locate left the cursor.
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.show();
        picker.Grid().DataSet()->Locate(QStringLiteral("BANKAKODU"), {QStringLiteral("B02")});
        return int(QDialog::Accepted);
    });
    form->ChooseBanka();
    EXPECT_EQ(form->FBanka.KartNo, 2);
    EXPECT_EQ(form->Baslik(QStringLiteral("BANKAADI")).AsString(), QStringLiteral("Garanti USD"));
    EXPECT_EQ(form->Baslik(QStringLiteral("BANKAID")).AsInteger(), 2);
    // The rate keeps its four decimals here, unlike the two decimals with which a new document
    // opens.
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("BASLIKKURU")).AsFloat(), 33.1234);
    AddLine(*form, kCariId, 1, 10.0);
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    // The stored rate is the full one as well. The line of 10 gives 10 * 33.1234 = 331.234,
    // rounded to 331.23, and an incoming wire lowers the account's balance by it, from 1234.5 to
    // 903.27.
    EXPECT_DOUBLE_EQ(Value("Select BASLIKKURU From TBLBANKAGELENHAVALE").toDouble(), 33.1234);
    // The bank's rate of the document date: 10 dollars are 331.23 lira.
    EXPECT_DOUBLE_EQ(TLBakiye(1), 1234.5 - 331.23);
}

// Follows EDITSTATUS through the work table: 1 for a line added here, 2 for a stored line that was
// changed, 3 for a stored line that was deleted. The header total follows each step, 150, 175,
// 150, then 120.
TEST_F(BankaFormTest, LinesKeepTheirStatesAndTheSaveWritesThemByState)
{
    StoreDeposit();
    auto form = OpenStored<TbankaNakitGirisiFrm>(5, 1);
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    EXPECT_TRUE(form->cmdBelgeIptal->isVisible() && form->cmdBelgeIptal->isEnabled());
    EXPECT_EQ(form->Baslik(QStringLiteral("BANKAADI")).AsString(), QStringLiteral("Ziraat TL"));

    // Added and deleted here: gone from the work table at once.
    AddLine(*form, kKasaId, 2, 25.0);
    EXPECT_EQ(WorkRows(*form, " Where EDITSTATUS = 1"), 1);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 175);
    // The answer is queued before the command that asks. 0 is the first button and confirms; 1
    // would decline.
    presenter.QueueAnswer(0);
    // The command deletes the current line, which is the one just posted. It has no stored row, so
    // the work table needs no trace of it.
    form->cmdSatirSilExecute();
    EXPECT_EQ(WorkRows(*form), 2);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 150);

    // A stored line changed becomes 2, a stored one deleted 3 and hidden.
    form->detayQ->First();
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(120.0);
    form->detayQ->Post();
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger(), 2);
    // The last line is the stored one of 50. It stays in the work table with state 3, because the
    // save still has to delete its stored row, but it no longer counts in the total: only the
    // changed line of 120 is left.
    form->detayQ->Last();
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(WorkRows(*form, " Where EDITSTATUS = 3"), 1);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 120);

    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The save really removes the deleted line from the detail table and updates the changed one,
    // so a single amount remains.
    EXPECT_EQ(Column("Select TUTAR From TBLBANKANAKITGIRISDETAY Where BASLIKID = 5"), QStringList{"120"});
    EXPECT_DOUBLE_EQ(Value("Select TUTARI From TBLBANKANAKITGIRIS Where KARTNO = 5").toDouble(), 120);
    EXPECT_EQ(Value("Select YIL || '-' || AY From TBLBANKANAKITGIRIS").toString(), QStringLiteral("2024-3"));
    // A save of a stored document is logged with ISLEM 2, where the first save of a new one is
    // logged with 1.
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where MODUL = 37 And ISLEM = 2 And KAYITNO = 5"), 1);
}

TEST_F(BankaFormTest, ALineNeedsItsKeyAndAnAmountToBePosted)
{
    auto form = NewForm<TgelenHavaleFrm>(1);
    // An amount without a key sends the cursor to the key. A key with no amount, or with an amount
    // of zero, sends it to the amount.
    const struct {
        QVariant key, amount;
        const char* focused;
    } cases[] = {{QVariant(), 100.0, "CARIID"}, {1, QVariant(), "TUTAR"}, {1, 0.0, "TUTAR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        ASSERT_TRUE(form->detayQ->Append());
        // Fields without a valid value are not touched at all, so the line is tested with the
        // field as Append leaves it.
        if (c.key.isValid())
            form->detayQ->FieldByName(kCariId).SetValue(c.key);
        if (c.amount.isValid())
            form->detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(c.amount);
        EXPECT_ANY_THROW(form->detayQ->Post());
        // A refused line stays in insert state, so that the user can complete it, and nothing of
        // it reaches the work table.
        EXPECT_EQ(form->detayQ->State(), dsInsert);
        EXPECT_EQ(WorkRows(*form), 0);
        EXPECT_EQ(FocusedLineField(*form), QLatin1String(c.focused));
        // The refused line has to be dropped, or the next case would begin on a dataset that is
        // still inserting.
        form->detayQ->Cancel();
    }
    // The refusal is an exception and a move of the cursor. No message box takes part in it.
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(BankaFormTest, TheSaveRefusesADocumentWithoutBankLinesOrTotal)
{
    // The second case has two valid lines that cancel out, 100 - 100 = 0, so it is refused for its
    // total and not for missing lines. In the third case the lines are in order and only the bank
    // is missing.
    const struct {
        int banka;
        QList<double> amounts;
        const char* remark;
        const char* text;
    } cases[] = {
        {1, {}, "Eksik Bilgi Girdiniz", "Hiçbir işlem yapmadınız\r\nLütfen kontrol ediniz"},
        {1, {100, -100}, "Yanlış Bilgi Girdiniz", "Tutar 0 Olamaz\r\nLütfen kontrol ediniz"},
        {0, {100}, "Eksik Bilgi Girdiniz", "Banka Seçmediniz\r\nLütfen kontrol ediniz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto form = NewForm<TgelenHavaleFrm>(c.banka);
        for (double amount : c.amounts)
            AddLine(*form, kCariId, 1, amount);
        // The case without lines has changed nothing, so its save command may still be off.
        // Switching it on gives the cases one starting point for the later check that a refusal
        // leaves it on.
        form->cmdSave->setEnabled(true);
        form->cmdSaveExecute();
        // Last() is read below, so the test stops here if no message was shown.
        ASSERT_FALSE(presenter.Shown().isEmpty());
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hatalı İşlem"));
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark));
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.text));
        EXPECT_FALSE(form->FSaved);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->cmdSave->isEnabled());
        // The refusal must come before any write: no header, line or log row is left, and the
        // account keeps its opening balance.
        EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALE"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALEDETAY"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 0);
        EXPECT_DOUBLE_EQ(Bakiye(1), 1234.5);
    }
}

TEST_F(BankaFormTest, AnEditWithUntouchedLinesWritesTheHeaderAndThePostingOnly)
{
    const int kartNo = SaveWire(true, 1, {{1, 100}, {3, 40}});
    const QString before = Balances();
    // The line IDs show whether the rows were left alone. Deleting and inserting equal lines would
    // keep the amounts but normally give new IDs.
    const QStringList ids = Column("Select ID From TBLBANKAGELENHAVALEDETAY Order By ID");
    const QString trace = pathInProgramFolder(QStringLiteral("trace.txt"));
    // The trace is switched on after the first save, whose inserts into the detail table would
    // otherwise spoil the checks on the text.
    Conn().Trace().SetFileName(trace);
    Conn().Trace().SetEnabled(true);
    auto form = OpenStored<TgelenHavaleFrm>(kartNo, 1);
    form->baslikQ->Edit();
    form->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("düzeltildi"));
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    Conn().Trace().SetEnabled(false);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The table name must be followed by a line end or a space, because the bare name is also the
    // beginning of the detail table's name.
    EXPECT_TRUE(text.contains(QStringLiteral("UPDATE TBLBANKAGELENHAVALE\n")) || text.contains("UPDATE TBLBANKAGELENHAVALE "));
    EXPECT_FALSE(text.contains(QStringLiteral("TBLBANKAGELENHAVALEDETAY SET")));
    EXPECT_FALSE(text.contains(QStringLiteral("INTO TBLBANKAGELENHAVALEDETAY")));
    EXPECT_FALSE(text.contains(QStringLiteral("DELETE FROM TBLBANKAGELENHAVALEDETAY")));
    // The header save posts the wire again even though its lines are unchanged, with two balance
    // statements in the trace. The balances must still come out as they were.
    EXPECT_EQ(text.count(QStringLiteral("UPDATE TBLCARI SET BAKIYE")), 2);
    EXPECT_EQ(Value("Select ACIKLAMA From TBLBANKAGELENHAVALE").toString(), QStringLiteral("düzeltildi"));
    EXPECT_EQ(Column("Select ID From TBLBANKAGELENHAVALEDETAY Order By ID"), ids);
    EXPECT_EQ(Balances(), before);
}

TEST_F(BankaFormTest, BelgeIptalCancelsTheStoredDocumentThroughItsOperation)
{
    const QString start = Balances();
    const int kartNo = SaveWire(true, 1, {{1, 100}});
    // Proves that the wire moved the balances. Otherwise the comparison with the start at the end
    // would hold even if the cancel did nothing.
    ASSERT_NE(Balances(), start);
    auto form = OpenStored<TgelenHavaleFrm>(kartNo, 1);
    presenter.QueueAnswer(0);
    form->cmdBelgeIptalExecute();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // A cancelled document keeps its row and is only marked. Its effect on the balances is taken
    // back.
    EXPECT_EQ(Value("Select DELETED From TBLBANKAGELENHAVALE").toInt(), 1);
    EXPECT_EQ(Balances(), start);
}

TEST_F(BankaFormTest, LeavingWithChangesAsksFirst)
{
    auto form = NewForm<TbankaNakitGirisiFrm>(1);
    AddLine(*form, kKasaId, 1, 10.0);
    ASSERT_TRUE(form->cmdSave->isEnabled());
    presenter.QueueAnswer(1);  // "Hayır"
    // Closing asks because of the unsaved line. The answer 1 keeps the editor open, and the second
    // attempt with 0 lets it go without storing anything.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bilgiler saklanmadı\r\n\r\nÇıkmak istediğinizden emin misiniz?"));
    presenter.QueueAnswer(0);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Count("Select COUNT(*) From TBLBANKANAKITGIRIS"), 0);

    // A stored document's "Değişiklikleri İptal Et" asks once something changed.
    StoreDeposit();
    auto stored = OpenStored<TbankaNakitGirisiFrm>(5, 1);
    ASSERT_TRUE(stored->cmdIptal->isVisible());
    stored->baslikQ->Edit();
    stored->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("değişti"));
    // The command is visible for a stored document from the start, and the change just made
    // enables it.
    ASSERT_TRUE(stored->cmdIptal->isEnabled());
    presenter.QueueAnswer(1);
    stored->cmdIptalExecute();
    EXPECT_TRUE(stored->isVisible());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek.\r\n\r\nEmin misiniz?"));
    presenter.QueueAnswer(0);
    stored->cmdIptalExecute();
    EXPECT_EQ(stored->result(), int(QDialog::Rejected));
    EXPECT_FALSE(stored->isVisible());
    // The stored row has no description, so the text typed in the editor was dropped and not
    // written.
    EXPECT_TRUE(Value("Select ACIKLAMA From TBLBANKANAKITGIRIS").toString().isEmpty());
}

// Each statement of the save fails in turn: nothing of it stays and the editor keeps its
// lines for another try.
TEST_F(BankaFormTest, AFailingSaveLeavesBalancesAndBankTablesAsTheyWere)
{
    // The triggers hit the header, the line of 40, the update of account 3 and the log row. The
    // conditions spare the line of 100 and account 1, so work already done in the same save may
    // have to be rolled back. They share one name, so a single DROP serves for whichever is in
    // place.
    const char* triggers[] = {
        "CREATE TRIGGER hata BEFORE INSERT ON TBLBANKAGELENHAVALE BEGIN SELECT RAISE(ABORT, 'baslik'); END",
        "CREATE TRIGGER hata BEFORE INSERT ON TBLBANKAGELENHAVALEDETAY WHEN NEW.TUTAR = 40 "
        "BEGIN SELECT RAISE(ABORT, 'satir'); END",
        "CREATE TRIGGER hata BEFORE UPDATE ON TBLCARI WHEN NEW.KARTNO = 3 BEGIN SELECT RAISE(ABORT, 'cari'); END",
        "CREATE TRIGGER hata BEFORE INSERT ON TBLLOG BEGIN SELECT RAISE(ABORT, 'log'); END",
    };
    const QString start = Balances();
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        Conn().Execute(QString::fromLatin1(trigger));
        auto form = NewForm<TgelenHavaleFrm>(1);
        AddLine(*form, kCariId, 1, 100.0);
        AddLine(*form, kCariId, 3, 40.0);
        // The number is noted before the save, to check that the failed attempt does not give it
        // up.
        const int kartNo = form->FIslemNo;
        form->cmdSaveExecute();
        EXPECT_FALSE(form->FSaved);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Belge saklanamadı"));
        EXPECT_EQ(Balances(), start);
        EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALE"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLBANKAGELENHAVALEDETAY"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 0);
        // The reservation outlives the failure. The editor is still open and saves under the same
        // number at the second try.
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From IDRESERV Where KARTNO = %1 And MODULID = 39").arg(kartNo)), 1);
        EXPECT_EQ(form->detayQ->RecordCount(), 2);
        EXPECT_EQ(WorkRows(*form), 2);
        EXPECT_TRUE(form->cmdSave->isEnabled());

        Conn().Execute("DROP TRIGGER hata");
        // The second try runs in the same editor with the lines it kept. It gives 1234.5 - 100 =
        // 1134.5 for account 1 and 0 - 40 = -40 for account 3, each posted once in spite of the
        // failed attempt.
        form->cmdSaveExecute();
        EXPECT_TRUE(form->FSaved);
        EXPECT_DOUBLE_EQ(Bakiye(1), 1134.5);
        EXPECT_DOUBLE_EQ(Bakiye(3), -40);
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLBANKAGELENHAVALEDETAY Where BASLIKID = %1").arg(kartNo)), 2);
        EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where MODUL = 39 And ISLEM = 1"), 1);
        // A successful save turns the reservation into a stored document, so no row is left in
        // IDRESERV.
        EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);
        form.reset();
        // The rows and balances are put back by hand, because the next trigger must meet the same
        // start. The check at the end of the loop stops the test if they do not match.
        Conn().Execute("DELETE FROM TBLBANKAGELENHAVALEDETAY");
        Conn().Execute("DELETE FROM TBLBANKAGELENHAVALE");
        Conn().Execute("DELETE FROM TBLLOG");
        Conn().Execute("UPDATE TBLCARI SET BAKIYE = 1234.5, TLBAKIYE = 1234.5 WHERE KARTNO = 1");
        Conn().Execute("UPDATE TBLCARI SET BAKIYE = 0, TLBAKIYE = 0 WHERE KARTNO = 3");
        ASSERT_EQ(Balances(), start);
    }
}

// The child: an incoming wire of two lines saved on the period database of the parent's
// program folder, dying at a statement of the save.
TEST(BankaKillChild, DISABLED_SaveWire)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs. The check also stops it when
    // disabled tests are run without the parent.
    ASSERT_TRUE(test::IsKillChild());
    // The child has no fixture, so it sets up its own presenter, clock and main window. It must
    // not fill the database, which the parent has already prepared.
    ScriptedPresenter presenter;
    ScopedPresenter scope(presenter);
    Clock::SetFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 30)));
    std::unique_ptr<TBaseMainForm> main = MakeBankMain();
    TgelenHavaleFrm form(main.get());
    TSelectBanka banka;
    ReadBanka(1, QStringLiteral("KARTNO"), banka);
    form.SetIslemBanka(banka);
    form.show();
    for (const auto& [cari, tutar] : {std::pair{1, 100.0}, std::pair{3, 40.0}}) {
        form.detayQ->Append();
        form.detayQ->FieldByName(QStringLiteral("CARIID")).SetValue(cari);
        form.detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(tutar);
        form.detayQ->Post();
    }
    // Counting starts after the form is open and its lines are posted, so the kill points lie in
    // the save and not in the preparation.
    test::KillAtStatements(main->DataMod()->conn().SqliteHandle());
    form.cmdSaveExecute();
    ASSERT_TRUE(form.FSaved);
}

// Turns the accounts, wires, lines and log rows of a database file into one text, a line for each
// row, so that two states can be compared as strings. It opens its own connection, and with that
// SQLite recovers what a killed process left behind.
QString DumpPeriod(const QString& file)
{
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = file;
    QStringList parts;
    for (const char* sql : {"Select KARTNO, BAKIYE, TLBAKIYE From TBLCARI Order By KARTNO",
                            "Select KARTNO, BELGENO, TUTARI, DELETED From TBLBANKAGELENHAVALE Order By KARTNO",
                            "Select BASLIKID, CARIID, TUTAR From TBLBANKAGELENHAVALEDETAY Order By ID",
                            "Select MODUL, KAYITNO, ISLEM From TBLLOG Order By ID"})
        for (const QVariantList& row : conn.Fetch(QLatin1String(sql)).rows) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            parts << values.join(u',');
        }
    // The connection is closed before returning, because the caller goes on to delete and replace
    // the file.
    conn.Close();
    return parts.join(u'\n');
}

// Killed at any statement of the save, as a power cut would: the reopened database holds
// either nothing of the wire or all of it with its balances and audit row.
TEST_F(BankaFormTest, AKilledSaveLeavesTheDatabaseAsItWasOrSaved)
{
    const QString file = SqliteDatabaseFile(QStringLiteral("DONEM"));
    // The parent's window is taken down before the file is copied and handed to the child, so that
    // it does not keep the database open meanwhile.
    main.reset();
    const QString pristine = pathInProgramFolder(QStringLiteral("PRISTINE.db"));
    ASSERT_TRUE(QFile::copy(file, pristine));
    const QString before = DumpPeriod(file);
    // Puts the untouched database back before a run. The -wal and -shm files go too, since SQLite
    // could otherwise apply the log of the killed run to the fresh copy. The old file has to be
    // removed because QFile::copy does not overwrite.
    const auto restore = [&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(pristine, file));
    };
    const QString child = QStringLiteral("BankaKillChild.DISABLED_SaveWire");
    // Point 0 lets the child finish its save. The run yields the number of points passed and, from
    // the dump below, the state of a complete save.
    const test::KillChildResult counted = test::RunKillChild(child, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    const QString after = DumpPeriod(file);
    // The two states have to differ, or the comparison in the loop could not tell a saved wire
    // from an untouched database.
    ASSERT_NE(after, before);
    ASSERT_TRUE(after.contains(QStringLiteral("1,1134.5,1134.5"))) << after.toStdString();
    int untouched = 0;
    // The points are chosen from the number counted in the full run, so they follow the save when
    // its statements change.
    const QList<int> points = test::SpreadKillPoints(counted.pointsPassed, 20);
    for (int at : points) {
        SCOPED_TRACE(at);
        restore();
        const test::KillChildResult r = test::RunKillChild(child, at, programFolder());
        // If the child was not killed, the point was not reached and the state of the file would
        // say nothing about an interrupted save.
        ASSERT_TRUE(r.killed) << r.output.toStdString();
        const QString left = DumpPeriod(file);
        EXPECT_TRUE(left == before || left == after) << left.toStdString();
        // The comparison adds 1 for a run that left the database as it was, and 0 for one that had
        // already stored the wire.
        untouched += left == before;
    }
    // More than half of the runs must find nothing stored, which shows that the kills really fell
    // before the commit. With 20 points that means at least 11.
    EXPECT_GT(untouched, points.size() / 2);
}

TEST_F(BankaFormTest, ScreenshotOfAnIncomingWireWithThreeLines)
{
    auto form = NewForm<TgelenHavaleFrm>(1);
    form->baslikQ->Edit();
    form->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("Mart tahsilatları"));
    AddLine(*form, kCariId, 1, 1250.0);
    AddLine(*form, kCariId, 2, 300.0);
    AddLine(*form, kCariId, 3, 75.5);
    // The description is added to a line that is already posted, so the line goes through Edit and
    // Post again with its key and amount unchanged.
    form->detayQ->First();
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("Fatura 2024/118"));
    form->detayQ->Post();
    EXPECT_EQ(form->mainPage->tabText(0), QStringLiteral("Belge Detayları"));
    EXPECT_EQ(form->mainPage->tabText(3), QStringLiteral("Ek Belgeler"));
    EXPECT_EQ(form->bankaToolbar->windowTitle(), QStringLiteral("Banka Toolbar"));
    QStringList dropDowns;
    // The toolbar can hold buttons of Qt's own, whose object names begin with qt_. They are left
    // out, so only the menus of the form are compared.
    for (QToolButton* button : form->bankaToolbar->findChildren<QToolButton*>())
        if (button->menu() && !button->objectName().startsWith(QLatin1String("qt_")))
            dropDowns << button->text();
    EXPECT_EQ(dropDowns, (QStringList{"Araçlar", "Şablonlar", "Raporlar"}));
    // The footer and the header field must agree on 1250 + 300 + 75.5 = 1625.5. The footer writes
    // it in Turkish style, with a point for thousands and a comma for decimals.
    EXPECT_EQ(form->belgeGrid->FooterText(QStringLiteral("TUTAR")), QStringLiteral("1.625,50"));
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 1625.5);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("bank-incoming-wire")).isEmpty());
}

TEST_F(BankaFormTest, GorunumDuzenleArrangesTheLinesGrid)
{
    auto form = NewForm<TgelenHavaleFrm>(1);
    const TGridTableView& view = form->belgeGrid->View();
    // One column is hidden below, so at least two are needed for the grid to keep one.
    ASSERT_GE(view.VisibleColumns().size(), 2);
    const int before = int(view.VisibleColumns().size());
    // The command opens a modal dialog and does not return until it closes. The timer is therefore
    // set beforehand and fires inside the dialog's event loop, where it unticks the first entry
    // and presses the "Tamam" button.
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (QListWidget* list : dialog->findChildren<QListWidget*>())
            list->item(0)->setCheckState(Qt::Unchecked);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Tamam"))
                button->click();
    });
    form->cmdGorunumDuzenle->trigger();
    // The view is held by reference, so it shows the arrangement after the dialog: one visible
    // column fewer than before.
    EXPECT_EQ(int(view.VisibleColumns().size()), before - 1);
}

}  // namespace
