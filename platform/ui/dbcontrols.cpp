/*
 * Ties Qt entry widgets to one field of a dataset's current row. Dataset signals reach the
 * control's link, which passes the current field, or nullptr, to the OnRefresh callback; user
 * input travels back through Write, which puts the dataset in edit and sets the field. The two
 * directions must not feed each other: the link ignores refreshes while it writes, and the
 * controls either listen to signals that only the user causes or block their own signals while
 * they show a value.
 */
#include "platform/ui/dbcontrols.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/displayformat.h"
#include "platform/text/numbertext.h"
#include "platform/text/turkish.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace zd {

TFieldDataLink::TFieldDataLink(QObject* parent) : QObject(parent) {}

void TFieldDataLink::SetDataSet(TDataSet* dataSet)
{
    // Drops every connection from the old dataset to this link. Otherwise the old one would go on
    // refreshing the control, and setting the same dataset twice would refresh it twice per
    // signal.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::LayoutReset, this, &TFieldDataLink::Refresh);
        connect(dataSet, &TDataSet::CurrentChanged, this, &TFieldDataLink::Refresh);
        connect(dataSet, &TDataSet::RowChanged, this, &TFieldDataLink::Refresh);
    }
    // Also runs for a null dataset, so that the control is cleared.
    Refresh();
}

void TFieldDataLink::SetDataField(const QString& name)
{
    m_dataField = name;
    Refresh();
}

TField* TFieldDataLink::Field() const
{
    if (!m_dataSet || !m_dataSet->Active() || m_dataSet->IsEmpty())
        return nullptr;
    return m_dataSet->FindField(m_dataField);
}

bool TFieldDataLink::ReadOnly() const
{
    // The link's own flag wins; otherwise the field decides, even while the dataset is closed,
    // since Active() is not asked here.
    if (m_readOnly)
        return true;
    TField* field = m_dataSet ? m_dataSet->FindField(m_dataField) : nullptr;
    return field && field->ReadOnly();
}

