/*
 * Draws a small arrow at the right end of each header section and turns a left click on it into
 * the grid's HeaderFilterClicked signal. Painting and clicking both take the button's place from
 * ButtonRect, so the arrow and its click area stay together. The header keeps no filter state: it
 * asks the grid for the filter and the column at each paint or click.
 */
#include "platform/ui/gridheader.h"

#include "platform/ui/cxgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zd {

// The grid is held by reference and must outlive the header.
TGridHeader::TGridHeader(TcxGrid& grid) : QHeaderView(Qt::Horizontal), m_grid(grid) {}

// The button is a square of at most 14 pixels, centred vertically. A section of 100 by 24 at (0,
// 0) gives a square of 14 at (82, 5); one only 14 high gives a square of 10.
QRect TGridHeader::ButtonRect(const QRect& section)
{
    const int size = qMin(14, section.height() - 4);
    return QRect(section.right() - size - 3, section.top() + (section.height() - size) / 2, size, size);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    // The base class may leave the painter's pen, brush or clipping changed, so its state is put
    // back before the arrow is drawn over the section.
    painter->restore();
    if (!m_grid.HeaderFilterButtons() || rect.width() < 24)
        return;
    const int column = m_grid.Model().ColumnOfSection(logicalIndex);
    // The arrow turns blue while the filter is active and one of its conditions names this
    // column's field in any letter case; a section without a model column stays grey.
    const bool filtered = column >= 0 && std::any_of(m_grid.Filter().conditions.begin(), m_grid.Filter().conditions.end(),
                                                     [&](const GridFilterCondition& c) {
                                                         return m_grid.Filter().active &&
                                                                c.fieldName.compare(m_grid.View().columns[column].fieldName,
                                                                                    Qt::CaseInsensitive) == 0;
                                                     });
    const QRect button = ButtonRect(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(filtered ? QColor(0x2F, 0x6F, 0xC8) : palette().color(QPalette::Mid));
    QPainterPath arrow;
    arrow.moveTo(button.left() + 3, button.top() + button.height() / 3);
    arrow.lineTo(button.right() - 3, button.top() + button.height() / 3);
    arrow.lineTo(button.center().x(), button.bottom() - button.height() / 4);
    arrow.closeSubpath();
    painter->drawPath(arrow);
    painter->restore();
}

void TGridHeader::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int logical = logicalIndexAt(pos);
    if (m_grid.HeaderFilterButtons() && logical >= 0 && event->button() == Qt::LeftButton) {
        // The section's position already takes horizontal scrolling into account, so this
        // rectangle matches the mouse position.
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), height());
        if (ButtonRect(section).contains(pos)) {
            emit m_grid.HeaderFilterClicked(m_grid.Model().ColumnOfSection(logical), mapToGlobal(pos));
            // The base class does not see this press, so a click on the button starts no section
            // press, move or resize.
            return;
        }
    }
    QHeaderView::mousePressEvent(event);
}

}  // namespace zd
