/*
 * Drives the open designer with mouse and key events and checks the report objects that change
 * underneath. Most tests build a small layout first, act through toolbar buttons, canvas drags or
 * inspector rows, and then read the bands and objects straight from the report. Answers to dialogs
 * are queued before the step that raises them, because the dialog runs inside that step. The
 * alignment test alone needs no window and calls the calculation directly.
 */
#include "designerfixture.h"

#include "framework/forms/formhooks.h"
#include "reports/designer/designcanvas.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"
#include "reports/designer/designinspector.h"
#include "platform/ui/verticalgrid.h"
#include "reports/designer/registerdesigner.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Adds a ready layout and name lists to the shared fixture. The tests compare names in order, so a
// wrong place in the list fails as well as a missing entry.
class DesignerEditsTest : public DesignerTest {
protected:
    // A page header and a master band, a memo on the master band.
    void Layout()
    {
        // The memo is drawn from (8, 2) to (104, 15) and ends up as x 8 to 104, y 0 to 16 once its
        // edges are snapped to multiples of 8. Later expectations start from that rectangle.
        OpenDesigner();
        Press(QStringLiteral("actBandPageHeader"));
        Press(QStringLiteral("actBandMasterData"));
        header = report.Pages()[0]->bands[0].get();
        master = report.Pages()[0]->bands[1].get();
        Press(QStringLiteral("toolMemo"));
        Drag(master, QPointF(8, 2), QPointF(104, 15));
        memo = master->objects.back().get();
    }
    // The order is the stacking order: the last name is the object in front.
    QStringList Names(const ReportBand* band) const
    {
        QStringList names;
        for (const auto& o : band->objects)
            names << o->name;
        return names;
    }
    QStringList BandNames() const
    {
        QStringList names;
        for (const auto& b : report.Pages()[0]->bands)
            names << b->name;
        return names;
    }

    // Plain pointers into the report, which owns the band and the objects. They are null until
    // Layout has run, and must not be followed once a step has taken their object out of the
    // layout.
    ReportBand* header = nullptr;
    ReportBand* master = nullptr;
    ReportObject* memo = nullptr;
};

// The first object, x 10 to 60 and y 10 to 30, is the reference. Right gives the 30 wide b a left
// of 60 - 30 = 30; Bottom gives the 30 high c a top of 30 - 30 = 0. SpreadAcross keeps the outer
// two and centres b in the gap from 60 to 200: (140 - 30) / 2 = 55, so b starts at 115.
TEST(AlignmentTest, EachAlignmentMovesOrSizesToTheFirstObject)
{
    ReportMemo a, b, c;
    const struct {
        Alignment alignment;
        QRectF b, c;
    } cases[] = {
        {Alignment::Left, {10, 40, 30, 10}, {10, 70, 50, 30}},
        {Alignment::Right, {30, 40, 30, 10}, {10, 70, 50, 30}},
        {Alignment::Top, {100, 10, 30, 10}, {200, 10, 50, 30}},
        {Alignment::Bottom, {100, 20, 30, 10}, {200, 0, 50, 30}},
        {Alignment::HorizontalCentre, {20, 40, 30, 10}, {10, 70, 50, 30}},
        {Alignment::VerticalCentre, {100, 15, 30, 10}, {200, 5, 50, 30}},
        {Alignment::SameWidth, {100, 40, 50, 10}, {200, 70, 50, 30}},
        {Alignment::SameHeight, {100, 40, 30, 20}, {200, 70, 50, 20}},
        {Alignment::SpreadAcross, {115, 40, 30, 10}, {200, 70, 50, 30}},
        {Alignment::SpreadDown, {100, 55, 30, 10}, {200, 90, 50, 30}},
    };
    for (const auto& c0 : cases) {
        a.SetRect(10, 10, 50, 20);
        b.SetRect(100, 40, 30, 10);
        c.SetRect(200, 70, 50, 30);
        // Moved down for this case so that the gap is 30 to 90: (60 - 10) / 2 = 25, which puts b
        // at 55.
        if (c0.alignment == Alignment::SpreadDown)
            c.SetRect(200, 90, 50, 30);
        QHash<ReportObject*, QRectF> result;
        for (const auto& [o, r] : Aligned({&a, &b, &c}, c0.alignment))
            result.insert(o, r);
        // A missing key would give an empty rectangle, so this also demands that the result lists
        // the unmoved reference object.
        EXPECT_EQ(result.value(&a), a.Rect()) << int(c0.alignment);
        EXPECT_EQ(result.value(&b), c0.b) << int(c0.alignment);
        EXPECT_EQ(result.value(&c), c0.c) << int(c0.alignment);
    }
    // A single object has nothing to line up with, so no change is reported.
    EXPECT_TRUE(Aligned({&a}, Alignment::Left).isEmpty());
}

