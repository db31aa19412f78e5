/*
 * Checks payroll, salary payments, advances, leave and working hours against an SQLite database. A
 * List or Fill call computes rows into a work table, a test may then change them by SQL, and a
 * Post or Save call carries them to the permanent tables, so the work table has to be filled
 * before it is posted. Wages, payments and advances meet in the ledger TBLPERSONELHAREKET, told
 * apart by TIP: 1 for a wage, 0 for a payment, 4 for an advance.
 */
#include "masterdata/personnel/personelbordro.h"

#include "framework/data/basetable.h"
#include "masterdata/personnel/tests/personnelfixture.h"
#include "platform/db/dberror.h"
#include "testsupport/killtest.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Work tables of the payroll, the payment and the working hours on the test's connection.
class BordroTest : public PersonnelTest {
protected:
    void SetUp() override
    {
        PersonnelTest::SetUp();
        Make(bordroTable, &TPersonelBordro::DefineBordroTable);
        Make(maasTable, &TPersonelBordro::DefineMaasTable);
        Make(calismaTable, &TPersonelBordro::DefineCalismaTable);
        AddPerson({{"KARTNO", 1}, {"AD", "Ali"}, {"SOYAD", "Kaya"}, {"MAAS", 4500}});
        AddPerson({{"KARTNO", 2}, {"AD", "Veli"}, {"SOYAD", "Tan"}, {"MAAS", 3000}});
        AddPerson({{"KARTNO", 3}, {"AD", "Eski"}, {"DELETED", 1}});
    }
    // The names run W0, W1, W2 and start again with each test. One builder serves all the
    // definitions, so it is cleared first to keep the previous table's columns out, and again at
    // the end because Bordro() passes it on.
    void Make(QString& name, void (*define)(TBaseTable&))
    {
        name = QStringLiteral("W%1").arg(tables++);
        builder.Clear();
        builder.SetTableName(name);
        define(builder);
        builder.CreateTableSQL(true);
        Conn().Execute(builder.Text());
        builder.Clear();
    }
    // Minutes of work of the person on consecutive days of the month from the 1st.
    void Hours(int person, int year, int month, int days, int minutesEach)
    {
        // SAAT holds a duration as a time of day on 1900-01-01, so 300 minutes become 05:00. QTime
        // wraps at midnight, which keeps minutesEach below 1440.
        for (int day = 1; day <= days; ++day)
            Insert("TBLPERSONELCALISMASAATLERI",
                   {{"PERSONELID", person}, {"TARIH", QDateTime(QDate(year, month, day), QTime(0, 0))},
                    {"SAAT", QDateTime(QDate(1900, 1, 1), QTime(0, 0).addSecs(minutesEach * 60))}});
    }
    // A new object for each call, so the second posting in a test cannot lean on members left over
    // from the first.
    TPersonelBordro Bordro() { return TPersonelBordro(Conn(), builder); }

    TSQLiteTable builder;
    int tables = 0;
    QString bordroTable, maasTable, calismaTable;
};

TEST_F(BordroTest, TheMonthsMinutesBecomeTheWageAndPostingTwiceKeepsOneSet)
{
    // 21 days of 300 minutes: 6,300 minutes at 07:30 a day and 30 days a month.
    Hours(1, 2026, 3, 21, 300);
    // These are April's hours; the March list has to pass over person 2 and return one row.
    Hours(2, 2026, 4, 2, 480);
    EXPECT_EQ(Bordro().ListBordro(bordroTable, 3, 2026, GunlukCalismaSaati("07:30"), 30), 1);
    // 07:30 is 450 minutes, so the month makes 14 days; at 4500 / 30 = 150 a day that is 2100.
    EXPECT_DOUBLE_EQ(Value("Select UCRET from " + bordroTable).toDouble(), 2100);
    // 6,300 / 60 = 105 hours; the minutes left over are not padded to two digits.
    EXPECT_EQ(Value("Select CALISMASAATI from " + bordroTable).toString(), QStringLiteral("105:0"));
    EXPECT_EQ(Value("Select TEZGAHADI from (" + Bordro().BordroListSQL(bordroTable) + ") X").toString(),
              QStringLiteral("Ali Kaya"));

    // An advance inside the same month: posting again replaces the wage row but has to leave this
    // one.
    Insert("TBLPERSONELHAREKET", {{"PERSONELID", 1}, {"TARIH", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}, {"BORC", 100},
                                  {"TIP", 4}});
    Bordro().PostBordro(bordroTable, 3, 2026);
    Bordro().PostBordro(bordroTable, 3, 2026);
    EXPECT_EQ(Column("Select ALACAK from TBLPERSONELHAREKET Where TIP = 1"), QStringList{"2100"});
    EXPECT_EQ(Value("Select ACIKLAMA from TBLPERSONELHAREKET Where TIP = 1").toString(), QStringLiteral("MART AYI MAAŞI"));
    EXPECT_EQ(Value("Select strftime('%d.%m.%Y', TARIH) from TBLPERSONELHAREKET Where TIP = 1").toString(),
              QStringLiteral("31.03.2026"));
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELHAREKET Where TIP = 4"), 1);

    // No hours in May give no rows and no error, while a day length that is not a time ends in
    // DbError.
    EXPECT_EQ(Bordro().ListBordro(bordroTable, 5, 2026, GunlukCalismaSaati("08:00"), 30), 0);
    EXPECT_THROW(Bordro().ListBordro(bordroTable, 3, 2026, GunlukCalismaSaati("sekiz"), 30), DbError);
}

