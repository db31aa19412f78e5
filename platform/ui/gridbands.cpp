/*
 * Paints a strip of captions above the grid's columns, one cell for each run of neighbouring
 * columns in the same band. Each paint works out the spans afresh from the view and the model's
 * sections, then places them by the header's current positions. No geometry is kept, so a repaint
 * is enough to follow a resize or a scroll.
 */
#include "platform/ui/gridbands.h"

#include "platform/ui/cxgrid.h"
#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

namespace zd {

QList<GridBandSpan> GridBandSpans(const TGridTableView& view, const QList<int>& sections)
{
    QList<GridBandSpan> spans;
    for (int s = 0; s < sections.size(); ++s) {
        const int band = view.columns.value(sections[s]).band;
        if (band < 0 || band >= view.bands.size())
            continue;
        // The run must also be unbroken: bands 0, 0, none, 0 give the spans 0–1 and 3–3, not one
        // span across the gap.
        if (!spans.isEmpty() && spans.last().band == band && spans.last().lastSection == s - 1)
            spans.last().lastSection = s;
        else
            spans.append({band, view.bands[band], s, s});
    }
    return spans;
}

TGridBandHeader::TGridBandHeader(TcxGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("qt_gridbands"));
    setFixedHeight(fontMetrics().height() + 8);
    hide();
}

QList<GridBandSpan> TGridBandHeader::Spans() const
{
    return GridBandSpans(m_grid.View(), m_grid.Model().Sections());
}

QRect TGridBandHeader::SpanRect(const GridBandSpan& span) const
{
    const QTreeView& site = *m_grid.Site();
    const QHeaderView& header = *site.header();
    // Section positions count from the tree's viewport; this shifts them into the strip's own
    // coordinates.
    const int offset = site.viewport()->mapTo(&m_grid, QPoint(0, 0)).x() - x();
    int left = -1, right = -1;
    for (int s = span.firstSection; s <= span.lastSection; ++s) {
        // Hidden sections add no width; a span with nothing but hidden ones gets an empty
        // rectangle and is not painted.
        if (header.isSectionHidden(s))
            continue;
        const int from = header.sectionViewportPosition(s);
        left = left < 0 ? from : qMin(left, from);
        right = qMax(right, from + header.sectionSize(s));
    }
    return left < 0 ? QRect() : QRect(offset + left, 0, right - left, height());
}

void TGridBandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    for (const GridBandSpan& span : Spans()) {
        const QRect cell = SpanRect(span);
        if (cell.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignCenter, span.caption);
    }
}

}  // namespace zd