// Follows one memo through copy, paste, restacking, cut and undo. Names must stay unique over the
// layout: Memo1 is still on the master band at the first paste, so the copy becomes Memo2.
TEST_F(DesignerEditsTest, ObjectsAreCutCopiedAndPastedOntoAnotherBandAndRestacked)
{
    Layout();
    ClickObject(memo);
    QTest::keyClick(&Canvas(), Qt::Key_C, Qt::ControlModifier);
    // The header picked by its title strip takes the copy, under a free name.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().WidgetPoint(header, QPointF(50, -8)));
    EXPECT_EQ(Canvas().SelectedBand(), header);
    QTest::keyClick(&Canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(header), QStringList{QStringLiteral("Memo2")});
    EXPECT_EQ(header->objects[0]->Rect(), memo->Rect());
    // Pasted again onto the same band: beside the first copy.
    QTest::keyClick(&Canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(header), (QStringList{QStringLiteral("Memo2"), QStringLiteral("Memo3")}));
    // A copy on exactly the same spot would hide the one before, so the second moves by one grid
    // step.
    EXPECT_EQ(header->objects[1]->left, memo->left + DesignCanvas::kGrid);

    // The first copy by its part the second does not cover.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().WidgetPoint(header, header->objects[0]->Rect().topLeft() + QPointF(3, 8)));
    EXPECT_EQ(Canvas().Selection(), QList<ReportObject*>{header->objects[0].get()});
    Press(QStringLiteral("actFront"));
    // Bringing to the front moves the object to the end of the list, sending it to the back moves
    // it to the start.
    EXPECT_EQ(Names(header), (QStringList{QStringLiteral("Memo3"), QStringLiteral("Memo2")}));
    Press(QStringLiteral("actBack"));
    EXPECT_EQ(Names(header), (QStringList{QStringLiteral("Memo2"), QStringLiteral("Memo3")}));

    ClickObject(memo);
    QTest::keyClick(&Canvas(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(master->objects.empty());
    EXPECT_TRUE(Canvas().Selection().isEmpty());
    // The cut left nothing selected; a click on an empty part of the master band makes it the
    // target of the paste.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().WidgetPoint(master, QPointF(300, 10)));
    QTest::keyClick(&Canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(master), QStringList{QStringLiteral("Memo1")}); // its own name is free again

    ClickObject(header->objects[1].get());
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    EXPECT_EQ(Names(header), QStringList{QStringLiteral("Memo2")});
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(header), (QStringList{QStringLiteral("Memo2"), QStringLiteral("Memo3")}));
}

// The bands are added in a scrambled order, and the expected list shows that each is put at its
// place in print order and not at the end.
TEST_F(DesignerEditsTest, BandsOfEveryKindGoInPrintOrderMoveUpAndDownAndAreDeleted)
{
    OpenDesigner();
    for (const char* kind : {"PageFooter", "MasterData", "ReportSummary", "GroupFooter", "DetailData", "ReportTitle",
                             "GroupHeader", "ColumnHeader", "PageHeader"})
        Press(QStringLiteral("actBand") + QLatin1String(kind));
    EXPECT_EQ(BandNames(), (QStringList{"ReportTitle1", "PageHeader1", "ColumnHeader1", "GroupHeader1", "MasterData1",
                                        "DetailData1", "GroupFooter1", "ReportSummary1", "PageFooter1"}));
    // Given in lower case on purpose, to cover the search without regard to case. DetailData1
    // starts at index 5, goes up to 4, then down twice to 6, behind the group footer.
    ASSERT_TRUE(designer->SelectByName(QStringLiteral("detaildata1")));
    Press(QStringLiteral("actBandUp"));
    EXPECT_EQ(BandNames()[4], QStringLiteral("DetailData1"));
    Press(QStringLiteral("actBandDown"));
    Press(QStringLiteral("actBandDown"));
    EXPECT_EQ(BandNames()[6], QStringLiteral("DetailData1"));
    Press(QStringLiteral("actBandDelete"));
    EXPECT_FALSE(BandNames().contains(QStringLiteral("DetailData1")));
    EXPECT_EQ(Canvas().SelectedBand(), nullptr);
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    // Undo restores the place the band had when it was deleted, index 6, and not the print order
    // place 5 it was first given.
    EXPECT_EQ(BandNames()[6], QStringLiteral("DetailData1"));
    // The layout tree names every band.
    EXPECT_EQ(designer->LayoutTree()->findItems(QStringLiteral("Detay Veri: DetailData1"), Qt::MatchRecursive).size(), 1);
}

TEST_F(DesignerEditsTest, ARubberBandSelectsHandlesSizeSnappedAndTheNameFieldSelects)
{
    Layout();
    Press(QStringLiteral("toolMemo"));
    // Drawn clear of the first memo, which ends at x 104, so that each can be clicked on its own.
    Drag(master, QPointF(120, 2), QPointF(216, 15));
    ReportObject* second = master->objects.back().get();
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().WidgetPoint(master, QPointF(400, 20)));
    EXPECT_TRUE(Canvas().Selection().isEmpty());
    // Starts on an empty part of the band and runs up and to the left, so the rubber band must
    // also work when its end lies before its start. It crosses both memos.
    Drag(master, QPointF(300, 20), QPointF(4, 1));
    EXPECT_EQ(Canvas().Selection().size(), 2);

    // The bottom-right handle of the first: grows to the grid.
    ClickObject(memo);
    const QPointF corner = memo->Rect().bottomRight();
    Drag(master, corner, corner + QPointF(13, 5));
    // The corner at (104, 16) is dragged to (117, 21) and snaps to (120, 24). With the left edge
    // still at 8 the width is 112.
    EXPECT_EQ(memo->Rect(), QRectF(8, 0, 112, 24));
    // Moved with the mouse, snapped too.
    Drag(master, QPointF(20, 10), QPointF(27, 13));
    // The drag is (7, 3): the left edge goes to 15 and snaps to 16, the top goes to 3 and snaps
    // back to 0.
    EXPECT_EQ(memo->Rect().topLeft(), QPointF(16, 0));

    auto* find = designer->findChild<QLineEdit*>(QStringLiteral("findName"));
    QTest::keyClicks(find, QStringLiteral("memo2"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Canvas().Selection(), QList<ReportObject*>{second});
    find->clear();
    QTest::keyClicks(find, QStringLiteral("Yok"));
    QTest::keyClick(find, Qt::Key_Return);
    // An unknown name is answered with a message through the presenter.
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Bulunamadı"));
}

// The start rectangle runs from x 32 to 96 and y 8 to 24. The top-left handle dragged by (16, 8)
// moves only those two edges, to 48 and 16, which leaves a width of 48 and a height of 8. All
// numbers are multiples of 8, so snapping does not blur the result.
TEST_F(DesignerEditsTest, EachOfTheEightHandlesMovesItsOwnEdges)
{
    Layout();
    const QRectF start(32, 8, 64, 16);
    const struct {
        QPointF handle; // on the start rectangle
        QRectF result;  // dragged by (+16, +8)
    } cases[] = {
        {start.topLeft(), {48, 16, 48, 8}},
        {QPointF(start.center().x(), start.top()), {32, 16, 64, 8}},
        {start.topRight(), {32, 16, 80, 8}},
        {QPointF(start.right(), start.center().y()), {32, 8, 80, 16}},
        {start.bottomRight(), {32, 8, 80, 24}},
        {QPointF(start.center().x(), start.bottom()), {32, 8, 64, 24}},
        {start.bottomLeft(), {48, 8, 48, 24}},
        {QPointF(start.left(), start.center().y()), {48, 8, 48, 16}},
    };
    for (const auto& c : cases) {
        // Set directly on the object, so that no case builds on the size the last one left. The
        // click that follows selects the memo, which its handles need.
        memo->SetRect(start.left(), start.top(), start.width(), start.height());
        ClickObject(memo);
        Drag(master, c.handle, c.handle + QPointF(16, 8));
        EXPECT_EQ(memo->Rect(), c.result) << c.handle.x() << "," << c.handle.y();
    }
}

TEST_F(DesignerEditsTest, PicturesComeFromFilesColoursAndThePageAreSetInTheInspectorAndTheZoomScales)
{
    Layout();
    const QString png = pathInProgramFolder(QStringLiteral("logo.png"));
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(png));
    // Has to be in place before the drag, because drawing a picture asks for its file at once.
    AnswerFileDialogs(png);
    Press(QStringLiteral("toolPicture"));
    Drag(master, QPointF(200, 2), QPointF(240, 26));
    auto* picture = static_cast<ReportPicture*>(master->objects.back().get());
    ASSERT_EQ(picture->Kind(), ObjectKind::Picture);
    EXPECT_EQ(picture->image.size(), QSize(12, 8));
    EXPECT_EQ(designer->Inspector()->Grid().RowByName(QStringLiteral("picture"))->DisplayText(), QStringLiteral("12 x 8"));
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    // Loading the image is an undo step of its own: the first undo empties the picture but leaves
    // the object on the band, so the pointer is still good.
    EXPECT_TRUE(picture->image.isNull());
    QTest::keyClick(&Canvas(), Qt::Key_Y, Qt::ControlModifier);

    ClickObject(memo);
    TypeInRow(QStringLiteral("fill"), QStringLiteral("#ffff00"));
    EXPECT_EQ(memo->fill, QColor(Qt::yellow));
    TypeInRow(QStringLiteral("fill"), QStringLiteral("sarimsi")); // no colour: refused
    EXPECT_EQ(memo->fill, QColor(Qt::yellow));

    // Outside the bands: the page.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, QPoint(DesignCanvas::kRuler + 14, DesignCanvas::kRuler + 14));
    EXPECT_EQ(designer->Inspector()->Target(), DesignTarget::Of(&Canvas().Page()));
    // Taken while the page is upright; turning it to landscape must make the canvas wider.
    const int portrait = Canvas().width();
    ToggleRow(QStringLiteral("outline"));
    EXPECT_TRUE(report.showOutline);
    ChooseInRow(QStringLiteral("orientation"), QStringLiteral("Yatay"));
    EXPECT_TRUE(Canvas().Page().landscape);
    EXPECT_GT(Canvas().width(), portrait);
    const QRectF before = Canvas().ObjectRect(memo);
    auto* zoom = designer->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("%200")));
    // The factor 2 relies on the zoom standing at 100 percent until here.
    EXPECT_DOUBLE_EQ(Canvas().ObjectRect(memo).width(), before.width() * 2);
}

