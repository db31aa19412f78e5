/*
 * Saves, edits and cancels customer collections in a local database file and reads the tables back
 * to check amounts, currencies, running totals, log and visit texts. Kayit builds a record from
 * detail lines and Kaydet stores it inside one transaction, so the checks look at committed rows.
 * The first two tests touch no database and cover line amounts and line numbers alone. The last
 * two belong together: the disabled child repeats one edit in its own process, and the parent has
 * it killed at one statement after another and compares the file with its earlier state.
 */
#include "handheld/core/cancellation.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/sales/tahsilatkaydi.h"
#include "salesfixture.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class TahsilatKaydiTest : public SalesFixture {
protected:
    // Reads the first column of the first row, so a query that can give several rows needs its own
    // Where or Order By.
    static double Value(const char* sql) { return LocalDatabase().ExecQuery(QString::fromUtf8(sql)).GetFloat(0); }
    static QString Text(const char* sql) { return LocalDatabase().ExecQuery(QString::fromUtf8(sql)).GetText(0); }

    static CTahsilatKaydi Kayit(const QList<TahsilatDetayi>& detaylar, const QString& doviz = QStringLiteral("TL"))
    {
        CTahsilatKaydi kayit;
        kayit.musteriDbind = QStringLiteral("501");
        kayit.unvan = QStringLiteral("Ayşe Market");
        kayit.tarih = QStringLiteral("15-05-2014");
        // The two numbers are the TL rates of the dollar (30) and the euro (35). The expected
        // amounts in the tests below are worked out from them.
        kayit.doviz = {doviz, 30.0, 35.0};
        kayit.root.Islem = QStringLiteral("Tahsilat");
        // The lines go through the array class because its Add hands out the SiraNo that
        // identifies each line.
        CTahsilatSatirDizisi dizi;
        for (const TahsilatDetayi& detay : detaylar)
            dizi.Add(detay);
        kayit.satirlar = dizi.Satirlar();
        return kayit;
    }
    static int Kaydet(const CTahsilatKaydi& kayit)
    {
        // The commit comes after KaydetTahsilat has returned, so its writes to the various tables
        // take effect together. The returned id is what an edit or a cancel needs later.
        CLocalTransaction transaction;
        const int id = KaydetTahsilat(kayit);
        transaction.Commit();
        return id;
    }
    static CekSatiri Cek(double tutar, const char* doviz)
    {
        CekSatiri cek;
        cek.CekNosu = QStringLiteral("C-1");
        cek.Banka = QStringLiteral("Ziraat");
        cek.Tutari = tutar;
        cek.PARABIRIMI = QString::fromUtf8(doviz);
        return cek;
    }
    static void AddZimmet(int id, const char* kalan, const char* tahsilat)
    {
        // The two amounts are spliced in as text so that a caller can pass NULL as well as a
        // number; only the id is bound.
        ExecLocalSQL(QStringLiteral("Insert Into Zimmet (ID, EVRAKTIPI, TUTAR, KALAN, TAHSILAT, FIRMAIND, FIRMAADI, "
                                    "KESIDEEDEN, VADE) Values (?, 2, 900, %1, %2, 501, 'Ayşe Market', 'Ali', "
                                    "'01-06-2014')")
                         .arg(QLatin1String(kalan), QLatin1String(tahsilat)),
                     {id});
    }
};

TEST(TahsilatSatiri, AmountsInTheCollectionCurrency)
{
    // Conversion goes by way of TL: 100 dollars are 100 * 30 = 3000 TL, and 10 euros are 350 TL,
    // which is 350 / 30 = 11.67 dollars. A line already in the collection currency keeps its
    // amount, and an empty collection currency gives the TL amount.
    struct Case {
        TahsilatDetayi detay;
        const char* doviz;
        double expected;
    } cases[] = {
        {CekSatiri{.PARABIRIMI = QStringLiteral("USD($)"), .Tutari = 100}, "TL", 3000},
        {CekSatiri{.PARABIRIMI = QStringLiteral("USD($)"), .Tutari = 100}, "USD($)", 100},
        {NakitSatiri{QStringLiteral("EURO(€)"), 10}, "USD($)", 10 * 35.0 / 30.0},
        {NakitSatiri{QStringLiteral("USD"), 10}, "TL", 10}, // only the exact texts carry a rate
        {VisaSatiri{.Tutari = 300}, "USD($)", 10},          // a card is in TL
        {VisaSatiri{.Tutari = 300}, "", 300},
    };
    for (const Case& c : cases) {
        const TahsilatSatiri satir{0, c.detay};
        // The tolerance is there because a quotient such as 350 / 30 has no exact binary value.
        EXPECT_NEAR(SatirTutari(satir, {QString::fromUtf8(c.doviz), 30.0, 35.0}), c.expected, 1e-9) << c.doviz;
    }
}

