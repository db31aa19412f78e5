// The depot movement voucher's save of 2,000 lines on a file whose full list holds 20,000
// products, against raw sqlite3 running the same statements (each prepared once) in one
// transaction. The vehicle starts with 1,500 products: 1,000 stay, 500 leave, 1,000 come.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/utilities.h"
#include "handheld/stock/stokfisleri.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 20000;
constexpr int kCarried = 1500;
// The voucher covers products 500 to 2499 and the vehicle holds 0 to 1499: 500 to 1499 are in
// both, 0 to 499 only in the vehicle, 1500 to 2499 only in the voucher. The last line must stay
// below kProducts.
constexpr int kFirstLine = 500;
constexpr int kLines = 2000;

int StokDBIND(int i)
{
    return 10000 + i;
}

// Units run from 50000 to 69999 and products from 10000 to 29999, so an id of one kind never
// matches one of the other.
int BirimDBIND(int i)
{
    return 50000 + i;
}

QList<zd::SayimSatiri> Voucher()
{
    QList<zd::SayimSatiri> lines;
    for (int i = kFirstLine; i < kFirstLine + kLines; ++i) {
        zd::SayimSatiri satir;
        satir.StokID = StokDBIND(i);
        satir.BirimExID = BirimDBIND(i);
        satir.Cinsi = QStringLiteral("Ürün %1").arg(i);
        satir.Barkod = QStringLiteral("869%1").arg(i, 6, 10, QLatin1Char('0'));
        // Amounts go from 1.25 to 17.25, so they have a fraction that the rounding to three and
        // four digits leaves unchanged.
        satir.Miktar = 1 + i % 17 + 0.25;
        lines.append(satir);
    }
    return lines;
}

// The full lists, the vehicle's first state, and a copy of it to start every run from.
void PrepareData()
{
    // Both benchmarks call this, and the library may enter a benchmark function several times
    // while it looks for an iteration count, so the file is made only once.
    static bool done = false;
    if (done)
        return;
    done = true;
    CreateAndOpenBenchDataFile();
    // One transaction holds all 40,000 inserts, which spares a commit for each of them.
    zd::CLocalTransaction transaction;
    for (int i = 0; i < kProducts; ++i) {
        zd::ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (DBIND, StokKodu, Cinsi, KDV, Birimi, Satis, SatisFiati1, "
                                        "OzelKod1) Values (?, ?, ?, 18, 'ADET', 0, ?, 'G')"),
                         {QString::number(StokDBIND(i)), QStringLiteral("P%1").arg(i), QStringLiteral("Ürün %1").arg(i),
                          1.5 + i % 40});
        zd::ExecLocalSQL(QStringLiteral("Insert Into TUMBIRIMLEREX (STOKNO, BIRIMADI, BARCODE, DBIND, KDV, CARPAN, "
                                        "SATISFIYATI1) Values (?, 'ADET', ?, ?, 18, 1, ?)"),
                         {QString::number(StokDBIND(i)), QStringLiteral("869%1").arg(i, 6, 10, QLatin1Char('0')),
                          QString::number(BirimDBIND(i)), 1.5 + i % 40});
    }
    // The file is new, so the IDs follow the order of insertion: ID 1 is product 0, and ID <= 1500
    // takes products 0 to 1499.
    zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (DBIND, StokKodu, Cinsi, KDV, Birimi, Miktar, Yukleme) "
                                    "Select DBIND, StokKodu, Cinsi, KDV, Birimi, 5, 5 From TumStoklar Where ID <= ?"),
                     {kCarried});
    zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX Select * From TUMBIRIMLEREX Where STOKNO In (Select DBIND From Stok)"));
    // The copy is made once Stok is filled. It keeps the column order, which the Select * in
    // Restore depends on.
    zd::ExecLocalSQL(QStringLiteral("Create Table StokBasi As Select * From Stok"));
    transaction.Commit();
}

// Puts the vehicle back to its 1,500 products, since a save changes both tables. It commits before
// returning, so the raw connection sees the restored rows.
void Restore()
{
    zd::CLocalTransaction transaction;
    zd::ExecLocalSQL(QStringLiteral("Delete From Stok"));
    zd::ExecLocalSQL(QStringLiteral("Insert Into Stok Select * From StokBasi"));
    zd::ExecLocalSQL(QStringLiteral("Delete From BIRIMLEREX"));
    zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX Select * From TUMBIRIMLEREX Where STOKNO In (Select DBIND From Stok)"));
    transaction.Commit();
}

