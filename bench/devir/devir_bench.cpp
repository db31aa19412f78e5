// The carry-over of a period with 100,000 movements (document lines, vouchers, cash and bank
// rows) over 5,000 accounts and 10,000 stock cards, against raw sqlite3 running the same
// statements on the same attached files in one transaction, side by side.
#include "admin/carryover/devirtexts.h"
#include "admin/carryover/firmadevir.h"
#include "bench/periodschema.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/periodfunctions.h"
#include "schema/functions/sqlitefunctions.h"
#include "schema/tables/indextables.h"
#include "schema/views/periodviews.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Builds a filled source period, an empty target period and a small main database once, then times
// the carry-over from source to target. One run leaves the work to TFirmaDevir, the other sends
// the statement texts to the sqlite3 handle itself. The raw run collects its texts before timing,
// then in each round runs them, recomputes the account and card sums, writes the marker and
// commits. Its copy texts come right after the texts that empty their tables, so a second round
// replaces the rows of the first.
constexpr int Accounts = 5000;
constexpr int Cards = 10000;
constexpr int Invoices = 5000;        // purchase and sales headers each
constexpr int InvoiceLines = 25000;   // purchase and sales lines each
constexpr int Vouchers = 5000;
constexpr int VoucherLines = 20000;
constexpr int CashRows = 15000;
constexpr int BankRows = 15000;
// The name DONEM2025 also stands as a literal in the TBLDONEMLER row that Databases() inserts, so
// change both together.
const zd::TDevirNames Names{QStringLiteral("DONEM2024"), QStringLiteral("DONEM2025"), QStringLiteral("ANA")};

void Build(zd::Connection& conn)
{
    CreateWholePeriod(conn);
}

void Fill(zd::Connection& conn)
{
    QList<QVariantList> rows;
    // Sends the gathered rows to one statement and clears them, so the next table starts with an
    // empty list. The order of values in a row must match the placeholders. The text is read as
    // Latin-1, so other letters can't go through here.
    const auto put = [&conn, &rows](const char* sql) {
        conn.ExecuteArray(QString::fromLatin1(sql), rows);
        rows.clear();
    };
    for (int k = 1; k <= Accounts; ++k)
        rows << QVariantList{k, QStringLiteral("C%1").arg(k), k % 5 == 0 ? 1 : 0};
    put("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DOVIZID, DELETED) VALUES(?1, ?2, ?2, ?3, 0)");
    for (int k = 1; k <= Cards; ++k)
        rows << QVariantList{k, QStringLiteral("S%1").arg(k)};
    put("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, ANABIRIM, DELETED, GIREN, CIKAN) VALUES(?1, ?2, 'Mal', ?1, 0, 0, 0)");
    for (int k = 1; k <= Cards; ++k)
        rows << QVariantList{k};
    put("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN) VALUES(?1, ?1, 'ADET', 1)");
    for (const char* header : {"TBLALFATBASLIK", "TBLSATFATBASLIK"}) {
        for (int k = 1; k <= Invoices; ++k)
            rows << QVariantList{k, k % Accounts + 1};
        put(QStringLiteral("INSERT INTO %1(KARTNO, CARIID, TARIH, KAYITTARIHI, BELGENO, DELETED, ALTISKONTO1Y, "
                           "ALTISKONTO2Y, DEPOID, TUTARI, KUR, DOVIZID) VALUES(?, ?, '2024-03-04 00:00:00', "
                           "'2024-03-04 00:00:00', 'F', 0, 0, 0, 1, 100, 1, 0)")
                .arg(QLatin1String(header)).toLatin1().constData());
    }
    for (const char* line : {"TBLALFATHAREKET", "TBLSATFATHAREKET"}) {
        for (int i = 0; i < InvoiceLines; ++i)
            rows << QVariantList{i % Invoices + 1, i % Cards + 1, i % 3 + 1, i % 7 + 1};
        put(QStringLiteral("INSERT INTO %1(FATURAID, STOKID, BIRIMID, DEPOID, MIKTARI, FIYATI, ISKONTOTOPLAMI, KDVTUTARI, "
                           "MALIYET, KUR, DOVIZID) VALUES(?1, ?2, ?2, ?3, ?4, 2, 0, 0, 0, 1, 0)")
                .arg(QLatin1String(line)).toLatin1().constData());
    }
    for (int k = 1; k <= Vouchers; ++k)
        rows << QVariantList{k, k % Accounts + 1, k % 2 + 1};
    put("INSERT INTO TBLCARIGIRIS(KARTNO, CARIID, KASA, TARIH, KAYITTARIHI, DELETED) "
        "VALUES(?, ?, ?, '2024-04-01 00:00:00', '2024-04-01 00:00:00', 0)");
    for (int i = 0; i < VoucherLines; ++i)
        rows << QVariantList{i % Vouchers + 1, i % 11 + 1};
    put("INSERT INTO TBLCARIGIRISDETAY(BASLIKID, ISLEM, TUTAR, DOVIZID) VALUES(?, 0, ?, 0)");
    for (int i = 0; i < CashRows; ++i)
        rows << QVariantList{i % 2 + 1, i % 3 == 0 ? 1 : 0, i % 13 + 1};
    put("INSERT INTO TBLKASAHAREKET(KASA, PARABIRIMI, TUTAR, ISLEM, TARIH) VALUES(?, ?, ?, 1, '2024-05-01 00:00:00')");
    for (int i = 0; i < BankRows; ++i)
        rows << QVariantList{i + 1, i % 4 + 1, i % 17 + 1};
    put("INSERT INTO TBLBANKANAKITGIRIS(KARTNO, BANKAID, TUTARI, TARIH, KAYITTARIHI, DELETED) "
        "VALUES(?, ?, ?, '2024-06-01 00:00:00', '2024-06-01 00:00:00', 0)");
    // This is the entry with ID 1, the ISLEM value of all cash rows above. Its name has a letter
    // outside Latin-1, so it is executed directly and not through put.
    conn.Execute(QStringLiteral("INSERT INTO TBLKASAISLEMLER(ID, TIP, ISLEMADI) VALUES(1, 0, 'Giriş')"));
}

