/*
 * Tests the chart over the sales rows: which points, labels and values its series take, what the
 * legend shows and how numbers are written. Series are added in two ways: line series that share
 * the chart's one data set, and series that each name their own. The tests then edit, close or
 * reopen the query and expect the chart to follow without being told. Two helpers read the result
 * from the Qt chart inside the control, after pending events have run.
 */
#include "gridfixture.h"

#include "platform/db/field.h"
#include "platform/ui/dbchart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QChartView>
#include <QLegend>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QRegularExpression>

using namespace zd;

namespace {

class DbChartTest : public SalesGridTest {};

TEST_F(DbChartTest, EachSeriesTakesItsPointsFromTheRowsAndFollowsThem)
{
    TDBChart chart;
    chart.SetAxisTitles(QStringLiteral("Adet"), QStringLiteral("Tutar"));
    chart.SetValueFormat(QStringLiteral("#,##0.#0"));
    EXPECT_EQ(chart.AddLineSeries(QStringLiteral("Tutar"), QStringLiteral("ID"), QStringLiteral("AMOUNT")), 0);
    EXPECT_EQ(chart.AddLineSeries(QStringLiteral("Miktar"), QStringLiteral("ID"), QStringLiteral("QTY")), 1);
    // Series may be declared before there is a data set; they stay empty until one is given.
    EXPECT_TRUE(chart.Points(0).isEmpty());
    chart.SetDataSet(query.get());
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.SeriesTitle(1), QStringLiteral("Miktar"));
    EXPECT_EQ(chart.Points(0), QList<QPointF>({{1, 1250.5}, {2, 99.25}, {3, 10}, {4, 0}, {5, 2000}}));
    EXPECT_EQ(chart.Points(1).at(2), QPointF(3, 7));
    EXPECT_EQ(chart.AxisTitle(Qt::Horizontal), QStringLiteral("Adet"));
    // The pattern is written with a comma for thousands and a dot for decimals, but the output has
    // them the other way round, with two decimals kept.
    EXPECT_EQ(chart.ValueText(1250.5), QStringLiteral("1.250,50"));

    // The chart gets no call here: posting the row alone must move its point from (1, 3) to (1,
    // 40).
    query->First();
    query->Edit();
    query->FieldByName(QStringLiteral("QTY")).SetValue(40);
    query->Post();
    EXPECT_EQ(chart.Points(1).first(), QPointF(1, 40));
    query->Close();
    EXPECT_TRUE(chart.Points(0).isEmpty());
    // A field the rows lack draws nothing rather than failing.
    chart.AddLineSeries(QStringLiteral("Yok"), QStringLiteral("ID"), QStringLiteral("NONE"));
    // The series outlive the closed query and fill again when it opens, and the one without a
    // field does not disturb the others.
    query->Open();
    EXPECT_TRUE(chart.Points(2).isEmpty());
    EXPECT_EQ(chart.Points(0).size(), 5);
}

// How many legend entries of the chart are shown.
int ShownMarkers(const TDBChart& chart)
{
    // The legend is brought up to date through the event loop, so counting before the events run
    // could see an old state.
    QCoreApplication::processEvents();
    int shown = 0;
    for (const QLegendMarker* marker : chart.findChild<QChartView*>()->chart()->legend()->markers())
        shown += marker->isVisible() ? 1 : 0;
    return shown;
}

