// 1,000 ten-line sales invoices exported into the SQLite outside database, against raw
// sqlite3 inserting the same rows with statements prepared once, one transaction per
// document as the export commits them, side by side.
#include "bench/benchperiod.h"
#include "reports/outsideexport/microexport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Measures writing 1,000 invoices as 1,000 account rows and 10,000 stock rows in a second
// database. Main() builds both sides once: the period tables with the invoices, and the outside
// file with its movement tables, one stock card and indexes. The first benchmark runs TMicroExport
// over all the invoice numbers. The second lets the exporter write once untimed, reads those rows
// into memory and inserts them again, so both store the same kind of data. Each iteration clears
// the movement tables with the timer paused.
constexpr int Invoices = 1000;
constexpr int LinesPerInvoice = 10;

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        // No tables are requested here; the five that the export's data needs are created by name
        // below.
        CreateBenchPeriod(conn, {});
        // This name must match the one used for the outside connection below and in OpenOutside,
        // so that setup, export and clearing all refer to one database.
        zd::IniFile(zd::ProgramFilePath(QStringLiteral("Zandrel.Dat")))
            .WriteString(QStringLiteral("MIKRO"), QStringLiteral("DATABASE"), QStringLiteral("MIKRODB"));
        zd::TDbSchemaConnection target(conn);
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLSATFATBASLIK", "TBLSATFATHAREKET"})
            schema.CreateTable(target, builder, QLatin1String(table));
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(1, 'C001', 'ABC Gıda', 0)"));
        QList<QVariantList> stocks, units, headers, lines;
        for (int s = 1; s <= LinesPerInvoice; ++s) {
            stocks.append({s, QStringLiteral("S%1").arg(s), QStringLiteral("Stok %1").arg(s)});
            // Odd numbers get KOLI and even ones ADET. S1, the one card in the outside STOKLAR
            // table, therefore has KOLI, which is that card's second unit there.
            units.append({s, s, s % 2 ? QStringLiteral("KOLI") : QStringLiteral("ADET")});
        }
        for (int i = 1; i <= Invoices; ++i) {
            headers.append({i, QStringLiteral("F-%1").arg(i)});
            for (int s = 1; s <= LinesPerInvoice; ++s)
                lines.append({i, s, s, 1.5 * s, 2 + s});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI) VALUES(?, ?, ?)"), stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI) VALUES(?, ?, ?)"), units);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, BELGENO, KAYITTARIHI, TARIH, KDV, "
                                         "TUTARI, SATIRISKONTOSU, ALTISKONTO1, ALTISKONTO2, PERSONELID, DEPOID, ENTEGRE) "
                                         "VALUES(?, 1, ?, '2024-05-02 09:15:00', '2024-05-01 00:00:00', 18, 118, 0, 0, 0, "
                                         "1, 1, 0)"),
                          headers);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, KDV, FIYATI, MIKTARI) "
                                         "VALUES(?, ?, ?, 18, ?, ?)"),
                          lines);
        // Created after the 10,000 lines are in, it lets the lines of one invoice be found without
        // scanning the table.
        conn.Execute(QStringLiteral("CREATE INDEX TBLSATFATHAREKET_FATURAID ON TBLSATFATHAREKET(FATURAID)"));
        conn.Close();

        zd::Connection outside;
        outside.Settings().driver = zd::DbDriver::SQLite;
        outside.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("MIKRODB"));
        // The columns come from the export's own lists, so the tables follow any change there.
        // They are declared without types, so SQLite stores each value in the type it was bound
        // with, which ReadBack relies on.
        for (bool stock : {true, false}) {
            QStringList columns;
            for (const zd::OutsideColumn& column : stock ? zd::StokHareketColumns(false) : zd::CariHareketColumns())
                columns << column.name;
            outside.Execute(QStringLiteral("CREATE TABLE %1(%2)")
                                .arg(stock ? QStringLiteral("STOK_HAREKETLERI") : QStringLiteral("CARI_HESAP_HAREKETLERI"),
                                     columns.join(u',')));
        }
        outside.Execute(QStringLiteral("CREATE TABLE STOKLAR(sto_kod, sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad)"));
        outside.Execute(QStringLiteral("INSERT INTO STOKLAR VALUES('S1', 'ADET', 'KOLI', '', '')"));
        // The keys the outside product keeps on its tables, which the highest-number reads use.
        for (const char* index : {"STOK_HAREKETLERI(sth_RECid_RECno)", "STOK_HAREKETLERI(sth_evrakno_sira)",
                                  "CARI_HESAP_HAREKETLERI(cha_RECid_RECno)",
                                  "CARI_HESAP_HAREKETLERI(cha_evrakno_seri, cha_evrakno_sira)", "STOKLAR(sto_kod)"})
            outside.Execute(QStringLiteral("CREATE INDEX IX%1 ON %2").arg(qHash(QLatin1String(index))).arg(QLatin1String(index)));
        outside.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Builds "1,2,3" and so on up to 1000, the form in which the invoices to export are passed.
