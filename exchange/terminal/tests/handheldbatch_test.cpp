/*
 * Puts documents, collections, expenses, visits and log rows into a handheld's SQLite file, has
 * THandheldBatch turn them into SQL for the period database, and checks the rows, stock counters
 * and balances that come out. Tests take one of two routes: Read performs the read-back, while
 * Build makes the SQL text inside a transaction that is not committed. Hand changes the handheld's
 * side and Conn() the period database. Where nothing may change, a Dump taken before is compared
 * with one taken after. Each row read leaves a marker in TBLTERMINALOKUNAN, on which the tests
 * about repeated reading depend.
 */
#include "exchange/terminal/handheldbatch.h"

#include "exchange/terminal/tests/readbackfixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// What one document type is expected to do in the period database. Several types share a header
// table, so the type cannot be told from the table alone.
struct TipCase {
    int tip;
    const char* baslik;
    const char* hareket;
    // The number under which the document is logged in TBLLOG; reservations in IDRESERV use the
    // same numbering as MODULID.
    int modul;
    // 3 is the warehouse from the settings. Type 1, a sales return, expects 9, the return
    // warehouse on the personnel card that SetUp inserts.
    int depo;
    // The TBLSTOKLAR column that grows by the quantity in pieces. The two order types, 8 and 9,
    // move no stock.
    const char* sayac;  // nullptr: none
    // Multiplied by the document total of 118: +1 raises the customer's balance, -1 lowers it, and
    // 0 leaves it alone for orders.
    int sign;           // balance
};

