/*
 * Checks how cash movements and account income or expense entries are saved, edited and deleted,
 * straight at the data layer without forms. A saved entry touches three places: its own row, the
 * balances of its account and the audit log, and the tests require all of them to change together
 * or not at all. Failures are forced with SQLite triggers and by killing a child process in the
 * middle of a save. An id of -1 marks a new record; the save puts the new id into the struct, and
 * a later save with that id updates the row.
 */
#include "finance/cash/kasakayit.h"
#include "finance/cash/tests/cashfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/dberror.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Gives an empty list when the query finds nothing, so callers check the size before they index
// into it.
QVariantList FirstRow(Connection& conn, const QString& sql)
{
    const ResultSet result = conn.Fetch(sql);
    return result.rows.empty() ? QVariantList() : result.rows.front();
}

class KasaKayitTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // Currency 2 is bought at 38 and sold at 39. The two rates differ so that the stored
        // amount shows which one was used.
        Insert("TBLKURLAR", {{"TARIH", Stamp(Day1())}, {"DOVIZID", 2}, {"ALIS", 38.0}, {"SATIS", 39.0}});
        // Account 3 is kept in currency 2. Its KURUYGULAMATIPI of 0 selects the buying rate and 1
        // the selling rate.
        Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "C003"}, {"FIRMAADI", "Euro Trade"}, {"DOVIZID", 2},
                           {"KURUYGULAMATIPI", 0}, {"BAKIYE", 0.0}, {"TLBAKIYE", 0.0}, {"DELETED", 0}});
        // Both balance columns are left out on purpose, so this account starts with NULL balances.
        Insert("TBLCARI", {{"KARTNO", 4}, {"FIRMAKODU", "C004"}, {"FIRMAADI", "Boş Bakiye"}, {"DOVIZID", 0},
                           {"DELETED", 0}});
    }
    TBaseDataModule& Dm() { return *main->DataMod(); }

    TKasaHareket Hareket(int kasa, int islem, double tutar)
    {
        TKasaHareket h;
        h.tarih = Day1();
        h.kasa = kasa;
        h.islem = islem;
        h.tutar = tutar;
        h.aciklama = "Günlük";
        return h;
    }
    // With the default id of -1 the entry is new. Passing the id of a stored entry turns the next
    // save into an edit of it.
    TCariGelirGider Entry(int cari, int islem, double tutar, int paraBirimi = 0, double kur = 1, int id = -1)
    {
        TCariGelirGider g;
        g.id = id;
        g.tarih = Day1();
        g.cari = cari;
        g.islem = islem;
        g.tutar = tutar;
        g.paraBirimi = paraBirimi;
        g.kur = kur;
        g.kasa = 1;
        return g;
    }
    // The amount in the account's currency has to be worked out before the save, because that
    // figure is what gets stored and posted to BAKIYE. The entry is taken by reference so that the
    // caller receives the new id.
    void Save(TCariGelirGider& g)
    {
        g.cariDovizTutari = CariDovizTutari(Dm(), g);
        SaveCariGelirGider(Dm(), *main->CreateTableBuilder(), g);
    }
    double Bakiye(int cari) { return Value(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = %1").arg(cari)).toDouble(); }
    double TlBakiye(int cari)
    {
        return Value(QStringLiteral("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = %1").arg(cari)).toDouble();
    }
    QVariantList Stored(int id)
    {
        return FirstRow(Conn(), QStringLiteral("SELECT CARIID, TUTAR, KUR, CARIDOVIZTUTARI, ISLEM FROM TBLCARIGELIRGIDER WHERE ID = %1").arg(id));
    }
};

// A movement stored beforehand takes id 1, so the new one gets 2 and an audit row written under a
// wrong id would be noticed. The amount 250.456 is rounded to 250.46 on its way into the table.
TEST_F(KasaKayitTest, AMovementIsStoredWithTheAuditRowOfItsOwnId)
{
    Manual(1, 1, 5, Day1());
    TKasaHareket h = Hareket(2, 2, 250.456);
    SaveKasaHareket(Dm(), *main->CreateTableBuilder(), h);
    const QVariantList row = FirstRow(
        Conn(), QStringLiteral("SELECT TARIH, KASA, ISLEM, TUTAR, PARABIRIMI, ACIKLAMA FROM TBLKASAHAREKET WHERE ID = %1").arg(h.id));
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(h.id, 2);
    EXPECT_EQ(row[0].toString(), Stamp(Day1()));
    EXPECT_EQ(row[1].toInt(), 2);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 250.46);
    EXPECT_EQ(row[5].toString(), QStringLiteral("Günlük"));
    EXPECT_EQ(LogOf(35, h.id), QStringList{"1"});

    h.tutar = 300;
    h.kasa = 1;
    // The struct now carries id 2, so this save updates: the table keeps two rows and the log
    // gains a "2" after the "1".
    SaveKasaHareket(Dm(), *main->CreateTableBuilder(), h);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 2);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT TUTAR FROM TBLKASAHAREKET WHERE ID = %1").arg(h.id)).toDouble(), 300);
    EXPECT_EQ(LogOf(35, h.id), (QStringList{"1", "2"}));
}

