// Opening the account list: the accounts, the selected card's details, its movements with
// their running balance, its sub-accounts' movements and its balance per currency, against
// raw sqlite3 running the same selects and reading every column, side by side.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "framework/data/basetable.h"
#include "masterdata/accounts/carikartlarsql.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/db/sqliteextensions.h"
#include "platform/db/statementtext.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Accounts = 20000;
// Ten movements fall on each account, since the rows are dealt out in turn by i % Accounts.
constexpr int Movements = 200000;
constexpr int SelectedId = 1;  // the card the list opens on (first by code)

// One query of the list with the value for its single parameter. An invalid QVariant means the
// statement takes none, and the raw loop then skips binding.
struct Statement {
    QString sql;
    QVariant parameter;
};

// The lambda runs once, on the first call: it seeds the period through a connection of its own,
// closes it, and then makes the main form whose connection the queries use. Later calls return
// that form, so all the benchmarks here share the same data.
BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        using namespace zd::schema;
        QList<TableDef> tables;
        for (const TableDef& table : AccountStockTables() + CashTables())
            if (table.Name() == u"TBLCARI" || table.Name() == u"TBLDOVIZLER")
                tables << table;
        tables << TableDef(QStringLiteral("CARIDOKUM"),
                           {Int("ID"), Int("CARIID"), DateTime("KAYITTARIHI"), Int("KARTNO"), DateTime("TARIH"),
                            Text("BELGENO", 20), Text("ACIKLAMA", 60), Text("ISLEM", 30), Text("DOVIZ", 5), Int("AY"),
                            Int("YIL"), Text("TLDURUM", 30), Text("CARIDURUM", 30), Decimal("TUTARI"), Int("ISLEMTIPI"),
                            Decimal("KUR"), Decimal("BORC"), Decimal("TLALACAK"), Decimal("TLBORC"), Decimal("CARIBORC"),
                            Decimal("CARIALACAK"), Decimal("ALACAK"), Decimal("TOPLAMKG")});
        zd::Connection conn;
        CreateBenchPeriod(conn, tables);
        // The tables are emptied first so that the fixed ids below start from a known state.
        // Currency 1 is the one that every tenth card refers to.
        conn.Execute(QStringLiteral("DELETE FROM CARIDOKUM; DELETE FROM TBLCARI; DELETE FROM TBLDOVIZLER; "
                                    "INSERT INTO TBLDOVIZLER(KARTNO, SEMBOL) VALUES(1, 'USD')"));
        QList<QVariantList> cards;
        // ID and KARTNO are equal, so SelectedId fits a filter on either. 7919 shares no factor
        // with 20000, so the names are all different and out of code order: cards 1, 2 and 3 get
        // 7919, 15838 and 3757. Type 4 is replaced by 0, as for card 12. Every fiftieth card is a
        // sub-account of card 1, which makes 400, and balances cycle through 0, 100.5 and -100.5.
        for (int i = 1; i <= Accounts; ++i)
            cards.append({i, i, QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Işık Ticaret %1").arg((i * 7919) % Accounts), i % 8 == 4 ? 0 : i % 8,
                          i % 10 == 0 ? 1 : 0, i % 50 == 0 ? 1 : 0, (i % 3 - 1) * 100.5});
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(ID, KARTNO, FIRMAKODU, FIRMAADI, FIRMATIPI, DOVIZID, "
                                         "ANAHESAP, BAKIYE, TLBAKIYE, DELETED) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, 0)"),
                          cards);
        QList<QVariantList> rows;
        rows.reserve(Movements);
        // Accounts is even, so an account's rows all have the same parity of i. Card 1 gets i = 0,
        // 20000, 40000 and so on: ten debits, all in USD. Its sub-accounts 50, 100 and so on get
        // odd i, so their 4,000 rows are credits of 40.25 in TL.
        for (int i = 0; i < Movements; ++i)
            rows.append({i + 1, i % Accounts + 1, QStringLiteral("2024-%1-05 00:00:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                         i % 2 ? 0.0 : 100.5 + i % 7, i % 2 ? 40.25 : 0.0, i % 5 ? QStringLiteral("TL") : QStringLiteral("USD")});
        conn.ExecuteArray(QStringLiteral("INSERT INTO CARIDOKUM(ID, CARIID, KARTNO, TARIH, KAYITTARIHI, BORC, ALACAK, "
                                         "CARIBORC, CARIALACAK, TLBORC, TLALACAK, DOVIZ, ISLEMTIPI, KUR, ISLEM) "
                                         "VALUES(?1, ?2, ?1, ?3, ?3, ?4, ?5, ?4, ?5, ?4, ?5, ?6, 2, 1, 'Satış Faturası')"),
                          rows);
        // Created after the bulk inserts, so that the rows are loaded without updating these
        // indexes one by one.
        conn.Execute(QStringLiteral("CREATE INDEX CARIDOKUM_CARIID ON CARIDOKUM(CARIID); "
                                    "CREATE INDEX TBLCARI_KARTNO ON TBLCARI(KARTNO); "
                                    "CREATE INDEX TBLCARI_ANAHESAP ON TBLCARI(ANAHESAP); "
                                    "CREATE INDEX TBLCARI_FIRMAKODU ON TBLCARI(FIRMAKODU)"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// The list's queries, built as the window builds them.
struct ListQueries {
    // Asking for Main() in the initialisers builds the data set if it isn't there yet. The detail
    // and sub-account queries come from the same builder call and differ only in their filter: the
    // card's own movements, or those of accounts whose ANAHESAP is the card.
    ListQueries()
        : mainQ(&Main().DataMod()->conn()), masterQ(&Main().DataMod()->conn()), detailQ(&Main().DataMod()->conn()),
          altHesapQ(&Main().DataMod()->conn()), dovizBakiyeQ(&Main().DataMod()->conn())
    {
        const std::unique_ptr<zd::TBaseTable> builder = Main().CreateTableBuilder();
        mainQ.SetSQLText(zd::CariKartlarListSQL(zd::cktTumCariler, QString()));
        masterQ.SetSQLText(zd::CariKartDetaySQL(*builder, QStringLiteral("TL")));
        sqlBase.CreateCariHesapQuery(detailQ, QStringLiteral("CARIDOKUM.CARIID = :KARTNO"));
        sqlBase.CreateCariHesapQuery(altHesapQ, QStringLiteral("TBLCARI.ANAHESAP = :KARTNO"));
        dovizBakiyeQ.SetSQLText(zd::CariDovizBakiyeSQL(*builder));
    }
    // Gives the raw benchmark the very texts the queries hold. Only the first, the whole list,
    // goes without a parameter.
    QList<Statement> Statements() const
    {
        return {{mainQ.SQLText(), QVariant()},
                {masterQ.SQLText(), SelectedId},
                {detailQ.SQLText(), SelectedId},
                {altHesapQ.SQLText(), SelectedId},
                {dovizBakiyeQ.SQLText(), SelectedId}};
    }
    zd::TSQLBase sqlBase;
    zd::TQuery mainQ, masterQ, detailQ, altHesapQ, dovizBakiyeQ;
};

// Closing first makes each pass run the statement again instead of staying on rows already
// fetched, and the parameter is set while the query is closed. A null name means there is nothing
// to set.
void Reopen(zd::TQuery& q, const char* parameter)
{
    q.Close();
    if (parameter)
        q.ParamByName(QLatin1String(parameter)) = SelectedId;
    q.Open();
}

void BM_AccountListQueries(benchmark::State& state)
{
    ListQueries list;
    for (auto _ : state) {
        Reopen(list.mainQ, nullptr);
        Reopen(list.masterQ, "ID");
        for (zd::TQuery* movements : {&list.detailQ, &list.altHesapQ}) {
            Reopen(*movements, "KARTNO");
            // The running balance is worked out over the opened rows, so it has to follow the
            // Reopen of the same query.
            list.sqlBase.CalcCariHesapDetay(*movements);
        }
        Reopen(list.dovizBakiyeQ, "KARTNO");
        // The balance text is written into each fetched row from its numeric BAKIYE. With no rows
        // the loop body is skipped.
        for (list.dovizBakiyeQ.First(); !list.dovizBakiyeQ.Eof(); list.dovizBakiyeQ.Next())
            list.dovizBakiyeQ.FieldByName(QStringLiteral("BAKIYESTR"))
                .WriteBuffer(zd::BakiyeToText(list.dovizBakiyeQ.FieldByName(QStringLiteral("BAKIYE")).AsFloat()));
        benchmark::DoNotOptimize(list.mainQ.RecordCount() + list.detailQ.RecordCount());
    }
}

void BM_RawAccountListQueries(benchmark::State& state)
{
    // The temporary ListQueries is gone after this line; the list keeps its own copies of the
    // texts.
    QList<Statement> statements = ListQueries().Statements();
    for (Statement& s : statements) {
        QStringList names;
        // Rewritten once, before timing starts. The names are not needed afterwards, because the
        // raw loop binds a single value at position 1.
        s.sql = zd::ToPositionalParams(zd::ApplyDialectSwitch(s.sql, zd::DbDriver::SQLite), &names);
    }
    sqlite3* db = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
    // The statements come from the application's builders, so this handle gets the application's
    // SQLite extensions as well. ForgetSqliteHandle undoes the bookkeeping at the end.
    zd::InstallSqliteExtensions(db);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const Statement& s : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, s.sql.toUtf8().constData(), -1, &stmt, nullptr);
            if (s.parameter.isValid())
                sqlite3_bind_int(stmt, 1, s.parameter.toInt());
            // The rows are kept in memory rather than just stepped over, so the raw side also pays
            // for storing every value.
            QList<QVariantList> rows;
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QVariantList row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    row << RawColumn(stmt, i);
                rows << row;
            }
            // Has to happen in every pass: sqlite3_close refuses to close a handle that still has
            // open statements.
            sqlite3_finalize(stmt);
            total += rows.size();
        }
        benchmark::DoNotOptimize(total);
    }
    // Comes before the close, while db still refers to a live connection.
    zd::ForgetSqliteHandle(db);
    sqlite3_close(db);
}

// The fixed count gives both benchmarks the same five passes over the large data set.
BENCHMARK(BM_AccountListQueries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawAccountListQueries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
