#pragma once

#include <QColor>

namespace zd {

class TcxGrid;

// The order picker's grid: the state column hidden, every row coloured by its state.
class TSelectGridHelper {
public:
    void CheckSevkiyatGridColumns(TcxGrid& grid) const;
    // -1 red, 0 yellow, 1 green; any other state leaves the cell as it is.
    QColor DrawSevkiyatCell(const TcxGrid& grid, int record, int column) const;
};

}  // namespace zd
