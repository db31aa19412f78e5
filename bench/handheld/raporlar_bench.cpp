// Opening "Plasiyer Raportu" and "Günlük Faaliyetler" on 5,000 documents with their lines and
// 5,000 collections with their payment lines, against raw sqlite3 running the statements the
// dialog ran and reading every row they return.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/output/faaliyetdialog.h"
#include "handheld/output/plasiyerraporudialog.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Compares opening two report dialogs with replaying their SQL. Prepare fills the file once, then
// the dialog side constructs, shows and destroys a dialog in each iteration. The raw side opens
// the dialog once before timing, with an observer that collects the statement texts, and then runs
// those texts in order on its own handle. The "rows" counter means list items on the dialog side
// but the rows of all statements together on the raw side, so the two need not agree.
constexpr int kCustomers = 500;
constexpr int kDocuments = 5000;
constexpr int kCollections = 5000;

// The generated days run from 1 to 28 May with times of 10:00 and 11:00, so every document and
// collection falls between these two limits.
const QDateTime kIlk(QDate(2014, 5, 1), QTime(8, 0));
const QDateTime kSon(QDate(2014, 5, 31), QTime(8, 0));

// Gives days 01 to 28 in turn: i = 27 yields "28-05-2014" and i = 28 starts again at "01-05-2014".
QString Day(int i)
{
    return QStringLiteral("%1-05-2014").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
}

// Route customers and their full-list rows under the same IDs; documents of the types the
// reports tell apart, two lines each; collections of the three modules with cash on each,
// cheques, bonds and cards on some; assigned documents of every customer.
sqlite3* Prepare()
{
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kCustomers; ++i) {
            // A table name cannot be a bound parameter, so it is put into the SQL text while the
            // values are bound.
            for (const char* table : {"Musteri", "TumMusteriler"})
                zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, Unvani) Values (?, ?)").arg(QLatin1String(table)),
                                 {i, QStringLiteral("Müşteri %1").arg(i)});
            zd::ExecLocalSQL(QStringLiteral("Insert Into ZIMMET (FIRMAADI, TUTAR, KALAN, KUR, TAHSILAT) Values (?, 500, 300, 1, 50)"),
                             {QStringLiteral("Müşteri %1").arg(i)});
        }
        const int types[] = {0, 1, 2, 3, 4, 11};
        // 37 shares no factor with 500, so each run of 500 documents meets every customer once,
        // which makes ten documents per customer. For i = 10 the customer is 371, the type is
        // types[4] = 4, the amount is 110 and AraIslem is 1.
        for (int i = 0; i < kDocuments; ++i) {
            // Tarih keeps the dashes of Day, while IslemZamani gets dots and a time: i = 0 gives
            // "01-05-2014" and "01.05.2014 10:00:00".
            zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, MusteriID, FaturaTipi, Tarih, Tutari, KDV, AraIslem, "
                                            "IslemKuru, IslemZamani) Values (?, ?, ?, ?, ?, 18, ?, 1, ?)"),
                             {i + 1, 1 + (i * 37) % kCustomers, types[i % 6], Day(i), 100.0 + i % 50, i % 10 == 0 ? 1 : 0,
                              Day(i).replace(QLatin1Char('-'), QLatin1Char('.')) + QStringLiteral(" 10:00:00")});
            // The two lines name neighbouring stocks within 1 to 100: i = 98 gives 99 and 100, i =
            // 99 gives 100 and 1.
            for (int line = 0; line < 2; ++line)
                zd::ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, SatirNet) Values (?, ?, 2, 50)"),
                                 {i + 1, 1 + (i + line) % 100});
        }
        // 13 shares no factor with 500 either, so each customer gets ten collections; Modul cycles
        // through 1, 2 and 3.
        for (int i = 0; i < kCollections; ++i) {
            zd::ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (ID, MusteriID, Modul, AraIslem, Tarih, Tutari, KUR, "
                                            "IslemZamani) Values (?, ?, ?, ?, ?, 100, 1, ?)"),
                             {i + 1, 1 + (i * 13) % kCustomers, 1 + i % 3, i % 4 == 0 ? 1 : 0, Day(i),
                              Day(i).replace(QLatin1Char('-'), QLatin1Char('.')) + QStringLiteral(" 11:00:00")});
            zd::ExecLocalSQL(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari, KUR) Values (?, 40, 1)"), {i + 1});
            // The three conditions overlap: a collection whose i is divisible by 12 gets all four
            // kinds, 40 + 30 + 20 + 10 = 100, while i = 1 gets cash alone.
            if (i % 2 == 0)
                zd::ExecLocalSQL(QStringLiteral("Insert Into CEK (TahsilatID, Tutari, KUR) Values (?, 30, 1)"), {i + 1});
            if (i % 3 == 0)
                zd::ExecLocalSQL(QStringLiteral("Insert Into SENET (TahsilatID, Tutari, KUR) Values (?, 20, 1)"), {i + 1});
            if (i % 4 == 0)
                zd::ExecLocalSQL(QStringLiteral("Insert Into VISA (TahsilatID, Tutari) Values (?, 10)"), {i + 1});
        }
        // Committed before the second connection reads, which would not see pending rows.
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        return handle;
    }();
    return db;
}

