// The records window's pivot of extra-field values and its records query over 20,000 cards
// with 5 fields (100,000 values), against raw sqlite3 running the same statements.
#include "bench/benchperiod.h"
#include "framework/data/basetable.h"
#include "masterdata/userdata/userpivot.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Measures turning one row per card and field into one row per card with a column per field, then
// joining that to the cards and reading the result. Main() fills the cards, values and field
// definitions once. Each iteration then creates the temporary pivot table, runs the records query
// and drops the table, all within the measured time. The raw version does this on its own handle,
// and as temporary tables belong to one connection, both can use the name USERTABLE_1.
constexpr int Cards = 20000;
constexpr int Fields = 5;
const QString kPivotName = QStringLiteral("USERTABLE_1");

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, zd::schema::UserLogDesignTables() + zd::schema::AccountStockTables());
        QList<QVariantList> cards;
        QList<QVariantList> values;
        // Value rows follow the insert's order of SIRANO, KARTNO, DEGER: card 1, field 2 gives 2,
        // 1, "değer 1-2".
        for (int card = 1; card <= Cards; ++card) {
            cards.append({card, QStringLiteral("C%1").arg(card, 5, 10, QLatin1Char('0')), QStringLiteral("Müşteri %1").arg(card)});
            for (int field = 1; field <= Fields; ++field)
                values.append({field, card, QStringLiteral("değer %1-%2").arg(card).arg(field)});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(?, ?, ?, 0)"), cards);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, KARTNO, DEGER) VALUES(1, ?, ?, ?)"),
                          values);
        for (int field = 1; field <= Fields; ++field)
            conn.Execute(QStringLiteral("INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) "
                                        "VALUES(1, %1, 'ALAN%1', 'Alan %1')").arg(field));
        // The indexes are created after the bulk inserts, so SQLite need not maintain them row by
        // row.
        conn.Execute(QStringLiteral("CREATE INDEX TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO ON TBLKULLANICITANIMLIDEGERLER(MODULID);"
                                    "CREATE INDEX TBLKULLANICITANIMLIALANLAR_MODULID ON TBLKULLANICITANIMLIALANLAR(MODULID)"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_UserFieldsPivot(benchmark::State& state)
{
    zd::Connection& conn = Main().DataMod()->conn();
    zd::TSQLiteTable builder;
    zd::TUserFieldsModule module;
    zd::UserFieldsModule(1, builder, &module);
    zd::TQuery records(&conn);
    for (auto _ : state) {
        builder.SetTableName(kPivotName);
        const zd::TUserFieldsPivot pivot = zd::BuildUserFieldsPivot(conn, builder, zd::TUserFieldNames(), 1, [](const QString&) {});
        // A fresh copy each time, because the pivot's columns are appended to its sql below;
        // appending to module itself would repeat them in every later iteration.
        zd::TUserFieldsModule shown = module;
        for (const QString& field : pivot.fields)
            shown.sql += QStringLiteral(", A.") + field;
        records.SetSQLText(zd::UserFieldsRecordsSQL(builder, shown, pivot));
        records.Open();
        benchmark::DoNotOptimize(records.RecordCount());
        // The query is closed before the drop, as SQLite refuses to drop a table that an open
        // statement is still reading.
        records.Close();
        conn.Execute(QStringLiteral("Drop Table temp.") + kPivotName);
    }
}

void Exec(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void BM_RawUserFieldsPivot(benchmark::State& state)
{
    Main();
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    // TURKISH_CI, used in the pivot's column definitions, is not a collation built into SQLite, so
    // the handle needs the extensions before the first statement.
    zd::InstallSqliteExtensions(db);
    QString columns = QStringLiteral("KARTNO INTEGER");
    QString names = QStringLiteral("KARTNO");
    QString select = QStringLiteral("Select KARTNO");
    QString shown;
    for (int field = 1; field <= Fields; ++field) {
        columns += QStringLiteral(", USERALAN%1 NVARCHAR(50) COLLATE TURKISH_CI").arg(field);
        names += QStringLiteral(",USERALAN%1").arg(field);
        // The case yields DEGER only on the row of its own SIRANO and null on the others, and max
        // ignores nulls. Grouped by KARTNO, card 1's five rows become one, with "değer 1-2" in
        // USERALAN2.
        select += QStringLiteral(", max(case when SIRANO = %1 then DEGER end) AS USERALAN%1").arg(field);
        shown += QStringLiteral(", A.USERALAN%1").arg(field);
    }
    // The left join keeps cards that have no pivot row; their extra columns come back null.
    const QByteArray records =
        QStringLiteral("Select T.FIRMAKODU,T.FIRMAADI,T.FIRMAUNVANI,T.RISKLIMITI,T.VERGIDAIRESI,T.VERGINO,T.URL,T.EMAIL,T.KOD1,"
                       "T.KOD2,T.KOD3,T.KOD4,T.KOD5%1 from TBLCARI T LEFT OUTER JOIN temp.USERTABLE_1 A ON T.KARTNO = A.KARTNO "
                       "WHERE Coalesce(T.DELETED,0) = 0")
            .arg(shown)
            .toUtf8();
    for (auto _ : state) {
        Exec(db, QStringLiteral("Create Temp Table USERTABLE_1(%1)").arg(columns));
        Exec(db, QStringLiteral("INSERT INTO temp.USERTABLE_1(%1) %2 FROM(Select A.BASLIK, A.SIRANO, D.KARTNO, D.DEGER "
                                "from TBLKULLANICITANIMLIDEGERLER D LEFT OUTER JOIN TBLKULLANICITANIMLIALANLAR A ON "
                                "A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO WHERE A.MODULID = 1) AS A GROUP BY KARTNO")
                     .arg(names, select));
        // Built after the fill, the index lets the join find a card's pivot row by KARTNO instead
        // of scanning.
        Exec(db, QStringLiteral("Create Index IXUSERFIELDSINDEX_1 ON USERTABLE_1 (KARTNO)"));
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, records.constData(), -1, &stmt, nullptr);
        int rows = 0;
        // Each value is converted to a QString and kept, so the raw side also pays for building
        // strings: 13 card columns and 5 fields over 20,000 cards make 360,000.
        QStringList texts;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(stmt); ++column)
                texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
            ++rows;
        }
        // Has to come before the drop, which fails while this statement is open.
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(texts.size());
        Exec(db, QStringLiteral("Drop Table temp.USERTABLE_1"));
    }
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

// The iteration count is fixed at three, so the library does not choose one from the measured
// time.
BENCHMARK(BM_UserFieldsPivot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawUserFieldsPivot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