TEST_F(BordroTest, AFailingPostingLeavesTheLedgerAsItWas)
{
    Hours(1, 2026, 3, 21, 300);
    ASSERT_EQ(Bordro().ListBordro(bordroTable, 3, 2026, GunlukCalismaSaati("07:30"), 30), 1);
    Bordro().PostBordro(bordroTable, 3, 2026);
    // From here every insert into the ledger fails. The changed UCRET makes a new posting differ
    // from the old one, so the 2100 found afterwards shows that the earlier wage row outlived the
    // failed replacement.
    Conn().Execute("CREATE TRIGGER NOPOST BEFORE INSERT ON TBLPERSONELHAREKET BEGIN SELECT RAISE(ABORT, 'kapalı'); END");
    Conn().Execute("UPDATE " + bordroTable + " SET UCRET = 1");
    EXPECT_THROW(Bordro().PostBordro(bordroTable, 3, 2026), DbError);
    EXPECT_EQ(Column("Select ALACAK from TBLPERSONELHAREKET"), QStringList{"2100"});
    EXPECT_THROW(Bordro().PostAvans(1, QDate(2026, 3, 3), "Avans", 10), DbError);
    // Without a row to pay, no insert would reach the trigger.
    Conn().Execute("INSERT INTO " + maasTable + "(PERSONELID, ODEME) VALUES(1, 2100)");
    EXPECT_THROW(Bordro().PostMaasOdeme(maasTable, QDateTime(QDate(2026, 4, 1), QTime(9, 0))), DbError);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELHAREKET"), 1);
}

TEST_F(BordroTest, DecemberChosenInJanuaryIsLastYearsDecember)
{
    EXPECT_EQ(BordroYili(12, QDate(2027, 1, 10)), 2026);
    EXPECT_EQ(BordroYili(1, QDate(2027, 1, 10)), 2027);
    // 450 minutes are one full day, worth 150. The 60 minutes of December 2027 would give 20 alone
    // or 170 added to it, so the amount shows which year was read.
    Hours(1, 2026, 12, 1, 450);
    Hours(1, 2027, 12, 1, 60);
    const int year = BordroYili(12, QDate(2027, 1, 10));
    ASSERT_EQ(Bordro().ListBordro(bordroTable, 12, year, GunlukCalismaSaati("07:30"), 30), 1);
    Bordro().PostBordro(bordroTable, 12, year);
    EXPECT_EQ(Column("Select strftime('%d.%m.%Y', TARIH) from TBLPERSONELHAREKET"), QStringList{"31.12.2026"});
    EXPECT_EQ(Column("Select ROUND(ALACAK, 2) from TBLPERSONELHAREKET"), QStringList{"150"});
    EXPECT_EQ(AyAdi(12), QStringLiteral("ARALIK"));
}