// The trigger fails the audit insert, not the movement. An empty table afterwards shows that the
// movement's insert was undone with it, and the id in the struct remains -1 so that a retry would
// insert again. The same holds for a delete: while it cannot be logged, the row stays.
TEST_F(KasaKayitTest, AFailedMovementSaveStoresNothingAndLogsNothing)
{
    Conn().Execute("CREATE TRIGGER refuse AFTER INSERT ON TBLLOG BEGIN SELECT RAISE(ABORT, 'log dolu'); END");
    TKasaHareket h = Hareket(1, 1, 10);
    EXPECT_ANY_THROW(SaveKasaHareket(Dm(), *main->CreateTableBuilder(), h));
    EXPECT_EQ(h.id, -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 0);
    const int id = Manual(1, 1, 10, Day1());
    EXPECT_ANY_THROW(DeleteKasaHareket(Dm(), id));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 1);
    Conn().Execute("DROP TRIGGER refuse");
    DeleteKasaHareket(Dm(), id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLKASAHAREKET"), 0);
    EXPECT_EQ(LogOf(35, id), QStringList{"3"});
}

// ISLEM 1 lowers the balances and 2 raises them. BAKIYE moves by the amount in the account's
// currency and TLBAKIYE by the TL amount. For 100 USD at 35 the TL amount is 3500; the EUR account
// gets 3500 / 38 = 92.11 at the buying rate or 3500 / 39 = 89.74 at the selling rate. A rate below
// 1 is replaced by 1 in the cases here, and 35.12346 is rounded to 35.1235 before it multiplies,
// giving 3512.35.
TEST_F(KasaKayitTest, IncomeLowersAndExpenseRaisesTheBalancesByWhatTheRowHolds)
{
    const struct {
        const char* what;
        int cari, islem;
        double tutar;
        int paraBirimi;
        double kur;
        int kurUygulama;
        double storedKur, dovizTutari, bakiye, tlBakiye;
    } cases[] = {
        {"expense of 100 TL to a TL account", 1, 2, 100, 0, 1, 0, 1, 100, 1334.5, 1334.5},
        {"income of 100 USD at 35 to a EUR account, buying rate", 3, 1, 100, 1, 35, 0, 35, 92.11, -92.11, -3500},
        {"the same with the selling rate", 3, 1, 100, 1, 35, 1, 35, 89.74, -89.74, -3500},
        {"a rate typed as 0 counts 1", 1, 2, 100, 1, 0, 0, 1, 100, 1334.5, 1334.5},
        {"a rate typed as 0.5 counts 1", 1, 2, 100, 1, 0.5, 0, 1, 100, 1334.5, 1334.5},
        {"four decimals of the rate are kept", 1, 2, 100, 1, 35.12346, 0, 35.1235, 3512.35, 4746.85, 4746.85},
        {"an empty balance counts 0", 4, 2, 100, 0, 1, 0, 1, 100, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same balances, so its expected figures do not depend on the
        // cases before it. The log is not emptied: finding a single "1" also requires that the
        // entry got an id no earlier case had used.
        Conn().Execute("DELETE FROM TBLCARIGELIRGIDER");
        Conn().Execute("UPDATE TBLCARI SET BAKIYE = 1234.5, TLBAKIYE = 1234.5 WHERE KARTNO = 1");
        Conn().Execute("UPDATE TBLCARI SET BAKIYE = 0, TLBAKIYE = 0 WHERE KARTNO = 3");
        Conn().Execute("UPDATE TBLCARI SET BAKIYE = NULL, TLBAKIYE = NULL WHERE KARTNO = 4");
        Conn().Execute(QStringLiteral("UPDATE TBLCARI SET KURUYGULAMATIPI = %1 WHERE KARTNO = 3").arg(c.kurUygulama));
        TCariGelirGider g = Entry(c.cari, c.islem, c.tutar, c.paraBirimi, c.kur);
        Save(g);
        const QVariantList row = Stored(g.id);
        ASSERT_EQ(row.size(), 5);
        EXPECT_DOUBLE_EQ(row[2].toDouble(), c.storedKur);
        EXPECT_DOUBLE_EQ(row[3].toDouble(), c.dovizTutari);
        // Balances are sums of floating-point amounts, so they are compared with a small
        // tolerance.
        EXPECT_NEAR(Bakiye(c.cari), c.bakiye, 1e-9);
        EXPECT_NEAR(TlBakiye(c.cari), c.tlBakiye, 1e-9);
        EXPECT_EQ(LogOf(101, g.id), QStringList{"1"});
    }
}

// An expense of 100 on account 1 becomes an income of 100 USD on account 3. Account 1 falls from
// 1334.5 back to 1234.5, and account 3 gets -92.11 in its own currency and -3500 in TL. Posting
// only the new amount would leave the old 100 on account 1.
TEST_F(KasaKayitTest, AnEditGivesTheOldAccountItsAmountBackAndPostsTheNewOne)
{
    TCariGelirGider g = Entry(1, 2, 100);
    Save(g);
    EXPECT_DOUBLE_EQ(Bakiye(1), 1334.5);
    g = Entry(3, 1, 100, 1, 35, g.id);
    Save(g);
    EXPECT_DOUBLE_EQ(Bakiye(1), 1234.5);
    EXPECT_DOUBLE_EQ(TlBakiye(1), 1234.5);
    EXPECT_NEAR(Bakiye(3), -92.11, 1e-9);
    EXPECT_NEAR(TlBakiye(3), -3500, 1e-9);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLCARIGELIRGIDER"), 1);
    EXPECT_EQ(LogOf(101, g.id), (QStringList{"1", "2"}));
}

// The edit has to take back exactly what was posted before, at the old rate. If it used the new
// rate or another rounding, a remainder would stay on the account after the way there and back.
TEST_F(KasaKayitTest, AnEntryEditedAtAnOddRateAndBackLeavesTheAccountWhereItStarted)
{
    TCariGelirGider g = Entry(2, 2, 100, 0, 1);
    Save(g);
    const double bakiye = Bakiye(2);
    const double tlBakiye = TlBakiye(2);
    g = Entry(2, 2, 100, 1, 35.1234, g.id);
    Save(g);
    // The remembered balance already includes the first 100, so that is taken off before 100 *
    // 35.1234 = 3512.34 is added.
    EXPECT_NEAR(TlBakiye(2), tlBakiye - 100 + 3512.34, 1e-9);
    g = Entry(2, 2, 100, 0, 1, g.id);
    Save(g);
    EXPECT_NEAR(Bakiye(2), bakiye, 1e-9);
    EXPECT_NEAR(TlBakiye(2), tlBakiye, 1e-9);
}

// Moving the entry to account 3 changes two accounts, and the database refuses the second one.
// Account 1 must still hold its 100, the entry must be unchanged, and no audit row may claim an
// edit. A new entry refused in the same way must leave neither a row nor a log line.
TEST_F(KasaKayitTest, AFailedPostingLeavesTheEntryAndTheBalancesAsTheyWere)
{
    TCariGelirGider g = Entry(1, 2, 100);
    Save(g);
    const QVariantList before = Stored(g.id);
    // Only updates of account 3 are refused, so a change to account 1 can still succeed within the
    // same save and has to be rolled back.
    Conn().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON TBLCARI WHEN NEW.KARTNO = 3 "
                   "BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    TCariGelirGider moved = Entry(3, 1, 50, 0, 1, g.id);
    EXPECT_ANY_THROW(Save(moved));
    EXPECT_EQ(Stored(g.id), before);
    EXPECT_DOUBLE_EQ(Bakiye(1), 1334.5);
    EXPECT_DOUBLE_EQ(Bakiye(3), 0);
    EXPECT_EQ(LogOf(101, g.id), QStringList{"1"});

    TCariGelirGider fresh = Entry(3, 1, 50);
    EXPECT_ANY_THROW(Save(fresh));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLCARIGELIRGIDER"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 101"), 1);
}

