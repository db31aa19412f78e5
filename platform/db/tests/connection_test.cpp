/*
 * Drives a Connection with real statements on SQLite and judges it mostly by reading back what was
 * stored. The fixture's conn opens at its first statement, and the steps of a test build on the
 * rows of the earlier ones, so their order matters. Failure cases expect a DbError and then
 * usually count or list the rows, because what a failed call leaves behind matters as much as the
 * error. Updates by key are compared with a plain array of UPDATEs on a twin table, and the
 * password mask is tested on bare texts without a connection.
 */
#include "platform/db/sqliteextensions.h"
#include "sqlitetestdb.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zd;

TEST_F(SqliteTest, OpensLazilyWithWalForeignKeysAndBeforeConnect)
{
    int before = 0, after = 0;
    conn.BeforeConnect = [&](Connection&) { ++before; };
    conn.AfterConnect = [&](Connection&) { ++after; };
    // This must come before the first Scalar, which opens the connection.
    EXPECT_FALSE(conn.IsOpen());
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    // One more statement on the open connection: the counters must still read 1, as the hooks run
    // once for an opening and not for a statement.
    Scalar(QStringLiteral("Select 1"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    conn.Execute(QStringLiteral("Create Table P(ID INTEGER PRIMARY KEY); Create Table C(P INTEGER REFERENCES P(ID))"));
    // P has no row 5, so the insert fails only because foreign keys are enforced; SQLite leaves
    // them off unless a connection turns them on.
    EXPECT_THROW(conn.Execute(QStringLiteral("Insert Into C Values(5)")), DbError);
}

// A file that a WAL connection left behind is one file again once the rollback journal's
// connection has closed it.
TEST_F(SqliteTest, RollbackJournalLeavesOneFile)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER); Insert Into T Values(1)"));
    conn.Close();
    // The connection is closed before the setting changes, and the next statement reopens the same
    // file with it. SQLite names its default rollback journal mode "delete".
    conn.Settings().rollbackJournal = true;
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    conn.Execute(QStringLiteral("Insert Into T Values(2)"));
    conn.Close();
    EXPECT_FALSE(QFile::exists(conn.Settings().database + QStringLiteral("-wal")));
    // Row 1 was written in WAL mode and row 2 with the rollback journal; a count of 2 shows that
    // the change of mode lost neither.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 2);
}

TEST_F(SqliteTest, BatchRunsStatementByStatementAndNamesTheFailingOne)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER);\nInsert Into T Values(1);\nInsert Into T Values(2)"));
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 2);

    // The error arrives twice by design: once through OnError and once as the exception.
    QList<DbError> reported;
    conn.OnError = [&](const DbError& e) { reported.append(e); };
    try {
        conn.Execute(QStringLiteral("Insert Into T Values(3);\nInsert Into Missing Values(4);\nInsert Into T Values(5)"));
        FAIL() << "the batch should fail";
    } catch (const DbError& e) {
        // Statements count from 1, so the insert into Missing, second of three, is number 2, and
        // the message starts with the same number.
        EXPECT_EQ(e.StatementIndex(), 2);
        EXPECT_TRUE(e.Message().contains(QLatin1String("Missing"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("2. komut"))) << e.Message().toStdString();
    }
    ASSERT_EQ(reported.size(), 1);
    // Outside a scope the statements before the failure stay, the ones after never ran.
    EXPECT_EQ(Scalar(QStringLiteral("Select Group_Concat(A) From T")).toString(), QStringLiteral("1,2,3"));
}