TEST_F(DbChartTest, SeriesOfTheirOwnRowsFollowThemAndKeepTheirLegendChoice)
{
    TDBChart chart;
    chart.resize(800, 600);
    chart.show();
    EXPECT_EQ(chart.AddDataSetSeries(ChartSeriesKind::Pie, query.get(), QStringLiteral("QTY"), QStringLiteral("CITY"),
                                     QStringLiteral("Adet"), false, true),
              0);
    EXPECT_EQ(chart.AddDataSetSeries(ChartSeriesKind::Bar, query.get(), QStringLiteral("AMOUNT"),
                                     QStringLiteral("CITY"), QStringLiteral("Tutar"), true, false),
              1);
    // A missing label column numbers the rows; a missing value column draws nothing.
    chart.AddDataSetSeries(ChartSeriesKind::Line, query.get(), QStringLiteral("QTY"), QStringLiteral("YOK"),
                           QStringLiteral("Sıra"), true, true);
    chart.AddDataSetSeries(ChartSeriesKind::Line, query.get(), QStringLiteral("YOK"), QStringLiteral("CITY"),
                           QStringLiteral("Boş"), true, true);
    EXPECT_EQ(chart.DataSetSeries(0).labels, (QStringList{"İzmir", "Ankara", "izmir", "Çorum", "Ankara"}));
    EXPECT_EQ(chart.DataSetSeries(1).values, (QList<double>{1250.5, 99.25, 10, 0, 2000}));
    EXPECT_EQ(chart.DataSetSeries(2).labels, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(chart.DataSetSeries(3).values.isEmpty());
    // Four series give three entries: the bar and both lines, even the line without values. The
    // pie, added with false as its fifth argument, has none.
    EXPECT_EQ(ShownMarkers(chart), 3);
    // "Ankara" twice keeps a place for each of its rows along the axis.
    const QList<QAbstractAxis*> axes = chart.findChild<QChartView*>()->chart()->axes(Qt::Horizontal);
    // The chart may hold several horizontal axes, so the one with categories is picked by type;
    // the assertion below guards the dereference.
    const auto labelAxis = std::find_if(axes.begin(), axes.end(), [](QAbstractAxis* axis) {
        return axis->type() == QAbstractAxis::AxisTypeBarCategory;
    });
    ASSERT_NE(labelAxis, axes.end());
    // The five rows have four distinct labels. A category axis ignores a repeated category, so
    // five shows that the second "Ankara" was kept apart.
    EXPECT_EQ(static_cast<QBarCategoryAxis*>(*labelAxis)->count(), 5);

    query->First();
    query->Edit();
    query->FieldByName(QStringLiteral("QTY")).SetValue(40);
    query->Post();
    EXPECT_EQ(chart.DataSetSeries(0).values.first(), 40);
    // The pie's slices are made again with the rows; they stay out of the legend.
    EXPECT_EQ(ShownMarkers(chart), 3);
    query->Close();
    EXPECT_TRUE(chart.DataSetSeries(1).values.isEmpty());
}

// Every text the chart draws.
QStringList DrawnTexts(const TDBChart& chart)
{
    QCoreApplication::processEvents();
    QStringList texts;
    // Only text items of the scene are found. The two text classes are unrelated to each other,
    // hence a cast for each.
    for (const QGraphicsItem* item : chart.findChild<QChartView*>()->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

TEST_F(DbChartTest, MarksAndAxisLabelsAreWrittenWithCommaDecimals)
{
    struct Case {
        const char* name;
        ChartSeriesKind kind;
        const char* mark;  // the mark of the row 1250.5, or a value axis label
    };
    const Case cases[] = {
        {"bar", ChartSeriesKind::Bar, "1.250,5"},
        // A line's marks are painted, not scene items: its value axis shows the format.
        {"line", ChartSeriesKind::Line, "1.100,0"},
        {"pie", ChartSeriesKind::Pie, "İzmir 1.250,50"},
    };
    // Each kind gets a chart of its own, so a text found can only come from that kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDBChart chart;
        chart.resize(800, 600);
        chart.show();
        chart.AddDataSetSeries(c.kind, query.get(), QStringLiteral("AMOUNT"), QStringLiteral("CITY"),
                               QStringLiteral("Tutar"), true, true);
        const QStringList texts = DrawnTexts(chart);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.mark))) << texts.join(u'|').toStdString();
        // Catches a decimal dot at the end of a text: "99.25" would match, while "1.250" does not
        // because three digits follow its dot.
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{1,2}$")))) << text.toStdString();
        // No format was set on this chart, so this checks the default one.
        EXPECT_EQ(chart.ValueText(99.25), QStringLiteral("99,25"));
    }
}

}  // namespace
