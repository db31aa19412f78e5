/*
 * Checks the helpers that shape a result page: its field list, its query text, its find-panel
 * filter and its running total. The first two are tested on plain strings. The others need rows,
 * so PageRowsTest builds a four-row SQLite table before each test and opens one query, which the
 * grid view and the line total both read. The expected ids and totals follow from those rows, so a
 * changed row means working them out again.
 */
#include "reports/reportsystem/findfilter.h"
#include "reports/reportsystem/linetotal.h"
#include "reports/analysis/fieldlist.h"
#include "reports/reportsystem/pagequery.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "testsupport/programfolderfixture.h"

#include <gtest/gtest.h>

using namespace zd;

// GoogleTest finds this overload through QString's own global namespace, so it has to stay outside
// the unnamed one below.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TEST(PageFields, FlagsAndCaptionsAsTheScriptGivesThem)
{
    // One caption for three fields: B and C fall back to their raw part, flag included, so B gets
    // the caption "B:0". Flag 0 hides a column; 1 or no flag shows it.
    const QList<TPageField> fields = ParsePageFields(QStringLiteral("A;B:0;C:1"), QStringLiteral("Alpha"));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].column, QStringLiteral("A"));
    EXPECT_EQ(fields[0].caption, QStringLiteral("Alpha"));
    EXPECT_TRUE(fields[0].visible);
    EXPECT_EQ(fields[1].column, QStringLiteral("B"));
    EXPECT_EQ(fields[1].caption, QStringLiteral("B:0"));
    EXPECT_FALSE(fields[1].visible);
    EXPECT_EQ(fields[2].column, QStringLiteral("C"));
    EXPECT_EQ(fields[2].caption, QStringLiteral("C:1"));
    EXPECT_TRUE(fields[2].visible);
}

TEST(PageFields, EmptyPartsKeepTheirPlaces)
{
    // The empty second part still makes a field, which keeps the third caption on TUTAR. The
    // fourth caption has no field to go to and is dropped.
    const QList<TPageField> fields =
        ParsePageFields(QStringLiteral("TARIH;;TUTAR"), QStringLiteral("Tarih;;Tutar; Fazla"));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[1].column, QString());
    EXPECT_EQ(fields[2].caption, QStringLiteral("Tutar"));
}

TEST(PageQuery, TheDateFormatLineOnlyOnSqlServer)
{
    EXPECT_EQ(PageQueryText(ssSQLite, QStringLiteral("Select 1")), QStringLiteral("Select 1"));
    EXPECT_EQ(PageQueryText(ssMSSQL, QStringLiteral("Select 1")), QStringLiteral("Set DateFormat DMY\nSelect 1"));
}

// A page's rows in a real SQLite file.
class PageRowsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("page.db"));
        conn.Open();
        conn.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER, SEHIR VARCHAR(20), TUTAR INTEGER, BORC DOUBLE, "
                                    "ALACAK DOUBLE, BAKIYE DOUBLE)"));
        // SANKARA has ANK in its middle, İzmir needs the Turkish dotted capital, and BAKIYE starts
        // as NULL so that a write to the table would show.
        conn.Execute(QStringLiteral("INSERT INTO T VALUES (1, 'Ankara', 100, 100, 0, NULL), "
                                    "(2, 'İzmir', 5, 0, 30, NULL), (3, 'SANKARA', 150, 0, 80, NULL), "
                                    "(4, 'Bursa', 7, 0, 0, NULL)"));
        q = std::make_unique<TQuery>(&conn);
        q->SetSQLText(QStringLiteral("SELECT * FROM T ORDER BY ID"));
        q->Open();
        view.dataSet = q.get();
        for (const auto& [caption, field] : {std::pair{"Şehir", "SEHIR"}, std::pair{"Tutar", "TUTAR"}}) {
            GridColumn column;
            column.caption = QString::fromUtf8(caption);
            column.fieldName = QString::fromUtf8(field);
            view.columns << column;
        }
    }
    void TearDown() override
    {
        // The query was made over conn, so it goes before the connection closes.
        q.reset();
        conn.Close();
        ProgramFolderTest::TearDown();
    }
    QList<int> Kept(const QList<QPair<QString, QString>>& rows)
    {
        const TGridFilter filter = FindPanelFilter(view, rows);
        TGridFoldedTexts texts;
        QList<int> ids;
        for (int record = 0; record < view.RecordCount(); ++record) {
            if (filter.Matches(view, record, texts))
                ids << q->RawValueAt(record, 0).toInt();
        }
        return ids;
    }

    Connection conn;
    std::unique_ptr<TQuery> q;
    TGridTableView view;
};

