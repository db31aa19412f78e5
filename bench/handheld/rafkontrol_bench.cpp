// "Tamam" of the shelf check on 5,000 products, against raw sqlite3 inserting the same rows with
// one prepared statement in one transaction.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/rafkontrol.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Times the dialog's save and a hand-written insert loop over the same products. Prepare fills the
// data file on its first call and gives both benchmarks one raw handle, through which they clear
// and count RAFKONTROL outside the timed span. Each iteration thus starts from an empty table, and
// the row count of the last one decides whether the run is reported as an error.
constexpr int kProducts = 5000;
constexpr int kMusteri = 7;
constexpr int kAdres = 2;

sqlite3* Prepare()
{
    // A static local runs the lambda on the first call alone, so the second benchmark reuses the
    // filled file and the open handle.
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        // i % 20 spreads the products over KOD0 to KOD19, 250 products to each code.
        for (int i = 1; i <= kProducts; ++i)
            zd::ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (ID, StokKodu, Cinsi, OzelKod1) Values (?, ?, ?, ?)"),
                             {i, QStringLiteral("S%1").arg(i), QStringLiteral("Ürün %1").arg(i),
                              QStringLiteral("KOD%1").arg(i % 20)});
        // The commit has to precede the reads on the raw handle: another connection does not see
        // rows that are still uncommitted.
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // Lets this handle wait up to 60 seconds for another connection's lock instead of getting
        // SQLITE_BUSY at once.
        sqlite3_busy_timeout(handle, 60000);
        return handle;
    }();
    return db;
}

int Rows(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "Select Count(*) From RAFKONTROL", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const int rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return rows;
}

void Clear(sqlite3* db)
{
    sqlite3_exec(db, "Delete From RAFKONTROL", nullptr, nullptr, nullptr);
}

void BM_RafKontrolTamam_Lumak(benchmark::State& state)
{
    sqlite3* db = Prepare();
    int rows = 0;
    for (auto _ : state) {
        // Opening and closing the dialog are not timed: only "Tamam" is.
        state.PauseTiming();
        Clear(db);
        auto dialog = std::make_unique<zd::CRafKontrolDialog>();
        dialog->SetMusteri(kMusteri, kAdres);
        dialog->show();
        // Handles the events that show() queued while the clock is stopped, so they are not
        // charged to accept().
        QApplication::processEvents();
        state.ResumeTiming();
        dialog->accept();
        state.PauseTiming();
        rows = Rows(db);
        // The dialog is destroyed before the clock restarts. The clock must be running at the end
        // of the body, because the next round begins by pausing it and the library stops it after
        // the last one.
        dialog.reset();
        state.ResumeTiming();
    }
    if (rows != kProducts)
        state.SkipWithError("not every product was written");
}
BENCHMARK(BM_RafKontrolTamam_Lumak)->Unit(benchmark::kMillisecond);

void BM_RafKontrolTamam_Raw(benchmark::State& state)
{
    sqlite3* db = Prepare();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(db);
        state.ResumeTiming();
        // BEGIN, both prepares and COMMIT lie inside the timed span, so the raw figure includes
        // the cost of the transaction and not just of the inserts.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "Select ID From TumStoklar Order By ID", -1, &select, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO RAFKONTROL (ADRESID, MusteriID, UrunID, Var, Miktar, RakipUrun, RakipFiat, "
                           "RakipUrun2, RakipFiat2, RakipUrun3, RakipFiat3) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        // The open select reads TumStoklar while the insert writes RAFKONTROL, so the new rows
        // cannot disturb the read.
        while (sqlite3_step(select) == SQLITE_ROW) {
            sqlite3_bind_int(insert, 1, kAdres);
            sqlite3_bind_int(insert, 2, kMusteri);
            sqlite3_bind_int(insert, 3, sqlite3_column_int(select, 0));
            sqlite3_bind_int(insert, 4, 0);
            // Parameters 5 to 11 are the seven columns from Miktar to RakipFiat3.
            for (int column = 5; column <= 11; ++column)
                sqlite3_bind_double(insert, column, 0.0);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can be bound and run again for the next
            // product.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(select);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        rows = Rows(db);
        state.ResumeTiming();
    }
    if (rows != kProducts)
        state.SkipWithError("not every product was written");
}
BENCHMARK(BM_RafKontrolTamam_Raw)->Unit(benchmark::kMillisecond);

} // namespace
