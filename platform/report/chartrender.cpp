/*
 * Draws a report chart into a QPicture with Qt Charts, without any window. RenderChart sets up a
 * chart in a local scene, turns each series of the definition into a pie, bar or line series
 * filled from its dataset, and gives bars and lines one common pair of axes. The scene is then
 * painted once into the picture, which outlives it.
 */
#include "platform/report/chartrender.h"
#include "platform/report/reportdataset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

namespace zd {

std::shared_ptr<const QPicture> RenderChart(const ReportChart& chart,
                                            const std::function<ReportDataset*(const QString&)>& findDataset)
{
    QGraphicsScene scene;
    auto* view = new QChart; // the scene owns it
    scene.addItem(view);
    view->setAnimationOptions(QChart::NoAnimation);
    view->setTitle(chart.title);
    view->legend()->setVisible(chart.legend);
    view->setGeometry(QRectF(0, 0, chart.width, chart.height));

    QStringList categories;
    // Starts at 0 and is raised by bars and lines only, since pies use no axis.
    double maxValue = 0;
    bool axes = false;
    for (const auto& s : chart.series) {
        ReportDataset* ds = findDataset(s.dataset);
        // A series whose dataset is not found is left out, and the rest of the chart is still
        // drawn.
        if (!ds)
            continue;
        const int valueField = ds->FieldIndex(s.valueField), labelField = ds->FieldIndex(s.labelField);
        if (s.kind == ReportChart::Series::Pie) {
            auto* pie = new QPieSeries;
            pie->setName(s.title);
            for (int r = 0; r < ds->RowCount(); ++r)
                pie->append(ds->Value(r, labelField).toString(), ds->Value(r, valueField).toDouble());
            view->addSeries(pie);
            continue;
        }
        // One bar or line series is enough to need axes; a chart of pies alone gets none.
        axes = true;
        if (s.kind == ReportChart::Series::Bar) {
            auto* bars = new QBarSeries;
            auto* set = new QBarSet(s.title);
            for (int r = 0; r < ds->RowCount(); ++r) {
                *set << ds->Value(r, valueField).toDouble();
                maxValue = std::max(maxValue, ds->Value(r, valueField).toDouble());
                // Labels are shared by row number, and a series adds only those still missing:
                // after one with 3 rows, a series with 5 supplies the labels of its last two.
                if (categories.size() <= r)
                    categories << ds->Value(r, labelField).toString();
            }
            bars->append(set);
            view->addSeries(bars);
        } else {
            auto* line = new QLineSeries;
            line->setName(s.title);
            for (int r = 0; r < ds->RowCount(); ++r) {
                line->append(r + 0.5, ds->Value(r, valueField).toDouble());
                maxValue = std::max(maxValue, ds->Value(r, valueField).toDouble());
                // The same rule as for bars, so in a mixed chart the series listed first names the
                // rows.
                if (categories.size() <= r)
                    categories << ds->Value(r, labelField).toString();
            }
            view->addSeries(line);
        }
    }
    if (axes) {
        auto* x = new QBarCategoryAxis;
        x->append(categories);
        auto* y = new QValueAxis;
        // A tenth of headroom stays above the highest value: 200 gives an axis up to 220. Without
        // a positive value the range is 0 to 1, as 0 to 0 would have no height.
        y->setRange(0, maxValue > 0 ? maxValue * 1.1 : 1);
        // The axes have to belong to the chart before a series can be attached to them.
        view->addAxis(x, Qt::AlignBottom);
        view->addAxis(y, Qt::AlignLeft);
        for (auto* series : view->series()) {
            if (series->type() == QAbstractSeries::SeriesTypePie)
                continue;
            // Attaching every series to the same two axes puts them all on one scale.
            series->attachAxis(x);
            series->attachAxis(y);
        }
    }
    auto picture = std::make_shared<QPicture>();
    QPainter painter(picture.get());
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target are the same rectangle, so the picture keeps the chart's own units.
    scene.render(&painter, QRectF(0, 0, chart.width, chart.height), QRectF(0, 0, chart.width, chart.height));
    // Ends the recording before the picture is handed out; the scene and its chart go when the
    // function returns.
    painter.end();
    return picture;
}

} // namespace zd
