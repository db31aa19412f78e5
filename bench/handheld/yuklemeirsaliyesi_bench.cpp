// The load dispatch note's save of 1,000 lines of products the vehicle does not carry yet, on a
// file whose full list holds 5,000 products, against raw sqlite3 running the same statements
// (each prepared once) in one transaction.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/utilities.h"
#include "handheld/stock/stokfisleri.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times one save of the same note through the application and through raw SQL. PrepareData writes
// the depot, products and units once, and Restore, run with the clock stopped, takes back what a
// save has changed before each iteration. RawSave keeps its prepared statements between
// iterations, so compiling them weighs on the first alone. Note and PrepareData must agree on
// product keys and barcodes, because the save finds products and units through them.
constexpr int kProducts = 5000;
constexpr int kLines = 1000;

// Pads to six digits, so 7 gives "869000007". The note and the unit table both use it, which is
// what makes a line's barcode findable.
QString Barkod(int i)
{
    return QStringLiteral("869%1").arg(i, 6, 10, QLatin1Char('0'));
}

// StokID 10000 + i matches the DBIND of the first 1,000 products in TumStoklar. Quantities run
// from 1.25 to 17.25, so rounding to three digits leaves them unchanged.
QList<zd::SayimSatiri> Note()
{
    QList<zd::SayimSatiri> lines;
    for (int i = 0; i < kLines; ++i) {
        zd::SayimSatiri satir;
        satir.StokID = 10000 + i;
        satir.Cinsi = QStringLiteral("Ürün %1").arg(i);
        satir.Barkod = Barkod(i);
        satir.Miktar = 1 + i % 17 + 0.25;
        lines.append(satir);
    }
    return lines;
}

void PrepareData()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CreateAndOpenBenchDataFile();
    zd::CLocalTransaction transaction;
    // Both saves name this depot; the raw one looks it up by name and stores its DBIND, 3, as
    // CIKISDEPO.
    zd::ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Merkez', 3)"));
    for (int i = 0; i < kProducts; ++i) {
        zd::ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (DBIND, StokKodu, Cinsi, KDV, Birimi, Satis, SatisFiati1) "
                                        "Values (?, ?, ?, 18, 'ADET', 0, ?)"),
                         {QString::number(10000 + i), QStringLiteral("P%1").arg(i), QStringLiteral("Ürün %1").arg(i),
                          1.5 + i % 40});
        // STOKNO refers to the product, while the unit has a DBIND of its own, from 50000 up,
        // which the detail row stores as BIRIMEXID.
        zd::ExecLocalSQL(QStringLiteral("Insert Into TUMBIRIMLEREX (STOKNO, BIRIMADI, BARCODE, DBIND, KDV, CARPAN) "
                                        "Values (?, 'ADET', ?, ?, 18, 1)"),
                         {QString::number(10000 + i), Barkod(i), QString::number(50000 + i)});
    }
    transaction.Commit();
}

// Emptying Stok and BIRIMLEREX makes the products absent from the vehicle again. Without that, a
// second save would find them and skip the copying that is to be measured. Yukleme is cleared
// because saves add to it, so it would grow with each iteration.
void Restore()
{
    zd::CLocalTransaction transaction;
    for (const char* table : {"Stok", "BIRIMLEREX", "YUKLEMEBASLIK", "YUKLEMEDETAY"})
        zd::ExecLocalSQL(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    zd::ExecLocalSQL(QStringLiteral("Update TumStoklar Set Yukleme = Null"));
    transaction.Commit();
}

int DetayCount()
{
    return zd::LocalDatabase().ExecQuery(QStringLiteral("Select Count(*) From YUKLEMEDETAY")).GetInt(0);
}

void BM_KaydetYuklemeIrsaliyesi_Lumak(benchmark::State& state)
{
    PrepareData();
    // Built once before the loop, so making the lines is not timed.
    const QList<zd::SayimSatiri> lines = Note();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        zd::KaydetYuklemeIrsaliyesi(QStringLiteral("Merkez"), lines);
    }
    // Restore runs at the start of an iteration, so the rows of the last save are still there to
    // be counted.
    state.counters["detayRows"] = DetayCount();
}
BENCHMARK(BM_KaydetYuklemeIrsaliyesi_Lumak)->Unit(benchmark::kMillisecond);

// The save's statements on raw sqlite3.
class RawSave {
public:
    // Borrows the handle without closing it; the connection must outlive this object.
    explicit RawSave(sqlite3* db) : m_db(db) {}
    // Must run before the connection is closed, since sqlite3_close fails while statements remain.
    ~RawSave()
    {
        for (sqlite3_stmt* stmt : m_prepared)
            sqlite3_finalize(stmt);
    }

