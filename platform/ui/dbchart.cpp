/*
 * Draws dataset rows as line, bar and pie series in one Qt chart. Series added by AddLineSeries
 * read number pairs from the shared dataset and lie on a numeric x axis; those added by
 * AddDataSetSeries carry their own dataset and, unless they are pies, lie on a category axis of
 * row labels. The two lists are numbered separately, and both use the same y axis. A dataset
 * signal, a new series or a new value format leads to RefreshData, which reads the rows again,
 * refills the Qt series and then fits the axes to what it read.
 */
#include "platform/ui/dbchart.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QValueAxis>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {

// The chart gets no parent here because the chart view takes ownership of it; the axes are
// children of the chart.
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
    // Marks and axis labels are numbers a user reads: comma decimals and dot thousands,
    // whatever the process locale is.
    m_chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The locale set above takes effect only with this on; otherwise Qt formats the numbers in the
    // C locale.
    m_chart->setLocalizeNumbers(true);
    m_chart->legend()->setAlignment(Qt::AlignRight);
}

TDBChart::~TDBChart() = default;

// Null is accepted: RefreshData then finds no fields and empties the line series. Setting the same
// dataset again does not make it refresh the chart twice per signal, as its connections are
// dropped first.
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

// Returns the index that SeriesTitle and Points take. The series must be in m_series before
// RefreshData runs, as that is where it gets its points.
int TDBChart::AddLineSeries(const QString& title, const QString& xField, const QString& yField)
{
    auto* series = new QLineSeries(m_chart);
    series->setName(title);
    series->setPointsVisible(true);
    // Qt's point labels write numbers its own way: the value shows, formatted, on hover.
    connect(series, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
        m_view->setToolTip(state ? ValueText(point.y()) : QString());
    });
    // The series has to be in the chart before an axis can be attached to it.
    m_chart->addSeries(series);
    series->attachAxis(m_xAxis);
    series->attachAxis(m_yAxis);
    m_series << Series{title, xField, yField, series};
    RefreshData();
    return int(m_series.size()) - 1;
}

void TDBChart::SetAxisTitles(const QString& xTitle, const QString& yTitle)
{
    m_xAxis->setTitleText(xTitle);
    m_yAxis->setTitleText(yTitle);
}

// Refreshes because pie labels hold the formatted text; the hover text is formatted when it is
// shown.
void TDBChart::SetValueFormat(const QString& format)
{
    m_valueFormat = format;
    RefreshData();
}

// An index out of range gives an empty title, from a default entry.
QString TDBChart::SeriesTitle(int series) const
{
    return m_series.value(series).title;
}

// Reads back what the last RefreshData put into the Qt series, not the dataset.
QList<QPointF> TDBChart::Points(int series) const
{
    if (series < 0 || series >= m_series.size())
        return {};
    return m_series[series].line->points();
}

// Returns the index for DataSetSeries. With a null dataset the series is still added and keeps its
// index, but stays empty.
int TDBChart::AddDataSetSeries(ChartSeriesKind kind, TDataSet* dataSet, const QString& valueField,
                               const QString& labelField, const QString& title, bool inLegend, bool marksVisible)
{
    QAbstractSeries* series = nullptr;
    switch (kind) {
    case ChartSeriesKind::Pie: series = new QPieSeries(m_chart); break;
    case ChartSeriesKind::Line: {
        auto* line = new QLineSeries(m_chart);
        line->setPointsVisible(true);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsVisible(marksVisible);
        series = line;
        break;
    }
    case ChartSeriesKind::Bar: {
        auto* bars = new QBarSeries(m_chart);
        // One set per bar series; FillDataSetSeries relies on it being there and refills it.
        bars->append(new QBarSet(title));
        bars->setLabelsVisible(marksVisible);
        series = bars;
        break;
    }
    }
    series->setName(title);
    m_chart->addSeries(series);
    if (kind != ChartSeriesKind::Pie) {
        // The category axis is made with the first line or bar series and shared by later ones, so
        // a chart of pies alone never gets one.
        if (!m_labelAxis) {
            m_labelAxis = new QBarCategoryAxis(m_chart);
            m_chart->addAxis(m_labelAxis, Qt::AlignBottom);
        }
        series->attachAxis(m_labelAxis);
        series->attachAxis(m_yAxis);
    }
    if (dataSet) {
        // Several series may read one dataset; the unique connection keeps a single signal from
        // refreshing the chart once per series.
        connect(dataSet, &TDataSet::LayoutReset, this, &TDBChart::RefreshData, Qt::UniqueConnection);
        connect(dataSet, &TDataSet::RowChanged, this, &TDBChart::RefreshData, Qt::UniqueConnection);
    }
    m_dataSetSeries << DataSetSeriesEntry{kind, dataSet, valueField, labelField, title, inLegend, marksVisible, series};
    RefreshData();
    return int(m_dataSetSeries.size()) - 1;
}

