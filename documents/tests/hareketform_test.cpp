/*
 * Drives the document editor through its life on a SQLite database and compares what the window
 * shows with what the tables hold. A new document reserves its number in IDRESERV and is edited in
 * temporary work tables; saving copies it to the stored tables and writes a log row, and
 * destroying the window drops the work tables and the reservation. Messages go to the presenter,
 * where a queued 0 accepts a question and an unqueued one is declined. Routines outside the editor
 * are reached through global hooks, which a test replaces and must put back. The last test checks
 * the statements meant for SQL Server without having one.
 */
#include "documents/hareketsql.h"
#include "documents/tests/testfatura.h"
#include "framework/core/appoptions.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/readers.h"
#include "framework/operations/selectform.h"
#include "framework/records/numbering.h"
#include "platform/db/dberror.h"
#include "platform/text/sqltext.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "platform/ui/gridcustomization.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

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

TEST(HareketSqlTest, BalanceTextShowsSideAndGrouping)
{
    // B marks a positive balance, A a negative one, and the minus sign itself is not shown.
    // Exactly 0 is a case of its own, with a point and no side, while 0.004 rounds to zero but
    // still carries its B.
    const struct {
        double balance;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {1234.5, "1.234,50 B"},
        {-1234.5, "1.234,50 A"},
        {0.004, "0,00 B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BakiyeText(c.balance, 2), QString::fromUtf8(c.text)) << c.balance;
    EXPECT_EQ(BakiyeText(-1234.5, 0), QStringLiteral("1.235 A"));
    EXPECT_EQ(DecimalsFormat(3), QStringLiteral("#,#0.##0"));
}

TEST(HareketSqlTest, CurrencyColumnsNeverDivideByZero)
{
    auto builder = CreateTableBuilder(ssSQLite);
    // Rates are written with three decimals, so 0.00005 becomes 0.000. NULLIF turns that into NULL
    // and the division yields NULL instead of an error. The cast to REAL keeps SQLite from
    // dividing two integers and dropping the fraction.
    EXPECT_EQ(CurrencyColumnsUpdate(*builder, QStringLiteral("HARDETAY_3"), 0.00005, 32).toStdString(),
              std::string("UPDATE HARDETAY_3 SET CARIDOVIZTUTARI = CAST(TLTUTARI AS REAL) / NULLIF(0.000, 0),"
                          "BELGEDOVIZTUTARI = CAST(TLTUTARI AS REAL) / NULLIF(32.000, 0)"));
}

class HareketFormTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        // Fixed before a window is opened, because a new document takes its date from the clock.
        // The 10:30 lets a test see that TARIH is stored as midnight.
        Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
    }

    void WriteOption(const QString& section, const QString& key, const QString& value)
    {
        // Written both to the ini file and through the main window's options, so the value is
        // found whichever of the two is read.
        IniFile(pathInProgramFolder(QStringLiteral("Zandrel.Dat"))).WriteString(section, key, value);
        main->Options().ReaderWriter()->WriteString(section, key, value);
    }

    // A new document for the account (a special number or a card's KARTNO), shown.
    std::unique_ptr<TtestFaturaForm> NewDocument(int kartNo)
    {
        auto form = std::make_unique<TtestFaturaForm>(main.get());
        TSelectCari cari;
        // Special accounts have numbers below zero and no card to read, so for them the account
        // carries nothing but its number, and the window has to supply the caption itself.
        if (kartNo > 0)
            ReadCari(kartNo, QStringLiteral("KARTNO"), cari);
        cari.KartNo = kartNo;
        form->SetIslemCari(cari);
        form->show();
        return form;
    }

    std::unique_ptr<TtestFaturaForm> OpenStored(int belgeId, int kartNo)
    {
        // The document id has to be set before show(), since the show decides between loading that
        // document and starting a new one.
        auto form = std::make_unique<TtestFaturaForm>(main.get());
        TSelectCari cari;
        ReadCari(kartNo, QStringLiteral("KARTNO"), cari);
        form->SetIslemCari(cari);
        form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    void StoreDocument(int kartNo, int cariId, double kur)
    {
        // Goes straight to the stored tables, bypassing the editor. Lines point to the header
        // through FATURAID, which holds its KARTNO and not its row id. Two lines of 1 x 10 make
        // the 20 in the header; kur is a parameter so that a header without a usable rate can be
        // made.
        Insert("TBLSATFATBASLIK", {{"KARTNO", kartNo}, {"CARIID", cariId}, {"BELGENO", "A0000001"},
                                   {"TARIH", "2024-03-04 00:00:00"}, {"DOVIZID", 0}, {"KUR", kur}, {"TUTARI", 20.0},
                                   {"CARIDOVIZTUTARI", 20.0}, {"DELETED", 0}});
        for (int line = 1; line <= 2; ++line)
            Insert("TBLSATFATHAREKET", {{"FATURAID", kartNo}, {"STOKID", 1}, {"MIKTARI", 1.0}, {"FIYATI", 10.0},
                                        {"KUR", 1.0}, {"SIRANO", line}, {"DOVIZID", 0}});
    }

    int WorkRows(TtestFaturaForm& form, const QString& condition = QString())
    {
        // Counts the work table itself, so lines marked deleted are included although the grid no
        // longer shows them. The condition is appended directly to the table name and must begin
        // with a space.
        return Count("Select COUNT(*) From temp." + form.DetayTableName() + condition);
    }

    QStringList Remarks() const
    {
        QStringList remarks;
        for (const MessageRequest& request : presenter.Shown())
            remarks << request.remark;
        return remarks;
    }
};

TEST_F(HareketFormTest, SpecialAccountsShowTheirCaptionAndReadNoBalance)
{
    // One trace spans the three windows. It shows what the fields cannot: that no balance
    // statement was sent at all, rather than one that happened to give 0.
    const QString trace = pathInProgramFolder(QStringLiteral("trace.txt"));
    Conn().Trace().SetFileName(trace);
    Conn().Trace().SetEnabled(true);
    const struct {
        int kartNo;
        const char* caption;
    } cases[] = {{-1, "PEŞİN"}, {-2, "AÇILIŞ"}, {-3, "DEVİR"}};
    for (const auto& c : cases) {
        auto form = NewDocument(c.kartNo);
        for (const char* field : {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"})
            EXPECT_EQ(form->Baslik(QLatin1String(field)).AsString(), QString::fromUtf8(c.caption)) << c.kartNo;
        EXPECT_EQ(form->Baslik(QStringLiteral("CARIID")).AsInteger(), c.kartNo);
        EXPECT_EQ(form->Baslik(QStringLiteral("BAKIYE")).AsString(), QStringLiteral("0"));
    }
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Proves that the trace was being written. Without it the two checks for absent text would
    // also pass on an empty file.
    EXPECT_TRUE(text.contains(QStringLiteral("Insert Into HARBASLIK")));
    EXPECT_FALSE(text.contains(QStringLiteral("SET BAKIYE")));
    EXPECT_FALSE(text.contains(QStringLiteral("DateFormat")));
}

TEST_F(HareketFormTest, NewDocumentTakesNumbersAccountAndSalesman)
{
    // The salesman comes from the account's card, so it is set there before the window opens. The
    // number is reserved as soon as the document is shown, yet Save stays off because nothing has
    // been entered.
    Conn().Execute("UPDATE TBLCARI SET SORUMLUPERSONEL = 7 WHERE KARTNO = 1");
    auto form = NewDocument(1);
    EXPECT_EQ(form->Baslik(QStringLiteral("BELGENO")).AsString(), QStringLiteral("B0000001"));
    EXPECT_EQ(form->FIslemNo, 1);
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV Where MODULID = 12 And KARTNO = 1"), 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("PERSONELADI")).AsString(), QStringLiteral("Ali Veli"));
    EXPECT_EQ(form->Baslik(QStringLiteral("BAKIYE")).AsString(), QStringLiteral("1.234,50 B"));
    EXPECT_EQ(form->Baslik(QStringLiteral("TARIH")).AsDateTime(), QDateTime(Day1(), QTime(0, 0)));
    EXPECT_FALSE(form->cmdSave->isEnabled());
    EXPECT_EQ(form->mainGrid->Rows().size(), 17);
    EXPECT_FALSE(form->mainGrid->RowByName(QStringLiteral("rowTUTARI"))->Focusable());
    // The lines' own columns are written by generated statements, the work columns never.
    const TBaseFieldList& lines = form->Table()->FieldList();
    EXPECT_TRUE(lines.FieldByName(QStringLiteral("MIKTARI"))->fVisibleInInsert);
    for (const char* name : {"INDEXID", "PARABIRIMI", "TLTUTARI", "CARIDOVIZTUTARI", "BELGEDOVIZTUTARI", "EDITSTATUS", "TUTAR"})
        EXPECT_FALSE(lines.FieldByName(QLatin1String(name))->fVisibleInInsert || lines.FieldByName(QLatin1String(name))->fVisibleInUpdate)
            << name;
    // The reservation and the work tables go with the window.
    const QString table = form->DetayTableName();
    // The table's name is read beforehand, as the window can't be asked once it is gone.
    // sqlite_temp_master is where SQLite lists temporary tables.
    form.reset();
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);
    EXPECT_EQ(Count("Select COUNT(*) From sqlite_temp_master Where name = '" + table + "'"), 0);
}

TEST_F(HareketFormTest, NestedEditorsKeepTablesOfTheirOwn)
{
    // Both windows work on one connection, where temporary tables share a single set of names.
    // Without names of their own the second window would collide with the first, or take its rows
    // away when it closes.
    auto first = NewDocument(-1);
    auto second = NewDocument(-1);
    EXPECT_NE(first->BaslikTableName(), second->BaslikTableName());
    EXPECT_NE(first->FIslemNo, second->FIslemNo);
    EXPECT_NE(first->Baslik(QStringLiteral("BELGENO")).AsString(), second->Baslik(QStringLiteral("BELGENO")).AsString());
    second.reset();
    EXPECT_EQ(Count("Select COUNT(*) From temp." + first->BaslikTableName()), 1);
}

TEST_F(HareketFormTest, AnotherStationNeverTakesAnOpenEditorsNumbers)
{
    auto form = NewDocument(1);
    // A second connection to the same database file stands for another workstation. It can't see
    // the editor's temporary tables, so the row in IDRESERV is what keeps the two numbers apart
    // before anything is saved.
    StationDataModule station(Conn().Settings().database);
    auto builder = CreateTableBuilder(ssSQLite);
    const TNewDocumentNumber other = TNumbering(station, *builder).ReserveNewDocument(12, QStringLiteral("TBLSATFATBASLIK"));
    EXPECT_NE(other.kartNo, form->FIslemNo);
    // ReserveNewDocument returns the document number as a quoted SQL literal. The field's text is
    // quoted too, since otherwise the two would differ even for equal numbers.
    EXPECT_NE(other.belgeNo, QuotedStr(form->Baslik(QStringLiteral("BELGENO")).AsString()));
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV Where MODULID = 12"), 2);
}

TEST_F(HareketFormTest, RatesHaveFloors)
{
    Conn().Execute("UPDATE TBLKURLAR SET ALIS = 0.00005 WHERE DOVIZID = 1");
    // Type 0 makes the account use the buying rate lowered above. There are two floors: opening
    // the document lifts 0.00005 to 0.0001, and calculating the currency amounts lifts it further
    // to 0.01.
    Conn().Execute("UPDATE TBLCARI SET KURUYGULAMATIPI = 0 WHERE KARTNO = 2");
    auto form = NewDocument(2);
    EXPECT_DOUBLE_EQ(form->FCariDovizKuru, 0.0001);
    form->AddLineDetached();
    form->CalculateCurrencyAmounts();
    EXPECT_DOUBLE_EQ(form->FCariDovizKuru, 0.01);
}

TEST_F(HareketFormTest, StoredHeaderWithoutRateOpensWithRateOne)
{
    // A stored rate of 0 would make later divisions by it fail, so it is shown as 1. The stored
    // total of 20 is left alone and the account's balance is read as for a new document.
    StoreDocument(5, 1, 0);
    auto form = OpenStored(5, 1);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("BAKIYE")).AsString(), QStringLiteral("1.234,50 B"));
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 20);
}

