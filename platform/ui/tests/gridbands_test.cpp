/*
 * Checks the strip of bands over the column headers of a TcxGrid. The fixture adds the bands
 * first, then columns that refer to them by index, and only then sets the data set and shows the
 * grid. The tests change columns or section sizes and compare the spans of the band header with
 * the header sections below. Neighbouring shown columns of one band share a span, so a band can
 * appear more than once.
 */
#include "gridfixture.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridbands.h"

#include <QHeaderView>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Columns ID, CITY, KIND in band "Satış", AMOUNT in "Tutar", QTY in none, DAY in "Satış" again.
class GridBandTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        grid = std::make_unique<TcxGrid>();
        // AddBand returns the index that a column stores in its band field; -1 there means no
        // band.
        const int satis = grid->AddBand(QStringLiteral("Satış"));
        const int tutar = grid->AddBand(QStringLiteral("Tutar"));
        for (const auto& [field, band] : {std::pair{"ID", satis}, std::pair{"CITY", satis}, std::pair{"KIND", satis},
                                          std::pair{"AMOUNT", tutar}, std::pair{"QTY", -1}, std::pair{"DAY", satis}})
            grid->AddColumn(QLatin1String(field), QLatin1String(field), 60).band = band;
        grid->SetDataSet(query.get());
        grid->resize(600, 300);
        grid->show();
    }
    void TearDown() override
    {
        grid.reset();
        SalesGridTest::TearDown();
    }

    // Writes each span as caption, first and last section, for example "Satış:0-2", counting shown
    // sections and not view columns.
    QStringList Spans() const
    {
        QStringList texts;
        for (const GridBandSpan& span : grid->BandHeader()->Spans())
            texts << QStringLiteral("%1:%2-%3").arg(span.caption).arg(span.firstSection).arg(span.lastSection);
        return texts;
    }

    std::unique_ptr<TcxGrid> grid;
};

TEST_F(GridBandTest, BandsStandOverTheirNeighbouringShownColumns)
{
    EXPECT_TRUE(grid->BandHeader()->isVisible());
    // QTY in section 4 has no band and separates DAY from the other columns of its band, so that
    // band gets a second span.
    EXPECT_EQ(Spans(), (QStringList{"Satış:0-2", "Tutar:3-3", "Satış:5-5"}));

    const struct {
        const char* change;
        std::function<void(TcxGrid&)> apply;
        QStringList expected;
    } cases[] = {
        {"a column hidden", [](TcxGrid& g) { g.View().columns[1].visible = false; }, {"Satış:0-1", "Tutar:2-2", "Satış:4-4"}},
        {"the split closed", [](TcxGrid& g) { g.View().columns[4].band = 0; }, {"Satış:0-1", "Tutar:2-2", "Satış:3-4"}},
        {"a grouped column leaves its band", [](TcxGrid& g) { g.GroupByColumn(3); }, {"Satış:0-3"}},
    };
    // The changes add up. With CITY hidden, QTY is section 3 and DAY 4; giving QTY band 0 joins
    // them as 3-4; grouping by AMOUNT then removes the span between, and one band covers 0-3.
    // Indexes into columns do not shift when a column is hidden.
    for (const auto& c : cases) {
        c.apply(*grid);
        grid->LayoutChanged();
        EXPECT_EQ(Spans(), c.expected) << c.change;
    }
}

TEST_F(GridBandTest, ABandIsAsWideAsItsColumnsAndFollowsAResize)
{
    const QHeaderView& header = *grid->Site()->header();
    const QList<GridBandSpan> spans = grid->BandHeader()->Spans();
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(grid->BandHeader()->SpanRect(spans[0]).width(),
              header.sectionSize(0) + header.sectionSize(1) + header.sectionSize(2));
    grid->Site()->header()->resizeSection(1, 150);
    // The spans were taken before the resize and remain usable, since they name sections and
    // SpanRect works out the place from the current sizes.
    EXPECT_EQ(grid->BandHeader()->SpanRect(spans[0]).width(), header.sectionSize(0) + 150 + header.sectionSize(2));
    // QRect::right() is the last pixel inside, so a neighbour without a gap begins one further.
    EXPECT_EQ(grid->BandHeader()->SpanRect(spans[1]).left(), grid->BandHeader()->SpanRect(spans[0]).right() + 1);
}

TEST_F(GridBandTest, AGridWithoutBandsShowsNoBandStrip)
{
    TcxGrid plain;
    plain.SetDataSet(query.get());
    plain.show();
    EXPECT_FALSE(plain.BandHeader()->isVisible());
    EXPECT_TRUE(plain.BandHeader()->Spans().isEmpty());
}

}  // namespace