TEST(TahsilatSatiri, ARemovedLineNumberNamesNoOtherLine)
{
    // The first two lines get the numbers 0 and 1. Were the third numbered by the count after the
    // removal, it would be 1 again and Remove(1) could hit the wrong line. The survivor must be
    // the one with amount 3.
    CTahsilatSatirDizisi dizi;
    dizi.Add(NakitSatiri{QStringLiteral("TL"), 1});
    dizi.Add(NakitSatiri{QStringLiteral("TL"), 2});
    dizi.Remove(0);
    const int third = dizi.Add(NakitSatiri{QStringLiteral("TL"), 3}).SiraNo;
    dizi.Remove(1);
    ASSERT_EQ(dizi.Count(), 1);
    EXPECT_EQ(dizi.Find(third)->Tutari(), 3);
}

TEST_F(TahsilatKaydiTest, CashAndAUsdChequeInATlCollection)
{
    // The total is 100 TL plus 50 dollars at 30, so 100 + 1500 = 1600 TL.
    CTahsilatKaydi kayit = Kayit({NakitSatiri{QStringLiteral("TL"), 100}, Cek(50, "USD($)")});
    kayit.toplamMetni = QStringLiteral("1600.00");
    const int id = Kaydet(kayit);
    EXPECT_EQ(Value("Select Tutari From Tahsilat"), 1600.00);
    EXPECT_EQ(Text("Select PARABIRIMI From Tahsilat"), QStringLiteral("TL"));
    EXPECT_EQ(Value("Select KUR From Tahsilat"), 1.0);
    EXPECT_EQ(Value("Select Modul From Tahsilat"), 1);
    EXPECT_EQ(Value("Select MusteriID From Tahsilat"), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 1600.00);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler"), 1600.00);
    // The cheque keeps its own amount and currency together with its rate; only the collection's
    // total is converted.
    EXPECT_EQ(Value("Select Tutari From Cek"), 50.00);
    EXPECT_EQ(Text("Select PARABIRIMI From Cek"), QStringLiteral("USD($)"));
    EXPECT_EQ(Value("Select KUR From Cek"), 30.0);
    EXPECT_EQ(Value("Select TahsilatID From Nakit"), id);
    EXPECT_EQ(Text("Select Aciklama From Ziyaret"),
              QStringLiteral("15-05-2014 Tarihinde\r\nAyşe Market e uğranıldı.\r\n1600.00 YTL lik yeni tahsilat alındı.\r\n"));
    EXPECT_EQ(Text("Select Sonuc From Ziyaret"), QStringLiteral("İşlem Yapıldı"));
    EXPECT_EQ(Text("Select Konu From Ziyaret"), QStringLiteral("Tahsilat"));
}

TEST_F(TahsilatKaydiTest, AUsdCollectionIsNotConverted)
{
    // Here the TL cash is the part that is converted: 100 / 30 = 3.33, plus 50 gives 53.33. The
    // exact comparison holds because the stored total is rounded to two decimals.
    Kaydet(Kayit({NakitSatiri{QStringLiteral("TL"), 100}, Cek(50, "USD($)")}, QStringLiteral("USD($)")));
    EXPECT_EQ(Value("Select Tutari From Tahsilat"), 53.33);
    EXPECT_EQ(Text("Select PARABIRIMI From Tahsilat"), QStringLiteral("USD($)"));
    EXPECT_EQ(Value("Select KUR From Tahsilat"), 30.0);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 53.33);
}

TEST_F(TahsilatKaydiTest, AnEditReplacesTheStoredCollection)
{
    const int first = Kaydet(Kayit({NakitSatiri{QStringLiteral("TL"), 200}}));
    CTahsilatKaydi edit = Kayit({NakitSatiri{QStringLiteral("TL"), 100}, Cek(50, "TL")});
    // Both fields are needed for an edit: the opening mode 1 and the id of the collection that it
    // replaces.
    edit.acilisModu = 1;
    edit.tahsilatId = first;
    const int second = Kaydet(edit);
    // An edit stores a new row under a new id and removes the old one, so an id kept from before
    // the edit no longer finds anything.
    EXPECT_NE(second, first);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 1);
    EXPECT_EQ(Value("Select Tutari From Tahsilat"), 150);
    // The old 200 is taken back before the new 100 + 50 is added. Without that step the customer
    // would stand at 350.
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 150);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler"), 150);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Nakit Where TahsilatID = %1").arg(second)), 1);
    EXPECT_EQ(Text("Select CekNosu From Cek"), QStringLiteral("C-1"));
    EXPECT_EQ(Text("Select Islem From Log Order By ID Desc Limit 1"), QStringLiteral("Düzeltme"));
}

