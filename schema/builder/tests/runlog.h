#pragma once

#include "fakeschemaconnection.h"

#include "schema/builder/schemabuilder.h"
#include "schema/builder/tablolardatabase.h"

namespace zd::testing {

// A server that is not there, whose log holds the progress texts ("» " + text) between
// the statements, in the order the run sent them.
class RunLog : public FakeSchemaConnection {
public:
    void Listen(TTablolarDatabase& schema)
    {
        schema.SetOnMessage([this](TTablolarDatabase&, const QString& msg) { executed << QStringLiteral("» ") + msg; });
    }
    QStringList Statements() const
    {
        QStringList statements;
        for (const QString& entry : executed) {
            if (!entry.startsWith(QStringLiteral("» ")))
                statements << entry;
        }
        return statements;
    }
    // The live table as the definition declares it, so that the check finds nothing
    // to widen; the probe is SQL Server's.
    void LiveAsDeclared(const schema::TableDef& table)
    {
        liveTables << table.Name();
        QList<TLiveField> fields;
        for (const schema::ColumnDef& c : table.Cols())
            fields.append(TLiveField{c.name, FieldTypeOf(c.type), c.size});
        liveFields[QStringLiteral("Select  TOP 1 * from ") + table.Name()] = fields;
    }
};

} // namespace zd::testing
