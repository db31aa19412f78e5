#pragma once

#include "platform/db/fieldtype.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zd {

// One column of a live table as the data-access layer reports it for a probe query.
struct TLiveField {
    QString name;
    TFieldType type = ftUnknown;
    int size = 0; // display width in characters of a text column
};

// What the schema engine needs of a connection: every statement of a schema run goes
// through it, so a test can stand in for a server it does not have. Failures throw DbError.
class TSchemaConnection {
public:
    virtual ~TSchemaConnection() = default;

    // Runs one command (a batch on SQL Server).
    virtual void Execute(const QString& sql) = 0;
    // The fields of the query opened with sql (its rows are not read).
    virtual QList<TLiveField> ProbeFields(const QString& sql) = 0;
    // Every row of a query, each as its values in column order.
    virtual QList<QVariantList> Rows(const QString& sql) = 0;
    // The unqualified names of the tables and views of the database.
    virtual QStringList TableNames(const QString& catalog, const QString& schema) = 0;
};

} // namespace zd