template <class Open>
void OpenDialog(benchmark::State& state, Open open)
{
    // Called ahead of the loop so that filling the file is not timed.
    Prepare();
    int rows = 0;
    for (auto _ : state)
        rows = open();
    state.counters["rows"] = rows;
}

// The statements one opening of the dialog runs, in order.
template <class Open>
QStringList Statements(Open open)
{
    QStringList statements;
    // The observer holds a reference to the local list. It must be taken off before the function
    // returns, or a later statement would append to a list that no longer exists.
    zd::LocalDatabase().SetStatementObserver([&statements](const QString& sql) { statements.append(sql); });
    open();
    zd::LocalDatabase().SetStatementObserver({});
    return statements;
}

// Runs each statement on raw sqlite3 and reads every column of every row it returns as text.
void RunRaw(benchmark::State& state, const QStringList& statements)
{
    sqlite3* db = Prepare();
    QList<QByteArray> texts;
    // sqlite3_prepare_v2 takes UTF-8, and converting here keeps that work out of the timed loop.
    for (const QString& sql : statements)
        texts.append(sql.toUtf8());
    int rows = 0;
    for (auto _ : state) {
        QList<QStringList> cells;
        // Each iteration prepares and finalizes every statement anew, so compiling the SQL is part
        // of the raw time. A statement without result rows is still run by its first step and adds
        // nothing to cells.
        for (const QByteArray& sql : texts) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList row;
                // The text pointer lasts only until the next step, so fromUtf8 copies it; a NULL
                // column becomes a null string.
                for (int column = 0; column < sqlite3_column_count(stmt); ++column)
                    row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))));
                cells.append(row);
            }
            sqlite3_finalize(stmt);
        }
        rows = int(cells.size());
        // Keeps the compiler from dropping the collected cells as unused.
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = rows;
}

int OpenPlasiyerRaporu()
{
    zd::CPlasiyerRaporu dialog;
    dialog.show();
    // The item count is taken after the queued events have run, so work that waits for the event
    // loop is both timed and counted.
    QApplication::processEvents();
    return dialog.Liste()->GetItemCount();
}

int OpenFaaliyetler()
{
    zd::CFaaliyetDialog dialog(kIlk, kSon);
    dialog.show();
    QApplication::processEvents();
    return dialog.Liste()->GetItemCount();
}

void BM_PlasiyerRaporu_Lumak(benchmark::State& state)
{
    OpenDialog(state, &OpenPlasiyerRaporu);
}
BENCHMARK(BM_PlasiyerRaporu_Lumak)->Unit(benchmark::kMillisecond);

void BM_PlasiyerRaporu_Raw(benchmark::State& state)
{
    // Statements is evaluated before RunRaw is entered, and it opens the dialog; the data file
    // therefore has to exist already at this point.
    Prepare();
    RunRaw(state, Statements(&OpenPlasiyerRaporu));
}
BENCHMARK(BM_PlasiyerRaporu_Raw)->Unit(benchmark::kMillisecond);

void BM_GunlukFaaliyetler_Lumak(benchmark::State& state)
{
    OpenDialog(state, &OpenFaaliyetler);
}
BENCHMARK(BM_GunlukFaaliyetler_Lumak)->Unit(benchmark::kMillisecond);

void BM_GunlukFaaliyetler_Raw(benchmark::State& state)
{
    // As with the other report, the file must be ready before the dialog is opened to collect its
    // statements.
    Prepare();
    RunRaw(state, Statements(&OpenFaaliyetler));
}
BENCHMARK(BM_GunlukFaaliyetler_Raw)->Unit(benchmark::kMillisecond);

} // namespace
