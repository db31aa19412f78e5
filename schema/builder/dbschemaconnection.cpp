#include "schema/builder/dbschemaconnection.h"

namespace zd {

void TDbSchemaConnection::Execute(const QString& sql)
{
    m_connection.Execute(sql);
}

QList<TLiveField> TDbSchemaConnection::ProbeFields(const QString& sql)
{
    QList<TLiveField> fields;
    for (const ColumnInfo& column : m_connection.Fetch(sql).columns)
        fields.append(TLiveField{column.name, column.type, column.size});
    return fields;
}

QList<QVariantList> TDbSchemaConnection::Rows(const QString& sql)
{
    const ResultSet result = m_connection.Fetch(sql);
    return QList<QVariantList>(result.rows.begin(), result.rows.end());
}

// The connection lists the tables and views of the database it is open on, which is
// the catalog and schema the engine asks for.
QStringList TDbSchemaConnection::TableNames(const QString&, const QString&)
{
    return m_connection.TableNames();
}

} // namespace zd
