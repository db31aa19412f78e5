#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TQuery;

// The tables of the user fields as the main window names them; an empty definition
// table name turns the user fields off.
struct TUserFieldNames {
    QString fieldsTable = QStringLiteral("TBLKULLANICITANIMLIALANLAR");
    QString fieldsIndex = QStringLiteral("TBLKULLANICITANIMLIALANLAR_MODULID");
    QString dataTable = QStringLiteral("TBLKULLANICITANIMLIDEGERLER");
    QString dataIndex = QStringLiteral("TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO");
};

// One row of a record's user-field grid: caption, the field's number and its value as text.
struct TUserFieldRow {
    QString caption;
    int sirano = 0;
    QVariant value;
};

// Extra named fields per module, defined once and filled per record.
class TUserFields {
public:
    TUserFields(TBaseDataModule& dataModule, const TBaseTable& builder, TUserFieldNames names = {});

    // True when the module has definitions; query is closed.
    bool HasUserFields(int module, TQuery* query);
    // Every field of the module with the value of one record (extraCondition: " AND D.KARTNO = " + key),
    // empty where none is stored; opened into query.
    QList<TUserFieldRow> LoadUserFields(int module, TQuery& query, const QString& extraCondition);
    static void ClearUserFields(QList<TUserFieldRow>& rows);
    // Replaces the stored values of one record by the rows' values (Null stored as '') in one
    // transaction that joins the caller's; a failure raises. Nothing for an empty key column
    // or a Null key value.
    void SaveUserFields(int module, const QString& keyColumn, const QList<TUserFieldRow>& rows, const QVariant& keyValue);
    // The module's values as a derived table keyed by KARTNO with one column "UTA_" + ALANADI
    // per field; captions and fields joined with ";". False with three empty texts when the
    // module has no usable definitions. A definition whose name is no identifier is left
    // out and shown in the error box.
    bool GetUserFieldsSQL(int module, QString& selectText, QString& captions, QString& fields);

    // The batch SaveUserFields runs.
    QString SaveUserFieldsSQL(int module, const QString& keyColumn, const QList<TUserFieldRow>& rows,
                              const QVariant& keyValue) const;

private:
    QString Hint(const QString& index) const;

    TBaseDataModule& m_dm;
    const TBaseTable& m_builder;
    TUserFieldNames m_names;
};

}  // namespace zd
