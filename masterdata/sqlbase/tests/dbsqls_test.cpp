/*
 * Checks the statement queries with their running balances, the code and row counts, and the
 * balance text. The balance tests open a query through TSQLBase, let the matching Calc method fill
 * the balance column of the rows the query holds, and then walk it from First to Eof. The count
 * tests call free functions on a few rows whose numbers can be added up by hand. Besides the
 * results, the tests fix what must not happen: no write to the table, no change signal, no
 * reopening of a closed query.
 */
#include "masterdata/sqlbase/dbsqls.h"

#include "framework/data/basetable.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "testsupport/officefixture.h"

#include <QSignalSpy>
#include <clocale>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Cards and a statement view stand-in of the columns the statement reads.
class SqlBaseTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        // Card 5 is live and has a quote in its code, card 6 is deleted. The statement rows are a
        // debit of 100, a credit of 30 and a credit of 80 that has no CARIALACAK, so the lira and
        // the account balance part at the third row.
        Conn().Execute(QStringLiteral(
            "Create Table TBLCARI(KARTNO INTEGER, FIRMAKODU NVARCHAR(30), FIRMAADI NVARCHAR(60), DELETED INTEGER);"
            "Insert Into TBLCARI Values(5, 'A''B', 'Ab Ticaret', 0);"
            "Insert Into TBLCARI Values(6, 'SILINMIS', 'Eski', 1);"
            "Create Table CARIDOKUM(ID INTEGER, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, "
            "TARIH DATETIME, BELGENO NVARCHAR(20), ACIKLAMA NVARCHAR(60), ISLEM NVARCHAR(30), DOVIZ NVARCHAR(5), "
            "AY INTEGER, YIL INTEGER, TLDURUM NVARCHAR(30), CARIDURUM NVARCHAR(30), TUTARI NUMERIC(18, 8), "
            "ISLEMTIPI INTEGER, KUR NUMERIC(18, 8), BORC NUMERIC(18, 8), TLALACAK NUMERIC(18, 8), "
            "TLBORC NUMERIC(18, 8), CARIBORC NUMERIC(18, 8), CARIALACAK NUMERIC(18, 8), ALACAK NUMERIC(18, 8), "
            "TOPLAMKG NUMERIC(18, 8));"
            "Insert Into CARIDOKUM(ID, CARIID, TARIH, KAYITTARIHI, TLBORC, CARIBORC, ISLEMTIPI, TOPLAMKG) "
            "Values(1, 5, '2024-01-01 00:00:00', '2024-01-01 09:00:00', 100, 100, 174, 12.34567);"
            "Insert Into CARIDOKUM(ID, CARIID, TARIH, KAYITTARIHI, TLALACAK, CARIALACAK, ISLEMTIPI, TOPLAMKG) "
            "Values(2, 5, '2024-01-02 00:00:00', '2024-01-02 09:00:00', 30, 30, 175, 2);"
            "Insert Into CARIDOKUM(ID, CARIID, TARIH, KAYITTARIHI, TLALACAK, ISLEMTIPI) "
            "Values(3, 5, '2024-01-03 00:00:00', '2024-01-03 09:00:00', 80, 1)"));
    }
};

TEST_F(SqlBaseTest, TheStatementRunsTheBalanceFromTheFirstRowIntoTheHeldRowsOnly)
{
    TSQLBase sqlBase;
    TQuery q(&Conn());
    sqlBase.CreateCariHesapQuery(q, QStringLiteral("CARIDOKUM.CARIID = 5"));
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("FIRMAADI")).AsString(), QStringLiteral("Ab Ticaret"));
    // TOPLAMKG 12.34567 comes back with three decimals. The first row, of type 174, shows it under
    // CIKANKG; the second, of type 175, shows its 2 under GIRENKG.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("CIKANKG")).AsFloat(), 12.346);
    // The cursor stays on the second row, so the calculation below also has to show that it starts
    // from the first row and not from the current one.
    q.Next();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("GIRENKG")).AsFloat(), 2);

    // Counts from here to the end of both passes: neither calculating the balances nor walking the
    // rows may emit RowChanged.
    QSignalSpy rowChanges(&q, &TDataSet::RowChanged);
    // The second pass shows that a recalculation starts again from zero and does not add to the
    // texts already there.
    for (int pass = 0; pass < 2; ++pass) {
        sqlBase.CalcCariHesapDetay(q);
        QStringList lira, account;
        for (q.First(); !q.Eof(); q.Next()) {
            lira << q.FieldByName(QStringLiteral("TLDURUM")).AsString();
            account << q.FieldByName(QStringLiteral("CARIDURUM")).AsString();
        }
        // 100 debit, less 30 is 70, less 80 is -10, which is shown without its minus and with A
        // for the credit side.
        EXPECT_EQ(lira, QStringList({"100,00 B", "70,00 B", "10,00 A"}));
        // The third row has no account amount, so this balance stays at 70.
        EXPECT_EQ(account, QStringList({"100,00 B", "70,00 B", "70,00 B"}));
    }
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TLBORC")).DisplayFormat(), QStringLiteral("#,#0.#0"));
    // The balances exist in the query's rows alone; the table's own column is still NULL.
    EXPECT_TRUE(Conn().Fetch(QStringLiteral("Select TLDURUM from CARIDOKUM Where TLDURUM IS NOT NULL")).rows.empty());

    // A closed query must be left alone: the calculation may neither fail nor open it again.
    q.Close();
    sqlBase.CalcCariHesapDetay(q);
    EXPECT_FALSE(q.Active());
}

