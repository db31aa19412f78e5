/*
 * Exercises the daily rates from the stored rows up to the windows: storing a fetched day,
 * refreshing a range, looking up one currency's rate and editing a day by hand. The tests share a
 * small set of currency cards and rates in SQLite and compare the day's rows as text after each
 * action. Fetches go to a loopback server with a fixed clock, and message boxes are answered from
 * a queue that must be filled before the action that opens them. Statements for other servers are
 * compared as text only.
 */
#include "masterdata/currency/kurlar.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/text/clock.h"
#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "testsupport/httpserver.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"
#include "masterdata/currency/kurlarform.h"
#include "masterdata/currency/readkur.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/ui/cxgrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Currency cards: USD live (3) beside a deleted USD twin (9), EUR (4), GBP (5); a GBP rate
// typed for the day.
class KurlarTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        // TBLKURLAR.DOVIZID holds a card's KARTNO, not its ID. The two rates get the IDs 1 and 2,
        // on which the key numbering test at the end relies.
        Conn().Execute(QStringLiteral(
            "Create Table TBLDOVIZLER(ID INTEGER PRIMARY KEY, SEMBOL NVARCHAR(6), ACIKLAMA NVARCHAR(64), "
            "DELETED INTEGER, KARTNO INTEGER);"
            "Insert Into TBLDOVIZLER(SEMBOL, DELETED, KARTNO) Values('USD', 0, 3);"
            "Insert Into TBLDOVIZLER(SEMBOL, DELETED, KARTNO) Values('USD', 1, 9);"
            "Insert Into TBLDOVIZLER(SEMBOL, DELETED, KARTNO) Values('EUR', 0, 4);"
            "Insert Into TBLDOVIZLER(SEMBOL, DELETED, KARTNO) Values('GBP', 0, 5);"
            "Create Table TBLKURLAR(ID INTEGER PRIMARY KEY, TARIH DATETIME, ALIS NUMERIC(18, 8), "
            "SATIS NUMERIC(18, 8), DOVIZID INTEGER);"
            "Insert Into TBLKURLAR(TARIH, ALIS, SATIS, DOVIZID) Values('2024-03-08 00:00:00', 40, 41, 5);"
            "Insert Into TBLKURLAR(TARIH, ALIS, SATIS, DOVIZID) Values('2024-03-07 00:00:00', 30, 31, 3);"
            "Create Table TBLLOG(ID INTEGER PRIMARY KEY, USERID INTEGER, TARIH DATETIME, MODUL INTEGER, "
            "ISLEM INTEGER, KAYITNO INTEGER)"));
    }
    // Gives a day's rows as DOVIZID:ALIS/SATIS in card order, for example "3:30/31", and an empty
    // string for a day without rows. The date is compared as text, so a rate stored with a time
    // other than midnight would not be found.
    QString Rows(const QString& day)
    {
        QStringList rows;
        for (const QVariantList& row :
             Conn().Fetch(QStringLiteral("Select DOVIZID, ALIS, SATIS from TBLKURLAR Where TARIH = '%1 00:00:00' "
                                         "Order By DOVIZID").arg(day)).rows)
            rows << row[0].toString() + u':' + row[1].toString() + u'/' + row[2].toString();
        return rows.join(u' ');
    }
};

TEST_F(KurlarTest, AStoredDayReplacesTheDaysRatesUnderTheLiveCardsWithOneAuditRow)
{
    // XDR has no card and must be dropped, and USD must land on the live card 3, not on its
    // deleted twin 9.
    TDovizList list = {{QStringLiteral("USD"), 31.5, 31.75}, {QStringLiteral("EUR"), 34.5, 34.75},
                       {QStringLiteral("XDR"), 42, 43}};
    KurGunuKaydet(*main->DataMod(), QDate(2024, 3, 8), list);
    EXPECT_TRUE(list.isEmpty());
    // The GBP row typed earlier is gone although the list has no GBP: a fetched day replaces the
    // whole day, not just its own currencies.
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("3:31.5/31.75 4:34.5/34.75"));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-07")), QStringLiteral("3:30/31"));
    const auto log = Conn().Fetch(QStringLiteral("Select MODUL, KAYITNO, ISLEM from TBLLOG")).rows;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0].toInt(), 7);
    // The audit row carries the highest rate ID after the store, and operation 1 marks a fetched
    // day.
    EXPECT_EQ(log[0][1].toInt(), Conn().Fetch(QStringLiteral("Select MAX(ID) from TBLKURLAR")).rows[0][0].toInt());
    EXPECT_EQ(log[0][2].toInt(), 1);
}

