#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/pivotgrid.h"
#include "testsupport/programfolderfixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Stock quantities per group, stock and warehouse on a fresh SQLite file.
class PivotGridTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("pivot.db"));
        conn.Execute(QStringLiteral(
            "Create Table Q(STOKID INTEGER, GRUP NVARCHAR(10), STOKKODU NVARCHAR(10), DEPOADI NVARCHAR(20), DEPO REAL);"
            "Insert Into Q Values(1, 'G1', 'A', 'MERKEZ', 10);"
            "Insert Into Q Values(1, 'G1', 'A', 'ARAÇ 1', 5);"
            "Insert Into Q Values(2, 'G1', 'B', 'ARAÇ 1', 3);"
            "Insert Into Q Values(3, 'Ğ2', 'C', 'ÇARŞI', 1);"));
        query = std::make_unique<TQuery>(&conn);
        query->SetSQLText(QStringLiteral("Select * from Q"));
        query->Open();
    }
    void TearDown() override
    {
        grid.reset();
        query.reset();
        conn.Close();
        ProgramFolderTest::TearDown();
    }
    // Rows STOKKODU (GRUP first when asked), columns DEPOADI, data DEPO; STOKID hidden.
    void Make(bool grouped)
    {
        grid = std::make_unique<TcxPivotGrid>();
        if (grouped)
            grid->AddField("GRUP", "Grup", PivotArea::Row);
        grid->AddField("STOKKODU", "Stok Kodu", PivotArea::Row);
        grid->AddField("DEPOADI", "Depo", PivotArea::Column);
        grid->AddField("DEPO", "Miktar", PivotArea::Data).displayFormat = "0.#";
        grid->AddField("STOKID", "Stok", PivotArea::Row).visible = false;
        for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data})
            grid->SetShowHeaders(area, false);
        grid->SetDataSet(query.get());
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                cells << grid->Text(r, c);
            lines << cells.join("|");
        }
        return lines;
    }

    Connection conn;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TcxPivotGrid> grid;
};

TEST_F(PivotGridTest, CellsRowAndColumnTotalsAndTheGrandTotalInTurkishOrder)
{
    Make(false);
    EXPECT_EQ(Lines(), QStringList({"|ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "A|5||10|15", "B|3|||3", "C||1||1",
                                    "Genel Toplam|8|1|10|19"}));
    const TPivotSummary& s = grid->Summary();
    EXPECT_EQ(s.Value({"A"}, {}, 0).toDouble(), 15);
    EXPECT_EQ(s.Value({}, {"ARAÇ 1"}, 0).toDouble(), 8);
    EXPECT_EQ(s.Value({}, {}, 0).toDouble(), 19);
    EXPECT_TRUE(s.Value({"C"}, {"MERKEZ"}, 0).isNull());
}

TEST_F(PivotGridTest, ACollapsedOuterValueShowsItsSumsOnOneRow)
{
    Make(true);
    const QStringList expanded{"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "- G1|A|5||10|15", "|B|3|||3", "G1 Toplam||8||10|18",
                               "- Ğ2|C||1||1", "Ğ2 Toplam|||1||1", "Genel Toplam||8|1|10|19"};
    EXPECT_EQ(Lines(), expanded);
    ASSERT_TRUE(grid->ToggleCell(grid->HeaderRowCount(), 0));
    EXPECT_EQ(Lines(), QStringList({"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "+ G1||8||10|18", "- Ğ2|C||1||1",
                                    "Ğ2 Toplam|||1||1", "Genel Toplam||8|1|10|19"}));
    EXPECT_FALSE(grid->ToggleCell(grid->HeaderRowCount() + 1, 1));  // an innermost value
    ASSERT_TRUE(grid->ToggleCell(grid->HeaderRowCount(), 0));
    EXPECT_EQ(Lines(), expanded);

    grid->FullCollapse();
    EXPECT_EQ(Lines(), QStringList({"||ARAÇ 1|ÇARŞI|MERKEZ|Genel Toplam", "+ G1||8||10|18", "+ Ğ2|||1||1",
                                    "Genel Toplam||8|1|10|19"}));
    grid->FullExpand();
    EXPECT_EQ(Lines(), expanded);
}

TEST_F(PivotGridTest, ColumnValuesCollapseAndHeadersShowPerArea)
{
    grid = std::make_unique<TcxPivotGrid>();
    grid->AddField("DEPOADI", "Depo", PivotArea::Row);
    grid->AddField("GRUP", "Grup", PivotArea::Column);
    grid->AddField("STOKKODU", "Stok Kodu", PivotArea::Column);
    grid->AddField("DEPO", "Miktar", PivotArea::Data);
    grid->SetShowHeaders(PivotArea::Data, false);
    grid->SetDataSet(query.get());
    EXPECT_EQ(Lines().mid(0, 3), QStringList({"Depo|Grup / Stok Kodu|||||", "|- G1||G1 Toplam|- Ğ2|Ğ2 Toplam|Genel Toplam",
                                              "|A|B||C||"}));
    ASSERT_TRUE(grid->ToggleCell(1, 1));
    EXPECT_EQ(Lines(), QStringList({"Depo|Grup / Stok Kodu|||", "|+ G1|- Ğ2|Ğ2 Toplam|Genel Toplam", "||C||",
                                    "ARAÇ 1|8|||8", "ÇARŞI||1|1|1", "MERKEZ|10|||10", "Genel Toplam|18|1|1|19"}));
    grid->SetShowHeaders(PivotArea::Row, false);
    grid->SetShowHeaders(PivotArea::Column, false);
    EXPECT_EQ(Lines().first(), "|+ G1|- Ğ2|Ğ2 Toplam|Genel Toplam");
    grid->SetShowHeaders(PivotArea::Data, true);
    EXPECT_EQ(Lines()[2], "|Miktar|Miktar|Miktar|Miktar");
}

TEST_F(PivotGridTest, HiddenFieldsTakeNoPlaceAndAnEmptyDatasetShowsOnlyTheGrandTotal)
{
    Make(false);
    EXPECT_EQ(grid->Pivot().AreaFields(PivotArea::Row), QStringList({"STOKKODU"}));
    conn.Execute("Delete From Q");
    query->Close();
    query->Open();
    grid->LayoutChanged();
    EXPECT_EQ(Lines(), QStringList({"|Genel Toplam", "Genel Toplam|"}));
}

}  // namespace
