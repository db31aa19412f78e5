#pragma once

#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>

namespace zd {

class TDataSet;
class TcxGrid;

// The field lists report scripts give their grids (script dialogs, report pages).
// One entry of a page's field list: "NAME" or "NAME:flag", flag "1" visible, another
// flag hidden; the caption at the same position of the caption list, else the entry.
struct TPageField {
    QString column;
    QString caption;
    bool visible = true;
};

// Both lists split at ';' with empty parts kept; one entry per part of Fields.
QList<TPageField> ParsePageFields(const QString& Fields, const QString& Captions);
// A summary under the table view's column of the field, in the footer, the group footers
// and the group rows, "#,#0.#0": Tip 0 sum, 1 count, 2 average, 3 minimum, 4 maximum,
// another number keeps the column's kind. Nothing on a card view or without the column.
void CreateGridSummary(TcxGrid& grid, const QString& Field, int Tip);
// A read-only grid over the dataset with one column per entry, as a table view (columns
// fitted to the width, filter buttons) or a card view, sized to its content.
void ShowFieldsInGrid(TcxGrid& grid, TDataSet& dataSet, const QString& Fields, const QString& Captions, bool tableView);

}  // namespace zd
