/*
 * Computes the scalar functions of the period database in C++ and makes them callable from SQLite
 * statements. Plain functions do the arithmetic and text work, while thin callbacks unpack the SQL
 * arguments, settle NULLs, call them and store the result. The two callbacks that need table data
 * run a SELECT through ForEachRow and turn its rows into the answer. RegisterPeriodFunctions must
 * run before a statement can use the names.
 */
#include "schema/functions/sqlitefunctions.h"

#include "framework/data/basetable.h"
#include "platform/db/sqliteextensions.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"
#include "schema/functions/periodfunctions.h"

#include <QStringList>
#include <sqlite3.h>

#include <functional>

namespace zd {

namespace {

double Round4(double value)
{
    return RoundHalfAwayFromZero(value, 4);
}

// SQL Server trims blanks only.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// Runs a statement of the period database on the function's own connection and hands
// each row to onRow; a failure becomes the function's error.
bool ForEachRow(sqlite3_context* ctx, const QString& sql, const std::function<void(sqlite3_stmt*)>& onRow,
                const std::function<void(sqlite3_stmt*)>& bind = {})
{
    // The calling connection is used so that the query also sees rows its open transaction has not
    // committed yet.
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        // SQLite copies the message. Callers must not set another result once false is returned,
        // or they would replace this error.
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return false;
    }
    // Binding has to come between prepare and the first step, because SQLite refuses to bind on a
    // running statement.
    if (bind)
        bind(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(stmt);
    if (rc != SQLITE_DONE)
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

const TBaseTable& SqliteBuilder()
{
    // Built on the first call and shared by all later ones.
    static const TSQLiteTable builder;
    return builder;
}

void IskontoTutariFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // One NULL argument makes the whole result NULL, even when the other discounts are given.
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, IskontoTutari(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                             sqlite3_value_double(argv[2]), sqlite3_value_double(argv[3]),
                                             sqlite3_value_double(argv[4])));
}

void IskontoDusFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double value = sqlite3_value_double(argv[0]);
    // A NULL discount fails the server's "<> 0" test and leaves the value as it is.
    const double discount = sqlite3_value_type(argv[1]) == SQLITE_NULL ? 0 : sqlite3_value_double(argv[1]);
    sqlite3_result_double(ctx, IskontoDus(value, discount));
}

void TrMonthNameFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL becomes month 0, which lies outside 1 to 12 and so yields the invalid-month text rather
    // than NULL.
    const int month = sqlite3_value_type(argv[0]) == SQLITE_NULL ? 0 : sqlite3_value_int(argv[0]);
    const QByteArray name = TrMonthName(month).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since name is destroyed on return.
    sqlite3_result_text(ctx, name.constData(), int(name.size()), SQLITE_TRANSIENT);
}

// Reads the line's option list first, then prices the listed options with a second query. An error
// in either query stands as the function's result.
void MasaExtraFiyatFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QString options;
    bool found = false;
    const auto bindId = [argv](sqlite3_stmt* stmt) { sqlite3_bind_value(stmt, 1, argv[0]); };
    if (!ForEachRow(
            ctx, "SELECT OZELLIK FROM TBLMASAAKTIFDETAY WHERE ID = ?1",
            [&](sqlite3_stmt* stmt) {
                if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
                    options = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                    found = true;
                }
            },
            bindId))
        return;
    // A missing line and a NULL list both fall back to -1, so the price query still runs, with an
    // id meant to match no option.
    const QList<int> ids = MasaExtraIds(found ? options : QStringLiteral("-1"));
    // A list without a number, such as " , ", costs 0 and needs no price query.
    if (ids.isEmpty()) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    // Stays 0 if the query gives no row; a NULL sum also reads as 0.
    double total = 0;
    if (ForEachRow(ctx, OptionPriceSelect(SqliteBuilder(), "O.ID IN (" + SqlNumberList(ids) + ")"),
                   [&](sqlite3_stmt* stmt) { total = sqlite3_column_double(stmt, 0); }))
        sqlite3_result_double(ctx, Round4(total));
}

void SiparisDurumuFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QList<double> margins;
    // The order id travels as the numbered parameter ?1, so one bind serves each place where the
    // statement uses it. Rounding removes binary noise: 0.3 - 0.1 - 0.2 is slightly below zero in
    // doubles and would otherwise count as short stock.
    if (ForEachRow(
            ctx, OrderMarginsSelect(SqliteBuilder(), "?1"),
            [&](sqlite3_stmt* stmt) { margins << Round4(sqlite3_column_double(stmt, 0)); },
            [argv](sqlite3_stmt* stmt) { sqlite3_bind_value(stmt, 1, argv[0]); }))
        sqlite3_result_int(ctx, SiparisDurumu(margins));
}

struct TScalarFunction {
    const char* name;
    int argCount;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    // True only if equal arguments always give equal results. The functions that read tables are
    // false, because their answer changes with the rows.
    bool deterministic;
};

const TScalarFunction kFunctions[] = {
    {"ISKONTOTUTARI", 5, IskontoTutariFunction, true},
    {"ISKONTODUS", 2, IskontoDusFunction, true},
    {"TRMONTHNAME", 1, TrMonthNameFunction, true},
    {"MASAEXTRAFIYAT", 1, MasaExtraFiyatFunction, false},
    {"SIPARISDURUMU", 1, SiparisDurumuFunction, false},
};

} // namespace

// Applies the rates one after another, each to what the previous one left, and returns the total
// taken off. For 100 with 10 and 10 the parts are 10 and 9, so the result is 19, not 20.
double IskontoTutari(double tutar, double isk1, double isk2, double isk3, double isk4)
{
    double t = Round4(tutar);
    double sum = 0;
    for (double rate : {isk1, isk2, isk3, isk4}) {
        const double part = Round4(t * Round4(rate) / 100);
        t = Round4(t - part);
        sum += part;
    }
    return Round4(sum);
}

double IskontoDus(double value, double iskonto)
{
    const double v = Round4(value);
    const double rate = Round4(iskonto);
    return rate == 0 ? v : Round4(v - (v * rate) / 100.0);
}

QString TrMonthName(int month)
{
    // The names are UTF-8 and contain Turkish letters, hence fromUtf8 below.
    static const char* const names[] = {"OCAK", "ŞUBAT", "MART",   "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QStringLiteral("GEÇERSİZ");
}

// Keeps order and duplicates; a repeated id in the IN list still matches its row once.
QList<int> MasaExtraIds(const QString& options)
{
    QList<int> ids;
    for (const QString& part : TrimBlanks(options).split(QLatin1Char(','))) {
        const QString item = TrimBlanks(part);
        bool ok = false;
        const int id = item.toInt(&ok);
        // The server would fail the whole statement on an item that is no number; skip it.
        if (ok)
            ids << id;
    }
    return ids;
}

int SiparisDurumu(const QList<double>& margins)
{
    // Marks that no margin has been seen; an empty list ends here and is turned into -1 at the
    // return.
    int state = -2;
    for (double margin : margins) {
        // Mixed is final. Without this stop, the third margin of -1, 1, -1 would turn 0 back into
        // -1.
        if (state == 0)
            break;
        // A margin of exactly 0 counts as in stock, since the stock just covers the open quantity.
        if (margin < 0)
            state = state == 1 ? 0 : -1;
        else
            state = state == -1 ? 0 : 1;
    }
    return state == -1 || state == 0 || state == 1 ? state : -1;
}

void RegisterPeriodFunctions()
{
    for (const TScalarFunction& f : kFunctions) {
        // f is captured by value because the callback may run for connections opened after this
        // loop has ended; the name it points to is a string literal and stays valid.
        RegisterSqliteExtension(QLatin1String(f.name), [f](sqlite3* db) {
            const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
            sqlite3_create_function_v2(db, f.name, f.argCount, flags, nullptr, f.function, nullptr, nullptr, nullptr);
        });
    }
}

} // namespace zd
