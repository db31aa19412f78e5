/*
 * Extends the stock test database with purchase, warehouse and personnel tables and offers helpers
 * to add cards, create temporary tables, read rows and force failures. SetUp has to run before any
 * helper. The builder is shared between TempTable and the SQL functions that tests call, so it is
 * left without columns after each table.
 */
#include "masterdata/stock/tests/pricingfixture.h"

#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"

void PricingTest::SetUp()
{
    StockTest::SetUp();
    zd::TDbSchemaConnection conn(Conn());
    zd::TSQLiteTables schema;
    zd::TSQLiteTable tables;
    // These tables are created from the program's schema by name, so their columns follow it
    // without being repeated here.
    for (const char* table : {"TBLALFATBASLIK", "TBLALFATHAREKET", "TBLDEPOLAR", "TBLPERSONEL", "TBLDEPOHAREKETBASLIK",
                              "TBLDEPOHAREKETHAREKET", "TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET"})
        schema.CreateTable(conn, tables, QLatin1String(table));
    Conn().Execute("CREATE TABLE STOKANALIZ(STOKNO INTEGER, MINALF REAL, MAXALF REAL, ORTALF REAL, SONALF REAL)");
    Conn().Execute("CREATE TABLE DEPOSTOKDURUMU(STOKID INTEGER, DEPOID INTEGER, DEPO REAL)");
}

void PricingTest::AddKart(int kartNo, const QString& kod, double maliyet, int kdv, const QVariant& karOrani)
{
    // The card names its main unit before that unit exists: card 2 refers to 20, and the call
    // below creates unit 20 with barcode 86920.
    Insert("TBLSTOKLAR", {{"ID", kartNo}, {"KARTNO", kartNo}, {"STOKKODU", kod}, {"CINSI", kod + " cinsi"},
                          {"ANABIRIM", kartNo * 10}, {"DELETED", 0}, {"KDV", kdv}, {"KDVDAHIL", 0}, {"MALIYET", maliyet},
                          {"KARORANI", karOrani}, {"STOKTIPI", 0}});
    AddBirim(kartNo * 10, kartNo, "ADET", "869" + QString::number(kartNo * 10), {{"ID", kartNo * 10}});
}

QString PricingTest::TempTable(const QString& name, const std::function<void(zd::TBaseTable&)>& define)
{
    builder.SetTableName(name);
    builder.SetTempTable(true);
    define(builder);
    builder.CreateTableSQL(true);
    Conn().Execute(builder.Text());
    // Without this the next table would inherit these columns. The name outlasts the clearing and
    // is read right after it.
    builder.Clear();
    return builder.QualifiedTableName();
}

QList<QVariantMap> PricingTest::Rows(const QString& sql, const zd::SqlParams& params)
{
    const zd::ResultSet result = Conn().Fetch(sql, params);
    QList<QVariantMap> rows;
    for (const QVariantList& values : result.rows) {
        QVariantMap row;
        // Values are keyed by column name, so of two columns with the same name the later one
        // remains.
        for (int i = 0; i < result.columns.size(); ++i)
            row.insert(result.columns[i].name, values.value(i));
        rows << row;
    }
    return rows;
}

void PricingTest::FailUpdatesOf(const QString& table, const QString& condition)
{
    // The condition is tested for each row, so NEW.KARTNO = 2 lets other rows through and 1 stops
    // them all. ABORT undoes only the failing statement and leaves the transaction open; undoing
    // the earlier writes is up to the code under test.
    Conn().Execute("CREATE TRIGGER FAILUPD_" + table + " BEFORE UPDATE ON " + table + " WHEN " + condition +
                   " BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
}