// The row names carry the index of the series from zero, so "series1kind" belongs to the second
// one. The first series must keep its default kind while the second is edited.
TEST_F(DesignerEditsTest, AChartsSeriesAreAddedAndEditedInTheInspector)
{
    Layout();
    Press(QStringLiteral("toolChart"));
    Drag(master, QPointF(200, 2), QPointF(296, 26));
    auto* chart = static_cast<ReportChart*>(master->objects.back().get());
    ASSERT_EQ(chart->Kind(), ObjectKind::Chart);
    TypeInRow(QStringLiteral("seriescount"), QStringLiteral("2"));
    QCoreApplication::processEvents(); // the inspector makes the series' rows
    ASSERT_EQ(chart->series.size(), 2);
    ChooseInRow(QStringLiteral("series1kind"), QStringLiteral("Pasta"));
    ChooseInRow(QStringLiteral("series1dataset"), QStringLiteral("T"));
    TypeInRow(QStringLiteral("series1value"), QStringLiteral("AD"));
    EXPECT_EQ(chart->series[1].kind, ReportChart::Series::Pie);
    EXPECT_EQ(chart->series[1].dataset, QStringLiteral("T"));
    EXPECT_EQ(chart->series[1].valueField, QStringLiteral("AD"));
    EXPECT_EQ(chart->series[0].kind, ReportChart::Series::Bar);
    TypeInRow(QStringLiteral("seriescount"), QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->series.size(), 1);
    // The rows of a removed series have to go as well, or the inspector would offer fields of a
    // series that no longer exists.
    EXPECT_EQ(designer->Inspector()->Grid().RowByName(QStringLiteral("series1kind")), nullptr);
    // Undo brings the removed series back whole.
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->series.size(), 2);
    EXPECT_EQ(chart->series[1].kind, ReportChart::Series::Pie);
    EXPECT_EQ(chart->series[1].valueField, QStringLiteral("AD"));
    EXPECT_EQ(designer->Inspector()->Grid().RowByName(QStringLiteral("series1value"))->Value().toString(), QStringLiteral("AD"));
    // One undo has already taken back the count of 1. The four left are the value field, the
    // dataset, the kind and the count of 2, which ends at no series.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart->series.isEmpty());
}

