/*
 * Plays one long editing session with mouse and keys, from an empty page to a grouped report, and
 * keeps the layout's XML after each action. It then undoes back to the start and redoes to the
 * end, comparing every stage with the kept XML, saves and reloads the file, and checks the texts
 * of the prepared pages. The order is strict: the starting layout is kept first, and each edit is
 * followed by its Step call before the next edit, or the undo index and the number of kept layouts
 * no longer agree.
 */
#include "designerfixture.h"

#include "platform/ui/verticalgrid.h"
#include "reports/designer/datapage.h"
#include "reports/designer/datatree.h"
#include "reports/designer/designcanvas.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designinspector.h"
#include "reports/designer/memoeditor.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

using namespace zd;

namespace {

class DesignerScenarioTest : public DesignerTest {
protected:
    // Each user action is one step of undo; the layout after it is kept to walk back to.
    void Step(const char* what)
    {
        // Before the push, the number of kept layouts equals the number of edits made: after the
        // first edit the index is 1 and only the starting layout is held. An action that makes no
        // step, or two, is reported here by its name.
        const int index = designer->Document().UndoStack().index();
        EXPECT_EQ(index, static_cast<int>(snapshots.size())) << what;
        snapshots.push_back(report.SaveToXml());
    }

    // Counts in the order of the page, not of adding. The master band is 1 at first, but the group
    // header added later takes that index.
    ReportBand* Band(int index) const { return report.Pages()[0]->bands.at(index).get(); }

    // Types the memo's text in its editor, opened by a double click.
    void TypeMemoText(ReportMemo* memo, const QString& text)
    {
        // The text is captured by value because the presenter holds the handler beyond this
        // statement. The double click returns after the dialog is done, so callers can check the
        // memo at once.
        presenter.OnDialog("TMemoEditor", [text](QDialog& dialog) {
            auto& editor = static_cast<TMemoEditor&>(dialog);
            QTest::keyClicks(editor.Editor(), text);
            return int(QDialog::Accepted);
        });
        QTest::mouseDClick(&Canvas(), Qt::LeftButton, {}, Canvas().ObjectRect(memo).center().toPoint());
    }

