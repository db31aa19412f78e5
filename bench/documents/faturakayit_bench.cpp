// Saving a new 500-line sales invoice (header, lines, stock counters, balance, audit row)
// and saving it again with 100 lines changed, against raw sqlite3 writing the same rows
// with prepared statements in one transaction.
#include "bench/benchperiod.h"
#include "documents/faturabaseform.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

// Times the window's SaveDocument and a hand-written sqlite3 transaction through one loop,
// TimeSaves, which builds a fresh window per pass, fills or changes its lines untimed and then
// times a single callable. Main creates the period database and the program instance once; the
// windows and RawDb all work on that database, so Main must run before either is used. What a pass
// saves stays stored, so the new-invoice runs leave more rows behind for the runs after them. The
// raw statements repeat the quantities and prices of FillLines, and the two must be changed
// together.
constexpr int Lines = 500;
// Lines with SIRANO 1 to Changed get a new quantity. It must stay at or below Lines, because
// ResaveRawInvoice splits the stock counters at Changed + 1.
constexpr int Changed = 100;

class DocumentBenchMain : public BenchMain {
public:
    // With logging on, the program's save includes an audit row, matching the one the raw
    // transactions write through RawDb::Log.
    bool IsLogEnabled() override { return true; }
};

class BenchInvoice : public zd::TFaturaBaseForm {
public:
    explicit BenchInvoice(QWidget* owner) : TFaturaBaseForm(owner)
    {
        // Both table names are derived from the same kind as FFaturaType; another kind means
        // changing all three.
        FFaturaType = zd::ftSatis;
        FMainTableName = zd::FaturaHeaderTable(zd::ftSatis);
        FDetayTableName = zd::FaturaLineTable(zd::ftSatis);
    }
    // The same 12 that RawDb::Log writes into MODUL.
    int GetModulNo() override { return 12; }
    // Account 1 is read and set before the document number, and -1 as belgeId starts a new
    // invoice. The two message flags are cleared after show(), so a value set while the window
    // opens does not last into the save.
    void Open(int belgeId)
    {
        zd::TSelectCari cari;
        zd::ReadCari(1, QStringLiteral("KARTNO"), cari);
        SetIslemCari(cari);
        SetIslemBelge(belgeId);
        show();
        FStokSeviyeMsg = false;
        FOdemeGunuMsg = false;
    }
    // The lines as a conversion brings them: straight into the work table.
    void FillLines()
    {
        // Emptying the work table first leaves the rows below as its only content, so SIRANO runs
        // from 1 to Lines without duplicates.
        ExecSQL(QStringLiteral("DELETE FROM ") + DetayTableName());
        QList<QVariantList> rows;
        for (int i = 1; i <= Lines; ++i)
            rows.append({i, 1, 1.0, 2.0 + i % 7, 10.0 + i % 13, 18, 1.0, i, QStringLiteral("S%1").arg(i)});
        // Nine values per row fill the nine placeholders in order; EDITSTATUS is the literal 1
        // here, while ChangeLines sets 2 on the rows it touches.
        GetDataMod()->conn().ExecuteArray(QStringLiteral("INSERT INTO ") + DetayTableName() +
                                              QStringLiteral(" (STOKID, BIRIMID, CARPAN, MIKTARI, FIYATI, KDV, KUR, SIRANO, "
                                                             "STOKKODU, EDITSTATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                          rows);
        // The rows were written by SQL, past the window's own view of its lines, so they are
        // reopened before the totals are recalculated.
        ReopenLines();
        RecalculateDocument();
    }
    void ChangeLines()
    {
        ExecSQL(QStringLiteral("UPDATE ") + DetayTableName() + QStringLiteral(" SET MIKTARI = MIKTARI + 1, EDITSTATUS = 2 WHERE SIRANO <= ") +
                QString::number(Changed));
        ReopenLines();
        RecalculateDocument();
    }
};

BenchMain& Main()
{
    // The static runs the lambda on the first call only; later calls return the same instance. The
    // order inside matters: tables, indexes and cards are written and the connection is closed
    // before the main form is made on that database.
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, zd::schema::PeriodTables());
        // Cards, accounts and headers are looked up by KARTNO and lines by FATURAID. Without these
        // indexes each of the 500 counter updates of a save would scan the whole stock table.
        conn.Execute(QStringLiteral("CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO); "
                                    "CREATE INDEX TBLCARI_KARTNO ON TBLCARI(KARTNO); "
                                    "CREATE INDEX TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX(KARTNO); "
                                    "CREATE INDEX TBLSATFATHAREKET_FATURAID ON TBLSATFATHAREKET(FATURAID); "
                                    "CREATE INDEX TBLSATFATBASLIK_KARTNO ON TBLSATFATBASLIK(KARTNO)"));
        // The account that Open reads and RawDb::Balance updates; its balance starts at 0.
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DOVIZID, BAKIYE, TLBAKIYE, DELETED) "
                                    "VALUES(1, 'C001', 'Deniz Gıda', 0, 0, 0, 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLDEPOLAR(KARTNO, KOD, DELETED) VALUES(1, 'MERKEZ', 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN) VALUES(1, 1, 'ADET', 1)"));
        QList<QVariantList> cards;
        // One stock card per invoice line, so a save updates 500 different counter rows and not
        // one row 500 times.
        for (int i = 1; i <= Lines; ++i)
            cards.append({i, QStringLiteral("S%1").arg(i)});
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, GIREN, CIKAN, DELETED) VALUES(?, ?, 0, 0, 0)"),
                          cards);
        conn.Close();
        return zd::MakeMainForm<DocumentBenchMain>();
    }();
    return *main;
}