TEST_F(HareketFormTest, CurrencyAmountsFromLines)
{
    // The first line is worth -10, the second has a price of 50 but no rate. A line without a rate
    // is passed over: if it counted, the sum would be 40 and not negative. At document rate 2 the
    // first line becomes -5, and the extra 6 alone gives the total of 3.
    auto form = NewDocument(-1);
    form->extra = 6;
    form->nextFiyat = -10;
    form->AddLineDetached();
    form->nextKur = QVariant();
    form->nextFiyat = 50;
    form->AddLineDetached();
    const int changes = form->lineChanges;
    form->detayQ->Last();
    // A marker value. If the recalculation touched the line without a rate, 7.5 would be replaced.
    form->detayQ->FieldByName(QStringLiteral("BELGEDOVIZTUTARI")).WriteBuffer(7.5);
    form->Baslik(QStringLiteral("KUR")).SetValue(2.0);
    // Lines summing to less than zero are dropped: the extra amount alone at the document's rate.
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 3);
    form->detayQ->First();
    EXPECT_DOUBLE_EQ(form->detayQ->FieldByName(QStringLiteral("BELGEDOVIZTUTARI")).AsFloat(), -5);
    form->detayQ->Last();
    EXPECT_DOUBLE_EQ(form->detayQ->FieldByName(QStringLiteral("BELGEDOVIZTUTARI")).AsFloat(), 7.5);
    // Set back so that only the call below can raise it. Calculated amounts must not count as
    // edits by the user.
    form->lineChanges = changes;
    form->CalculateCurrencyAmounts();
    EXPECT_EQ(form->lineChanges, changes);
}

