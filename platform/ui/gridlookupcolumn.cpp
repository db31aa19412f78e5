/*
 * Shows a key column's cells as texts from a list dataset and turns chosen or typed texts back
 * into keys. SetGridLookupColumn prepares the column and must come first, as it creates the index
 * without which no key is found. GridLookupText then finds a key's row through that index, and
 * TGridLookupEditor offers the list in a combo box and gives the key back. Copies of the column
 * share one index, which is rebuilt at the next key lookup after the list dataset reports a
 * change.
 */
#include "platform/ui/gridlookupcolumn.h"

#include "platform/db/dataset.h"
#include "platform/text/turkish.h"
#include "platform/ui/gridmodel.h"

#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

namespace zd {

// Keys to list rows, so that a grid of many rows finds each cell's text at once.
struct GridLookupIndex {
    // Becomes null when the dataset is destroyed, so a new dataset at the same address is not
    // taken for the indexed one.
    QPointer<TDataSet> source;
    QMetaObject::Connection reset, changed;
    bool dirty = true;
    QHash<QString, int> rowOfKey;

    // The connected lambdas refer to this object, so they must be disconnected before it goes.
    ~GridLookupIndex()
    {
        QObject::disconnect(reset);
        QObject::disconnect(changed);
    }
};

namespace {

// Keys are compared as text, so an integer 5 in the grid finds a list key "5".
QString KeyText(const QVariant& key)
{
    return key.isNull() ? QString() : key.toString();
}

// A field returned here also tells the caller that the list source is set and open; the functions
// below read rows only after such a check.
const TField* ListField(const GridLookupProperties& lookup, const QString& name)
{
    return lookup.listSource && lookup.listSource->Active() ? lookup.listSource->FindField(name) : nullptr;
}

const TField* ShownField(const GridLookupProperties& lookup)
{
    return ListField(lookup, lookup.listFields.value(lookup.listFieldIndex));
}

QVariant ListValue(const GridLookupProperties& lookup, int row, const TField& field)
{
    return field.TypedValue(lookup.listSource->RawValueAt(row, field.Index()));
}

// The list row holding the key, -1 when none does.
int RowOfKey(const GridLookupProperties& lookup, const QVariant& key)
{
    const TField* keyField = ListField(lookup, lookup.keyField);
    if (!keyField || !lookup.index || key.isNull())
        return -1;
    GridLookupIndex& index = *lookup.index;
    if (index.source != lookup.listSource) {
        QObject::disconnect(index.reset);
        QObject::disconnect(index.changed);
        index.source = lookup.listSource;
        // The signals only mark the index as stale, so many changes in a row cost one rebuild at
        // the next lookup.
        index.reset = QObject::connect(index.source, &TDataSet::LayoutReset, [&index] { index.dirty = true; });
        index.changed = QObject::connect(index.source, &TDataSet::RowChanged, [&index](int) { index.dirty = true; });
        index.dirty = true;
    }
    if (index.dirty) {
        index.rowOfKey.clear();
        // Going from the last row to the first lets the first of several equal keys win: with key
        // 7 in rows 5 and 2, row 2 replaces row 5.
        for (int row = lookup.listSource->RecordCount() - 1; row >= 0; --row)
            index.rowOfKey.insert(KeyText(ListValue(lookup, row, *keyField)), row);
        index.dirty = false;
    }
    return index.rowOfKey.value(KeyText(key), -1);
}

// Finds the key of the first row whose text equals the typed one, or else of the first row that
// starts with it. With rows "Ankara North" and "Ankara", typing "ankara" gives the second row and
// "ank" the first. The result is invalid when nothing fits.
QVariant KeyOfText(const GridLookupProperties& lookup, const QString& text)
{
    const TField* keyField = ListField(lookup, lookup.keyField);
    const TField* shown = ShownField(lookup);
    if (!keyField || !shown)
        return QVariant();
    const QString wanted = TurkishFold(text.trimmed());
    int prefixRow = -1;
    for (int row = 0; row < lookup.listSource->RecordCount(); ++row) {
        const QString value = TurkishFold(ListValue(lookup, row, *shown).toString());
        if (value == wanted)
            return ListValue(lookup, row, *keyField);
        // An empty text would be the start of every row, so it may only match exactly.
        if (prefixRow < 0 && !wanted.isEmpty() && value.startsWith(wanted))
            prefixRow = row;
    }
    return prefixRow >= 0 ? ListValue(lookup, prefixRow, *keyField) : QVariant();
}

}  // namespace

void SetGridLookupColumn(GridColumn& column, TDataSet* listSource, const QString& keyField,
                         const QStringList& listFields, int listFieldIndex)
{
    column.editor = GridCellEditor::Lookup;
    column.lookup.listSource = listSource;
    column.lookup.keyField = keyField;
    column.lookup.listFields = listFields;
    column.lookup.listFieldIndex = listFieldIndex;
    column.lookup.index = std::make_shared<GridLookupIndex>();
}

QString GridLookupText(const GridColumn& column, const QVariant& key)
{
    const int row = RowOfKey(column.lookup, key);
    const TField* shown = ShownField(column.lookup);
    return row >= 0 && shown ? shown->DisplayTextOf(column.lookup.listSource->RawValueAt(row, shown->Index())) : QString();
}

QVariant GridLookupKeyOfText(const GridColumn& column, const QString& text)
{
    return KeyOfText(column.lookup, text);
}

TGridLookupEditor::TGridLookupEditor(const GridColumn& column, QWidget* parent)
    : QComboBox(parent), m_lookup(column.lookup)
{
    setEditable(true);
    // Typed text is used for searching and must not become a new list entry.
    setInsertPolicy(QComboBox::NoInsert);
    auto* model = new QStandardItemModel(this);
    const TField* keyField = ListField(m_lookup, m_lookup.keyField);
    QList<const TField*> fields;
    for (const QString& name : m_lookup.listFields)
        fields << ListField(m_lookup, name);
    model->setColumnCount(static_cast<int>(fields.size()));
    // A key field guarantees an open list source; without one the list stays empty. Each dataset
    // row adds one model row and one key, so the same number serves for all three, which SetKey
    // and Key() rely on.
    for (int row = 0; keyField && row < m_lookup.listSource->RecordCount(); ++row) {
        QList<QStandardItem*> items;
        for (const TField* field : fields)
            items << new QStandardItem(field ? field->DisplayTextOf(m_lookup.listSource->RawValueAt(row, field->Index())) : QString());
        model->appendRow(items);
        m_keys << ListValue(m_lookup, row, *keyField);
    }
    auto* view = new QTreeView(this);
    view->setRootIsDecorated(false);
    view->setHeaderHidden(true);
    view->setAllColumnsShowFocus(true);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setModel(model);
    setView(view);
    // The index is kept within the list's columns: 5 with two fields becomes 1, and with no fields
    // it is 0.
    setModelColumn(std::clamp(m_lookup.listFieldIndex, 0, std::max(0, static_cast<int>(fields.size()) - 1)));
}

void TGridLookupEditor::SetKey(const QVariant& key)
{
    const int row = RowOfKey(m_lookup, key);
    setCurrentIndex(row);
    // A key that is not in the list leaves the editor blank, and Key() then gives a null value.
    if (row < 0)
        setEditText(QString());
}

// An empty text is a valid answer, the null key, while nullopt means that the typed text fits no
// row.
std::optional<QVariant> TGridLookupEditor::Key() const
{
    const QString text = currentText();
    if (text.trimmed().isEmpty())
        return QVariant();
    // The current row can stay selected while the user types, so it counts only if its text is
    // still shown. It is tried before the text search so that, of two rows with the same text, the
    // chosen one gives the key.
    if (currentIndex() >= 0 && itemText(currentIndex()) == text)
        return m_keys.value(currentIndex());
    const QVariant key = KeyOfText(m_lookup, text);
    return key.isValid() ? std::optional<QVariant>(key) : std::nullopt;
}

}  // namespace zd
