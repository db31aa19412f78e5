// Opening "Müşteriler Listesi" on 2,000 route customers with 20,000 documents and 5,000 visits,
// against raw sqlite3 calls computing the same cells.
#include "bench/handheld/benchdatafile.h"
#include "bench/handheld/rawcells.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/musterilistesi.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Only the customer count is checked after the runs. The other two set how many rows the totals
// have to be gathered from.
constexpr int kCustomers = 2000;
constexpr int kDocuments = 20000;
constexpr int kVisits = 5000;

// Route customers under IDs 1..2000, their full-list rows under 10001..12000; documents of
// every type, returns under the full-list IDs as the handheld stores them.
sqlite3* Prepare()
{
    // Filled once for both benchmarks and committed before the raw handle opens, so that handle
    // sees all the rows.
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kCustomers; ++i) {
            // Balances run from -30 to 33 in steps of 10.5, so both letters of the balance column
            // occur.
            zd::ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani, Bakiye, Tahsilat) Values (?, ?, ?, ?, ?)"),
                             {i, QString::number(5000 + i), QStringLiteral("Müşteri %1").arg(i), (i % 7) * 10.5 - 30,
                              (i % 3) * 4.25});
            // The two rows of a customer share only the DBIND, which makes it the one way from a
            // route ID to the ID its returns are stored under.
            zd::ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (?, ?, ?)"),
                             {10000 + i, QString::number(5000 + i), QStringLiteral("Müşteri %1").arg(i)});
        }
        for (int i = 0; i < kDocuments; ++i) {
            const int tipi = i % 9;
            // Each customer gets ten documents, 2,000 apart in i. As 2000 % 9 is 2, their types
            // move on by two each time, so all nine types occur for everyone.
            const int musteri = 1 + (i * 37) % kCustomers;
            zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (MusteriID, FaturaTipi, Tutari, KDV) Values (?, ?, ?, ?)"),
                             {tipi == 1 || tipi == 5 ? 10000 + musteri : musteri, tipi, 100.0 + i % 50, 18.0});
        }
        for (int i = 0; i < kVisits; ++i)
            zd::ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (MusteriID) Values (?)"), {1 + (i * 13) % kCustomers});
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        return handle;
    }();
    return db;
}

void BM_MusteriListesi_Lumak(benchmark::State& state)
{
    Prepare();
    int rows = 0;
    for (auto _ : state) {
        zd::CMusteriListesiDialog dialog;
        dialog.show();
        // Lets the events posted by show() run inside the timed pass, before the list is counted.
        QApplication::processEvents();
        rows = dialog.Liste()->GetItemCount();
    }
    if (rows != kCustomers)
        state.SkipWithError("not every customer was listed");
}
BENCHMARK(BM_MusteriListesi_Lumak)->Unit(benchmark::kMillisecond);

// One statement joining a grouped total per source, rows reversed, the same texts.
void BM_MusteriListesi_Raw(benchmark::State& state)
{
    sqlite3* db = Prepare();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Each source is grouped before it is joined. Joined row by row, two visits and eight
        // documents would make sixteen rows and multiply the sums. Min(ID) keeps one full-list row
        // per DBIND for the same reason, and t has to precede r, which joins on its ID. Type 5
        // adds to the returns and type 1 takes away, while type 8 enters no total.
        sqlite3_prepare_v2(db,
                           "Select m.ID, m.Unvani, m.Bakiye, m.Tahsilat, Coalesce(z.n, 0), Coalesce(s.satis, 0), "
                           "Coalesce(r.iade, 0), Coalesce(s.alis, 0) From Musteri m "
                           "Left Join (Select MusteriID, Count(*) As n From Ziyaret Group By MusteriID) z On z.MusteriID = m.ID "
                           "Left Join (Select MusteriID, Sum(Case When FaturaTipi In (0, 2, 3) Then Tutari + KDV Else 0 End) As satis, "
                           " Sum(Case When FaturaTipi In (4, 6, 7) Then Tutari + KDV Else 0 End) As alis "
                           " From Fatura Group By MusteriID) s On s.MusteriID = m.ID "
                           "Left Join (Select DBIND, Min(ID) As tid From TumMusteriler Group By DBIND) t On t.DBIND = m.DBIND "
                           "Left Join (Select MusteriID, Sum(Case FaturaTipi When 5 Then Tutari + KDV When 1 Then -(Tutari + KDV) "
                           " Else 0 End) As iade From Fatura Group By MusteriID) r On r.MusteriID = t.tid "
                           "Order By m.ID Desc",
                           -1, &stmt, nullptr);
        QList<QStringList> cells;
        double toplam = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const double bakiye = sqlite3_column_double(stmt, 2);
            const double tahsilat = sqlite3_column_double(stmt, 3);
            const double satis = sqlite3_column_double(stmt, 5);
            const double iade = sqlite3_column_double(stmt, 6);
            const double alis = sqlite3_column_double(stmt, 7);
            // Customer 1 has ten documents of 118 each: four sales make 472, three purchases 354,
            // and the returns cancel out at 0. With a balance of -19.5 and 4.25 collected, the
            // result is -19.5 - 0 - 354 - 4.25 + 472 = 94.25.
            const double genel = bakiye - iade - alis - tahsilat + satis;
            toplam += genel;
            // Amounts are printed without their sign, so the letter carries it: the balance shows
            // B from zero up, the closing figure A. Returns can be negative too, and there the
            // sign survives only in the closing figure.
            cells.append({QString::number(sqlite3_column_int(stmt, 4)),
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                          Cell(bakiye >= 0 ? "%10.02f B" : "%10.02f A", std::abs(bakiye)), Cell("%10.02f", satis),
                          Cell("%10.02f", std::abs(iade)), Cell("%10.02f", alis), Cell("%10.02f", tahsilat),
                          Cell(genel >= 0 ? "%10.02f A" : "%10.02f B", std::abs(genel))});
        }
        sqlite3_finalize(stmt);
        // The grand total is formatted once per pass and kept from being optimized away.
        benchmark::DoNotOptimize(Cell(toplam >= 0 ? "%10.02f A" : "%10.02f B", std::abs(toplam)));
        rows = int(cells.size());
    }
    if (rows != kCustomers)
        state.SkipWithError("not every customer was read");
}
BENCHMARK(BM_MusteriListesi_Raw)->Unit(benchmark::kMillisecond);

} // namespace
