#include "gridfixture.h"

#include "platform/ui/verticalgrid.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using VerticalGridTest = SalesGridTest;

TEST_F(VerticalGridTest, BoundRowsShowAndEditTheCurrentRecord)
{
    TcxVerticalGrid grid;
    grid.SetDataSet(query.get());
    grid.CreateAllRows();
    TcxEditorRow* amount = grid.RowByName(QStringLiteral("AMOUNTRow"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Kind(), TcxEditorRow::Float);
    EXPECT_EQ(amount->DisplayText(), QStringLiteral("1.250,50"));
    query->Next();
    EXPECT_EQ(grid.View()->model()->index(3, 1).data().toString(), QStringLiteral("99,25"));
    EXPECT_EQ(grid.RowByName(QStringLiteral("DAYRow"))->DisplayText(), QStringLiteral("06.01.2024 00:00"));
    ASSERT_TRUE(grid.View()->model()->setData(grid.View()->model()->index(3, 1), 12.5));
    query->Post();
    EXPECT_DOUBLE_EQ(conn.Fetch(QStringLiteral("Select AMOUNT from SALES Where ID = 2")).rows.front().value(0).toDouble(), 12.5);
}

TEST_F(VerticalGridTest, UnboundRowsKeepTheirValuesAndCaptionsComeFromTheProperty)
{
    TcxVerticalGrid grid;
    TcxEditorRow* row = grid.AddRow(QStringLiteral("ALAN1"), QStringLiteral("Alan 1"), TcxEditorRow::PickList);
    row->SetItems({QStringLiteral("Evet"), QStringLiteral("Hayır")});
    EXPECT_TRUE(row->SetValue(QStringLiteral("Hayır")));
    EXPECT_EQ(row->Value().toString(), QStringLiteral("Hayır"));
    row->setProperty("rowCaption", QStringLiteral("Onay"));
    EXPECT_EQ(grid.View()->model()->index(0, 0).data().toString(), QStringLiteral("Onay"));
    row->SetVisible(false);
    EXPECT_EQ(grid.View()->model()->rowCount(), 0);
}

} // namespace