// Stores one full new invoice through the program and returns its number. Each call adds another
// invoice, so the callers call it once, outside the timed loop.
int SavedInvoice()
{
    BenchInvoice form(&Main());
    form.Open(-1);
    form.FillLines();
    form.SaveDocument();
    return form.FIslemNo;
}

// Only the save is timed: opening the window and preparing its lines are not. The raw
// baselines run after the same preparation, so both sides start from one process state: a
// window just opened and painted leaves other memory in the caches, and another heap, than
// raw saves run back to back.
template <typename Save>
void TimeSaves(benchmark::State& state, int belgeId, void (BenchInvoice::*prepare)(), Save save)
{
    // The clock is already running when a pass begins, hence the pause as the first step.
    // Creating, filling and destroying the window all fall between a pause and a resume, which
    // leaves only save() on the clock.
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<BenchInvoice>(&Main());
        form->Open(belgeId);
        (form.get()->*prepare)();
        // A user saves a window already painted: its first paint is not the save's. One pass
        // of the event loop settles one level of the nested layouts; this runs passes until
        // one finds nothing to do.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
        state.ResumeTiming();
        if (!save(*form))
            state.SkipWithError("not saved");
        // The window is destroyed off the clock. Timing has to be resumed afterwards because the
        // loop expects a running timer at the end of a pass.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Gives the program's save the same shape as the raw lambdas, a callable taking the form and
// returning success; false makes TimeSaves report an error.
bool SaveInWindow(BenchInvoice& form)
{
    return form.SaveDocument();
}

void BM_SaveNewInvoice(benchmark::State& state)
{
    // Creates the database and the program before the timing loop is entered.
    Main();
    TimeSaves(state, -1, &BenchInvoice::FillLines, SaveInWindow);
}

void BM_ResaveInvoice(benchmark::State& state)
{
    // The argument is evaluated once before TimeSaves starts, so all passes re-save the same
    // stored invoice and its first save is not timed.
    TimeSaves(state, SavedInvoice(), &BenchInvoice::ChangeLines, SaveInWindow);
}

struct RawDb {
    // The comma operator runs Main() first, so the database exists before RawPeriod opens it. db
    // is then taken from period, which works because period is declared, and therefore
    // initialised, before db.
    RawDb() : period((Main(), std::make_unique<RawPeriod>())), db(period->db) {}
    // The caller owns the statement and must finalize it; SQL that does not compile yields a null
    // pointer.
    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        return stmt;
    }
    // Above every invoice stored so far, the program's and earlier runs' alike.
    int FreeNumber()
    {
        // Coalesce turns the NULL that MAX gives on an empty table into 0, so numbering starts at
        // 1; with 15 as the highest KARTNO it returns 16.
        sqlite3_stmt* stmt = Prepare("SELECT Coalesce(MAX(KARTNO), 0) + 1 FROM TBLSATFATBASLIK");
        sqlite3_step(stmt);
        const int number = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return number;
    }
    // A raw statement failing unnoticed would make the baseline do less.
    static void Run(sqlite3_stmt* stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(sqlite3_db_handle(stmt)));
            std::abort();
        }
        // A reset makes the statement ready to run again but keeps its bound values, so a caller
        // needs to bind only what differs between rows.
        sqlite3_reset(stmt);
    }
    // Runs one counter update per stock from first to last, both included, recomputing the line
    // quantity from its number. add is 0 for an unchanged line and 1 for a changed one: stock 1
    // gives 3 or 4.
    void Counters(const char* sql, int first, int last, double add)
    {
        sqlite3_stmt* counter = Prepare(sql);
        for (int i = first; i <= last; ++i) {
            sqlite3_bind_double(counter, 1, 2.0 + i % 7 + add);
            sqlite3_bind_int(counter, 2, i);
            Run(counter);
        }
        sqlite3_finalize(counter);
    }
    void Balance(double amount)
    {
        // ?1 appears twice, so one bind feeds both balance columns; Coalesce lets a NULL balance
        // count as 0. A negative amount takes a posting back.
        sqlite3_stmt* balance = Prepare("UPDATE TBLCARI SET BAKIYE = Coalesce(BAKIYE, 0) + ?1, TLBAKIYE = Coalesce(TLBAKIYE, 0) + ?1 "
                                        "WHERE KARTNO = 1");
        sqlite3_bind_double(balance, 1, amount);
        Run(balance);
        sqlite3_finalize(balance);
    }
    // operation goes into ISLEM: 1 from the new save, 2 from the re-save. The other values are
    // fixed.
    void Log(int operation)
    {
        sqlite3_stmt* log = Prepare("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) VALUES(-1, '2024-03-04 10:30:00', 12, ?1, 9000)");
        sqlite3_bind_int(log, 1, operation);
        Run(log);
        sqlite3_finalize(log);
    }
    std::unique_ptr<RawPeriod> period;
    sqlite3* db;
};

