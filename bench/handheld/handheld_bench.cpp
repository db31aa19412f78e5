// The handheld's customer search and document cancel against raw sqlite3 calls on the same
// rows of one data file, side by side.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/cancellation.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/scriptedmessagesink.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kCustomers = 5000;
// This is also the number of seeded products, as line i sells product i.
constexpr int kInvoiceLines = 500;
// The raw cancel spells this ID out as 1 in its delete statements, so the two must change
// together.
constexpr int kInvoiceId = 1;

// The data file with 5,000 route customers and 500 products, open on the program's connection.
void PrepareData()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CreateAndOpenBenchDataFile();
    zd::CLocalTransaction transaction;
    for (int i = 1; i <= kCustomers; ++i) {
        // 7919 shares no factor with 5000, so the titles get each number from 0 to 4999 once but
        // out of ID order: customer 1 gets 02919. The search therefore has real sorting to do.
        zd::ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani, Satis) Values (?, ?, ?, ?, 0)"),
                         {i, QString::number(1000 + i), QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Müşteri Şirketi %1").arg((i * 7919) % kCustomers, 5, 10, QLatin1Char('0'))});
        zd::ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani, Satis) Values (?, ?, 'x', 0)"),
                         {i, QString::number(1000 + i)});
    }
    for (int i = 1; i <= kInvoiceLines; ++i) {
        for (const char* table : {"Stok", "TumStoklar"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, StokKodu, Satis) Values (?, ?, ?, 0)").arg(QLatin1String(table)),
                             {i, QString::number(9000 + i), QStringLiteral("S%1").arg(i)});
    }
    transaction.Commit();
}

// Opens a second connection on first use and keeps it for the rest of the run. Calling PrepareData
// first makes sure the file exists whichever benchmark runs first.
sqlite3* RawHandle()
{
    static sqlite3* db = [] {
        PrepareData();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        return handle;
    }();
    return db;
}

// A sale of one customer with 500 lines of different products, 2 parcels of 12 each.
void WriteInvoice()
{
    // The invoice is written on the program's connection and must be committed before the raw
    // connection can see it. Its ID is fixed, so each pass relies on the previous cancel having
    // removed it.
    zd::CLocalTransaction transaction;
    zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaTipi, MusteriID, Tutari, KDV, Iskonto1, Iskonto2, AraIslem) "
                                    "Values (?, 0, 1, 1000, 180, 0, 0, 0)"),
                     {kInvoiceId});
    for (int i = 1; i <= kInvoiceLines; ++i)
        zd::ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan) Values (?, ?, 2, 12)"),
                         {kInvoiceId, i});
    transaction.Commit();
}

void BM_TitleSearch_Lumak(benchmark::State& state)
{
    PrepareData();
    zd::CMusteriBulDialog dialog(0);
    dialog.show();
    QApplication::processEvents();
    // The edit is found by its object name, which is the control ID as text. The search word is in
    // lower case although the titles begin with a capital, and the check after the loop still
    // expects all 5,000.
    dialog.findChild<QLineEdit*>(QString::number(zd::CMusteriBulDialog::kIdUnvan))->setText(QStringLiteral("müşteri"));
    for (auto _ : state) {
        dialog.Listele(zd::CMusteriBulDialog::CArama::Unvan);
        // Pending events are handled inside the timed loop, so the work the search leaves in the
        // event queue counts too.
        QApplication::processEvents();
    }
    if (dialog.Liste()->GetItemCount() != kCustomers)
        state.SkipWithError("not every customer was listed");
}
BENCHMARK(BM_TitleSearch_Lumak)->Unit(benchmark::kMillisecond);

void BM_TitleSearch_Raw(benchmark::State& state)
{
    sqlite3* db = RawHandle();
    // SQLite's Like ignores case for ASCII letters only, so ü and ş must be spelled as in the
    // titles. The buffer outlives each statement, which allows binding it as SQLITE_STATIC.
    const QByteArray pattern = QStringLiteral("Müşteri%").toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "Select ID, DBIND, FirmaKodu, Unvani From Musteri Where Unvani Like ? Order By Unvani", -1,
                           &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        QStringList titles;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
            titles.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
        }
        sqlite3_finalize(stmt);
        rows = int(titles.size());
    }
    if (rows != kCustomers)
        state.SkipWithError("not every customer was read");
}
BENCHMARK(BM_TitleSearch_Raw)->Unit(benchmark::kMillisecond);