TEST_F(HareketFormTest, LineStates)
{
    // EDITSTATUS in the work table tells the save what to do with a line: 1 is new, 2 changed, 3
    // deleted. Two stored lines plus the one added here make three.
    StoreDocument(5, 1, 1);
    auto form = OpenStored(5, 1);
    // The grid's own new row is refused and made by AddLine instead.
    EXPECT_FALSE(form->detayQ->Append());
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    EXPECT_EQ(form->detayQ->State(), dsBrowse);
    EXPECT_EQ(WorkRows(*form, " Where EDITSTATUS = 1"), 1);

    // The new line exists nowhere but in the work table, so deleting it removes the row outright
    // and two remain.
    form->detayQ->Last();
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(form->deletedNew, 1);
    EXPECT_EQ(WorkRows(*form), 2);

    form->detayQ->First();
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("MIKTARI")).SetValue(3.0);
    form->detayQ->Post();
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger(), 2);
    // A second edit of the same line leaves its status at 2.
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("MIKTARI")).SetValue(4.0);
    form->detayQ->Post();
    EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger(), 2);

    // A stored line is only marked with 3. It leaves the grid, so RecordCount falls to 1, but its
    // row stays in the work table, because the save needs it to delete the stored line.
    form->detayQ->Last();
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(form->deletedStored, 1);
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(WorkRows(*form), 2);
    EXPECT_EQ(WorkRows(*form, " Where EDITSTATUS = 3"), 1);

    // Saved: the deleted line goes, the changed one is rewritten.
    presenter.QueueAnswer(0);
    form->cmdSaveExecute();
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATHAREKET Where FATURAID = 5"), 1);
    EXPECT_EQ(Value("Select MIKTARI From TBLSATFATHAREKET Where FATURAID = 5").toDouble(), 4);
}

// A stored line marked deleted leaves the grid; the cursor stays at its place, on the line
// that followed it, or on the last one when it was the last.
TEST_F(HareketFormTest, DeletingAStoredLineKeepsTheCursorInPlace)
{
    StoreDocument(5, 1, 1);
    const struct {
        bool addLine;
        int deletedRow;
        int siraNo;  // of the line under the cursor afterwards
    } cases[] = {{true, 2, 3}, {true, 1, 2}, {false, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.addLine << " " << c.deletedRow);
        auto form = OpenStored(5, 1);
        if (c.addLine)
            form->AddLineDetached();
        form->detayQ->SetRecNo(c.deletedRow);
        presenter.QueueAnswer(0);
        form->cmdSatirSilExecute();
        ASSERT_EQ(form->deletedStored, 1);
        EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("SIRANO")).AsInteger(), c.siraNo);
        EXPECT_TRUE(form->cmdSatirSil->isEnabled());
    }
}

TEST_F(HareketFormTest, EmptySpecialCodeRefusesTheSave)
{
    // This option makes the first special code compulsory, and has to be written before the window
    // is made. Three blanks are as empty as no text. The save is refused before anything is
    // stored, and the focus goes to the row to be filled in.
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("BELGEOZELKOD1"), QStringLiteral("1"));
    auto form = NewDocument(1);
    form->AddLineDetached();
    form->Baslik(QStringLiteral("OZELKOD1")).SetValue(QStringLiteral("   "));
    form->cmdSaveExecute();
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Bilgi Girişi"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("1. Özel Kod Boş Olamaz\r\nKontrol Edip Tekrar Deneyin"));
    EXPECT_EQ(form->mainGrid->FocusedRow(), form->mainGrid->RowByName(QStringLiteral("rowOZELKOD1")));
    EXPECT_TRUE(form->cmdSave->isVisible());
    EXPECT_TRUE(form->cmdSave->isEnabled());
    EXPECT_FALSE(form->FSaved);
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIK"), 0);
}

TEST_F(HareketFormTest, DateAndCurrencySetTheDaysRate)
{
    // Type 0 takes the buying rate and type 1 the selling rate, so one day gives 30 or 31 and the
    // next 32 or 33.
    const struct {
        int kurUygulama;
        double day1, day2;
    } cases[] = {{0, 30, 32}, {1, 31, 33}};
    for (const auto& c : cases) {
        Conn().Execute(QStringLiteral("UPDATE TBLCARI SET KURUYGULAMATIPI = %1 WHERE KARTNO = 2").arg(c.kurUygulama));
        auto form = NewDocument(2);
        EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), c.day1) << c.kurUygulama;
        form->baslikQ->Edit();
        form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day2(), QTime(0, 0)));
        EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), c.day2) << c.kurUygulama;
        // Currency 0 is the local one and has rate 1. Going back to currency 1 has to fetch the
        // rate of the date now in the header, not the one the document was opened with.
        form->Baslik(QStringLiteral("DOVIZID")).SetValue(0);
        EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), 1) << c.kurUygulama;
        form->Baslik(QStringLiteral("DOVIZID")).SetValue(1);
        EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), c.day2) << c.kurUygulama;
        form->cmdSave->setEnabled(false);
    }
}