// 2 boxes of 12 at 10 with 18% VAT; header 100 + 18 at rate 1.
const TipCase kTipler[] = {
    {0, "TBLSATFATBASLIK", "TBLSATFATHAREKET", 12, 3, "CIKAN", +1},
    {1, "TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", 14, 9, "GIREN", -1},
    {2, "TBLSATFATBASLIK", "TBLSATFATHAREKET", 12, 3, "CIKAN", +1},
    {3, "TBLSATFATBASLIK", "TBLSATFATHAREKET", 12, 3, "CIKAN", +1},
    {4, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
    {5, "TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET", 15, 3, "CIKAN", +1},
    {6, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
    {7, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
    {8, "TBLALSIPBASLIK", "TBLALSIPHAREKET", 43, 3, nullptr, 0},
    {9, "TBLVERSIPBASLIK", "TBLVERSIPHAREKET", 44, 3, nullptr, 0},
    {10, "TBLSATFATBASLIK", "TBLSATFATHAREKET", 12, 3, "CIKAN", +1},
    {11, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
    {12, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
    {13, "TBLALFATBASLIK", "TBLALFATHAREKET", 13, 3, "GIREN", -1},
};

class HandheldBatchTest : public ReadBackTest {
protected:
    void SetUp() override
    {
        ReadBackTest::SetUp();
        // The numbers are distinct so that they can be recognised later: 5 as the salesman, 9 as
        // the warehouse of returns, 4 as the cash box of collections and expenses.
        Insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", 5}, {"IADEDEPOKARTNO", 9}, {"KASAKARTNO", 4}});
    }
    // The batch of the file as it stands, built on the period database without running it.
    QStringList Build(const TBaseTable& d)
    {
        // No Commit follows, so leaving the function rolls back whatever building may have done to
        // the period database.
        TransactionScope scope(Conn());
        // `d` decides the SQL dialect independently of the connection, which is how the SQL Server
        // text can be produced without a server.
        THandheldBatch batch(handheld, Conn(), d, Context());
        // The settings come first because the batch writes the send id from AYARLAR into its
        // markers.
        batch.ReadAyarlar();
        batch.BuildBatch();
        return batch.Sql();
    }
    // An empty result means the build succeeded. Exceptions of other types are not caught and fail
    // the test, so a database error is not mistaken for a message to the user.
    QString BuildError()
    {
        try {
            Build(builder);
        } catch (const THandheldBatchError& e) {
            return e.Message();
        }
        return QString();
    }
    int Rows(const QString& table) { return Count(QStringLiteral("Select COUNT(*) From ") + table); }
};

TEST_F(HandheldBatchTest, EveryDocumentTypeGoesToItsTablesCountersAndBalance)
{
    // One database serves all the types, so documents, markers, counters, balances and log are
    // cleared before each. The header tables are not cleared, which is why the checks below work
    // from a count taken beforehand.
    for (const TipCase& c : kTipler) {
        SCOPED_TRACE(c.tip);
        Hand(QStringLiteral("Delete From Fatura"));
        Hand(QStringLiteral("Delete From FaturaDetay"));
        Conn().Execute(QStringLiteral("Delete From TBLTERMINALOKUNAN"));
        Conn().Execute(QStringLiteral("Update TBLSTOKLAR Set GIREN = 0, CIKAN = 0"));
        Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = 0, TLBAKIYE = 0"));
        Conn().Execute(QStringLiteral("Delete From TBLLOG"));
        const QString baslik = QLatin1String(c.baslik);
        // Types 0, 2, 3 and 10 share TBLSATFATBASLIK: type 0 finds it empty and gets number 1,
        // type 2 then finds one row and gets number 2.
        const int before = Rows(baslik);
        Belge b;
        b.tip = c.tip;
        AddFatura(b);
        Read();
        EXPECT_EQ(Rows(baslik), before + 1);
        // Picks the header with the highest number, which is the one just written because numbers
        // rise by one. The single arg call fills both places of %1.
        const QString last = QStringLiteral(" From %1 Where KARTNO = (Select MAX(KARTNO) From %1)").arg(baslik);
        const int kartNo = Value(QStringLiteral("Select KARTNO") + last).toInt();
        EXPECT_EQ(kartNo, before + 1);
        EXPECT_EQ(Value(QStringLiteral("Select CARIID") + last).toInt(), 10);
        EXPECT_EQ(Value(QStringLiteral("Select DEPOID") + last).toInt(), c.depo);
        // This code marks type 2, which otherwise lands in the same table as the plain sales
        // invoices.
        EXPECT_EQ(Value(QStringLiteral("Select OZELKOD4") + last).toString(),
                  c.tip == 2 ? QStringLiteral("FİŞ") : QString());
        EXPECT_EQ(Value(QStringLiteral("Select OZELKOD3") + last).toString(), QStringLiteral("ZANDREL"));
        // Thirty days after the document date of 14.03.2024: 17 days to the end of March and 13 in
        // April.
        EXPECT_EQ(Value(QStringLiteral("Select VADE") + last).toString(), QStringLiteral("2024-04-13 00:00:00"));
        // FATURAID ties the line to its header by KARTNO. The count of exactly one also shows that
        // no line was attached twice.
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From %1 Where FATURAID = %2 And STOKID = 7 And BIRIMID = 70")
                            .arg(QLatin1String(c.hareket))
                            .arg(kartNo)),
                  1);
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLLOG Where MODUL = %1 And KAYITNO = %2 And ISLEM = 1")
                            .arg(c.modul)
                            .arg(kartNo)),
                  1);
        const double giren = Value(QStringLiteral("Select GIREN From TBLSTOKLAR Where KARTNO = 7")).toDouble();
        const double cikan = Value(QStringLiteral("Select CIKAN From TBLSTOKLAR Where KARTNO = 7")).toDouble();
        // 2 boxes of 12 make 24 pieces. The other counter must stay at 0, and both must when
        // `sayac` is null; the null test comes first so that a null pointer is not compared as
        // text.
        EXPECT_DOUBLE_EQ(giren, c.sayac && QLatin1String(c.sayac) == u"GIREN" ? 24.0 : 0.0);
        EXPECT_DOUBLE_EQ(cikan, c.sayac && QLatin1String(c.sayac) == u"CIKAN" ? 24.0 : 0.0);
        // The balance follows the header total of 118 and not the sum of the lines. At rate 1 the
        // account's own balance and the TL balance are equal.
        EXPECT_DOUBLE_EQ(Bakiye(10), c.sign * 118.0);
        EXPECT_DOUBLE_EQ(Bakiye(10, "TLBAKIYE"), c.sign * 118.0);
    }
}

TEST_F(HandheldBatchTest, AmountsVatAndRatesAreWrittenAsTheDocumentHoldsThem)
{
    Belge usd;
    usd.doviz = QStringLiteral("USD");
    usd.kur = 30;
    // Two single units at 10 with 18% VAT. The line's VAT is 2 * 10 * 18 / 100 = 3.6, which must
    // keep its fraction.
    usd.satirlar = {Satir{2, 1, 10, 18}};
    AddFatura(usd);
    Read();
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select TUTARI From TBLSATFATBASLIK")).toDouble(), 118.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select CARIDOVIZTUTARI From TBLSATFATBASLIK")).toDouble(), 118.0);
    EXPECT_EQ(Value(QStringLiteral("Select DOVIZID From TBLSATFATBASLIK")).toInt(), 2);
    // The account's own balance takes the amount in the document's currency, while the TL balance
    // takes it times the rate: 118 * 30 = 3540.
    EXPECT_DOUBLE_EQ(Bakiye(10), 118.0);
    EXPECT_DOUBLE_EQ(Bakiye(10, "TLBAKIYE"), 3540.0);
    // The handheld's own query divides integers here and gives 3.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select KDVTUTARI From TBLSATFATHAREKET")).toDouble(), 3.6);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select KUR From TBLSATFATHAREKET")).toDouble(), 30.0);
}