void BM_CancelInvoice_Lumak(benchmark::State& state)
{
    PrepareData();
    zd::CScriptedMessageSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        // A cancel deletes the invoice, so a new one is written before each pass with the clock
        // stopped.
        WriteInvoice();
        state.ResumeTiming();
        // Any result other than 1 marks the run as failed, so a cancel that did nothing is not
        // reported as a time.
        if (zd::DeleteFatura(kInvoiceId, 0) != 1)
            state.SkipWithError("cancel failed");
    }
}
BENCHMARK(BM_CancelInvoice_Lumak)->Unit(benchmark::kMillisecond);

void Exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The same reads and writes, each statement prepared once and reused.
void BM_CancelInvoice_Raw(benchmark::State& state)
{
    sqlite3* db = RawHandle();
    for (auto _ : state) {
        state.PauseTiming();
        WriteInvoice();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock before the first read, so the transaction does not have
        // to upgrade from a read lock midway.
        Exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* lines = nullptr;
        sqlite3_prepare_v2(db, "Select s.DBIND, d.Miktari, d.Carpan From FaturaDetay d Join Stok s On d.StokID = s.ID "
                               "Where d.FaturaID = ?", -1, &lines, nullptr);
        sqlite3_bind_int(lines, 1, kInvoiceId);
        sqlite3_stmt* stok = nullptr;
        sqlite3_stmt* tum = nullptr;
        sqlite3_prepare_v2(db, "Update Stok Set Satis = Satis + ? Where DBIND = ?", -1, &stok, nullptr);
        sqlite3_prepare_v2(db, "Update TumStoklar Set Satis = Satis + ? Where DBIND = ?", -1, &tum, nullptr);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // The counters are kept in single units: 2 parcels of 12 are 24, and the negative
            // value below takes them off again.
            const double quantity = sqlite3_column_double(lines, 1) * sqlite3_column_double(lines, 2);
            for (sqlite3_stmt* update : {stok, tum}) {
                sqlite3_bind_double(update, 1, -quantity);
                sqlite3_bind_text(update, 2, reinterpret_cast<const char*>(sqlite3_column_text(lines, 0)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_step(update);
                // The statement has to be reset before the next line's values can be bound to it.
                sqlite3_reset(update);
            }
        }
        // All three are finalized before COMMIT, which SQLite refuses while a write statement is
        // still running.
        sqlite3_finalize(lines);
        sqlite3_finalize(stok);
        sqlite3_finalize(tum);
        // 1180 is the invoice's Tutari of 1000 plus its KDV of 180. The literals match
        // WriteInvoice and must follow any change there.
        Exec(db, "Update Musteri Set Satis = Satis - 1180 Where DBIND = (Select DBIND From Musteri Where ID = 1)");
        Exec(db, "Update TumMusteriler Set Satis = Satis - 1180 Where DBIND = (Select DBIND From Musteri Where ID = 1)");
        // WriteInvoice creates an invoice of type 0, so these two deletes find nothing of its
        // making, but their cost is still measured. The lines go first because the subselect needs
        // the headers to find them.
        Exec(db, "Delete From FaturaDetay Where FaturaID In (Select ID From Fatura Where FaturaTipi = 13 And ToplamKoli = 1)");
        Exec(db, "Delete From Fatura Where FaturaTipi = 13 And ToplamKoli = 1");
        Exec(db, "Delete From FaturaDetay Where FaturaID = 1");
        Exec(db, "Delete From Fatura Where ID = 1");
        Exec(db, "COMMIT");
    }
}
BENCHMARK(BM_CancelInvoice_Raw)->Unit(benchmark::kMillisecond);

} // namespace