// Reads the rows afresh from the dataset rather than from the drawn series. An index out of range
// gives a default info.
ChartSeriesInfo TDBChart::DataSetSeries(int series) const
{
    if (series < 0 || series >= m_dataSetSeries.size())
        return {};
    const DataSetSeriesEntry& entry = m_dataSetSeries[series];
    ChartSeriesInfo info;
    info.kind = entry.kind;
    info.title = entry.title;
    info.inLegend = entry.inLegend;
    info.marksVisible = entry.marksVisible;
    ReadRows(entry, info.labels, info.values);
    return info;
}

void TDBChart::SetTitle(const QString& text)
{
    // The two-character break is tried first, so "A\r\nB" gives two lines, not three with an empty
    // one between.
    m_titleLines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    if (text.isEmpty())
        m_titleLines.clear();
    // The chart's title is rich text: each line its own, escaped.
    QStringList escaped;
    for (const QString& line : m_titleLines)
        escaped << line.toHtmlEscaped();
    m_chart->setTitle(escaped.join(QStringLiteral("<br>")));
}

// Returns false when painting cannot start or end on the printer. The orientation is set before
// the painter begins, so the page rectangle read afterwards is the landscape one.
bool TDBChart::PrintLandscape(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target(0, 0, page.width(), page.height());
    // Drawn at a screen-like size, then scaled, so fonts and lines keep their proportions.
    const QSize drawn(1200, int(1200.0 * target.height() / std::max(1, target.width())));
    // The drawn size has the page's proportions, so a page of 3000 by 2000 pixels is drawn at 1200
    // by 800 and fills it. The widget itself is resized for this and must get its old size back.
    const QSize old = m_view->size();
    m_view->resize(drawn);
    m_view->render(&painter, QRectF(target), QRect(QPoint(), drawn));
    m_view->resize(old);
    return painter.end();
}

// Appends one label and one value per row, so both lists stay equally long. Without an open
// dataset or the value field nothing is added; without the label field rows are labelled 1, 2, 3.
void TDBChart::ReadRows(const DataSetSeriesEntry& entry, QStringList& labels, QList<double>& values)
{
    TDataSet* data = entry.dataSet;
    if (!data || !data->Active())
        return;
    TField* value = data->FindField(entry.valueField);
    TField* label = data->FindField(entry.labelField);
    if (!value)
        return;
    for (int row = 0; row < data->RecordCount(); ++row) {
        labels << (label ? label->DisplayTextOf(data->RawValueAt(row, label->Index())) : QString::number(row + 1));
        values << data->RawValueAt(row, value->Index()).toDouble();
    }
}

// The casts rely on entry.kind being the kind the series was created with, and the pie branch on
// labels being as long as values.
void TDBChart::FillDataSetSeries(const DataSetSeriesEntry& entry, const QStringList& labels,
                                 const QList<double>& values)
{
    switch (entry.kind) {
    case ChartSeriesKind::Pie: {
        auto* pie = static_cast<QPieSeries*>(entry.series);
        pie->clear();
        for (int i = 0; i < values.size(); ++i) {
            QPieSlice* slice = pie->append(labels[i], values[i]);
            // The slice label carries the value too: label "A" with 12.5 and no format reads "A
            // 12.5".
            slice->setLabel(labels[i] + QStringLiteral(" ") + ValueText(values[i]));
            slice->setLabelVisible(entry.marksVisible);
        }
        break;
    }
    case ChartSeriesKind::Line: {
        QList<QPointF> points;
        // x is the row's index, which is also the position of its category on the label axis.
        for (int i = 0; i < values.size(); ++i)
            points << QPointF(i, values[i]);
        static_cast<QLineSeries*>(entry.series)->replace(points);
        break;
    }
    case ChartSeriesKind::Bar: {
        QBarSet* set = static_cast<QBarSeries*>(entry.series)->barSets().constFirst();
        if (set->count() > 0)
            set->remove(0, set->count());
        set->append(values);
        break;
    }
    }
    // A pie's slices are new markers every time.
    for (QLegendMarker* marker : m_chart->legend()->markers(entry.series))
        marker->setVisible(entry.inLegend);
}

