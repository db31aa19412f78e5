// A report page of 100,000 rows (the query opened, the grid built) and one find-panel
// filter over it, against raw sqlite3 fetching the same rows and running the same
// condition in SQL, side by side.
#include "bench/benchperiod.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "reports/reportsystem/raporex.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Rows = 100000;
// Two of the seven names contain "ank" when case is ignored, Ankara and Sankaya. Remainders 0 and
// 4 of r % 7 occur 14,286 times each, so the raw LIKE keeps 28,572 rows.
const char* const kCities[] = {"Ankara", "İzmir", "Bursa", "Adana", "Sankaya", "Konya", "Trabzon"};

BenchMain& Main()
{
    // The period is created, filled and closed through a separate connection before the main form
    // is made, so the form starts on a finished database. The static runs this once for both
    // benchmarks.
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        conn.Execute(QStringLiteral("CREATE TABLE SATIR(ID INTEGER, KOD TEXT, AD TEXT, TUTAR FLOAT)"));
        QList<QVariantList> rows;
        for (int r = 0; r < Rows; ++r)
            rows.append({r, QStringLiteral("K%1").arg(r, 6, 10, QLatin1Char('0')),
                         QString::fromUtf8(kCities[r % 7]) + QStringLiteral(" Şube %1").arg(r % 50), r * 0.25});
        conn.ExecuteArray(QStringLiteral("INSERT INTO SATIR VALUES(?, ?, ?, ?)"), rows);
        conn.Close();
        auto made = zd::MakeMainForm<BenchMain>();
        // the data module learns its server type when it connects
        made->DataMod()->conn().Open();
        zd::CreateRoutineLibrary();
        return made;
    }();
    return *main;
}

const QString kSelect = QStringLiteral("SELECT * FROM SATIR");

void BM_ReportPageAndFindPanel(benchmark::State& state)
{
    // One window serves all iterations, so its construction is not timed, while a report page is
    // created anew in each.
    zd::TraporExFrm window(&Main());
    window.resize(1200, 700);
    qsizetype kept = 0;
    for (auto _ : state) {
        window.CreateReport(QString(), kSelect, QStringLiteral("KOD;AD;TUTAR"), QStringLiteral("Kod;Ad;Tutar"), 0);
        QWidget* tab = window.raporPage->currentWidget();
        auto* rows = tab->findChild<zd::TcxVerticalGrid*>();
        // Rows are indexed from zero, so the text goes into the second entry. AD is second in the
        // field list above, and it is the column the raw side filters.
        rows->Rows()[1]->SetValue(QStringLiteral("ANK"));
        tab->findChild<QPushButton*>()->click();
        // The click runs its slots before it returns, and the count is taken straight after it. It
        // must also be read before the page is closed below.
        kept = window.FrontPage()->G->View().ViewRecords().size();
        state.PauseTiming();
        // Raising the tab bar's own signal closes the page the way a user would. The close is left
        // out of the time, and it keeps pages from piling up between iterations.
        emit window.raporPage->tabCloseRequested(window.raporPage->currentIndex());
        state.ResumeTiming();
    }
    state.counters["rows"] = Rows;
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_ReportPageAndFindPanel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every row of every column read, then the rows whose name contains the text.
void BM_RawFetchAndLike(benchmark::State& state)
{
    // Called for its effect: the table must exist before the raw handle reads it, even when this
    // benchmark runs alone.
    Main();
    RawPeriod raw;
    qsizetype kept = 0;
    // Steps through a statement and returns its row count. Texts are turned into QString and other
    // values read as double, so the raw side pays for the conversion of each cell and not just for
    // stepping.
    const auto fetch = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.db, sql, -1, &stmt, nullptr);
        qsizetype count = 0;
        QString text;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
            ++count;
        }
        sqlite3_finalize(stmt);
        return count;
    };
    // The two fetches stand for the two halves of the report side: first the whole table is
    // opened, then the filter is applied. Only the second count is reported as kept.
    for (auto _ : state) {
        fetch("SELECT * FROM SATIR");
        kept = fetch("SELECT * FROM SATIR WHERE AD LIKE '%ank%'");
    }
    state.counters["rows"] = Rows;
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_RawFetchAndLike)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