// S filled, T an empty period database, the main database knowing T as "2025"; once.
void Databases()
{
    static const bool built = [] {
        zd::RegisterPeriodFunctions();
        zd::Connection conn;
        conn.Settings().driver = zd::DbDriver::SQLite;
        conn.Settings().database = zd::SqliteDatabaseFile(Names.hedef);
        Build(conn);
        // The connection is closed before the file is copied, so that the copy holds the whole
        // schema.
        conn.Close();
        // The source starts as a copy of the empty target, so both have the same schema without
        // building it twice. QFile::copy doesn't overwrite, so the source name must be free.
        QFile::copy(zd::SqliteDatabaseFile(Names.hedef), zd::SqliteDatabaseFile(Names.kaynak));
        conn.Settings().database = zd::SqliteDatabaseFile(Names.kaynak);
        Fill(conn);
        conn.Close();
        conn.Settings().database = zd::SqliteDatabaseFile(Names.ana);
        conn.Execute(QStringLiteral("CREATE TABLE TBLFIRMALAR(ID INTEGER PRIMARY KEY AUTOINCREMENT, FIRMAKODU TEXT, FIRMAADI TEXT)"));
        conn.Execute(QStringLiteral("CREATE TABLE TBLDONEMLER(ID INTEGER PRIMARY KEY AUTOINCREMENT, FIRMAID INTEGER, "
                                    "DONEMADI TEXT, DATABASEADI TEXT)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLDONEMLER(FIRMAID, DONEMADI, DATABASEADI) VALUES(1, '2025', 'DONEM2025')"));
        conn.Close();
        return true;
    }();
    (void)built;
}

void BM_CarryOver(benchmark::State& state)
{
    Databases();
    const zd::TSQLiteTable d;
    zd::Connection conn;
    zd::OpenDevirConnection(conn, Names);
    for (auto _ : state) {
        // A new object is made for each round, but the connection and its attached databases are
        // opened once, outside the timing.
        zd::TFirmaDevir devir(conn, d, Names);
        devir.Run();
    }
}

void Exec(sqlite3* db, const QString& sql)
{
    // sqlite allocates the message when a statement fails, and it must be given back with
    // sqlite3_free. A failure is printed and the round goes on with the next text.
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        fprintf(stderr, "%s\n", message);
        sqlite3_free(message);
    }
}

QStringList Columns(sqlite3* db, const QString& table)
{
    sqlite3_stmt* stmt = nullptr;
    // Column names are known as soon as the statement is prepared, so it is never stepped and
    // reads no rows. If it doesn't compile, the count is 0 and the list is empty.
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " WHERE 1 = 0").toUtf8().constData(), -1, &stmt, nullptr);
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    sqlite3_finalize(stmt);
    return names;
}

