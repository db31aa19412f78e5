// Opening the line dialog with its product lists filled from 10,000 stocks, against raw
// sqlite3 reading the same two columns into two sorted string lists.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/sales/urundetaydialog.h"
#include "platform/text/turkish.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Compares opening a dialog that fills product combo boxes with reading and sorting the codes and
// names directly. PrepareData writes the stocks once for both benchmarks, each of which then
// checks its final count against kStocks. The dialog side takes its count from the name combo box,
// the raw side from the list of names.
constexpr int kStocks = 10000;

// Codes and names in an order of their own, so that both lists need sorting.
void PrepareData()
{
    // Both benchmarks call this, and the flag makes every call after the first return at once, so
    // the file is not filled twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    CreateAndOpenBenchDataFile();
    zd::CLocalTransaction transaction;
    zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (STOKDOLDUR, SILME, FIATDEGIS, ISKONTO, OPSIYON) "
                                    "Values (1, 136, 1, 1, 1)"));
    for (int i = 0; i < kStocks; ++i) {
        // 7919 shares no factor with 10,000, so k takes each value from 0 to 9999 once, in
        // scattered order: 0, 7919, 5838, 3757. The name counts down from k, so i = 1 gives P07919
        // and "Ürün 02081", and the two lists sort in opposite orders. The five-digit padding
        // makes text order equal number order.
        const int k = (i * 7919) % kStocks;
        // This text is the key that ties a stock to its unit row: DBIND here and STOKNO in
        // BIRIMLEREX.
        const QString dbind = QString::number(10000 + i);
        zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (DBIND, StokKodu, Cinsi, Birimi, Miktar) Values (?, ?, ?, "
                                        "'ADET', 100)"),
                         {dbind, QStringLiteral("P%1").arg(k, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Ürün %1").arg(kStocks - k, 5, 10, QLatin1Char('0'))});
        zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX (STOKNO, BIRIMADI, CARPAN, SATISFIYATI) "
                                        "Values (?, 'ADET', 1, 5)"),
                         {dbind});
    }
    transaction.Commit();
}

void BM_OpenUrunDetay_Lumak(benchmark::State& state)
{
    PrepareData();
    int count = 0;
    for (auto _ : state) {
        // Construction, show, hide and destruction all fall within the timed iteration. The count
        // is read while the dialog and its combo box still exist.
        zd::CUrunDetayDialog dialog;
        dialog.show();
        count = dialog.Control<QComboBox>(zd::CUrunDetayDialog::kIdCinsi)->count();
        dialog.hide();
    }
    if (count != kStocks)
        state.SkipWithError("not every product was listed");
}
BENCHMARK(BM_OpenUrunDetay_Lumak)->Unit(benchmark::kMillisecond);

void BM_OpenUrunDetay_Raw(benchmark::State& state)
{
    PrepareData();
    sqlite3* db = nullptr;
    // A read-only open does not create a missing file, so PrepareData has to come first.
    sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qsizetype count = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "Select StokKodu, Cinsi From Stok", -1, &stmt, nullptr);
        QStringList kodlar;
        QStringList adlar;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The column pointer becomes invalid with the next step; fromUtf8 takes a copy.
            kodlar.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
            adlar.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        }
        sqlite3_finalize(stmt);
        // The lists are sorted independently, after which equal positions no longer belong to the
        // same product. The sorting is timed with the reading.
        zd::TurkishSort(kodlar);
        zd::TurkishSort(adlar);
        count = adlar.size();
    }
    // Each iteration has finalized its statement by now; sqlite3_close refuses a connection that
    // still has one open.
    sqlite3_close(db);
    if (count != kStocks)
        state.SkipWithError("not every product was read");
}
BENCHMARK(BM_OpenUrunDetay_Raw)->Unit(benchmark::kMillisecond);

} // namespace