TEST_F(SqliteTest, BoundDatesAreStoredAsIsoTextAndFoundByText)
{
    conn.Execute(QStringLiteral("Create Table T(TARIH DATETIME, GUN DATETIME)"));
    // The value named "g" fills :G, as names match without regard to case. A plain QDate is stored
    // with a midnight time, so that dates and date-times compare correctly as text.
    conn.Execute(QStringLiteral("Insert Into T Values(:T, :G)"),
                 {{QStringLiteral("T"), QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30))},
                  {QStringLiteral("g"), QDate(2024, 2, 29)}});
    // The literals are compared as text, so the row is found only if the stored form agrees to the
    // character, with a space and not a "T" between date and time.
    const ResultSet r = conn.Fetch(QStringLiteral("Select TARIH, GUN From T Where TARIH = '2024-01-05 10:20:30' "
                                                  "And GUN >= '2024-02-29 00:00:00'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("2024-01-05 10:20:30"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("2024-02-29 00:00:00"));
    // :MISSING has no value in the list; that is an error and not a silent NULL.
    EXPECT_THROW(conn.Execute(QStringLiteral("Insert Into T Values(:T, :MISSING)"), {{QStringLiteral("T"), 1}}), DbError);
}

// A text repeated down a column is read once and shared; whatever changes from one row to
// the next (a single letter, the case, an empty text and a NULL, a number) reads as stored.
TEST_F(SqliteTest, TextsRepeatedDownAColumnReadBackAsStored)
{
    // AD has no declared type, so SQLite converts nothing stored in it and the text "5" stays
    // apart from the number 5.
    conn.Execute(QStringLiteral("Create Table T(N INTEGER, AD)"));
    // Order matters here: each value follows one it could be mistaken for, such as "Işıl" after
    // "Işık", NULL between empty texts, and the number 5 next to the text "5".
    const QList<QVariant> values = {QStringLiteral("Işık"), QStringLiteral("Işık"), QStringLiteral("Işıl"),
                                    QStringLiteral(""),            QVariant(),             QStringLiteral(""),
                                    QStringLiteral(""),            QStringLiteral("ışık"), QStringLiteral("Işık"),
                                    QVariant(qint64(5)),     QStringLiteral("5"),    QStringLiteral("5"),
                                    QVariant(qint64(5))};
    QList<QVariantList> rows;
    for (qsizetype i = 0; i < values.size(); ++i) rows.append({i, values.at(i)});
    conn.ExecuteArray(QStringLiteral("Insert Into T Values(?1, ?2)"), rows);
    const ResultSet r = conn.Fetch(QStringLiteral("Select AD From T Order By N"));
    ASSERT_EQ(r.rows.size(), size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& got = r.rows[size_t(i)].at(0);
        // The type is compared as well as the value, since a QVariant comparison may convert
        // between a number and a text.
        EXPECT_EQ(got.typeId(), values.at(i).typeId()) << i;
        EXPECT_EQ(got, values.at(i)) << i;
        // Qt holds a null QString equal to an empty one, so the comparison above would let the two
        // be confused; this line tells them apart.
        EXPECT_EQ(got.isValid() && got.toString().isNull(), false) << i << ": an empty text is no NULL";
    }
}

TEST_F(SqliteTest, TurkishCollationOrdersAndComparesAndLikeFoldsTurkishLetters)
{
    conn.Execute(QStringLiteral("Create Table T(AD NVARCHAR(20) COLLATE TURKISH_CI)"));
    const QStringList names = {QStringLiteral("zeytin"), QStringLiteral("İzmir"), QStringLiteral("Işık"),
                               QStringLiteral("çay"), QStringLiteral("istanbul"), QStringLiteral("ılık"),
                               QStringLiteral("cam"), QStringLiteral("Ömer"), QStringLiteral("şeker"),
                               QStringLiteral("su"), QStringLiteral("oda")};
    QList<QVariantList> rows;
    for (const QString& n : names) rows.append({n});
    conn.ExecuteArray(QStringLiteral("Insert Into T Values(?)"), rows);

    QStringList ordered;
    for (const QVariantList& row : conn.Fetch(QStringLiteral("Select AD From T Order By AD")).rows)
        ordered.append(row[0].toString());
    const QStringList expected = {QStringLiteral("cam"), QStringLiteral("çay"), QStringLiteral("ılık"),
                                  QStringLiteral("Işık"), QStringLiteral("istanbul"), QStringLiteral("İzmir"),
                                  QStringLiteral("oda"), QStringLiteral("Ömer"), QStringLiteral("su"),
                                  QStringLiteral("şeker"), QStringLiteral("zeytin")};
    EXPECT_EQ(ordered, expected);

    // The counts follow from the same letter pairs. 'IZMIR' begins with the capital of ı and so
    // does not equal "İzmir", while '%İ%' finds "zeytin", "İzmir" and "istanbul", which makes 3.
    // In the last case the escaped % is a literal percent sign, and no name starts with one.
    const struct { const char* where; int count; } cases[] = {
        {"AD = 'İZMİR'", 1}, {"AD = 'izmir'", 1}, {"AD = 'IZMIR'", 0},
        {"AD LIKE 'işik'", 0}, {"AD LIKE 'IŞIK'", 1}, {"AD LIKE 'ıŞık'", 1},
        {"AD LIKE '%İ%'", 3}, {"AD LIKE '%ı%'", 2}, {"AD LIKE '_ay'", 1}, {"AD LIKE 'ş%'", 1},
        {"AD LIKE '\\%%' ESCAPE '\\'", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T Where ") + QString::fromUtf8(c.where)).toInt(), c.count)
            << c.where;
}

TEST_F(SqliteTest, NestedScopesJoinAndAFailureLeavesNothingApplied)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER NOT NULL)"));
    try {
        TransactionScope outer(conn);
        conn.Execute(QStringLiteral("Insert Into T Values(1)"));
        {
            TransactionScope inner(conn);
            conn.Execute(QStringLiteral("Insert Into T Values(2)"));
            inner.Commit();  // joins: nothing is committed yet
        }
        // The column is NOT NULL, so this throws and outer.Commit() is not reached. Row 2 goes
        // with row 1 although its inner scope was committed, because the inner scope only joined
        // the outer one.
        conn.Execute(QStringLiteral("Insert Into T Values(NULL)"));
        outer.Commit();
        FAIL() << "the NULL should have failed";
    } catch (const DbError&) {
    }
    // The scope must also be off the connection after the failure, or the next one would join a
    // transaction that is gone.
    EXPECT_FALSE(conn.InTransactionScope());
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 0);

    {
        TransactionScope outer(conn);
        conn.Execute(QStringLiteral("Insert Into T Values(1)"));
        try {
            TransactionScope inner(conn);
            conn.Execute(QStringLiteral("Insert Into T Values(NULL)"));
            inner.Commit();
        } catch (const DbError&) {
            // swallowed by a careless caller: the outer commit must still refuse
        }
        // The inner scope ended without its Commit, which dooms the whole transaction: committing
        // now would keep row 1 of a unit of work that half failed.
        EXPECT_THROW(outer.Commit(), DbError);
    }
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 0);

    {
        TransactionScope scope(conn);
        conn.Execute(QStringLiteral("Insert Into T Values(7)"));
        scope.Commit();
    }
    // Row 7 alone gives the sum, so the refused commit above has left neither its row nor a block
    // on later scopes.
    EXPECT_EQ(Scalar(QStringLiteral("Select Sum(A) From T")).toInt(), 7);
}

