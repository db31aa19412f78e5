#include "platform/ui/dbcontrols.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd {

TFieldDataLink::TFieldDataLink(QObject* parent) : QObject(parent) {}

void TFieldDataLink::SetDataSet(TDataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::LayoutReset, this, &TFieldDataLink::Refresh);
        connect(dataSet, &TDataSet::CurrentChanged, this, &TFieldDataLink::Refresh);
        connect(dataSet, &TDataSet::RowChanged, this, &TFieldDataLink::Refresh);
    }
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

void TFieldDataLink::Write(const QVariant& value)
{
    if (!m_dataSet || !m_dataSet->Active() || !m_dataSet->FindField(m_dataField))
        return;
    // The control already shows what it writes; showing it again would move its cursor.
    m_writing = true;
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
    if (!m_writing && OnRefresh)
        OnRefresh(Field());
}

TcxDBTextEdit::TcxDBTextEdit(QWidget* parent) : QLineEdit(parent)
{
    m_link.OnRefresh = [this](TField* field) { setText(field ? field->AsString() : QString()); };
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_link.Write(text.isEmpty() ? QVariant() : QVariant(text)); });
}

TcxDBLookupComboBox::TcxDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    m_link.OnRefresh = [this](TField* field) { ShowValue(field); };
    connect(this, &QComboBox::activated, this, [this](int index) { m_link.Write(itemData(index)); });
}

void TcxDBLookupComboBox::SetListSource(TDataSet* listSource, const QString& keyField, const QString& listField)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = listSource;
    m_keyField = keyField;
    m_listField = listField;
    if (listSource)
        connect(listSource, &TDataSet::LayoutReset, this, &TcxDBLookupComboBox::FillList);
    FillList();
}

void TcxDBLookupComboBox::FillList()
{
    const QSignalBlocker blocker(this);
    clear();
    TField* key = m_listSource && m_listSource->Active() ? m_listSource->FindField(m_keyField) : nullptr;
    TField* shown = key ? m_listSource->FindField(m_listField) : nullptr;
    if (shown) {
        for (int row = 0; row < m_listSource->RecordCount(); ++row)
            addItem(shown->DisplayTextOf(m_listSource->RawValueAt(row, shown->Index())),
                    key->TypedValue(m_listSource->RawValueAt(row, key->Index())));
    }
    ShowValue(m_link.Field());
}

void TcxDBLookupComboBox::ShowValue(TField* field)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(field && !field->IsNull() ? findData(field->Value()) : -1);
}

}  // namespace zd
