#pragma once

#include "schema/builder/tablolardatabase.h"

namespace zd {

// The schema object of a database in an SQLite file. SQLite has no ALTER COLUMN and
// does not hold a text to its declared width, so its check only adds missing columns.
class TSQLiteTables : public TTablolarDatabase {
public:
    using TTablolarDatabase::TTablolarDatabase;

    void DropIndex(TSchemaConnection& conn, const schema::IndexDef& index) override;
    void DropDatabase(TSchemaConnection& conn, const QString& dbName) override;
    void CreateDatabase(TSchemaConnection& conn, const QString& dbName) override;

    QStringList AlterStatements(const TBaseTable& builder, const QString& tableName,
                                const QList<TLiveField>& liveFields) const override;

protected:
    QList<TLiveField> ReadLiveFields(TSchemaConnection& conn, const TBaseTable& builder,
                                     const QString& tableName) override;
    void RunAlterStatements(TSchemaConnection& conn, const QStringList& statements) override;
};

} // namespace zd