QString TDBChart::AxisTitle(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? m_xAxis : m_yAxis)->titleText();
}

// Without a format the number has at most six significant digits, so 1234567 reads 1.23457e+06.
QString TDBChart::ValueText(double value) const
{
    return m_valueFormat.isEmpty() ? QString::number(value) : FormatFloat(m_valueFormat, value);
}

namespace {

// The low and high end of the values seen; 0 to 1 before any.
struct Span {
    double low = 0, high = 1;
    bool any = false;
    void Add(double value)
    {
        // The first value replaces both starting ends: 5 and then 8 give 5 to 8, not 0 to 8.
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
    // Keeps the range from having no width: a lone value of 7 spans 7 to 8.
    double High() const { return high > low ? high : low + 1; }
};

// A category axis keeps one of equal labels: a repeated label gets invisible spaces so
// that every row keeps its place and its bar.
QStringList DistinctLabels(const QStringList& labels)
{
    QStringList distinct;
    QSet<QString> seen;
    for (QString label : labels) {
        // Spaces are added until the label is new, so a third "A" gets two of them, the second
        // having taken one.
        while (seen.contains(label))
            label += QChar(0x200B);
        seen.insert(label);
        distinct << label;
    }
    return distinct;
}

}  // namespace

// Fields are looked up by name on each run, so a changed dataset layout is followed. A closed
// dataset or a missing field leaves a line series empty instead of showing old points.
void TDBChart::RefreshData()
{
    Span x, y;
    for (const Series& series : m_series) {
        QList<QPointF> points;
        TField* xField = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(series.xField) : nullptr;
        TField* yField = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(series.yField) : nullptr;
        if (xField && yField) {
            const int xi = xField->Index();
            const int yi = yField->Index();
            for (int row = 0; row < m_dataSet->RecordCount(); ++row)
                points << QPointF(m_dataSet->RawValueAt(row, xi).toDouble(), m_dataSet->RawValueAt(row, yi).toDouble());
        }
        series.line->replace(points);
        for (const QPointF& p : points) {
            x.Add(p.x());
            y.Add(p.y());
        }
    }
    QStringList categories;
    bool onAxes = !m_series.isEmpty();
    for (const DataSetSeriesEntry& entry : m_dataSetSeries) {
        QStringList labels;
        QList<double> values;
        ReadRows(entry, labels, values);
        FillDataSetSeries(entry, labels, values);
        if (entry.kind == ChartSeriesKind::Pie)
            continue;
        onAxes = true;
        // The series with the most rows names the categories, the first one on a tie. Rows of
        // different series share a category by position, not by label.
        if (labels.size() > categories.size())
            categories = labels;
        for (double value : values)
            y.Add(value);
    }
    if (m_labelAxis)
        m_labelAxis->setCategories(DistinctLabels(categories));
    m_xAxis->setVisible(!m_series.isEmpty());
    m_yAxis->setVisible(onAxes);
    m_xAxis->setRange(x.low, x.High());
    // One tick per whole step, up to 12: 0 to 5 gets 6 ticks, 0 to 100 gets 12.
    m_xAxis->setTickCount(int(std::min(12.0, x.High() - x.low + 1)));
    // Zero stays in view below positive values, with a tenth of headroom above: values from 20 to
    // 50 give an axis from 0 to 55.
    m_yAxis->setRange(std::min(0.0, y.low), y.High() * 1.1);
}

}  // namespace zd
