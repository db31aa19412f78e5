/*
 * Checks the SQL fragments that the table builders produce, first as text and then by the values
 * they give. The first test makes a builder for each server in kDialects, runs the same lambdas on
 * it and compares each result with the expected text at that server's index. The second puts the
 * SQLite fragments into a SELECT on the test database and compares the values that come back, so a
 * text that looks right but computes wrongly is caught there.
 */
#include "framework/data/basetable.h"
#include "platform/db/tests/sqlitetestdb.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The position in this list is the index into FragmentCase::expected. Reordering it, or adding a
// server, means changing the expected texts, the array size and the loop bound along with it.
const sserverType kDialects[] = {ssMSSQL, ssSQLite, ssMYSQL, ssFirebird, ssPostgre};

// One fragment and its text for each server. The builder is a parameter of the lambda, so a single
// case serves all five builders. An expected text left out of the braces still compiles: it
// becomes a null pointer, which QString::fromUtf8 turns into an empty text.
struct FragmentCase {
    const char* what;
    std::function<QString(const TBaseTable&)> fragment;
    const char* expected[5];  // in kDialects order
};

}  // namespace

// Only strings are compared, so spaces, letter case and quoting all count, and an equivalent but
// differently written fragment fails. The two-column cases pass the earlier column first, and the
// result is the second minus the first: DaysBetween(B.TARIH, B.VADE) counts from TARIH to VADE.
TEST(TableBuilderFragments, TextOfEveryDialect)
{
    // An apostrophe is doubled for all servers, but a backslash only for MySQL, where it is an
    // escape character inside literals. SQL Server reads the date 0 as 1 January 1900, so the
    // start of 2024 is 2024 - 1900 = 124 years added to it. Division wraps the divisor in NULLIF,
    // so a zero gives NULL instead of an error; the SQLite, Firebird and PostgreSQL texts also
    // cast the dividend, because dividing two integers there would drop the fraction.
    const FragmentCase cases[] = {
        {"concat", [](const TBaseTable& t) { return t.ConcatText({"A", "'-'", "B"}); },
         {"A + '-' + B", "A || '-' || B", "CONCAT(A, '-', B)", "A || '-' || B", "A || '-' || B"}},
        {"text", [](const TBaseTable& t) { return t.TextLiteral(QStringLiteral("O'Neil Çağ")); },
         {"N'O''Neil Çağ'", "'O''Neil Çağ'", "'O''Neil Çağ'", "'O''Neil Çağ'", "'O''Neil Çağ'"}},
        {"backslash", [](const TBaseTable& t) { return t.TextLiteral(QStringLiteral("C:\\x")); },
         {"N'C:\\x'", "'C:\\x'", "'C:\\\\x'", "'C:\\x'", "'C:\\x'"}},
        {"function", [](const TBaseTable& t) { return t.FunctionName(QStringLiteral("ISKONTODUS")); },
         {"dbo.ISKONTODUS", "ISKONTODUS", "ISKONTODUS", "ISKONTODUS", "ISKONTODUS"}},
        {"table function", [](const TBaseTable& t) { return t.TableFunctionName(QStringLiteral("STOKANALIZ")); },
         {"dbo.STOKANALIZ()", "STOKANALIZ", "STOKANALIZ", "STOKANALIZ", "STOKANALIZ()"}},
        {"view name",
         [](const TBaseTable& t) { return t.FullViewName(QStringLiteral("KASAHAREKET"), QStringLiteral("[dbo].[KASAHAREKET]")); },
         {"[dbo].[KASAHAREKET]", "KASAHAREKET", "KASAHAREKET", "KASAHAREKET", "KASAHAREKET"}},
        {"date text", [](const TBaseTable& t) { return t.DateFieldToStr(QStringLiteral("B.TARIH")); },
         {"CONVERT(VARCHAR(10), B.TARIH, 104)", "strftime('%d.%m.%Y', B.TARIH)", "DATE_FORMAT(B.TARIH, '%d.%m.%Y')",
          "LPAD(CAST(EXTRACT(DAY FROM B.TARIH) AS VARCHAR(2)), 2, '0') || '.' || "
          "LPAD(CAST(EXTRACT(MONTH FROM B.TARIH) AS VARCHAR(2)), 2, '0') || '.' || "
          "CAST(EXTRACT(YEAR FROM B.TARIH) AS VARCHAR(4))",
          "TO_CHAR(B.TARIH, 'DD.MM.YYYY')"}},
        {"time text", [](const TBaseTable& t) { return t.TimeFieldToStr(QStringLiteral("B.TARIH")); },
         {"CONVERT(VARCHAR(8), B.TARIH, 108)", "strftime('%H:%M:%S', B.TARIH)", "DATE_FORMAT(B.TARIH, '%H:%i:%s')",
          "SUBSTRING(CAST(CAST(B.TARIH AS TIME) AS VARCHAR(13)) FROM 1 FOR 8)", "TO_CHAR(B.TARIH, 'HH24:MI:SS')"}},
        {"elapsed", [](const TBaseTable& t) { return t.ElapsedTimeStr(QStringLiteral("B.BASLAMA"), QStringLiteral("B.BITIS")); },
         {"CONVERT(VARCHAR(8), B.BITIS - B.BASLAMA, 108)",
          "time(round((julianday(B.BITIS) - julianday(B.BASLAMA)) * 86400), 'unixepoch')",
          "TIME_FORMAT(SEC_TO_TIME(MOD(TIMESTAMPDIFF(SECOND, B.BASLAMA, B.BITIS), 86400)), '%H:%i:%s')",
          "SUBSTRING(CAST(CAST(DATEADD(SECOND, DATEDIFF(SECOND, B.BASLAMA, B.BITIS), TIME '00:00:00') AS TIME) "
          "AS VARCHAR(13)) FROM 1 FOR 8)",
          "TO_CHAR(B.BITIS - B.BASLAMA, 'HH24:MI:SS')"}},
        {"whole days", [](const TBaseTable& t) { return t.DaysBetween(QStringLiteral("B.TARIH"), QStringLiteral("B.VADE")); },
         {"CAST(B.VADE - B.TARIH AS INT)", "CAST(julianday(B.VADE) - julianday(B.TARIH) AS INTEGER)",
          "DATEDIFF(B.VADE, B.TARIH)", "CAST(B.VADE - B.TARIH AS INT)",
          "CAST(EXTRACT(DAY FROM (B.VADE - B.TARIH)) AS INTEGER)"}},
        {"read lock", [](const TBaseTable& t) { return t.WithReadLock(); },
         {" WITH (UPDLOCK, HOLDLOCK)", "", "", "", ""}},
        {"other database",
         [](const TBaseTable& t) { return t.OtherDatabaseTable(QStringLiteral("DONEM2024BELGELER"), QStringLiteral("T")); },
         {"DONEM2024BELGELER.dbo.T", "DONEM2024BELGELER.T", "DONEM2024BELGELER.T", "DONEM2024BELGELER.T",
          "DONEM2024BELGELER.T"}},
        {"year", [](const TBaseTable& t) { return t.YearOf(QStringLiteral("H.TARIH")); },
         {"DATEPART(YEAR, H.TARIH)", "CAST(strftime('%Y', H.TARIH) AS INTEGER)", "EXTRACT(YEAR FROM H.TARIH)",
          "EXTRACT(YEAR FROM H.TARIH)", "EXTRACT(YEAR FROM H.TARIH)"}},
        {"month", [](const TBaseTable& t) { return t.MonthOf(QStringLiteral("H.TARIH")); },
         {"DATEPART(MONTH, H.TARIH)", "CAST(strftime('%m', H.TARIH) AS INTEGER)", "EXTRACT(MONTH FROM H.TARIH)",
          "EXTRACT(MONTH FROM H.TARIH)", "EXTRACT(MONTH FROM H.TARIH)"}},
        {"current year", [](const TBaseTable& t) { return t.CurrentYear(); },
         {"DATEPART(YEAR, GETDATE())", "CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)", "EXTRACT(YEAR FROM NOW())",
          "EXTRACT(YEAR FROM current_timestamp)", "EXTRACT(YEAR FROM current_timestamp)"}},
        {"day", [](const TBaseTable& t) { return t.DateOf(QStringLiteral("H.TARIH")); },
         {"DATEADD(DAY, DATEDIFF(DAY, 0, H.TARIH), 0)", "date(H.TARIH) || ' 00:00:00'",
          "CAST(CAST(H.TARIH AS DATE) AS DATETIME)", "CAST(CAST(H.TARIH AS DATE) AS TIMESTAMP)",
          "CAST(CAST(H.TARIH AS DATE) AS TIMESTAMP)"}},
        {"year start", [](const TBaseTable& t) { return t.StartOfAYear(QStringLiteral("Y"), 0); },
         {"DATEADD(YEAR, Y - 1900, 0)", "printf('%04d-01-01 00:00:00', Y)", "TIMESTAMP(MAKEDATE(Y, 1), '00:00:00')",
          "DATEADD(YEAR, Y - 1900, TIMESTAMP '1900-01-01 00:00:00')", "MAKE_TIMESTAMP(Y, 1, 1, 0, 0, 0)"}},
        {"year start and a second", [](const TBaseTable& t) { return t.StartOfAYear(QStringLiteral("Y"), 1); },
         {"DATEADD(SECOND, 1, DATEADD(YEAR, Y - 1900, 0))", "printf('%04d-01-01 00:00:01', Y)",
          "TIMESTAMP(MAKEDATE(Y, 1), '00:00:01')",
          "DATEADD(SECOND, 1, DATEADD(YEAR, Y - 1900, TIMESTAMP '1900-01-01 00:00:00'))",
          "MAKE_TIMESTAMP(Y, 1, 1, 0, 0, 1)"}},
        {"zero date", [](const TBaseTable& t) { return t.ZeroDate(); },
         {"0", "'1900-01-01 00:00:00'", "'1900/01/01 00:00:00'", "'01.01.1900 00:00:00'", "'01.01.1900 00:00:00'"}},
        {"divide", [](const TBaseTable& t) { return t.SafeDivide(QStringLiteral("H.FIYATI"), QStringLiteral("B.CARPAN")); },
         {"H.FIYATI / NULLIF(B.CARPAN, 0)", "CAST(H.FIYATI AS REAL) / NULLIF(B.CARPAN, 0)",
          "H.FIYATI / NULLIF(B.CARPAN, 0)", "CAST(H.FIYATI AS DOUBLE PRECISION) / NULLIF(B.CARPAN, 0)",
          "CAST(H.FIYATI AS DOUBLE PRECISION) / NULLIF(B.CARPAN, 0)"}},
    };
    for (int i = 0; i < 5; ++i) {
        const auto t = CreateTableBuilder(kDialects[i]);
        // Confirms the factory returned the builder asked for, so that a wrong choice shows up as
        // such and not just as a row of differing texts.
        EXPECT_EQ(t->ServerType(), kDialects[i]);
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all differing
        // fragments, each with its case name and the server's enum number.
        for (const FragmentCase& c : cases)
            EXPECT_EQ(c.fragment(*t), QString::fromUtf8(c.expected[i])) << c.what << ", server " << kDialects[i];
    }
}

