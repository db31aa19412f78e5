/*
 * Drives a query-backed dataset over a small SQLite table, from typing the fetched columns through
 * moving, editing and posting to a Qt item model on top. A test sets SQL and handlers on the
 * shared query, opens it, changes fields through an edit or straight in the row buffer, and
 * compares what the dataset shows with what is read from the table itself. SetValue is accepted
 * only between Edit, Insert or Append and the closing Post or Cancel. The later tests hold bulk
 * row taking and the typed readers to the results of converting each value alone.
 */
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "sqlitetestdb.h"

#include <QApplication>
#include <QTableView>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

using namespace zd;

// Each test gets its own three rows and a query that has its SQL but is still closed, so it can
// attach handlers, filters or other SQL before the first Open.
class DataSetTest : public SqliteTest {
protected:
    void SetUp() override
    {
        SqliteTest::SetUp();
        // The rows are picked for their edges: ISPARTA, izmir and İSTANBUL separate dotted from
        // dotless i, the balances are positive, negative and zero, and the first date is NULL. The
        // balances add up to 7.5 and the keys run from 1 to 3, figures that later tests rely on.
        conn.Execute(QStringLiteral(
            "Create Table CARI(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
            "FIRMAKODU NVARCHAR(20) COLLATE TURKISH_CI, BAKIYE NUMERIC(18, 8), TARIH DATETIME, "
            "DELETED INTEGER DEFAULT 0, NOT1 TEXT);"
            "Insert Into CARI(KARTNO, FIRMAKODU, BAKIYE, TARIH) Values(1, 'ISPARTA', 10.5, NULL);"
            "Insert Into CARI(KARTNO, FIRMAKODU, BAKIYE, TARIH) Values(2, 'izmir', -3, '2024-01-05 10:20:30');"
            "Insert Into CARI(KARTNO, FIRMAKODU, BAKIYE, TARIH) Values(3, 'İSTANBUL', 0, '2024-02-01 00:00:00')"));
        q.SetSQLText(QStringLiteral("Select * From CARI Order By KARTNO"));
    }

    // Reads through its own statement instead of through q, so an assertion sees what was really
    // stored and not what the dataset still holds in memory.
    QVariant Scalar(const QString& sql) { return SqliteTest::Scalar(sql); }
    // Returns the indexes of the fields marked as written in a row. Rows count from 0 here while
    // SetRecNo counts from 1, so Written(2) speaks of the record reached by SetRecNo(3). The list
    // starts with -1 so that a call which merely appends, or leaves the list alone, shows up in
    // the comparisons.
    QList<int> Written(int row) const
    {
        QList<int> fields{-1};  // left from an earlier row
        q.WrittenFields(row, fields);
        return fields;
    }

    TQuery q{&conn};
};

TEST_F(DataSetTest, FieldsAreTypedFromDeclaredTypes)
{
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).DataType(), ftAutoInc);
    EXPECT_EQ(q.FieldByName(QStringLiteral("kartno")).DataType(), ftInteger);
    EXPECT_EQ(q.FieldByName(QStringLiteral("FIRMAKODU")).DataType(), ftWideString);
    EXPECT_EQ(q.FieldByName(QStringLiteral("FIRMAKODU")).Size(), 20);
    EXPECT_EQ(q.FieldByName(QStringLiteral("BAKIYE")).DataType(), ftFloat);
    // The first row's NULL does not make the column a text.
    EXPECT_EQ(q.FieldByName(QStringLiteral("TARIH")).DataType(), ftTimeStamp);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("TARIH")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOT1")).DataType(), ftWideMemo);
    // The default is the expression text from the table declaration, not a value; a column
    // declared without one gives an empty string.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DELETED")).DefaultExpression(), QStringLiteral("0"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("FIRMAKODU")).DefaultExpression(), QString());
    EXPECT_THROW(q.FieldByName(QStringLiteral("YOK")), DbError);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("TARIH")).AsDateTime(), QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30)));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("BAKIYE")).AsFloat(), -3.0);

    TQuery e(&conn);
    // No KARTNO is above 100, so the aggregates yield one row with a count of 0 and NULLs
    // elsewhere. The type of S therefore cannot come from its value: it is taken from the part of
    // the alias after "::", which is also cut off the field's name.
    e.SetSQLText(QStringLiteral("Select Count(*) AS N, Max(KARTNO) + 0.5 AS M, FIRMAKODU || '-' AS K, "
                                "Sum(BAKIYE) AS \"S::Numeric(18, 2)\" From CARI Where KARTNO > 100"));
    e.Open();
    EXPECT_TRUE(IsIntegerType(e.Fields(0).DataType()));
    EXPECT_TRUE(IsIntegerType(e.Fields(1).DataType()) || IsFloatType(e.Fields(1).DataType()));
    EXPECT_EQ(e.FieldByName(QStringLiteral("S")).DataType(), ftFloat);
    e.Close();
    // With rows present the computed columns have values to go by: Max(KARTNO) * 1.5 is 4.5, a
    // float, and the concatenation is a text, although neither has a declared type.
    e.SetSQLText(QStringLiteral("Select Max(KARTNO) * 1.5 AS M, FIRMAKODU || '-' AS K From CARI"));
    e.Open();
    EXPECT_EQ(e.Fields(0).DataType(), ftFloat);
    EXPECT_EQ(e.Fields(1).DataType(), ftWideString);
}

