/*
 * Exercises the SQLite layer of the handheld against a real data file: error texts, column reads,
 * statements run again, transaction scopes, a file locked by another connection and a file that is
 * no database. The tests work through the one shared connection that LocalDatabase() returns,
 * write with ExecLocalSQL or ExecDML and read the outcome back with a cursor or Count. An
 * operation that must fail goes through ErrorOf, which compares the thrown error with what the
 * message sink recorded. Shared state that a test changes, such as the clock or the observer, is
 * set back in the same test.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "platform/text/clock.h"

#include <QDateTime>
#include <sqlite3.h>
#include <thread>

using namespace zd;

namespace {

class LocalDatabaseTest : public DataFileFixture {
protected:
    // The error's text, and that it was shown once as it was raised.
    template <class F>
    QString ErrorOf(F&& operation)
    {
        // Just the growth is compared, so one test may call ErrorOf several times without clearing
        // the sink.
        const qsizetype before = sink.messages.size();
        try {
            // Another exception type is not caught below; it leaves ErrorOf and fails the test by
            // itself.
            operation();
        } catch (const CLocalDatabaseError& error) {
            EXPECT_EQ(sink.messages.size(), before + 1);
            EXPECT_EQ(sink.messages.last().text, error.Text());
            EXPECT_EQ(sink.messages.last().buttons, CMessageButtons::Ok);
            return error.Text();
        }
        // Reached when the operation raised nothing. ADD_FAILURE lets the test go on, and the
        // empty string then fails the caller's comparison as well.
        ADD_FAILURE() << "no database error";
        return QString();
    }
};

// A text is made of the code's name, its number in brackets and the message. Failures of the
// engine carry SQLite's own code, here 1 and 19, while misuse of a cursor or of a closed
// connection carries 1000.
TEST_F(LocalDatabaseTest, ErrorTextsNameTheCode)
{
    EXPECT_EQ(ErrorOf([] { ExecLocalSQL(QStringLiteral("Update NOSUCHTABLE Set A = 1")); }),
              QStringLiteral("SQLITE_ERROR[1]: no such table: NOSUCHTABLE"));
    EXPECT_EQ(ErrorOf([] {
                  CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select 1, 2"));
                  // The row has the fields 0 and 1, so 5 is past the last one and raises instead
                  // of giving a default.
                  query.GetText(5);
              }),
              QStringLiteral("CPPSQLITE_ERROR[1000]: Invalid field index requested"));
    // A cursor made without a query holds no statement, so even asking for its end raises.
    EXPECT_EQ(ErrorOf([] { CLocalQuery().Eof(); }), QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
    // The value 1 comes twice, so the third row at the latest breaks the unique ID, whatever ID
    // the NULL was given.
    EXPECT_EQ(ErrorOf([] { ExecLocalSQL(QStringLiteral("Insert Into EskiSiparis (ID) Values (NULL), (1), (1)")); }),
              QStringLiteral("SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: EskiSiparis.ID"));
    // Closing has to come last, because the cases above need the open connection.
    LocalDatabase().Close();
    EXPECT_EQ(ErrorOf([] { ExecLocalSQL(QStringLiteral("Select 1")); }), QStringLiteral("CPPSQLITE_ERROR[1000]: Database not open"));
}

TEST_F(LocalDatabaseTest, CodeNames)
{
    // 26 is SQLite's code for a file that is not a database. It has no name here, which is why
    // FileThatIsNoDatabaseIsRefusedAtOpen expects UNKNOWN_ERROR[26].
    const std::pair<int, const char*> cases[] = {{0, "SQLITE_OK"}, {5, "SQLITE_BUSY"}, {25, "SQLITE_RANGE"},
                                                 {26, "UNKNOWN_ERROR"}, {100, "SQLITE_ROW"}, {101, "SQLITE_DONE"},
                                                 {1000, "CPPSQLITE_ERROR"}, {-1, "UNKNOWN_ERROR"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(CLocalDatabaseError::CodeName(code), QLatin1String(name)) << code;
}

TEST_F(LocalDatabaseTest, ColumnsReadByPositionWithTheCallersDefaultForNull)
{
    // OzelKod is NULL by its value and OPSIYON by being left out, so both ways of having no value
    // are read below.
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (Unvani, ROOTSIRA, Bakiye, OzelKod) Values ('Ayşe Işık', 7, 12.5, NULL)"));
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select Unvani, ROOTSIRA, Bakiye, OzelKod, OPSIYON From Musteri"));
    // The cursor stands on its first row as soon as ExecQuery returns; no NextRow is needed before
    // the first read.
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.ColumnCount(), 5);
    EXPECT_EQ(query.GetText(0), QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(query.GetInt(1, -1), 7);
    EXPECT_DOUBLE_EQ(query.GetFloat(2), 12.5);
    EXPECT_EQ(query.GetText(3, QStringLiteral("yok")), QStringLiteral("yok"));
    // Without a default from the caller a NULL reads as empty text. The comparison does not tell a
    // null QString from an empty one.
    EXPECT_EQ(query.GetText(3), QString());
    EXPECT_EQ(query.GetInt(4, -1), -1);
    query.NextRow();
    EXPECT_TRUE(query.Eof());
    query.Finalize();
    // Taking the default for a NULL is no error, so nothing was shown.
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Numbers beyond 32 bits (a large amount read as a whole number) never change sign.
TEST_F(LocalDatabaseTest, IntegersBeyond32BitsReadAsTheNearestLimit)
{
    // The cases lie on and beyond both ends of int. 2147483647 comes back as it is; 2147483648
    // would turn into -2147483648 if its low 32 bits were taken, and has to stop at 2147483647
    // instead. The real number 5.0e9 stops at the same limit.
    const struct {
        QVariant stored;
        // The lowest int is written as -2147483647 - 1, because 2147483648 does not fit an int and
        // the minus sign is applied only after the literal.
        int read;
    } cases[] = {
        {qint64(2147483647), 2147483647},      {qint64(2147483648), 2147483647},
        {qint64(3000000000), 2147483647},      {qint64(-2147483649), -2147483647 - 1},
        {qint64(-5000000000), -2147483647 - 1}, {5.0e9, 2147483647},
        {-42, -42},
    };
    for (const auto& c : cases) {
        // Selecting the bare parameter reads the bound value back with no table column's type in
        // between.
        CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select ?"), {c.stored});
        EXPECT_EQ(query.GetInt(0), c.read) << c.stored.toString().toStdString();
    }
}

TEST_F(LocalDatabaseTest, QueryWithoutRowsIsAtItsEndAtOnce)
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Bakiye From Musteri Where ID = 5"));
    EXPECT_TRUE(query.Eof());
    // With no row to read, a field that exists gives the caller's default. A field index outside
    // the query raises instead, as ErrorTextsNameTheCode shows.
    EXPECT_DOUBLE_EQ(query.GetFloat(0, 3.5), 3.5);
}

TEST_F(LocalDatabaseTest, ColumnsFoundByNameIgnoringCase)
{
    // AYARLAR has no row unless a test adds one: the names belong to the statement, so they are
    // found without a row to stand on.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select 1 As Port, 2 As BOSBIRAK From AYARLAR"));
    EXPECT_EQ(query.FieldIndex(QStringLiteral("PORT")), 0);
    EXPECT_EQ(query.FieldIndex(QStringLiteral("bosbirak")), 1);
    // BOS is the beginning of BOSBIRAK, but a name has to match as a whole. A name that is not
    // found gives -1 and no error.
    EXPECT_EQ(query.FieldIndex(QStringLiteral("BOS")), -1);
}

TEST_F(LocalDatabaseTest, RowsAreWalkedInOrder)
{
    for (int i = 1; i <= 3; ++i)
        ExecLocalSQL(QStringLiteral("Insert Into BAYRAKKOD (KOD) Values (?)"), {QString::number(i * 11)});
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select KOD From BAYRAKKOD Order By ID"));
    QStringList codes;
    // Eof is asked before each read and NextRow comes after it. Calling NextRow first would lose
    // 11, the row the cursor already stands on.
    while (!query.Eof()) {
        codes.append(query.GetText(0));
        query.NextRow();
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")}));
}

TEST_F(LocalDatabaseTest, MovedCursorTakesTheStatement)
{
    CLocalQuery first = LocalDatabase().ExecQuery(QStringLiteral("Select 1"));
    CLocalQuery second = LocalDatabase().ExecQuery(QStringLiteral("Select 2"));
    // second gives up Select 2 and takes over the statement of first, still on its row.
    second = std::move(first);
    EXPECT_EQ(second.GetInt(0), 1);
    // The cursor moved from is left without a statement, like one made without a query, so two
    // cursors cannot drive the same one.
    EXPECT_EQ(ErrorOf([&first] { first.Eof(); }), QStringLiteral("CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"));
}

TEST_F(LocalDatabaseTest, WriteLogStoresTheTextsUnchanged)
{
    // WriteLog takes its time from Clock. The one-digit day, month, hour, minute and second show
    // the padding: 7 March 2014, 9:05:03 is stored as 07.03.2014 09:05:03.
    Clock::SetFixed(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 3)));
    // The apostrophe would end a string literal if the text were pasted into the statement.
    WriteLog(QStringLiteral("Tahsilat"), QStringLiteral("Ekleme"), QStringLiteral("O'Neil; 12.50 TL \"peşin\""));
    // Clock is shared, so the fixed time is taken back before the checks and does not reach later
    // tests.
    Clock::SetFixed(QDateTime());
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Tarih, Modul, Islem, Aciklama From LOG"));
    EXPECT_EQ(query.GetText(0), QStringLiteral("07.03.2014 09:05:03"));
    EXPECT_EQ(query.GetText(1), QStringLiteral("Tahsilat"));
    EXPECT_EQ(query.GetText(2), QStringLiteral("Ekleme"));
    EXPECT_EQ(query.GetText(3), QStringLiteral("O'Neil; 12.50 TL \"peşin\""));
}

TEST_F(LocalDatabaseTest, TextParametersAreNeverSQL)
{
    // Pasted into the insert, this title would close the string and the bracket, empty the table
    // and turn the rest into a comment. Bound to the question mark it is a plain value.
    const QString title = QStringLiteral("x'); Delete From Musteri; --");
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (Unvani) Values (?)"), {title});
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (Unvani) Values (?)"), {QStringLiteral("ikinci")});
    // Had the Delete run with the first insert, only the second row would be left and the count
    // would be 1.
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Musteri")), 2);
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select count(*) From Musteri Where Unvani = ?"), {title});
    EXPECT_EQ(query.GetInt(0), 1);
}

// Writes are kept prepared; a text run again after a failure, with other values or after its
// table was made anew behaves as a fresh statement.
TEST_F(LocalDatabaseTest, AWriteRunAgainBehavesAsANewStatement)
{
    // The runs below share this text to the letter, because that is what brings them to the
    // statement kept from an earlier run.
    const QString insert = QStringLiteral("Insert Into T (A, B) Values (?, ?)");
    ExecLocalSQL(QStringLiteral("Create Table T (A INTEGER NOT NULL, B TEXT)"));
    EXPECT_EQ(LocalDatabase().ExecDML(insert, {1, QStringLiteral("bir")}), 1);
    // The empty QVariant is bound as NULL, which the NOT NULL of A refuses. The kept statement has
    // to recover from this failure for the next run.
    EXPECT_THROW(LocalDatabase().ExecDML(insert, {QVariant(), QStringLiteral("boş")}), CLocalDatabaseError);
    // B gets no value here and must become NULL. If the bindings of the failed run stayed, B would
    // hold its text and the count below would be 0.
    EXPECT_EQ(LocalDatabase().ExecDML(insert, {2}), 1) << "no value of the run before stays bound";
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From T Where B Is Null And A = 2")), 1);

    ExecLocalSQL(QStringLiteral("Drop Table T"));
    // The new table has its columns in another order and one more with a default. The insert names
    // its columns, so 3 still goes to A, the text to B, and C takes 7.
    ExecLocalSQL(QStringLiteral("Create Table T (B TEXT, A INTEGER NOT NULL, C INTEGER Default 7)"));
    EXPECT_EQ(LocalDatabase().ExecDML(insert, {3, QStringLiteral("üç")}), 1);
    EXPECT_EQ(Count(QStringLiteral("Select C From T Where A = 3 And B = 'üç'")), 7);
    ExecLocalSQL(QStringLiteral("Drop Table T"));
    // With the table gone the kept statement is of no use, and the run has to raise as a new text
    // would.
    EXPECT_THROW(LocalDatabase().ExecDML(insert, {4, QStringLiteral("dört")}), CLocalDatabaseError);

    // The number is part of the text here, so these are 100 different statements. However many
    // texts pass through, each write must happen exactly once.
    for (int i = 0; i < 100; ++i)
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo) Values (%1)").arg(i));
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Fatura")), 100);
}

// Reads are kept prepared too: two cursors of one text walk apart, a cursor let go early
// reads from the start when run again, and a table made anew or a closed file is read anew.
TEST_F(LocalDatabaseTest, AReadRunAgainBehavesAsANewStatement)
{
    const QString select = QStringLiteral("Select A, B From T Where A >= ? Order By A");
    ExecLocalSQL(QStringLiteral("Create Table T (A INTEGER, B TEXT)"));
    for (int i = 1; i <= 3; ++i)
        ExecLocalSQL(QStringLiteral("Insert Into T (A, B) Values (?, ?)"), {i, QString::number(i)});
    {
        CLocalQuery outer = LocalDatabase().ExecQuery(select, {1});
        outer.NextRow();
        // outer stands on 2 when the same text is opened again. With one statement for both, the
        // new run would move outer as well; instead inner reads 3 and outer still reads 2.
        CLocalQuery inner = LocalDatabase().ExecQuery(select, {3});
        EXPECT_EQ(inner.GetInt(0), 3);
        EXPECT_EQ(outer.GetInt(0), 2);
        inner.Finalize();
        // This cursor is a temporary that goes at the end of the line, on its first row and with 3
        // still unread.
        EXPECT_EQ(LocalDatabase().ExecQuery(select, {2}).GetInt(0), 2);
        outer.NextRow();
        EXPECT_EQ(outer.GetInt(0), 3);
    }
    // outer was let go at the end of the block while it stood on 3. The new run must begin at 1
    // and not go on from there.
    EXPECT_EQ(LocalDatabase().ExecQuery(select, {1}).GetInt(0), 1) << "a cursor let go mid-way starts again";

    ExecLocalSQL(QStringLiteral("Drop Table T"));
    ExecLocalSQL(QStringLiteral("Create Table T (B TEXT, A INTEGER)"));
    ExecLocalSQL(QStringLiteral("Insert Into T (B, A) Values ('yedi', 7)"));
    CLocalQuery remade = LocalDatabase().ExecQuery(select, {1});
    // The select asks for A and then B, while the new table has B first. Field 1 must still be B.
    EXPECT_EQ(remade.GetText(1), QStringLiteral("yedi"));
    // SQLite refuses to drop a table while a read is under way on the connection, so the cursor is
    // let go first. The block above does the same for outer.
    remade.Finalize();
    ExecLocalSQL(QStringLiteral("Drop Table T"));
    EXPECT_THROW(LocalDatabase().ExecQuery(select, {1}), CLocalDatabaseError);

    // This cursor is still open when the connection closes. Letting it go after the file was
    // opened again must not fail or disturb the new connection.
    CLocalQuery open = LocalDatabase().ExecQuery(QStringLiteral("Select count(*) From Fatura"));
    LocalDatabase().Close();
    LocalDatabase().Open(dataFile);
    open.Finalize();
    EXPECT_EQ(LocalDatabase().ExecQuery(QStringLiteral("Select count(*) From Fatura")).GetInt(0), 0);
}

// The statement observer hears every statement, the transaction's too, before it runs.
TEST_F(LocalDatabaseTest, TheObserverHearsEveryStatement)
{
    QStringList heard;
    LocalDatabase().SetStatementObserver([&](const QString& sql) { heard.append(sql); });
    {
        CLocalTransaction transaction;
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo) Values (1)"));
        // The second run finds its text already prepared and must be heard all the same.
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo) Values (1)"));
        LocalDatabase().ExecQuery(QStringLiteral("Select 1")).Finalize();
        transaction.Commit();
    }
    // The observer writes into the local list heard, so it has to go before the list does; the
    // connection outlives this test's body.
    LocalDatabase().SetStatementObserver({});
    // BEGIN IMMEDIATE takes the write lock at the start of the scope and not at its first write.
    EXPECT_EQ(heard, (QStringList{"BEGIN IMMEDIATE", "Insert Into Fatura (FaturaNo) Values (1)",
                                  "Insert Into Fatura (FaturaNo) Values (1)", "Select 1", "COMMIT"}));
}

// Without a scope each statement stands by itself, as the handheld always worked.
TEST_F(LocalDatabaseTest, FailingStatementOutsideAScopeKeepsWhatRanBefore)
{
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo) Values (1)"));
    // FaturaDetayX is no table, so this statement fails, while the insert before it was already
    // committed by itself.
    EXPECT_THROW(ExecLocalSQL(QStringLiteral("Insert Into FaturaDetayX (FaturaID) Values (1)")), CLocalDatabaseError);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Fatura")), 1);
}

TEST_F(LocalDatabaseTest, InterruptedSaveInAScopeLeavesNothing)
{
    auto save = [](bool failHalfWay) {
        CLocalTransaction transaction;
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo) Values (1)"));
        ExecLocalSQL(QStringLiteral("Update Stok Set Miktar = Miktar - 1"));
        // The wrong table name stands for the interruption. The exception leaves the lambda before
        // Commit, and the scope rolls back both earlier writes as it is destroyed.
        ExecLocalSQL(failHalfWay ? QStringLiteral("Insert Into FaturaDetayX (FaturaID) Values (1)")
                                 : QStringLiteral("Insert Into FaturaDetay (FaturaID) Values (1)"));
        transaction.Commit();
    };
    EXPECT_THROW(save(true), CLocalDatabaseError);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Fatura")), 0);
    // A good save right after the failed one shows that no transaction was left open. The count of
    // 1 shows that the first attempt did not come back with it.
    save(false);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Fatura")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From FaturaDetay")), 1);
}

TEST_F(LocalDatabaseTest, ScopeLeftWithoutCommitRollsBack)
{
    {
        CLocalTransaction transaction;
        ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (Konu) Values ('iptal')"));
    }
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Ziyaret")), 0);
    // The connection is usable again for the next scope.
    CLocalTransaction next;
    ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (Konu) Values ('kayıt')"));
    next.Commit();
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Ziyaret")), 1);
}

TEST_F(LocalDatabaseTest, NestedScopesJoin)
{
    {
        CLocalTransaction outer;
        ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('dış')"));
        {
            CLocalTransaction inner;
            ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('iç')"));
            inner.Commit(); // joins: nothing is written yet
        }
    }
    // outer ended without Commit, so the inner row went too, although inner had committed.
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From ROOT")), 0);

    // An inner scope that gave up makes the outer commit fail and roll everything back.
    CLocalTransaction outer;
    ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('dış')"));
    {
        CLocalTransaction inner;
        ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('iç')"));
    }
    // The work of inner is incomplete, so outer may not write its own part alone. Commit raises
    // instead of doing nothing in silence.
    EXPECT_EQ(ErrorOf([&outer] { outer.Commit(); }),
              QStringLiteral("CPPSQLITE_ERROR[1000]: Transaction rolled back by an inner scope"));
}

TEST_F(LocalDatabaseTest, NestedScopesCommitOnceAtTheOutermost)
{
    CLocalTransaction outer;
    {
        CLocalTransaction inner;
        ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('iç')"));
        inner.Commit();
    }
    // This write still belongs to the transaction of outer. Had the inner Commit ended it, the
    // COMMIT of outer would find no transaction and fail.
    ExecLocalSQL(QStringLiteral("Insert Into ROOT (Islem) Values ('dış')"));
    outer.Commit();
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From ROOT")), 2);
}

// Another program holding the file waits us out instead of failing at once.
TEST_F(LocalDatabaseTest, WaitsForAnotherWriter)
{
    // A connection of its own, made with plain sqlite3, plays the other program, since
    // LocalDatabase() gives the shared one.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile.toUtf8().constData(), &other), SQLITE_OK);
    // The write lock is held from here until the COMMIT in the thread.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; Insert Into BAYRAKKOD (KOD) Values ('x')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The insert below blocks this thread, so the lock has to be given up by another one. The 300
    // ms leave the insert time to meet the lock first.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    ExecLocalSQL(QStringLiteral("Insert Into BAYRAKKOD (KOD) Values ('y')"));
    // The thread still uses the other connection, so it is joined before that is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From BAYRAKKOD")), 2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(LocalDatabaseTest, FileThatIsNoDatabaseIsRefusedAtOpen)
{
    // The fixture's own file is closed first, so that IsOpen at the end speaks of the refused
    // file.
    LocalDatabase().Close();
    const QString path = pathInProgramFolder(QStringLiteral("bozuk.lum"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes lack SQLite's header. SQLite looks at the header when it first reads and not
    // when it opens, so Open has to read something for the error to come up there.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(ErrorOf([&path] { LocalDatabase().Open(path); }), QStringLiteral("UNKNOWN_ERROR[26]: file is not a database"));
    EXPECT_FALSE(LocalDatabase().IsOpen());
}

} // namespace
