// A month's payroll listing and posting for 1,000 people with 22 days of hours each,
// against raw sqlite3 running the same aggregation and inserts, side by side.
#include "bench/benchperiod.h"
#include "masterdata/personnel/personelbordro.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// People times Days gives 22,000 hour rows. Days is used as a day number in March, so it can't go
// above 31 without making invalid dates.
constexpr int People = 1000;
constexpr int Days = 22;
const QString kTable = QStringLiteral("WBORDRO");

// Both statics are set up on the first call, conn before made, because the lambda fills the
// database through conn. Later calls return the same open connection.
zd::Connection& Conn()
{
    static zd::Connection conn;
    static const bool made = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        const QStringList names = {"TBLPERSONEL", "TBLPERSONELCALISMASAATLERI", "TBLPERSONELHAREKET", "TBLCARI",
                                   "TBLTEZGAHLAR", "TBLEXTRAISLER"};
        for (const QList<TableDef>& group : {ProtocolPersonnelTables(), AccountStockTables(), CarpetMasterTables()})
            for (const TableDef& table : group)
                if (names.contains(table.Name()))
                    tables << table;
        CreateBenchPeriod(conn, tables);
        QList<QVariantList> people, hours;
        for (int p = 1; p <= People; ++p) {
            people.append({p, 3000.0 + p});
            // Each day is 7:30, stored as a time on 1900-01-01, so a person's month is 22 * 450 =
            // 9900 minutes, or 165 hours.
            for (int d = 1; d <= Days; ++d)
                hours.append({p, QDateTime(QDate(2026, 3, d), QTime(0, 0)), QDateTime(QDate(1900, 1, 1), QTime(7, 30))});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLPERSONEL(KARTNO, MAAS, DELETED, PERSONELTIP) VALUES(?1, ?2, 0, 0)"),
                          people);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLPERSONELCALISMASAATLERI(PERSONELID, TARIH, SAAT) VALUES(?1, ?2, ?3)"),
                          hours);
        conn.Execute(QStringLiteral("CREATE INDEX TBLPERSONEL_KARTNO ON TBLPERSONEL(KARTNO);"
                                    "CREATE INDEX TBLPERSONELHAREKET_PERSONELID ON TBLPERSONELHAREKET(PERSONELID)"));
        zd::TSQLiteTable builder;
        builder.SetTableName(kTable);
        zd::TPersonelBordro::DefineBordroTable(builder);
        builder.CreateTableSQL(true);
        conn.Execute(builder.Text());
        return true;
    }();
    (void)made;
    return conn;
}

void BM_BordroListAndPost(benchmark::State& state)
{
    zd::TSQLiteTable builder;
    zd::TPersonelBordro bordro(Conn(), builder);
    for (auto _ : state) {
        // The 7:30 day and the 30 days match the / 7.5 and / 30.0 in the raw statement; change
        // them together or the two sides compute different pay.
        benchmark::DoNotOptimize(bordro.ListBordro(kTable, 3, 2026, QTime(7, 30), 30));
        bordro.PostBordro(kTable, 3, 2026);
    }
}

void Exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_RawBordroListAndPost(benchmark::State& state)
{
    // Called for its effect: the period file has to be filled before the second handle opens it,
    // even when this benchmark is run alone.
    Conn();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    for (auto _ : state) {
        Exec(db, "BEGIN IMMEDIATE");
        // Without this, each pass would add another 1,000 rows and the posted sums would grow.
        Exec(db, "DELETE FROM WBORDRO");
        // Minutes are summed per person before being priced. Card 1 has a salary of 3001, so 9900
        // * (3001 / 30 / 7.5) / 60 gives 2200.73. The minutes are integers, so / 60 and % 60 yield
        // '165:0', with no zero padding. The inner join drops hours whose person has no card.
        Exec(db, "INSERT INTO WBORDRO(VARDIYA, BOLUM, TEZGAH, TIP, ATKI, UCRET, ISID, CALISMASAATI) "
                 "SELECT -1, 'PERSONEL', PERSONELID, 2, 0, TOTDAKIKA * (((P.MAAS / 30.0) / 7.5) / 60), 0, "
                 "CAST(TOTDAKIKA / 60 AS VARCHAR(16)) || ':' || CAST(TOTDAKIKA % 60 AS VARCHAR(16)) "
                 "FROM (SELECT PERSONELID, SUM(CAST(strftime('%H', SAAT) AS INTEGER) * 60 + "
                 "CAST(strftime('%M', SAAT) AS INTEGER)) AS TOTDAKIKA FROM TBLPERSONELCALISMASAATLERI "
                 "WHERE TARIH >= '2026-03-01 00:00:00' AND TARIH < '2026-04-01 00:00:00' GROUP BY PERSONELID) A "
                 "INNER JOIN TBLPERSONEL P ON P.KARTNO = A.PERSONELID");
        Exec(db, "COMMIT");
        Exec(db, "BEGIN IMMEDIATE");
        // Clears the month's earlier postings so that a repeated pass replaces them. The rows
        // inserted below are TIP 1 and dated 31 March, inside this range, whose upper bound is
        // excluded.
        Exec(db, "DELETE FROM TBLPERSONELHAREKET WHERE TIP IN(1, 2, 3, 5) AND TARIH >= '2026-03-01 00:00:00' "
                 "AND TARIH < '2026-04-01 00:00:00'");
        // TEZGAH holds the person's number, put there by the listing insert, so the grouping gives
        // one posting per person.
        Exec(db, "INSERT INTO TBLPERSONELHAREKET(TARIH, TIP, PERSONELID, ACIKLAMA, ALACAK, BORC) "
                 "SELECT '2026-03-31 00:00:00', 1, TEZGAH, 'MART AYI MAAŞI', SUM(UCRET), 0 FROM WBORDRO "
                 "GROUP BY TEZGAH, TIP");
        Exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_BordroListAndPost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBordroListAndPost)->Unit(benchmark::kMillisecond);