TEST_F(KurlarTest, AFailedStoreLeavesTheDayAsItWas)
{
    // Without the log table the audit insert fails, after which the delete and the new rates must
    // be undone with it; the old GBP row shows that they were.
    Conn().Execute(QStringLiteral("Drop Table TBLLOG"));
    TDovizList list = {{QStringLiteral("USD"), 31.5, 31.75}};
    EXPECT_ANY_THROW(KurGunuKaydet(*main->DataMod(), QDate(2024, 3, 8), list));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("5:40/41"));
}

TEST_F(KurlarTest, ARangeStoresEachDayOnItsOwn)
{
    LoopbackHttpServer server;
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("KURADRESI"), server.Address());
    Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    // The element names are arbitrary because rates are found by position: three elements come
    // first, then buying and selling.
    const QByteArray file = "<Tarih_Date><Currency Kod=\"USD\"><a/><b/><c/><d>32.5</d><e>32.75</e></Currency>"
                            "</Tarih_Date>";
    server.Serve(QStringLiteral("/kurlar/202403/12032024.xml"), file);
    server.Serve(QStringLiteral("/kurlar/202403/14032024.xml"), file);
    QStringList status;
    // The 13th is not served. It is still announced in the status texts, stores no rows and does
    // not keep the 14th from being fetched.
    KurlariGuncelle(*main->DataMod(), QDate(2024, 3, 12), QDate(2024, 3, 14),
                    [&](const QString& text) { status << text; });
    EXPECT_EQ(status, QStringList({"Başlıyor...", "12.03.2024 Alınıyor", "13.03.2024 Alınıyor", "14.03.2024 Alınıyor"}));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-12")), QStringLiteral("3:32.5/32.75"));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-13")), QString());
    EXPECT_EQ(Rows(QStringLiteral("2024-03-14")), QStringLiteral("3:32.5/32.75"));

    const int requests = server.Requests().size();
    // With the first date after the last the range is empty, so the request count must not move.
    KurlariGuncelle(*main->DataMod(), QDate(2024, 3, 14), QDate(2024, 3, 12), [&](const QString&) {});
    EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(KurlarTest, AMalformedRateIsReportedAndKeepsTheDaysRows)
{
    LoopbackHttpServer server;
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("KURADRESI"), server.Address());
    Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    server.Serve(QStringLiteral("/kurlar/202403/08032024.xml"),
                 "<Tarih_Date><Currency Kod=\"USD\"><a/><b/><c/><d>32,5</d></Currency></Tarih_Date>");
    // Answers the error box that the comma in 32,5 brings up. The exception must not leave
    // KurlariGuncelle, and the box must name the offending text.
    presenter.QueueAnswer(0);
    KurlariGuncelle(*main->DataMod(), QDate(2024, 3, 8), QDate(2024, 3, 8), [](const QString&) {});
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("32,5")));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("5:40/41"));
}