    // Entry i is the layout after i steps; entry 0 is the one before the first edit.
    std::vector<QByteArray> snapshots;
};

TEST_F(DesignerScenarioTest, ALayoutIsBuiltWithMouseAndKeysUndoneRedoneSavedAndPreviewed)
{
    OpenDesigner();
    snapshots.push_back(report.SaveToXml());
    Press(QStringLiteral("actBandPageHeader"));
    Step("page header");
    Press(QStringLiteral("actBandMasterData"));
    Step("master band");
    ASSERT_EQ(report.Pages()[0]->bands.size(), 2u);
    ReportBand* master = Band(1);
    EXPECT_EQ(master->type, ReportBand::MasterData);
    EXPECT_EQ(master->dataset, QStringLiteral("T")); // the only dataset

    // The band's height handle, dragged down and snapped to the grid.
    Drag(master, QPointF(100, master->height), QPointF(100, 50));
    Step("band height");
    // The pointer is let go at 50, and the nearest multiple of 8 is 48.
    EXPECT_EQ(master->height, 48);

    Press(QStringLiteral("toolMemo"));
    Drag(master, QPointF(8, 2), QPointF(104, 15));
    Step("memo drawn");
    ASSERT_EQ(master->objects.size(), 1u);
    auto* ad = static_cast<ReportMemo*>(master->objects[0].get());
    EXPECT_EQ(ad->name, QStringLiteral("Memo1"));
    // The drag's 2 and 15 snap to 0 and 16, while 8 and 104 already lie on the grid, giving a
    // width of 96.
    EXPECT_EQ(ad->Rect(), QRectF(8, 0, 96, 16));
    TypeMemoText(ad, QStringLiteral("[T.\"AD\"]"));
    Step("memo text");
    EXPECT_EQ(ad->text, QStringLiteral("[T.\"AD\"]"));

    // Presses of the same key are not merged: ten presses take the left edge from 8 to 18 and make
    // ten steps.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(&Canvas(), Qt::Key_Right);
        Step("right");
    }
    EXPECT_EQ(ad->left, 18);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Canvas(), Qt::Key_Right, Qt::ShiftModifier);
        Step("wider");
    }
    QTest::keyClick(&Canvas(), Qt::Key_Down, Qt::ShiftModifier);
    Step("higher");
    // Three wider and one higher: 96 + 3 = 99 and 16 + 1 = 17, with the place unchanged.
    EXPECT_EQ(ad->Rect(), QRectF(18, 0, 99, 17));
    QTest::keyClick(&Canvas(), Qt::Key_Down, Qt::ControlModifier);
    Step("grid step down");
    QTest::keyClick(&Canvas(), Qt::Key_Up, Qt::ControlModifier);
    Step("grid step up");
    EXPECT_EQ(ad->top, 0);

    Press(QStringLiteral("toolMemo"));
    // Starts below the first memo, which ends at 17, so that the clicks further down hit the memo
    // they mean.
    Drag(master, QPointF(48, 26), QPointF(144, 40));
    Step("second memo");
    auto* second = static_cast<ReportMemo*>(master->objects[1].get());
    ClickObject(ad);
    ClickObject(second, Qt::ShiftModifier);
    EXPECT_EQ(Canvas().Selection(), (QList<ReportObject*>{ad, second}));
    Press(QStringLiteral("actAlignLeft"));
    Step("aligned");
    // The second memo goes from 48 to 18, which is off the grid: aligning takes the exact edge and
    // does not snap.
    EXPECT_EQ(second->left, ad->left);
    EXPECT_EQ(second->top, 24);

    // A click without Shift reduces the selection to this memo, so the inspector's edits that
    // follow leave the second one alone.
    ClickObject(ad);
    EXPECT_EQ(designer->Inspector()->Target(), DesignTarget::Of(ad));
    ToggleRow(QStringLiteral("fontBold"));
    Step("bold");
    EXPECT_TRUE(ad->font.bold());
    ToggleRow(QStringLiteral("framebottom"));
    Step("bottom frame");
    EXPECT_TRUE(ad->frame.bottom);
    EXPECT_FALSE(ad->frame.top);
    ChooseInRow(QStringLiteral("format"), QStringLiteral("Sayı"));
    Step("number format");
    EXPECT_EQ(ad->format.kind, ReportDisplayFormat::Number);
    TypeInRow(QStringLiteral("pattern"), QStringLiteral("#,#0.#0"));
    Step("pattern");
    EXPECT_EQ(ad->format.pattern, QStringLiteral("#,#0.#0"));

    Press(QStringLiteral("actBandGroupHeader"));
    Step("group header");
    // The group header is put in front of the master band, although it was added after it.
    ReportBand* group = Band(1);
    ASSERT_EQ(group->type, ReportBand::GroupHeader);
    // A new band becomes the inspector's target, so its condition can be typed without selecting
    // it first.
    EXPECT_EQ(designer->Inspector()->Target(), DesignTarget::Of(group));
    TypeInRow(QStringLiteral("condition"), QStringLiteral("[T.\"GRUP\"]"));
    Step("condition");
    EXPECT_EQ(group->condition, QStringLiteral("[T.\"GRUP\"]"));

    // The group's field, dragged from the data tree onto its band.
    DataTree* fields = designer->Fields();
    const QList<QTreeWidgetItem*> grup = fields->findItems(QStringLiteral("GRUP"), Qt::MatchRecursive);
    ASSERT_EQ(grup.size(), 1);
    // The model hands over ownership of the data, and the two events hold only a pointer to it, so
    // it has to outlive both. They are sent by hand because a real drag would run its own event
    // loop until the drop.
    std::unique_ptr<QMimeData> mime(fields->model()->mimeData({fields->indexFromItem(grup.first())}));
    ASSERT_NE(mime, nullptr);
    const QPoint at = Canvas().WidgetPoint(group, QPointF(10, 5));
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&Canvas(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&Canvas(), &drop);
    Step("field dropped");
    ASSERT_EQ(group->objects.size(), 1u);
    EXPECT_EQ(static_cast<ReportMemo*>(group->objects[0].get())->text, QStringLiteral("[T.\"GRUP\"]"));

    // A variable on the data page, used in a memo on the page header.
    designer->Tabs()->setCurrentIndex(0);
    QTableWidget* variables = designer->Data()->findChild<QTableWidget*>(QStringLiteral("variableTable"));
    QTest::mouseClick(designer->Data()->findChild<QPushButton*>(QStringLiteral("addVariable")), Qt::LeftButton);
    ASSERT_EQ(variables->rowCount(), 1);
    // Filling the cells changes nothing in the undo stack yet; the apply button turns both into
    // one step.
    variables->item(0, 0)->setText(QStringLiteral("BASLIK"));
    // The quotes belong to the value: it is kept as an expression, and the printed title has them
    // no more. The lookup below also shows that the case of the name does not matter.
    variables->item(0, 2)->setText(QStringLiteral("'Meyveler'"));
    QTest::mouseClick(designer->Data()->findChild<QPushButton*>(QStringLiteral("applyVariables")), Qt::LeftButton);
    Step("variable");
    EXPECT_EQ(report.Variables().Value(QStringLiteral("baslik")).toString(), QStringLiteral("'Meyveler'"));
    designer->Tabs()->setCurrentIndex(1);
    Press(QStringLiteral("toolMemo"));
    Drag(Band(0), QPointF(0, 2), QPointF(200, 15));
    Step("title memo");
    auto* title = static_cast<ReportMemo*>(Band(0)->objects[0].get());
    // Takes the place of the typing handler used for the first memo, since this text is to come
    // from the editor's own field tree.
    presenter.OnDialog("TMemoEditor", [](QDialog& dialog) {
        auto& editor = static_cast<TMemoEditor&>(dialog);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        const QList<QTreeWidgetItem*> found = editor.Fields()->findItems(QStringLiteral("BASLIK"), Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        editor.Fields()->setCurrentItem(found.first());
        // Enter on a tree item puts its name into the text in brackets, so BASLIK arrives as a
        // complete field and leaves no message.
        QTest::keyClick(editor.Fields(), Qt::Key_Return);
        EXPECT_EQ(editor.Text(), QStringLiteral("[BASLIK]"));
        EXPECT_TRUE(editor.Messages()->text().isEmpty());
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(&Canvas(), Qt::LeftButton, {}, Canvas().ObjectRect(title).center().toPoint());
    Step("title text");
    EXPECT_EQ(title->text, QStringLiteral("[BASLIK]"));
    designer->activateWindow(); // the editor had been in front
    // The undo and redo below are shortcuts and need an active window; without it the first
    // comparison would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(designer.get()));

    ClickObject(ad);
    SaveScreenshot(*designer, QStringLiteral("designer-memo-inspector"));

    // Undo walks every edit back, redo forward again.
    for (int i = static_cast<int>(snapshots.size()) - 2; i >= 0; --i) {
        // The last kept layout is the present one, so the first undo has to give the one before
        // it. The comparison stops at the first difference, as later stages would differ too.
        QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(report.SaveToXml().toStdString(), snapshots[i].toStdString()) << "undo to step " << i;
    }
    // The stack is empty at the starting layout, so opening the designer added no step of its own.
    EXPECT_FALSE(designer->Document().UndoStack().canUndo());
    // Starts at 1 because the layout already stands at entry 0, and ends with the full layout that
    // is saved next.
    for (size_t i = 1; i < snapshots.size(); ++i) {
        QTest::keyClick(&Canvas(), Qt::Key_Y, Qt::ControlModifier);
        ASSERT_EQ(report.SaveToXml().toStdString(), snapshots[i].toStdString()) << "redo to step " << i;
    }

    const QString path = pathInProgramFolder(QStringLiteral("meyve.fr3"));
    AnswerFileDialogs(path);
    QTest::keyClick(&Canvas(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(designer->Document().Modified());
    EXPECT_EQ(report.fileName, path);
    TReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path)) << loaded.LastError().toStdString();
    EXPECT_TRUE(loaded.Notes().isEmpty()) << loaded.Notes().join(QLatin1Char('\n')).toStdString();
    ExpectSameLayout(report, loaded);

    // Closes the preview at once. The prepared pages stay in the report and are read from there.
    presenter.OnDialog("TReportPreviewWindow", [](QDialog&) { return int(QDialog::Rejected); });
    Press(QStringLiteral("actPreview"));
    // The list of dialogs run holds class names with their namespace, while handlers are set with
    // the bare name.
    ASSERT_EQ(presenter.DialogsRun().count(QStringLiteral("zd::TReportPreviewWindow")), 1) << presenter.DialogsRun().join(',').toStdString();
    QStringList texts;
    for (const auto& page : report.Prepared().pages)
        for (const auto& item : page.items)
            texts << item.text;
    // The title comes first, then group A with Elma and Armut and group B with Kiraz. Each row
    // prints two memos, and the second has no text, hence the empty string after each name. The
    // number format set on the first memo leaves these names unchanged.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Meyveler"), QStringLiteral("A"), QStringLiteral("Elma"), QString(),
                                  QStringLiteral("Armut"), QString(), QStringLiteral("B"), QStringLiteral("Kiraz"), QString()}));
}

} // namespace
