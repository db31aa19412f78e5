// Opening the whole portfolio and all documents over 20,000 cheques, bonds and card
// payments on 2,000 collection vouchers (a third endorsed by payment vouchers, some at a
// bank for clearing), month names filled, against raw sqlite3 running the same selects over
// TUMEVRAKLAR and filling the two columns in a loop, and the view's own select, side by side.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "finance/lists/finanslistsql.h"
#include "finance/lists/portfoyler.h"
#include "finance/lists/tumevraklar.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Documents = 20000;
// Documents are dealt out by i % Vouchers, so each voucher gets 20000 / 2000 = 10 of them.
constexpr int Vouchers = 2000;
constexpr int Accounts = 200;
const QDate First(2024, 1, 1);

// The midnight time is a literal part of the format, so Day(30) gives "2024-01-31 00:00:00".
// RawFetchWithMonths parses exactly this shape, so the two formats must change together.
QString Day(int offset)
{
    return First.addDays(offset).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The period is filled once, on the first call, and the form is then shared by the benchmarks
// until the process ends. The filling connection is closed before the form is made.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        CreateWholePeriod(conn);
        QList<QVariantList> accounts, vouchers, payments, cheques, bonds, cards, lines, passed, clearing;
        for (int a = 1; a <= Accounts; ++a)
            accounts.append({a, QStringLiteral("C%1").arg(a, 4, 10, QLatin1Char('0')), QStringLiteral("Firma %1").arg(a)});
        for (int v = 1; v <= Vouchers; ++v) {
            vouchers.append({v, 1 + v % Accounts, Day(v % 365)});
            // The payment voucher with the same number belongs to another account and is ten days
            // later: v = 1 gives account 2 for the collection and account 9 for the payment. Both
            // formulas stay within 1 to 200, so each voucher finds its account.
            payments.append({v, 1 + (v + 7) % Accounts, Day(v % 365 + 10)});
        }
        for (int i = 0; i < Documents; ++i) {
            // The three kinds take turns and each table numbers its own rows from 1: i = 6, 7 and
            // 8 become cheque 3, bond 3 and card 3. An id therefore names a document only together
            // with its kind.
            const int id = i / 3 + 1;
            const int voucher = 1 + i % Vouchers;
            // Whole groups of three are taken, so endorsement falls on each kind equally: i = 9,
            // 10 and 11 are endorsed, 12 to 17 are not.
            const bool endorsed = i % 9 < 3;
            const bool cleared = i % 9 == 4;
            const int status = endorsed ? 3 : cleared ? 7 : 0;
            // The number comes from i + 1, so it is unique across all three tables, starting at
            // B00000001. Due days run from offset 30 to 749, that is 2024-01-31 to 2026-01-19,
            // which spreads the months and years to be filled.
            const QVariantList row{id, voucher, status, QStringLiteral("B%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                   10.0 + i % 113, Day(30 + i % 720)};
            switch (i % 3) {
            case 0: cheques.append(row); break;
            case 1: bonds.append(row); break;
            // The card insert has five parameters and no VADE, so the due date is cut off the row.
            default: cards.append(row.mid(0, 5)); break;
            }
            // The voucher line repeats the document's number and state, so the two tables agree.
            // ISLEM is 1 for a cheque, 2 for a bond and 3 for a card.
            lines.append({i + 1, voucher, 1 + i % 3, row.value(3), status});
            // The payment line carries the document's id, and 9 or 10 tells whether it is a
            // cheque's or a bond's, since the ids repeat between those tables.
            if (endorsed && i % 3 != 2)
                passed.append({i + 1, voucher, i % 3 == 0 ? 9 : 10, id});
            if (cleared && i % 3 == 0)
                clearing.append({i + 1, 1 + i % Vouchers, 1, id});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DOVIZID, DELETED) "
                                         "VALUES(?1, ?2, ?3, 0, 0)"), accounts);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARIGIRIS(KARTNO, CARIID, TARIH, DELETED) VALUES(?1, ?2, ?3, 0)"),
                          vouchers);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARICIKIS(KARTNO, CARIID, TARIH, DELETED) VALUES(?1, ?2, ?3, 0)"),
                          payments);
        for (const char* table : {"TBLCEKGIRIS", "TBLSENETGIRIS"})
            conn.ExecuteArray(QStringLiteral("INSERT INTO %1(ID, BASLIKID, STATUS, PORTFOYNO, TUTARI, VADE, DOVIZID) "
                                             "VALUES(?1, ?2, ?3, ?4, ?5, ?6, 0)").arg(QLatin1String(table)),
                              QLatin1String(table) == QLatin1String("TBLCEKGIRIS") ? cheques : bonds);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLVISAGIRIS(ID, BASLIKID, STATUS, PORTFOYNO, TUTARI) "
                                         "VALUES(?1, ?2, ?3, ?4, ?5)"), cards);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARIGIRISDETAY(ID, BASLIKID, ISLEM, PORTFOYNO, STATUS) "
                                         "VALUES(?1, ?2, ?3, ?4, ?5)"), lines);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARICIKISDETAY(ID, BASLIKID, ISLEM, EVRAKID) VALUES(?1, ?2, ?3, ?4)"),
                          passed);
        conn.Execute(QStringLiteral("INSERT INTO TBLBANKALAR(ID, KARTNO, BANKAKODU, BANKAADI, DOVIZID, DELETED) "
                                    "VALUES(1, 1, 'B1', 'Banka 1', 0, 0)"));
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBANKATAKAS(KARTNO, BANKAID, TARIH, DELETED) VALUES(?1, ?3, '") +
                              Day(400) + QStringLiteral("', 0)"),
                          [&] {
                              QList<QVariantList> headers;
                              for (const QVariantList& row : clearing)
                                  headers.append({row.value(0), row.value(1), row.value(2)});
                              return headers;
                          }());
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBANKATAKASDETAY(BASLIKID, ISLEM, EVRAKID) VALUES(?1, 1, ?3)"),
                          [&] {
                              QList<QVariantList> rows;
                              for (const QVariantList& row : clearing)
                                  rows.append({row.value(0), row.value(1), row.value(3)});
                              return rows;
                          }());
        // ANALYZE stores the table statistics that SQLite's planner uses to choose indexes. It has
        // to follow the inserts, or it would describe empty tables.
        conn.Execute(QStringLiteral("ANALYZE"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// The raw side: the statement's rows fetched, the due month's name and year written into
// each row from its VADE column.
int RawFetchWithMonths(const QString& sql)
{
    // Built anew on each call, so its setup and the preparing of the statement count in the raw
    // time.
    const RawPeriod raw;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw.db, text.constData(), -1, &stmt, nullptr);
    // The columns are found by name, whatever their case or position. The select must return all
    // three: a missing VADEAY or VADEYIL would leave -1, which is no valid index for the writes
    // below.
    int vade = -1, ay = -1, yil = -1;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QByteArray name = QByteArray(sqlite3_column_name(stmt, i)).toUpper();
        if (name == "VADE")
            vade = i;
        else if (name == "VADEAY")
            ay = i;
        else if (name == "VADEYIL")
            yil = i;
    }
    QList<QVariantList> fetched;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << RawColumn(stmt, i);
        // A VADE that is empty or of another shape gives an invalid date, whose month and year are
        // both 0.
        const QDate due = QDateTime::fromString(row.value(vade).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
        row[ay] = zd::VadeAyAdi(due.month());
        row[yil] = due.year();
        fetched << row;
    }
    sqlite3_finalize(stmt);
    return int(fetched.size());
}

