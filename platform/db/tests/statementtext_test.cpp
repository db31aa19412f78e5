/*
 * Checks the two text passes over a statement: choosing the form of an {iif (...)} switch for a
 * driver, and finding or replacing :name parameters. Both have to leave quoted text alone, so many
 * inputs hide commas, parentheses or colons inside quotes, comments or brackets.
 */
#include "platform/db/statementtext.h"

#include <gtest/gtest.h>

using namespace zd;

struct SwitchCase {
    const char* text;
    DbDriver driver;
    const char* expected;
};

TEST(DialectSwitch, PicksTheFormOfTheServer)
{
    const SwitchCase cases[] = {
        {"Select {iif (SQLITE, A AS \"DEPO::Numeric(50, 4)\", A AS DEPO)}, B", DbDriver::SQLite,
         "Select A AS \"DEPO::Numeric(50, 4)\", B"},
        {"Select {iif (SQLITE, A AS \"DEPO::Numeric(50, 4)\", A AS DEPO)}, B", DbDriver::MSSQL, "Select A AS DEPO, B"},
        // Commas inside parentheses and quotes belong to the form.
        {"X {iif(SQLITE, Coalesce(G, 0) / F, ISNULL(G, 0) / F)} Y", DbDriver::SQLite, "X Coalesce(G, 0) / F Y"},
        {"X {IIF (sqlite, 'a,b', 'c)d')} Y", DbDriver::MSSQL, "X 'c)d' Y"},
        {"{iif (MSSQL, 1, MYSQL, 2, 3)}", DbDriver::MySQL, "2"},
        {"{iif (MSSQL, 1, MYSQL, 2, 3)}", DbDriver::SQLite, "3"},
        {"{iif (SQLITE, {iif (SQLITE, in, out)}, x)}", DbDriver::SQLite, "in"},
        // Not a switch: left alone.
        {"Select '{iif (SQLITE, a, b)}' From T", DbDriver::SQLite, "Select '{iif (SQLITE, a, b)}' From T"},
        {"Select {iif SQLITE} From T", DbDriver::SQLite, "Select {iif SQLITE} From T"},
    };
    // The texts go through fromUtf8, and a failure prints the input to tell the table's rows
    // apart.
    for (const SwitchCase& c : cases)
        EXPECT_EQ(ApplyDialectSwitch(QString::fromUtf8(c.text), c.driver), QString::fromUtf8(c.expected)) << c.text;
}

TEST(StatementParams, FindsNamesOutsideQuotesAndComments)
{
    // The quoted time, both comments, the :: cast and the bracketed [a:b] give no names, and
    // :kartno adds nothing after :KARTNO because names match without case and the first spelling
    // stays.
    const QString sql = QStringLiteral(
        "Select A AS \"DEPO::Numeric\", '10:20:30' From T -- :NOTE\n"
        "Where K = :KARTNO And T > :Tarih And X::int = 1 /* :SKIP */ And K2 = :kartno And [a:b] = :İSİM");
    EXPECT_EQ(ParamNames(sql), (QStringList{QStringLiteral("KARTNO"), QStringLiteral("Tarih"), QStringLiteral("İSİM")}));

    // Here a repeated name is listed once per question mark, since positional values are bound by
    // place: two :X give X, X.
    QStringList order;
    EXPECT_EQ(ToPositionalParams(QStringLiteral("A = :X and B = ':Y' and C = :X"), &order),
              QStringLiteral("A = ? and B = ':Y' and C = ?"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
}