TEST_F(HareketFormTest, FailedSaveStoresNothingAndCanBeRetried)
{
    // The trigger lets the header and the first line through and refuses the second line. The
    // counts of zero therefore show that rows already written were taken back with it. The
    // reservation must survive as well, or another station could take the number before the retry.
    Conn().Execute("CREATE TRIGGER ikinciSatir BEFORE INSERT ON TBLSATFATHAREKET WHEN NEW.SIRANO = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'ikinci satir'); END");
    auto form = NewDocument(1);
    form->AddLineDetached();
    form->AddLineDetached();
    const int kartNo = form->FIslemNo;
    form->cmdSaveExecute();
    EXPECT_TRUE(Remarks().contains(QStringLiteral("Belge saklanamadı")));
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIK"), 0);
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATHAREKET"), 0);
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 0);
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From IDRESERV Where KARTNO = %1 And MODULID = 12").arg(kartNo)), 1);
    EXPECT_FALSE(form->FSaved);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    EXPECT_TRUE(form->cmdSave->isVisible() && form->cmdSave->isEnabled());

    // The retry uses the same window and the same number, with the two lines still in the work
    // table. The single log row shows that the failed attempt left none behind. ISLEM is 1 for a
    // new document and 2 for a changed one.
    Conn().Execute("DROP TRIGGER ikinciSatir");
    form->cmdSaveExecute();
    EXPECT_TRUE(form->FSaved);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLSATFATBASLIK Where KARTNO = %1").arg(kartNo)), 1);
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLSATFATHAREKET Where FATURAID = %1").arg(kartNo)), 2);
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 1);
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where ISLEM = 1 And MODUL = 12"), 1);
    form.reset();
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);

    auto stored = OpenStored(kartNo, 1);
    stored->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("düzeltildi"));
    stored->cmdSaveExecute();
    EXPECT_TRUE(stored->FSaved);
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where ISLEM = 2"), 1);
    EXPECT_EQ(Value("Select ACIKLAMA From TBLSATFATBASLIK").toString(), QStringLiteral("düzeltildi"));
}

TEST_F(HareketFormTest, DuplicateNumberAsksAndNoKeepsTheEditorOpen)
{
    // The stored document already uses A0000001. A repeated number is not forbidden but has to be
    // confirmed, and declining leaves the editor open and ready to save.
    StoreDocument(5, 1, 1);
    auto form = NewDocument(1);
    form->AddLineDetached();
    form->Baslik(QStringLiteral("BELGENO")).SetValue(QStringLiteral("A0000001"));
    form->cmdSaveExecute();  // the question is answered No
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("A0000001 Belge Nosu\r\n\r\n Daha Önce Kullanılmış.\r\n"
                                                    " Yine de Saklansın mı?\r\n"));
    EXPECT_FALSE(form->FSaved);
    EXPECT_TRUE(form->cmdSave->isVisible() && form->cmdSave->isEnabled());
    // A document marked deleted no longer holds its number, so the same save now goes through
    // without a question.
    Conn().Execute("UPDATE TBLSATFATBASLIK SET DELETED = 1");
    const int shown = presenter.Shown().size();
    form->cmdSaveExecute();
    EXPECT_TRUE(form->FSaved);
    EXPECT_EQ(presenter.Shown().size(), shown);
}

TEST_F(HareketFormTest, PrintSavesFirstAndNothingWithoutAnOperation)
{
    // With no operation chosen, printing does nothing and so does not save either. Once one is
    // chosen the document is saved first, because the print routine receives only the operation
    // and the number of a stored record.
    auto form = NewDocument(1);
    form->AddLineDetached();
    form->cmdPrintExecute();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->FSaved);
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIK"), 0);

    QList<QPair<int, int>> printed;
    const auto saved = MainHooks().printBelge;
    MainHooks().printBelge = [&](int islemNo, int recordId) { printed << qMakePair(islemNo, recordId); };
    form->islemTipi = 2;
    form->cmdPrintExecute();
    // The hook is global and its lambda refers to the local list, so it must be restored before
    // the test ends.
    MainHooks().printBelge = saved;
    EXPECT_TRUE(form->FSaved);
    EXPECT_EQ(form->FBelgeID, form->FIslemNo);
    EXPECT_EQ(printed, (QList<QPair<int, int>>{{2, form->FIslemNo}}));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(HareketFormTest, DocumentUsedInClosingOpensReadOnly)
{
    StoreDocument(5, 1, 1);
    // A row in the closing table naming document 5 is enough to lock it. The actions that change
    // the document are hidden and the header rows become read-only, so the check covers both ways
    // of editing.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 2}, {"BELGENO", 5}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", 9}});
    auto form = OpenStored(5, 1);
    EXPECT_TRUE(presenter.Shown().size() >= 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nDüzenlenemez!"));
    for (QAction* action : {form->cmdSatirSil, form->cmdBelgeIptal, form->cmdSave, form->cmdSatirEkle, form->cmdIptal})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(form->mainGrid->RowByName(QStringLiteral("rowACIKLAMA"))->ReadOnly());
}

TEST_F(HareketFormTest, CancelAsksOnceChangesWereMade)
{
    // Save being enabled is the sign of unsaved changes. The first cancel has no queued answer and
    // is declined after one question. The second needs two acceptances, hence two queued answers
    // and three messages in total.
    auto form = NewDocument(1);
    EXPECT_FALSE(form->cmdSave->isEnabled());
    form->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("yeni"));
    ASSERT_TRUE(form->cmdSave->isEnabled());
    form->cmdIptalExecute();  // No
    EXPECT_TRUE(form->isVisible());
    presenter.QueueAnswer(0);
    presenter.QueueAnswer(0);
    form->cmdIptalExecute();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(presenter.Shown().size(), 3);
}

TEST_F(HareketFormTest, Screenshot)
{
    auto form = NewDocument(2);
    form->AddLineDetached();
    form->nextMiktar = 12;
    form->AddLineDetached();
    form->SetupMainGrid();
    EXPECT_EQ(form->mainPage->count(), 5);
    EXPECT_EQ(form->mainPage->tabText(0), QStringLiteral("Belge Detayları"));
    EXPECT_EQ(form->mainPage->tabText(4), QStringLiteral("Notlar"));
    QStringList dropDowns;
    // Qt adds tool buttons of its own to a toolbar, named with the prefix qt_. They are skipped so
    // that just the editor's drop-downs are compared.
    for (QToolButton* button : form->HareketToolbar->findChildren<QToolButton*>())
        if (button->menu() && !button->objectName().startsWith(QLatin1String("qt_")))
            dropDowns << button->text();
    EXPECT_EQ(dropDowns, (QStringList{"Cari Kart", "Araçlar", "Şablonlar", "Raporlar"}));
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("document-editor")).isEmpty());
}

