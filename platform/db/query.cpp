/*
 * Runs SQL text with named parameters and turns edits of the fetched rows into INSERT, UPDATE and
 * DELETE statements. Opening and ExecSQL bind the parameters the text names; a posted change
 * builds its own text, with TargetTable choosing the table, WrittenColumn deciding which fields
 * belong to it and KeyCondition locating the row. These rest on the column origins of the open
 * result, on UpdateTableName and on KeyFields, so set both properties before posting.
 */
#include "platform/db/query.h"

#include "platform/db/statementtext.h"
#include "platform/text/sqltext.h"

namespace zd {
namespace {

bool IsNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString Placeholder(const char* prefix, qsizetype n)
{
    return QStringLiteral(":%1%2").arg(QLatin1String(prefix)).arg(n);
}

// A posted change that met no row was lost, not saved. Only SQLite's count is exact: on
// the servers NOCOUNT and triggers make it unknown or another statement's.
void CheckRowFound(const Connection& c, qint64 changed, const QString& sql)
{
    if (changed == 0 && c.Driver() == DbDriver::SQLite)
        throw DbError(QStringLiteral("Kayıt bulunamadı: başka bir kullanıcı silmiş ya da anahtarını değiştirmiş olabilir"),
                      sql);
}

// Refused before the statement is built, under the field's name rather than its placeholder's.
void RefuseText(const TField& field, const QVariant& value)
{
    const QString refusal = SqlValueRefusal(value, field.FieldName());
    if (!refusal.isEmpty()) throw DbError(refusal);
}

}  // namespace

TQuery::TQuery(Connection* connection, QObject* parent) : TDataSet(parent), m_connection(connection) {}

void TQuery::SetConnection(Connection* connection)
{
    Close();
    m_connection = connection;
}

void TQuery::SetSQLText(const QString& text)
{
    m_sql = text.isEmpty() ? QStringList() : QStringList{text};
}

QStringList TQuery::ParamNames() const { return zd::ParamNames(SQLText()); }

// Compares names without case and creates the value as null on first use. The reference points
// into m_params, where a later append can move it, so assign through it before asking for another
// parameter.
QVariant& TQuery::ParamByName(const QString& name)
{
    bool known = false;
    for (const QString& n : ParamNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0) known = true;
    if (!known) throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(name), SQLText());
    for (SqlParam& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
    m_params.append({name, QVariant()});
    return m_params.last().value;
}

// Follows the names in the text, not m_params: a name without a value is bound as null, and a
// value left over from an earlier text is dropped.
SqlParams TQuery::BoundParams() const
{
    SqlParams bound;
    for (const QString& name : ParamNames()) {
        QVariant value;
        for (const SqlParam& p : m_params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) value = p.value;
        bound.append({name, value});
    }
    return bound;
}

Connection& TQuery::CheckedConnection() const
{
    if (!m_connection) throw DbError(QStringLiteral("Sorgunun bağlantısı yok"), SQLText());
    return *m_connection;
}

qint64 TQuery::ExecSQL()
{
    Close();
    m_rowsAffected = CheckedConnection().Execute(SQLText(), BoundParams());
    return m_rowsAffected;
}

ResultSet TQuery::InternalOpen()
{
    return CheckedConnection().Fetch(SQLText(), BoundParams());
}

// The first field with a known origin decides the table, or the first whose origin matches
// UpdateTableName when that is set. A table outside main gets its quoted database name in front.
QString TQuery::TargetTable() const
{
    Connection& c = CheckedConnection();
    for (int i = 0; i < FieldCount(); ++i) {
        const ColumnInfo& info = Fields(i).Info();
        if (info.originTable.isEmpty()) continue;
        if (!m_updateTableName.isEmpty() && info.originTable.compare(m_updateTableName, Qt::CaseInsensitive) != 0)
            continue;
        const QString table = c.QuoteIdentifier(info.originTable);
        if (info.originDatabase.isEmpty() || info.originDatabase == u"main") return table;
        return c.QuoteIdentifier(info.originDatabase) + u'.' + table;
    }
    if (!m_updateTableName.isEmpty()) return m_updateTableName;
    throw DbError(QStringLiteral("Değişikliğin yazılacağı tablo bilinmiyor"), SQLText());
}

// In a join of A and B whose first origin is A, with no UpdateTableName, the fields of B give an
// empty name and stay out of the statements. TargetTable uses the same first-origin rule, which
// keeps the two in agreement.
QString TQuery::WrittenColumn(const TField& field) const
{
    const ColumnInfo& info = field.Info();
    if (!info.originTable.isEmpty()) {
        QString table = m_updateTableName;
        if (table.isEmpty())
            for (int i = 0; i < FieldCount() && table.isEmpty(); ++i) table = Fields(i).Info().originTable;
        return info.originTable.compare(table, Qt::CaseInsensitive) == 0 ? info.originColumn : QString();
    }
    // Servers that do not name a column's table: the columns of UpdateTableName by name.
    const bool originsKnown = m_connection && m_connection->Driver() == DbDriver::SQLite;
    return (!originsKnown && !m_updateTableName.isEmpty()) ? field.FieldName() : QString();
}

QList<const TField*> TQuery::KeyFieldList() const
{
    const QList<const TField*> keys = FindKeyFields();
    if (keys.isEmpty()) throw DbError(QStringLiteral("Kaydın anahtar alanı bilinmiyor; değişiklik saklanamaz"), SQLText());
    return keys;
}

// KeyFields wins when set: "ID; YIL;" yields ID and YIL. Otherwise the written primary key columns
// are taken, and failing those the first ftAutoInc field alone, as the loop stops once a key is
// found.
QList<const TField*> TQuery::FindKeyFields() const
{
    QList<const TField*> keys;
    if (!m_keyFields.isEmpty()) {
        for (const QString& name : m_keyFields.split(u';', Qt::SkipEmptyParts)) keys.append(&FieldByName(name.trimmed()));
        return keys;
    }
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i).Info().primaryKey && !WrittenColumn(Fields(i)).isEmpty()) keys.append(&Fields(i));
    for (int i = 0; i < FieldCount() && keys.isEmpty(); ++i)
        if (Fields(i).DataType() == ftAutoInc) keys.append(&Fields(i));
    return keys;
}