TEST_F(SqliteTest, ArrayStatementAndLastInsertId)
{
    conn.Execute(QStringLiteral("Create Table T(ID INTEGER PRIMARY KEY AUTOINCREMENT, AD TEXT, TUTAR NUMERIC, R BLOB)"));
    QList<QVariantList> rows;
    // The blob starts with a zero byte, so its length is given; without it QByteArray would stop
    // at that byte and be empty.
    for (int i = 0; i < 100; ++i) rows.append({QStringLiteral("ad%1").arg(i), i * 1.5, QByteArray("\x00\x01", 2)});
    // The values of a row go to the parameters by position, even where these have names. The
    // result is the number of rows changed over the whole array.
    EXPECT_EQ(conn.ExecuteArray(QStringLiteral("Insert Into T(AD, TUTAR, R) Values(:AD, :TUTAR, :R)"), rows), 100);
    EXPECT_EQ(conn.LastInsertId(), 100);
    // The amounts are 1.5 times 0 to 99, and those numbers add up to 4950.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("Select Sum(TUTAR) From T")).toDouble(), 1.5 * 4950);
    EXPECT_EQ(Scalar(QStringLiteral("Select R From T Where ID = 3")).toByteArray(), QByteArray("\x00\x01", 2));

    // A bad row stops the array and, outside a scope, leaves none of its rows.
    rows = {{QStringLiteral("x"), 1, QVariant()}, {QStringLiteral("y")}};
    // The second row brings one value for three parameters. The first row is complete, so a count
    // still at 100 shows that it was not kept.
    EXPECT_THROW(conn.ExecuteArray(QStringLiteral("Insert Into T(AD, TUTAR, R) Values(?, ?, ?)"), rows), DbError);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 100);
}

