/*
 * Adapts one open Connection to the interface the schema engine works through, reshaping its
 * result sets into field and row lists.
 */
#pragma once

#include "platform/db/connection.h"
#include "schema/builder/schemaconnection.h"

namespace zd {

// The schema engine's statements on one open database connection.
class TDbSchemaConnection : public TSchemaConnection {
public:
    explicit TDbSchemaConnection(Connection& connection) : m_connection(connection) {}

    void Execute(const QString& sql) override;
    QList<TLiveField> ProbeFields(const QString& sql) override;
    QList<QVariantList> Rows(const QString& sql) override;
    QStringList TableNames(const QString& catalog, const QString& schema) override;

private:
    // Held by reference and not owned, so the connection must outlive this object.
    Connection& m_connection;
};

} // namespace zd
