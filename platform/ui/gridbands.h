#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace zd {

class TcxGrid;
class TGridTableView;

// One band header over neighbouring shown columns of the same band, by their places
// among the shown columns.
struct GridBandSpan {
    int band = -1;
    QString caption;
    int firstSection = 0;
    int lastSection = 0;
};

// The bands over the shown columns (indexes into the view's columns, left to right): a
// band split by a column of another band, or of none, stands twice; a column of no band
// has no header above it.
QList<GridBandSpan> GridBandSpans(const TGridTableView& view, const QList<int>& sections);

// The strip of band headers above the grid's column header, kept in line with it while
// columns are resized or scrolled; hidden while the view has no bands.
class TGridBandHeader : public QWidget {
    Q_OBJECT
public:
    TGridBandHeader(TcxGrid& grid, QWidget* parent);
    // The span's rectangle in the strip, as painted.
    QRect SpanRect(const GridBandSpan& span) const;
    QList<GridBandSpan> Spans() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TcxGrid& m_grid;
};

}  // namespace zd