// Lookups by name go through an index built at each open: any case finds the first of equal
// names, and a closed or reopened dataset knows only its present columns.
TEST_F(DataSetTest, FieldsAreFoundByNameInAnyCaseAndOnlyWhileTheirColumnsAreOpen)
{
    // Kod and kod differ only in case, so index 1 has to win over index 2 for each spelling.
    // BAKIYE is the source column behind an alias and is no field name here, and a trailing blank
    // is not trimmed away.
    q.SetSQLText(QStringLiteral("Select KARTNO, FIRMAKODU AS Kod, BAKIYE AS kod, NOT1 From CARI"));
    q.Open();
    const struct {
        const char* name;
        int index;  // -1: none
    } cases[] = {{"KARTNO", 0}, {"kartno", 0}, {"KOD", 1}, {"kod", 1}, {"Kod", 1}, {"not1", 3}, {"BAKIYE", -1},
                 {"", -1}, {"KARTNO ", -1}};
    for (const auto& c : cases) {
        const TField* field = q.FindField(QLatin1String(c.name));
        EXPECT_EQ(field ? field->Index() : -1, c.index) << c.name;
    }
    q.Close();
    EXPECT_EQ(q.FindField(QStringLiteral("KARTNO")), nullptr);
    // KARTNO moves from index 0 to 1 and Kod disappears, so an index kept from the first open
    // would give a wrong field instead of failing quietly.
    q.SetSQLText(QStringLiteral("Select ID, KARTNO From CARI"));
    q.Open();
    EXPECT_EQ(q.FindField(QStringLiteral("kod")), nullptr);
    ASSERT_NE(q.FindField(QStringLiteral("kartno")), nullptr);
    EXPECT_EQ(q.FindField(QStringLiteral("kartno"))->Index(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Id")).AsInteger(), 1);
}

TEST_F(DataSetTest, ParametersBindByNameAndUnknownNamesAreRefused)
{
    q.SetSQLText(QStringLiteral("Select * From CARI Where KARTNO >= :K And TARIH >= :T"));
    q.ParamByName(QStringLiteral("k")) = 2;
    // The bound time equals the one stored in row 2. SQLite compares these dates as texts, so the
    // row is counted only when the parameter is written in the very form of the column; a "T"
    // between date and time would sort after the blank and leave just row 3.
    q.ParamByName(QStringLiteral("T")) = QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30));
    EXPECT_THROW(q.ParamByName(QStringLiteral("X")), DbError);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(DataSetTest, EditAndPostWritesTheRowByItsKey)
{
    q.Open();
    q.SetRecNo(2);
    q.Edit();
    EXPECT_EQ(q.State(), dsEdit);
    // The apostrophe would end a quoted literal if the value were pasted into the SQL text.
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("O'Neil"));
    // A plain date put in a DATETIME column is stored with midnight as its time, so that the texts
    // in the column keep one length and sort by time.
    q.FieldByName(QStringLiteral("TARIH")).SetValue(QDate(2024, 3, 1));
    EXPECT_TRUE(q.Modified());
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("Select FIRMAKODU || '|' || TARIH From CARI Where KARTNO = 2")).toString(),
              QStringLiteral("O'Neil|2024-03-01 00:00:00"));
    // The neighbouring row still has its own name, which shows that the update was limited to the
    // edited row's key.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From CARI Where FIRMAKODU = 'ISPARTA'")).toInt(), 1);

    q.Edit();
    q.FieldByName(QStringLiteral("BAKIYE")).SetValue(99);
    q.Cancel();
    // Cancel brings back the value from before Edit, -3, and not the 99 typed meanwhile.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("BAKIYE")).AsFloat(), -3.0);
    EXPECT_THROW(q.FieldByName(QStringLiteral("BAKIYE")).SetValue(1), DbError);  // browse state

    q.Delete();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From CARI Where KARTNO = 2")).toInt(), 0);
}

TEST_F(DataSetTest, AppendRunsNewRecordAndReadsBackKeyAndDefaults)
{
    int newRecords = 0;
    // Runs inside Append, when the new row can already be written. What it sets counts as the
    // row's starting state, so Modified stays false until a field is set afterwards.
    q.OnNewRecord = [&](TDataSet& ds) {
        ++newRecords;
        ds.FieldByName(QStringLiteral("KARTNO")).SetValue(4);
    };
    QStringList changed;
    q.OnDataChange = [&](TDataSet&, TField* f) { changed.append(f ? f->FieldName() : QStringLiteral("*")); };
    q.Open();
    // Opening may send notices of its own; they are dropped so that the list holds only what
    // Append and the edits cause.
    changed.clear();
    ASSERT_TRUE(q.Append());
    EXPECT_EQ(newRecords, 1);
    EXPECT_FALSE(q.Modified());  // the new-record defaults alone are no change
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("YENİ"));
    EXPECT_TRUE(changed.contains(QStringLiteral("FIRMAKODU")));
    q.Post();
    // The ID was not set by the test: the table assigned it, one past the three existing keys, and
    // Post read it back into the row. DELETED likewise comes back as the 0 of its declared
    // default.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DELETED")).AsInteger(), 0);
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(Scalar(QStringLiteral("Select FIRMAKODU From CARI Where ID = 4")).toString(), QStringLiteral("YENİ"));

    // A false from this handler calls the insert off without an exception: Append reports it, no
    // row is added and the dataset stays in browse state. Callers have to look at the result
    // before they set fields.
    q.BeforeInsert = [](TDataSet&) { return false; };
    EXPECT_FALSE(q.Append());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(DataSetTest, BeforePostMayStopThePostAndAfterPostFollows)
{
    int afterPost = 0;
    q.BeforePost = [](TDataSet& ds) {
        if (ds.FieldByName(QStringLiteral("FIRMAKODU")).AsString().isEmpty()) throw DbError(QStringLiteral("boş"));
    };
    q.AfterPost = [&](TDataSet&) { ++afterPost; };
    q.Open();
    q.Append();
    // The new row's FIRMAKODU is NULL, which reads as an empty text, so the handler throws. The
    // dataset must remain in insert state for the same row to be completed and posted again;
    // AfterPost counts only that second, successful post.
    EXPECT_THROW(q.Post(), DbError);
    EXPECT_EQ(q.State(), dsInsert);
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("X"));
    q.Post();
    EXPECT_EQ(afterPost, 1);
}