TEST_F(KurlarTest, TheRangeWindowFetchesBetweenItsDatesAndCloses)
{
    LoopbackHttpServer server;
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("KURADRESI"), server.Address());
    Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    server.Serve(QStringLiteral("/kurlar/202403/12032024.xml"),
                 "<Tarih_Date><Currency Kod=\"EUR\"><a/><b/><c/><d>35</d><e>35.5</e></Currency></Tarih_Date>");
    TreadKurForm form;
    EXPECT_EQ(form.ilkTarih->date(), QDate(2024, 3, 20));
    EXPECT_EQ(form.sonTarih->date(), QDate(2024, 3, 20));
    form.ilkTarih->setDate(QDate(2024, 3, 12));
    // Only the 12th is served, so the range makes two requests but stores one day.
    form.sonTarih->setDate(QDate(2024, 3, 13));
    form.show();
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("rate-range")).isEmpty());
    form.okButton->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // The label keeps the last day announced, even though that day had no file.
    EXPECT_EQ(form.durumLabel->text(), QStringLiteral("13.03.2024 Alınıyor"));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-12")), QStringLiteral("4:35/35.5"));
    EXPECT_EQ(server.Requests().size(), 2);

    // Reversed dates are not an error here: OK closes the window as accepted without a single
    // request.
    TreadKurForm backwards;
    backwards.ilkTarih->setDate(QDate(2024, 3, 14));
    backwards.sonTarih->setDate(QDate(2024, 3, 12));
    backwards.show();
    backwards.okButton->click();
    EXPECT_EQ(backwards.result(), int(QDialog::Accepted));
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(KurlarTest, TheServerFormIsOneBatchWithDayFirstDates)
{
    // No such server is needed, since only the text is checked. The date format must be set first,
    // or 08.03.2024 could be read as 3 August.
    const QString sql = KurEkleSql(*CreateTableBuilder(ssMSSQL), QDate(2024, 3, 8));
    EXPECT_TRUE(sql.startsWith(QStringLiteral("Set DateFormat DMY\n")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Set @Tarih = '08.03.2024 00:00:00'")));
    // Sorting by DELETED first puts the live USD card 3 ahead of its deleted twin 9, although card
    // numbers run downwards.
    EXPECT_TRUE(sql.contains(QStringLiteral("Order By DELETED, KARTNO Desc")));
}

TEST_F(KurlarTest, TheLookupTakesTheStoredDayOrAsksAndOpensTheEditor)
{
    Clock::SetFixed(QDateTime(QDate(2024, 3, 8), QTime(11, 0)));
    TKurBilgisi kur;
    // GBP has a rate for the clock's day, so it is returned without a question.
    EXPECT_TRUE(GetKur(5, kur));
    EXPECT_EQ(kur.Tarih, QDateTime(QDate(2024, 3, 8), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(kur.Alis, 40);
    EXPECT_DOUBLE_EQ(kur.Satis, 41);
    EXPECT_TRUE(presenter.Shown().isEmpty());

    // Card 0 needs no stored rate: the result is 1 without a question and the date stays invalid.
    // Starting from 0 shows that the 1 was really written.
    TKurBilgisi local{QDateTime(), 0, 0};
    EXPECT_TRUE(GetKur(0, local));
    EXPECT_FALSE(local.Tarih.isValid());
    EXPECT_DOUBLE_EQ(local.Satis, 1);

    QList<QDate> opened;
    // Stands in for the rates editor: it records the day it was opened for and stores a EUR rate,
    // as a user would.
    ShowKurlarHook() = [&](const QDate& day) {
        opened << day;
        Conn().Execute(QStringLiteral("Insert Into TBLKURLAR(TARIH, ALIS, SATIS, DOVIZID) "
                                      "Values('2024-03-08 00:00:00', 35.10, 35.30, 4)"));
    };
    TKurBilgisi eur;
    presenter.QueueAnswer(1);  // "Hayır"
    // Declining returns false but still leaves both rates at 1, and the editor is not opened.
    EXPECT_FALSE(GetKur(4, eur));
    EXPECT_DOUBLE_EQ(eur.Alis, 1);
    EXPECT_DOUBLE_EQ(eur.Satis, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Kur Bulunamadı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("08.03.2024 Tarihine ait kur bulunamadı.\r\n\r\n"
                                                    "Şimdi girmek ister misiniz?\r\n\r\n"));

    presenter.QueueAnswer(0);  // "Evet"
    // After the editor closes, the lookup is repeated and finds the rate just stored, hence true
    // this time.
    EXPECT_TRUE(GetKur(4, eur));
    EXPECT_EQ(opened, QList<QDate>({QDate(2024, 3, 8)}));
    EXPECT_DOUBLE_EQ(eur.Alis, 35.10);
    EXPECT_DOUBLE_EQ(eur.Satis, 35.30);
    // The hook outlives this test while its lambda refers to the local list, so it must be cleared
    // before that list goes away.
    ShowKurlarHook() = nullptr;
}

}  // namespace

namespace {

// Adds helpers that type into the editor's grid, read its rows and count audit entries, on the
// same cards and rates as the base fixture.
class KurlarFormTest : public KurlarTest {
protected:
    // Types a value into a rate cell of the currency's row, as the grid posts it.
    static void Type(TkurlarForm& form, int dovizId, const char* field, double value)
    {
        TcxGrid& grid = *form.kurGrid;
        ASSERT_TRUE(form.kurQ->Locate(QStringLiteral("DOVIZID"), {dovizId}));
        // The model's column is the position of the field's grid column within Sections(), not the
        // grid column index itself.
        const int section = int(grid.Model().Sections().indexOf(grid.ColumnIndex(QLatin1String(field))));
        // RecNo counts from 1 and IndexOfRecord from 0.
        const QModelIndex cell = grid.Model().IndexOfRecord(form.kurQ->RecNo() - 1).siblingAtColumn(section);
        ASSERT_TRUE(grid.Model().setData(cell, value, Qt::EditRole)) << grid.Model().LastError().toStdString();
    }
    // Formats the form's rows as symbol:buying/selling, with a decimal comma and four places, so
    // 30 appears as 30,0000. It walks the form's own dataset and leaves it at the end, so the
    // current row is lost.
    static QString Shown(TkurlarForm& form)
    {
        QStringList rows;
        for (form.kurQ->First(); !form.kurQ->Eof(); form.kurQ->Next())
            rows << form.kurQ->FieldByName(QStringLiteral("SEMBOL")).AsString() + u':' +
                        FormatFloat(QStringLiteral("#,##0.###0"), form.kurQ->FieldByName(QStringLiteral("ALIS")).AsFloat()) +
                        u'/' + FormatFloat(QStringLiteral("#,##0.###0"), form.kurQ->FieldByName(QStringLiteral("SATIS")).AsFloat());
        return rows.join(u' ');
    }
    // Operation 2 counts days stored from the editor, operation 1 days stored by a fetch.
    int AuditRows(int islem)
    {
        return Conn().Fetch(QStringLiteral("Select Count(*) from TBLLOG Where MODUL = 7 And ISLEM = %1").arg(islem))
            .rows[0][0].toInt();
    }
};

TEST_F(KurlarFormTest, EveryDateChangeStoresTheDayShownBeforeLoadingTheNext)
{
    Clock::SetFixed(QDateTime(QDate(2024, 3, 8), QTime(10, 0)));
    TkurlarForm form;
    EXPECT_EQ(form.Tarih(), QDate(2024, 3, 8));
    // Before the form is shown this only changes the date it holds; the rates are loaded on
    // showing.
    form.SetTarih(QDate(2024, 3, 7));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Günlük Kur Tanımları"));
    EXPECT_EQ(form.tarihEdit->date(), QDate(2024, 3, 7));
    QStringList captions;
    for (const GridColumn& column : form.kurGrid->View().columns)
        captions << column.caption + u'=' + column.displayFormat;
    // Also fixes the column order, and that only the two rate columns have a number format.
    EXPECT_EQ(captions, QStringList({"Döviz Sembolü=", "Döviz Cinsi=", "Alış=#,##0.###0", "Satış=#,##0.###0"}));
    // The deleted USD twin is not offered; the day's stored USD rate is, the rest stand at 1.
    EXPECT_EQ(Shown(form), QStringLiteral("USD:30,0000/31,0000 EUR:1,0000/1,0000 GBP:1,0000/1,0000"));
    Type(form, 4, "ALIS", 35.125);
    Type(form, 4, "SATIS", 35.5);
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("daily-rates")).isEmpty());

    // Moves off the first row, so that RecNo 1 after the change of day shows that the new day
    // starts at the top.
    form.kurQ->Last();
    form.sonrakiGunBtn->click();
    EXPECT_EQ(form.kurQ->RecNo(), 1);
    EXPECT_EQ(form.Tarih(), QDate(2024, 3, 8));
    // The whole day is written, so the untouched GBP placeholder is stored as 1/1 beside the typed
    // EUR rate.
    EXPECT_EQ(Rows(QStringLiteral("2024-03-07")), QStringLiteral("3:30/31 4:35.125/35.5 5:1/1"));
    EXPECT_EQ(Shown(form), QStringLiteral("USD:1,0000/1,0000 EUR:1,0000/1,0000 GBP:40,0000/41,0000"));

    // Leaving a day with stored rates stores it as shown; an untouched day without any does not.
    form.sonrakiGunBtn->click();
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("3:1/1 4:1/1 5:40/41"));
    form.sonrakiGunBtn->click();
    EXPECT_EQ(Rows(QStringLiteral("2024-03-09")), QString());
    EXPECT_EQ(form.Tarih(), QDate(2024, 3, 10));

    // "Temizle" counts as an entry: OK stores the day of 1s.
    form.temizleBtn->click();
    form.okButton->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-10")), QStringLiteral("3:1/1 4:1/1 5:1/1"));
    // One audit row each for the 7th, 8th and 10th; the 9th was skipped.
    EXPECT_EQ(AuditRows(2), 3);
    // SQLite assigns the keys itself, so no ID is known beforehand and the audit rows carry 0.
    EXPECT_EQ(Conn().Fetch(QStringLiteral("Select Count(*) from TBLLOG Where KAYITNO <> 0")).rows[0][0].toInt(), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(KurlarFormTest, CancelKeepsTheScreenAndAnEmptyCurrencyListStoresNothing)
{
    TkurlarForm typed;
    typed.SetTarih(QDate(2024, 3, 8));
    typed.show();
    Type(typed, 5, "ALIS", 50);
    typed.cancelButton->click();
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("5:40/41"));

    // With no currencies the work table is empty. Storing deletes only the rates of currencies
    // found there, so the rows of both days visited must survive the day change and OK.
    Conn().Execute(QStringLiteral("Delete From TBLDOVIZLER"));
    TkurlarForm empty;
    empty.SetTarih(QDate(2024, 3, 8));
    empty.show();
    EXPECT_EQ(empty.kurQ->RecordCount(), 0);
    empty.oncekiGunBtn->click();
    empty.okButton->click();
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("5:40/41"));
    EXPECT_EQ(Rows(QStringLiteral("2024-03-07")), QStringLiteral("3:30/31"));
}

TEST_F(KurlarFormTest, ADayThatCannotBeStoredStaysOnScreenWithWhatWasTyped)
{
    TkurlarForm form;
    form.SetTarih(QDate(2024, 3, 8));
    form.show();
    Type(form, 3, "ALIS", 32.5);
    // Dropped only after the day has loaded, so that storing is the step that fails.
    Conn().Execute(QStringLiteral("Drop Table TBLLOG"));
    presenter.QueueAnswer(0);
    form.sonrakiGunBtn->click();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kurlar Saklanamadı")));
    EXPECT_EQ(form.Tarih(), QDate(2024, 3, 8));
    // The date box has already moved when the store fails and must be set back, or the rates on
    // screen would stand under the wrong day.
    EXPECT_EQ(form.tarihEdit->date(), QDate(2024, 3, 8));
    EXPECT_TRUE(Shown(form).startsWith(QStringLiteral("USD:32,5000/1,0000")));
    // The typed value stays on screen only; in the table the failed store is rolled back.
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("5:40/41"));
}

