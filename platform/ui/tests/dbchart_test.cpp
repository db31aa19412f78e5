#include "gridfixture.h"

#include "platform/db/field.h"
#include "platform/ui/dbchart.h"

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
    EXPECT_TRUE(chart.Points(0).isEmpty());
    chart.SetDataSet(query.get());
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.SeriesTitle(1), QStringLiteral("Miktar"));
    EXPECT_EQ(chart.Points(0), QList<QPointF>({{1, 1250.5}, {2, 99.25}, {3, 10}, {4, 0}, {5, 2000}}));
    EXPECT_EQ(chart.Points(1).at(2), QPointF(3, 7));
    EXPECT_EQ(chart.AxisTitle(Qt::Horizontal), QStringLiteral("Adet"));
    EXPECT_EQ(chart.ValueText(1250.5), QStringLiteral("1.250,50"));

    query->First();
    query->Edit();
    query->FieldByName(QStringLiteral("QTY")).SetValue(40);
    query->Post();
    EXPECT_EQ(chart.Points(1).first(), QPointF(1, 40));
    query->Close();
    EXPECT_TRUE(chart.Points(0).isEmpty());
    // A field the rows lack draws nothing rather than failing.
    chart.AddLineSeries(QStringLiteral("Yok"), QStringLiteral("ID"), QStringLiteral("NONE"));
    query->Open();
    EXPECT_TRUE(chart.Points(2).isEmpty());
    EXPECT_EQ(chart.Points(0).size(), 5);
}

}  // namespace