TEST_F(HareketFormTest, GorunumDuzenleArrangesTheLinesGrid)
{
    auto form = NewDocument(2);
    form->SetupMainGrid();
    const TGridTableView& view = form->belgeGrid->View();
    ASSERT_GE(view.VisibleColumns().size(), 2);
    const QString first = view.columns[view.VisibleColumns().first()].fieldName;
    ASSERT_TRUE(form->cmdGorunumDuzenle->isEnabled());
    // trigger() below does not return until the modal dialog closes, so the clicks are queued
    // first and run from the dialog's own event loop. The first ticked column is hidden and the
    // dialog accepted. A failing ASSERT in here leaves only the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TGridCustomizationDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int row = 0; row < dialog->ColumnList()->count(); ++row)
            if (dialog->ColumnList()->item(row)->checkState() == Qt::Checked) {
                dialog->ColumnList()->item(row)->setCheckState(Qt::Unchecked);
                break;
            }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Tamam"))
                button->click();
    });
    form->cmdGorunumDuzenle->trigger();
    EXPECT_NE(view.columns[view.VisibleColumns().first()].fieldName, first);
}

TEST_F(HareketFormTest, RiskWarningOutsideTheLimitOnly)
{
    // Limits of 0 and 0.001 count as no limit, so nothing is reported for them. With 5 and 1000
    // the warning comes with the first added line.
    const struct {
        double limit;
        bool warned;
    } cases[] = {{5, true}, {0.001, false}, {0, false}, {1000, true}};
    for (const auto& c : cases) {
        Conn().Execute(QStringLiteral("UPDATE TBLCARI SET RISKLIMITI = %1 WHERE KARTNO = 1").arg(c.limit));
        auto form = NewDocument(1);
        const int shown = presenter.Shown().size();
        form->AddLineDetached();
        // Messages pile up over the cases. The last one alone could be a warning from an earlier
        // case, so a new message must have appeared as well.
        const bool warned = presenter.Shown().size() > shown && presenter.Last().remark == QStringLiteral("Müşteri Limiti Aşıldı");
        // The base knows no limit of its own: outside unless a descendant says otherwise.
        EXPECT_EQ(warned, c.warned) << c.limit;
        form->cmdSave->setEnabled(false);
    }
}

TEST_F(HareketFormTest, AccountActionsOpenTheCardNoteAndSummary)
{
    QStringList calls;
    // The whole set of routines is copied and put back at the end, as the replacements refer to
    // the local list. The special account has no card, so its summary action adds no fourth call.
    OperationRoutines saved = OperationHooks();
    OperationHooks().EditCariKart = [&](int id, TEditType type) {
        calls << QStringLiteral("kart %1 %2").arg(id).arg(int(type));
        return true;
    };
    OperationHooks().ShowIstihbarat = [&](int id) { calls << QStringLiteral("istihbarat %1").arg(id); };
    OperationHooks().ShowHesapDetay = [&](int id, const QString& caption) { calls << QStringLiteral("özet %1 ").arg(id) + caption; };
    auto form = NewDocument(1);
    form->cmdKartDetay->trigger();
    form->cmdKartIstihbarat->trigger();
    form->cmdKartHesapOzet->trigger();
    auto cash = NewDocument(-1);
    cash->cmdKartHesapOzet->trigger();
    OperationHooks() = saved;
    EXPECT_EQ(calls, (QStringList{QStringLiteral("kart 1 %1").arg(int(edView)), "istihbarat 1", "özet 1 C001, Deniz Gıda"}));
}

TEST_F(HareketFormTest, ConvertedDocumentStaysEditableWithANotice)
{
    StoreDocument(5, 1, 1);
    auto form = std::make_unique<TtestFaturaForm>(main.get());
    // Set before the show, which is when the notice appears. Unlike a document used in closing,
    // this one keeps its editing actions and loses only the one that cancels the document.
    form->converted = true;
    form->SetIslemBelge(5);
    form->show();
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu İşlem Belgelendirilmiş.\r\n\r\nYapılan Değişikliklerin\r\n\r\n"
                                                    "Belgelendirilen Belgede de Yapılması Gerekir"));
    EXPECT_TRUE(form->cmdSatirEkle->isVisible());
    EXPECT_FALSE(form->cmdBelgeIptal->isVisible());
}

TEST_F(HareketFormTest, LogOfTheDocumentNeedsTheLogRight)
{
    QList<QPair<int, int>> shown;
    const auto saved = MainHooks().showRecordLog;
    MainHooks().showRecordLog = [&](int modul, int recordNo) { shown << qMakePair(modul, recordNo); };
    StoreDocument(5, 1, 1);
    auto form = OpenStored(5, 1);
    form->cmdShowLog->trigger();
    // The right is withdrawn while the window is open. The second trigger adds nothing to the
    // list, so the right is looked up when the action runs and not just at opening.
    SetRight(45, 0);
    form->cmdShowLog->trigger();
    MainHooks().showRecordLog = saved;
    EXPECT_EQ(shown, (QList<QPair<int, int>>{{12, 5}}));
}

TEST_F(HareketFormTest, UnsavedNewDocumentTakesItsUserTableRowsAlong)
{
    Conn().Execute("Create Table TBLSATFATBASLIKUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER)");
    auto unsaved = NewDocument(1);
    // These rows are written directly under the reserved number, before the document exists. If
    // they stayed after an unsaved window closed, they could end up with a later document given
    // the same number.
    Insert("TBLSATFATBASLIKUSERTABLE", {{"KARTNO", unsaved->FIslemNo}});
    unsaved.reset();
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIKUSERTABLE"), 0);

    auto saved = NewDocument(1);
    Insert("TBLSATFATBASLIKUSERTABLE", {{"KARTNO", saved->FIslemNo}});
    saved->AddLineDetached();
    saved->cmdSaveExecute();
    ASSERT_TRUE(saved->FSaved);
    saved.reset();
    EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIKUSERTABLE"), 1);
    EXPECT_EQ(Count("Select COUNT(*) From IDRESERV"), 0);
}