TEST_F(BordroTest, ASalaryPaymentPaysTheBalancesAndASecondRunKeepsTheFirst)
{
    const auto ledger = [this](int person, double borc, double alacak) {
        Insert("TBLPERSONELHAREKET", {{"PERSONELID", person}, {"TARIH", QDateTime(QDate(2026, 3, 31), QTime(0, 0))},
                                      {"BORC", borc}, {"ALACAK", alacak}, {"TIP", alacak > 0 ? 1 : 4}});
    };
    // Person 1 is owed 2100 - 600 = 1500. Person 2 is owed 0.00005, which is below the 0.0001 of
    // the query and brings no payment row in either run.
    ledger(1, 0, 2100);
    ledger(1, 600, 0);
    ledger(2, 500, 0);
    ledger(2, 0, 500.00005);
    Bordro().FillMaasOdeme(maasTable);
    EXPECT_EQ(Column("Select PERSONELID from " + maasTable + " Where ODEME > 0.0001"), QStringList{"1"});
    // Paying 1000 of the 1500 leaves 500, which the second fill has to find from the ledger.
    Conn().Execute("UPDATE " + maasTable + " SET ODEME = 1000 WHERE PERSONELID = 1");
    const QDateTime now(QDate(2026, 4, 2), QTime(10, 0));
    Bordro().PostMaasOdeme(maasTable, now);
    // The month in the text is that of the payment time, April, although the wage is dated 31
    // March.
    EXPECT_EQ(Value("Select ACIKLAMA from TBLPERSONELHAREKET Where TIP = 0").toString(),
              QStringLiteral("NİSAN  AYI MAAŞ ÖDEMESİ"));

    Bordro().FillMaasOdeme(maasTable);
    EXPECT_DOUBLE_EQ(Value("Select ODEME from " + maasTable + " Where PERSONELID = 1").toDouble(), 500);
    Bordro().PostMaasOdeme(maasTable, now.addSecs(60));
    EXPECT_EQ(Column("Select BORC from TBLPERSONELHAREKET Where TIP = 0 Order By ID"), (QStringList{"1000", "500"}));
    EXPECT_NEAR(Value("Select SUM(ALACAK) - SUM(BORC) from TBLPERSONELHAREKET Where PERSONELID = 1").toDouble(), 0, 1e-9);
}

TEST_F(BordroTest, AdvancesLeaveAndWorkingHours)
{
    // A zero amount returns false and writes nothing, while a negative one is stored as it is. The
    // text of 40 characters is cut to 32.
    EXPECT_FALSE(Bordro().PostAvans(1, QDate(2026, 3, 3), "Sıfır", 0));
    EXPECT_TRUE(Bordro().PostAvans(1, QDate(2026, 3, 3), QString(40, u'x'), -50));
    EXPECT_EQ(Column("Select BORC from TBLPERSONELHAREKET"), QStringList{"-50"});
    EXPECT_EQ(Value("Select LENGTH(ACIKLAMA) from TBLPERSONELHAREKET").toInt(), 32);
    EXPECT_EQ(Value("Select TIP from TBLPERSONELHAREKET").toInt(), 4);

    Bordro().PostIzinRapor(true, 2, QDate(2026, 3, 1), QDate(2026, 3, 4));
    Bordro().PostIzinRapor(false, 1, QDate(2026, 7, 1), QDate(2026, 7, 14));
    EXPECT_EQ(Column("Select PERSONELID from TBLPERSONELRAPOR"), QStringList{"2"});
    EXPECT_EQ(Column("Select strftime('%d.%m.%Y', BITIS) from TBLPERSONELIZIN"), QStringList{"14.07.2026"});

    const QDate day(2026, 3, 9);
    Bordro().ListCalisma(calismaTable, day, GunlukCalismaSaati("07:45"));
    EXPECT_EQ(Column("Select PERSONEL from " + calismaTable + " Order By PERSONEL"), (QStringList{"1", "2"}));
    EXPECT_EQ(Column("Select DISTINCT strftime('%H:%M', SAAT) from " + calismaTable), QStringList{"07:45"});
    Conn().Execute("UPDATE " + calismaTable + " SET SAAT = '1900-01-01 04:00:00' WHERE PERSONEL = 2");
    // Saving the day again replaces its rows, so two persons still make two rows.
    Bordro().SaveCalisma(calismaTable, day);
    Bordro().SaveCalisma(calismaTable, day);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELCALISMASAATLERI"), 2);
    // Hours already stored win over the day length passed in: nobody gets 08:00.
    Bordro().ListCalisma(calismaTable, day, GunlukCalismaSaati("08:00"));
    EXPECT_EQ(Column("Select strftime('%H:%M', SAAT) from " + calismaTable + " Order By PERSONEL"),
              (QStringList{"07:45", "04:00"}));
}

}  // namespace
