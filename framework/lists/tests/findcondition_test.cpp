/*
 * Checks how search criteria turn into SQL text and which typed queries are let through. The
 * condition tests create a builder for one server type, pass criteria to MakeCondition,
 * FilterCondition or AdvancedCondition and compare the returned text exactly, so brackets and
 * spaces count. Input that doesn't fit the field kind has to raise TFindRefusal instead of giving
 * a condition. The last test needs a real connection, because CheckReadOnlyQuery takes one, and
 * opens a SQLite file in a temporary folder.
 */
#include "framework/data/basetable.h"
#include "framework/lists/findcondition.h"
#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// One row of the table below: a field kind, an operator word and the typed value, with the SQL
// expected for a field named F. An empty expected text is not the same as nullptr: it means the
// criterion is accepted but adds no condition.
struct ConditionCase {
    const char* name;
    int kind;
    const char* op;
    const char* value;
    const char* expected;  // nullptr: refused
};

TEST(FindCondition, OperatorsOverFieldKinds)
{
    // The same operator word gives different SQL by field kind. On a number "Başlar" and "Biter"
    // compare with < and >, and "İçerir" means equality; on text they become LIKE patterns. A
    // decimal comma turns into a point ("12,5" gives 12.5), and a date is read day first, so
    // "02.03.2026" is 2 March.
    const ConditionCase cases[] = {
        {"number starts", fkNumber, "Başlar", "5", "F < 5"},
        {"number ends", fkNumber, "Biter", "5", "F > 5"},
        {"number contains", fkNumber, "İçerir", "12,5", "F = 12.5"},
        {"number not contains", fkNumber, "İçermez", "7", "F <> 7"},
        {"number greater", fkNumber, "Büyük", "-3.25", "F > -3.25"},
        {"number injection", fkNumber, "Eşittir", "5; DROP TABLE X", nullptr},
        {"number text", fkNumber, "Eşittir", "abc", nullptr},
        {"empty value is null", fkText, "Boş", "", "F IS NULL"},
        {"empty value not null", fkNumber, "Dolu", "", "F IS NOT NULL"},
        {"empty value contains", fkText, "İçerir", "", ""},
        {"text starts", fkText, "Başlar", "ab", "F LIKE 'ab%'"},
        {"text ends", fkText, "Biter", "ab", "F LIKE '%ab'"},
        {"text contains quote", fkText, "İçerir", "O'NEIL", "F LIKE '%O''NEIL%'"},
        {"text not contains", fkMemo, "İçermez", "x", "F Not LIKE '%x%'"},
        {"text equals quote", fkText, "Eşittir", "a'b", "F = 'a''b'"},
        {"text differs", fkText, "Farklıdır", "a", "F <> 'a'"},
        {"text smaller", fkText, "Küçük", "m", "F < 'm'"},
        {"boolean", fkBoolean, "Eşittir", "1", "F = 1"},
        {"boolean false", fkBoolean, "İçerir", "False", "F = 0"},
        {"date equals is a date", fkDate, "Eşittir", "02.03.2026", "F = '2026-03-02 00:00:00'"},
        {"date greater", fkDate, "Büyük", "2.3.2026", "F > '2026-03-02 00:00:00'"},
        {"date contains stays text", fkDate, "İçerir", "03.2026", "F LIKE '%03.2026%'"},
        {"date not a date", fkDate, "Küçük", "yarın' OR 1=1", nullptr},
    };
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(ssSQLite);
    for (const ConditionCase& c : cases) {
        // All rows share the same two checks, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        // The operator words hold Turkish letters, so they must be read as UTF-8 to match.
        const TFindCriterion criterion{QStringLiteral("F"), c.kind, QString::fromUtf8(c.value), QString::fromUtf8(c.op)};
        // Handled before the comparison below, because std::string can't be built from a null
        // pointer.
        if (!c.expected) {
            EXPECT_THROW(MakeCondition(*builder, criterion), TFindRefusal);
            continue;
        }
        EXPECT_EQ(MakeCondition(*builder, criterion).toStdString(), std::string(c.expected));
    }
}

TEST(FindCondition, PostgreSqlMatchesWithoutCase)
{
    // LIKE is case sensitive on PostgreSQL, so the builder has to write ILIKE there.
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(ssPostgre);
    EXPECT_EQ(MakeCondition(*builder, {QStringLiteral("F"), fkText, QStringLiteral("a"), QStringLiteral("İçerir")}),
              QStringLiteral("F ILIKE '%a%'"));
}