TEST_F(HandheldBatchTest, AHeaderNumberSkipsAnOpenEditorsReservation)
{
    // Number 7 is held for an editor that has not saved yet. The next header number is the higher
    // of the table's maximum and the reservation, plus one: max(0, 7) + 1 = 8, then max(8, 7) + 1
    // = 9.
    Insert(QStringLiteral("IDRESERV"), {{"KARTNO", 7}, {"MODULID", 12}});
    AddFatura(Belge());
    AddFatura(Belge());
    Read();
    EXPECT_EQ(Column(QStringLiteral("Select KARTNO From TBLSATFATBASLIK Order By ID")), (QStringList{"8", "9"}));
    // Lines and markers look the number up again by the same maximum without adding one. That
    // gives the right header only while they run before the next header is inserted.
    EXPECT_EQ(Column(QStringLiteral("Select FATURAID From TBLSATFATHAREKET Order By ID")), (QStringList{"8", "9"}));
    EXPECT_EQ(Column(QStringLiteral("Select KAYITNO From TBLTERMINALOKUNAN Order By ID")), (QStringList{"8", "9"}));
}

TEST_F(HandheldBatchTest, AnOffRouteSaleGoesToTheCustomerItWasSavedFor)
{
    AddCari(30, QStringLiteral("C30"));
    AddCari(31, QStringLiteral("C31"));
    // Customer 3 exists in both handheld tables with different accounts, so the account on the
    // stored header tells which table was consulted.
    AddMusteri(QStringLiteral("TumMusteriler"), 3, QStringLiteral("30"));
    AddMusteri(QStringLiteral("Musteri"), 3, QStringLiteral("31"));
    Belge b;
    b.musteriId = 3;
    // With this set, the customer is looked up in TumMusteriler, giving account 30; a sale without
    // it is looked up in Musteri.
    b.araIslem = 1;
    AddFatura(b);
    Read();
    EXPECT_EQ(Value(QStringLiteral("Select CARIID From TBLSATFATBASLIK")).toInt(), 30);
    EXPECT_DOUBLE_EQ(Bakiye(30), 118.0);
    EXPECT_DOUBLE_EQ(Bakiye(31), 0.0);
}

TEST_F(HandheldBatchTest, ACustomerOpenedOnTheHandheldPostsOnlyOnceItsCardExists)
{
    // An account of -1 stands for a customer opened on the handheld who has no card in the period
    // database yet.
    AddMusteri(QStringLiteral("Musteri"), 4, QStringLiteral("-1"), QStringLiteral("YENİ"), QStringLiteral("Işık Ltd"));
    Belge b;
    b.musteriId = 4;
    AddFatura(b);
    const QString before = Dump();
    try {
        Read();
        // Reached only if no exception came. It records the failure and lets the rest of the test
        // run.
        ADD_FAILURE() << "read without the card";
    } catch (const THandheldBatchError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("YENİ - YENİ Adı - Işık Ltd"))) << e.what();
    }
    // One customer without a card holds back the whole read, so not a single row may have been
    // written.
    EXPECT_EQ(Dump(), before);
    // The same code under a different title is not accepted as the same customer, so the build
    // still stops.
    AddCari(40, QStringLiteral("YENİ"), {{"FIRMAUNVANI", QStringLiteral("Başka")}});
    EXPECT_FALSE(BuildError().isEmpty());
    AddCari(41, QStringLiteral("YENİ"), {{"FIRMAUNVANI", QStringLiteral(" IŞIK LTD ")}});
    Read();
    EXPECT_EQ(Value(QStringLiteral("Select CARIID From TBLSATFATBASLIK")).toInt(), 41);
    EXPECT_DOUBLE_EQ(Bakiye(41), 118.0);
}

