#pragma once

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace zd {

class TDataSet;
struct GridColumn;
struct GridLookupIndex;

// A look-up column: the cell holds a key of the list dataset and shows one field of the
// list row holding it. Two columns on one field, each showing another list field (a code
// and a name), let the user pick the row by either.
struct GridLookupProperties {
    QPointer<TDataSet> listSource;
    QString keyField;
    QStringList listFields;  // the drop-down's columns, in order
    int listFieldIndex = 0;  // the one the cell shows and typing is matched against
    std::shared_ptr<GridLookupIndex> index;  // keys to list rows, rebuilt when the list changes
};

// Makes the column a look-up over the list dataset.
void SetGridLookupColumn(GridColumn& column, TDataSet* listSource, const QString& keyField,
                         const QStringList& listFields, int listFieldIndex = 0);
// The shown field of the list row holding the key; empty when no row holds it.
QString GridLookupText(const GridColumn& column, const QVariant& key);
// The key of the list row whose shown field reads the text, Turkish case ignored, else of
// the first row whose shown field starts with it; invalid when none does.
QVariant GridLookupKeyOfText(const GridColumn& column, const QString& text);

// The cell editor: a drop-down of the list rows showing every list field, the shown field
// typed into.
class TGridLookupEditor : public QComboBox {
    Q_OBJECT
public:
    TGridLookupEditor(const GridColumn& column, QWidget* parent);
    void SetKey(const QVariant& key);
    // The key picked or typed; nullopt when the text names no row (nothing is stored).
    std::optional<QVariant> Key() const;

private:
    GridLookupProperties m_lookup;
    QList<QVariant> m_keys;
};

}  // namespace zd
