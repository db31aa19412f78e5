#pragma once

#include "schema/builder/mssqltables.h"
#include "schema/builder/quietindexdrops.h"
#include "schema/builder/schemabuilder.h"
#include "schema/builder/sqlitetables.h"

namespace zd {

// Column text of an attachments column added or widened by an update: text columns are
// VARCHAR, decimals and memos carry no precision or collation; ends in ";". Empty for a
// column that is not a data column or a type the table does not use.
QString BelgelerFieldDefinition(const TBaseField* field, const TBaseTable& builder);

// The attachments database's check is narrower than the period tables': it adds missing
// columns and, where the server can, widens narrower text columns; a column of another
// type stays as it is.
QStringList BelgelerAlterStatements(const TBaseTable& builder, const QString& tableName,
                                    const QList<TLiveField>& liveFields, bool widenText);

// The attachments database's table TBLEKLIBELGELER on SQL Server, where it always lives
// in the schema "dbo", and in an SQLite file.
class TBelgelerMSSQLTables : public TQuietIndexDrops<TMSSQLTables> {
public:
    TBelgelerMSSQLTables();

    void ReadSchemaName(TSchemaConnection& conn) override;
    QStringList AlterStatements(const TBaseTable& builder, const QString& tableName,
                                const QList<TLiveField>& liveFields) const override;
};

class TBelgelerSQLiteTables : public TQuietIndexDrops<TSQLiteTables> {
public:
    TBelgelerSQLiteTables();

    QStringList AlterStatements(const TBaseTable& builder, const QString& tableName,
                                const QList<TLiveField>& liveFields) const override;
};

// The attachments database's runs: one table, its index TBLEKLIBELGELER_MODULIDKARTNO,
// no views and no drop of every index before the table (the make step drops it first).
class TBelgelerDatabase : public TSchemaBuilder {
public:
    explicit TBelgelerDatabase(std::unique_ptr<TTablolarDatabase> schema);

    void DropIndexes(TSchemaConnection& conn) override;
};

} // namespace zd