// A text that SQLite would cut at a NUL is refused before anything of it runs, bound or in
// the statement text, and the refusal names the value's parameter.
TEST_F(SqliteTest, TextsHoldingNulAreRefusedBeforeAnythingRuns)
{
    conn.Execute(QStringLiteral("Create Table T(AD TEXT, R BLOB)"));
    const QString nul = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    QStringList reported;
    conn.OnError = [&](const DbError& e) { reported.append(e.Message()); };
    // The inserting cases put something valid before the bad text: a first statement, or two good
    // rows. Had any of it run, the row count after the case would not be 0.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"bound value",
         [&] { conn.Execute(QStringLiteral("Insert Into T(AD) Values(1); Insert Into T(AD) Values(:AD)"), {{"AD", nul}}); },
         "Geçersiz karakter: \"AD\" alanının değerinde NUL (#0) karakteri var"},
        {"search value",
         [&] { conn.Fetch(QStringLiteral("Select * From T Where AD = :KOD"), {{"KOD", nul}}); },
         "Geçersiz karakter: \"KOD\" alanının değerinde NUL (#0) karakteri var"},
        {"statement text",
         [&] { conn.Execute(QStringLiteral("Insert Into T(AD) Values(1); Insert Into T(AD) Values('") + nul + "')"); },
         "Geçersiz karakter: metinde NUL (#0) karakteri var"},
        {"array row",
         [&] {
             // Only the third row holds the NUL, and the message must name AD, the second
             // parameter, found by its position in the row.
             conn.ExecuteArray(QStringLiteral("Insert Into T(R, AD) Values(:R, :AD)"),
                               {{QByteArray("x"), QStringLiteral("a")}, {QVariant(), QStringLiteral("b")},
                                {QVariant(), nul}});
         },
         "Geçersiz karakter: \"AD\" alanının değerinde NUL (#0) karakteri var"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.name;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 0) << c.name;
    }
    // OnError must have been called once for each case, beside the exception.
    EXPECT_EQ(reported.size(), qsizetype(std::size(cases)));
    // A blob is bytes, not text: its NUL is kept.
    conn.Execute(QStringLiteral("Insert Into T(R) Values(:R)"), {{"R", QByteArray("a\0b", 3)}});
    EXPECT_EQ(Scalar(QStringLiteral("Select R From T")).toByteArray(), QByteArray("a\0b", 3));
}