// Nothing is paused, so making, showing and destroying the form are all timed. Main() runs before
// the loop to keep the filling of the period out of it.
void BM_Portfoyler(benchmark::State& state)
{
    Main();
    int rows = 0;
    for (auto _ : state) {
        zd::TportfoylerFrm list(&Main());
        list.SetIslemListe(zd::ptAll);
        list.show();
        rows = list.mainQ->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_RawPortfoyler(benchmark::State& state)
{
    Main();
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = RawFetchWithMonths(zd::PortfoyListSQL(zd::ptAll)));
    state.counters["rows"] = rows;
}

void BM_TumEvraklar(benchmark::State& state)
{
    Main();
    int rows = 0;
    for (auto _ : state) {
        zd::TtumEvraklarDlg dialog(&Main());
        dialog.show();
        rows = dialog.evrakQ->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_RawTumEvraklar(benchmark::State& state)
{
    Main();
    int rows = 0;
    // The order is added to the text here, so TumEvraklarSQL must name its source E and must not
    // end in an Order By of its own.
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = RawFetchWithMonths(zd::TumEvraklarSQL() + QStringLiteral(" Order By E.VADE")));
    state.counters["rows"] = rows;
}

// The view itself: every row stepped through, nothing kept.
void BM_RawTumEvraklarView(benchmark::State& state)
{
    Main();
    // Opened once outside the loop, so here only preparing, stepping and finalizing are timed.
    const RawPeriod raw;
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.db, "Select * from TUMEVRAKLAR", -1, &stmt, nullptr);
        // Cleared for each pass, so the counter shows the rows of one pass and not the sum of
        // five.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_Portfoyler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawPortfoyler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TumEvraklar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawTumEvraklar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawTumEvraklarView)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