TEST(HareketSqlTest, StatementsInEachDialect)
{
    Clock::SetFixed(QDateTime(QDate(2024, 3, 4), QTime(10, 30, 15)));
    // The quote in the company code has to be doubled, whereas the document number arrives as a
    // finished literal and is inserted unchanged. The rate is cut to four decimals, 31.123456
    // giving 31.1235. TARIH takes midnight and KAYITTARIHI the full time of the fixed clock.
    TNewHeaderValues values;
    values.firmaKodu = QStringLiteral("O'NEIL");
    values.firmaAdi = values.firmaUnvani = QStringLiteral("Deniz");
    values.paraBirimi = QStringLiteral("USD");
    values.personelId = 7;
    values.belgeNoLiteral = QStringLiteral("'B0000001'");
    values.cariId = 2;
    values.dovizId = 1;
    values.kur = 31.123456;
    const QString columns = QStringLiteral(
        "Insert Into HARBASLIK_1(FIRMAKODU, FIRMAADI, FIRMAUNVANI, PARABIRIMI, PERSONELID, PERSONELADI, BELGENO, TARIH, "
        "CARIID, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, KAYITTARIHI, DELETED) SELECT 'O''NEIL', 'Deniz', 'Deniz', 'USD', 7, ");
    // The dialects differ in joining text (|| or +), in the date format and in the function that
    // treats a missing DELETED as 0. The column list above is common to both.
    const struct {
        sserverType server;
        const char* header;
        const char* count;
    } cases[] = {
        {ssSQLite,
         "(SELECT AD || ' ' || SOYAD FROM TBLPERSONEL WHERE KARTNO = 7), 'B0000001', '2024-03-04 00:00:00', 2, 1, "
         "31.1235, 0, 0, '2024-03-04 10:30:15', 0",
         "Coalesce(DELETED,0) = 0"},
        {ssMSSQL,
         "(SELECT AD + ' ' + SOYAD FROM TBLPERSONEL WHERE KARTNO = 7), 'B0000001', '04.03.2024 00:00:00', 2, 1, "
         "31.1235, 0, 0, '04.03.2024 10:30:15', 0",
         "ISNULL(DELETED, 0) = 0"},
    };
    for (const auto& c : cases) {
        auto builder = CreateTableBuilder(c.server);
        EXPECT_EQ(NewHeaderInsert(*builder, QStringLiteral("HARBASLIK_1"), values), columns + QLatin1String(c.header));
        // The document's own number 5 is excluded, so saving it again does not report itself as a
        // duplicate.
        EXPECT_EQ(BelgeNoCountSQL(*builder, QStringLiteral("TBLSATFATBASLIK"), QStringLiteral("A'1"), 5),
                  QStringLiteral("SELECT COUNT(*) AS SAYAC FROM TBLSATFATBASLIK WHERE BELGENO = 'A''1' AND KARTNO <> 5 AND ") +
                      QLatin1String(c.count));
    }
    // A null time sets the clock free again. This test has no fixture, so it undoes the setting
    // itself.
    Clock::SetFixed(QDateTime());
}

TEST_F(HareketFormTest, ChoosingAccountCurrencyAndSalesmanFillTheHeader)
{
    // ID and KARTNO differ on purpose: the 8 expected in PERSONELID shows that the header refers
    // to the salesman by KARTNO.
    Insert("TBLPERSONEL", {{"ID", 2}, {"KARTNO", 8}, {"AD", "Ayşe"}, {"SOYAD", "Kaya"}, {"PERSONELTIP", 0}, {"DELETED", 0}});
    auto form = NewDocument(-1);
    ASSERT_FALSE(form->cmdSave->isEnabled());
    // The filter leaves a single account to choose, so the result of the selection is known in
    // advance.
    form->FCariFilter = QStringLiteral("TBLCARI.KARTNO = 2");
    form->cmdCariKartSec->trigger();
    EXPECT_EQ(form->FCariKart.KartNo, 2);
    EXPECT_EQ(form->Baslik(QStringLiteral("CARIID")).AsInteger(), 2);
    EXPECT_EQ(form->Baslik(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("C002"));
    EXPECT_EQ(form->Baslik(QStringLiteral("FIRMAUNVANI")).AsString(), QStringLiteral("Atlas Export Inc."));
    EXPECT_EQ(form->Baslik(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
    EXPECT_EQ(form->Baslik(QStringLiteral("BAKIYE")).AsString(), QStringLiteral("1.234,50 A"));
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), 31);  // the account takes the selling rate
    EXPECT_DOUBLE_EQ(form->FCariDovizKuru, 31);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("CARIDOVIZKURU")).AsFloat(), 1);  // left as it was
    EXPECT_TRUE(form->cmdSave->isEnabled());

    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.show();
        picker.Grid().DataSet()->Locate(QStringLiteral("SEMBOL"), {QStringLiteral("USD")});
        return int(QDialog::Accepted);
    });
    form->baslikQ->Edit();
    // Moved to the local currency first, so that the 1, the symbol and the rate of 31 checked
    // below can only come from the selection.
    form->Baslik(QStringLiteral("DOVIZID")).SetValue(0);
    form->OnGetDoviz();
    EXPECT_EQ(form->Baslik(QStringLiteral("DOVIZID")).AsInteger(), 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), 31);

    form->OnGetPersonel();
    EXPECT_EQ(form->Baslik(QStringLiteral("PERSONELADI")).AsString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(form->Baslik(QStringLiteral("PERSONELID")).AsInteger(), 8);
}

// --- user fields, attachments and user-table rows of a document ---------------------------------

class HareketRecordsTest : public HareketFormTest {
protected:
    // The user field and the extra table must exist before a window is opened, as its pages are
    // built from them. The triggers stay idle until a test enters one of their marker texts. The
    // one on the log looks for the header's text, so it can only fire if the header was written
    // before the log row.
    void SetUp() override
    {
        HareketFormTest::SetUp();
        EnableRecordPages();
        Insert("TBLKULLANICITANIMLIALANLAR", {{"MODULID", 12}, {"SIRANO", 1}, {"ALANADI", "RENK"}, {"BASLIK", "Renk"}});
        Conn().Execute("Create Table TBLSATFATBASLIKUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
                       "NOTLAR VARCHAR(50))");
        // Stand-ins for a server refusing one of the save's writes.
        for (const char* sql : {
                 "CREATE TRIGGER baslikHata BEFORE INSERT ON TBLSATFATBASLIK WHEN NEW.ACIKLAMA = 'HATA' "
                 "BEGIN SELECT RAISE(ABORT, 'baslik'); END",
                 "CREATE TRIGGER logHata BEFORE INSERT ON TBLLOG WHEN EXISTS (SELECT 1 FROM TBLSATFATBASLIK "
                 "WHERE ACIKLAMA = 'LOGHATA') BEGIN SELECT RAISE(ABORT, 'log'); END",
                 "CREATE TRIGGER degerHata BEFORE INSERT ON TBLKULLANICITANIMLIDEGERLER WHEN NEW.DEGER = 'HATA' "
                 "BEGIN SELECT RAISE(ABORT, 'deger'); END",
             })
            Conn().Execute(QString::fromUtf8(sql));
    }