// Rows updated by key in one statement store what the array of UPDATEs stores, value for
// value and kind for kind; a key without a row or a fractional key changes nothing, a
// repeated key takes its last row, and the function answers nothing outside such an update.
TEST_F(SqliteTest, UpdateByKeyStoresWhatTheArrayStores)
{
    // A and B start out equal. A is then updated by key and B by the array of UPDATEs, so B
    // supplies the expected result.
    for (const char* table : {"A", "B"})
        conn.Execute(QStringLiteral("Create Table %1(ID INTEGER PRIMARY KEY, AD TEXT, TUTAR NUMERIC, N INTEGER, "
                                    "TARIH DATETIME, R BLOB); "
                                    "Insert Into %1(ID, AD) Values(1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')")
                         .arg(QLatin1String(table)));
    // The key comes last in a row, after the values in the order of columns. Keys 9, NULL and 2.5
    // have no matching row, and key 1 comes twice.
    const QList<QVariantList> rows = {
        {QStringLiteral("İlk"), 10.005, 7, QDateTime(QDate(2024, 3, 4), QTime(10, 30)), QByteArray("a\0b", 3), 1},
        {QVariant(), 2, true, QDateTime(), QVariant(), 2},
        {QString(), QStringLiteral("1,5"), 2.5, QDate(2024, 1, 2), QByteArray(), 3},
        {QStringLiteral("yok"), 1.0, 0, QVariant(), QVariant(), 9},
        {QStringLiteral("anahtarsız"), 1.0, 0, QVariant(), QVariant(), QVariant()},
        {QStringLiteral("yarım"), 1.0, 0, QVariant(), QVariant(), 2.5},
        {QStringLiteral("son"), -0.125, qint64(1) << 40, QTime(8, 9, 10), QByteArray("x"), 1},
    };
    const QStringList columns = {QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("N"), QStringLiteral("TARIH"),
                                 QStringLiteral("R")};
    // The rows with keys 1, 2 and 3 change; key 1 counts once although two rows name it, which
    // gives 3 out of seven.
    EXPECT_EQ(conn.UpdateByKey(QStringLiteral("A"), columns, QStringLiteral("ID"), rows), 3);
    conn.ExecuteArray(QStringLiteral("UPDATE B SET AD = ?, TUTAR = ?, N = ?, TARIH = ?, R = ? WHERE ID = ?"), rows);
    // typeof is read beside each value because hex(R) is an empty text both for NULL and for an
    // empty blob, and a number could otherwise pass for its text.
    const QString read = QStringLiteral("Select ID, typeof(AD), AD, typeof(TUTAR), TUTAR, typeof(N), N, typeof(TARIH), TARIH, "
                                        "typeof(R), hex(R) From %1 Order By ID");
    EXPECT_EQ(conn.Fetch(read.arg(QLatin1String("A"))).rows, conn.Fetch(read.arg(QLatin1String("B"))).rows);
    // Of the two rows for key 1 the later one wins, "son" over "İlk", as it does when the UPDATEs
    // run one after another.
    EXPECT_EQ(Scalar(QStringLiteral("Select AD From A Where ID = 1")).toString(), QStringLiteral("son"));
    EXPECT_EQ(Scalar(QStringLiteral("Select AD From A Where ID = 4")).toString(), QStringLiteral("d"));
    // Outside UpdateByKey these functions have no rows to read from. They must raise an error,
    // since a NULL answer would blank the column in every row.
    EXPECT_THROW(conn.Execute(QStringLiteral("Update A Set AD = ZD_ROWVALUE(ID, 0)")), DbError);
    EXPECT_THROW(conn.Execute(QStringLiteral("Update A Set AD = 'x' Where ZD_ROWKEY(ID)")), DbError);
    EXPECT_EQ(Scalar(QStringLiteral("Select AD From A Where ID = 4")).toString(), QStringLiteral("d"));
}