// One grouped select of sums per card written by one prepared UPDATE, as the recomputation does.
void WriteSums(sqlite3* db, const QString& sums, const QString& update)
{
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, sums.toUtf8().constData(), -1, &select, nullptr);
    sqlite3_prepare_v2(db, update.toUtf8().constData(), -1, &write, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        // The select must give the key first and then the two sums, and the update must take the
        // sums as ?1 and ?2 and the key as ?3. Keys without a group in the select are left as they
        // are.
        sqlite3_bind_double(write, 1, sqlite3_column_double(select, 1));
        sqlite3_bind_double(write, 2, sqlite3_column_double(select, 2));
        sqlite3_bind_int(write, 3, sqlite3_column_int(select, 0));
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(write);
}

// The same statements on the handle of a connection with the same databases attached (it
// carries the period functions the views call).
void BM_RawCarryOver(benchmark::State& state)
{
    Databases();
    const zd::TSQLiteTable d;
    zd::Connection conn;
    zd::OpenDevirConnection(conn, Names);
    sqlite3* db = conn.SqliteHandle();
    QStringList statements;
    // Only adds the text that empties a table to the list; nothing runs until the timed loop.
    const auto empty = [&](const QString& table) { statements << d.EmptyTableText(Names.hedef, table); };
    for (const zd::TDevirTable& table : zd::DevirPlainTables()) {
        empty(table.table);
        // The column list is read from the source's own table, through the name it has on this
        // connection.
        statements << zd::PlainCopyLines(d, Names, table.table,
                                         Columns(db, d.OtherDatabaseTable(Names.kaynak, table.table)))
                          .join(u'\n');
    }
    // These copies have a text function each, all with the same signature, so one loop can handle
    // them.
    const QList<std::pair<QString, QString (*)(const zd::TBaseTable&, const zd::TDevirNames&)>> copies = {
        {QStringLiteral("TBLKALITELER"), zd::KaliteCopyText},
        {QStringLiteral("TBLFIYATLISTELERI"), zd::FiyatListesiCopyText},
        {QStringLiteral("TBLHALISEVIYELER"), zd::HaliSeviyeCopyText},
        {QStringLiteral("TBLMUADILKODLAR"), zd::MuadilKodCopyText},
        {QStringLiteral("TBLSEVKIYATGONDERIFIYATLARI"), zd::SevkiyatFiyatCopyText}};
    for (const auto& [table, text] : copies) {
        empty(table);
        statements << text(d, Names);
    }
    for (const char* table : {"TBLETIKETTANIMLAR", "TBLURETIMALSIPBASLIK", "TBLURETIMALSIPHAREKET", "TBLDEVIR"})
        empty(QLatin1String(table));
    statements << zd::CounterResetTexts(d, Names) << zd::OpeningInsertText(d, Names);
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at once instead of at the first write.
        Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& sql : statements)
            Exec(db, sql);
        // Runs after the copies and the opening insert, so the sums include them. COALESCE keeps a
        // row with one side NULL in the sum: a debit of 150 without a credit counts as 150, where
        // 150 - NULL would be dropped.
        WriteSums(db, QStringLiteral("SELECT CARIID, SUM(COALESCE(CARIBORC, 0) - COALESCE(CARIALACAK, 0)), "
                                     "SUM(COALESCE(TLBORC, 0) - COALESCE(TLALACAK, 0)) FROM CARIDOKUM GROUP BY CARIID"),
                  QStringLiteral("UPDATE TBLCARI SET BAKIYE = ROUND(?1, 2), TLBAKIYE = ROUND(?2, 2) WHERE KARTNO = ?3"));
        WriteSums(db, QStringLiteral("SELECT STOKID, SUM(COALESCE(GIREN, 0)), SUM(COALESCE(CIKAN, 0)) FROM STOKHAREKET "
                                     "GROUP BY STOKID"),
                  QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = ?1, CIKAN = ?2 WHERE KARTNO = ?3"));
        // The marker is the last write before the commit, in the same transaction as the copies it
        // stands for.
        Exec(db, zd::MarkerInsertText(d, Names));
        Exec(db, QStringLiteral("COMMIT"));
    }
}

BENCHMARK(BM_CarryOver)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawCarryOver)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
