#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>

namespace zd {

class TDataSet;
class TField;

// Ties a control to one field of a dataset's current row: the control is shown the field
// again whenever the dataset opens, moves or changes, and a value the user enters goes to
// the field, putting the dataset in edit first.
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit TFieldDataLink(QObject* parent = nullptr);

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataField(const QString& name);
    const QString& DataField() const { return m_dataField; }
    // The field of the current row; nullptr while the dataset is closed, empty or lacks it.
    TField* Field() const;

    void Write(const QVariant& value);
    // Shows the field in the control; also called with nullptr when there is none.
    std::function<void(TField*)> OnRefresh;

private:
    void Refresh();

    QPointer<TDataSet> m_dataSet;
    QString m_dataField;
    bool m_writing = false;
};

// An entry bound to a text or number field.
class TcxDBTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TcxDBTextEdit(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }

private:
    TFieldDataLink m_link;
};

// A list bound to a key field: it shows the list field of the list dataset's row whose key
// field holds the bound value, and a choice stores that row's key. A value the list lacks
// shows as no choice and stays stored.
class TcxDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TcxDBLookupComboBox(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetListSource(TDataSet* listSource, const QString& keyField, const QString& listField);

private:
    void FillList();
    void ShowValue(TField* field);

    TFieldDataLink m_link;
    QPointer<TDataSet> m_listSource;
    QString m_keyField;
    QString m_listField;
};

}  // namespace zd