    void Run(const QList<zd::SayimSatiri>& lines)
    {
        Step(Prepare("BEGIN"));
        // The column lists are read from the tables themselves and pasted into the copying
        // statements below, so their text, and with it the cache key, stays the same as long as
        // the tables do.
        const QByteArray stokColumns = Text(Prepare(SharedSql("Stok", "TumStoklar")));
        const QByteArray birimColumns = Text(Prepare(SharedSql("BIRIMLEREX", "TUMBIRIMLEREX")));
        const QByteArray tarih = zd::GetDateTimeText().toUtf8();
        // Inserting from a select means that an unknown depot name produces no header row at all;
        // with several depots of one name the lowest ID is taken.
        sqlite3_stmt* baslik = Prepare("Insert Into YUKLEMEBASLIK (CIKISDEPO, TARIH) Select DBIND, ? From DEPOLAR "
                                       "Where DepoAdi = ? Order By ID Limit 1");
        Bind(baslik, 1, tarih);
        Bind(baslik, 2, "Merkez");
        Step(baslik);
        // Read within the same transaction. Restore has emptied the table, so the highest ID is
        // that of the header just inserted.
        const int baslikId = Text(Prepare("Select Max(ID) From YUKLEMEBASLIK")).toInt();
        sqlite3_stmt* count = Prepare("Select Count(*) From STOK Where DBIND = ?");
        sqlite3_stmt* stok = Prepare("Insert Into Stok (" + stokColumns + ") Select " + stokColumns +
                                     " From TumStoklar Where DBIND = ? Order By ID Limit 1");
        // Unlike the product copy this has no limit: all units of the product are taken over.
        sqlite3_stmt* birim = Prepare("Insert Into BIRIMLEREX (" + birimColumns + ") Select " + birimColumns +
                                      " From TUMBIRIMLEREX Where STOKNO = ? Order By ID");
        sqlite3_stmt* yukleme = Prepare("Update Stok Set Yukleme = Coalesce(Yukleme, 0) + ? Where DBIND = ?");
        sqlite3_stmt* tumYukleme = Prepare("Update TumStoklar Set Yukleme = Coalesce(Yukleme, 0) + ? Where DBIND = ?");
        sqlite3_stmt* detay = Prepare(
            "Insert Into YUKLEMEDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (?, (Select u.DBIND "
            "From TUMBIRIMLEREX u Where Case When ? <> '' Then u.BARCODE = ? Else u.STOKNO = ? And "
            "u.BIRIMADI = (Select s.BIRIMI From TumStoklar s Where s.DBIND = ? Order By s.ID Limit 1) End "
            "Order By u.ID Limit 1), ?, 1)");
        for (const zd::SayimSatiri& satir : lines) {
            const QByteArray dbind = QByteArray::number(satir.StokID);
            const QByteArray barkod = satir.Barkod.toUtf8();
            const double miktar = zd::RoundToDigits(satir.Miktar, 3);
            Bind(count, 1, dbind);
            // Copies the product and its units if the vehicle lacks them. The note's IDs are all
            // different, so after Restore this branch is taken for each line.
            if (Text(count).toInt() == 0) {
                Bind(stok, 1, dbind);
                Step(stok);
                Bind(birim, 1, dbind);
                Step(birim);
            }
            // The copy has to come first: the update of Stok needs the row to exist, and had
            // TumStoklar been raised earlier, the copied Yukleme would already contain the
            // quantity and it would be counted twice. Coalesce starts a NULL at 0, so the first
            // line gives 1.25 in both tables.
            for (sqlite3_stmt* update : {yukleme, tumYukleme}) {
                sqlite3_bind_double(update, 1, miktar);
                Bind(update, 2, dbind);
                Step(update);
            }
            sqlite3_bind_int(detay, 1, baslikId);
            Bind(detay, 2, barkod);
            Bind(detay, 3, barkod);
            Bind(detay, 4, dbind);
            Bind(detay, 5, dbind);
            sqlite3_bind_double(detay, 6, miktar);
            Step(detay);
        }
        Step(Prepare("COMMIT"));
    }

private:
    // The columns of the target that the source has too, but ID, as one text.
    static QByteArray SharedSql(const QByteArray& target, const QByteArray& source)
    {
        // Names are compared in lower case, so spelling differences between the tables do not
        // matter. ID is left out so that the target assigns its own. The same list serves the
        // insert and the select, which keeps the columns paired.
        return "Select group_concat(name, ', ') From pragma_table_info('" + target + "') Where lower(name) <> 'id' "
               "And lower(name) In (Select lower(name) From pragma_table_info('" + source + "'))";
    }

    sqlite3_stmt* Prepare(const QByteArray& sql)
    {
        // The first request for a text inserts a null pointer into the hash, and prepare writes
        // the statement through this reference. If preparing fails the pointer stays null and the
        // next request tries again. Equal texts share one statement, so it must be reset between
        // uses.
        sqlite3_stmt*& stmt = m_prepared[sql];
        if (!stmt)
            sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
        return stmt;
    }

    static void Bind(sqlite3_stmt* stmt, int index, const QByteArray& text)
    {
        // SQLITE_TRANSIENT makes sqlite copy the bytes, which is needed because the argument may
        // be a temporary, as with "Merkez".
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }

    static void Step(sqlite3_stmt* stmt)
    {
        sqlite3_step(stmt);
        // Reset readies the statement for its next run but keeps the bound values.
        sqlite3_reset(stmt);
    }

    // Returns the first column of the first row, copied before the reset makes the pointer
    // invalid. No row or a NULL gives an empty text, which toInt reads as 0.
    static QByteArray Text(sqlite3_stmt* stmt)
    {
        QByteArray text;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_reset(stmt);
        return text;
    }

    sqlite3* m_db;
    // Maps SQL text to its statement; the destructor finalizes what is stored here.
    QHash<QByteArray, sqlite3_stmt*> m_prepared;
};

void BM_KaydetYuklemeIrsaliyesi_RawSqlite(benchmark::State& state)
{
    PrepareData();
    const QList<zd::SayimSatiri> lines = Note();
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Restore writes through the application's connection while this one is open, so a held lock
    // is waited for instead of failing the statement at once.
    sqlite3_busy_timeout(db, 60000);
    {
        // The inner block ends the life of save, and so finalizes its statements, before the
        // connection is closed.
        RawSave save(db);
        for (auto _ : state) {
            state.PauseTiming();
            Restore();
            state.ResumeTiming();
            save.Run(lines);
        }
    }
    sqlite3_close(db);
    state.counters["detayRows"] = DetayCount();
}
BENCHMARK(BM_KaydetYuklemeIrsaliyesi_RawSqlite)->Unit(benchmark::kMillisecond);

} // namespace
