// Opening the sales-invoice list over 100,000 invoices of 2,000 accounts with 30,000
// closing rows (statement built, query opened, grid bound with its footer summaries),
// against raw sqlite3 stepping the same statement over every column and row.
#include "bench/benchperiod.h"
#include "documents/faturalist.h"
#include "documents/faturalistsql.h"
#include "framework/data/basetable.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "schema/tables/indextables.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Compares opening the list window with stepping the SQL text that FaturaListSQL builds for the
// same kind, 2. Main fills the database once, through PrepareDatabase, before the main form is
// made, and both benchmarks only read it afterwards. Each checks that it saw exactly Invoices
// rows, so a shortened result counts as an error and not as a fast run.
constexpr int Invoices = 100000;
// Invoice i belongs to account 1 + i % Accounts, which gives every account 50 invoices.
constexpr int Accounts = 2000;
constexpr int Closings = 30000;

void PrepareDatabase()
{
    // A second run would insert every row again, so later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList tables = {QStringLiteral("TBLSATFATBASLIK"), QStringLiteral("TBLCARI"), QStringLiteral("TBLPERSONEL"),
                                QStringLiteral("TBLFATURAKAPAT")};
    zd::Connection conn;
    CreateBenchPeriod(conn, {});
    // Only the tables named above are created, which is why the index loop below skips every index
    // of another table.
    CreatePeriodTables(conn, tables);
    {
        zd::TDbSchemaConnection target(conn);
        zd::TSQLiteTables schema;
        for (const zd::schema::IndexDef& index : zd::schema::PeriodIndexes())
            if (tables.contains(index.table))
                schema.CheckIndex(target, index);
    }
    QList<QVariantList> rows;
    for (int i = 1; i <= Accounts; ++i)
        rows.append({i, QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Müşteri %1").arg(i),
                     QStringLiteral("Müşteri %1 Ltd. Şti.").arg(i)});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, DELETED) VALUES(?, ?, ?, ?, 0)"),
                      rows);
    rows.clear();
    for (int i = 1; i <= 10; ++i)
        rows.append({i, QStringLiteral("Ad%1").arg(i), QStringLiteral("Soyad%1").arg(i)});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLPERSONEL(KARTNO, AD, SOYAD, DELETED) VALUES(?, ?, ?, 0)"), rows);
    rows.clear();
    for (int i = 1; i <= Invoices; ++i) {
        // Totals run from 100 to 1096. The tax stored below is the part contained in the total:
        // invoice 18 has 118, of which 118 * 0.18 / 1.18 = 18 is tax.
        const double tutari = 100 + i % 997;
        // Invoice 1 is dated 2024-02-02 10:01:00. Days stop at 28, so every month and day pair is
        // a valid date; the person is 1 + i % 10, within the ten rows inserted above.
        rows.append({i, QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0')),
                     QStringLiteral("2024-%1-%2 10:%3:00").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                     1 + i % Accounts, tutari, tutari, tutari * 0.18 / 1.18, 1 + i % 10, QStringLiteral("Fatura %1").arg(i)});
    }
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSATFATBASLIK(KARTNO, BELGENO, TARIH, CARIID, TUTARI, CARIDOVIZTUTARI, KDV, "
                                     "PERSONELID, ACIKLAMA, DELETED, ENTEGRE) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                      rows);
    rows.clear();
    // 7919 shares no factor with 100,000, so the 30,000 closings fall on 30,000 different
    // invoices, the first on 7920, and the other 70,000 have none.
    for (int i = 1; i <= Closings; ++i)
        rows.append({(i * 7919) % Invoices + 1, i, 10.0 + i % 50});
    conn.ExecuteArray(QStringLiteral("INSERT INTO TBLFATURAKAPAT(ISLEM, BELGENO, KAPATBELGETIPI, KAPATBELGENO, TUTAR) "
                                     "VALUES(0, ?, 5, ?, ?)"),
                      rows);
    conn.Close();
}

// The lambda runs once; the database is filled and its connection closed before the main form is
// made.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        PrepareDatabase();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_FaturaListOpen(benchmark::State& state)
{
    BenchMain& main = Main();
    for (auto _ : state) {
        // The window is a local of the loop body, so its construction and destruction are timed
        // along with the opening.
        zd::TfaturaListFrm list(&main);
        // Module and kind are set before show(); the footers and the row count are read after it.
        list.SetModulID(12);
        list.FFaturaTip = 2;
        list.show();
        // Asking for the footer texts puts the four summaries inside the timed span.
        for (const char* field : {"BELGENO", "TUTARI", "ODENEN", "KALAN"})
            benchmark::DoNotOptimize(list.miniGrid->FooterText(QLatin1String(field)));
        if (list.mainQ->RecordCount() != Invoices)
            state.SkipWithError("wrong rows");
        list.close();
    }
    state.SetItemsProcessed(state.iterations() * Invoices);
}

void BM_RawFaturaList(benchmark::State& state)
{
    Main();
    // Built once outside the loop, so the raw side pays for preparing and stepping the statement
    // but not for building its text.
    const QByteArray sql =
        zd::FaturaListSQL(*zd::CreateTableBuilder(zd::ssSQLite), *zd::FindFaturaListKind(2), {}).toUtf8();
    RawPeriod raw;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.db, sql.constData(), -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // sqlite3_column_text converts numbers to text as well, so every column costs a read
            // and, where needed, a conversion.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != Invoices)
            state.SkipWithError("wrong rows");
    }
    state.SetItemsProcessed(state.iterations() * Invoices);
}

// A fixed three passes, as each one goes through 100,000 rows.
BENCHMARK(BM_FaturaListOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawFaturaList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
