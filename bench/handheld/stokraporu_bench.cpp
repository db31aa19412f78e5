// Opening "Araç Envanteri" and "Yükleme Raporu" on 5,000 vehicle stocks, against raw sqlite3
// reading the same rows and formatting the same cells.
#include "bench/handheld/benchdatafile.h"
#include "bench/handheld/rawcells.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/stock/aracenvanteridialog.h"
#include "handheld/stock/yuklemeraporudialog.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Measures two stock lists that share one filled Stok table. OpenDialog is instantiated per dialog
// type and times construction, display and destruction; ReadRaw takes the query, a number
// formatter and a direction, so one loop stands in for either list. Both check after the loop that
// the last iteration delivered all kStoklar rows.
constexpr int kStoklar = 5000;

sqlite3* Prepare()
{
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kStoklar; ++i) {
            // Every fifth stock has no Yukleme, so the NULL case is covered. For i = 5 the row is
            // S000005 with Miktar 15, Yukleme NULL and Satis 2.5, which the queries turn into a
            // Depo of 12.5. Miktar is at least 10 and Satis at most 6, so Depo stays positive.
            zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (StokKodu, Cinsi, Miktar, Yukleme, Satis) Values (?, ?, ?, ?, ?)"),
                             {QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Ürün %1").arg(i),
                              10.0 + i % 90, i % 5 == 0 ? QVariant() : QVariant(10.0 + i % 90), (i % 13) * 0.5});
        }
        // The rows must be committed before the raw connection can read them.
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        return handle;
    }();
    return db;
}

// Dialog needs a default constructor and a Liste() that reports its item count.
template <class Dialog>
void OpenDialog(benchmark::State& state)
{
    Prepare();
    int rows = 0;
    for (auto _ : state) {
        Dialog dialog;
        dialog.show();
        QApplication::processEvents();
        rows = dialog.Liste()->GetItemCount();
    }
    if (rows != kStoklar)
        state.SkipWithError("not every stock was listed");
}

// The query of the dialog on raw sqlite3, each number formatted as the list shows it.
void ReadRaw(benchmark::State& state, const char* sql, QString (*miktar)(double), bool reversed)
{
    // The query must return two text columns followed by three numbers, in that order, since the
    // cells are read by position. miktar is a plain function pointer, so the formatter passed in
    // cannot capture anything.
    sqlite3* db = Prepare();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        QList<QStringList> cells;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // sqlite3_column_double returns 0.0 for NULL, so a missing Yukleme is formatted as
            // zero even where the query does not replace it.
            cells.append({Text(stmt, 0), Text(stmt, 1), miktar(sqlite3_column_double(stmt, 2)),
                          miktar(sqlite3_column_double(stmt, 3)), miktar(sqlite3_column_double(stmt, 4))});
        }
        sqlite3_finalize(stmt);
        // Reversing happens inside the timed loop, so it counts towards the raw time.
        if (reversed)
            std::reverse(cells.begin(), cells.end());
        rows = int(cells.size());
        benchmark::DoNotOptimize(cells);
    }
    if (rows != kStoklar)
        state.SkipWithError("not every stock was read");
}

void BM_AracEnvanteri_Lumak(benchmark::State& state)
{
    OpenDialog<zd::CAracEnvanteriDialog>(state);
}
BENCHMARK(BM_AracEnvanteri_Lumak)->Unit(benchmark::kMillisecond);

void BM_AracEnvanteri_Raw(benchmark::State& state)
{
    // Values strictly between 0 and 0.0001 become an unpadded "0.000"; the rest, zero included,
    // are padded to ten characters, so 12.5 gives "    12.500".
    ReadRaw(state, "Select StokKodu, Cinsi, Miktar - Satis As Depo, Yukleme, Satis From Stok",
            [](double value) { return value > 0 && value < 0.0001 ? QStringLiteral("0.000") : Cell("%10.03f", value); },
            false);
}
BENCHMARK(BM_AracEnvanteri_Raw)->Unit(benchmark::kMillisecond);

void BM_YuklemeRaporu_Lumak(benchmark::State& state)
{
    OpenDialog<zd::CYuklemeRaporu>(state);
}
BENCHMARK(BM_YuklemeRaporu_Lumak)->Unit(benchmark::kMillisecond);

void BM_YuklemeRaporu_Raw(benchmark::State& state)
{
    // Here the width is eight and tiny values get no case of their own: 12.5 gives "  12.500". The
    // last argument puts the row read last at the top.
    ReadRaw(state,
            "Select StokKodu, Cinsi, S.Miktar - Satis As Depo, Coalesce(S.Yukleme, 0) As Yukleme, Satis From Stok S",
            [](double value) { return Cell("%8.03f", value); }, true);
}
BENCHMARK(BM_YuklemeRaporu_Raw)->Unit(benchmark::kMillisecond);

} // namespace
