/*
 * Tests how document and card numbers are worked out, reserved and released, mostly on the
 * fixture's SQLite database. Store and Reserve write rows directly, past TNumbering, and the tests
 * then ask it for the next number. Two kinds of failure are kept apart: a number query that fails
 * raises, while a failed reservation or release shows a box and answers false; neither may leave a
 * reservation behind. Further tests run two connections in parallel threads and compare the
 * statement text meant for SQL Server.
 */
#include "framework/records/numbering.h"
#include "platform/db/databasename.h"
#include "recordsfixture.h"

#include <QSet>
#include <thread>

using namespace zd;

namespace {

struct Stored {
    QString table;
    QString column;
    QString value;
};
// A row of IDRESERV. For plain cards belgeNo is left empty, since only kartNo counts there.
struct Reservation {
    int module;
    int kartNo;
    QString belgeNo;
};
struct Prefix {
    int module;
    // A QVariant, so that a case can store NULL, written QVariant(), as well as an empty text.
    QVariant baslik;
};

// One numbering run: the rows to insert first, then the quoted literal expected for module over
// the BELGENO column of table. Without a row in prefixes the prefix is B.
struct BelgeNoCase {
    const char* name;
    int module;
    QString table;
    QList<Prefix> prefixes;
    QList<Stored> stored;
    QList<Reservation> reserved;
    QString expected;
};

const QString kSatFat = QStringLiteral("TBLSATFATBASLIK");

}  // namespace

class NumberingTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // TNumbering keeps references to dm and builder and has no default constructor, so it is
        // made here, after the base class is set up.
        numbering = std::make_unique<TNumbering>(*dm, builder);
    }
    void Reserve(const Reservation& r)
    {
        // belgeNo is stored bare, as B0000200, while TNumbering hands out and takes quoted
        // literals such as 'B0000200'.
        dm->conn().Execute(QStringLiteral("INSERT INTO IDRESERV(KARTNO, MODULID, BELGENO) VALUES(:K, :M, :B)"),
                           {{"K", r.kartNo}, {"M", r.module}, {"B", r.belgeNo}});
    }
    void Store(const Stored& s)
    {
        // SQL takes no parameter in place of a name, so table and column are put into the text.
        // The value is bound, so a number such as O'0000004 needs no escaping.
        dm->conn().Execute(QStringLiteral("INSERT INTO %1(%2) VALUES(:V)").arg(s.table, s.column), {{"V", s.value}});
    }
    int Reservations(int module, int kartNo)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE MODULID = %1 AND KARTNO = %2")
                         .arg(module)
                         .arg(kartNo))
            .toInt();
    }

    std::unique_ptr<TNumbering> numbering;
};