TEST_F(HandheldBatchTest, ADocumentWithoutItsCustomerRowIsStoredWithoutAnAccountAndNamed)
{
    Belge b;
    // No customer row has this number. Unlike a customer still waiting for a card, this does not
    // stop the read: the document is stored under account 0, no balance moves, and the result
    // names it for the user.
    b.musteriId = 99;
    AddFatura(b);
    const THandheldReadBackResult result = Read();
    EXPECT_EQ(Value(QStringLiteral("Select CARIID From TBLSATFATBASLIK")).toInt(), 0);
    EXPECT_EQ(result.withoutAccount, QStringList{QStringLiteral("Satış Faturası No: 1")});
    EXPECT_DOUBLE_EQ(Bakiye(10), 0.0);
}

TEST_F(HandheldBatchTest, ValuesThatAreNotNumbersOrDatesStopTheBuildNamingThem)
{
    // The value starts with digits, so a lenient conversion would quietly post to account 12.
    AddMusteri(QStringLiteral("Musteri"), 5, QStringLiteral("12abc"));
    Belge b;
    b.musteriId = 5;
    AddFatura(b);
    EXPECT_EQ(BuildError(), QStringLiteral("Musteri tablosunun 5. satırında sayı olmayan değer: 12abc"));
    // The first document goes so that its error cannot hide the next one.
    Hand(QStringLiteral("Delete From Fatura"));
    b.musteriId = 1;
    // Well formed but not a day of the calendar, so checking the pattern alone would let it
    // through.
    b.tarih = QStringLiteral("31.02.2024");
    AddFatura(b);
    EXPECT_EQ(BuildError(), QStringLiteral("Fatura tablosunun 2. satırında okunamayan tarih: 31.02.2024"));
    EXPECT_EQ(Rows(QStringLiteral("TBLSATFATBASLIK")), 0);
}

