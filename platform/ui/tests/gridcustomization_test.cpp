/*
 * Checks that the column dialog changes a grid's column order and visibility when accepted, leaves
 * them alone when cancelled, and that a stored layout brings the result back in another grid. The
 * dialog tests work on the list widget and press buttons by their text, then compare the grid's
 * visible fields; the last test calls the function that applies the choices directly.
 */
#include "gridfixture.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridcustomization.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class GridCustomizationTest : public SalesGridTest {
protected:
    void SetUp() override
    {
        SalesGridTest::SetUp();
        grid = std::make_unique<TcxGrid>();
        // No columns are added, so the grid builds them from the query's fields, in their order.
        grid->SetDataSet(query.get());
    }
    void TearDown() override
    {
        grid.reset();
        SalesGridTest::TearDown();
    }
    QStringList ShownFields() const
    {
        QStringList fields;
        for (int c : grid->View().VisibleColumns())
            fields << grid->View().columns[c].fieldName;
        return fields;
    }
    static void Press(TGridCustomizationDialog& dialog, const QString& text)
    {
        // Finds the button by its exact caption; a missing one fails the test here instead of
        // being passed over.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        FAIL() << text.toStdString();
    }
    std::unique_ptr<TcxGrid> grid;
};

TEST_F(GridCustomizationTest, TamamPutsTheOrderAndVisibilityOnTheGridAndTheSavedLayoutKeepsThem)
{
    ASSERT_EQ(ShownFields(), QStringList({"ID", "CITY", "KIND", "AMOUNT", "QTY", "DAY"}));
    TGridCustomizationDialog dialog(*grid);
    QListWidget* list = dialog.ColumnList();
    ASSERT_EQ(list->count(), 6);
    list->item(0)->setCheckState(Qt::Unchecked);
    // Row 4 is QTY. Two moves up take it past AMOUNT and KIND to row 2, and the selection has to
    // travel with it for the second press to work.
    list->setCurrentRow(4);
    Press(dialog, QStringLiteral("Yukarı"));
    Press(dialog, QStringLiteral("Yukarı"));
    list->setCurrentRow(5);
    Press(dialog, QStringLiteral("Aşağı"));  // the last row stays last
    Press(dialog, QStringLiteral("Tamam"));

    EXPECT_EQ(ShownFields(), QStringList({"CITY", "QTY", "KIND", "AMOUNT", "DAY"}));
    // Unticking ID hides the column but does not remove it.
    EXPECT_EQ(grid->View().columns.size(), 6);

    QSettings settings(pathInProgramFolder(QStringLiteral("layout.ini")), QSettings::IniFormat);
    grid->StoreLayout(settings);
    TcxGrid restored;
    restored.SetDataSet(query.get());
    ASSERT_TRUE(restored.RestoreLayout(settings));
    QStringList restoredFields;
    for (int c : restored.View().VisibleColumns())
        restoredFields << restored.View().columns[c].fieldName;
    EXPECT_EQ(restoredFields, ShownFields());
}

TEST_F(GridCustomizationTest, IptalLeavesTheGridAsItWas)
{
    TGridCustomizationDialog dialog(*grid);
    dialog.ColumnList()->item(1)->setCheckState(Qt::Unchecked);
    dialog.ColumnList()->setCurrentRow(3);
    // Would carry AMOUNT from row 3 to the top, had the dialog been accepted.
    dialog.MoveCurrent(-3);
    Press(dialog, QStringLiteral("İptal"));
    EXPECT_EQ(ShownFields(), QStringList({"ID", "CITY", "KIND", "AMOUNT", "QTY", "DAY"}));
}

TEST(GridColumnChoices, ColumnsLeftOutKeepTheirPlaceAndBadIndexesAreSkipped)
{
    TGridTableView view;
    for (const char* field : {"A", "B", "C", "D"}) {
        GridColumn column;
        column.fieldName = QString::fromLatin1(field);
        view.columns << column;
    }
    // Column 2 comes first and hidden, 7 and -1 are out of range, 0 follows, and the second 2 is
    // ignored, so C stays hidden. B and D, not mentioned, come after in their old order.
    ApplyGridColumnChoices(view, {{2, false}, {7, true}, {0, true}, {2, true}, {-1, true}});
    QStringList fields;
    QList<bool> shown;
    for (const GridColumn& column : view.columns) {
        fields << column.fieldName;
        shown << column.visible;
    }
    EXPECT_EQ(fields, QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(shown, QList<bool>({false, true, true, true}));
}

} // namespace
