// Converting 50 sales waybills of 100 lines each into one sales invoice: the window's opening
// with the copy into its work tables (the widgets are made and first painted untimed), then
// the save with the waybills' marks and links; against raw sqlite3 doing the same database
// work: the work tables made, the numbers reserved in their own transaction, the same copy
// statements, the copied rows read back, the number checked and the same rows written in
// one transaction.
#include "bench/benchperiod.h"
#include "documents/belgebaglanti.h"
#include "documents/donusum.h"
#include "documents/faturaforms.h"
#include "framework/data/basetable.h"
#include "platform/db/query.h"
#include "schema/tables/tablegroups.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Times the same conversion twice on one bench period, through the invoice form and through
// hand-written statements. Main() builds the period and the main form on first use, and both runs
// go through it, so the data exists before either starts. Each round ends with the clock stopped
// and the waybills open again, since the next round converts the same fifty. The invoices of
// earlier rounds stay in the tables.
constexpr int Waybills = 50;
constexpr int Lines = 100;

// Gives "1,2,...,50", which matches the KARTNO values that Main() gives the waybills.
QString WaybillList()
{
    QStringList list;
    for (int i = 1; i <= Waybills; ++i)
        list << QString::number(i);
    return list.join(u',');
}

BenchMain& Main()
{
    // The lambda runs once, and the form it returns lives until the process ends. The database is
    // filled on a connection of its own, which is closed before the form is made.
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, zd::schema::PeriodTables());
        // Each text is the rest of a CREATE INDEX statement. The indexes let lookups by card
        // number and by document number avoid a full table scan.
        for (const char* index : {"TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO)", "TBLCARI_KARTNO ON TBLCARI(KARTNO)",
                                  "TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX(KARTNO)", "TBLSATIRSBASLIK_KARTNO ON TBLSATIRSBASLIK(KARTNO)",
                                  "TBLSATIRSHAREKET_FATURAID ON TBLSATIRSHAREKET(FATURAID)",
                                  "TBLSATFATBASLIK_KARTNO ON TBLSATFATBASLIK(KARTNO)",
                                  "TBLSATFATHAREKET_FATURAID ON TBLSATFATHAREKET(FATURAID)"})
            conn.Execute(QStringLiteral("CREATE INDEX ") + QLatin1String(index));
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DOVIZID, BAKIYE, TLBAKIYE, DELETED) "
                                    "VALUES(1, 'C001', 'Deniz Gıda', 0, 0, 0, 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLDEPOLAR(KARTNO, KOD, DELETED) VALUES(1, 'MERKEZ', 0)"));
        QList<QVariantList> cards, units, waybills, lines;
        for (int i = 1; i <= Lines; ++i) {
            cards.append({i, QStringLiteral("S%1").arg(i)});
            units.append({i, i});
        }
        for (int w = 1; w <= Waybills; ++w) {
            waybills.append({w, QStringLiteral("I%1").arg(w)});
            for (int i = 1; i <= Lines; ++i)
                lines.append({w, i, i, 1.0 + i % 5, 10.0 + i % 13, i});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, GIREN, CIKAN, DELETED) VALUES(?, ?, 0, 0, 0)"),
                          cards);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN) VALUES(?, ?, 'ADET', 1)"),
                          units);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSATIRSBASLIK(KARTNO, CARIID, BELGENO, TARIH, DOVIZID, KUR, DEPOID, "
                                         "DELETED, FATURALASTI) VALUES(?, 1, ?, '2024-03-01 00:00:00', 0, 1, 1, 0, 0)"),
                          waybills);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSATIRSHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, FIYATI, KDV, "
                                         "KDVTUTARI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, MALIYET) "
                                         "VALUES(?, ?, ?, ?, ?, 18, 0, 0, 1, 0, ?, 5)"),
                          lines);
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void Reopen(zd::Connection& conn)
{
    // Without this the waybills would stay marked by the last round, and the next one would not
    // start from the same state.
    conn.Execute(QStringLiteral("UPDATE TBLSATIRSBASLIK SET FATURALASTI = 0"));
}

