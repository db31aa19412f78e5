/*
 * Turns rows of field definitions and card values into a wide temporary table and writes the
 * select that joins it to a module's records. The caller's builder supplies the table name and the
 * create and index texts, while the connection runs them in turn: create, fill, index. The
 * returned struct carries the table and index names on to the records statement, so the pivot has
 * to be built before that statement runs.
 */
#include "masterdata/userdata/userpivot.h"

#include "framework/data/basetable.h"
#include "framework/records/sqlnames.h"
#include "platform/db/connection.h"

namespace zd {

namespace {
const QString kIndexPrefix = QStringLiteral("IXUSERFIELDSINDEX");
}  // namespace

TUserFieldsPivot BuildUserFieldsPivot(Connection& conn, TBaseTable& builder, const TUserFieldNames& names, int modul,
                                      const std::function<void(const QString& error)>& refused)
{
    // Table names are pasted into the statement text, where no parameter can stand, so they are
    // checked before the first statement is made.
    CheckSqlName(names.fieldsTable);
    CheckSqlName(names.dataTable);
    const ResultSet definitions = conn.Fetch(
        QStringLiteral("Select SIRANO, BASLIK, ALANADI from %1 WHERE MODULID = %2 ORDER BY SIRANO").arg(names.fieldsTable).arg(modul));
    builder.SetTempTable(true);
    TUserFieldsPivot pivot;
    pivot.table = builder.QualifiedTableName();
    const QString created = builder.FullTableName();
    // The window's own index name, as its table's: two windows never share one.
    const qsizetype suffix = builder.TableName().lastIndexOf(u'_');
    // A builder named WORK_12 gives IXUSERFIELDSINDEX_12; a name without an underscore gives the
    // bare prefix.
    pivot.indexName = kIndexPrefix + (suffix < 0 ? QString() : builder.TableName().mid(suffix));
    TBaseFieldList& fields = builder.FieldList();
    fields.Reset();
    fields.AddField(QStringLiteral("KARTNO"), ftInteger, fkData, 0, 0, QString(), true, true);
    QStringList columns{QStringLiteral("KARTNO")};
    QString select = QStringLiteral("Select KARTNO");
    for (const QVariantList& row : definitions.rows) {
        const QString name = row[2].toString();
        // The check comes before anything is appended, so the table's columns, the select list,
        // the fields and the captions stay in step when a definition is skipped.
        if (const QString error = UserFieldNameError(name); !error.isEmpty()) {
            refused(error);
            continue;
        }
        const QString column = QStringLiteral("USER") + name;
        fields.AddField(column, ftString, fkData, 50, 0, QString(), true, true);
        columns << column;
        // SIRANO 3 with the name RENK gives "max(case when SIRANO = 3 then DEGER end) AS
        // USERRENK". The max folds a card's rows into one; a card without that value gets NULL.
        select += QStringLiteral(",\rmax(case when SIRANO = %1 then DEGER end) AS %2").arg(row[0].toInt()).arg(column);
        pivot.fields << column;
        pivot.captions << row[1].toString();
    }
    builder.CreateTableSQL(true);
    // The text is taken before Clear, and the builder is put back before anything runs, so a
    // failing Execute leaves it reset.
    const QString create = builder.Text();
    builder.Clear();
    fields.Reset();
    builder.SetTempTable(false);
    conn.Execute(create);
    // The WHERE on A.MODULID drops values that have no definition, although the join is an outer
    // one.
    conn.Execute(QStringLiteral("INSERT INTO ") + pivot.table + u'(' + columns.join(u',') + QStringLiteral(") ") + select +
                 QStringLiteral("\rFROM(Select A.BASLIK, A.SIRANO, D.KARTNO, D.DEGER ") + QStringLiteral(" from ") +
                 names.dataTable + QStringLiteral(" D ") + builder.WithIndex(names.dataIndex) +
                 QStringLiteral("  LEFT OUTER JOIN ") + names.fieldsTable + QStringLiteral(" A ") +
                 builder.WithIndex(names.fieldsIndex) + QStringLiteral(" ON A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO ") +
                 QStringLiteral(" WHERE A.MODULID = %1 ) AS A GROUP BY KARTNO").arg(modul));
    conn.Execute(builder.CreateIndexText(pivot.indexName, created, QStringLiteral("KARTNO")));
    return pivot;
}

QString UserFieldsRecordsSQL(const TBaseTable& builder, const TUserFieldsModule& module, const TUserFieldsPivot& pivot)
{
    // The outer join keeps records whose card has no row in the pivot; their extra columns come
    // out NULL.
    return QStringLiteral("Select ") + module.sql + QStringLiteral(" from ") + module.tableName + QStringLiteral(" T \r") +
           module.joinTable + QStringLiteral("\r LEFT OUTER JOIN ") + pivot.table + QStringLiteral(" A ") +
           builder.WithIndex(pivot.indexName) + QStringLiteral(" ON T.KARTNO = A.KARTNO \r") + module.where;
}

}  // namespace zd
