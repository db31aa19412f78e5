#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QChart;
class QChartView;
class QValueAxis;

namespace zd {

class TDataSet;

// A line chart over a dataset: each series takes its x and y values from two fields of
// every row, and the chart is drawn again whenever the rows change. A point's value shows
// in the value format ("#,##0.#0") under the mouse.
class TDBChart : public QWidget {
    Q_OBJECT
public:
    explicit TDBChart(QWidget* parent = nullptr);
    ~TDBChart() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    // A line series named title; its index.
    int AddLineSeries(const QString& title, const QString& xField, const QString& yField);
    void SetAxisTitles(const QString& xTitle, const QString& yTitle);
    void SetValueFormat(const QString& format);
    const QString& ValueFormat() const { return m_valueFormat; }

    int SeriesCount() const { return int(m_series.size()); }
    QString SeriesTitle(int series) const;
    QList<QPointF> Points(int series) const;
    QString AxisTitle(Qt::Orientation orientation) const;
    // The value as a point label shows it.
    QString ValueText(double value) const;

    // The points read from the dataset again.
    void RefreshData();

private:
    struct Series {
        QString title, xField, yField;
    };

    QChart* m_chart;
    QChartView* m_view;
    QValueAxis* m_xAxis;
    QValueAxis* m_yAxis;
    QPointer<TDataSet> m_dataSet;
    QList<Series> m_series;
    QString m_valueFormat;
};

}  // namespace zd
