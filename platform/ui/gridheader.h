#pragma once

#include <QHeaderView>

namespace zd {

class TcxGrid;

// The grid's column header: with the grid's filter buttons on, each section carries a
// small drop-down button at its right end that asks the grid for the column's filter menu.
class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(TcxGrid& grid);
    // The button's rectangle inside a section's rectangle.
    static QRect ButtonRect(const QRect& section);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TcxGrid& m_grid;
};

}  // namespace zd