// Goes through two of the answers to the question about unsaved changes: 2 leaves both pages as
// they are, 1 drops them without saving.
TEST_F(DesignerEditsTest, ANewLayoutAsksForTheChangesAndStartsFromOneEmptyPage)
{
    Layout();
    Press(QStringLiteral("actAddPage"));
    ASSERT_EQ(report.Pages().size(), 2u);
    EXPECT_EQ(designer->Tabs()->tabText(2), QStringLiteral("Sayfa2"));
    presenter.QueueAnswer(2); // Vazgeç
    Press(QStringLiteral("actNew"));
    EXPECT_EQ(report.Pages().size(), 2u);
    presenter.QueueAnswer(1); // Kaydetme
    Press(QStringLiteral("actNew"));
    ASSERT_EQ(report.Pages().size(), 1u);
    EXPECT_TRUE(report.Pages()[0]->bands.empty());
    // The table T that the fixture made is part of the old layout and goes with it.
    EXPECT_TRUE(report.Datasets().isEmpty());
    EXPECT_FALSE(designer->Document().UndoStack().canUndo());
    EXPECT_FALSE(designer->Document().Modified());
    // One page beside the data page and the script page.
    EXPECT_EQ(designer->Tabs()->count(), 3);
    // The canvas in front must show the new page; the band added next proves that it can be
    // edited.
    EXPECT_EQ(&Canvas().Page(), report.Pages()[0].get());
    Press(QStringLiteral("actBandReportTitle"));
    EXPECT_EQ(report.Pages()[0]->bands.size(), 1u);
}