TEST_F(SqlBaseTest, TheStockAndBankStatementsRunTheirBalances)
{
    Conn().Execute(QStringLiteral(
        "Create Table TBLSTOKLAR(KARTNO INTEGER, ANABIRIM INTEGER);"
        "Insert Into TBLSTOKLAR Values(1, 2);"
        "Create Table TBLBIRIMLEREX(KARTNO INTEGER, CARPAN NUMERIC(18, 8));"
        "Insert Into TBLBIRIMLEREX Values(2, 12);"
        "Create Table STOKDURUMU(ID INTEGER, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, TARIH DATETIME, "
        "BELGENO NVARCHAR(20), ISLEM NVARCHAR(30), FIRMAADI NVARCHAR(60), AY INTEGER, YIL INTEGER, "
        "DEPOKODU INTEGER, BORC NUMERIC(18, 8), ALACAK NUMERIC(18, 8), NETFIYATI NUMERIC(18, 8), "
        "GIREN NUMERIC(18, 8), CIKAN NUMERIC(18, 8), ISLEMTIPI INTEGER, DURUM NUMERIC(18, 8), STOKKARTNO INTEGER);"
        "Insert Into STOKDURUMU(ID, TARIH, KAYITTARIHI, GIREN, CIKAN, ISLEMTIPI, STOKKARTNO) "
        "Values(1, '2024-01-01 00:00:00', '2024-01-01 09:00:00', 120, 0, 1, 1);"
        "Insert Into STOKDURUMU(ID, TARIH, KAYITTARIHI, GIREN, CIKAN, ISLEMTIPI, STOKKARTNO) "
        "Values(2, '2024-01-02 00:00:00', '2024-01-02 09:00:00', 0, 30, 2, 1);"
        "Create Table BANKAHAREKET(ISLEMADI NVARCHAR(30), KAYITTARIHI DATETIME, TARIH DATETIME, "
        "ACIKLAMA NVARCHAR(60), KARTNO INTEGER, YIL INTEGER, AY INTEGER, BELGENO NVARCHAR(20), DURUM NVARCHAR(30), "
        "ISLEM INTEGER, GIREN NUMERIC(18, 8), CIKAN NUMERIC(18, 8));"
        "Insert Into BANKAHAREKET(TARIH, KAYITTARIHI, ISLEM, GIREN, CIKAN) "
        "Values('2024-01-01 00:00:00', '2024-01-01 09:00:00', 3, 50, 0);"
        "Insert Into BANKAHAREKET(TARIH, KAYITTARIHI, ISLEM, GIREN, CIKAN) "
        "Values('2024-01-02 00:00:00', '2024-01-02 09:00:00', 4, 0, 75.5)"));
    TSQLBase sqlBase;
    TQuery stock(&Conn());
    sqlBase.CreateStokDurumuQuery(stock, QString());
    sqlBase.CalcStokDurumu(stock);
    QList<double> durum;
    for (stock.First(); !stock.Eof(); stock.Next())
        durum << stock.FieldByName(QStringLiteral("DURUM")).AsFloat();
    // Quantities are shown in the item's main unit. Item 1 points to unit 2 with a factor of 12,
    // so 120 in is 10, and 30 out takes off 2.5.
    EXPECT_EQ(durum, QList<double>({10, 7.5}));

    TQuery bank(&Conn());
    sqlBase.CreateBankaHareketQuery(bank, QStringLiteral("ISLEM > 0"));
    sqlBase.CalcBankaHareketDetay(bank);
    QStringList balance;
    for (bank.First(); !bank.Eof(); bank.Next())
        balance << bank.FieldByName(QStringLiteral("DURUM")).AsString();
    // 50 in, then 75.5 out leaves -25.5, so the letter changes from B to A.
    EXPECT_EQ(balance, QStringList({"50,00 B", "25,50 A"}));
    // After the loop the query still gives the values of its last row, whose ISLEM 4 is read under
    // the name ISLEMTIPI.
    EXPECT_EQ(bank.FieldByName(QStringLiteral("ISLEMTIPI")).AsInteger(), 4);
}

