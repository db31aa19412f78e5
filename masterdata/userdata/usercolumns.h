#pragma once

#include "framework/data/basetable.h"
#include "platform/ui/imagecombobox.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

class Connection;

// The kinds of a user-table column as the column editor's "Tip" offers them.
enum TUserColumnKind { ukText = 1, ukNumber = 2, ukDate = 3, ukMemo = 4, ukPicture = 5 };
// "Karekter", "Sayı", "Tarih", "Metin", "Resim" with their values and pictures.
QList<TcxImageComboBoxItem> UserColumnKindItems();

// One row of the column editor's work table: the edited name, kind and length beside
// those stored; an old length of -1 marks a column added in the dialog.
struct TUserColumn {
    QString name;
    int kind = ukText;
    int length = 0;
    QString oldName;
    int oldKind = 0;
    int oldLength = -1;
    bool deleted = false;

    bool IsNew() const { return oldLength == -1; }
    bool Renamed() const { return !IsNew() && name.compare(oldName, Qt::CaseInsensitive) != 0; }
    bool Retyped() const { return !IsNew() && (kind != oldKind || (kind == ukText && length != oldLength)); }
};

// The kind and length a live column shows: texts by their declared characters, the other
// kinds by the size of their value in bytes.
int UserColumnKindOf(TFieldType type);
int UserColumnLengthOf(TFieldType type, int size);
// The builder field of a column of that kind.
TBaseField UserColumnField(const QString& name, int kind, int length);

// The live columns of a user table but ID and KARTNO, stored and edited alike.
QList<TUserColumn> ReadUserColumns(Connection& connection, const TBaseTable& builder, const QString& table);

// Why the kept columns cannot be saved, naming the first that breaks a rule; empty when
// they can. A name enters the statements unquoted.
QString UserColumnsError(const QList<TUserColumn>& columns);

// What one save sends: the renames first, then the drops, additions and type changes; a
// server that cannot change a type has the table rebuilt last. The index is made again
// after the save.
struct TUserTableSave {
    QStringList statements;
    QString dropIndex;
    QString createIndex;
};
// The table's first save: created with ID, KARTNO and the kept columns.
TUserTableSave CreateUserTableSave(TBaseTable& builder, const QString& table, const QList<TUserColumn>& columns);
TUserTableSave AlterUserTableSave(TBaseTable& builder, const QString& table, const QList<TUserColumn>& columns);

}  // namespace zd