TEST_F(DataSetTest, LocateByPartialKeyIgnoringTurkishCase)
{
    int scrolls = 0;
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    q.Open();
    EXPECT_TRUE(q.Locate(QStringLiteral("FIRMAKODU"), {QStringLiteral("iz")}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(q.RecNo(), 2);
    // Under Turkish rules i pairs with İ and ı with I. So "istanbul" finds İSTANBUL, while "isp"
    // below does not find ISPARTA, whose lower case starts with a dotless ı.
    EXPECT_TRUE(q.Locate(QStringLiteral("FIRMAKODU"), {QStringLiteral("istanbul")}, loCaseInsensitive));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_FALSE(q.Locate(QStringLiteral("FIRMAKODU"), {QStringLiteral("isp")}, loCaseInsensitive | loPartialKey));
    // Without the case option "IZ" does not match izmir, even as a partial key.
    EXPECT_FALSE(q.Locate(QStringLiteral("FIRMAKODU"), {QStringLiteral("IZ")}, loPartialKey));
    // Several fields are parted by semicolons and matched with the values in the same order. The
    // text "10,5" is converted with its decimal comma before it is compared with the stored 10.5.
    EXPECT_TRUE(q.Locate(QStringLiteral("KARTNO;BAKIYE"), {1, QStringLiteral("10,5")}));
    EXPECT_EQ(q.RecNo(), 1);
    // The three successful searches move from row 1 to 2, to 3 and back to 1, and each move has to
    // be announced.
    EXPECT_GE(scrolls, 3);
}

TEST_F(DataSetTest, FilterShowsOnlyAcceptedRows)
{
    q.Open();
    // Keeps the balances 10.5 and 0 and drops -3, so the records shown are KARTNO 1 and 3.
    q.OnFilterRecord = [](TDataSet& ds) { return ds.FieldByName(QStringLiteral("BAKIYE")).AsFloat() >= 0; };
    q.SetFiltered(true);
    EXPECT_EQ(q.RecordCount(), 2);
    QList<int> seen;
    for (q.First(); !q.Eof(); q.Next()) seen.append(q.FieldByName(QStringLiteral("KARTNO")).AsInteger());
    EXPECT_EQ(seen, (QList<int>{1, 3}));
    // The last shown record is number 2 in the filtered order but the third fetched row. The edit
    // must go to that row, and a mix-up of the two numberings would write to KARTNO 2.
    q.Last();
    q.Edit();
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("FİLTRE"));
    q.Post();
    EXPECT_EQ(Scalar(QStringLiteral("Select FIRMAKODU From CARI Where KARTNO = 3")).toString(), QStringLiteral("FİLTRE"));
    q.SetFiltered(false);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("KARTNO")).AsInteger(), 3);  // stays on its row
}

TEST_F(DataSetTest, DisabledControlsHearNothingUntilEnabledAndBufferWritesPostNothing)
{
    int changes = 0;
    q.OnDataChange = [&](TDataSet&, TField*) { ++changes; };
    q.Open();
    // The notices sent by Open do not count.
    changes = 0;
    {
        // The guard holds notices back for its scope. The loop moves through three rows and writes
        // to each, and the end of the scope sends a single notice for all of it, which makes long
        // calculations cheap for attached views.
        ControlsGuard guard(q);
        EXPECT_TRUE(q.ControlsDisabled());
        for (q.First(); !q.Eof(); q.Next())
            q.FieldByName(QStringLiteral("BAKIYE")).WriteBuffer(q.FieldByName(QStringLiteral("BAKIYE")).AsFloat() * 2);
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    // WriteBuffer needs no Edit and starts none, so there is nothing to post: the first balance is
    // 21 in memory while the table keeps 10.5.
    EXPECT_EQ(q.State(), dsBrowse);
    q.First();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("BAKIYE")).AsFloat(), 21.0);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("Select BAKIYE From CARI Where KARTNO = 1")).toDouble(), 10.5);
}

// A cell given a new value in memory is marked; the marks follow their rows when rows come
// and go, and end with the fetched rows.
TEST_F(DataSetTest, BufferWritesAreMarkedPerRowAndField)
{
    q.Open();
    const int bakiye = q.FieldByName(QStringLiteral("BAKIYE")).Index();
    const int kod = q.FieldByName(QStringLiteral("FIRMAKODU")).Index();
    q.SetRecNo(3);
    q.FieldByName(QStringLiteral("BAKIYE")).WriteBuffer(7);
    // Writing the value a cell already holds leaves no mark; marks stand for a difference from the
    // fetched row, not for a call.
    q.FieldByName(QStringLiteral("KARTNO")).WriteBuffer(3);  // the value it holds
    EXPECT_FALSE(Written(2).contains(q.FieldByName(QStringLiteral("KARTNO")).Index()));
    q.SetRecNo(1);
    const int tarih = q.FieldByName(QStringLiteral("TARIH")).Index();
    q.FieldByName(QStringLiteral("TARIH")).WriteBuffer(QVariant());  // null already
    EXPECT_FALSE(Written(0).contains(tarih));
    q.FieldByName(QStringLiteral("TARIH")).WriteBuffer(QDate(2024, 5, 1));
    EXPECT_EQ(Written(0), QList<int>{tarih});
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("EDİRNE"));
    q.Post();
    // Row index 1 was changed through Edit and Post, so memory and table agree and no mark is due.
    EXPECT_FALSE(Written(1).contains(kod));  // posted: the table has it
    EXPECT_EQ(Written(2), QList<int>{bakiye});

    // The new row goes in before the first one, so later rows move down by one: the date mark
    // passes from index 0 to 1 and the balance mark from 2 to 3.
    q.SetRecNo(1);
    ASSERT_TRUE(q.Insert());
    q.FieldByName(QStringLiteral("KARTNO")).SetValue(9);
    q.Post();
    EXPECT_EQ(Written(3), QList<int>{bakiye});
    EXPECT_EQ(Written(1), QList<int>{tarih});
    // Record 2 is index 1, the row with the date mark. Its mark leaves with it and the balance
    // mark moves back up from 3 to 2. Marks kept by bare row number would now point at the wrong
    // rows.
    q.SetRecNo(2);
    q.Delete();
    EXPECT_TRUE(Written(2).contains(bakiye));
    EXPECT_FALSE(Written(9).contains(bakiye));  // no such row

    q.SetRecNo(3);
    q.FieldByName(QStringLiteral("KARTNO")).WriteBuffer(30);
    // Refresh fetches the rows again, so values that lived only in memory are gone and their marks
    // have to go too.
    q.Refresh();
    for (int row = 0; row < q.RecordCount(); ++row)
        EXPECT_TRUE(Written(row).isEmpty()) << row;
}