TEST_F(NumberingTest, NextDocumentNumber)
{
    const Stored b123{kSatFat, "BELGENO", "B0000123"};
    // The result is one above the highest number that counts. Carpet sale: module 46 takes the
    // prefix KH of module 12, not its own XX; 10 in the table and 20 in its own reservations give
    // 21, while the 50 reserved for module 12 is left out. Module 89 also counts TAKIPNO, so 3 and
    // 10 give 11. % and _ are wildcards in LIKE: unescaped, the prefix A_ would also match
    // AB0000099 and give 100 instead of 3.
    const BelgeNoCase cases[] = {
        {"empty table", 12, kSatFat, {}, {}, {}, "'B0000001'"},
        {"prefix NULL", 12, kSatFat, {{12, QVariant()}}, {}, {}, "'B0000001'"},
        {"prefix empty", 12, kSatFat, {{12, QString("")}}, {}, {}, "'B0000001'"},
        {"own reservation counts", 12, kSatFat, {}, {b123}, {{12, 1, "B0000200"}}, "'B0000201'"},
        {"other module's reservation", 12, kSatFat, {}, {b123}, {{13, 1, "B0000500"}}, "'B0000124'"},
        {"other prefix", 12, kSatFat, {}, {b123, {kSatFat, "BELGENO", "F0000500"}}, {}, "'B0000124'"},
        {"eight digits not cut", 12, kSatFat, {}, {{kSatFat, "BELGENO", "B9999999"}}, {}, "'B10000000'"},
        {"two-letter prefix", 12, kSatFat, {{12, "SF"}}, {{kSatFat, "BELGENO", "SF0000007"}, b123}, {}, "'SF0000008'"},
        {"carpet sale uses module 12's prefix and its own reservations", 46, kSatFat, {{12, "KH"}, {46, "XX"}},
         {{kSatFat, "BELGENO", "KH0000010"}}, {{12, 1, "KH0000050"}, {46, 2, "KH0000020"}}, "'KH0000021'"},
        {"non-digits after the prefix are skipped", 12, kSatFat, {},
         {{kSatFat, "BELGENO", "B12A"}, {kSatFat, "BELGENO", "B0000005"}, {kSatFat, "BELGENO", "B"}},
         {{12, 1, "B9X"}}, "'B0000006'"},
        {"percent prefix is literal", 12, kSatFat, {{12, "%"}},
         {{kSatFat, "BELGENO", "%0000003"}, {kSatFat, "BELGENO", "X0000900"}}, {}, "'%0000004'"},
        {"underscore prefix is literal", 12, kSatFat, {{12, "A_"}},
         {{kSatFat, "BELGENO", "A_0000002"}, {kSatFat, "BELGENO", "AB0000099"}}, {}, "'A_0000003'"},
        {"quote in prefix", 12, kSatFat, {{12, "O'"}}, {{kSatFat, "BELGENO", "O'0000004"}}, {}, "'O''0000005'"},
        {"module 89 counts tracking numbers", 89, "TBLALFATBASLIK", {},
         {{"TBLALFATBASLIK", "BELGENO", "B0000003"}, {"TBLALFATHAREKET", "TAKIPNO", "B0000010"},
          {"TBLALFATHAREKET", "TAKIPNO", ""}, {"TBLALFATHAREKET", "TAKIPNO", "B12X"}},
         {}, "'B0000011'"},
        {"other modules ignore tracking numbers", 14, "TBLALFATBASLIK", {},
         {{"TBLALFATBASLIK", "BELGENO", "B0000003"}, {"TBLALFATHAREKET", "TAKIPNO", "B0000010"}}, {}, "'B0000004'"},
    };
    for (const BelgeNoCase& c : cases) {
        // The cases share one database, so the tables a case may fill are emptied first. A number
        // left from an earlier case would raise the maximum.
        for (const char* table : {"TBLBELGEBASLIKLARI", "IDRESERV", "TBLSATFATBASLIK", "TBLALFATBASLIK", "TBLALFATHAREKET"})
            Exec(QStringLiteral("DELETE FROM ") + table);
        for (const Prefix& p : c.prefixes)
            dm->conn().Execute("INSERT INTO TBLBELGEBASLIKLARI(MODULID, BASLIK) VALUES(:M, :B)",
                               {{"M", p.module}, {"B", p.baslik}});
        for (const Stored& s : c.stored) Store(s);
        for (const Reservation& r : c.reserved) Reserve(r);
        EXPECT_EQ(numbering->GetNextBelgeNo(c.module, c.table, "BELGENO"), c.expected) << c.name;
    }
    EXPECT_TRUE(presenter.Shown().isEmpty());
    // No call passed a dataset, so tempQuery did the reading and must be closed again.
    EXPECT_FALSE(dm->tempQuery().Active());
}

TEST_F(NumberingTest, NextCardNumber)
{
    // Expected is one above the larger of the two maxima: 41 and 45 give 46, 50 and 45 give 51. A
    // reservation of module 2 does not count for module 1, so 41 gives 42. With both tables empty
    // the maximum counts as 0.
    const struct {
        const char* name;
        QList<int> cards;
        QList<Reservation> reserved;
        int expected;
    } cases[] = {
        {"empty", {}, {}, 1},
        {"reservation above the cards", {41}, {{1, 45, ""}}, 46},
        {"card above the reservation", {50}, {{1, 45, ""}}, 51},
        {"other module's reservation", {41}, {{2, 45, ""}}, 42},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM IDRESERV");
        Exec("DELETE FROM TBLCARI");
        for (int k : c.cards) dm->conn().Execute("INSERT INTO TBLCARI(KARTNO) VALUES(:K)", {{"K", k}});
        for (const Reservation& r : c.reserved) Reserve(r);
        // GetNextKartNo hands its arguments to GetNextID in another order. Asking both catches a
        // mix-up of the card table and the reservation table, of which only the latter is filtered
        // by MODULID.
        EXPECT_EQ(numbering->GetNextKartNo("KARTNO", "IDRESERV", 1, "TBLCARI"), c.expected) << c.name;
        EXPECT_EQ(numbering->GetNextID("TBLCARI", "KARTNO", 1, "IDRESERV"), c.expected) << c.name;
    }
}