TEST_F(TahsilatKaydiTest, AnAssignedDocumentTakesTheAmountInsteadOfTheCustomer)
{
    // TAHSILAT starts as NULL, and in SQL NULL + 300 stays NULL. The expected 300 therefore shows
    // that an unset amount is counted as zero.
    AddZimmet(4, "500", "NULL");
    CTahsilatKaydi kayit = Kayit({NakitSatiri{QStringLiteral("TL"), 300}});
    kayit.tahsilatModu = 1;
    kayit.evrakId = 4;
    Kaydet(kayit);
    EXPECT_EQ(Value("Select TAHSILAT From Zimmet"), 300);
    // The amount is booked in one place only: on the document when one is assigned, otherwise on
    // the customer.
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 0);
    EXPECT_EQ(Value("Select Modul From Tahsilat"), 2);
    EXPECT_EQ(Value("Select EvrakID From Tahsilat"), 4);
    EXPECT_EQ(Value("Select FaturaID From Tahsilat"), -1);
}

TEST_F(TahsilatKaydiTest, ACardLineIsWrittenAsTypedAndCountsAsTl)
{
    VisaSatiri visa;
    visa.Banka = QStringLiteral("Akbank");
    visa.KartNosu = QStringLiteral("4111111111111111");
    visa.OnayKodu = QStringLiteral("778");
    visa.Tutari = 75;
    visa.TaksitSayisi = 3;
    CTahsilatKaydi kayit = Kayit({visa}, QStringLiteral("USD($)"));
    // The card's 75 counts as TL, so the dollar collection comes to 75 / 30 = 2.50.
    kayit.toplamMetni = QStringLiteral("2.50");
    Kaydet(kayit);
    EXPECT_EQ(Value("Select Tutari From VISA"), 75);
    EXPECT_EQ(Value("Select TaksitSayisi From VISA"), 3);
    EXPECT_EQ(Text("Select KartNosu From VISA"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(Value("Select Tutari From Tahsilat"), 2.5);
    // The card number and approval code belong in the VISA row alone. Looking for the first four
    // digits also catches a shortened number in the log or visit text.
    for (const char* sql : {"Select Aciklama From Log", "Select Aciklama From Ziyaret"}) {
        EXPECT_FALSE(Text(sql).contains(QStringLiteral("4111"))) << sql;
        EXPECT_FALSE(Text(sql).contains(QStringLiteral("778"))) << sql;
    }
}

TEST_F(TahsilatKaydiTest, OnlyTheChosenCustomerOfATitleMoves)
{
    // Both customers carry the same title, so a lookup by title could book on the wrong one. The
    // DBIND 502 has to decide, in the route table as well as in the full list.
    for (const char* table : {"Musteri", "TumMusteriler"})
        ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, Unvani) Values (2, '502', 'Ayşe Market')")
                         .arg(QLatin1String(table)));
    CTahsilatKaydi kayit = Kayit({NakitSatiri{QStringLiteral("TL"), 40}});
    kayit.musteriDbind = QStringLiteral("502");
    Kaydet(kayit);
    EXPECT_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), 0);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler Where ID = 2"), 40);
    EXPECT_EQ(Value("Select MusteriID From Tahsilat"), 2);
    EXPECT_EQ(Value("Select MusteriID From Ziyaret"), 2);
}

TEST_F(TahsilatKaydiTest, AVisitWithoutDescriptionTellsOnlyTheAddress)
{
    // The visit is written directly, without KaydetTahsilat, which is why the Tahsilat table must
    // still be empty at the end.
    CTahsilatKaydi kayit = Kayit({});
    WriteTahsilatZiyaret(kayit, false);
    kayit.root.Adres = QStringLiteral("Çarşı 1");
    WriteTahsilatZiyaret(kayit, false);
    // Ordering by ID gives the visits in the order written: first the one without an address, then
    // the one with it.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Aciklama From Ziyaret Order By ID"));
    EXPECT_EQ(query.GetText(0), QString());
    query.NextRow();
    EXPECT_EQ(query.GetText(0), QStringLiteral("\r\nAdres: Çarşı 1\r\n"));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 0);
}