TEST_F(HandheldBatchTest, CollectionsAreNumberedAndPostedWithTheirPortfolioRows)
{
    // Last numbers already in use: collections must continue at 42 and cheques at 10. Nothing is
    // inserted for promissory notes, so their series starts at 1.
    Insert(QStringLiteral("TBLCARIGIRIS"), {{"KARTNO", 1}, {"BELGENO", "B000000000000041"}});
    Insert(QStringLiteral("TBLCEKGIRIS"), {{"PORTFOYNO", "B000000000000009"}});
    Insert(QStringLiteral("TBLBANKALAR"), {{"KARTNO", 6}, {"BANKAKODU", "ZB"}});
    // The total of 50 matches the lines that follow: 20 in cash, two cheques of 10, a note of 5
    // and a card payment of 5.
    const int first = AddTahsilat(50, 1, QStringLiteral("USD"), 30);
    Hand(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari, PARABIRIMI) Values (:T, 20, 'USD')"), {{"T", first}});
    for (const char* no : {"C1", "C2"})
        Hand(QStringLiteral("Insert Into CEK (TahsilatID, CekNosu, Banka, Vade, Tutari, KesideTarihi, PARABIRIMI) "
                            "Values (:T, :N, 'ZB', '30.04.2024', 10, '14.03.2024', 'USD')"),
             {{"T", first}, {"N", QLatin1String(no)}});
    Hand(QStringLiteral("Insert Into SENET (TahsilatID, SenetNosu, Vade, Tutari, KesideTarihi, PARABIRIMI) "
                        "Values (:T, 'S1', '30.05.2024', 5, '14.03.2024', 'USD')"),
         {{"T", first}});
    // The expiry date is empty and must become NULL instead of being reported as an unreadable
    // date. No currency is given either, so this line gets currency 0 at rate 1.
    Hand(QStringLiteral("Insert Into VISA (TahsilatID, Tarih, Tutari, KartNosu, KartSonKullanmaTarihi, TaksitSayisi, Banka) "
                        "Values (:T, '14.03.2024', 5, '1234', '', 3, 'ZB')"),
         {{"T", first}});
    // A collection without lines still gets a number and a log entry and lowers the balance.
    AddTahsilat(40);  // no lines
    AddTahsilat(70, 2);  // not on account
    Read();
    // Three collections were taken but only two numbers are new, since the one not on account is
    // left out.
    EXPECT_EQ(Column(QStringLiteral("Select BELGENO From TBLCARIGIRIS Order By ID")),
              (QStringList{"B000000000000041", "B000000000000042", "B000000000000043"}));
    EXPECT_EQ(Column(QStringLiteral("Select KASA From TBLCARIGIRIS Where KARTNO > 1")), (QStringList{"4", "4"}));
    // The first figure is the kind of payment: 0 cash, 1 cheque, 2 note, 3 card. SIRANO runs on
    // across the kinds, whereas each kind has its own portfolio series and cash has none.
    EXPECT_EQ(Column(QStringLiteral("Select ISLEM || ':' || SIRANO || ':' || PORTFOYNO || ':' || DOVIZID || ':' || KUR "
                                    "From TBLCARIGIRISDETAY Where BASLIKID = 2 Order By ID")),
              (QStringList{"0:1::2:30", "1:2:B000000000000010:2:30", "1:3:B000000000000011:2:30",
                           "2:4:B000000000000001:2:30", "3:5:B000000000000001:0:1"}));
    // The portfolio row repeats the line's number and header, so the two can be matched. The ID
    // condition skips the cheque inserted at the start.
    EXPECT_EQ(Column(QStringLiteral("Select PORTFOYNO || ':' || SIRANO || ':' || BASLIKID From TBLCEKGIRIS Where ID > 1 "
                                    "Order By ID")),
              (QStringList{"B000000000000010:2:2", "B000000000000011:3:2"}));
    EXPECT_EQ(Value(QStringLiteral("Select VADE From TBLSENETGIRIS")).toString(), QStringLiteral("2024-05-30 00:00:00"));
    EXPECT_TRUE(Value(QStringLiteral("Select SONKULLANMATARIHI From TBLVISAGIRIS")).isNull());
    // The handheld holds the bank's code; the stored row holds the card number found for it.
    EXPECT_EQ(Value(QStringLiteral("Select BANKA From TBLVISAGIRIS")).toInt(), 6);
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLCARIGIRISDETAY Where BASLIKID = 3")), 0);
    EXPECT_EQ(Column(QStringLiteral("Select KAYITNO From TBLLOG Where MODUL = 9 Order By ID")), (QStringList{"2", "3"}));
    // Money received lowers the debt: 50 + 40 = 90 in the account's currency, and 50 * 30 + 40 =
    // 1540 in TL. The 70 is in neither sum.
    EXPECT_DOUBLE_EQ(Bakiye(10), -90.0);
    EXPECT_DOUBLE_EQ(Bakiye(10, "TLBAKIYE"), -1540.0);
}

