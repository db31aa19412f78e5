#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace zd {

class TSynSQLEdit;

class DesignDocument;
class ReportDataset;

// The data of the layout: its datasets placed on the data page, the selected one's
// name, user name, SQL, parameters (by value, expression or master field) or fields,
// and the report's variables. Each "Uygula" is one edit of the document.
class DataPage : public QWidget {
    Q_OBJECT
public:
    explicit DataPage(DesignDocument& doc, QWidget* parent = nullptr);

    // The layout's datasets and variables shown again (after an edit or undo).
    void Reload();
    ReportDataset* Current() const;
    void SelectDataset(ReportDataset* dataset);

    void AddQuery();
    void AddTable();
    void DeleteDataset();
    // The query opened with no rows to learn its columns; false (its error shown) when it fails.
    bool ReadFields();
    bool ApplyDataset();
    void AddParam();
    void AddField();
    void AddVariable();
    bool ApplyVariables();

signals:
    void DatasetsChanged();

private:
    class PlacesView;
    void ShowCurrent();

    DesignDocument& m_doc;
    PlacesView* m_places;
    QListWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_userName;
    TSynSQLEdit* m_sql;
    QTableWidget* m_params;
    QTableWidget* m_fields;
    QTableWidget* m_variables;
};

} // namespace zd