void TFieldDataLink::Write(const QVariant& value)
{
    // A write that cannot land is dropped silently. The FindField test means FieldByName below is
    // asked only for a field the dataset has.
    if (!m_dataSet || !m_dataSet->Active() || !m_dataSet->FindField(m_dataField) || ReadOnly())
        return;
    // The control already shows what it writes; showing it again would move its cursor.
    m_writing = true;
    // Edit and SetValue may throw. A flag left set would stop all later refreshes of this control,
    // so it is cleared before the exception goes on to the caller.
    try {
        m_dataSet->Edit();
        m_dataSet->FieldByName(m_dataField).SetValue(value);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void TFieldDataLink::Refresh()
{
    // The flag belongs to this link alone, so it does not hold back other controls bound to the
    // same field.
    if (!m_writing && OnRefresh)
        OnRefresh(Field());
}

namespace {

// An invalid QVariant stands for NULL, so emptying a control stores NULL rather than an empty
// text.
QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Stored values compared as text, so an integer item value matches a large-integer field.
bool SameValue(const QVariant& a, const QVariant& b)
{
    // Both sides must be valid, because an invalid QVariant converts to an empty string and would
    // match an empty text. Two NULLs therefore do not match.
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

}  // namespace

TcxDBTextEdit::TcxDBTextEdit(QWidget* parent) : QLineEdit(parent)
{
    m_link.OnRefresh = [this](TField* field) { Show(field); };
    // textEdited comes only from the user's editing, not from setText. That is why Show needs no
    // signal blocker here.
    connect(this, &QLineEdit::textEdited, this, &TcxDBTextEdit::Typed);
}

void TcxDBTextEdit::SetDisplayFormat(const QString& pattern)
{
    m_displayFormat = pattern;
    Show(m_link.Field());
}

void TcxDBTextEdit::SetReadOnly(bool readOnly)
{
    // The link's flag stops writes and the widget's stops typing; the two are kept equal.
    m_link.SetReadOnly(readOnly);
    setReadOnly(readOnly);
}

QString TcxDBTextEdit::EditTextOf(TField* field) const
{
    return field->AsString();
}

// Two kinds of "nothing" are told apart: std::nullopt means the text is not stored at all, while
// an optional holding an invalid QVariant means NULL is stored.
std::optional<QVariant> TcxDBTextEdit::ValueOfText(const QString& text) const
{
    return TextOrNull(text);
}

// The pattern applies only to a non-NULL field without focus. NULL goes through EditTextOf
// instead, so it is not formatted as a number.
void TcxDBTextEdit::Show(TField* field)
{
    if (!field)
        setText(QString());
    else if (!m_displayFormat.isEmpty() && !field->IsNull() && !hasFocus())
        setText(FormatFloat(m_displayFormat, field->AsFloat()));
    else
        setText(EditTextOf(field));
}

void TcxDBTextEdit::Typed(const QString& text)
{
    QString value = text;
    if (m_upperCase) {
        value = TurkishUpper(text);
        if (value != text) {
            // setText moves the cursor to the end, so its place is saved first and a letter typed
            // in mid-text leaves it where it was.
            const int cursor = cursorPosition();
            setText(value);
            setCursorPosition(cursor);
        }
    }
    // A text without a value leaves the field as it was.
    if (const std::optional<QVariant> stored = ValueOfText(value))
        m_link.Write(*stored);
}

void TcxDBTextEdit::focusInEvent(QFocusEvent* event)
{
    // hasFocus() is already true when this event arrives, so Show picks the editable text over the
    // formatted one.
    QLineEdit::focusInEvent(event);
    if (!m_displayFormat.isEmpty())
        Show(m_link.Field());
}

void TcxDBTextEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The field is read again, so a typed text that was never stored gives way here to the stored
    // value.
    if (!m_displayFormat.isEmpty())
        Show(m_link.Field());
}

TcxDBCalcEdit::TcxDBCalcEdit(QWidget* parent) : TcxDBTextEdit(parent) {}

QString TcxDBCalcEdit::EditTextOf(TField* field) const
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as "0,3". QString::number
    // writes "." whatever the locale, hence the replacement. There is no grouping, so 1234.5
    // becomes "1234,5".
    return field->IsNull() ? QString() : QString::number(field->AsFloat(), 'g', 15).replace(u'.', u',');
}

std::optional<QVariant> TcxDBCalcEdit::ValueOfText(const QString& text) const
{
    // Blank text, spaces included, stores NULL; it does not count as a failed number.
    if (text.trimmed().isEmpty())
        return QVariant();
    double value = 0;
    if (!TryStrToFloat(text, &value, QLatin1Char(',')))
        return std::nullopt;
    return value;
}

TcxDBMemo::TcxDBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    m_link.OnRefresh = [this](TField* field) {
        // The same text set again would lay it out anew and lose the cursor and the undo steps.
        const QString text = field ? field->AsString() : QString();
        if (text == toPlainText())
            return;
        // setPlainText emits textChanged. Unblocked, merely moving to another row would write the
        // shown text back and put the dataset in edit.
        const QSignalBlocker blocker(this);
        setPlainText(text);
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_link.Write(TextOrNull(toPlainText())); });
}

void TcxDBMemo::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
    setReadOnly(readOnly);
}

TcxDBComboBox::TcxDBComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Pressing Enter must not add the typed text to the items.
    setInsertPolicy(QComboBox::NoInsert);
    m_link.OnRefresh = [this](TField* field) { Show(field); };
    // While editable, both typing and choosing an item change the edit text, so this handler
    // covers both and the index handler below stands aside.
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (isEditable())
            m_link.Write(TextOrNull(text));
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (isEditable())
            return;
        if (m_link.ReadOnly())
            Show(m_link.Field());  // a read-only list keeps showing the stored value
        else
            m_link.Write(index < 0 ? QVariant() : QVariant(itemText(index)));
    });
}

