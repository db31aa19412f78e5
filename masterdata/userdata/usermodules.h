#pragma once

#include <QList>
#include <QString>

namespace zd {

class TBaseTable;
class TcxGrid;

// What the records window shows of a card module: its caption, table and join, the
// condition, the selected columns and the shown ones ("field:flag" entries and captions,
// ";"-separated).
struct TUserFieldsModule {
    QString caption;
    QString tableName;
    QString joinTable;
    QString where;
    QString sql;
    QString fields;
    QString captions;
};
// Modules 1 to 4; false for any other.
bool UserFieldsModule(int modul, const TBaseTable& builder, TUserFieldsModule* settings);

// What the user-table list shows of a module: its caption, the master select, the select
// of its user table and the shown master columns.
struct TUserTableListModule {
    QString caption;
    QString sql;
    QString detaySQL;
    QString fields;
    QString captions;
};
// Modules 1 to 4, the commercial documents, bank documents and vouchers; false for any other.
bool UserTableListModule(int modul, const TBaseTable& builder, TUserTableListModule* settings);

// A shown column by the "field:flag" rule: shown without a flag or with flag "1"; its
// caption from the same place of the captions, else the field itself.
struct TFlaggedColumn {
    QString field;
    QString caption;
    bool visible = true;
};
QList<TFlaggedColumn> FlaggedColumns(const QString& fields, const QString& captions);
void AddFlaggedColumns(TcxGrid& grid, const QString& fields, const QString& captions);

}  // namespace zd