TEST_F(NumberingTest, ReservationsAreCountedUntilReleased)
{
    const int first = numbering->ReserveNewCard(1, "TBLCARI");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Reservations(1, 1), 1);
    EXPECT_EQ(numbering->ReserveNewCard(1, "TBLCARI"), 2);
    EXPECT_TRUE(numbering->ReleaseKartNo("KARTNO", "MODULID", 1, 2, "IDRESERV"));
    // 1 is still reserved and 2 is not, so 2 comes up again.
    EXPECT_EQ(numbering->GetNextKartNo("KARTNO", "IDRESERV", 1, "TBLCARI"), 2);

    const TNewDocumentNumber a = numbering->ReserveNewDocument(12, kSatFat);
    const TNewDocumentNumber b = numbering->ReserveNewDocument(12, kSatFat);
    EXPECT_EQ(a.belgeNo, "'B0000001'");
    // Module 1 still has card 1 reserved, but reservations count per module, so the first document
    // of module 12 gets 1 as well.
    EXPECT_EQ(a.kartNo, 1);
    EXPECT_EQ(b.belgeNo, "'B0000002'");
    EXPECT_EQ(b.kartNo, 2);
    EXPECT_EQ(Value("SELECT BELGENO FROM IDRESERV WHERE MODULID = 12 AND KARTNO = 2").toString(), "B0000002");
    // ReleaseBelgeNo takes the number before the module, ReleaseKartNo the module before the
    // number. Both are plain int, so the compiler does not notice a swap.
    EXPECT_TRUE(numbering->ReleaseBelgeNo(2, 12, "IDRESERV", "MODULID", "KARTNO"));
    EXPECT_EQ(numbering->ReserveNewDocument(12, kSatFat).belgeNo, "'B0000002'");
    EXPECT_TRUE(numbering->ReserveBelgeNo(12, "KARTNO", "'B0000077'", 77, "IDRESERV", "MODULID"));
    // The numbers between 2 and 77 stay unused: the next one follows the highest and fills no gap.
    EXPECT_EQ(numbering->GetNextBelgeNo(12, kSatFat, "BELGENO"), "'B0000078'");
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(NumberingTest, FailedReservationsShowTheirBoxAndGoOn)
{
    // The missing table fails in the database, while ill-formed names and literals must be refused
    // by their form. The cases with a line feed at the end are there because a pattern closed with
    // $ also matches just before a final line feed.
    const struct {
        const char* name;
        std::function<bool(TNumbering&)> call;
        QString text;
    } cases[] = {
        {"card into a missing table", [](TNumbering& n) { return n.ReserveKartNo("KARTNO", "MODULID", 1, 5, "YOKTABLO"); },
         "Kart Nosu Reserve Edilemedi"},
        {"card release", [](TNumbering& n) { return n.ReleaseKartNo("KARTNO", "MODULID", 1, 5, "YOKTABLO"); },
         "Reserve Edilen Kart Nosu Silinemedi"},
        {"document release", [](TNumbering& n) { return n.ReleaseBelgeNo(5, 12, "YOKTABLO", "MODULID", "KARTNO"); },
         "Reserve Edilen İşlem Nosu Silinemedi"},
        {"ill-formed literal",
         [](TNumbering& n) { return n.ReserveBelgeNo(12, "KARTNO", "'B1'); DELETE FROM TBLCARI; --", 5, "IDRESERV", "MODULID"); },
         "İşlem Nosu Reserve Edilemedi"},
        {"literal with a line feed after it",
         [](TNumbering& n) { return n.ReserveBelgeNo(12, "KARTNO", "'B1'\n", 5, "IDRESERV", "MODULID"); },
         "İşlem Nosu Reserve Edilemedi"},
        {"name with a line feed after it",
         [](TNumbering& n) { return n.ReserveKartNo("KARTNO", "MODULID", 1, 5, "IDRESERV\n"); },
         "Kart Nosu Reserve Edilemedi"},
        {"name that is no identifier",
         [](TNumbering& n) { return n.ReserveKartNo("KARTNO", "MODULID", 1, 5, "IDRESERV; DROP TABLE TBLCARI"); },
         "Kart Nosu Reserve Edilemedi"},
    };
    for (const auto& c : cases) {
        const qsizetype before = presenter.Shown().size();
        EXPECT_FALSE(c.call(*numbering)) << c.name;
        ASSERT_EQ(presenter.Shown().size(), before + 1) << c.name;
        EXPECT_EQ(presenter.Last().instruction, "Hata") << c.name;
        // Only the first line is compared, so the test does not depend on the wording of the error
        // that follows it.
        EXPECT_TRUE(presenter.Last().text.startsWith(c.text + "\r\n")) << c.name << " " << presenter.Last().text.toStdString();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IDRESERV").toInt(), 0);
    // A transaction left open after a failure would keep its write lock and hold up the other
    // stations.
    EXPECT_FALSE(dm->conn().HasOpenTransaction());
}

// A stored number too long to count on (a supplier's number typed in) gives no wrapped,
// negative number: the query raises and nothing is reserved.
TEST_F(NumberingTest, AStoredNumberBeyondTheRangeRaises)
{
    // The largest qint64 is 9223372036854775807. That number itself raises because one more no
    // longer fits, and the 20-digit number is already beyond it. The value decides and not the
    // length: a long run of zeros before a 5 still gives B0000006.
    const struct {
        const char* stored;
        const char* expected;  // nullptr: raises
    } cases[] = {
        {"B123456789012345678", "'B123456789012345679'"},
        {"B999999999999999999", "'B1000000000000000000'"},
        {"B9223372036854775807", nullptr},
        {"B12345678901234567890", nullptr},
        {"B0000000000000000000000005", "'B0000006'"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM TBLSATFATBASLIK");
        Store({kSatFat, "BELGENO", c.stored});
        // The raising cases go through ReserveNewDocument, so that the count of IDRESERV further
        // down can show that nothing was reserved.
        if (c.expected)
            EXPECT_EQ(numbering->GetNextBelgeNo(12, kSatFat, "BELGENO"), QLatin1String(c.expected)) << c.stored;
        else
            EXPECT_THROW(numbering->ReserveNewDocument(12, kSatFat), DbError) << c.stored;
    }
    Exec("DELETE FROM TBLSATFATBASLIK");
    // 2147483647 is the largest int, so the next card number would not fit the return type and
    // must raise instead of turning negative.
    dm->conn().Execute("INSERT INTO TBLCARI(KARTNO) VALUES(:K)", {{"K", qint64(2147483647)}});
    EXPECT_THROW(numbering->ReserveNewCard(1, "TBLCARI"), DbError);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IDRESERV").toInt(), 0);
    EXPECT_FALSE(dm->conn().InTransactionScope());
}

TEST_F(NumberingTest, ANumberQueryErrorRaisesAndReservesNothing)
{
    // The unknown table makes the reading of the highest number fail, which comes before the
    // reservation is written.
    EXPECT_THROW(numbering->ReserveNewCard(1, "YOKTABLO"), DbError);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IDRESERV").toInt(), 0);
    EXPECT_FALSE(dm->conn().InTransactionScope());
    // The same connection must work again after the failure. The answer 1 also shows that the
    // failed call left no reservation, which would have made it 2.
    EXPECT_EQ(numbering->ReserveNewCard(1, "TBLCARI"), 1);
}

// Two stations: two connections on one file, each reserving in a loop at the same time.
TEST_F(NumberingTest, TwoConnectionsNeverTakeTheSameNumber)
{
    constexpr int kRounds = 40;
    const QString file = SqliteDatabaseFile("DONEM2024");
    QList<int> cards[2];
    QStringList documents[2];
    // Each station has its own connection, builder and TNumbering and shares just the database
    // file with the other. It writes only to the lists at its own index, so the threads need no
    // lock between them.
    auto station = [&](int i) {
        SqliteDataModule other(file);
        TSQLiteTable otherBuilder;
        TNumbering n(other, otherBuilder);
        for (int round = 0; round < kRounds; ++round) {
            cards[i].append(n.ReserveNewCard(1, "TBLCARI"));
            documents[i].append(n.ReserveNewDocument(12, kSatFat).belgeNo);
        }
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    // Both threads must have ended before the lists are read, and before the local variables they
    // hold by reference go away.
    first.join();
    second.join();
    const QList<int> allCards = cards[0] + cards[1];
    const QStringList allDocuments = documents[0] + documents[1];
    EXPECT_EQ(QSet<int>(allCards.begin(), allCards.end()).size(), 2 * kRounds);
    EXPECT_EQ(QSet<QString>(allDocuments.begin(), allDocuments.end()).size(), 2 * kRounds);
    // 80 different numbers, none above 80, can only be 1 to 80: no number was taken twice and none
    // was skipped.
    EXPECT_EQ(*std::max_element(allCards.begin(), allCards.end()), 2 * kRounds);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT BELGENO) FROM IDRESERV WHERE MODULID = 12").toInt(), 2 * kRounds);
    // ReserveNewDocument returns its number even when the reservation failed, and only a box tells
    // of it. An empty presenter is therefore part of the result.
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(NumberingTest, SqlServerStatementsHoldTheRangeTheyRead)
{
    ScriptedDataModule server(ssMSSQL, SqliteDatabaseFile("DONEM2024"));
    TMSSQLTable msBuilder;
    TNumbering onServer(server, msBuilder);
    // The statement itself yields at least 1, so the 0 shows that no real maximum was read here.
    // What counts is the text collected in server.opened.
    EXPECT_EQ(onServer.GetNextBelgeNo(46, "TBLSATFATBASLIK", "BELGENO"), "'B0000000'");
    // The number expression, with %1 for the column. SUBSTRING from position 2 skips the
    // one-letter prefix B. The nested REPLACE calls take out the ten digits, and only when nothing
    // is left over is the text cast: B0000123 leaves nothing and counts as 123, B12A leaves A and
    // is skipped. The test for an empty text leaves out a bare B.
    const QString tail = "ISNULL(MAX(CASE WHEN SUBSTRING(%1, 2, 1000) <> '' AND "
                         "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
                         "SUBSTRING(%1, 2, 1000),'0',''),'1',''),'2',''),'3',''),'4',''),'5',''),'6',''),'7',''),'8',''),"
                         "'9','') = '' THEN CAST(SUBSTRING(%1, 2, 1000) AS DECIMAL(38, 0)) END), 0) + 1";
    // For module 46 the prefix is read under 12 but the reservations under 46. HOLDLOCK keeps the
    // range that was read locked until the transaction ends, so no other station can insert a
    // number into it. UPDLOCK keeps two stations from both reading first and then blocking each
    // other on the insert.
    EXPECT_EQ(server.opened, QStringList({
        "SELECT ISNULL((Select ISNULL(BASLIK, 'B') from TBLBELGEBASLIKLARI WHERE MODULID = 12), 'B') AS BASLIK",
        "SELECT MAX(N) AS N FROM (SELECT " + tail.arg("BELGENO") +
            " AS N FROM TBLSATFATBASLIK WITH (UPDLOCK, HOLDLOCK) WHERE BELGENO LIKE 'B%' ESCAPE '!' UNION ALL "
            "SELECT " + tail.arg("BELGENO") +
            " AS N FROM IDRESERV WITH (UPDLOCK, HOLDLOCK) WHERE BELGENO LIKE 'B%' ESCAPE '!' AND MODULID = 46) AS A",
    }));
    server.opened.clear();
    onServer.GetNextID("TBLCARI", "KARTNO", 1, "IDRESERV");
    // Only the reservation table is filtered by MODULID; the card table counts with all its rows.
    // Both reads carry the lock hints.
    EXPECT_EQ(server.opened, QStringList({"SELECT MAX(K) + 1 AS K FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV "
                                      "WITH (UPDLOCK, HOLDLOCK) WHERE MODULID = 1 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) "
                                      "AS K FROM TBLCARI WITH (UPDLOCK, HOLDLOCK)) AS A"}));
}
