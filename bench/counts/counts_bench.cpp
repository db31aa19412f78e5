// Loading a count file of 50,000 lines over 20,000 cards and saving its differences with
// the counter update, against raw sqlite3 running the same statements prepared once, in
// one transaction, side by side.
#include "admin/counts/sayimlist.h"
#include "admin/counts/sayimsql.h"
#include "bench/periodschema.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/periodfunctions.h"
#include "schema/tables/indextables.h"
#include "schema/functions/sqlitefunctions.h"
#include "schema/views/periodviews.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Two timed runs do the same count work on one shared period database, one through the library
// calls and one by hand on the sqlite3 handle. The database is built by whichever run starts first
// and is kept for the rest of the process. Each run makes a count table of its own, parses the
// lines before timing starts and drops the table at the end. Between rounds only TBLSAYIM is
// emptied, with the clock stopped, so a new round does not start on the rows of the last one.
constexpr int Cards = 20000;
constexpr int Lines = 50000;
const QDateTime Moment(QDate(2025, 6, 10), QTime(12, 0));

// The period database with its indexes, every card holding an opening of 10 in warehouse 1.
zd::Connection& Period()
{
    static zd::Connection conn;
    // The static initialiser runs the lambda once, however often Period() is called. It can use
    // conn without a capture because conn is static, and conn must stay declared above it.
    static const bool built = [] {
        zd::RegisterPeriodFunctions();
        conn.Settings().driver = zd::DbDriver::SQLite;
        conn.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("DONEM"));
        CreateWholePeriod(conn);
        QList<QVariantList> cards, units, openings;
        for (int k = 1; k <= Cards; ++k) {
            cards << QVariantList{k, QStringLiteral("S%1").arg(k)};
            units << QVariantList{k, k, QStringLiteral("869%1").arg(k)};
            openings << QVariantList{k, k};
        }
        // ?1 fills both KARTNO and ANABIRIM, so a row of two values is enough and card k has unit
        // k as its main unit. The units inserted next must keep the same numbering.
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, ANABIRIM, DELETED, GIREN, CIKAN) "
                                         "VALUES(?1, ?2, 'Mal', ?1, 0, 0, 0)"),
                          cards);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN) "
                                         "VALUES(?, ?, ?, 'ADET', 1)"),
                          units);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLDEVIR(MODULID, KARTNO, BIRIMID, DEVIR, DEPO, PB) "
                                         "VALUES(2, ?, ?, 10, 1, 0)"),
                          openings);
        return true;
    }();
    (void)built;
    return conn;
}

zd::TSayimList CountLines()
{
    QStringList lines;
    for (int i = 0; i < Lines; ++i)
        lines << QStringLiteral("869%1;%2").arg(i % Cards + 1).arg(i % 3 + 1);
    zd::TSayimList list;
    list.LoadFromLines(lines);
    return list;
}

void Reset(zd::Connection& conn)
{
    conn.Execute(QStringLiteral("DELETE FROM TBLSAYIM"));
}

void BM_CountLoadAndSave(benchmark::State& state)
{
    zd::Connection& conn = Period();
    const zd::TSQLiteTable d;
    const zd::TCountTable t = zd::CountTable(d, QStringLiteral("SAYIM_1"));
    conn.Execute(zd::SayimCreateText(d, t));
    const zd::TSayimList lines = CountLines();
    for (auto _ : state) {
        state.PauseTiming();
        Reset(conn);
        state.ResumeTiming();
        zd::LoadSayim(conn, d, t, lines, false, 1, Moment);
        zd::SaveSayim(conn, d, t, 1, Moment.date());
    }
    conn.Execute(zd::CountDropText(d, t));
}

