/*
 * Turns the DURUM value of a grid row into a red, yellow or green cell colour and hides that
 * column; a grid without the column stays uncoloured and unchanged.
 */
#include "framework/operations/selectgridhelper.h"

#include "platform/ui/cxgrid.h"

namespace zd {

namespace {
const QString kDurum = QStringLiteral("DURUM");
}

void TSelectGridHelper::CheckSevkiyatGridColumns(TcxGrid& grid) const
{
    const int column = grid.ColumnIndex(kDurum);
    if (column < 0)
        return;
    grid.View().columns[column].visible = false;
    grid.LayoutChanged();
}

QColor TSelectGridHelper::DrawSevkiyatCell(const TcxGrid& grid, int record, int) const
{
    const TGridTableView& view = grid.View();
    const int column = grid.ColumnIndex(kDurum);
    if (column < 0)
        return QColor();
    // Text that is no number also converts to 0, which would read as yellow.
    bool ok = false;
    const int state = view.Value(record, view.columns[column]).toInt(&ok);
    if (!ok)
        return QColor();
    switch (state) {
    case -1: return QColor(Qt::red);
    case 0: return QColor(Qt::yellow);
    case 1: return QColor(Qt::green);
    default: return QColor();
    }
}

}  // namespace zd