// Every column the program stores, with its values: the lines first, as their sums make the header.
void InsertRawInvoice(RawDb& raw, int number)
{
    // IMMEDIATE takes the write lock at the start instead of at the first write. Everything up to
    // COMMIT is one transaction and so one commit, not one per row.
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The column order decides the bind groups below: ?1 to ?3 integers, ?4 to ?14 reals, ?15 the
    // line number, ?16 to ?21 texts, then the rest one by one. Moving a column means moving its
    // bind.
    sqlite3_stmt* line = raw.Prepare(
        "INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1, ISKONTO2, ISKONTO3, "
        "ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, SERINO, KOD1, KOD2, KOD3, KOD4, KOD5, DEPOID, PERSONEL, "
        "ACIKLAMA, MALIYET, TEVKIFATORANI, BRUTKDV, RENKID, BEDENID, LOTNO, TAKIPNO, PALETADET, BOBINADET, AMBALAJID) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, "
        "?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34)");
    double tutar = 0;
    double kdv = 0;
    for (int i = 1; i <= Lines; ++i) {
        const double miktar = 2.0 + i % 7;
        const double fiyat = 10.0 + i % 13;
        const double lineKdv = std::round(miktar * fiyat * 18) / 100;
        tutar += miktar * fiyat + lineKdv;
        kdv += lineKdv;
        const int ints[] = {number, i, 1};
        for (int k = 0; k < 3; ++k)
            sqlite3_bind_int(line, k + 1, ints[k]);
        // Element k goes to parameter k + 4, so fiyat at index 7 lands in ?11, FIYATI, and the 1
        // at index 9 in ?13, KUR.
        const double reals[] = {miktar, 18, lineKdv, 0, 0, 0, 0, fiyat, 0, 1, 0};
        for (int k = 0; k < 11; ++k)
            sqlite3_bind_double(line, k + 4, reals[k]);
        sqlite3_bind_int(line, 15, i);
        // Length 0 stores an empty text, not NULL. SQLITE_STATIC avoids a copy, which is allowed
        // because a literal outlives the statement.
        for (int k = 16; k <= 21; ++k)
            sqlite3_bind_text(line, k, "", 0, SQLITE_STATIC);
        sqlite3_bind_int(line, 22, 0);
        sqlite3_bind_int(line, 23, 0);
        sqlite3_bind_text(line, 24, "", 0, SQLITE_STATIC);
        sqlite3_bind_double(line, 25, 0);
        sqlite3_bind_int(line, 26, 0);
        sqlite3_bind_double(line, 27, lineKdv);
        sqlite3_bind_int(line, 28, 0);
        sqlite3_bind_int(line, 29, 0);
        sqlite3_bind_text(line, 30, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(line, 31, "", 0, SQLITE_STATIC);
        for (int k = 32; k <= 34; ++k)
            sqlite3_bind_int(line, k, 0);
        raw.Run(line);
    }
    sqlite3_finalize(line);
    // ?1 fills both TUTARI and CARIDOVIZTUTARI, and ?3 both KARTNO and the document number, so
    // invoice 16 becomes 'A16'.
    sqlite3_stmt* header = raw.Prepare(
        "INSERT INTO TBLSATFATBASLIK(TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y, ALTISKONTO2Y, ALTISKONTO1, "
        "ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, DOVIZID, KUR, DEPOID, PERSONELID, "
        "CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI, KARTNO, VADE, RECETE, SENDSERVER, ENTEGRE, MASRAF, NOTLAR, "
        "CARIID) VALUES(?1, 'A' || ?3, '', '2024-03-04 00:00:00', 0, 0, 0, 0, 0, 0, '', '', '', '', '', 0, 1, 1, 0, ?1, ?2, "
        "3, 2024, 0, '2024-03-04 10:30:00', ?3, '2024-03-04 00:00:00', 0, 0, 0, 0, '', 1)");
    // Rounding removes the error gathered over 500 floating-point additions; header and account
    // balance then get the identical amount.
    tutar = std::round(tutar * 100) / 100;
    sqlite3_bind_double(header, 1, tutar);
    sqlite3_bind_double(header, 2, std::round(kdv * 100) / 100);
    sqlite3_bind_int(header, 3, number);
    raw.Run(header);
    sqlite3_finalize(header);
    raw.Counters("UPDATE TBLSTOKLAR SET CIKAN = Coalesce(CIKAN, 0) + ?1 WHERE KARTNO = ?2", 1, Lines, 0);
    raw.Balance(tutar);
    raw.Log(1);
    sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
}

// The program's re-save with 100 lines changed: the reversal and posting of every counter
// and the balance, the header's totals, the changed lines, the audit row.
void ResaveRawInvoice(RawDb& raw, int number)
{
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The old total is taken back here and posted again two lines down. The pair leaves the
    // balance as it was; what counts is that both updates are carried out.
    raw.Balance(-1000);
    // The reversal adds the old quantities to GIREN instead of lowering CIKAN, so both counters
    // grow with every pass: stock 1 gains 3 in GIREN here and 4 in CIKAN below.
    raw.Counters("UPDATE TBLSTOKLAR SET GIREN = Coalesce(GIREN, 0) + ?1 WHERE KARTNO = ?2", 1, Lines, 0);
    raw.Balance(1000);
    sqlite3_stmt* header = raw.Prepare("UPDATE TBLSATFATBASLIK SET TUTARI = 1100, CARIDOVIZTUTARI = 1100 WHERE KARTNO = ?1");
    sqlite3_bind_int(header, 1, number);
    raw.Run(header);
    sqlite3_finalize(header);
    sqlite3_stmt* line = raw.Prepare("UPDATE TBLSATFATHAREKET SET MIKTARI = ?1, KDVTUTARI = ?2 WHERE FATURAID = ?4 AND SIRANO = ?3");
    // Bound once before the loop; the reset in Run keeps it for all 100 lines.
    sqlite3_bind_int(line, 4, number);
    for (int i = 1; i <= Changed; ++i) {
        sqlite3_bind_double(line, 1, 3.0 + i % 7);
        sqlite3_bind_double(line, 2, (3.0 + i % 7) * 1.8);
        sqlite3_bind_int(line, 3, i);
        raw.Run(line);
    }
    sqlite3_finalize(line);
    // The two calls split the invoice at Changed without overlap: stocks 1 to 100 get the raised
    // quantity, 101 to 500 the old one, 500 updates in all.
    raw.Counters("UPDATE TBLSTOKLAR SET CIKAN = Coalesce(CIKAN, 0) + ?1 WHERE KARTNO = ?2", 1, Changed, 1);
    raw.Counters("UPDATE TBLSTOKLAR SET CIKAN = Coalesce(CIKAN, 0) + ?1 WHERE KARTNO = ?2", Changed + 1, Lines, 0);
    raw.Log(2);
    sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
}

// Each pass a new number above every stored one, as each program save reserves one.
void BM_RawSaveNewInvoice(benchmark::State& state)
{
    RawDb raw;
    // Read once and counted up in the lambda. That suffices because the windows prepared in this
    // loop are discarded unsaved and take no number.
    int number = raw.FreeNumber();
    TimeSaves(state, -1, &BenchInvoice::FillLines, [&](BenchInvoice&) {
        InsertRawInvoice(raw, number++);
        return true;
    });
}

void BM_RawResaveInvoice(benchmark::State& state)
{
    RawDb raw;
    // One stored invoice of its own, as the program re-saves the one it stored.
    const int number = raw.FreeNumber();
    InsertRawInvoice(raw, number);
    // SavedInvoice stores a second invoice, used only to prepare the window; the raw update keeps
    // working on its own number.
    TimeSaves(state, SavedInvoice(), &BenchInvoice::ChangeLines, [&](BenchInvoice&) {
        ResaveRawInvoice(raw, number);
        return true;
    });
}

// The fixed count gives both sides of a pair the same growth: 15 new invoices add 7,500 lines each
// time.
BENCHMARK(BM_SaveNewInvoice)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RawSaveNewInvoice)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ResaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RawResaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