TEST_F(DataSetTest, DisplayFormatsGoThroughTheDisplayPatterns)
{
    q.Open();
    // The pattern is written with a comma for thousands and a point for decimals, but the text
    // comes out in the Turkish manner with the two exchanged: 1234567.5 gives 1.234.567,50.
    q.FieldByName(QStringLiteral("BAKIYE")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    q.Edit();
    q.FieldByName(QStringLiteral("BAKIYE")).SetValue(1234567.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("BAKIYE")).DisplayText(), QStringLiteral("1.234.567,50"));
    q.Cancel();
    q.Next();
    // In these patterns mm is the month and nn the minutes. The seconds, 30, are not asked for and
    // are cut, not rounded.
    q.FieldByName(QStringLiteral("TARIH")).SetDisplayFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TARIH")).DisplayText(), QStringLiteral("05.01.2024 10:20"));
}

TEST_F(DataSetTest, ItemModelShowsAndEditsInATableView)
{
    q.Open();
    TDataSetModel model(&q);
    QTableView view;
    view.setModel(&model);
    // The view is really shown and its events are processed, so painting and layout run against
    // the model as well, not just the direct calls below.
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), q.FieldCount());
    // Model columns are field indexes and model rows count from 0, so row 1 is the record with
    // KARTNO 2.
    const int kod = q.FieldByName(QStringLiteral("FIRMAKODU")).Index();
    EXPECT_EQ(model.headerData(kod, Qt::Horizontal).toString(), QStringLiteral("FIRMAKODU"));
    EXPECT_EQ(model.data(model.index(1, kod)).toString(), QStringLiteral("izmir"));
    // The table hands out the ID itself, so the view must not offer it for typing.
    EXPECT_FALSE(model.flags(model.index(0, q.FieldByName(QStringLiteral("ID")).Index())) & Qt::ItemIsEditable);

    // One setData call is a whole edit: it moves to the row, sets the field and posts, which is
    // why the table has the new name straight away.
    EXPECT_TRUE(model.setData(model.index(2, kod), QStringLiteral("ANKARA")));
    EXPECT_EQ(Scalar(QStringLiteral("Select FIRMAKODU From CARI Where KARTNO = 3")).toString(), QStringLiteral("ANKARA"));
    EXPECT_EQ(view.model()->data(view.model()->index(2, kod)).toString(), QStringLiteral("ANKARA"));

    // The row is added through the dataset and not the model, yet the model has to report it to
    // its view.
    q.Append();
    q.FieldByName(QStringLiteral("KARTNO")).SetValue(9);
    q.Post();
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 4);
}

