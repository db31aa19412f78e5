#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zd {

class TcxVerticalGrid;
class TcxGrid;
class TDataSet;
class TReport;
class TQuery;

// What the form root hands on to parts built later: each is filled by the part that
// builds it. A command whose hook is empty stays disabled.
struct FormRootHooks {
    // The report and template menu editor: caption, window key, 0 reports / 1 templates;
    // true when the user saved.
    std::function<bool(const QString& caption, const QString& key, int kind)> editRaporMenu;
    // Runs a template with the key of the current row and the detail key (or Null).
    std::function<void(const QString& fileName, const QVariant& key, const QVariant& detailKey)> executeTemplate;
    // The template runner window, modally.
    std::function<void(QWidget* owner)> showTemplateRunner;
    // The report designer, modally, on the report as it stands.
    std::function<void(TReport& report)> designReport;

    // User-defined fields, user-defined tables and attachments of a record.
    std::function<bool(int modul, TQuery* query)> hasUserFields;
    std::function<void(int modul, TQuery* query, const QString& extra, TcxVerticalGrid& grid)> loadUserFields;
    std::function<void(TcxVerticalGrid& grid)> clearUserFields;
    std::function<void(int modul, const QString& keyColumn, TcxVerticalGrid& grid, TQuery* query, const QVariant& key)> saveUserFields;
    std::function<bool(int modul, QString& selectText, QString& captions, QString& fields)> getUserFieldsSQL;
    std::function<bool(const QString& tableName)> userTableExists;
    std::function<void(const QString& tableName, int kartNo, TcxGrid& grid, TDataSet& dataSet)> openUserTable;
    std::function<void(int modul, int kartNo, TcxGrid& grid, TQuery& query)> openAttachments;

    // List windows: the user-field and user-table definitions of a module, and the rows of
    // a card table's user table.
    std::function<void(int modul)> showUserFieldDefs;
    std::function<void(int modul, const QString& tableName)> showUserTableDefs;
    std::function<void(int modul, const QString& tableName)> showUserTableList;
};

FormRootHooks& FormHooks();

// The administration program's form root is reduced: no templates, no menu editing, no
// grid printing.
enum class FormRootEdition { Desktop, Administration };
void SetFormRootEdition(FormRootEdition edition);
FormRootEdition CurrentFormRootEdition();

} // namespace zd