TEST_F(KurlarFormTest, AFetchReplacesTheDayAndShowsIt)
{
    LoopbackHttpServer server;
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("KURADRESI"), server.Address());
    Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    server.Serve(QStringLiteral("/kurlar/202403/08032024.xml"),
                 "<Tarih_Date><Currency Kod=\"USD\"><a/><b/><c/><d>32.5</d><e>32.75</e></Currency>"
                 "<Currency Kod=\"EUR\"><a/><b/><c/><d>35.1</d><e>35.3</e></Currency>"
                 "<Currency Kod=\"XDR\"><a/><b/><c/><d>42</d><e>43</e></Currency></Tarih_Date>");
    TkurlarForm form;
    form.SetTarih(QDate(2024, 3, 8));
    form.show();
    form.tcmbBtn->click();
    // GBP had 40/41 but is not in the file, so its row goes with the replaced day and the grid
    // shows the placeholder 1. XDR has no card and is left out.
    EXPECT_EQ(Rows(QStringLiteral("2024-03-08")), QStringLiteral("3:32.5/32.75 4:35.1/35.3"));
    EXPECT_EQ(Shown(form), QStringLiteral("USD:32,5000/32,7500 EUR:35,1000/35,3000 GBP:1,0000/1,0000"));
    EXPECT_EQ(AuditRows(1), 1);

    // A day the service does not have changes nothing and says nothing.
    form.oncekiGunBtn->click();
    form.tcmbBtn->click();
    EXPECT_EQ(Rows(QStringLiteral("2024-03-07")), QStringLiteral("3:30/31"));
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(KurlarFormTest, TheServerFormsOfStoringADayAreKept)
{
    // This server assigns the keys itself, so the insert has no ID. The delete takes its
    // currencies from the work table, leaving the day's other rates alone.
    const QStringList mssql = KurlarSaklaSql(*CreateTableBuilder(ssMSSQL), QStringLiteral("#EDITTEMPTABLE_1"),
                                             QDate(2024, 3, 8));
    EXPECT_EQ(mssql, QStringList({"Set DateFormat DMY Delete from TBLKURLAR WHERE DOVIZID IN (Select DOVIZID From "
                                  "#EDITTEMPTABLE_1) AND TARIH = '08.03.2024 00:00:00'",
                                  "INSERT INTO TBLKURLAR(DOVIZID, ALIS, SATIS, TARIH) VALUES(:DOVIZID, :ALIS, :SATIS, "
                                  "'08.03.2024 00:00:00')"}));
    const QStringList firebird = KurlarSaklaSql(*CreateTableBuilder(ssFirebird), QStringLiteral("T"), QDate(2024, 3, 8));
    // Here the key must be supplied, so ID joins the column list and becomes the last parameter.
    EXPECT_TRUE(firebird.at(1).startsWith(QStringLiteral("INSERT INTO TBLKURLAR(DOVIZID, ALIS, SATIS, TARIH, ID) VALUES(")));
    EXPECT_TRUE(firebird.at(1).endsWith(QStringLiteral(", :ID)")));
}

