#pragma once

#include "platform/db/dberror.h"
#include "schema/builder/schemaconnection.h"

#include <QHash>

namespace zd::testing {

// A server that is not there: records every statement, answers probes and listings
// from what the test put in, and fails the statements that start with a given text.
class FakeSchemaConnection : public TSchemaConnection {
public:
    QStringList executed;
    QStringList probes;
    QStringList liveTables;
    QHash<QString, QList<TLiveField>> liveFields; // by probe text
    QHash<QString, QList<QVariantList>> rows;      // by query text
    QStringList failingPrefixes;

    void Execute(const QString& sql) override
    {
        executed << sql;
        for (const QString& prefix : failingPrefixes) {
            if (sql.trimmed().startsWith(prefix.trimmed(), Qt::CaseInsensitive))
                throw DbError(QStringLiteral("refused"), sql);
        }
    }
    QList<TLiveField> ProbeFields(const QString& sql) override
    {
        probes << sql;
        return liveFields.value(sql);
    }
    QList<QVariantList> Rows(const QString& sql) override { return rows.value(sql); }
    QStringList TableNames(const QString&, const QString&) override { return liveTables; }
};

} // namespace zd::testing