void BM_ConvertWaybills(benchmark::State& state)
{
    // The result is dereferenced unchecked, so the name must be one that the lookup knows.
    const zd::TFaturaFormKind& kind = *zd::FindFaturaFormKind(QStringLiteral("TsatisFaturasiFrm"));
    zd::Connection& conn = Main().DataMod()->conn();
    // Opened before the timing, as the raw run's handle is.
    conn.Open();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<zd::TFaturaForm>(&Main(), kind);
        // The waybill list has to be set before show(), where the timed opening begins.
        form->FIrsaliyeNo = WaybillList();
        state.ResumeTiming();
        form->show();
        // The window's first paint and the layouts it waits on are widget work; the save would
        // otherwise run them.
        state.PauseTiming();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        state.ResumeTiming();
        form->FStokSeviyeMsg = false;
        form->FOdemeGunuMsg = false;
        // A failed save marks the benchmark as an error, so no time is reported for work that was
        // not done.
        if (!form->SaveDocument())
            state.SkipWithError("not saved");
        state.PauseTiming();
        // The form is destroyed with the clock stopped and before the waybills are opened again.
        form.reset();
        Reopen(conn);
        state.ResumeTiming();
    }
}

struct RawDb {
    // The comma expression calls Main() first, because the database must exist before RawPeriod is
    // made. period is declared above db, so it is ready when db is read from it.
    RawDb() : period((Main(), std::make_unique<RawPeriod>())), db(period->db) {}
    void Exec(const QString& sql) { sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }
    std::unique_ptr<RawPeriod> period;
    sqlite3* db;
};

// A work table with the columns the copy's INSERT names.
QString WorkTable(const QString& insert)
{
    // Expects the table name as the third word, with a space after it, and the column list on the
    // first line. From "INSERT INTO T (A, B)" it makes "CREATE TEMP TABLE T(A, B, INDEXID INTEGER
    // PRIMARY KEY)". The columns need no types in SQLite, and INDEXID is numbered by itself as the
    // INSERT doesn't name it.
    const QString head = insert.section(u'\n', 0, 0);
    return QStringLiteral("CREATE TEMP TABLE ") + head.section(u' ', 2, 2) + u'(' +
           head.section(u'(', 1).section(u')', 0, 0) + QStringLiteral(", INDEXID INTEGER PRIMARY KEY)");
}