TEST_F(HandheldBatchTest, ExpensesVisitsAndTheLogGoToTheSalesmansRows)
{
    Insert(QStringLiteral("TBLKASAISLEMLER"), {{"ID", 21}, {"ISLEMADI", "Otopark"}});
    // The same name is listed twice with different codes. The expense must be posted once, with
    // the first code, 11.
    Hand(QStringLiteral("Insert Into HARCAMABILGI (ID, DBIND, ACIKLAMA) Values (1, '11', 'Yakıt'), (2, '12', 'Yakıt')"));
    // "Otopark" is missing from HARCAMABILGI and is found by name in TBLKASAISLEMLER instead,
    // giving 21.
    Hand(QStringLiteral("Insert Into HARCAMA (Tarih, Aciklama, Tutar) Values ('14.03.2024 08:00', 'Yakıt', 250), "
                        "('14.03.2024 09:00', 'Otopark', 15)"));
    Hand(QStringLiteral("Insert Into Ziyaret (MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                        "Values (1, 'Satış', 'Olumlu', '14.03.2024', :A, '14.03.2024 10:15:00')"),
         {{"A", QStringLiteral("Ali'nin dükkânı\r\nkapalıydı")}});
    // A visit with an unknown customer and no dates must not stop the read.
    Hand(QStringLiteral("Insert Into Ziyaret (MusteriID, Konu) Values (77, 'yok')"));
    Hand(QStringLiteral("Insert Into LOG (Tarih, Modul, Islem, Aciklama) Values ('14.03.2024 11:00:00', 'Fatura', 'Sil', 'x')"));
    Read();
    EXPECT_EQ(Column(QStringLiteral("Select KASA || ':' || ISLEM || ':' || TUTAR || ':' || ACIKLAMA From TBLKASAHAREKET "
                                    "Order By ID")),
              (QStringList{"4:11:250:ZANDREL", "4:21:15:ZANDREL"}));
    // The log carries the time of the expense itself, unlike document entries, which carry the
    // time of reading.
    EXPECT_EQ(Column(QStringLiteral("Select TARIH || ':' || KAYITNO From TBLLOG Where MODUL = 35 Order By ID")),
              (QStringList{"2024-03-14 08:00:00:1", "2024-03-14 09:00:00:2"}));
    // The apostrophe has to survive being quoted in the SQL text. The line break becomes one space
    // here, while the SQL Server text keeps a Char(13).
    EXPECT_EQ(Value(QStringLiteral("Select ACIKLAMA From TBLZIYARET")).toString(),
              QStringLiteral("Ali'nin dükkânı kapalıydı"));
    EXPECT_EQ(Value(QStringLiteral("Select PERSONELKARTNO || ':' || CARIKARTNO || ':' || ISLEMZAMANI From TBLZIYARET")).toString(),
              QStringLiteral("5:10:2024-03-14 10:15:00"));
    EXPECT_EQ(Value(QStringLiteral("Select PERSONELKARTNO || ':' || MODUL || ':' || ISLEM From TBLTERMINALLOG")).toString(),
              QStringLiteral("5:Fatura:Sil"));
    // This kind of expense is in neither table, so it has no code to post to and the build stops.
    Hand(QStringLiteral("Insert Into HARCAMA (Tarih, Aciklama, Tutar) Values ('14.03.2024', 'Yemek', 40)"));
    EXPECT_TRUE(BuildError().contains(QStringLiteral("\"Yemek\" harcama türü tanımlı değil")));
}

TEST_F(HandheldBatchTest, WithoutAPersonnelCardTheSettingsWarehouseAndCashBoxOneAreUsed)
{
    // Removes the card from SetUp. The return would have gone to warehouse 9 and the collection to
    // cash box 4; without the card they fall back to 3 and 1.
    Conn().Execute(QStringLiteral("Delete From TBLPERSONEL"));
    Belge iade;
    iade.tip = 1;
    AddFatura(iade);
    AddTahsilat(10);
    Read();
    EXPECT_EQ(Value(QStringLiteral("Select DEPOID From TBLSATFATIADEBASLIK")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("Select KASA From TBLCARIGIRIS")).toInt(), 1);
}

// Reading the same file again changes nothing; rows added later come in alone.
class HandheldBatchAgainTest : public HandheldBatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandheldBatchAgainTest, ASecondReadAddsOnlyTheRowsTheFileDidNotHoldBefore)
{
    // The send id becomes part of each marker. The test runs once for each value listed below, and
    // rows already read must be recognised with every one of them.
    Hand(QStringLiteral("Update AYARLAR Set YuklemeID = :Y"), {{"Y", QLatin1String(GetParam())}});
    AddFatura(Belge());
    const int tahsilat = AddTahsilat(30);
    Hand(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari) Values (:T, 30)"), {{"T", tahsilat}});
    Hand(QStringLiteral("Insert Into LOG (Tarih, Modul, Islem, Aciklama) Values ('14.03.2024', 'a', 'b', 'c')"));
    // The invoice, the collection and the log row. The cash line belongs to its collection and is
    // not counted separately.
    EXPECT_EQ(Read().rowCount, 3);
    const QString once = Dump();
    const double bakiye = Bakiye(10);
    EXPECT_EQ(Read().rowCount, 0);
    EXPECT_EQ(Dump(), once);
    EXPECT_DOUBLE_EQ(Bakiye(10), bakiye);
    // Its content equals the first invoice, yet it must be read as new: being already read depends
    // on the handheld row, not on what the row says.
    AddFatura(Belge());
    Hand(QStringLiteral("Insert Into LOG (Tarih, Modul, Islem, Aciklama) Values ('14.03.2024', 'a', 'b', 'd')"));
    EXPECT_EQ(Read().rowCount, 2);
    EXPECT_EQ(Rows(QStringLiteral("TBLSATFATBASLIK")), 2);
    EXPECT_EQ(Rows(QStringLiteral("TBLCARIGIRIS")), 1);
    EXPECT_EQ(Rows(QStringLiteral("TBLTERMINALLOG")), 2);
    EXPECT_DOUBLE_EQ(Bakiye(10), bakiye + 118.0);
}

