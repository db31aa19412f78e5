#pragma once

#include <QList>
#include <QString>

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TDataSet;
class TQuery;

// A card table T may have a companion table T + "USERTABLE" (key ID, the card's KARTNO and
// the user's columns) with any number of rows per card.
QString UserTableName(const QString& cardTable);
bool UserTableExists(TBaseDataModule& dataModule, const QString& cardTable);

// Opens the companion rows of one card into dataset, key ID; appended rows belong to that card.
void OpenUserTable(TBaseDataModule& dataModule, const TBaseTable& builder, const QString& cardTable, int kartNo,
                   TQuery& dataset);

// Deletes the companion rows of one card, when the table exists; inside the caller's transaction.
void DeleteUserTableRows(TBaseDataModule& dataModule, const QString& cardTable, int kartNo);

// One editable grid column of a user table: every field but the key and KARTNO.
struct TUserTableColumn {
    enum Editor { Text, Picture, Memo };
    QString fieldName;
    Editor editor = Text;
};
QList<TUserTableColumn> UserTableColumns(const TDataSet& dataset);

}  // namespace zd