void BM_RawConvertWaybills(benchmark::State& state)
{
    RawDb raw;
    const std::unique_ptr<zd::TBaseTable> builder(zd::CreateTableBuilder(zd::ssSQLite));
    const zd::TDonusumYolu& yol = *zd::FindDonusumYolu(72, 12);
    zd::TDonusumCopy copy;
    copy.baslikTemp = QStringLiteral("RAWBASLIK");
    copy.detayTemp = QStringLiteral("RAWDETAY");
    copy.kartNoList = WaybillList();
    copy.belgeNoLiteral = QStringLiteral("'RAW0001'");
    copy.localCurrency = QStringLiteral("TL");
    // The texts are made once, outside the timing. The loop takes entries 2 and 3 as the INSERTs
    // whose columns shape the two work tables, so their positions matter.
    const QStringList statements = zd::DonusumCopySQL(*builder, yol, copy);
    const QString marks = zd::SourceMarksSQL(yol, copy.kartNoList);
    int kartNo = 900000;
    for (auto _ : state) {
        // The work tables of the last round are still on this connection and would make the CREATE
        // fail.
        for (const QString& table : {copy.baslikTemp, copy.detayTemp})
            raw.Exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + table);
        raw.Exec(WorkTable(statements[2]));
        raw.Exec(WorkTable(statements[3]));
        // Each round has its own number, starting at 900001, so the invoices of different rounds
        // don't share one.
        ++kartNo;
        raw.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        // The result is not used, as the number comes from kartNo. The query runs for its cost
        // alone.
        raw.Exec(QStringLiteral("SELECT MAX(K) + 1 AS K FROM (SELECT Coalesce(MAX(KARTNO),0) AS K FROM IDRESERV WHERE "
                                "MODULID = 12 UNION ALL SELECT Coalesce(MAX(KARTNO),0) AS K FROM TBLSATFATBASLIK) AS A"));
        raw.Exec(QStringLiteral("INSERT INTO IDRESERV(KARTNO, MODULID, BELGENO) VALUES(%1, 12, 'RAW0001')").arg(kartNo));
        raw.Exec(QStringLiteral("COMMIT"));
        for (const QString& sql : statements)
            raw.Exec(sql);
        // sqlite3_exec without a callback still steps through all rows, so the reading is timed
        // though nothing is kept.
        raw.Exec(QStringLiteral("SELECT * FROM RAWBASLIK"));
        raw.Exec(QStringLiteral("SELECT * FROM RAWDETAY ORDER BY SIRANO"));
        raw.Exec(QStringLiteral("SELECT COUNT(*) AS SAYAC FROM TBLSATFATBASLIK WHERE BELGENO = 'RAW0001' AND KARTNO <> %1 "
                                "AND Coalesce(DELETED,0) = 0")
                     .arg(kartNo));
        // From here to the commit the invoice, its lines, the counters, the log entry, the marks
        // and the link form one transaction.
        raw.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        raw.Exec(QStringLiteral("INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, TUTARI, BELGENO, TARIH, DOVIZID, KUR, DEPOID, "
                                "CARIDOVIZTUTARI, AY, YIL, DELETED, KAYITTARIHI, VADE) SELECT %1, CARIID, "
                                "(SELECT SUM(MIKTARI * FIYATI) FROM RAWDETAY), BELGENO, TARIH, DOVIZID, KUR, DEPOID, "
                                "(SELECT SUM(MIKTARI * FIYATI) FROM RAWDETAY), 3, 2024, 0, KAYITTARIHI, VADE FROM RAWBASLIK")
                     .arg(kartNo));
        // The tax is worked out per line: 3 pieces at 17 with 18 percent give 51 * 18 / 100.0 =
        // 9.18. The 100.0 keeps the division from being cut to a whole number.
        raw.Exec(QStringLiteral("INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, FIYATI, DOVIZID, "
                                "KUR, ISKONTOTOPLAMI, SIRANO, DEPOID, MALIYET) SELECT %1, STOKID, BIRIMID, MIKTARI, KDV, "
                                "MIKTARI * FIYATI * KDV / 100.0, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, DEPOID, MALIYET "
                                "FROM RAWDETAY")
                     .arg(kartNo));
        sqlite3_stmt* counter = nullptr;
        sqlite3_prepare_v2(raw.db, "UPDATE TBLSTOKLAR SET CIKAN = Coalesce(CIKAN, 0) + ?1 WHERE KARTNO = ?2", -1, &counter,
                           nullptr);
        for (int i = 1; i <= Lines; ++i) {
            // Card i stands once on each waybill with the same quantity, so its total is fifty
            // times that: card 7 goes up by 50 * 3 = 150. This must follow the quantities set in
            // Main().
            sqlite3_bind_double(counter, 1, Waybills * (1.0 + i % 5));
            sqlite3_bind_int(counter, 2, i);
            sqlite3_step(counter);
            sqlite3_reset(counter);
        }
        sqlite3_finalize(counter);
        raw.Exec(QStringLiteral("UPDATE TBLCARI SET BAKIYE = Coalesce(BAKIYE, 0) + 1000, TLBAKIYE = Coalesce(TLBAKIYE, 0) + 1000 "
                                "WHERE KARTNO = 1"));
        raw.Exec(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) "
                                "VALUES(-1, '2024-03-04 10:30:00', 12, 1, %1)")
                     .arg(kartNo));
        // Runs before the marks, which change the waybills it looks at.
        raw.Exec(zd::OpenSourcesCountSQL(*builder, yol, copy.kartNoList));
        raw.Exec(marks);
        raw.Exec(zd::DocumentLinkSQL(72, 12, kartNo, copy.kartNoList));
        raw.Exec(QStringLiteral("COMMIT"));
        state.PauseTiming();
        // The reservation and the waybills' marks are removed untimed, so each round starts with
        // the fifty waybills open.
        raw.Exec(QStringLiteral("DELETE FROM IDRESERV WHERE KARTNO = %1 AND MODULID = 12").arg(kartNo));
        raw.Exec(QStringLiteral("UPDATE TBLSATIRSBASLIK SET FATURALASTI = 0"));
        state.ResumeTiming();
    }
}

// Both runs have the same fixed number of rounds, so the invoice tables grow by the same number of
// documents in each.
BENCHMARK(BM_ConvertWaybills)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RawConvertWaybills)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