INSTANTIATE_TEST_SUITE_P(SendIds, HandheldBatchAgainTest, ::testing::Values("S-1", "0", ""));

TEST_F(HandheldBatchTest, TheSavedBatchRunTwiceFailsAtItsFirstMarker)
{
    AddFatura(Belge());
    THandheldReadBackOptions save;
    save.sqlFile = pathInProgramFolder(QStringLiteral("ZANDREL.SQL"));
    // The batch is written to the file but not run, so the period database stays empty until the
    // text is executed below.
    save.execute = false;
    Read(save);
    EXPECT_EQ(Rows(QStringLiteral("TBLSATFATBASLIK")), 0);
    QFile sql(save.sqlFile);
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    // The file holds customer data in plain text, so group and others get no access to it.
    EXPECT_EQ(sql.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    const QString text = QString::fromUtf8(sql.readAll());
    {
        TransactionScope scope(Conn());
        Conn().Execute(text);
        scope.Commit();
    }
    const QString once = Dump();
    // The header, balance and log statements come before the marker that fails, so they have
    // already run a second time by then. Only leaving the scope without a commit takes them back.
    EXPECT_THROW(
        {
            TransactionScope scope(Conn());
            Conn().Execute(text);
            scope.Commit();
        },
        std::exception);
    EXPECT_EQ(Dump(), once);
}

TEST_F(HandheldBatchTest, AFailureAtTheLastStatementLeavesTheDatabaseAsItWas)
{
    Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 8}, {"STOKKODU", "S8"}, {"DELETED", 0}});
    {
        // One transaction for 2000 documents of five lines each; otherwise SQLite would commit
        // every insert separately.
        TransactionScope scope(handheld);
        for (int i = 0; i < 2000; ++i) {
            Belge b;
            b.satirlar = {Satir(), Satir(), Satir(), Satir(), Satir()};
            // Stock 8 occurs only in the very last line of the last document, so its counter
            // update falls at the end of the batch.
            if (i == 1999)
                b.satirlar.last().stokId = 8;
            AddFatura(b);
        }
        scope.Commit();
    }
    // Lets everything before that update succeed and then raises an error, which is the hardest
    // case for undoing the batch.
    Conn().Execute(QStringLiteral("CREATE TRIGGER FAIL_LAST BEFORE UPDATE ON TBLSTOKLAR WHEN NEW.KARTNO = 8 "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QString before = Dump();
    EXPECT_THROW(Read(), std::exception);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Rows(QStringLiteral("TBLTERMINALOKUNAN")), 0);
}