void TcxDBComboBox::Show(TField* field)
{
    // Both branches below emit signals that the constructor's handlers would store. In a fixed
    // list an unknown text gives index -1, which would overwrite the field with NULL.
    const QSignalBlocker blocker(this);
    const QString text = field ? field->AsString() : QString();
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

void TcxDBComboBox::SetFixedList(bool fixedList)
{
    const bool readOnly = m_link.ReadOnly();
    setEditable(!fixedList);
    // setEditable(true) makes a new line edit that is not read only, so the state read beforehand
    // is applied again.
    SetReadOnly(readOnly);
    Show(m_link.Field());
}

void TcxDBComboBox::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
    // A fixed list has no line edit. There the view is disabled, and a change by wheel or arrow
    // keys is undone by the index handler.
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(readOnly);
    view()->setEnabled(!readOnly);
}

TcxDBCheckBox::TcxDBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    m_link.OnRefresh = [this](TField* field) { Show(field); };
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        // The box has already toggled when clicked arrives, so a read-only one is set back from
        // the field.
        if (m_link.ReadOnly()) {
            Show(m_link.Field());
            return;
        }
        m_link.Write(checked ? m_checked : m_unchecked);
    });
}

void TcxDBCheckBox::SetValues(const QVariant& checkedValue, const QVariant& uncheckedValue)
{
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    // The same stored value may now show differently: 1 is checked under the values 1 and 0, but
    // not under -1 and 0.
    Show(m_link.Field());
}

void TcxDBCheckBox::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
}

void TcxDBCheckBox::Show(TField* field)
{
    const QSignalBlocker blocker(this);
    setChecked(field && !field->IsNull() && SameValue(field->Value(), m_checked));
}

TcxDBDateEdit::TcxDBDateEdit(QWidget* parent) : QDateEdit(parent)
{
    // The lowest date stands for NULL and shows as a blank.
    setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Qt shows this text in place of the minimum. It must not be empty, since an empty text turns
    // the feature off.
    setSpecialValueText(QStringLiteral(" "));
    // Runs before the handler below is connected, so the blank starting value is not written.
    SetWithTime(false);
    m_link.OnRefresh = [this](TField* field) { Show(field); };
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        // The minimum is written as NULL, so 30.12.1899 00:00 itself cannot be entered as a value.
        if (value == minimumDateTime())
            m_link.Write(QVariant());
        else
            m_link.Write(QDateTime(value.date(), m_withTime ? value.time() : QTime(0, 0)));
    });
}

void TcxDBDateEdit::SetWithTime(bool withTime)
{
    m_withTime = withTime;
    setDisplayFormat(withTime ? QStringLiteral("dd.MM.yyyy HH:mm") : QStringLiteral("dd.MM.yyyy"));
    Show(m_link.Field());
}

void TcxDBDateEdit::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
    setReadOnly(readOnly);
}

void TcxDBDateEdit::Show(TField* field)
{
    // dateTimeChanged also fires for values set by code. Without the blocker, showing a stored
    // 14:30 in date-only mode would write midnight back and lose the time.
    const QSignalBlocker blocker(this);
    if (!field || field->IsNull())
        setDateTime(minimumDateTime());
    else
        setDateTime(m_withTime ? field->AsDateTime() : QDateTime(field->AsDateTime().date(), QTime(0, 0)));
}

TcxDBImageComboBox::TcxDBImageComboBox(QWidget* parent) : TcxImageComboBox(parent)
{
    m_link.OnRefresh = [this](TField* field) { Show(field); };
    // activated comes only from a choice by the user, so setCurrentIndex in Show causes no write.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_link.ReadOnly()) {
            Show(m_link.Field());
            return;
        }
        m_link.Write(Item(index).Value);
    });
}

void TcxDBImageComboBox::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
}

