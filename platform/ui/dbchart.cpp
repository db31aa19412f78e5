#include "platform/ui/dbchart.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {

TDBChart::TDBChart(QWidget* parent)
    : QWidget(parent), m_chart(new QChart), m_view(new QChartView(m_chart, this)), m_xAxis(new QValueAxis(m_chart)),
      m_yAxis(new QValueAxis(m_chart))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_chart->addAxis(m_yAxis, Qt::AlignLeft);
    m_xAxis->setLabelFormat(QStringLiteral("%d"));
    m_chart->legend()->setAlignment(Qt::AlignRight);
}

TDBChart::~TDBChart() = default;

void TDBChart::SetDataSet(TDataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::LayoutReset, this, &TDBChart::RefreshData);
        connect(dataSet, &TDataSet::RowChanged, this, &TDBChart::RefreshData);
    }
    RefreshData();
}

int TDBChart::AddLineSeries(const QString& title, const QString& xField, const QString& yField)
{
    auto* series = new QLineSeries(m_chart);
    series->setName(title);
    series->setPointsVisible(true);
    // Qt's point labels write numbers its own way: the value shows, formatted, on hover.
    connect(series, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
        m_view->setToolTip(state ? ValueText(point.y()) : QString());
    });
    m_chart->addSeries(series);
    series->attachAxis(m_xAxis);
    series->attachAxis(m_yAxis);
    m_series << Series{title, xField, yField};
    RefreshData();
    return int(m_series.size()) - 1;
}

void TDBChart::SetAxisTitles(const QString& xTitle, const QString& yTitle)
{
    m_xAxis->setTitleText(xTitle);
    m_yAxis->setTitleText(yTitle);
}

void TDBChart::SetValueFormat(const QString& format)
{
    m_valueFormat = format;
    RefreshData();
}

QString TDBChart::SeriesTitle(int series) const
{
    return m_series.value(series).title;
}

QList<QPointF> TDBChart::Points(int series) const
{
    const auto all = m_chart->series();
    if (series < 0 || series >= all.size())
        return {};
    return static_cast<QLineSeries*>(all.at(series))->points();
}

QString TDBChart::AxisTitle(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? m_xAxis : m_yAxis)->titleText();
}

QString TDBChart::ValueText(double value) const
{
    return m_valueFormat.isEmpty() ? QString::number(value) : FormatFloat(m_valueFormat, value);
}

void TDBChart::RefreshData()
{
    const auto all = m_chart->series();
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool first = true;
    for (int s = 0; s < m_series.size() && s < all.size(); ++s) {
        auto* line = static_cast<QLineSeries*>(all.at(s));
        QList<QPointF> points;
        TField* x = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_series[s].xField) : nullptr;
        TField* y = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_series[s].yField) : nullptr;
        if (x && y) {
            const int xi = x->Index();
            const int yi = y->Index();
            for (int row = 0; row < m_dataSet->RecordCount(); ++row)
                points << QPointF(m_dataSet->RawValueAt(row, xi).toDouble(), m_dataSet->RawValueAt(row, yi).toDouble());
        }
        line->replace(points);
        for (const QPointF& p : points) {
            if (first) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                first = false;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    if (maxY <= minY)
        maxY = minY + 1;
    if (maxX <= minX)
        maxX = minX + 1;
    m_xAxis->setRange(minX, maxX);
    m_xAxis->setTickCount(int(std::min(12.0, maxX - minX + 1)));
    m_yAxis->setRange(std::min(0.0, minY), maxY * 1.1);
}

}  // namespace zd