// Opens the designer the way the rest of the program does, through the form hook, and checks that
// it works on the caller's report itself and not on a copy.
TEST_F(DesignerEditsTest, TheHookOpensTheDesignerOnTheReportWhichKeepsTheEditsUnsaved)
{
    // Emptied first, so that the check below can only pass through the registration.
    FormHooks().designReport = nullptr;
    RegisterReportDesigner();
    ASSERT_TRUE(FormHooks().designReport);
    const TReport* designed = nullptr;
    // Plays the user while the dialog is open; its return value is taken as the dialog's result.
    presenter.OnDialog("TReportDesigner", [&](QDialog& dialog) {
        auto& shown = static_cast<TReportDesigner&>(dialog);
        designed = &shown.Document().Report();
        shown.Action(QStringLiteral("actBandReportTitle"))->trigger();
        // Queued before the close, since reject asks about the unsaved band.
        presenter.QueueAnswer(1); // close without saving
        shown.reject();
        return int(QDialog::Rejected);
    });
    FormHooks().designReport(report);
    // The hook outlives the test, so it is emptied again for the tests that follow.
    FormHooks().designReport = nullptr;
    EXPECT_EQ(designed, &report);
    ASSERT_EQ(report.Pages().size(), 1u);
    ASSERT_EQ(report.Pages()[0]->bands.size(), 1u);
    EXPECT_EQ(report.Pages()[0]->bands[0]->type, ReportBand::ReportTitle);
    // No file name was given to the report, while the added band is still in it: closing without
    // saving does not take edits back.
    EXPECT_TRUE(report.fileName.isEmpty());
}

} // namespace
