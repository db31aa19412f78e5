#pragma once

#include "platform/ui/imagecombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <optional>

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

    // Nothing is written while the link or its field is read only.
    void Write(const QVariant& value);
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const;
    // Shows the field in the control; also called with nullptr when there is none.
    std::function<void(TField*)> OnRefresh;

private:
    void Refresh();

    QPointer<TDataSet> m_dataSet;
    QString m_dataField;
    bool m_writing = false;
    bool m_readOnly = false;
};

// An entry bound to a text or number field. With a display pattern a number is shown
// through it while the entry has no focus; upper case turns typed letters the Turkish way.
class TcxDBTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TcxDBTextEdit(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetUpperCase(bool upperCase) { m_upperCase = upperCase; }
    void SetDisplayFormat(const QString& pattern);
    void SetReadOnly(bool readOnly);

protected:
    // The text that stands for the field while it is edited, and the value a typed text stores.
    virtual QString EditTextOf(TField* field) const;
    virtual std::optional<QVariant> ValueOfText(const QString& text) const;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(TField* field);
    void Typed(const QString& text);

    TFieldDataLink m_link;
    QString m_displayFormat;
    bool m_upperCase = false;
};

// A number entry: typed with "," as the decimal separator; a text that is no number is not stored.
class TcxDBCalcEdit : public TcxDBTextEdit {
    Q_OBJECT
public:
    explicit TcxDBCalcEdit(QWidget* parent = nullptr);

protected:
    QString EditTextOf(TField* field) const override;
    std::optional<QVariant> ValueOfText(const QString& text) const override;
};

// Several lines of text bound to a text field.
class TcxDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TcxDBMemo(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetReadOnly(bool readOnly);

private:
    TFieldDataLink m_link;
};

// A combo box offering items while any text may be typed; the text is the field's value.
// As a fixed list only an item can be chosen, and a value no item has shows no choice.
class TcxDBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TcxDBComboBox(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetFixedList(bool fixedList);
    void SetReadOnly(bool readOnly);

private:
    void Show(TField* field);

    TFieldDataLink m_link;
};

// A check box bound to a field holding one value for checked and another for unchecked;
// NULL and any other value show unchecked.
class TcxDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TcxDBCheckBox(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetValues(const QVariant& checkedValue, const QVariant& uncheckedValue);
    void SetReadOnly(bool readOnly);

private:
    void Show(TField* field);

    TFieldDataLink m_link;
    QVariant m_checked = 1;
    QVariant m_unchecked = 0;
};

// A date, or a date and time, bound to a date field; NULL shows empty.
class TcxDBDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TcxDBDateEdit(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetWithTime(bool withTime);
    void SetReadOnly(bool readOnly);

private:
    void Show(TField* field);

    TFieldDataLink m_link;
    bool m_withTime = false;
};

// Image combo items bound to a field: the item whose value the field holds is shown, a
// choice stores the item's value; a value no item has shows no choice.
class TcxDBImageComboBox : public TcxImageComboBox {
    Q_OBJECT
public:
    explicit TcxDBImageComboBox(QWidget* parent = nullptr);
    TFieldDataLink& DataBinding() { return m_link; }
    void SetReadOnly(bool readOnly);

private:
    void Show(TField* field);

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
    // Several shown fields are joined by " - " in their order, separated by ";" in listField.
    void SetListSource(TDataSet* listSource, const QString& keyField, const QString& listField);
    void SetReadOnly(bool readOnly);

private:
    void FillList();
    void ShowValue(TField* field);

    TFieldDataLink m_link;
    QPointer<TDataSet> m_listSource;
    QString m_keyField;
    QString m_listField;
};

// A data-bound control of this file, named and bound to one field of the dataset.
template <class Control>
Control* CreateBoundControl(QWidget* parent, TDataSet* dataSet, const QString& name, const QString& field)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->DataBinding().SetDataField(field);
    control->DataBinding().SetDataSet(dataSet);
    return control;
}

// Makes a data-bound control of this file read only or editable; false for any other object.
bool SetDataControlReadOnly(QObject* control, bool readOnly);

}  // namespace zd