TEST_F(SqlBaseTest, TheCodeChecksCountLiveCardsOtherThanTheEditedOne)
{
    struct Case {
        const char* code;
        const char* kartNo;
        bool exists;
    };
    const Case cases[] = {
        {"A'B", "", true},          // a new card taking a live card's code
        {"A'B", "5", false},        // the edited card keeping its own code
        {"A'B", "7", true},         // another card taking it
        {"SILINMIS", "", false},    // a code only a deleted card carries
        {"YOK", "", false},
    };
    for (const Case& c : cases) {
        // Names the code and the card number in a failure, since every case runs through the same
        // assertion.
        SCOPED_TRACE(c.code + std::string(" / ") + c.kartNo);
        EXPECT_EQ(CariKoduMevcut(QString::fromUtf8(c.code), QString::fromLatin1(c.kartNo)), c.exists);
    }
    // Joined into the statement as it stands, this text would still be valid SQL, so the error has
    // to come from a check of the card number.
    EXPECT_THROW(CariKoduMevcut(QStringLiteral("X"), QStringLiteral("5 OR 1=1")), DbError);
    // The exact SQL Server text: the index hint follows the table, the quote in the code is
    // doubled, and the edited card is excluded by number.
    EXPECT_EQ(KodSayimSql(*CreateTableBuilder(ssMSSQL), QStringLiteral("TBLCARI"), QStringLiteral("FIRMAKODU"),
                          QStringLiteral("TBLCARI_FIRMAKODU"), QStringLiteral("A'B"), QStringLiteral("5")),
              QStringLiteral("Select COUNT(*) AS ADET FROM TBLCARI WITH(INDEX=TBLCARI_FIRMAKODU) Where DELETED = 0 AND "
                             "FIRMAKODU = 'A''B' And KARTNO <> 5"));
}

TEST_F(SqlBaseTest, TheCountsAddBothSidesOfTheClosingsAndRefuseAStrangeTableName)
{
    Conn().Execute(QStringLiteral(
        "Create Table TBLFATURAKAPAT(ISLEM INTEGER, BELGENO INTEGER, KAPATBELGETIPI INTEGER, KAPATBELGENO INTEGER);"
        "Insert Into TBLFATURAKAPAT Values(0, 9, 4, 1); Insert Into TBLFATURAKAPAT Values(0, 9, 4, 2);"
        "Insert Into TBLFATURAKAPAT Values(1, 3, 0, 9);"
        "Create Table TBLSATISDETAY(BASLIKID INTEGER, MIKTAR INTEGER);"
        "Insert Into TBLSATISDETAY Values(9, 1); Insert Into TBLSATISDETAY Values(9, 0);"
        "Insert Into TBLSATISDETAY Values(8, 1)"));
    // Document 9 stands on the BELGENO side of two rows with ISLEM 0 and on the KAPATBELGENO side
    // of one row with type 0, so 2 + 1. With -1 as the first argument the first side finds nothing
    // and 1 is left.
    EXPECT_EQ(GetFaturaKapatCount(0, 0, 9), 3);
    EXPECT_EQ(GetFaturaKapatCount(-1, 0, 9), 1);
    // An empty condition counts both lines of document 9 and not the one of document 8; MIKTAR > 0
    // then drops the line with 0.
    EXPECT_EQ(GetDetayCount(QStringLiteral("TBLSATISDETAY"), 9, QString()), 2);
    EXPECT_EQ(GetDetayCount(QStringLiteral("TBLSATISDETAY"), 9, QStringLiteral("MIKTAR > 0")), 1);
    EXPECT_THROW(GetDetayCount(QStringLiteral("TBLSATISDETAY; DROP TABLE TBLCARI"), 9, QString()), DbError);
}

TEST(BakiyeToText, ShowsDebitCreditAndEvenWithTheProgramsSeparatorsWhateverTheLocale)
{
    // Turkish number rules make the C library write a decimal comma, which would show up if the
    // text were built with its functions. Where this locale is not installed the call changes
    // nothing and the test runs under the current one.
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_EQ(BakiyeToText(1234.56), QStringLiteral("1.234,56 B"));
    EXPECT_EQ(BakiyeToText(-0.5), QStringLiteral("0,50 A"));
    // Zero belongs to neither side and gets a dash in place of the letter.
    EXPECT_EQ(BakiyeToText(0), QStringLiteral("0,00 -"));
}

}  // namespace