// Numbers placeholders from the size of params, so it can extend a list that already holds
// assignments: after :P0 and :P1 the key becomes :K2. KeyFieldList raises when there is no key, so
// the WHERE clause is never left empty to match the whole table.
QString TQuery::KeyCondition(const QVariantList& row, SqlParams* params) const
{
    Connection& c = CheckedConnection();
    QStringList parts;
    for (const TField* key : KeyFieldList()) {
        const QString column = c.QuoteIdentifier(WrittenColumn(*key).isEmpty() ? key->FieldName() : WrittenColumn(*key));
        const QVariant& value = row.at(key->Index());
        // A comparison with = NULL matches no row, so a null key needs IS NULL and binds nothing.
        if (IsNullValue(value)) {
            parts.append(column + QLatin1String(" IS NULL"));
            continue;
        }
        const QString name = Placeholder("K", params->size());
        parts.append(column + QLatin1String(" = ") + name);
        params->append({name.mid(1), value});
    }
    return parts.join(QLatin1String(" AND "));
}

// Null fields are left out so the database can number or default them, then the row is read back.
// For ID null, AD 'x', TARIH null the statement inserts AD as :P0; if the new id is 7, the SELECT
// fetches all three columns for ID 7.
void TQuery::ApplyInsert(QVariantList& row)
{
    Connection& c = CheckedConnection();
    const QString table = TargetTable();
    QStringList columns, places;
    SqlParams params;
    QList<int> written;
    bool leftToServer = false;
    for (int i = 0; i < FieldCount(); ++i) {
        const QString column = WrittenColumn(Fields(i));
        if (column.isEmpty()) continue;
        written.append(i);
        if (IsNullValue(row.at(i))) {
            leftToServer = true;  // the key numbering or the column's default
            continue;
        }
        RefuseText(Fields(i), row.at(i));
        const QString name = Placeholder("P", params.size());
        columns.append(c.QuoteIdentifier(column));
        places.append(name);
        params.append({name.mid(1), row.at(i)});
    }
    // With no columns to name, a row of nulls needs the DEFAULT VALUES form.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QLatin1String(", ")), places.join(QLatin1String(", ")));
    c.Execute(sql, params);
    // The row is already stored, so a missing key just ends the method; KeyFieldList would raise
    // after the insert had succeeded.
    const QList<const TField*> keys = FindKeyFields();
    if (!leftToServer || keys.isEmpty()) return;
    for (const TField* key : keys)
        if (IsNullValue(row.at(key->Index())) && IsIntegerType(key->DataType()))
            row[key->Index()] = c.LastInsertId();
    // Read back what the server filled in.
    QStringList selected;
    for (int i : std::as_const(written)) selected.append(c.QuoteIdentifier(WrittenColumn(Fields(i))));
    SqlParams keyParams;
    const QString where = KeyCondition(row, &keyParams);
    const ResultSet stored = c.Fetch(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selected.join(QLatin1String(", ")), table, where), keyParams);
    if (stored.rows.size() != 1) return;
    // The SELECT list was built in the order of written, so its column k belongs to field
    // written[k].
    for (qsizetype k = 0; k < written.size(); ++k) row[written.at(k)] = stored.rows.front().at(k);
}