TEST_F(KurlarFormTest, ServersThatNeedKeysGetConsecutiveIdsAndTheNextOneIsAudited)
{
    // Plays the part of the form's work table, with USD and GBP rows.
    Conn().Execute(QStringLiteral("Create Temp Table KURTEST(ID INTEGER PRIMARY KEY, DOVIZID INTEGER, ALIS DOUBLE, "
                                  "SATIS DOUBLE);"
                                  "Insert Into KURTEST(DOVIZID, ALIS, SATIS) Values(3, 32.5, 32.75);"
                                  "Insert Into KURTEST(DOVIZID, ALIS, SATIS) Values(5, 42, 43)"));
    TSQLiteTable builder;
    // Makes the SQLite builder ask for explicit keys, so that this path can run without such a
    // server.
    builder.SetPrimaryKeyNeed(true);
    KurlarSakla(*main->DataMod(), builder, QStringLiteral("KURTEST"), QDate(2024, 3, 8));
    const auto rows = Conn().Fetch(QStringLiteral("Select ID, DOVIZID from TBLKURLAR Where TARIH = '2024-03-08 00:00:00' "
                                                  "Order By ID")).rows;
    // Two rows, not three: the old GBP rate of that day was deleted before the insert.
    ASSERT_EQ(rows.size(), 2u);
    // The highest ID in use is 2, the USD rate of 7 March, so the new rows get 3 and 4.
    EXPECT_EQ(rows[0][0].toInt(), 3);
    EXPECT_EQ(rows[0][1].toInt(), 3);
    EXPECT_EQ(rows[1][0].toInt(), 4);
    // The audit row holds the next free ID after the batch, 5, not the last one used.
    EXPECT_EQ(Conn().Fetch(QStringLiteral("Select KAYITNO, ISLEM from TBLLOG")).rows[0][0].toInt(), 5);
}

}  // namespace
