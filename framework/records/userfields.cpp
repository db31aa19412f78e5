/*
 * Builds and runs the SQL for fields that users define per module: one table holds the
 * definitions, another holds one value row per field and record. Loading joins the two so that
 * unfilled fields still appear, saving deletes a record's values and inserts them again, and
 * GetUserFieldsSQL turns the value rows into one column per field for use inside a larger select.
 * Table and column names cannot be bound or quoted here, so they are checked before they enter a
 * statement, while values pass through QuotedStr.
 */
#include "framework/records/userfields.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/records/sqlnames.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"

namespace zd {
namespace {

const QString kCR = QStringLiteral("\r");

// Decides how SaveUserFieldsSQL writes the key in its delete: these types go in as bare digits,
// everything else, including a number held as text, is quoted.
bool IsIntegerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Keeps references to the data module and the builder, so both must outlive this object; the names
// are its own copy.
TUserFields::TUserFields(TBaseDataModule& dataModule, const TBaseTable& builder, TUserFieldNames names)
    : m_dm(dataModule), m_builder(builder), m_names(std::move(names))
{
}

QString TUserFields::Hint(const QString& index) const { return m_builder.WithIndex(index); }

bool TUserFields::HasUserFields(int module, TQuery* query)
{
    // An empty table name means the user fields are turned off, and no statement is run.
    if (m_names.fieldsTable.isEmpty()) return false;
    CheckSqlName(m_names.fieldsTable);
    const int count = m_dm.GetDBValue(QStringLiteral("Select Count(*) AS ADET from %1 %2 WHERE MODULID = %3")
                                          .arg(m_names.fieldsTable, Hint(m_names.fieldsIndex))
                                          .arg(module))
                          .toInt();
    if (query) query->Close();
    return count > 0;
}

// The extra condition is placed in the ON clause, not in WHERE. There it limits which values join
// without dropping definitions, so a record with no values still yields one row per field with a
// Null value. It enters the statement as given, so the caller must build it from checked parts.
QList<TUserFieldRow> TUserFields::LoadUserFields(int module, TQuery& query, const QString& extraCondition)
{
    CheckSqlName(m_names.fieldsTable);
    CheckSqlName(m_names.dataTable);
    m_dm.openQuery(QStringLiteral("Select A.BASLIK, A.SIRANO, D.DEGER from %1 A %2 LEFT OUTER JOIN %3 D %4 "
                                  "ON A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO %5 WHERE A.MODULID = %6")
                       .arg(m_names.fieldsTable, Hint(m_names.fieldsIndex), m_names.dataTable,
                            Hint(m_names.dataIndex), extraCondition, QString::number(module)),
                   &query);
    QList<TUserFieldRow> rows;
    for (query.First(); !query.Eof(); query.Next())
        rows.append({query.FieldByName(QStringLiteral("BASLIK")).AsString(),
                     query.FieldByName(QStringLiteral("SIRANO")).AsInteger(),
                     query.FieldByName(QStringLiteral("DEGER")).Value()});
    return rows;
}

void TUserFields::ClearUserFields(QList<TUserFieldRow>& rows)
{
    for (TUserFieldRow& row : rows) row.value = QVariant();
}

QString TUserFields::SaveUserFieldsSQL(int module, const QString& keyColumn, const QList<TUserFieldRow>& rows,
                                       const QVariant& keyValue) const
{
    CheckSqlName(m_names.dataTable);
    CheckSqlName(keyColumn);
    // The column name is handed to QuotedStr along with the key, as the caption is for values
    // below, so that a refusal can name the place.
    const QString key = IsIntegerValue(keyValue) ? QString::number(keyValue.toLongLong()) : QuotedStr(keyValue.toString(), keyColumn);
    QString sql = QStringLiteral("Delete From %1 WHERE MODULID = %2 AND %3 = %4;")
                      .arg(m_names.dataTable)
                      .arg(module)
                      .arg(keyColumn, key);
    // The two texts are filled in last and by a single arg call, so a "%6" typed by a user stays
    // as typed instead of being taken for a placeholder.
    for (const TUserFieldRow& row : rows)
        sql += QStringLiteral(" INSERT INTO %1(MODULID, SIRANO, DEGER, %2) VALUES(%3,%4,%5,%6);")
                   .arg(m_names.dataTable, keyColumn)
                   .arg(module)
                   .arg(row.sirano)
                   .arg(QuotedStr(row.value.isNull() ? QString() : row.value.toString(), row.caption),
                        QuotedStr(keyValue.toString(), keyColumn));
    return sql;
}

void TUserFields::SaveUserFields(int module, const QString& keyColumn, const QList<TUserFieldRow>& rows,
                                 const QVariant& keyValue)
{
    // Without a key the delete could not be tied to one record, so nothing is run.
    if (keyColumn.isEmpty() || !keyValue.isValid() || keyValue.isNull()) return;
    // The text is built before the transaction opens, so a value that QuotedStr refuses raises
    // while the stored rows are still untouched.
    const QString sql = SaveUserFieldsSQL(module, keyColumn, rows, keyValue);
    // The delete comes first: only the whole batch may stand, else the values stored before.
    TransactionScope scope(m_dm.conn());
    m_dm.ExecQuery(sql);
    scope.Commit();
}

// The outputs are cleared first, so each False return leaves them empty. An empty index name turns
// the result off just as an empty table name does.
bool TUserFields::GetUserFieldsSQL(int module, QString& selectText, QString& captions, QString& fields)
{
    selectText.clear();
    captions.clear();
    fields.clear();
    if (m_names.fieldsTable.isEmpty() || m_names.fieldsIndex.isEmpty()) return false;
    CheckSqlName(m_names.fieldsTable);
    CheckSqlName(m_names.dataTable);
    TQuery& q = m_dm.tempQuery();
    m_dm.openQuery(QStringLiteral("Select * from %1 %2 WHERE MODULID = %3")
                       .arg(m_names.fieldsTable, Hint(m_names.fieldsIndex))
                       .arg(module),
                   &q);
    QString columns;
    QStringList captionList, fieldList;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("ALANADI")).AsString();
        // The name becomes a column alias of the statement.
        if (const QString error = UserFieldNameError(name); !error.isEmpty()) {
            ShowErrorBox(QStringLiteral("Hatalı Kullanıcı Tanımlı Alan"), error);
            continue;
        }
        // Each value row carries one field, so max over the group picks the one row whose number
        // matches and ignores the NULLs of the others. Field 2 named BEDEN gives "max(case when
        // SIRANO = 2 then DEGER end) AS UTA_BEDEN".
        columns += kCR + QStringLiteral(", max(case when SIRANO = %1 then DEGER end) AS UTA_%2")
                             .arg(q.FieldByName(QStringLiteral("SIRANO")).AsInteger())
                             .arg(name);
        // Captions and field names are appended together, only for accepted definitions, so that
        // position n in one list belongs to position n in the other.
        captionList.append(q.FieldByName(QStringLiteral("BASLIK")).AsString());
        fieldList.append(QStringLiteral("UTA_") + name);
    }
    m_dm.closeQ(&q);
    if (fieldList.isEmpty()) return false;
    // The WHERE on A.MODULID drops values whose definition no longer exists, despite the outer
    // join. Grouping by KARTNO then leaves one row per record, and records without stored values
    // do not appear.
    selectText = QStringLiteral("SELECT KARTNO") + columns + kCR + QStringLiteral("FROM(") + kCR +
                 QStringLiteral("SELECT A.SIRANO, D.KARTNO, D.DEGER from %1 D %2").arg(m_names.dataTable, Hint(m_names.dataIndex)) +
                 kCR +
                 QStringLiteral("LEFT OUTER JOIN %1 A %2 ON A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO")
                     .arg(m_names.fieldsTable, Hint(m_names.fieldsIndex)) +
                 kCR + QStringLiteral("WHERE A.MODULID = %1) AS A GROUP BY KARTNO").arg(module);
    captions = captionList.join(u';');
    fields = fieldList.join(u';');
    return true;
}

}  // namespace zd