TEST_F(PageRowsTest, FindPanelCriteria)
{
    struct Case {
        const char* caption;
        const char* value;
        QList<int> ids;
    };
    const Case cases[] = {
        {"Şehir", "ANK", {1, 3}},              // contains, case ignored
        {"ŞEHİR", "izm", {2}},                 // caption and value by the Turkish rules
        {"Tutar", ">=100+<10", {1, 2, 3, 4}},  // alternatives OR-joined
        {"Tutar", ">=100 + <6", {1, 2, 3}},
        {"Tutar", "> 100", {3}},
        {"Tutar", "<=7", {2, 4}},
        {"Tutar", "<>5", {1, 3, 4}},
        {"Tutar", "+", {1, 2, 3, 4}},          // no alternative: no criterion
        {"Yok", "ANK", {1, 2, 3, 4}},          // no such column: the row is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.value);
        EXPECT_EQ(Kept({{QString::fromUtf8(c.caption), QString::fromUtf8(c.value)}}), c.ids);
    }
}

TEST_F(PageRowsTest, TwoFilledRowsFilterOnBothAndAClearedRowIsIgnored)
{
    // "ank" keeps 1 and 3 and ">100" keeps 3, so both together leave 3.
    EXPECT_EQ(Kept({{QStringLiteral("Şehir"), QStringLiteral("ank")}, {QStringLiteral("Tutar"), QStringLiteral(">100")}}),
              QList<int>{3});
    EXPECT_EQ(Kept({{QStringLiteral("Şehir"), QString()}, {QStringLiteral("Tutar"), QStringLiteral("<10")}}),
              (QList<int>{2, 4}));
    EXPECT_FALSE(FindPanelFilter(view, {{QStringLiteral("Şehir"), QString()}}).active);
}

TEST_F(PageRowsTest, LineTotalWritesIntoTheHeldRowsOnly)
{
    // Off the first row on purpose: the RecNo check below then shows that the cursor was put back.
    q->SetRecNo(2);
    CalcLineTotal(*q, QStringLiteral("BORC;ALACAK;BAKIYE"));
    QList<double> totals;
    for (int row = 0; row < q->RecordCount(); ++row)
        totals << q->RawValueAt(row, 5).toDouble();
    // Running ALACAK minus BORC: 0 - 100 = -100, then + 30 = -70, + 80 = 10, and row 4 adds
    // nothing.
    EXPECT_EQ(totals, (QList<double>{-100, -70, 10, 10}));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->State(), dsBrowse);
    // The totals exist in the query's held rows alone; the table still has NULL in BAKIYE.
    EXPECT_EQ(conn.Fetch(QStringLiteral("SELECT COUNT(*) FROM T WHERE BAKIYE IS NOT NULL")).rows.at(0).at(0).toInt(), 0);
}

TEST_F(PageRowsTest, LineTotalNamingNoColumnRaises)
{
    // The third name is the column that takes the total: here it is left out, below it is not in
    // the result, and both raise DbError.
    EXPECT_THROW(CalcLineTotal(*q, QStringLiteral("BORC;ALACAK")), DbError);
    EXPECT_THROW(CalcLineTotal(*q, QStringLiteral("BORC;ALACAK;YOK")), DbError);
}

}  // namespace