// Keys held as text or as floats match as "key = ?" matches them under the column's type.
TEST_F(SqliteTest, UpdateByKeyMatchesKeysAsTheArrayDoes)
{
    // The column's type decides what a key is stored as. '04' becomes the number 4 under INTEGER
    // and REAL, so key 4 hits two rows there, but stays '04' under TEXT. With no type, the text
    // '2' does not match the number 2.
    for (const char* type : {"TEXT", "REAL", "INTEGER", ""}) {
        for (const char* table : {"A", "B"})
            conn.Execute(QStringLiteral("Drop Table If Exists %1; Create Table %1(K %2, AD TEXT); "
                                        "Insert Into %1 Values('2', 'a'), (3.0, 'b'), (3.5, 'c'), ('x', 'd'), (4, 'e'), "
                                        "(NULL, 'f'), ('04', 'g')")
                             .arg(QLatin1String(table), QLatin1String(type)));
        const QList<QVariantList> rows = {{QStringLiteral("iki"), 2}, {QStringLiteral("üç"), 3}, {QStringLiteral("dört"), 4}};
        conn.UpdateByKey(QStringLiteral("A"), {QStringLiteral("AD")}, QStringLiteral("K"), rows);
        conn.ExecuteArray(QStringLiteral("UPDATE B SET AD = ? WHERE K = ?"), rows);
        // K is not unique and may be NULL, so the rows are put in order by rowid to compare the
        // same ones.
        const QString read = QStringLiteral("Select typeof(K), K, AD From %1 Order By rowid");
        EXPECT_EQ(conn.Fetch(read.arg(QLatin1String("A"))).rows, conn.Fetch(read.arg(QLatin1String("B"))).rows) << type;
    }
}

TEST_F(SqliteTest, UpdateByKeyRefusesANulTextBeforeAnythingRuns)
{
    conn.Execute(QStringLiteral("Create Table T(ID INTEGER PRIMARY KEY, AD TEXT); Insert Into T Values(1, 'a'), (2, 'b')"));
    const QString nul = QStringLiteral("x") + QChar(u'\0');
    try {
        // The first row is valid and would change "a" to "yeni" if the texts were checked only as
        // their rows came up.
        conn.UpdateByKey(QStringLiteral("T"), {QStringLiteral("AD")}, QStringLiteral("ID"),
                         {{QStringLiteral("yeni"), 1}, {nul, 2}});
        ADD_FAILURE() << "a NUL text was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Geçersiz karakter: \"AD\" alanının değerinde NUL (#0) karakteri var"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("Select Group_Concat(AD) From T")).toString(), QStringLiteral("a,b"));
}

TEST_F(SqliteTest, ExtensionsRegisteredLaterReachOpenConnections)
{
    // Opens the connection first; otherwise the function could be registered at opening and the
    // late case would go untested.
    Scalar(QStringLiteral("Select 1"));
    RegisterSqliteExtension(QStringLiteral("test.twice"), [](sqlite3* db) {
        sqlite3_create_function(
            db, "TWICE", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value** argv) {
                sqlite3_result_int64(ctx, 2 * sqlite3_value_int64(argv[0]));
            },
            nullptr, nullptr);
    });
    // The connection that was already open must know the new function at its next statement: twice
    // 21 is 42.
    EXPECT_EQ(Scalar(QStringLiteral("Select TWICE(21)")).toInt(), 42);
    // A second connection with the same settings opens after the registration and must get the
    // function as well.
    Connection other;
    other.Settings() = conn.Settings();
    EXPECT_EQ(other.Fetch(QStringLiteral("Select TWICE(2)")).rows.front().value(0).toInt(), 4);
}