int StokCount()
{
    return zd::LocalDatabase().ExecQuery(QStringLiteral("Select Count(*) From Stok")).GetInt(0);
}

void BM_KaydetDepoHareket_Lumak(benchmark::State& state)
{
    PrepareData();
    const QList<zd::SayimSatiri> lines = Voucher();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        zd::KaydetDepoHareket(lines);
    }
    state.counters["stokRows"] = StokCount();
}
BENCHMARK(BM_KaydetDepoHareket_Lumak)->Unit(benchmark::kMillisecond);

// The save's statements on raw sqlite3.
class RawSave {
public:
    // The connection is only borrowed: the caller opens it, and must close it after this object is
    // gone.
    explicit RawSave(sqlite3* db) : m_db(db) {}
    ~RawSave()
    {
        for (sqlite3_stmt* stmt : m_all)
            sqlite3_finalize(stmt);
    }

    void Run(const QList<zd::SayimSatiri>& lines)
    {
        Exec("BEGIN");
        // ID stays the row's own and the two amounts are bound separately, so they are left out of
        // the copied columns.
        const QByteArray columns = Shared("Stok", "TumStoklar", {"ID", "Miktar", "Yukleme"});
        const QByteArray birimColumns = Shared("BIRIMLEREX", "TUMBIRIMLEREX", {});
        Exec("Delete From HAREKETBASLIK");
        Exec("Delete From HAREKETDETAY");
        sqlite3_stmt* ayar = Prepare("Select DEPOID From AYARLAR Limit 1");
        // Without a settings row the depot is 1; a row whose DEPOID is null gives 0.
        const int depo = sqlite3_step(ayar) == SQLITE_ROW ? sqlite3_column_int(ayar, 0) : 1;
        sqlite3_stmt* baslik = Prepare("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (?, 1, 0)");
        sqlite3_bind_int(baslik, 1, depo);
        sqlite3_step(baslik);
        // The table was emptied above, so the highest ID is that of the header just inserted.
        sqlite3_stmt* maxId = Prepare("Select Max(ID) From HAREKETBASLIK");
        sqlite3_step(maxId);
        const int baslikId = sqlite3_column_int(maxId, 0);

        sqlite3_stmt* detay =
            Prepare("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (?, ?, ?, 1)");
        QList<int> stoklar;
        QHash<int, double> miktarlar;
        for (const zd::SayimSatiri& satir : lines) {
            sqlite3_reset(detay);
            sqlite3_bind_int(detay, 1, baslikId);
            sqlite3_bind_int(detay, 2, satir.BirimExID);
            sqlite3_bind_double(detay, 3, zd::RoundToDigits(satir.Miktar, 3));
            sqlite3_step(detay);
            // Each product is listed once, in order of first appearance, but its amount is
            // overwritten: two lines of 2 and 3 for one product leave 3, not 5. The detail table
            // still gets both lines.
            if (!miktarlar.contains(satir.StokID))
                stoklar.append(satir.StokID);
            miktarlar[satir.StokID] = satir.Miktar;
        }

        sqlite3_stmt* update = Prepare("Update Stok Set (" + columns + ") = (Select " + columns +
                                       " From TumStoklar t Where t.DBIND = Stok.DBIND Order By t.ID Limit 1), "
                                       "Miktar = ?, Yukleme = ? Where DBIND = ? And Exists "
                                       "(Select 1 From TumStoklar t Where t.DBIND = Stok.DBIND)");
        sqlite3_stmt* insert = Prepare("Insert Into Stok (" + columns + ", Miktar, Yukleme) Select " + columns +
                                       ", ?, ? From TumStoklar Where DBIND = ? Order By ID");
        QSet<int> carried;
        for (int stokId : stoklar) {
            const QByteArray dbind = QByteArray::number(stokId);
            const double miktar = zd::RoundToDigits(miktarlar.value(stokId), 4);
            // The insert runs only if the update changed no row. Product 10500 is in the vehicle
            // and is updated; 11500 is not, so it is inserted from the full list. A product
            // missing from the full list fails both and is not marked as carried.
            if (Carry(update, miktar, dbind) || Carry(insert, miktar, dbind))
                carried.insert(stokId);
        }
        // The IDs are gathered first and deleted afterwards, so Stok is not changed while it is
        // being read. Rows with a null DBIND go too.
        QList<int> ids;
        sqlite3_stmt* stok = Prepare("Select ID, DBIND From Stok");
        while (sqlite3_step(stok) == SQLITE_ROW) {
            if (sqlite3_column_type(stok, 1) == SQLITE_NULL
                || !carried.contains(zd::TextAsInt(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stok, 1))))))
                ids.append(sqlite3_column_int(stok, 0));
        }
        sqlite3_reset(stok);
        sqlite3_stmt* drop = Prepare("Delete From Stok Where ID = ?");
        for (int id : ids) {
            sqlite3_reset(drop);
            sqlite3_bind_int(drop, 1, id);
            sqlite3_step(drop);
        }
        // The units are picked by the products in Stok, so this must come after the updates,
        // inserts and deletes above.
        Exec("Delete From BIRIMLEREX");
        Exec("Insert Into BIRIMLEREX (" + birimColumns + ") Select " + birimColumns +
             " From TUMBIRIMLEREX Where STOKNO In (Select DBIND From Stok) Order By ID");
        Exec("COMMIT");
        // Statements such as ayar and maxId were stepped once and still stand on a row, which
        // keeps a read open on this connection. Resetting them ends it before Restore writes
        // through the other connection.
        for (sqlite3_stmt* stmt : m_all)
            sqlite3_reset(stmt);
    }

