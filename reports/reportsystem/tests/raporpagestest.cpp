/*
 * Checks that the page list owns its pages: freeing an entry deletes the page's queries, takes its
 * tab away and closes the gap, so list index and tab index stay equal.
 */
#include "reports/reportsystem/raporpages.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbchart.h"

#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

TEST(RaporPages, ClosingTheMiddleOfThreeKeepsTabsAndRecordsInStep)
{
    QTabWidget tabs;
    TRaporPageList pages;
    TCommand cmd;
    QList<QPointer<TQuery>> queries;
    for (int i = 0; i < 3; ++i) {
        auto* grid = new TcxGrid;
        tabs.addTab(grid, QString::number(i));
        auto* q = new TQuery;
        // QPointer turns null once the query is deleted, which makes the freeing visible.
        queries << q;
        pages.AddPage(QStringLiteral("F%1").arg(i), &cmd, q, grid, nullptr, nullptr);
    }
    pages.FreeItem(1);
    ASSERT_EQ(pages.Count(), 2);
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_TRUE(queries[1].isNull());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tabs.widget(i), pages[i]->G);
    EXPECT_EQ(pages[1]->F, QStringLiteral("F2"));
    // An index past the end gives null.
    EXPECT_EQ(pages[2], nullptr);

    pages.Reset();
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_TRUE(queries[0].isNull() && queries[2].isNull());
}

TEST(RaporPages, AChartPageKeepsItsSeriesQueriesAndFreesThem)
{
    TRaporPageList pages;
    auto* chart = new TDBChart;
    TRaporPage& page = pages.AddPage(QString(), nullptr, nullptr, nullptr, nullptr, chart);
    ASSERT_TRUE(page.QL);
    QPointer<TQuery> series = new TQuery;
    page.QL->Add(series);
    // Without a chart the page gets no series list.
    EXPECT_FALSE(pages.AddPage(QString(), nullptr, new TQuery, nullptr, nullptr, nullptr).QL);
    pages.FreeItem(0);
    EXPECT_TRUE(series.isNull());
    // The page that was second stays in the list.
    EXPECT_EQ(pages.Count(), 1);
}

}  // namespace