TEST_F(SqliteTest, TraceIsOwnerOnlyAndHoldsNoPassword)
{
    const QString trace = pathInProgramFolder(QStringLiteral("Zandrel.Trc"));
    conn.Trace().SetFileName(trace);
    conn.Trace().SetEnabled(true);
    conn.Settings().password = QStringLiteral("gizli-parola");
    conn.Execute(QStringLiteral("Create Table U(AD TEXT, PAROLA TEXT)"));
    // The bound value is the same text as the connection's password, so a single search of the
    // trace covers both.
    conn.Execute(QStringLiteral("Insert Into U Values(:AD, :P)"),
                 {{QStringLiteral("AD"), QStringLiteral("a")}, {QStringLiteral("P"), QStringLiteral("gizli-parola")}});
    // U has no column named Password, so the statement fails and an error is traced. Its password
    // stands in the statement text itself, where only the mask can keep it out.
    EXPECT_THROW(conn.Execute(QStringLiteral("Update U Set Password = 'xyz' Where Nothing = 1")), DbError);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QLatin1String("Create Table U")));
    EXPECT_TRUE(text.contains(QLatin1String("ERROR")));
    EXPECT_FALSE(text.contains(QLatin1String("gizli-parola")));
    EXPECT_FALSE(text.contains(QLatin1String("xyz")));
    // No read or write bit may be set for the group or for others. This reads the file's real
    // permissions, not what was asked for at its creation.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(SqliteTest, DialectSwitchAppliesOnSqlite)
{
    // SQLite has no ISNULL function of two arguments, so this works only if the switch is resolved
    // before SQLite reads the text. The comma within ISNULL(1, 0) must not count as one more
    // argument.
    EXPECT_EQ(Scalar(QStringLiteral("Select {iif (SQLITE, 1 + 1, ISNULL(1, 0))}")).toInt(), 2);
}

TEST(Connection, RefusesToOpenWithoutServerType)
{
    // A new Connection has no server type set; Open must throw and leave it closed.
    Connection c;
    EXPECT_THROW(c.Open(), DbError);
    EXPECT_FALSE(c.IsOpen());
}

