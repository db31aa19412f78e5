#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QPrinter;
class QValueAxis;

namespace zd {

class TDataSet;

// The kinds of a series whose points are the rows of a dataset of its own.
enum class ChartSeriesKind { Bar, Pie, Line };

// What a series of its own dataset shows: one label and one value per row.
struct ChartSeriesInfo {
    ChartSeriesKind kind = ChartSeriesKind::Bar;
    QString title;  // the series' entry in the legend
    bool inLegend = true;
    bool marksVisible = true;
    QStringList labels;
    QList<double> values;
};

// A chart over datasets. Line series over the chart's dataset take their x and y values
// from two fields of every row; series of their own dataset (bar, pie, line) take a label
// and a value from two fields of every row. The chart is drawn again whenever the rows
// change. A point's value shows in the value format ("#,##0.#0") under the mouse.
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

    // A series over its own dataset: the labels from labelField, the values from valueField.
    // Its index among these series.
    int AddDataSetSeries(ChartSeriesKind kind, TDataSet* dataSet, const QString& valueField,
                         const QString& labelField, const QString& title, bool inLegend, bool marksVisible);
    int DataSetSeriesCount() const { return int(m_dataSetSeries.size()); }
    ChartSeriesInfo DataSetSeries(int series) const;

    // A line break in the text starts a new title line.
    void SetTitle(const QString& text);
    QStringList TitleLines() const { return m_titleLines; }

    // The chart on one landscape page, fitted to it; false when the printer took nothing.
    bool PrintLandscape(QPrinter& printer);

    // The points read from the datasets again.
    void RefreshData();

private:
    struct Series {
        QString title, xField, yField;
        QLineSeries* line;
    };
    struct DataSetSeriesEntry {
        ChartSeriesKind kind;
        QPointer<TDataSet> dataSet;
        QString valueField, labelField, title;
        bool inLegend, marksVisible;
        QAbstractSeries* series;
    };
    // The labels and values of a series' rows; none without the fields.
    static void ReadRows(const DataSetSeriesEntry& entry, QStringList& labels, QList<double>& values);
    void FillDataSetSeries(const DataSetSeriesEntry& entry, const QStringList& labels, const QList<double>& values);

    QChart* m_chart;
    QChartView* m_view;
    QValueAxis* m_xAxis;
    QValueAxis* m_yAxis;
    QBarCategoryAxis* m_labelAxis = nullptr;  // made with the first bar or line series of labels
    QPointer<TDataSet> m_dataSet;
    QList<Series> m_series;
    QList<DataSetSeriesEntry> m_dataSetSeries;
    QStringList m_titleLines;
    QString m_valueFormat = QStringLiteral("#,##0.#0");
};

}  // namespace zd
