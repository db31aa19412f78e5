/*
 * Checks the card view of a TcxGrid: one card per record, one line per visible column. The query
 * is narrowed to two records, the columns are added by hand and the grid is switched to cards
 * before it gets the data set. Find text and export are then tried on the same grid.
 */
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridcardview.h"
#include "platform/ui/tests/gridfixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using CardViewTest = SalesGridTest;

TEST_F(CardViewTest, ACardPerRecordWithTheVisibleColumnsCaptionsAndValues)
{
    query->Close();
    query->SetSQLText(QStringLiteral("Select * from SALES Where ID IN (1, 2) Order By ID"));
    query->Open();
    // The field format, not the column, gives the amounts their separator and two decimals, as in
    // 1.250,50.
    query->FieldByName(QStringLiteral("AMOUNT")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    TcxGrid grid;
    grid.AddColumn(QStringLiteral("CITY"), QStringLiteral("Şehir"));
    grid.AddColumn(QStringLiteral("KIND"), QStringLiteral("Tür")).visible = false;
    grid.AddColumn(QStringLiteral("AMOUNT"), QStringLiteral("Tutar"));
    grid.SetViewKind(GridViewKind::Card);
    grid.SetDataSet(query.get());
    grid.LayoutChanged();
    const TGridCardView& cards = *grid.CardView();
    ASSERT_EQ(cards.CardCount(), 2);
    EXPECT_EQ(cards.RowCaptions(0), QStringList({"Şehir", "Tutar"}));
    EXPECT_EQ(cards.RowTexts(0), QStringList({"İzmir", "1.250,50"}));
    EXPECT_EQ(cards.RowTexts(1), QStringList({"Ankara", "99,25"}));
    // The grid itself is never shown, so isVisible() would be false in any case; isVisibleTo tells
    // whether the table was hidden on its own.
    EXPECT_FALSE(grid.Site()->isVisibleTo(&grid));

    // the find text filters the cards and closing the find panel clears it
    grid.ShowFindPanel();
    grid.SetFindText(QStringLiteral("ankara"));
    ASSERT_EQ(cards.CardCount(), 1);
    EXPECT_EQ(cards.RowTexts(0).first(), QStringLiteral("Ankara"));
    // No call resets the find text, so the second card can only return if hiding the panel clears
    // it.
    grid.HideFindPanel();
    EXPECT_EQ(cards.CardCount(), 2);

    // the export walks the same view
    QTemporaryDir dir;
    ASSERT_TRUE(grid.ExportToFile(GridExportKind::Html, dir.filePath(QStringLiteral("k.html"))));
    // Both cities are expected because the find text is gone by now, while the caption of the
    // hidden KIND column must not appear.
    const QByteArray html = GridExportBytes(grid.View(), GridExportKind::Html);
    EXPECT_TRUE(html.contains("İzmir") && html.contains("Ankara") && !html.contains("Tür"));
}

}  // namespace