TEST_F(SqliteTest, AStatementInsideAScopeCannotEndOrRestartItsTransaction)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER)"));
    // The last text hides its Commit behind a valid insert, so looking at the start of the text
    // would not be enough to refuse it.
    const char* const texts[] = {"COMMIT", "END", "ROLLBACK", "BEGIN", "Insert Into T Values(2); Commit Transaction"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        try {
            TransactionScope scope(conn);
            conn.Execute(QStringLiteral("Insert Into T Values(1)"));
            // If this COMMIT ran, row 1 would be permanent and the scope could no longer take it
            // back.
            conn.Execute(QString::fromUtf8(text));
            conn.Execute(QStringLiteral("Insert Into T Values(3)"));
            scope.Commit();
            ADD_FAILURE() << "the statement should have been refused";
        } catch (const DbError& e) {
            // The message names COMMIT for every one of the texts, BEGIN and ROLLBACK included.
            EXPECT_TRUE(e.Message().contains(QLatin1String("COMMIT"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(conn.HasOpenTransaction());
        // Counted after each text: neither row 1 nor the row 2 of the batch may outlive the scope.
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 0);
    }
    // Outside a scope a text may still run its own transaction.
    conn.Execute(QStringLiteral("BEGIN; Insert Into T Values(4); COMMIT"));
    {
        TransactionScope scope(conn);
        // Savepoints nest within the running transaction and releasing one does not end it, so
        // they stay allowed.
        conn.Execute(QStringLiteral("Savepoint S; Insert Into T Values(5); Release S"));
        scope.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("Select Group_Concat(A) From T")).toString(), QStringLiteral("4,5"));
}

TEST_F(SqliteTest, APreparedStatementRunsAgainWithNewValuesAcrossScopes)
{
    conn.Execute(QStringLiteral("Create Table T(A INTEGER, B TEXT)"));
    // All three are prepared outside a scope and then used in several, so a statement must outlive
    // the transaction it ran in.
    PreparedStatement insert(conn, QStringLiteral("Insert Into T Values(?, ?)"));
    PreparedStatement next(conn, QStringLiteral("Select IfNull(Max(A), 0) + 1 AS N, :TAG AS TAG From T"));
    PreparedStatement rename(conn, QStringLiteral("Update T Set B = :B Where A = :A"));
    for (int round = 0; round < 3; ++round) {
        TransactionScope scope(conn);
        // In round 0 the table is empty, so IfNull gives 0 and N is 1; each round adds a row, so N
        // is round + 1. TAG changes each time to show that no value of the run before is left
        // bound.
        const ResultSet row = next.Fetch({{QStringLiteral("TAG"), round}});
        ASSERT_EQ(row.columns.size(), 2);
        EXPECT_EQ(row.columns[0].name, QStringLiteral("N"));
        EXPECT_EQ(row.rows.front().value(0).toInt(), round + 1);
        EXPECT_EQ(row.rows.front().value(1).toInt(), round);
        EXPECT_EQ(insert.ExecuteRow({round + 1, QStringLiteral("x")}), 1);
        scope.Commit();
    }
    // The values are given in another order than in the text, where :B comes first; they are
    // matched by name.
    EXPECT_EQ(rename.Execute({{QStringLiteral("A"), 2}, {QStringLiteral("B"), QStringLiteral("y")}}), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Group_Concat(A || B) From T")).toString(), QStringLiteral("1x,2y,3x"));

    // A failing run leaves the statement ready for the next one.
    EXPECT_THROW(insert.ExecuteRow({1}), DbError);
    EXPECT_THROW(rename.Execute({{QStringLiteral("A"), 1}}), DbError);
    // The table's indexes change while insert is already prepared. The next run fails on the
    // duplicate key 1 and not on a missing value, and the one after it must work all the same.
    conn.Execute(QStringLiteral("Create Unique Index TA On T(A)"));
    EXPECT_THROW(insert.ExecuteRow({1, QStringLiteral("z")}), DbError);
    EXPECT_EQ(insert.ExecuteRow({4, QStringLiteral("z")}), 1);
    // Three rows came from the rounds and one from the last insert; the failed runs added none.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T")).toInt(), 4);
    EXPECT_FALSE(conn.HasOpenTransaction());
}

TEST_F(SqliteTest, EmptyDateValuesAreBoundAsNull)
{
    conn.Execute(QStringLiteral("Create Table T(V DATETIME)"));
    // Each of these is a valid QVariant holding an invalid date or time, so asking only whether
    // the QVariant is valid would not find them.
    const QVariant empties[] = {QVariant(QDateTime()), QVariant(QDate()), QVariant(QTime())};
    for (const QVariant& v : empties) conn.Execute(QStringLiteral("Insert Into T Values(:V)"), {{QStringLiteral("V"), v}});
    // The array binds its values by its own call, so it is tried too: three single inserts and
    // this one make the 4 counted below.
    conn.ExecuteArray(QStringLiteral("Insert Into T Values(?)"), {{QVariant(QDateTime())}});
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From T Where V Is Null")).toInt(), 4);
}

TEST(SqlTrace, MasksPasswordsInEveryFormOfConnectionText)
{
    // In the first text "}}" stands for one brace, so the value runs on over the ";" to the single
    // "}", and UID stays readable. In the last one _HASH stands between PASSWORD and "=", so it is
    // no password setting and nothing is masked.
    const struct { const char* text; const char* masked; } cases[] = {
        {"DRIVER={FreeTDS};PWD={a}}b;c};UID=sa", "DRIVER={FreeTDS};PWD=***;UID=sa"},
        {"Password=\"a b\";Server=x", "Password=***;Server=x"},
        {"Alter Login sa With Password = 'it''s' Check_Policy = Off", "Alter Login sa With Password = *** Check_Policy = Off"},
        {"ISC_DPB_PASSWORD=gizli", "ISC_DPB_PASSWORD=***"},
        {"user_Name=sa password=pw, Server=x", "user_Name=sa password=***, Server=x"},
        {"Update U Set PASSWORD_HASH = :P", "Update U Set PASSWORD_HASH = :P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlTrace::MaskSecrets(QString::fromUtf8(c.text)), QString::fromUtf8(c.masked)) << c.text;
}