TEST_F(DataSetTest, TemporaryTableRowsPostToTheTempSchema)
{
    // SQLite looks in the temp schema first when a name has no schema, so from here on a bare CARI
    // means this table. The tests of both tables below therefore spell out main and temp.
    conn.Execute(QStringLiteral("Create Temp Table CARI(INDEXID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KOD TEXT)"));
    TQuery t(&conn);
    t.SetSQLText(QStringLiteral("Select * From temp.CARI"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("KOD")).SetValue(QStringLiteral("geçici"));
    t.Post();
    // The key is read back from the temp table, whose numbering starts at 1, while main.CARI keeps
    // its three rows.
    EXPECT_EQ(t.FieldByName(QStringLiteral("INDEXID")).AsInteger(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From main.CARI")).toInt(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("Select KOD From temp.CARI")).toString(), QStringLiteral("geçici"));
}

TEST_F(DataSetTest, IntegersBeyond32BitsKeepEveryDigit)
{
    conn.Execute(QStringLiteral("Create Table BUYUK(ID INTEGER PRIMARY KEY, N INTEGER)"));
    // Values on both sides of the 32-bit range, among them 2147483648, the first that no longer
    // fits a signed int, plus a small one that does.
    const qint64 values[] = {5000000000LL, -5000000000LL, 2147483648LL, 7};
    for (qint64 v : values)
        conn.Execute(QStringLiteral("Insert Into BUYUK(ID, N) Values(:ID, :N)"),
                     {{QStringLiteral("ID"), v + 1}, {QStringLiteral("N"), v}});
    TQuery b(&conn);
    b.SetSQLText(QStringLiteral("Select ID, N From BUYUK"));
    b.Open();
    for (qint64 v : values) {
        // Names the value in a failure, since the checks are the same on each turn.
        SCOPED_TRACE(v);
        ASSERT_TRUE(b.Locate(QStringLiteral("N"), {v}));
        EXPECT_EQ(b.FieldByName(QStringLiteral("N")).Value().toLongLong(), v);
        EXPECT_EQ(b.FieldByName(QStringLiteral("N")).AsLargeInt(), v);
        EXPECT_EQ(b.FieldByName(QStringLiteral("N")).AsString(), QString::number(v));
        EXPECT_EQ(b.FieldByName(QStringLiteral("ID")).AsLargeInt(), v + 1);
    }
    // The key keeps its digits, so a posted change finds its row.
    ASSERT_TRUE(b.Locate(QStringLiteral("N"), {5000000000LL}));
    b.Edit();
    b.FieldByName(QStringLiteral("N")).SetValue(1);
    b.Post();
    // Had the key been cut to 32 bits, 5000000001 would have become 705032705 and the update would
    // have met no row.
    EXPECT_EQ(Scalar(QStringLiteral("Select N From BUYUK Where ID = 5000000001")).toLongLong(), 1);
}

TEST_F(DataSetTest, TimesAndEmptyDatesRoundTrip)
{
    conn.Execute(QStringLiteral("Create Table ZAMAN(ID INTEGER PRIMARY KEY, SAAT TIME, TARIH DATETIME);"
                                "Insert Into ZAMAN Values(1, '10:30:05', '2024-01-05 00:00:00')"));
    TQuery z(&conn);
    z.SetSQLText(QStringLiteral("Select * From ZAMAN"));
    z.Open();
    EXPECT_EQ(z.FieldByName(QStringLiteral("SAAT")).Value().toTime(), QTime(10, 30, 5));
    EXPECT_EQ(z.FieldByName(QStringLiteral("SAAT")).AsString(), QStringLiteral("10:30:05"));
    z.Edit();
    z.FieldByName(QStringLiteral("SAAT")).SetValue(QTime(23, 59, 59));
    z.Post();
    EXPECT_EQ(Scalar(QStringLiteral("Select SAAT From ZAMAN")).toString(), QStringLiteral("23:59:59"));

    // An empty date value clears the column: NULL, never an empty text.
    const QVariant empties[] = {QVariant(QDateTime()), QVariant(QDate()), QVariant(QStringLiteral(" "))};
    for (const QVariant& empty : empties) {
        SCOPED_TRACE(empty.typeName());
        // Puts a real date back each time, so every turn has something to clear and cannot pass on
        // the NULL left by the one before.
        conn.Execute(QStringLiteral("Update ZAMAN Set TARIH = '2024-01-05 00:00:00'"));
        z.Refresh();
        z.Edit();
        z.FieldByName(QStringLiteral("TARIH")).SetValue(empty);
        EXPECT_TRUE(z.FieldByName(QStringLiteral("TARIH")).IsNull());
        z.Post();
        EXPECT_EQ(Scalar(QStringLiteral("Select typeof(TARIH) From ZAMAN")).toString(), QStringLiteral("null"));
    }
    // The same rule holds for a parameter bound straight on the connection, without a field in
    // between.
    conn.Execute(QStringLiteral("Update ZAMAN Set SAAT = :S"), {{QStringLiteral("S"), QTime()}});
    EXPECT_EQ(Scalar(QStringLiteral("Select typeof(SAAT) From ZAMAN")).toString(), QStringLiteral("null"));
}

TEST_F(DataSetTest, InputThatIsNoValueOfTheFieldIsRefused)
{
    // Input follows Turkish forms: day first in dates, a point for thousands and a comma for
    // decimals, so "1.234,5" is 1234.5. A day that does not exist and a second decimal comma are
    // refused instead of being bent into some nearby value.
    const struct { const char* field; const char* text; bool accepted; QVariant stored; } cases[] = {
        {"TARIH", "31.02.2024", false, {}},
        {"TARIH", "dün", false, {}},
        {"TARIH", "05.01.2024", true, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"KARTNO", "on iki", false, {}},
        {"KARTNO", "12", true, 12},
        {"BAKIYE", "1,2,3", false, {}},
        {"BAKIYE", "1.234,5", true, 1234.5},
    };
    q.Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        q.First();
        q.Edit();
        TField& f = q.FieldByName(QLatin1String(c.field));
        const QVariant before = f.Value();
        if (c.accepted) {
            f.SetValue(QString::fromUtf8(c.text));
            EXPECT_EQ(f.Value(), c.stored);
        } else {
            EXPECT_THROW(f.SetValue(QString::fromUtf8(c.text)), DbError);
            // A refused text leaves the field as it was, so a form can go on showing the previous
            // value.
            EXPECT_EQ(f.Value(), before);
        }
        // Drops the accepted values too, so the cases do not build on one another.
        q.Cancel();
    }
}

TEST_F(DataSetTest, ATextHoldingNulIsRefusedUnderItsFieldsNameAndNothingIsWritten)
{
    // The NUL is joined on as a QChar with a known place in the middle: code that takes the text
    // for a C string would stop there and store just "IZ".
    const QString nul = QStringLiteral("IZ") + QChar(u'\0') + QStringLiteral("MIR");
    q.Open();
    // Both ways of storing are covered, the update of an existing row and the insert of a new one.
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "edit");
        if (append) {
            ASSERT_TRUE(q.Append());
            q.FieldByName(QStringLiteral("KARTNO")).SetValue(9);
        } else {
            q.First();
            q.Edit();
            // A second, harmless change goes along with the bad text, to show that the post is
            // refused as a whole and not field by field.
            q.FieldByName(QStringLiteral("BAKIYE")).SetValue(1);
        }
        q.FieldByName(QStringLiteral("NOT1")).SetValue(nul);
        try {
            q.Post();
            ADD_FAILURE() << "the post should be refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Geçersiz karakter: \"NOT1\" alanının değerinde NUL (#0) karakteri var"));
        }
        EXPECT_NE(q.State(), dsBrowse);  // the edit stays open to be put right
        q.Cancel();
    }
    // Three rows, a sum of 10.5 - 3 + 0 = 7.5 and no NOT1 show that neither the balance of 1 nor
    // the appended row reached the table.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) || '|' || Sum(BAKIYE) || '|' || Count(NOT1) From CARI")).toString(),
              QStringLiteral("3|7.5|0"));
}

TEST_F(DataSetTest, CancelingTheOnlyNewRowLeavesAnEmptyDatasetAtBothEnds)
{
    q.SetSQLText(QStringLiteral("Select * From CARI Where KARTNO > 100"));
    q.Open();
    ASSERT_TRUE(q.Append());
    // The cancelled row was the only one, so the dataset must not stay on a record that no longer
    // exists: both end flags are set and the record number is 0, where real records start at 1.
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
}

