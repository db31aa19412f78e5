// The period backup against the raw SQLite backup API copying the same file in one step,
// side by side, on a period database of 100,000 stock movement rows.
#include "framework/data/basetable.h"
#include "framework/settingsforms/dbbackup.h"
#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kMovementRows = 100000;

// Created at first use and shared by both benchmarks; the folder and its files are removed when
// the program exits.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString PeriodFile() { return Folder().filePath(QStringLiteral("KRD2025.db")); }

zd::ConnectionSettings PeriodSettings()
{
    zd::ConnectionSettings settings;
    settings.driver = zd::DbDriver::SQLite;
    settings.database = PeriodFile();
    return settings;
}

// The file's existence marks the work as done, so whichever benchmark runs first builds the period
// and the other reuses it.
void PreparePeriod()
{
    if (QFile::exists(PeriodFile()))
        return;
    zd::Connection conn;
    conn.Settings() = PeriodSettings();
    const QList<zd::schema::TableDef> tables = zd::schema::WarehouseTables();
    zd::TSQLiteTables schema(tables);
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTable builder;
    schema.CreateTableList(target, builder, tables);
    QList<QVariantList> rows;
    rows.reserve(kMovementRows);
    // Twenty lines make one invoice, which gives 5,000 invoices. Row 45 gets invoice 3, stock 46,
    // quantity 12, price 57.5 and line number 6.
    for (int i = 0; i < kMovementRows; ++i)
        rows.append({i / 20 + 1, i % 5000 + 1, 1, 1.0 + i % 17, 18, 12.5 + i % 100, i % 20 + 1,
                     QStringLiteral("Hareket açıklaması %1").arg(i)});
    conn.ExecuteArray(QStringLiteral("Insert Into TBLSTOKHAREKETHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, KDV, "
                                     "FIYATI, SIRANO, ACIKLAMA) Values(?, ?, ?, ?, ?, ?, ?, ?)"),
                      rows);
}

void BM_PeriodBackup(benchmark::State& state)
{
    PreparePeriod();
    // The name is fixed, so each iteration backs up to the same path.
    const QString target = Folder().filePath(QStringLiteral("KRD2025_16_12_2026_15_04.BAK"));
    for (auto _ : state) {
        QString error;
        if (!zd::BackupDatabase(PeriodSettings(), QStringLiteral("KRD2025"), target, {}, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_PeriodBackup)->Unit(benchmark::kMillisecond);

void BM_RawSqliteBackup(benchmark::State& state)
{
    PreparePeriod();
    const QByteArray source = QFile::encodeName(PeriodFile());
    const QByteArray target = QFile::encodeName(Folder().filePath(QStringLiteral("raw.bak")));
    for (auto _ : state) {
        // Both files are opened and closed inside the loop, so the measured time covers that as
        // well as the copying.
        sqlite3* from = nullptr;
        sqlite3* to = nullptr;
        sqlite3_open_v2(source.constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open(target.constData(), &to);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // A count of -1 copies all remaining pages in this one call.
        sqlite3_backup_step(backup, -1);
        // The backup has to be finished before the handles close: sqlite3_close refuses a
        // connection that still has an unfinished backup.
        sqlite3_backup_finish(backup);
        sqlite3_close(to);
        sqlite3_close(from);
    }
}
BENCHMARK(BM_RawSqliteBackup)->Unit(benchmark::kMillisecond);

}  // namespace