TEST(FindCondition, StatementsOfTheFilterAndAdvancedPages)
{
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(ssSQLite);
    const QString search = QStringLiteral("Select * from (Select KOD, FIYAT From T) AS FINDDB");
    // Criteria without a value add nothing, so the statement gets no Where at all, only the ORDER
    // BY.
    const QList<TFindCriterion> empty = {{QStringLiteral("KOD"), fkText, QString(), QStringLiteral("İçerir")},
                                         {QStringLiteral("FIYAT"), fkNumber, QString(), QStringLiteral("İçerir")}};
    EXPECT_EQ(FindStatement(search, FilterCondition(*builder, empty, false), QStringLiteral("KOD")),
              search + QStringLiteral(" ORDER BY KOD"));
    const QList<TFindCriterion> two = {{QStringLiteral("KOD"), fkText, QStringLiteral("A"), QStringLiteral("Başlar")},
                                       {QStringLiteral("FIYAT"), fkNumber, QStringLiteral("5"), QStringLiteral("Büyük")}};
    EXPECT_EQ(FilterCondition(*builder, two, false), QStringLiteral("(KOD LIKE 'A%') AND (FIYAT > 5)"));
    // The last argument picks the joining word: false gives AND, true gives OR.
    EXPECT_EQ(FilterCondition(*builder, two, true), QStringLiteral("(KOD LIKE 'A%') OR (FIYAT > 5)"));

    const QList<TFindColumn> columns = {{QStringLiteral("KOD"), fkText}, {QStringLiteral("FIYAT"), fkNumber},
                                        {QStringLiteral("AKTIF"), fkBoolean}, {QStringLiteral("RESIM"), fkOther}};
    // The lines typed for one column are joined with OR, and the blank second line is skipped
    // instead of matching everything.
    EXPECT_EQ(AdvancedCondition(*builder, {columns[0]}, {QStringLiteral("a'b"), QStringLiteral("  "), QStringLiteral("c")}, true),
              QStringLiteral("((KOD LIKE '%a''b%') OR (KOD LIKE '%c%'))"));
    // A line for a number column may bring its own comparison. The same line gives 0 on the
    // boolean column, and the fkOther column adds no group.
    EXPECT_EQ(AdvancedCondition(*builder, {columns[1], columns[2], columns[3]}, {QStringLiteral(">= 100")}, false),
              QStringLiteral("((FIYAT >= 100)) AND ((AKTIF = 0))"));
    EXPECT_EQ(AdvancedCondition(*builder, {columns[1]}, {QStringLiteral("12,5")}, false), QStringLiteral("((FIYAT = 12.5))"));
    // After the optional comparison a number column takes one number and nothing more, so trailing
    // text refuses the line.
    for (const char* line : {"> 1 OR 1=1", "1; DELETE FROM T", "abc"})
        EXPECT_THROW(AdvancedCondition(*builder, {columns[1]}, {QString::fromLatin1(line)}, false), TFindRefusal) << line;
}

TEST(FindCondition, OnlyOneReadOnlyQueryRuns)
{
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it, while the folder of its database file
    // still exists.
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = dir.filePath(QStringLiteral("bul.db"));
    conn.Execute(QStringLiteral("CREATE TABLE TBLCARI(ID INTEGER PRIMARY KEY, ADI TEXT)"));
    // A semicolon inside a quoted text doesn't end the statement, and a single one at the end is
    // allowed.
    EXPECT_NO_THROW(CheckReadOnlyQuery(conn, true, QStringLiteral("SELECT * FROM TBLCARI WHERE ADI = 'a;b';")));
    for (const char* sql : {"DELETE FROM TBLCARI", "SELECT 1; DELETE FROM TBLCARI", "UPDATE TBLCARI SET ADI = 'x'", ""})
        EXPECT_THROW(CheckReadOnlyQuery(conn, true, QString::fromLatin1(sql)), TFindRefusal) << sql;
    EXPECT_THROW(CheckReadOnlyQuery(conn, true, QStringLiteral("SELEC x")), TFindRefusal);

    EXPECT_NO_THROW(CheckReadOnlyQuery(conn, false, QStringLiteral("WITH A AS (SELECT 1 X) SELECT * FROM A")));
    EXPECT_NO_THROW(CheckReadOnlyQuery(conn, false, QStringLiteral("SELECT ';' AS X;")));
    // "SELECT * INTO" begins like a query but creates a table, so looking at the first word alone
    // would let it pass.
    for (const char* sql : {"DELETE FROM TBLCARI", "SELECT 1; DELETE FROM TBLCARI", "SELECT * INTO X FROM TBLCARI",
                            "EXEC sp_who"})
        EXPECT_THROW(CheckReadOnlyQuery(conn, false, QString::fromLatin1(sql)), TFindRefusal) << sql;
}

}  // namespace
