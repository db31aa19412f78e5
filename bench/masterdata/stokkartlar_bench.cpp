// Opening the stock card list: the cards, the selected card's details with its stock in the
// main unit and its movements with their running quantity, against raw sqlite3 running the
// same selects and the same running sum, side by side.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/stock/stokkartlar.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "platform/db/statementtext.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Cards = 20000;
// Ten movements fall on each card, dealt out in turn by i % Cards.
constexpr int Movements = 200000;
constexpr int SelectedId = 1;  // the card the list opens on (first by code)

// The first call seeds the period, closes the seeding connection and makes the form; later calls
// return the same form. Both benchmarks therefore see identical cards, units and movements.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        for (const TableDef& table : AccountStockTables())
            if (table.Name() == u"TBLSTOKLAR" || table.Name() == u"TBLBIRIMLEREX" || table.Name() == u"TBLCARI")
                tables << table;
        // The movement view's columns, as a table.
        tables << TableDef(QStringLiteral("STOKDURUMU"),
                           {Int("ID"), Int("CARIID"), DateTime("KAYITTARIHI"), Int("KARTNO"), DateTime("TARIH"),
                            Text("BELGENO", 20), Text("ISLEM", 30), Text("FIRMAADI", 60), Int("AY"), Int("YIL"),
                            Text("DEPOKODU", 20), Decimal("BORC"), Decimal("ALACAK"), Decimal("NETFIYATI"),
                            Decimal("GIREN"), Decimal("CIKAN"), Int("ISLEMTIPI"), Decimal("DURUM"), Int("STOKKARTNO")});
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        conn.Execute(QStringLiteral("DELETE FROM STOKDURUMU; DELETE FROM TBLSTOKLAR; DELETE FROM TBLBIRIMLEREX"));
        QList<QVariantList> cards, units;
        // The code is zero-padded, so sorting by text gives card 1 first, in line with SelectedId.
        // 7919 shares no factor with 20000, so the names are all different and out of code order.
        // ANABIRIM is i and unit i is created alongside, so each card finds its own main unit;
        // every third is a KOLİ of 12, the rest an ADET of 1.
        for (int i = 1; i <= Cards; ++i) {
            cards.append({i, i, QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')),
                          QStringLiteral("Çay Ürünü %1").arg((i * 7919) % Cards), i % 5, i});
            units.append({i, i, i % 3 ? QStringLiteral("ADET") : QStringLiteral("KOLİ"), i % 3 ? 1 : 12});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(ID, KARTNO, STOKKODU, CINSI, STOKTIPI, ANABIRIM, "
                                         "GIREN, CIKAN, DELETED) VALUES(?1, ?2, ?3, ?4, ?5, ?6, 120, 30, 0)"),
                          cards);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(ID, KARTNO, BIRIMADI, CARPAN) VALUES(?1, ?2, ?3, ?4)"),
                          units);
        QList<QVariantList> rows;
        rows.reserve(Movements);
        // Every ninth row gets type 10, which the movement query filters out. Card 1 owns rows 0,
        // 20000 and so on up to 180000; of these, 0 and 180000 are of type 10, so eight remain.
        // All are even and bring in 12, which takes its running quantity to 8 * 12 = 96.
        for (int i = 0; i < Movements; ++i)
            rows.append({i + 1, i % Cards + 1, QStringLiteral("2024-%1-05 00:00:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                         i % 2 ? 0.0 : 12.0, i % 2 ? 6.0 : 0.0, i % 9 == 0 ? 10 : 2});
        conn.ExecuteArray(QStringLiteral("INSERT INTO STOKDURUMU(ID, STOKKARTNO, KARTNO, TARIH, KAYITTARIHI, GIREN, CIKAN, "
                                         "ISLEMTIPI, BELGENO, ISLEM, NETFIYATI, BORC, ALACAK) "
                                         "VALUES(?1, ?2, ?1, ?3, ?3, ?4, ?5, ?6, 'B', 'Satış Faturası', 1, 0, 0)"),
                          rows);
        // Added once the rows are in, so the bulk load doesn't have to maintain them.
        conn.Execute(QStringLiteral("CREATE INDEX STOKDURUMU_STOKKARTNO ON STOKDURUMU(STOKKARTNO); "
                                    "CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO); "
                                    "CREATE INDEX TBLSTOKLAR_STOKKODU ON TBLSTOKLAR(STOKKODU); "
                                    "CREATE INDEX TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX(KARTNO)"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// The list's queries, built as the window builds them.
struct ListQueries {
    // The initialisers call Main(), so the data exists before a query is tied to its connection.
    // The builder is needed only while the texts are made and is released at the end of the
    // constructor.
    ListQueries()
        : mainQ(&Main().DataMod()->conn()), masterQ(&Main().DataMod()->conn()), detailQ(&Main().DataMod()->conn())
    {
        const std::unique_ptr<zd::TBaseTable> builder = Main().CreateTableBuilder();
        mainQ.SetSQLText(zd::StokKartlariListSQL());
        masterQ.SetSQLText(zd::StokKartDetaySQL(*builder));
        // Type 10 is left out here, in the query, so the running sum on either side does not have
        // to test for it.
        sqlBase.CreateStokDurumuQuery(detailQ, QStringLiteral("ISLEMTIPI <> 10 AND STOKKARTNO = :KARTNO"));
    }
    zd::TSQLBase sqlBase;
    zd::TQuery mainQ, masterQ, detailQ;
};

// The query is closed, given its parameter and opened again, so each pass fetches its rows anew. A
// null name is for the card list, which takes no parameter.
void Reopen(zd::TQuery& q, const char* parameter)
{
    q.Close();
    if (parameter)
        q.ParamByName(QLatin1String(parameter)) = SelectedId;
    q.Open();
}

void BM_StockListQueries(benchmark::State& state)
{
    ListQueries list;
    for (auto _ : state) {
        Reopen(list.mainQ, nullptr);
        Reopen(list.masterQ, "ID");
        Reopen(list.detailQ, "KARTNO");
        // Runs on the movements just opened, since the running quantity is built up from their
        // rows in order.
        list.sqlBase.CalcStokDurumu(list.detailQ);
        benchmark::DoNotOptimize(list.mainQ.RecordCount() + list.detailQ.RecordCount());
    }
}

void BM_RawStockListQueries(benchmark::State& state)
{
    QStringList statements;
    {
        // Lives only inside this block: the texts are copied out, and the queries are gone before
        // the raw handle is opened.
        const ListQueries list;
        // The order fixes the meaning of the index s below: 0 is the card list, 1 the selected
        // card, 2 its movements.
        for (const zd::TQuery* q : {&list.mainQ, &list.masterQ, &list.detailQ}) {
            QStringList names;
            statements << zd::ToPositionalParams(zd::ApplyDialectSwitch(q->SQLText(), zd::DbDriver::SQLite), &names);
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    // The texts were built for the application's connection, so this handle gets the same
    // extensions.
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        qsizetype total = 0;
        // Starts from 0 in each pass. Positions 14 and 15, read below, are also where GIREN and
        // CIKAN stand in the STOKDURUMU definition, counted from 0, so inserting a column before
        // them there calls for checking these numbers.
        double stock = 0;
        for (int s = 0; s < statements.size(); ++s) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, statements[s].toUtf8().constData(), -1, &stmt, nullptr);
            // The card list comes first and has no parameter; the other two take the selected card
            // at position 1.
            if (s > 0)
                sqlite3_bind_int(stmt, 1, SelectedId);
            QList<QVariantList> rows;
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QVariantList row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    row << RawColumn(stmt, i);
                // The running quantity of the movements: columns GIREN and CIKAN.
                if (s == 2)
                    stock += row.value(14).toDouble() - row.value(15).toDouble();
                rows << row;
            }
            // Every statement is finalized in its own pass, as sqlite3_close needs none left open.
            sqlite3_finalize(stmt);
            total += rows.size();
        }
        // The sum is added to the row count so that the compiler can't drop the running quantity
        // as unused work.
        benchmark::DoNotOptimize(total + qsizetype(stock));
    }
    // The order matters: the handle is forgotten while it is still open, then closed.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

BENCHMARK(BM_StockListQueries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawStockListQueries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
