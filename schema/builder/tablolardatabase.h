#pragma once

#include "framework/core/servertype.h"
#include "framework/data/basetable.h"
#include "schema/builder/schemaconnection.h"
#include "schema/tables/indexdef.h"
#include "schema/tables/tabledef.h"

#include <QStringList>
#include <functional>

namespace zd {

class TTablolarDatabase;

using TOnStartEvent = std::function<void(TTablolarDatabase& sender)>;
using TOnMessageEvent = std::function<void(TTablolarDatabase& sender, const QString& msg)>;
using TOnFinishEvent = std::function<void(TTablolarDatabase& sender)>;

// The field type a table's logical column type hands to the builder.
TFieldType FieldTypeOf(schema::LogicalType type);

// Column text of one declared column for an ALTER statement, ending in ";"; empty for
// a missing column, one that is not a data column or a type without a column text.
QString GetFieldDefinition(const TBaseField* field, const TBaseTable& builder, bool autoIncField);

// The first field of an open query named name, case ignored; nullptr when there is none.
const TLiveField* FindQueryField(const QList<TLiveField>& queryFields, const QString& name);

// Drops the view (a failure of that is ignored: it may not exist), then runs createText.
void RecreateView(TSchemaConnection& conn, const QString& viewName, const QString& createText);

// The schema of a database held as code: every table is a TableDef, and the routines
// named after a table (CreateIDRESERVFields, CreateIDRESERVTable, CheckIDRESERVTable...)
// are CreateFields, CreateTable and CheckTableByName with the table's name.
class TTablolarDatabase {
public:
    // tables: the definitions this schema object serves (the period tables by default).
    explicit TTablolarDatabase(QList<schema::TableDef> tables);
    TTablolarDatabase();
    virtual ~TTablolarDatabase() = default;

    void SetOnStart(TOnStartEvent handler) { FOnStart = std::move(handler); }
    void SetOnMessage(TOnMessageEvent handler) { FOnMessage = std::move(handler); }
    void SetOnFinish(TOnFinishEvent handler) { FOnFinish = std::move(handler); }
    const QString& DBName() const { return FDBName; }
    void SetDBName(const QString& name) { FDBName = name; }
    const QString& SchemaName() const { return FSchemaName; }
    const QString& TablePrefix() const { return FTablePrefix; }
    void SetTablePrefix(const QString& prefix) { FTablePrefix = prefix; }
    const QStringList& TableNames() const { return FTableNames; }
    void SetTableNames(const QStringList& names) { FTableNames = names; }
    sserverType ServerType() const { return FserverType; }
    void SetServerType(sserverType type) { FserverType = type; }
    const QList<schema::TableDef>& Tables() const { return FTables; }

    void DoMessage(const QString& msg);

    virtual void ReadSchemaName(TSchemaConnection& conn);
    // Drops a named index; a failure is ignored (the index may not be there).
    virtual void DropIndex(TSchemaConnection& conn, const schema::IndexDef& index) = 0;
    // Drops the index and makes it again; a failing create propagates.
    virtual void CheckIndex(TSchemaConnection& conn, const schema::IndexDef& index);
    virtual void DropDatabase(TSchemaConnection& conn, const QString& dbName) = 0;
    virtual void CreateDatabase(TSchemaConnection& conn, const QString& dbName) = 0;

    // The field-list, create and check routines of one table, by definition or by name
    // (a name this schema object does not know throws std::invalid_argument).
    void CreateFields(const schema::TableDef& table, TBaseTable& builder) const;
    void CreateFields(const QString& tableName, TBaseTable& builder) const;
    void CreateTable(TSchemaConnection& conn, TBaseTable& builder, const schema::TableDef& table);
    void CreateTable(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName);
    void CheckTableByName(TSchemaConnection& conn, TBaseTable& builder, const schema::TableDef& table);
    void CheckTableByName(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName);

    // Creates a missing table, adds missing columns and widens narrower text columns of
    // the table whose columns the builder holds.
    void CheckTable(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName);

    // The statements that bring the live columns in line with the builder's columns.
    virtual QStringList AlterStatements(const TBaseTable& builder, const QString& tableName,
                                        const QList<TLiveField>& liveFields) const;

    // The create routine of every table of the list, in list order.
    void CreateTableList(TSchemaConnection& conn, TBaseTable& builder, const QList<schema::TableDef>& tables);
    // Reads the live table names, runs the check routine of every table of the list and
    // forgets the names again.
    void CheckTableList(TSchemaConnection& conn, TBaseTable& builder, const QList<schema::TableDef>& tables);
    void ReadTableNames(TSchemaConnection& conn);

protected:
    void DropIndexQuietly(TSchemaConnection& conn, const schema::IndexDef& index, const QString& dropStatement);
    // The live columns of an existing table.
    virtual QList<TLiveField> ReadLiveFields(TSchemaConnection& conn, const TBaseTable& builder,
                                             const QString& tableName);
    // Runs the ALTER statements of one table; a failure leaves the table as the server left it.
    virtual void RunAlterStatements(TSchemaConnection& conn, const QStringList& statements);

    const schema::TableDef& TableByName(const QString& tableName) const;
    bool AutoIncFieldOnAlter() const { return FserverType != ssFirebird; }

    TOnStartEvent FOnStart;
    TOnMessageEvent FOnMessage;
    TOnFinishEvent FOnFinish;
    QString FDBName;
    QString FSchemaName;
    QString FTablePrefix;
    QStringList FTableNames;
    sserverType FserverType = ssNone;
    QList<schema::TableDef> FTables;
};

} // namespace zd
