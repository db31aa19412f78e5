/*
 * Handles the optional extra table that a card table can have, whose rows belong to a card through
 * KARTNO. Its name is derived from the card table in one place, and the other functions use that
 * name to test for the table, open one card's rows or delete them. UserTableColumns then chooses
 * an editor for each column of an opened dataset.
 */
#include "framework/records/usertable.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/records/sqlnames.h"
#include "platform/db/query.h"

namespace zd {

// TBLCARI gives TBLCARIUSERTABLE. The name is checked after joining, because callers put it into
// SQL unquoted.
QString UserTableName(const QString& cardTable)
{
    const QString name = cardTable + QStringLiteral("USERTABLE");
    CheckSqlName(name);
    return name;
}

bool UserTableExists(TBaseDataModule& dataModule, const QString& cardTable)
{
    return dataModule.TableExists(UserTableName(cardTable));
}

void OpenUserTable(TBaseDataModule& dataModule, const TBaseTable& builder, const QString& cardTable, int kartNo,
                   TQuery& dataset)
{
    const QString table = UserTableName(cardTable);
    dataset.SetKeyFields(QStringLiteral("ID"));
    // The handler captures the card number by value, since it runs for new rows long after this
    // function has returned. It links each new row to the card whose rows are open.
    dataset.OnNewRecord = [kartNo](TDataSet& q) { q.FieldByName(QStringLiteral("KARTNO")).SetValue(kartNo); };
    dataModule.openQuery(QStringLiteral("Select * from %1 %2 WHERE KARTNO = %3")
                             .arg(table, builder.WithIndex(table + QStringLiteral("_KARTNO")))
                             .arg(kartNo),
                         &dataset);
}

void DeleteUserTableRows(TBaseDataModule& dataModule, const QString& cardTable, int kartNo)
{
    // Not every card table has a user table, so a missing one means there is nothing to delete.
    if (!UserTableExists(dataModule, cardTable)) return;
    dataModule.conn().Execute(QStringLiteral("DELETE FROM %1 WHERE KARTNO = %2").arg(UserTableName(cardTable)).arg(kartNo));
}

// Leaves out ID and KARTNO, compared without regard to case, because the key and the card link are
// not for the user to edit.
QList<TUserTableColumn> UserTableColumns(const TDataSet& dataset)
{
    QList<TUserTableColumn> columns;
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        const TField& field = dataset.Fields(i);
        // ID is the table's auto-increment key, whatever type the server reports for it.
        const bool key = field.DataType() == ftAutoInc || field.FieldName().compare(u"ID", Qt::CaseInsensitive) == 0;
        if (key || field.FieldName().compare(u"KARTNO", Qt::CaseInsensitive) == 0) continue;
        // Text is the default editor; only picture and memo types replace it.
        TUserTableColumn column{field.FieldName(), TUserTableColumn::Text};
        if (field.DataType() == ftGraphic || field.DataType() == ftBlob) column.editor = TUserTableColumn::Picture;
        else if (IsMemoType(field.DataType())) column.editor = TUserTableColumn::Memo;
        columns.append(column);
    }
    return columns;
}

}  // namespace zd