    // The row is named after the field's SIRANO, here 1. The result can be null when the page was
    // not filled, which is why callers assert on it first.
    static TcxEditorRow* UserField(TtestFaturaForm& form) { return form.userFGrid->RowByName(QStringLiteral("userField1")); }

    QString StoredValue(int kartNo)
    {
        return Value(QStringLiteral("Select DEGER From TBLKULLANICITANIMLIDEGERLER Where MODULID = 12 And KARTNO = %1 "
                                    "And SIRANO = 1")
                         .arg(kartNo))
            .toString();
    }
};

TEST_F(HareketRecordsTest, UserFieldsAreStoredWithTheDocumentOrNotAtAll)
{
    // The three refusals strike at different points of the save: at the header, at the log row and
    // at the user field's value. The outcome must be the same: no row in any of the four tables,
    // and the typed value still in the editor for another try.
    const struct {
        const char* name;
        const char* aciklama;
        const char* value;
    } refused[] = {{"header", "HATA", "Mavi"}, {"audit row", "LOGHATA", "Mavi"}, {"user field", "", "HATA"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto form = NewDocument(1);
        ASSERT_TRUE(form->mainPage->isTabVisible(form->mainPage->indexOf(form->userFGrid)));
        ASSERT_NE(UserField(*form), nullptr);
        UserField(*form)->SetValue(QString::fromUtf8(c.value));
        form->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QString::fromUtf8(c.aciklama));
        form->AddLineDetached();
        form->cmdSaveExecute();
        EXPECT_FALSE(form->FSaved);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATBASLIK"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLSATFATHAREKET"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 0);
        EXPECT_EQ(Count("Select COUNT(*) From TBLKULLANICITANIMLIDEGERLER"), 0);
        EXPECT_EQ(UserField(*form)->Value().toString(), QString::fromUtf8(c.value));
    }

    auto form = NewDocument(1);
    const int kartNo = form->FIslemNo;
    UserField(*form)->SetValue(QStringLiteral("Mavi"));
    form->AddLineDetached();
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    EXPECT_EQ(StoredValue(kartNo), QStringLiteral("Mavi"));
    form.reset();

    // A stored document shows its value; a refused value keeps the old one and writes no audit row.
    auto stored = OpenStored(kartNo, 1);
    ASSERT_NE(UserField(*stored), nullptr);
    EXPECT_EQ(UserField(*stored)->Value().toString(), QStringLiteral("Mavi"));
    // Both the header and the user field are changed, but only the field is refused. The stored
    // description must stay empty and the log must keep its one row, which shows that the header's
    // update was undone too. The retry then replaces the value without adding a second row.
    stored->Baslik(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("değişti"));
    UserField(*stored)->SetValue(QStringLiteral("HATA"));
    stored->cmdSaveExecute();
    EXPECT_FALSE(stored->FSaved);
    EXPECT_EQ(StoredValue(kartNo), QStringLiteral("Mavi"));
    EXPECT_TRUE(Value("Select ACIKLAMA From TBLSATFATBASLIK").toString().isEmpty());
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG"), 1);
    UserField(*stored)->SetValue(QStringLiteral("Yeşil"));
    stored->cmdSaveExecute();
    EXPECT_TRUE(stored->FSaved);
    EXPECT_EQ(StoredValue(kartNo), QStringLiteral("Yeşil"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLKULLANICITANIMLIDEGERLER"), 1);
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where ISLEM = 2"), 1);
}

TEST_F(HareketRecordsTest, UnsavedNewDocumentTakesItsReservationAttachmentsAndUserTableRows)
{
    // Attachments and user-table rows are stored when they are posted, not when the document is
    // saved, so the counts are already 1 beforehand. Closing without a save has to remove them by
    // module and number; after a save they stay and only the reservation goes.
    const QString attachments = QStringLiteral("Select COUNT(*) From DONEMBELGELER.TBLEKLIBELGELER Where MODULID = 12 And KARTNO = %1");
    const QString userRows = QStringLiteral("Select COUNT(*) From TBLSATFATBASLIKUSERTABLE Where KARTNO = %1");
    const struct {
        const char* name;
        bool save;
    } cases[] = {{"unsaved", false}, {"saved", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = NewDocument(1);
        const int kartNo = form->FIslemNo;
        ASSERT_TRUE(form->mainPage->isTabVisible(form->mainPage->indexOf(form->ekliBelgeGrid)));
        ASSERT_TRUE(form->mainPage->isTabVisible(form->mainPage->indexOf(form->userTableGrid)));
        // Another document's attachment of the same number in another module stays.
        Insert("DONEMBELGELER.TBLEKLIBELGELER", {{"MODULID", 13}, {"KARTNO", kartNo}, {"DOSYAADI", "baska.txt"}});
        form->belgeQ->Append();
        form->belgeQ->FieldByName(QStringLiteral("DOSYAADI")).SetValue(QStringLiteral("irsaliye.pdf"));
        form->belgeQ->FieldByName(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("İrsaliye"));
        form->belgeQ->Post();
        form->userTableQ->Append();
        form->userTableQ->FieldByName(QStringLiteral("NOTLAR")).SetValue(QStringLiteral("not"));
        form->userTableQ->Post();
        ASSERT_EQ(Count(attachments.arg(kartNo)), 1);
        ASSERT_EQ(Count(userRows.arg(kartNo)), 1);
        ASSERT_EQ(Count(QStringLiteral("Select COUNT(*) From IDRESERV Where MODULID = 12 And KARTNO = %1").arg(kartNo)), 1);
        if (c.save) {
            form->AddLineDetached();
            form->cmdSaveExecute();
            ASSERT_TRUE(form->FSaved);
        }
        form.reset();
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From IDRESERV")), 0);
        EXPECT_EQ(Count(attachments.arg(kartNo)), c.save ? 1 : 0);
        EXPECT_EQ(Count(userRows.arg(kartNo)), c.save ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From DONEMBELGELER.TBLEKLIBELGELER Where MODULID = 13")), 1);
        // Removed so that the next case again finds exactly one foreign attachment.
        Conn().Execute("Delete From DONEMBELGELER.TBLEKLIBELGELER Where MODULID = 13");
    }
}

// --- focus after the show ---------------------------------------------------------------------

TEST_F(HareketFormTest, HeaderOrLinesTakeTheFocusAsTheOptionSays)
{
    // focusWidget() gives the widget that has, or would get, the focus in this window, so the
    // check does not depend on the desktop. An editor inside the grid counts as the grid.
    const auto holds = [](QWidget* window, QWidget* grid) {
        QWidget* focused = window->focusWidget();
        return focused && (focused == grid || grid->isAncestorOf(focused));
    };
    // Option 1 sends the focus to the header, 0 to the lines. A disabled header can't take it, so
    // the lines get it even with option 1.
    const struct {
        const char* option;
        bool headerEnabled;
        bool header;
    } cases[] = {{"0", true, false}, {"1", true, true}, {"1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.headerEnabled ? " enabled" : " disabled"));
        WriteOption(QStringLiteral("FATURA"), QStringLiteral("CURSORANATABLODA"), QLatin1String(c.option));
        auto form = NewDocument(1);
        QApplication::setActiveWindow(form.get());
        form->mainGrid->setEnabled(c.headerEnabled);
        // The focus event posted by the show decides, whatever had the focus before it.
        (c.header ? static_cast<QWidget*>(form->belgeGrid) : form->mainGrid)->setFocus();
        // Delivers the waiting events now and to this window only, after the header was disabled
        // and the focus placed on the wrong grid.
        QCoreApplication::sendPostedEvents(form.get());
        EXPECT_TRUE(holds(form.get(), c.header ? static_cast<QWidget*>(form->mainGrid) : form->belgeGrid));
        form->cmdSave->setEnabled(false);
    }
}

// --- the show's statements on SQL Server --------------------------------------------------------

// A SQL Server the test does not have: keeps every statement, opens the canned answers
// on the period file in place of the selects, and has nothing more to answer after them.
class SqlServerTraceModule : public TBaseDataModule {
public:
    explicit SqlServerTraceModule(const QString& file)
    {
        // Reports itself as SQL Server while its connection is a SQLite file. Statements are thus
        // written in one dialect and the canned answers run in the other.
        FServerType = ssMSSQL;
        FInsertDateFormat = false;
        conn().Settings().driver = DbDriver::SQLite;
        conn().Settings().database = file;
    }
    bool ExecQuery(const QString& sql, bool open, TQuery* query) override
    {
        // Statements that return rows run for real, as the canned selects need an actual result.
        // The rest are recorded and reported as successful, since SQLite could not run them.
        if (open)
            return TBaseDataModule::ExecQuery(sql, open, query);
        statements << sql;
        return true;
    }
    void openQuery(const QString& sql, TQuery* query) override
    {
        // Recorded before the check for an answer, so the select that finds none is still in the
        // list. Answers are used up in order, and the exception then ends the show at a known
        // point.
        statements << sql;
        if (answers.isEmpty())
            throw DbError(QStringLiteral("Yanıt yok"), sql);
        TBaseDataModule::openQuery(answers.takeFirst(), query);
    }
    QStringList statements;
    QStringList answers;

protected:
    void connAfterConnect() override {}
};

class SqlServerFaturaForm : public TtestFaturaForm {
public:
    // While the base constructor runs, GetDataMod() is still the base's and m_server is not yet
    // bound. Whatever the traced server records therefore comes after construction.
    SqlServerFaturaForm(QWidget* parent, TBaseDataModule& server) : TtestFaturaForm(parent), m_server(server) {}
    // Dropped while the traced server is still this window's: the base's destruction would ask the main window's.
    ~SqlServerFaturaForm() override { DropTempTables(); }
    TBaseDataModule* GetDataMod() const override { return &m_server; }

private:
    TBaseDataModule& m_server;
};

TEST_F(HareketFormTest, SqlServerDatesAreDayFirstFromTheWorkTablesOn)
{
    SqlServerTraceModule server(Conn().Settings().database);
    // Two answers, one for each select on which a work table is modelled, with LIMIT 1 as SQLite's
    // form of TOP 1. The next select, the one for numbering, finds nothing and fails.
    server.answers = {QStringLiteral("Select * from TBLSATFATBASLIK Limit 1"),
                      QStringLiteral("Select * from TBLSATFATHAREKET Limit 1")};
    // The options name SQL Server only while the window is constructed and are set back before the
    // show, because the main window itself still works on SQLite.
    main->Options().SetServerType(ssMSSQL);
    auto form = std::make_unique<SqlServerFaturaForm>(main.get(), server);
    main->Options().SetServerType(ssSQLite);
    form->show();
    const QStringList& sql = server.statements;
    ASSERT_GE(sql.size(), 6) << sql.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(sql[0], QStringLiteral("Select  TOP 1 * from TBLSATFATBASLIK"));
    EXPECT_TRUE(sql[1].startsWith(QStringLiteral("Create Table #HARBASLIK_"))) << sql[1].toStdString();
    EXPECT_EQ(sql[2], QStringLiteral("Select  TOP 1 * from TBLSATFATHAREKET"));
    EXPECT_TRUE(sql[3].startsWith(QStringLiteral("Create Table #HARDETAY_"))) << sql[3].toStdString();
    // Dates are written as 04.03.2024, which a server set to month first would read as April 3.
    // The setting must therefore come before any statement carrying a date, and once per window is
    // enough.
    EXPECT_EQ(sql[4], QStringLiteral("Set DateFormat DMY"));
    EXPECT_EQ(sql.count(QStringLiteral("Set DateFormat DMY")), 1);
    // The new document is numbered only after it.
    EXPECT_TRUE(sql[5].contains(QStringLiteral("from TBLBELGEBASLIKLARI WHERE MODULID = 12"))) << sql[5].toStdString();
    // The server answered no more: the half-shown document cannot be saved.
    EXPECT_FALSE(form->cmdSave->isVisible());
}