void TQuery::ApplyUpdate(QVariantList& row, const QVariantList& oldRow)
{
    Connection& c = CheckedConnection();
    QStringList assignments;
    SqlParams params;
    for (int i = 0; i < FieldCount(); ++i) {
        const QString column = WrittenColumn(Fields(i));
        if (column.isEmpty()) continue;
        // Nullness is compared first: null to 0 is a change, null to null is not, and other values
        // are skipped when equal.
        if (IsNullValue(row.at(i)) == IsNullValue(oldRow.at(i)) && (IsNullValue(row.at(i)) || row.at(i) == oldRow.at(i)))
            continue;
        RefuseText(Fields(i), row.at(i));
        const QString name = Placeholder("P", params.size());
        assignments.append(c.QuoteIdentifier(column) + QLatin1String(" = ") + name);
        params.append({name.mid(1), row.at(i)});
    }
    if (assignments.isEmpty()) return;
    // The old values locate the row, since the key itself may have been edited: ID 5 to 6 gives
    // SET ID = :P0 WHERE ID = :K1, with K1 bound to 5.
    const QString where = KeyCondition(oldRow, &params);
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(TargetTable(), assignments.join(QLatin1String(", ")), where);
    CheckRowFound(c, c.Execute(sql, params), sql);
}

void TQuery::ApplyDelete(const QVariantList& row)
{
    Connection& c = CheckedConnection();
    SqlParams params;
    const QString where = KeyCondition(row, &params);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(TargetTable(), where);
    CheckRowFound(c, c.Execute(sql, params), sql);
}

// Reads the default from the database catalog; a field without an origin table, or a column the
// catalog does not list, gives an empty string.
QString TQuery::ColumnDefault(const TField& field) const
{
    const ColumnInfo& info = field.Info();
    if (info.originTable.isEmpty() || !m_connection) return QString();
    Connection& c = *m_connection;
    if (c.Driver() == DbDriver::SQLite) {
        const QString database = info.originDatabase.isEmpty() ? QStringLiteral("main") : info.originDatabase;
        const ResultSet r = c.Fetch(QStringLiteral("SELECT dflt_value FROM pragma_table_info(:T, :D) WHERE name = :C"),
                                    {{QStringLiteral("T"), info.originTable}, {QStringLiteral("D"), database},
                                     {QStringLiteral("C"), info.originColumn}});
        return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
    }
    const ResultSet r = c.Fetch(QStringLiteral("SELECT COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS "
                                               "WHERE TABLE_NAME = :T AND COLUMN_NAME = :C"),
                                {{QStringLiteral("T"), info.originTable}, {QStringLiteral("C"), info.originColumn}});
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
}

}  // namespace zd
