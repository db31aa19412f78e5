// The bulk stock entry's save of many new cards, each with one unit, against raw sqlite3
// inserting the same cards and units in one transaction, side by side.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "masterdata/stock/toplustokkayit.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Times 10,000 cards saved through SaveTopluStok against the same number written with
// hand-prepared statements. Both benchmarks call Main() first, since it builds the period database
// on first use, and both write to TBLSTOKLAR and TBLBIRIMLEREX. The first works on the data
// module's connection from a temporary work table, the second on a handle of its own to the DONEM
// file. Each iteration empties the two tables with the timer paused, so only the writing is
// measured.
constexpr int Rows = 10000;

// The lambda runs once, on the first call, and later calls return the same form. The static
// pointer keeps ownership, so callers must not delete it.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        for (const QList<TableDef>& group : {AccountStockTables(), NumberingTables()})
            for (const TableDef& table : group)
                if (table.Name() == u"TBLSTOKLAR" || table.Name() == u"TBLBIRIMLEREX" || table.Name() == u"IDRESERV")
                    tables << table;
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Without this between iterations, each save would meet the 10,000 cards left by the one before.
void ClearStock(zd::Connection& conn) { conn.Execute(QStringLiteral("DELETE FROM TBLSTOKLAR; DELETE FROM TBLBIRIMLEREX")); }

void BM_TopluStokKaydet(benchmark::State& state)
{
    zd::TBaseDataModule& dm = *Main().DataMod();
    zd::Connection& conn = dm.conn();
    zd::TSQLiteTable d;
    // The name and the temporary flag are set before CreateTableSQL, because the statement in
    // Text() is built from them.
    d.SetTableName(QStringLiteral("TOPLUSTOKBENCH"));
    d.SetTempTable(true);
    zd::DefineTopluStokTable(d);
    d.CreateTableSQL(true);
    conn.Execute(d.Text());
    const QString work = d.QualifiedTableName();
    QList<QVariantList> rows;
    // Row 1 is STOK000001 with barcode 90000001 and price 2.5. The price cycles from 1.5 to 7.5 as
    // i % 7 goes from 0 to 6.
    for (int i = 1; i <= Rows; ++i)
        rows.append({QStringLiteral("STOK%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Işık ürün %1").arg(i),
                     QStringLiteral("ADET"), QString::number(90000000 + i), 1.0, 1.5 + i % 7});
    conn.ExecuteArray("INSERT INTO " + work + "(STOKKODU, CINSI, BIRIMADI, BARKOD, CARPAN, SATISFIYATI1) "
                      "VALUES(?, ?, ?, ?, ?, ?)", rows);
    // These must agree with the raw insert, which writes Gıda to ETKENMADDE, Çay to GRUPADI, 18 to
    // KDV and 1 to KDVDAHIL.
    const zd::TTopluStokAyar ayar{QStringLiteral("Gıda"), QStringLiteral("Çay"), 18, true};
    for (auto _ : state) {
        state.PauseTiming();
        ClearStock(conn);
        state.ResumeTiming();
        zd::SaveTopluStok(dm, work, ayar);
    }
    // The connection outlives this function, so a repeated run could not create the table again if
    // it stayed.
    conn.Execute("DROP TABLE " + work);
}

void BM_RawStokKaydet(benchmark::State& state)
{
    // Called only for its side effect: the database must exist even when this benchmark is run
    // alone.
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM TBLSTOKLAR; DELETE FROM TBLBIRIMLEREX", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // One transaction spans all 20,000 inserts; otherwise SQLite would commit after each one.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* card = nullptr;
        sqlite3_stmt* unit = nullptr;
        // ?1 fills both KARTNO and ANABIRIM, because card i has unit i as its main unit. ?4 fills
        // the record date and the four price dates.
        sqlite3_prepare_v2(db,
                           "INSERT INTO TBLSTOKLAR(KARTNO, CINSI, STOKKODU, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, "
                           "ISTIHBARAT, KAYITTARIHI, DELETED, KOD1, KOD2, KOD3, KOD4, KOD5, ANABIRIM, KDV, RESIM, "
                           "KDVDAHIL, STOKTIPI, SATF1DTARIH, SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, ETKENMADDE, "
                           "TEDARIKCI, MALIYET, GRUPADI, ISLEMUYARISI, UYARIACIKLAMA, KARORANI, IKRAM) VALUES(?1, ?2, "
                           "?3, 0, 0, 0, 0, '', ?4, 0, '', '', '', '', '', ?1, 18, NULL, 1, 0, ?4, ?4, ?4, ?4, ?5, 0, "
                           "0, ?6, '', '', 0, 0)",
                           -1, &card, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, SATISFIYATI1, "
                           "SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, MINUMUMFIYAT, ALISFIYATI1, MAXIMUMFIYAT, CARPAN, "
                           "ALISFIYATI2, ALISFIYATI3, ALISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, SATISFIYATIPB3, "
                           "SATISFIYATIPB4, ALISFIYATIPB1, ALISFIYATIPB2, ALISFIYATIPB3, ALISFIYATIPB4, MINUMUMFIYATPB, "
                           "MAXIMUMFIYATPB, EN, BOY, YUKSEKLIK, PLUNO, EXTERNALDBIND) VALUES(?1, ?1, ?2, ?3, 'ADET', ?4, "
                           "0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                           -1, &unit, nullptr);
        for (int i = 1; i <= Rows; ++i) {
            const QByteArray kod = QStringLiteral("STOK%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
            const QByteArray cinsi = QStringLiteral("Işık ürün %1").arg(i).toUtf8();
            const QByteArray barkod = QByteArray::number(90000000 + i);
            sqlite3_bind_int(card, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the byte arrays die at the end of
            // each pass. The literals live on, so SQLITE_STATIC is enough for them.
            sqlite3_bind_text(card, 2, cinsi.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(card, 3, kod.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(card, 4, "2024-01-01 10:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(card, 5, "Gıda", -1, SQLITE_STATIC);
            sqlite3_bind_text(card, 6, "Çay", -1, SQLITE_STATIC);
            sqlite3_step(card);
            // A stepped statement must be reset before it can be bound again for the next card.
            sqlite3_reset(card);
            sqlite3_bind_int(unit, 1, i);
            sqlite3_bind_text(unit, 2, "2024-01-01 10:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(unit, 3, barkod.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(unit, 4, 1.5 + i % 7);
            sqlite3_step(unit);
            sqlite3_reset(unit);
        }
        // The statements are prepared anew in each iteration; one left open would make
        // sqlite3_close fail with SQLITE_BUSY.
        sqlite3_finalize(card);
        sqlite3_finalize(unit);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

BENCHMARK(BM_TopluStokKaydet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawStokKaydet)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