TEST_F(TahsilatKaydiTest, TheCancelTakesEverySavedCounterBack)
{
    AddZimmet(4, "500", "NULL");
    const int normal = Kaydet(Kayit({NakitSatiri{QStringLiteral("TL"), 100}, Cek(50, "USD($)")}));
    // This one books 2 * 30 = 60 TL on the document, while the first booked 1600 TL on the
    // customer. The two cancels thus have to reverse different counters.
    CTahsilatKaydi zimmet = Kayit({Cek(2, "USD($)")});
    zimmet.tahsilatModu = 1;
    zimmet.evrakId = 4;
    const int evrak = Kaydet(zimmet);
    // The asserted 1 stops the test if a collection was not deleted, since the zero checks below
    // would then mislead.
    ASSERT_EQ(DeleteTahsilat(normal, -1), 1);
    ASSERT_EQ(DeleteTahsilat(evrak, -1), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 0);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler"), 0);
    EXPECT_EQ(Value("Select TAHSILAT From Zimmet"), 0);
    for (const char* table : {"Tahsilat", "Nakit", "Cek"})
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table))), 0) << table;
}

// The child of the kill test: edits collection 1 of the file in ZANDREL_HOME into two cheques.
TEST(TahsilatKill, DISABLED_Child)
{
    // The DISABLED_ prefix keeps GoogleTest from running this in a normal pass. The assertion also
    // ends it when someone runs disabled tests by hand, before it opens and changes a file.
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    CTahsilatKaydi edit;
    edit.acilisModu = 1;
    edit.tahsilatId = 1;
    edit.musteriDbind = QStringLiteral("501");
    edit.unvan = QStringLiteral("Ayşe Market");
    CTahsilatSatirDizisi dizi;
    dizi.Add(CekSatiri{.CekNosu = QStringLiteral("A"), .Tutari = 10});
    dizi.Add(CekSatiri{.CekNosu = QStringLiteral("B"), .Tutari = 20});
    edit.satirlar = dizi.Satirlar();
    // Set after Open and removed before Close, so the kill points are counted for the statements
    // of the edit and its transaction, not for opening the file.
    LocalDatabase().SetStatementObserver([](const QString&) { test::KillPoint(); });
    CLocalTransaction transaction;
    KaydetTahsilat(edit);
    transaction.Commit();
    LocalDatabase().SetStatementObserver({});
    LocalDatabase().Close();
}

TEST_F(TahsilatKaydiTest, AKilledEditLeavesTheFileAsItWas)
{
    ASSERT_EQ(Kaydet(Kayit({NakitSatiri{QStringLiteral("TL"), 200}})), 1);
    const QString before = DumpTables();
    // The file is closed before it is copied, so that the copy holds the complete state.
    LocalDatabase().Close();
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));
    // Point 0 lets the child run to its end and serves to count the points that the loop below
    // goes through.
    const test::KillChildResult counted = test::RunKillChild(QStringLiteral("TahsilatKill.DISABLED_Child"), 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    // The 30 is the two cheques, 10 + 20, in place of the first 200. It proves that the child
    // edited this very file; otherwise an unchanged file later on would prove nothing.
    LocalDatabase().Open(dataFile);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 30) << "the child's edit ran to its end";
    LocalDatabase().Close();
    for (int at = 1; at <= counted.pointsPassed; ++at) {
        // QFile::copy does not overwrite an existing file, so the old one has to go first. Every
        // round starts from the same pristine state.
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
        const test::KillChildResult killed = test::RunKillChild(QStringLiteral("TahsilatKill.DISABLED_Child"), at, programFolder());
        EXPECT_TRUE(killed.killed) << at;
        LocalDatabase().Open(dataFile);
        CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok")) << at;
        // SQLite cannot fully close a connection while a statement on it is unfinished, and the
        // file is replaced in the next round.
        integrity.Finalize();
        // Whichever statement the child died at, the uncommitted edit must be gone when the file
        // is opened again.
        EXPECT_EQ(DumpTables(), before) << "killed before statement " << at;
        LocalDatabase().Close();
    }
    // Leaves the database open, as the test found it.
    LocalDatabase().Open(dataFile);
}

} // namespace