TEST_F(DataSetTest, AChangeToARowThatIsGoneIsNotReportedAsSaved)
{
    q.Open();
    q.SetRecNo(2);
    // Removes the row behind the dataset's back, as another user might; q still shows it.
    conn.Execute(QStringLiteral("Delete From CARI Where KARTNO = 2"));
    q.Edit();
    q.FieldByName(QStringLiteral("FIRMAKODU")).SetValue(QStringLiteral("KAYIP"));
    // The update finds no row with this key. SQLite does not treat that as an error, so the
    // dataset has to notice it and throw, or the user would believe the change was saved.
    EXPECT_THROW(q.Post(), DbError);
    EXPECT_EQ(q.State(), dsEdit);  // the typed value is still there to keep or drop
    q.Cancel();
    // Deleting meets the same missing row and is refused too, and the row stays in memory, hence
    // the count of 3.
    EXPECT_THROW(q.Delete(), DbError);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From CARI Where FIRMAKODU = 'KAYIP'")).toInt(), 0);
}

TEST_F(DataSetTest, ItemModelRefusesAnEditWhoseHandlerFails)
{
    q.Open();
    TDataSetModel model(&q);
    const int kod = q.FieldByName(QStringLiteral("FIRMAKODU")).Index();
    // Throws a plain std::runtime_error and not a DbError: handlers may fail with other
    // exceptions, and the model must not let them escape into Qt's event handling. It returns
    // false, keeps the message for the view and cancels the edit, so the dataset is back in browse
    // state.
    q.BeforePost = [](TDataSet&) { throw std::runtime_error("kontrol tutmadı"); };
    EXPECT_FALSE(model.setData(model.index(0, kod), QStringLiteral("YENİ")));
    EXPECT_EQ(model.LastError(), QStringLiteral("kontrol tutmadı"));
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(model.data(model.index(0, kod)).toString(), QStringLiteral("ISPARTA"));
    // With the handler gone, the next refusal comes from the field's own conversion of the text,
    // which the model has to report in the same way.
    q.BeforePost = nullptr;
    EXPECT_FALSE(model.setData(model.index(0, q.FieldByName(QStringLiteral("TARIH")).Index()), QStringLiteral("dün")));
    EXPECT_FALSE(model.LastError().isEmpty());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("TARIH")).IsNull());
}