TEST_F(HandheldBatchTest, OnSqlServerTheBatchKeepsItsText)
{
    Hand(QStringLiteral("Update AYARLAR Set YuklemeID = 'S-9'"));
    Belge b;
    b.satirlar = {Satir{2, 12, 10, 18}};
    AddFatura(b);
    Hand(QStringLiteral("Insert Into Ziyaret (MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                        "Values (1, 'K', 'S', '14.03.2024', :A, '14.03.2024 10:15:00')"),
         {{"A", QStringLiteral("bir\r\niki")}});
    // Only supplies the dialect's text; no server is contacted.
    const TMSSQLTable ms;
    // The order of the statements matters as much as their wording. The header takes MAX + 1, and
    // log, marker and lines then read the same MAX to find it. DateFormat DMY makes the server
    // read 14.03.2024 with the day first, and XACT_ABORT makes a run-time error roll back the
    // whole transaction. The stock update multiplies quantity by unit factor, 2 * 12.
    const QStringList expected = {
        "Set DateFormat DMY",
        "SET XACT_ABORT ON",
        "",
        "INSERT INTO TBLSATFATBASLIK(",
        "KARTNO, CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU,",
        "OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, DOVIZID, KUR, VADE,ISKONTOTIP,",
        "DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI)",
        "SELECT (SELECT MAX(K) FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSATFATBASLIK UNION ALL SELECT "
        "ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WHERE MODULID = 12) AS A) + 1, 10, 118.0000, '1', 'not', "
        "'14.03.2024 00:00:00', 0.0000, 0.0000, 0.0000,",
        "'not', 'oz2', 'ZANDREL', '', '', ISNULL((SELECT ISNULL(KARTNO, 0) FROM TBLDOVIZLER WHERE SEMBOL = 'TL'), 0), "
        "1.0000, '13.04.2024 00:00:00', 1,",
        "3, 5, 118.0000, 18.0000, 3, 2024, 0, '15.03.2024 09:30:00';",
        "UPDATE TBLCARI SET BAKIYE = ISNULL(BAKIYE, 0) + 118.0000, TLBAKIYE = ISNULL(TLBAKIYE, 0) + 118.0000 WHERE KARTNO = 10;",
        "INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) SELECT 1, '15.03.2024 09:30:00', 12, 1, (SELECT MAX(K) "
        "FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSATFATBASLIK UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM "
        "IDRESERV WHERE MODULID = 12) AS A);",
        "INSERT INTO TBLTERMINALOKUNAN(YUKLEMEID, PERSONELKARTNO, TABLO, SATIRID, KAYITNO, OKUMATARIHI)",
        "SELECT 'S-9', 5, 'Fatura', 1, (SELECT MAX(K) FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSATFATBASLIK UNION "
        "ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WHERE MODULID = 12) AS A), '15.03.2024 09:30:00';",
        "",
        "",
        "INSERT INTO TBLSATFATHAREKET(",
        "FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1,",
        "ISKONTO2, ISKONTO3, ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI)",
        "SELECT (SELECT MAX(K) FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSATFATBASLIK UNION ALL SELECT "
        "ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WHERE MODULID = 12) AS A), (SELECT STOKID FROM TBLBIRIMLEREX WHERE "
        "KARTNO = 70), 70, 2.0000, 18.0000, 3.6000, 0.0000,",
        "0.0000, 0.0000, 0.0000, 10.0000, ISNULL((SELECT ISNULL(KARTNO, 0) FROM TBLDOVIZLER WHERE SEMBOL = 'TL'), 0), "
        "1.0000, 0.0000;",
        "UPDATE TBLSTOKLAR",
        "SET CIKAN = ISNULL(CIKAN, 0) + (2.0000 * 12.0000) WHERE KARTNO = 7;",
        "",
        "INSERT INTO TBLZIYARET(PERSONELKARTNO, CARIKARTNO, KONU, SONUC, TARIH, ACIKLAMA, ISLEMZAMANI)",
        "SELECT 5, 10, 'K', 'S', '14.03.2024 00:00:00', 'bir' + Char(13) + 'iki', '14.03.2024 10:15:00';",
        "INSERT INTO TBLTERMINALOKUNAN(YUKLEMEID, PERSONELKARTNO, TABLO, SATIRID, KAYITNO, OKUMATARIHI)",
        "SELECT 'S-9', 5, 'Ziyaret', 1, (Select MAX(ID) From TBLZIYARET), '15.03.2024 09:30:00';",
    };
    // Joining and splitting again compares line by line, wherever the batch divides its
    // statements.
    EXPECT_EQ(Build(ms).join(u'\n').split(u'\n'), expected);
    // SQLite knows no such setting, so the preamble has to be absent from its text.
    EXPECT_FALSE(Build(builder).join(u'\n').contains(QStringLiteral("DateFormat")));
}

}  // namespace