// A fragment to run and the value it must give; a null QVariant stands for an expected SQL NULL.
struct SqliteValueCase {
    const char* what;
    std::function<QString(const TBaseTable&)> fragment;
    QVariant value;
};

class SqliteFragments : public SqliteTest {};

// The SQLite texts, run, give what the server texts give there.
TEST_F(SqliteFragments, GiveTheServerValues)
{
    // Already a quoted SQL literal, so it can stand where the builders expect a column name. The
    // lambdas hold it by reference, which works because they run before this test returns.
    const QString from = QStringLiteral("'2024-01-05 10:20:30'");
    // From 10:20:30 to 11:22:33 is 3723 seconds, that is 3600 + 120 + 3, or 01:02:03. The fragment
    // rounds to whole seconds because a difference of Julian days is a floating-point number. The
    // division gives 3.5 rather than 3 thanks to the cast to REAL, and dividing by zero gives
    // NULL.
    const SqliteValueCase cases[] = {
        {"date text", [&](const TBaseTable& t) { return t.DateFieldToStr(from); }, QStringLiteral("05.01.2024")},
        {"time text", [&](const TBaseTable& t) { return t.TimeFieldToStr(from); }, QStringLiteral("10:20:30")},
        {"elapsed", [&](const TBaseTable& t) { return t.ElapsedTimeStr(from, QStringLiteral("'2024-01-05 11:22:33'")); },
         QStringLiteral("01:02:03")},
        {"year", [&](const TBaseTable& t) { return t.YearOf(from); }, 2024},
        {"month", [&](const TBaseTable& t) { return t.MonthOf(from); }, 1},
        {"current year", [](const TBaseTable& t) { return t.CurrentYear(); }, QDate::currentDate().year()},
        {"day", [&](const TBaseTable& t) { return t.DateOf(from); }, QStringLiteral("2024-01-05 00:00:00")},
        {"year start", [](const TBaseTable& t) { return t.StartOfAYear(QStringLiteral("2024"), 1); },
         QStringLiteral("2024-01-01 00:00:01")},
        {"zero date", [](const TBaseTable& t) { return t.ZeroDate(); }, QStringLiteral("1900-01-01 00:00:00")},
        {"divide integers", [](const TBaseTable& t) { return t.SafeDivide(QStringLiteral("7"), QStringLiteral("2")); }, 3.5},
        {"divide by zero", [](const TBaseTable& t) { return t.SafeDivide(QStringLiteral("7"), QStringLiteral("0")); },
         QVariant()},
        {"concat", [](const TBaseTable& t) { return t.ConcatText({"'a'", "1", "'b'"}); }, QStringLiteral("a1b")},
        {"text", [](const TBaseTable& t) { return t.TextLiteral(QStringLiteral("O'Neil")); }, QStringLiteral("O'Neil")},
    };
    const TSQLiteTable t;
    for (const SqliteValueCase& c : cases) {
        // No table is needed, since the fragments here work on literals or on the current date.
        const QVariant value = Scalar(QStringLiteral("SELECT ") + c.fragment(t));
        // Nullness is compared on its own because a null value converts to an empty text and could
        // pass for one. The other values are compared as text, so an expected int matches whatever
        // integer type the database returns.
        EXPECT_EQ(value.isNull(), c.value.isNull()) << c.what;
        if (!c.value.isNull()) EXPECT_EQ(value.toString(), c.value.toString()) << c.what;
    }
}
