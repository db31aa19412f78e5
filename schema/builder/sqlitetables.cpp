#include "schema/builder/sqlitetables.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlitefiles.h"
#include "platform/db/databasename.h"

namespace zd {

void TSQLiteTables::DropIndex(TSchemaConnection& conn, const schema::IndexDef& index)
{
    DropIndexQuietly(conn, index, QStringLiteral("Drop Index ") + index.name);
}

void TSQLiteTables::DropDatabase(TSchemaConnection&, const QString& dbName)
{
    const QString file = SqliteDatabaseFile(dbName);
    if (!RemoveSqliteDatabase(file))
        throw DbError(QStringLiteral("Veritabanı dosyası silinemedi: %1").arg(file));
}

void TSQLiteTables::CreateDatabase(TSchemaConnection&, const QString& dbName)
{
    // Opening the connection makes the file; the name is still checked before it is used.
    ValidateDatabaseName(dbName);
}

QStringList TSQLiteTables::AlterStatements(const TBaseTable& builder, const QString& tableName,
                                           const QList<TLiveField>& liveFields) const
{
    QStringList statements;
    const TBaseFieldList& fields = builder.FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const TBaseField* declared = fields.Items(i);
        if (declared == nullptr || FindQueryField(liveFields, declared->fName) != nullptr)
            continue;
        const QString definition = GetFieldDefinition(declared, builder, AutoIncFieldOnAlter());
        if (!definition.isEmpty())
            statements << QStringLiteral(" ALTER TABLE ") + tableName + QStringLiteral(" ADD ") + definition;
    }
    return statements;
}

QList<TLiveField> TSQLiteTables::ReadLiveFields(TSchemaConnection& conn, const TBaseTable&, const QString& tableName)
{
    // table_info: cid, name, type, notnull, dflt_value, pk. Only the names matter here.
    QList<TLiveField> fields;
    const QString quoted = QLatin1Char('"') + QString(tableName).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                           + QLatin1Char('"');
    for (const QVariantList& row : conn.Rows(QStringLiteral("PRAGMA table_info(%1)").arg(quoted))) {
        if (row.size() > 1)
            fields.append(TLiveField{row.at(1).toString(), ftUnknown, 0});
    }
    return fields;
}

void TSQLiteTables::RunAlterStatements(TSchemaConnection& conn, const QStringList& statements)
{
    // One statement each, so that a column SQLite refuses does not keep the others out.
    for (const QString& statement : statements) {
        try {
            conn.Execute(statement);
        } catch (const DbError&) {
            // left as SQLite has it; the next column still goes in
        }
    }
}

} // namespace zd
