// The data-access layer against raw sqlite3 calls on the same file, side by side:
// opening a large query, many statements in one transaction, and an array insert.
#include "framework/data/basedatamod.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Pairs of benchmarks do the same job on one temporary SQLite file, through a raw handle and
// through the library's connection. BUYUK is the large table that is only read after it is filled,
// while YAZ is the one written to and emptied before each round. The benchmarks call PrepareData
// first, so any of them can be run alone or in any order. The raw handle and the library's
// connections are separate connections to the file, so a write transaction on one has to end
// before another can write.
constexpr int OpenRows = 100000;
constexpr int InsertStatements = 10000;
constexpr int ArrayRows = 100000;

QTemporaryDir& Folder()
{
    // Created on first use and removed with its contents when the static is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

QString DatabaseFile() { return Folder().filePath(QStringLiteral("bench.db")); }

sqlite3* RawHandle()
{
    static sqlite3* db = [] {
        sqlite3* h = nullptr;
        sqlite3_open(DatabaseFile().toUtf8().constData(), &h);
        // In WAL mode readers and a writer on different connections don't block each other. The
        // mode is stored in the file, so it holds for the other connections too.
        sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        return h;
    }();
    return db;
}

zd::Connection& Conn()
{
    static zd::Connection conn;
    // The settings are written only while the connection is closed, so a call on an open
    // connection just returns it.
    if (!conn.IsOpen()) {
        conn.Settings().driver = zd::DbDriver::SQLite;
        conn.Settings().database = DatabaseFile();
    }
    return conn;
}

void PrepareData()
{
    zd::Connection& c = Conn();
    c.Execute(QStringLiteral(
        "Create Table IF NOT EXISTS BUYUK(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
        "STOKKODU NVARCHAR(20) COLLATE TURKISH_CI, CINSI NVARCHAR(60) COLLATE TURKISH_CI, BIRIM NVARCHAR(10), "
        "ACIKLAMA NVARCHAR(100), MIKTAR NUMERIC(18, 8), FIYAT NUMERIC(18, 8), TUTAR NUMERIC(18, 8), TARIH DATETIME);"
        "Create Table IF NOT EXISTS YAZ(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
        "AD NVARCHAR(40), TUTAR NUMERIC(18, 8))"));
    // A count that already equals OpenRows means an earlier benchmark filled the table, and the
    // slow insert is skipped.
    if (c.Fetch(QStringLiteral("Select Count(*) From BUYUK")).rows.front().value(0).toInt() == OpenRows) return;
    QList<QVariantList> rows;
    rows.reserve(OpenRows);
    // Row 7 is STK000007, amount 3.5, price 12.75 and total 44.625, dated 8 January 2024. The
    // total is the product of the other two, as 0.5 * 12.75 = 6.375. Dates start again after 365
    // rows.
    for (int i = 0; i < OpenRows; ++i)
        rows.append({i, QStringLiteral("STK%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Ürün cinsi açıklaması %1").arg(i), QStringLiteral("ADET"),
                     QStringLiteral("Depo %1 rafı").arg(i % 50), i * 0.5, 12.75, i * 6.375,
                     QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(10, 0))});
    c.ExecuteArray(QStringLiteral("Insert Into BUYUK(KARTNO, STOKKODU, CINSI, BIRIM, ACIKLAMA, MIKTAR, FIYAT, TUTAR, "
                                  "TARIH) Values(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   rows);
}

void EmptyYaz(benchmark::State& state)
{
    // Call this inside the timed loop and before a transaction is opened there. The delete goes
    // through Conn(), so it must be finished before another connection starts to write.
    // AUTOINCREMENT numbers carry on from the last round.
    state.PauseTiming();
    Conn().Execute(QStringLiteral("Delete From YAZ"));
    state.ResumeTiming();
}

void BM_OpenRawSqlite(benchmark::State& state)
{
    PrepareData();
    sqlite3* db = RawHandle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "Select * From BUYUK", -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        // Every value is fetched and added to a sum that is handed to DoNotOptimize, so the
        // compiler can't drop the reads.
        qint64 touched = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: touched += sqlite3_column_int64(st, i); break;
                case SQLITE_FLOAT: touched += qint64(sqlite3_column_double(st, i)); break;
                // Only the first byte and the length are used, so the text is fetched but not
                // scanned. An empty text still has its closing zero to read, and NULL goes to the
                // default case.
                case SQLITE_TEXT: touched += reinterpret_cast<const char*>(sqlite3_column_text(st, i))[0] +
                                             sqlite3_column_bytes(st, i); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_OpenRawSqlite)->Unit(benchmark::kMillisecond);

void BM_OpenDataSet(benchmark::State& state)
{
    PrepareData();
    zd::TQuery q(&Conn());
    // The text is set once, so a round times only opening, counting and closing.
    q.SetSQLText(QStringLiteral("Select * From BUYUK"));
    for (auto _ : state) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
}
BENCHMARK(BM_OpenDataSet)->Unit(benchmark::kMillisecond);

QByteArray InsertText(int i)
{
    // The first arg replaces both %1 marks and the second fills %2: for 3 the values are 3, 'Cari
    // hesap 3', 3.75. The three benchmarks that use it build the text inside the timed loop.
    return QStringLiteral("Insert Into YAZ(KARTNO, AD, TUTAR) Values(%1, 'Cari hesap %1', %2)")
        .arg(i)
        .arg(i * 1.25)
        .toUtf8();
}

void BM_InsertRawExec(benchmark::State& state)
{
    PrepareData();
    sqlite3* db = RawHandle();
    for (auto _ : state) {
        EmptyYaz(state);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < InsertStatements; ++i)
            sqlite3_exec(db, InsertText(i).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_InsertRawExec)->Unit(benchmark::kMillisecond);

void BM_InsertInScope(benchmark::State& state)
{
    PrepareData();
    zd::Connection& c = Conn();
    for (auto _ : state) {
        EmptyYaz(state);
        // The scope lives for one round. It opens after the table is emptied and must commit
        // before the next round's delete.
        zd::TransactionScope scope(c);
        for (int i = 0; i < InsertStatements; ++i) c.Execute(QString::fromUtf8(InsertText(i)));
        scope.Commit();
    }
}
BENCHMARK(BM_InsertInScope)->Unit(benchmark::kMillisecond);

void BM_InsertExecQueryInScope(benchmark::State& state)
{
    PrepareData();
    zd::TBaseDataModule dm;
    // The module has its own connection, which needs the settings of Conn() to reach the same file
    // before the first statement.
    dm.conn().Settings() = Conn().Settings();
    for (auto _ : state) {
        EmptyYaz(state);
        zd::TransactionScope scope(dm.conn());
        for (int i = 0; i < InsertStatements; ++i) dm.ExecQuery(QString::fromUtf8(InsertText(i)));
        scope.Commit();
    }
}
BENCHMARK(BM_InsertExecQueryInScope)->Unit(benchmark::kMillisecond);

void BM_ArrayRawPrepared(benchmark::State& state)
{
    PrepareData();
    sqlite3* db = RawHandle();
    for (auto _ : state) {
        EmptyYaz(state);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "Insert Into YAZ(KARTNO, AD, TUTAR) Values(?, ?, ?)", -1, &st, nullptr);
        // The longest name, 'Cari hesap 99999', takes 16 characters and a closing zero, so 32
        // bytes are enough. The buffer is reused for each row, which is why the bind below asks
        // for a copy.
        char name[32];
        for (int i = 0; i < ArrayRows; ++i) {
            const int n = snprintf(name, sizeof name, "Cari hesap %d", i);
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, name, n, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 1.25);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_ArrayRawPrepared)->Unit(benchmark::kMillisecond);

void BM_ArrayStatement(benchmark::State& state)
{
    PrepareData();
    QList<QVariantList> rows;
    rows.reserve(ArrayRows);
    // The rows are built before the loop, so their cost is not timed. Their values stand in the
    // order in which the names appear in the statement.
    for (int i = 0; i < ArrayRows; ++i) rows.append({i, QStringLiteral("Cari hesap %1").arg(i), i * 1.25});
    for (auto _ : state) {
        EmptyYaz(state);
        Conn().ExecuteArray(QStringLiteral("Insert Into YAZ(KARTNO, AD, TUTAR) Values(:KARTNO, :AD, :TUTAR)"), rows);
    }
}
BENCHMARK(BM_ArrayStatement)->Unit(benchmark::kMillisecond);

}  // namespace