private:
    // Statements are kept by their text, so later runs only look them up. One found again is reset
    // and ready for binding, so a text must not be asked for while its rows are still being read.
    sqlite3_stmt* Prepare(const QByteArray& sql)
    {
        const auto found = m_prepared.constFind(sql);
        if (found != m_prepared.constEnd()) {
            sqlite3_reset(*found);
            return *found;
        }
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
        m_prepared.insert(sql, stmt);
        m_all.append(stmt);
        return stmt;
    }

    void Exec(const QByteArray& sql)
    {
        sqlite3_stmt* stmt = Prepare(sql);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }

    // Works for both statements because their parameters come in the same order: Miktar, Yukleme,
    // DBIND. The result tells whether a row was written.
    bool Carry(sqlite3_stmt* stmt, double miktar, const QByteArray& dbind)
    {
        sqlite3_reset(stmt);
        sqlite3_bind_double(stmt, 1, miktar);
        sqlite3_bind_double(stmt, 2, miktar);
        sqlite3_bind_text(stmt, 3, dbind.constData(), int(dbind.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        return sqlite3_changes(m_db) > 0;
    }

    QList<QByteArray> Columns(const QByteArray& table)
    {
        QList<QByteArray> columns;
        sqlite3_stmt* stmt = Prepare("Select name From pragma_table_info(?)");
        sqlite3_bind_text(stmt, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            columns.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_reset(stmt);
        return columns;
    }

    // Names are compared without regard to case, and the target's spelling and order are kept. The
    // joined list serves both the insert and the select side, so values land in columns of the
    // same name.
    QByteArray Shared(const QByteArray& target, const QByteArray& source, const QList<QByteArray>& excluded)
    {
        QList<QByteArray> sourceColumns;
        for (const QByteArray& column : Columns(source))
            sourceColumns.append(column.toLower());
        QList<QByteArray> shared;
        for (const QByteArray& column : Columns(target)) {
            const bool skip = std::any_of(excluded.begin(), excluded.end(),
                                          [&](const QByteArray& e) { return e.toLower() == column.toLower(); });
            if (sourceColumns.contains(column.toLower()) && !skip)
                shared.append(column);
        }
        return shared.join(", ");
    }

    sqlite3* m_db;
    QHash<QByteArray, sqlite3_stmt*> m_prepared;
    QList<sqlite3_stmt*> m_all;
};

void BM_KaydetDepoHareket_RawSqlite(benchmark::State& state)
{
    PrepareData();
    const QList<zd::SayimSatiri> lines = Voucher();
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The program's own connection to this file stays open, so a lock held there is waited for, up
    // to 60 seconds.
    sqlite3_busy_timeout(db, 60000);
    {
        // The inner block ends the object, and with it the statements, before the close:
        // sqlite3_close refuses a connection that still has statements.
        RawSave save(db);
        for (auto _ : state) {
            state.PauseTiming();
            Restore();
            state.ResumeTiming();
            save.Run(lines);
        }
    }
    sqlite3_close(db);
    // After a run the 1,000 kept and 1,000 new products should give 2000, which shows whether both
    // sides reached the same state.
    state.counters["stokRows"] = StokCount();
}
BENCHMARK(BM_KaydetDepoHareket_RawSqlite)->Unit(benchmark::kMillisecond);

} // namespace