// The TL amount is divided by the account's rate, so a stored rate of 0 cannot be used as it
// stands. With 1 in its place, 10 TL stays 10.
TEST_F(KasaKayitTest, AnAccountCurrencyRateOfZeroCountsOne)
{
    Conn().Execute(QStringLiteral("UPDATE TBLKURLAR SET ALIS = 0 WHERE DOVIZID = 2"));
    TCariGelirGider g = Entry(3, 2, 10, 0, 1);
    EXPECT_DOUBLE_EQ(CariDovizTutari(Dm(), g), 10);
}

// Looks up the document behind a line of the cash book from its type, id and ISLEM. Types 1 and 0
// are voucher lines in and out, 13 and 14 bank cash, and 15 a manual movement. For 15 the given 9
// and 2 come back although no such row is stored. For a voucher line that does not exist, id 999,
// the result carries the given 5 and a 0.
TEST_F(KasaKayitTest, AMovementOfTheBookLeadsToTheDocumentThatHoldsIt)
{
    const int giris = VoucherLine(true, 1, 0, 10, Day1());
    const int cikis = VoucherLine(false, 1, 0, 10, Day1());
    // The outgoing voucher is moved to account 2, so its expected address differs from that of the
    // incoming one.
    Conn().Execute("UPDATE TBLCARICIKIS SET CARIID = 2");
    const int yatan = BankCash(13, 1, 10, Day1());
    const int cekilen = BankCash(14, 1, 10, Day1());
    const struct {
        int islemTipi, id, islem;
        TKasaBelgeAdresi expected;
    } cases[] = {
        {1, giris, 1, {1, 1, 1}},     {0, cikis, 2, {0, 2, 2}}, {13, yatan, 1, {13, 3, 1}},
        {14, cekilen, 1, {14, 4, 1}}, {15, 9, 2, {15, 9, 2}},   {0, 999, 5, {0, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.islemTipi);
        const TKasaBelgeAdresi got = KasaHareketBelgesi(Dm(), c.islemTipi, c.id, c.islem);
        EXPECT_EQ(got.islemNo, c.expected.islemNo);
        EXPECT_EQ(got.recordId, c.expected.recordId);
        EXPECT_EQ(got.kartNo, c.expected.kartNo);
    }
}

// The child edits a stored expense into an income and is killed at one of its statements;
// the parent finds the entry, its account and its audit rows either all before or all after.
TEST_F(KasaKayitTest, DISABLED_KillChild)
{
    ASSERT_TRUE(test::IsKillChild());
    TCariGelirGider g = Entry(1, 2, 100);
    Save(g);
    printf("DB=%s\n", qPrintable(QDir(programFolder()).filePath(QStringLiteral("DONEM.db"))));
    // A killed process loses whatever is still in its output buffer, so the path must be flushed
    // before the killing is armed.
    fflush(stdout);
    // Armed only after the first save, so the statements counted and killed belong to the edit
    // alone.
    test::KillAtStatements(Conn().SqliteHandle());
    g = Entry(1, 1, 40, 0, 1, g.id);
    Save(g);
}

// A first run without a kill counts the statements of the edit, and further runs die at points
// spread over that count. Before the edit the entry is 100, the balance 1234.5 + 100 = 1334.5 and
// the log has one row; afterwards they are 40, 1234.5 - 40 = 1194.5 and two rows. Any mix of the
// two means the save was split.
TEST_F(KasaKayitTest, AKilledSaveLeavesTheEntryAndItsPostingTogether)
{
    const QString child = QStringLiteral("KasaKayitTest.DISABLED_KillChild");
    // An ASSERT inside this lambda leaves only the lambda, so after a failed kill point the loop
    // goes on with the next one.
    const auto check = [&](const test::KillChildResult& result) {
        ASSERT_TRUE(result.killed) << result.output.toStdString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("DB=(\\S+)")).match(result.output);
        ASSERT_TRUE(m.hasMatch()) << result.output.toStdString();
        Connection db;
        db.Settings().driver = DbDriver::SQLite;
        db.Settings().database = m.captured(1);
        // Opening the database in this process lets SQLite recover it first, so the row read next
        // shows what a user would find after a crash.
        db.Open();
        const QVariantList row =
            FirstRow(db, QStringLiteral("SELECT G.TUTAR, C.BAKIYE, C.TLBAKIYE, (SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 101) "
                                        "FROM TBLCARIGELIRGIDER G, TBLCARI C WHERE C.KARTNO = 1"));
        ASSERT_EQ(row.size(), 4);
        // Exact comparison works because 100, 40, 1334.5 and 1194.5 have exact binary forms.
        const bool before = row[0].toDouble() == 100 && row[1].toDouble() == 1334.5 && row[3].toInt() == 1;
        const bool after = row[0].toDouble() == 40 && row[1].toDouble() == 1194.5 && row[3].toInt() == 2;
        EXPECT_TRUE(before || after) << row[0].toDouble() << " " << row[1].toDouble() << " " << row[3].toInt();
        // Account 1 is kept in TL, so its two balances must agree whichever state was found.
        EXPECT_DOUBLE_EQ(row[1].toDouble(), row[2].toDouble());
        db.Close();
        // The killed child could not clean up after itself, so its folder is removed here, after
        // the connection has let go of the file.
        QDir(QFileInfo(m.captured(1)).path()).removeRecursively();
    };
    const test::KillChildResult counted = test::RunKillChild(child, 0, programFolder());
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    // With too few statements there would be no real middle to kill in, and the test would pass
    // without proving anything.
    ASSERT_GT(counted.pointsPassed, 3);
    for (int at : test::SpreadKillPoints(counted.pointsPassed, 8))
        check(test::RunKillChild(child, at, programFolder()));
}

}  // namespace
