#pragma once

#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>
#include <optional>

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
// The summary kind of a script's number: 0 sum, 1 count, 2 average, 3 minimum, 4 maximum;
// none for another number.
std::optional<GridSummaryKind> SummaryKindOf(int tip);
// A read-only grid over the dataset with one column per entry, as a table view (columns
// fitted to the width, filter buttons) or a card view, sized to its content.
void ShowFieldsInGrid(TcxGrid& grid, TDataSet& dataSet, const QString& Fields, const QString& Captions, bool tableView);

}  // namespace zd