void TcxDBImageComboBox::Show(TField* field)
{
    const QSignalBlocker blocker(this);
    int shown = -1;
    // Stops at the first match, so of two items with equal values the earlier is shown. A NULL
    // field or an unmatched value leaves -1.
    for (int index = 0; field && !field->IsNull() && index < ItemCount() && shown < 0; ++index) {
        if (SameValue(Item(index).Value, field->Value()))
            shown = index;
    }
    setCurrentIndex(shown);
}

TcxDBLookupComboBox::TcxDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    m_link.OnRefresh = [this](TField* field) { ShowValue(field); };
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_link.ReadOnly()) {
            ShowValue(m_link.Field());
            return;
        }
        m_link.Write(itemData(index));
    });
}

void TcxDBLookupComboBox::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
}

void TcxDBLookupComboBox::SetListSource(TDataSet* listSource, const QString& keyField, const QString& listField)
{
    // The receiver is this combo, not its link, so the bound dataset's connections stay even when
    // it is also the list source.
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = listSource;
    m_keyField = keyField;
    m_listField = listField;
    // Only LayoutReset refills the list; CurrentChanged and RowChanged of the list source do not.
    if (listSource)
        connect(listSource, &TDataSet::LayoutReset, this, &TcxDBLookupComboBox::FillList);
    FillList();
}

void TcxDBLookupComboBox::FillList()
{
    const QSignalBlocker blocker(this);
    clear();
    // Without an open source and its key field, no shown field is collected and the list stays
    // empty. A non-empty list of shown fields thus proves that key is not null.
    TField* key = m_listSource && m_listSource->Active() ? m_listSource->FindField(m_keyField) : nullptr;
    QList<TField*> shown;
    for (const QString& name : m_listField.split(u';', Qt::SkipEmptyParts)) {
        if (TField* field = key ? m_listSource->FindField(name.trimmed()) : nullptr)
            shown.append(field);
    }
    if (!shown.isEmpty()) {
        for (int row = 0; row < m_listSource->RecordCount(); ++row) {
            QStringList texts;
            for (TField* field : shown)
                texts.append(field->DisplayTextOf(m_listSource->RawValueAt(row, field->Index())));
            // The key is converted by the key field because findData later compares it with the
            // bound field's Value(). Rows are read by number, so nothing here moves the list's
            // current row.
            addItem(texts.join(QStringLiteral(" - ")), key->TypedValue(m_listSource->RawValueAt(row, key->Index())));
        }
    }
    // clear() dropped the choice, so it is found again from the bound field.
    ShowValue(m_link.Field());
}

void TcxDBLookupComboBox::ShowValue(TField* field)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(field && !field->IsNull() ? findData(field->Value()) : -1);
}

bool SetDataControlReadOnly(QObject* control, bool readOnly)
{
    // SetReadOnly is not virtual, so each type is cast to and called by itself. A calc edit is
    // caught here as a TcxDBTextEdit; a null control passes every cast and gives false.
    if (auto* edit = qobject_cast<TcxDBTextEdit*>(control))
        edit->SetReadOnly(readOnly);
    else if (auto* memo = qobject_cast<TcxDBMemo*>(control))
        memo->SetReadOnly(readOnly);
    else if (auto* combo = qobject_cast<TcxDBComboBox*>(control))
        combo->SetReadOnly(readOnly);
    else if (auto* check = qobject_cast<TcxDBCheckBox*>(control))
        check->SetReadOnly(readOnly);
    else if (auto* date = qobject_cast<TcxDBDateEdit*>(control))
        date->SetReadOnly(readOnly);
    else if (auto* image = qobject_cast<TcxDBImageComboBox*>(control))
        image->SetReadOnly(readOnly);
    else if (auto* lookup = qobject_cast<TcxDBLookupComboBox*>(control))
        lookup->SetReadOnly(readOnly);
    else
        return false;
    return true;
}

}  // namespace zd