QString AllNumbers()
{
    QStringList numbers;
    for (int i = 1; i <= Invoices; ++i)
        numbers << QString::number(i);
    return numbers.join(u',');
}

// STOKLAR is left alone, since its card is inserted only once, during setup.
void ClearOutside(sqlite3* db)
{
    sqlite3_exec(db, "DELETE FROM STOK_HAREKETLERI; DELETE FROM CARI_HESAP_HAREKETLERI", nullptr, nullptr, nullptr);
}

// The caller owns the handle and must close it.
sqlite3* OpenOutside()
{
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("MIKRODB")).toUtf8().constData(), &db);
    return db;
}

void BM_ExportInvoices(benchmark::State& state)
{
    BenchMain& main = Main();
    const QString numbers = AllNumbers();
    sqlite3* db = OpenOutside();
    for (auto _ : state) {
        state.PauseTiming();
        // The deletes run outside a transaction, so SQLite commits them at once and this second
        // handle holds no write lock when the export starts.
        ClearOutside(db);
        state.ResumeTiming();
        // The exporter is created anew in each iteration, and its setup counts in the measured
        // time.
        zd::TMicroExport exporter(&main.Options());
        exporter.SetZDCOnnection(&main.DataMod()->conn());
        exporter.ExportSatisFaturasi(numbers);
    }
    sqlite3_close(db);
    state.counters["invoices"] = Invoices;
}
BENCHMARK(BM_ExportInvoices)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows one export wrote, each document's account row first, then its lines.
struct Rows {
    // Document d has its account row at cari[d] and its lines from stok[d * 10] to stok[d * 10 +
    // 9], so d = 2 owns stok[20] to stok[29].
    std::vector<std::vector<QVariant>> cari, stok;
};

Rows ReadBack(sqlite3* db)
{
    Rows rows;
    // Rowid order is the order of insertion here, and that is what ties each block of ten lines to
    // its account row.
    for (auto [table, target] : {std::pair{"CARI_HESAP_HAREKETLERI", &rows.cari}, {"STOK_HAREKETLERI", &rows.stok}}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, QByteArray("SELECT * FROM ") + table + " ORDER BY rowid", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The stored type decides the QVariant type, so that Insert can later choose the
                // matching bind call.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: row.emplace_back(sqlite3_column_int64(stmt, c)); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
                default: row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
                }
            }
            target->push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

// The insert names no columns, so values must come in table order, one for each column. With three
// columns the text ends in "VALUES(?,?,?)". The caller finalizes the statement.
sqlite3_stmt* PrepareInsert(sqlite3* db, const char* table, size_t columns)
{
    QByteArray sql = QByteArray("INSERT INTO ") + table + " VALUES(";
    for (size_t c = 0; c < columns; ++c)
        sql += c ? ",?" : "?";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (sql + ")").constData(), -1, &stmt, nullptr);
    return stmt;
}

void Insert(sqlite3_stmt* stmt, const std::vector<QVariant>& row)
{
    for (size_t c = 0; c < row.size(); ++c) {
        const QVariant& v = row[c];
        // Bind positions start at 1, hence c + 1. Text is bound as SQLITE_TRANSIENT because the
        // UTF-8 buffer is a temporary that is gone after the call.
        if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(stmt, int(c) + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(stmt, int(c) + 1, v.toDouble());
        else
            sqlite3_bind_text(stmt, int(c) + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_step(stmt);
    // Makes the statement ready for the next row; without it the next binds would be refused.
    sqlite3_reset(stmt);
}

void BM_RawInserts(benchmark::State& state)
{
    BenchMain& main = Main();
    sqlite3* db = OpenOutside();
    {
        // One untimed export supplies the rows to replay. The block ends the exporter's life
        // before the rows are read back.
        ClearOutside(db);
        zd::TMicroExport exporter(&main.Options());
        exporter.SetZDCOnnection(&main.DataMod()->conn());
        exporter.ExportSatisFaturasi(AllNumbers());
    }
    const Rows rows = ReadBack(db);
    // front() needs at least one row in each list, so the export above must have written to both
    // tables.
    sqlite3_stmt* cari = PrepareInsert(db, "CARI_HESAP_HAREKETLERI", rows.cari.front().size());
    sqlite3_stmt* stok = PrepareInsert(db, "STOK_HAREKETLERI", rows.stok.front().size());
    for (auto _ : state) {
        state.PauseTiming();
        ClearOutside(db);
        state.ResumeTiming();
        // Each transaction holds one document, that is 1 account row and 10 lines, giving 1,000
        // commits per iteration. The index into stok is valid only while every invoice has exactly
        // LinesPerInvoice lines.
        for (size_t d = 0; d < rows.cari.size(); ++d) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            Insert(cari, rows.cari[d]);
            for (size_t l = 0; l < LinesPerInvoice; ++l)
                Insert(stok, rows.stok[d * LinesPerInvoice + l]);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    // Both statements served all iterations, so they are finalized only here, before the handle is
    // closed.
    sqlite3_finalize(cari);
    sqlite3_finalize(stok);
    sqlite3_close(db);
    state.counters["invoices"] = Invoices;
}
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
