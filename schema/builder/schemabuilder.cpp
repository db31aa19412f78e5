#include "schema/builder/schemabuilder.h"

namespace zd {

namespace {

// The live table names belong to one run: read at its start, forgotten at its end,
// also when a step fails.
class TableNamesOfRun {
public:
    TableNamesOfRun(TTablolarDatabase& schema, TSchemaConnection& conn) : m_schema(schema)
    {
        m_schema.ReadTableNames(conn);
    }
    ~TableNamesOfRun() { m_schema.SetTableNames({}); }

private:
    TTablolarDatabase& m_schema;
};

} // namespace

TSchemaBuilder::TSchemaBuilder(std::unique_ptr<TTablolarDatabase> schema, QList<schema::IndexDef> indexes)
    : FSchema(std::move(schema)), FIndexes(std::move(indexes))
{
}

TSchemaBuilder::~TSchemaBuilder() = default;

void TSchemaBuilder::CreateTables(TSchemaConnection& conn, TBaseTable& builder)
{
    FSchema->DoMessage(QStringLiteral("Tablolar Yeniden Oluşturuluyor..."));
    DropIndexes(conn);
    const TableNamesOfRun names(*FSchema, conn);
    FSchema->CreateTableList(conn, builder, FSchema->Tables());
    CreateView(conn, builder);
    CreateIndex(conn);
}

void TSchemaBuilder::CheckTables(TSchemaConnection& conn, TBaseTable& builder)
{
    FSchema->DoMessage(QStringLiteral("Eksik Tablolar Kontrol Ediliyor..."));
    DropIndexes(conn);
    const TableNamesOfRun names(*FSchema, conn);
    for (const schema::TableDef& table : FSchema->Tables())
        FSchema->CheckTableByName(conn, builder, table);
    CreateView(conn, builder);
    CreateIndex(conn);
}

// The table prefix goes before every table name, and when an index is made before its
// name too.
void TSchemaBuilder::DropIndexes(TSchemaConnection& conn)
{
    const QString& prefix = FSchema->TablePrefix();
    for (const schema::IndexDef& index : FIndexes)
        FSchema->DropIndex(conn, {index.name, prefix + index.table, index.columns});
}

void TSchemaBuilder::CreateIndex(TSchemaConnection& conn)
{
    const QString& prefix = FSchema->TablePrefix();
    for (const schema::IndexDef& index : FIndexes)
        FSchema->CheckIndex(conn, {prefix + index.name, prefix + index.table, index.columns, index.unique});
}

void TSchemaBuilder::CreateView(TSchemaConnection&, const TBaseTable&)
{
}

} // namespace zd