// An invalid QDateTime stands for a text that is no date: 30 February and a letter among the
// digits. Blanks around the text are ignored, the day-first form is read as well, and a date alone
// means midnight.
TEST(StoredDates, TheStoredFormAndTheOlderFormsReadAlike)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    const Case cases[] = {
        {"2024-03-05 10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05 00:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {" 2024-12-31 23:59:59 ", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {"2024-02-30 10:00:00", QDateTime()},
        {"2024-03-0x 10:00:00", QDateTime()},
        {"05.03.2024 10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::StoredDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(DataSetTest, TakenRowsHoldTheTypedValuesOfTheShownRowsAndTheDatasetCloses)
{
    // This row holds what a quick conversion could get wrong: a number over 32 bits, an amount
    // kept as text with a decimal comma, and a date without a time.
    conn.Execute(QStringLiteral("Insert Into CARI(KARTNO, FIRMAKODU, BAKIYE, TARIH) "
                                "Values(5000000000, 'VAN', '7,25', '2024-03-01')"));
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "all rows");
        TQuery expected(&conn);
        expected.SetSQLText(q.SQLText());
        // The handler reads only the dataset passed to it, which is why the same function can
        // serve both queries.
        expected.OnFilterRecord = [](TDataSet& d) { return d.FieldByName(QStringLiteral("KARTNO")).AsLargeInt() != 2; };
        expected.SetFiltered(filtered);
        expected.Open();
        q.OnFilterRecord = expected.OnFilterRecord;
        q.SetFiltered(filtered);
        q.Open();
        q.First();
        // Exists in memory only. Taken rows must carry it, so TakeTypedRows has to work from the
        // held rows and not run the query again.
        q.FieldByName(QStringLiteral("NOT1")).WriteBuffer(QStringLiteral("hesaplandı"));

        // Hands the rows over and leaves the dataset closed, so the values to compare with come
        // from the second query, read one field at a time.
        const std::vector<QVariantList> rows = q.TakeTypedRows();
        EXPECT_FALSE(q.Active());
        ASSERT_EQ(int(rows.size()), expected.RecordCount());
        int r = 0;
        for (expected.First(); !expected.Eof(); expected.Next(), ++r)
            for (int f = 0; f < expected.FieldCount(); ++f) {
                const QVariant want = r == 0 && expected.Fields(f).FieldName() == u"NOT1" ? QVariant(QStringLiteral("hesaplandı"))
                                                                                          : expected.Fields(f).Value();
                EXPECT_EQ(rows[size_t(r)].at(f), want) << r << "," << f;
                // QVariant treats an int 7 and a qint64 7 as equal, so the types need a check of
                // their own.
                EXPECT_EQ(rows[size_t(r)].at(f).typeId(), want.typeId()) << r << "," << f;
            }
        EXPECT_EQ(rows.back().at(1), QVariant(qint64(5000000000))) << "every digit kept";
        EXPECT_EQ(rows.back().at(4), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
        EXPECT_FALSE(rows.front().at(4).isValid()) << "a NULL stays none";
        q.Close();
    }
}

// Local times in a zone that moved its clocks, and back again as the test found it.
class IstanbulZone {
public:
    // The C library keeps the zone it has already read; tzset makes it look at TZ again. The same
    // call is needed after the old value is put back.
    IstanbulZone()
    {
        if (qEnvironmentVariableIsSet("TZ")) m_saved = qgetenv("TZ");
        qputenv("TZ", QByteArrayLiteral("Europe/Istanbul"));
        tzset();
    }
    ~IstanbulZone()
    {
        if (m_saved) qputenv("TZ", *m_saved);
        else qunsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. That is kept apart from a TZ set to an empty text, which
    // means UTC and not the system's zone.
    std::optional<QByteArray> m_saved;
};

// Taken rows convert a run of equal texts once: each value is still the one its own text
// gives, across the days the clocks moved (a skipped and a doubled hour), midnight, a run
// broken and taken up again, and texts of other fields.
TEST_F(DataSetTest, TakenRowsConvertRepeatedTextsAsEachAlone)
{
    // Comes first, so that both the taken values and the ones to compare with are worked out in
    // this zone.
    const IstanbulZone zone;
    // The hour from 03:00 was skipped on 27 March 2016 and came twice on 8 November 2015. Equal
    // neighbours form the runs, and a date coming back later checks that a remembered value is not
    // used for another text.
    const char* const dates[] = {
        "2016-03-27 00:00:00", "2016-03-27 00:00:00", "2016-03-27 03:30:00", "2016-03-27 04:00:00",
        "2015-11-08 03:30:00", "2015-11-08 03:30:00", "2015-11-08 02:59:59", "2024-03-05 00:00:00",
        "2024-03-05 00:00:00", "2024-03-05 23:59:59", "2016-03-27 00:00:00", "1978-04-02 00:00:00",
        "1978-04-02 00:00:00", "2024-03-05 00:00:00",
    };
    conn.Execute(QStringLiteral("Delete From CARI"));
    QList<QVariantList> rows;
    int n = 0;
    for (const char* date : dates) {
        // n is read before it is raised, so entries 2, 5, 8 and so on get 13 and the rest 12. The
        // number field thus has runs that break at other places than those of the dates.
        const QString kartNo = n % 3 == 2 ? QStringLiteral("13") : QStringLiteral("12");  // texts in a number field
        rows.append({++n, kartNo, QString::fromLatin1(date)});
    }
    conn.ExecuteArray(QStringLiteral("Insert Into CARI(ID, KARTNO, FIRMAKODU, TARIH) Values(?1, CAST(?2 AS TEXT), "
                                     "'VAN', ?3)"),
                      rows);
    q.SetSQLText(QStringLiteral("Select ID, KARTNO, FIRMAKODU, TARIH From CARI Order By ID"));
    q.Open();
    const std::vector<QVariantList> taken = q.TakeTypedRows();
    ASSERT_EQ(taken.size(), std::size(dates));
    for (size_t r = 0; r < taken.size(); ++r) {
        // The reference converts this one text by itself, with nothing remembered from the row
        // before.
        const QDateTime alone = StoredDateTime(QString::fromLatin1(dates[r]));
        const QDateTime got = taken[r].at(3).toDateTime();
        EXPECT_EQ(taken[r].at(3).typeId(), QMetaType::QDateTime) << dates[r];
        EXPECT_EQ(got.date(), alone.date()) << dates[r];
        EXPECT_EQ(got.time(), alone.time()) << dates[r];
        // The same date and clock time can mean two moments in the doubled hour, so the offset and
        // the absolute time are compared as well.
        EXPECT_EQ(got.offsetFromUtc(), alone.offsetFromUtc()) << dates[r];
        EXPECT_EQ(got.toMSecsSinceEpoch(), alone.toMSecsSinceEpoch()) << dates[r];
        EXPECT_EQ(taken[r].at(1), QVariant(r % 3 == 2 ? 13 : 12)) << r;
        EXPECT_EQ(taken[r].at(2), QVariant(QStringLiteral("VAN"))) << r;
    }
}

// AsFloat reads every amount of a running balance: a REAL, a whole amount SQLite keeps as an
// integer, a text, a NULL and a whole number field each read as Value() gives them.
TEST_F(DataSetTest, AmountsReadAsFloatWhateverSqliteKeptThemAs)
{
    conn.Execute(QStringLiteral("Delete From CARI; "
                                "Insert Into CARI(KARTNO, BAKIYE) Values(1, 10.5), (2, -3), (3, '7,25'), (4, NULL), "
                                "(5000000000, 0.1 + 0.2)"));
    q.Open();
    // The balances in row order: a NULL reads as 0, and 0.1 + 0.2 is compared exactly, so rounding
    // on the way would be noticed.
    const double expected[] = {10.5, -3, 7.25, 0, 0.1 + 0.2};
    // The references are taken once, before the loop: a field reads from whichever row is current,
    // so they stay good while the cursor moves.
    const TField& bakiye = q.FieldByName(QStringLiteral("BAKIYE"));
    const TField& kartNo = q.FieldByName(QStringLiteral("KARTNO"));
    int r = 0;
    for (q.First(); !q.Eof(); q.Next(), ++r) {
        EXPECT_EQ(bakiye.AsFloat(), expected[r]) << r;
        EXPECT_EQ(bakiye.AsFloat(), bakiye.Value().toDouble()) << r;
        EXPECT_EQ(kartNo.AsFloat(), double(kartNo.AsLargeInt())) << r;
    }
    EXPECT_EQ(r, 5);
}

TEST(TypedValues, AValueAlreadyTypedIsKeptAndAnyOtherIsConverted)
{
    // alreadyTyped says whether the raw value may be kept as it is; typed is what the conversion
    // must give in either case.
    struct Case {
        TFieldType type;
        QVariant raw;
        QVariant typed;
        bool alreadyTyped;
    };
    const QDateTime at(QDate(2024, 1, 5), QTime(10, 20, 30));
    const std::vector<Case> cases = {
        {ftInteger, QVariant(7), QVariant(7), true},
        {ftInteger, QVariant(qint64(7)), QVariant(7), false},
        {ftInteger, QVariant(qint64(5000000000)), QVariant(qint64(5000000000)), true},
        {ftLargeint, QVariant(qint64(7)), QVariant(qint64(7)), true},
        {ftFloat, QVariant(2.5), QVariant(2.5), true},
        {ftFloat, QVariant(QStringLiteral("2,5")), QVariant(2.5), false},
        {ftDateTime, QVariant(at), QVariant(at), true},
        {ftDateTime, QVariant(QStringLiteral("2024-01-05 10:20:30")), QVariant(at), false},
        {ftDate, QVariant(QStringLiteral("2024-01-05 10:20:30")), QVariant(at.date()), false},
        {ftWideString, QVariant(QStringLiteral("Işık")), QVariant(QStringLiteral("Işık")), true},
        {ftWideString, QVariant(qint64(12)), QVariant(QStringLiteral("12")), false},
        {ftBoolean, QVariant(QStringLiteral("True")), QVariant(true), false},
        {ftFloat, QVariant(), QVariant(), true},
        {ftWideString, QVariant(QMetaType::fromType<QString>()), QVariant(), false},
        {ftFloat, QVariant(qint64(-3)), QVariant(-3.0), false},
        {ftFloat, QVariant(qint64(9007199254740993)), QVariant(double(9007199254740993)), false},
        {ftFloat, QVariant(QMetaType::fromType<double>()), QVariant(), false},
    };
    for (const Case& c : cases) {
        ColumnInfo info;
        info.name = QStringLiteral("A");
        info.type = c.type;
        // The field has no dataset: typing depends on the column's description alone.
        const TField field(nullptr, 0, info);
        SCOPED_TRACE(c.raw.toString().toStdString() + " as " + std::to_string(int(c.type)));
        EXPECT_EQ(field.IsTyped(c.raw), c.alreadyTyped);
        const QVariant typed = field.TypedValue(c.raw);
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(typed.typeId(), c.typed.typeId());
        // A converted value has to pass as typed, so converting again would change nothing.
        EXPECT_TRUE(field.IsTyped(typed));
    }
}

// Fields are found by any case of their names (Unicode folding: a dotless ı is no I); of two
// columns with one name the first.
TEST_F(DataSetTest, FieldsAreFoundByAnyCaseOfTheirNames)
{
    TQuery named(&conn);
    // The third column takes the name of the first, so KARTNO has to give index 0 and not 2.
    named.SetSQLText(QStringLiteral("Select KARTNO, FIRMAKODU AS Kod, BAKIYE AS KARTNO, FIRMAKODU AS \"ÇARŞI\" From CARI"));
    named.Open();
    const struct {
        const char* name;
        int index;  // -1: none
    } cases[] = {{"KARTNO", 0}, {"kartno", 0}, {"KartNo", 0}, {"KOD", 1}, {"kod", 1}, {"Kod", 1},
                 {"ÇARŞI", 3}, {"çarşi", 3}, {"çarşı", -1}, {"BAKIYE", -1}, {"", -1}, {"KARTNO ", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TField* field = named.FindField(QString::fromUtf8(c.name));
        EXPECT_EQ(field ? field->Index() : -1, c.index);
    }
    named.Close();
    EXPECT_EQ(named.FindField(QStringLiteral("KARTNO")), nullptr);
    named.SetSQLText(QStringLiteral("Select BAKIYE, KARTNO From CARI"));
    named.Open();
    ASSERT_NE(named.FindField(QStringLiteral("kartno")), nullptr);
    EXPECT_EQ(named.FindField(QStringLiteral("kartno"))->Index(), 1);
    EXPECT_EQ(named.FindField(QStringLiteral("KOD")), nullptr);
}

// Numbers and texts are read from the held values as their typed values give them, whatever
// storage class SQLite kept them in.
TEST_F(DataSetTest, ValuesReadAsTheirTypedValuesGiveThem)
{
    conn.Execute(QStringLiteral("Create Table SAYI(I INTEGER, N NUMERIC(18, 8), T NVARCHAR(10), D DATETIME)"));
    // SQLite stores what it cannot convert, so these columns hold values unlike their declared
    // types: 2.7 in an integer column, 3 and 'a' in a date column, and texts that are numbers only
    // when read with a comma.
    const char* const rows[] = {"1, 2, '3', NULL", "7, 2.75, '4,5', '2024-01-05 10:20:30'", "NULL, NULL, NULL, NULL",
                                "2.7, -2.5, 'x', 3", "5000000000, 1e12, '12', 'a'", "-3, 0.1, '', NULL"};
    for (const char* row : rows)
        conn.Execute(QStringLiteral("Insert Into SAYI Values(%1)").arg(QLatin1String(row)));
    TQuery numbers(&conn);
    numbers.SetSQLText(QStringLiteral("Select * From SAYI"));
    numbers.Open();
    for (int row = 1; row <= numbers.RecordCount(); ++row) {
        numbers.SetRecNo(row);
        for (int f = 0; f < numbers.FieldCount(); ++f) {
            const TField& field = numbers.Fields(f);
            SCOPED_TRACE(std::to_string(row) + " " + field.FieldName().toStdString());
            const QVariant typed = field.Value();
            EXPECT_EQ(field.AsFloat(), typed.toDouble());
            // A float field drops the fraction, so 2.75 gives 2, whereas QVariant's own conversion
            // to a whole number would round it to 3.
            EXPECT_EQ(field.AsLargeInt(), IsFloatType(field.DataType()) ? qint64(typed.toDouble()) : typed.toLongLong());
            EXPECT_EQ(field.AsString(), field.TextOf(typed));
        }
    }
}

// A post that stores the row as it stands leaves what views hold valid; a store that reads
// back a key changes the row.
TEST_F(DataSetTest, APostChangesTheGenerationOnlyWhenTheStoreChangedTheRow)
{
    q.Open();
    q.SetRecNo(2);
    q.Edit();
    const quint64 beforeSet = q.Generation();
    q.FieldByName(QStringLiteral("BAKIYE")).SetValue(4.5);
    // Setting the field is what moves the generation on. Posting the same values afterwards gives
    // views nothing new to fetch, and neither does an Edit and Post without a change.
    const quint64 set = q.Generation();
    EXPECT_NE(set, beforeSet);
    q.Post();
    EXPECT_EQ(q.Generation(), set);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("Select BAKIYE From CARI Where KARTNO = 2")).toDouble(), 4.5);
    q.Edit();
    q.Post();
    EXPECT_EQ(q.Generation(), set);
    ASSERT_TRUE(q.Append());
    q.FieldByName(QStringLiteral("KARTNO")).SetValue(9);
    const quint64 appended = q.Generation();
    q.Post();
    // Here the store did alter the row: it supplied the ID, 4, which views could not have known
    // before the post.
    EXPECT_NE(q.Generation(), appended);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
}
