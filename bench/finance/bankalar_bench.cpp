// Opening the movements of one bank card in the bank list, with the running balance, over
// 100,000 bank documents of four cards, against raw sqlite3 selecting the same rows from
// BANKAHAREKET and summing them in a loop, side by side.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "finance/bank/bankalar.h"
#include "framework/data/basetable.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Documents = 100000;
constexpr int Cards = 4;
const QDate First(2024, 1, 1);
// One INSERT text is reused for all six tables with just the name replaced, so a table added here
// must have the same columns.
const char* const Kinds[] = {"TBLBANKANAKITGIRIS", "TBLBANKANAKITCIKIS", "TBLBANKAGELENHAVALE", "TBLBANKAGIDENHAVALE",
                             "TBLBANKATAHSILAT", "TBLBANKAODEME"};

BenchMain& Main()
{
    // Built on first use and kept for both benchmarks, so the documents are loaded once. The
    // benchmarks only read, so no restore is needed between iterations.
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        // The list reads the documents lying at the bank too: the whole schema with its views.
        CreateBenchPeriod(conn, {});
        CreateWholePeriod(conn);
        for (int card = 1; card <= Cards; ++card)
            conn.Execute(QStringLiteral("INSERT INTO TBLBANKALAR(ID, KARTNO, BANKAKODU, BANKAADI, DOVIZID, DELETED) "
                                        "VALUES(%1, %1, 'B%1', 'Banka %1', 0, 0)").arg(card));
        QList<QVariantList> rows[std::size(Kinds)];
        for (int i = 0; i < Documents; ++i) {
            const QDateTime day(First.addDays(i % 365), QTime(0, 0));
            // Document i goes to table i % 6, while the card changes every seven documents, so
            // each card gets all six kinds. Card 1 receives 25,004 of them. The seconds added to
            // KAYITTARIHI give documents of one day an order, and KARTNO is unique across the
            // tables.
            rows[i % std::size(Kinds)].append({i + 1, QStringLiteral("B%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                                               day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                                               day.addSecs(i % 3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                               1 + (i / 7) % Cards, 10.0 + i % 97});
        }
        for (size_t k = 0; k < std::size(Kinds); ++k)
            conn.ExecuteArray(QStringLiteral("INSERT INTO %1(KARTNO, BELGENO, TARIH, KAYITTARIHI, BANKAID, TUTARI, "
                                             "ACIKLAMA, YIL, AY, DELETED) VALUES(?1, ?2, ?3, ?4, ?5, ?6, 'Hareket', 2024, 1, 0)")
                                  .arg(QLatin1String(Kinds[k])),
                              rows[k]);
        // Statistics are gathered after the load, so the query planner sees the real row counts.
        conn.Execute(QStringLiteral("ANALYZE"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_BankaHareketleri(benchmark::State& state)
{
    zd::TBankalarFrm list(&Main());
    list.show();
    // The raw side selects BANKAID = 1, so the list has to stand on that card for the row counts
    // to match.
    list.mainQ->First();
    for (auto _ : state) {
        list.OpenHareketler();
        benchmark::DoNotOptimize(list.hareketQ->RecordCount());
    }
    state.counters["rows"] = list.hareketQ->RecordCount();
}

void BM_RawBankaHareketleri(benchmark::State& state)
{
    Main();
    const RawPeriod raw;
    // Positions matter below: 8 is DURUM, 11 is GIREN and 12 is CIKAN. The sort order matters as
    // well, since a running balance depends on the sequence of rows.
    const QByteArray text = "Select ISLEMADI, KAYITTARIHI, TARIH, ACIKLAMA, KARTNO, YIL, AY, BELGENO, DURUM, ISLEM, "
                            "ISLEM, GIREN, CIKAN FROM BANKAHAREKET Where BANKAID = 1 ORDER BY TARIH, KAYITTARIHI";
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing happens inside the loop, so compiling the query is part of the measured time.
        sqlite3_prepare_v2(raw.db, text.constData(), -1, &stmt, nullptr);
        QList<QVariantList> fetched;
        double balance = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << RawColumn(stmt, i);
            // A NULL amount reads as 0 here. The sum so far replaces DURUM in the row: 100 in and
            // then 30 out gives 100 and then 70.
            balance += sqlite3_column_double(stmt, 11) - sqlite3_column_double(stmt, 12);
            row[8] = balance;
            fetched << row;
        }
        sqlite3_finalize(stmt);
        rows = int(fetched.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_BankaHareketleri)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RawBankaHareketleri)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
