// The stock list of 100,000 units written by the dialog's routine, against raw sqlite3
// reading the same rows and formatting the lines in plain C++, side by side.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "platform/text/codepage.h"
#include "reports/textexport/stokexporttotext.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Units = 100000;
// 100,000 units at four per stock make 25,000 stock cards.
constexpr int UnitsPerStock = 4;

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        CreatePeriodTables(conn, {"TBLSTOKLAR", "TBLBIRIMLEREX"});
        // Every fiftieth card is marked deleted, which makes 500 of the 25,000.
        QList<QVariantList> stocks, units;
        for (int s = 1; s <= Units / UnitsPerStock; ++s)
            stocks.append({s, QStringLiteral("Çikolatalı Gofret Şekerli Ürün %1").arg(s), s % 50 == 0 ? 1 : 0});
        // Integer division gives each stock four units in a row: units 1 to 4 belong to stock 1
        // and unit 5 to stock 2. The prefix and ten padded digits make a 13-character barcode,
        // such as 8690000000005, which exactly fills its field.
        for (int u = 1; u <= Units; ++u)
            units.append({(u - 1) / UnitsPerStock + 1, QStringLiteral("869%1").arg(u, 10, 10, QLatin1Char('0')),
                          u * 0.37});
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, CINSI, DELETED) VALUES(?, ?, ?)"), stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(STOKID, BARKOD, SATISFIYATI1) VALUES(?, ?, ?)"),
                          units);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

QString OutputFile(const char* name)
{
    return zd::ProgramFolder() + QLatin1Char('/') + QLatin1String(name);
}

void BM_DialogRoutine(benchmark::State& state)
{
    BenchMain& main = Main();
    // The builder supplies the SQL dialect. It is made once, outside the timed loop, as on the raw
    // side.
    const auto table = zd::CreateTableBuilder(zd::ssSQLite);
    const QString file = OutputFile("StokListesi.txt");
    for (auto _ : state)
        zd::WriteStokListesi(*main.DataMod(), *table, file);
    state.counters["units"] = Units;
}
BENCHMARK(BM_DialogRoutine)->Unit(benchmark::kMillisecond)->Iterations(3);

// A field of one-byte characters cut or padded with blanks.
void Field(std::string& line, const std::string& text, size_t width, bool right)
{
    // The text is cut first, so it is never longer than the width and the unsigned subtraction
    // below cannot wrap. With width 11 and right set, 7.40 becomes seven blanks followed by the
    // four characters.
    const std::string cut = text.substr(0, width);
    const std::string fill(width - cut.size(), ' ');
    line += right ? fill + cut : cut + fill;
}

// Converting before Field cuts makes one byte equal one character; in UTF-8 a letter such as Ş
// takes two and could be split. A NULL column gives an empty text, so its field becomes all
// blanks.
std::string Cp1254(const unsigned char* utf8)
{
    if (!utf8)
        return {};
    const QByteArray bytes = zd::EncodeText(QString::fromUtf8(reinterpret_cast<const char*>(utf8)), zd::CodePage::Cp1254);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void BM_RawSqlite(benchmark::State& state)
{
    Main();
    const auto table = zd::CreateTableBuilder(zd::ssSQLite);
    // The query text comes from the same function as the report's, so the two sides cannot drift
    // apart in which rows they list or how they are ordered.
    const QByteArray sql = zd::StokListesiSQL(*table).join(QLatin1Char('\n')).toUtf8();
    const std::string file = OutputFile("StokListesiRaw.txt").toStdString();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        // The whole file is gathered in memory and written with one call. A line is 13 + 1 + 50 +
        // 1 + 11 = 76 bytes plus the line break.
        std::string out;
        std::string line;
        char price[64];
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            line.clear();
            // SQLite's text pointer is valid only until the next step or conversion of that
            // column, so it is turned into an own string at once.
            Field(line, Cp1254(sqlite3_column_text(stmt, 0)), 13, false);
            line += ' ';
            Field(line, Cp1254(sqlite3_column_text(stmt, 1)), 50, false);
            line += ' ';
            std::snprintf(price, sizeof price, "%.2f", sqlite3_column_double(stmt, 2));
            Field(line, price, 11, true);
            out += line;
            out += "\r\n";
        }
        sqlite3_finalize(stmt);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the write counts in the time.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
    }
    sqlite3_close(db);
    // The comparison holds only while both sides write the same bytes.
    zd::WriteStokListesi(*Main().DataMod(), *table, OutputFile("StokListesi.txt"));
    // Both files are read in binary mode so that line breaks are compared byte for byte. This
    // happens after the loop and does not affect the time.
    std::ifstream dialogFile(OutputFile("StokListesi.txt").toStdString(), std::ios::binary);
    std::ifstream rawFile(file, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(dialogFile), {}) != std::string(std::istreambuf_iterator<char>(rawFile), {}))
        state.SkipWithError("the two files differ");
    state.counters["units"] = Units;
}
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