void Exec(sqlite3* db, const QString& sql)
{
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid for the whole call.
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

sqlite3_stmt* Prepare(sqlite3* db, const QString& sql)
{
    // The caller owns the statement and must finalize it. It stays null when the text doesn't
    // compile.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    return stmt;
}

// The same statements on the connection's own handle (it carries the period functions).
void BM_RawCountLoadAndSave(benchmark::State& state)
{
    zd::Connection& conn = Period();
    const zd::TSQLiteTable d;
    const zd::TCountTable t = zd::CountTable(d, QStringLiteral("SAYIM_2"));
    conn.Execute(zd::SayimCreateText(d, t));
    // The handle belongs to conn, so it is used here but not closed.
    sqlite3* db = conn.SqliteHandle();
    const zd::TSayimList lines = CountLines();
    for (auto _ : state) {
        state.PauseTiming();
        Reset(conn);
        state.ResumeTiming();
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, zd::CountClearText(d, t));
        sqlite3_stmt* insert = Prepare(db, zd::SayimInsertText(d, t, 1, Moment));
        for (int i = 0; i < lines.Count(); ++i) {
            const QByteArray barkod = lines.Items(i).Barkod.toUtf8();
            sqlite3_bind_double(insert, 1, lines.Items(i).Miktar);
            // barkod dies at the end of each pass, so SQLITE_TRANSIENT makes sqlite take its own
            // copy. The length is in bytes of UTF-8, not characters.
            sqlite3_bind_text(insert, 2, barkod.constData(), int(barkod.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec(db, zd::SayimUncountedText(d, t, 1, Moment));
        for (const QString& text : zd::SayimDepoTexts(d, t, 1, Moment))
            Exec(db, text);
        sqlite3_stmt* differences = Prepare(db, zd::SayimSelectText(t));
        sqlite3_stmt* save = Prepare(db, zd::SayimSaveText(d, Moment.date(), 1));
        QStringList cards;
        while (sqlite3_step(differences) == SQLITE_ROW) {
            const double fark = sqlite3_column_double(differences, 7);
            // A NULL difference also reads as 0 and is skipped. Skipped cards are not saved and
            // don't enter the list for the counter update.
            if (fark == 0)
                continue;
            const double carpan = sqlite3_column_double(differences, 4);
            sqlite3_bind_int(save, 1, sqlite3_column_int(differences, 3));
            // The difference is divided by the unit's factor: -12 with a factor of 12 is saved as
            // -1. A factor of zero or NULL leaves it undivided. Here each unit has factor 1.
            sqlite3_bind_double(save, 2, carpan > 0 ? fark / carpan : fark);
            sqlite3_step(save);
            sqlite3_reset(save);
            cards << QString::number(sqlite3_column_int(differences, 0));
        }
        sqlite3_finalize(differences);
        sqlite3_finalize(save);
        const QString in = cards.join(QStringLiteral(", "));
        // The sums are read after the saves and in the same transaction, so they see what it has
        // written. An empty list gives IN (), which SQLite accepts and which matches nothing.
        sqlite3_stmt* sums = Prepare(db, "SELECT STOKID, SUM(Coalesce(GIREN,0)), SUM(Coalesce(CIKAN,0)) FROM STOKHAREKET "
                                         "WHERE 1 = 1 AND STOKID IN (" + in + ") GROUP BY STOKID");
        sqlite3_stmt* update = Prepare(db, QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = ?, CIKAN = ? WHERE KARTNO = ?"));
        while (sqlite3_step(sums) == SQLITE_ROW) {
            // The counters are set to whole sums, not raised by a difference, so repeated rounds
            // don't pile up.
            sqlite3_bind_double(update, 1, sqlite3_column_double(sums, 1));
            sqlite3_bind_double(update, 2, sqlite3_column_double(sums, 2));
            sqlite3_bind_int(update, 3, sqlite3_column_int(sums, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(sums);
        sqlite3_finalize(update);
        Exec(db, QStringLiteral("COMMIT"));
    }
    conn.Execute(zd::CountDropText(d, t));
}

BENCHMARK(BM_CountLoadAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawCountLoadAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
