/*
 * Sets up a report with one small table and gives the designer tests their hands: opening the
 * window, dragging and clicking on the canvas, pressing actions and filling inspector rows.
 * OpenDesigner has to come before the other window helpers, which all work on the designer it
 * creates. The inspector helpers find the cell editor through the keyboard focus, so they depend
 * on an active window. Two free functions read a file and compare two layouts field by field.
 */
#include "designerfixture.h"

#include "platform/ui/verticalgrid.h"
#include "reports/designer/designcanvas.h"
#include "reports/designer/designinspector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace zd;

void DesignerTest::SetUp()
{
    ProgramFolderTest::SetUp();
    scope = std::make_unique<ScopedPresenter>(presenter);
    table = report.CreateTable(QStringLiteral("T"));
    table->AddField({QStringLiteral("AD"), ftString, 40, false});
    table->AddField({QStringLiteral("GRUP"), ftString, 10, false});
    // The rows are added when the table is opened, not here, so a table that is never opened has
    // fields but no data.
    table->AfterOpen = [](ReportDataset& ds) {
        auto& t = static_cast<ReportMemTable&>(ds);
        // The first entry spells out std::pair so that the list has a type; the other braces
        // convert to it.
        for (const auto& [ad, grup] : {std::pair{"Elma", "A"}, {"Armut", "A"}, {"Kiraz", "B"}})
            t.AppendRow({QString::fromUtf8(ad), QString::fromUtf8(grup)});
    };
}

// Runs against the order of SetUp: the designer refers to the report and uses the presenter, so it
// goes while both are still in place.
void DesignerTest::TearDown()
{
    designer.reset();
    scope.reset();
    ProgramFolderTest::TearDown();
}

TReportDesigner& DesignerTest::OpenDesigner()
{
    designer = std::make_unique<TReportDesigner>(report);
    designer->show();
    designer->activateWindow();
    // Key events find their editor only in an active window. EXPECT is used because ASSERT needs a
    // function that returns nothing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(designer.get()));
    return *designer;
}

// Needs a report page in front; on the data and script pages there is no canvas to refer to.
DesignCanvas& DesignerTest::Canvas() const
{
    return *designer->Canvas();
}

// Register it before the step that opens the dialog. The path is chosen in the dialog and the
// dialog counts as accepted.
void DesignerTest::AnswerFileDialogs(const QString& path)
{
    presenter.OnDialog("QFileDialog", [path](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(path);
        return int(QDialog::Accepted);
    });
}

// Both points are in the band's own coordinates and are turned into widget points here, so the
// tests do not depend on where the band lies on the page.
void DesignerTest::Drag(const ReportBand* band, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    DesignCanvas& canvas = Canvas();
    QTest::mousePress(&canvas, Qt::LeftButton, modifiers, canvas.WidgetPoint(band, from));
    // A stop halfway gives the canvas a move on the way: (8, 2) to (104, 15) passes (56, 8.5).
    const QPointF middle = (from + to) / 2;
    QTest::mouseMove(&canvas, canvas.WidgetPoint(band, middle));
    QTest::mouseMove(&canvas, canvas.WidgetPoint(band, to));
    QTest::mouseRelease(&canvas, Qt::LeftButton, modifiers, canvas.WidgetPoint(band, to));
}

// Clicks the centre, so an object stacked above it at that point would be the one selected.
void DesignerTest::ClickObject(const ReportObject* object, Qt::KeyboardModifiers modifiers)
{
    DesignCanvas& canvas = Canvas();
    QTest::mouseClick(&canvas, Qt::LeftButton, modifiers, canvas.ObjectRect(object).center().toPoint());
}

// Prefers a real click on the toolbar button, which also covers the button's link to its action.
// An unknown name ends only this helper; the calling test goes on.
void DesignerTest::Press(const QString& name)
{
    QAction* action = designer->Action(name);
    ASSERT_NE(action, nullptr) << name.toStdString();
    for (QToolBar* bar : designer->findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(action)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    action->trigger(); // kept in a drop-down menu
}

namespace {

QModelIndex RowCell(TcxVerticalGrid& grid, const QString& name)
{
    int shown = 0;
    for (TcxEditorRow* row : grid.Rows()) {
        if (row->objectName() == name)
            return grid.View()->model()->index(shown, 1);
        shown += row->Shown() ? 1 : 0;
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return {};
}

} // namespace

void DesignerTest::TypeInRow(const QString& row, const QString& text)
{
    TcxVerticalGrid& grid = designer->Inspector()->Grid();
    QTableView* view = grid.View();
    const QModelIndex cell = RowCell(grid, row);
    // Cleared first, because setting the cell that is already current changes nothing and would
    // open no editor.
    view->setCurrentIndex(QModelIndex());
    view->setCurrentIndex(cell); // opens the editor: the grid edits on every focused cell
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // In a spin box or line edit the old value is selected so that typing replaces it: 1 typed
    // over 2 gives 1 and not 21. In a combo box the keys go to its inner line edit.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        editor = combo->lineEdit();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        spin->findChild<QLineEdit*>()->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits Enter through the event queue
}

void DesignerTest::ChooseInRow(const QString& row, const QString& text)
{
    TcxVerticalGrid& grid = designer->Inspector()->Grid();
    grid.View()->setCurrentIndex(QModelIndex());
    grid.View()->setCurrentIndex(RowCell(grid, row));
    // The focus may lie on the combo's inner line edit or on the combo itself, so the parent is
    // tried first.
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget());
    if (!combo)
        combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << row.toStdString();
    // Steps down from the current entry, so the wanted text must be there or below it. The count
    // bounds the loop when the text is missing, and the check after it then fails.
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void DesignerTest::ToggleRow(const QString& row)
{
    TcxVerticalGrid& grid = designer->Inspector()->Grid();
    grid.View()->setCurrentIndex(QModelIndex());
    grid.View()->setCurrentIndex(RowCell(grid, row));
    // Sent to the grid itself and not to the focused widget, since a check row is switched in
    // place.
    QTest::keyClick(grid.View()->viewport(), Qt::Key_Space);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists are compared in order, so the same bands in another order count as different. The sizes
// are asserted before each loop, since the loop indexes both sides by the expected count; the
// single fields use EXPECT, so one run shows every difference up to a wrong size.
void ExpectSameLayout(const TReport& expected, const TReport& actual)
{
    ASSERT_EQ(expected.Pages().size(), actual.Pages().size());
    for (size_t p = 0; p < expected.Pages().size(); ++p) {
        const ReportPage& a = *expected.Pages()[p];
        const ReportPage& b = *actual.Pages()[p];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.paperWidth, b.paperWidth);
        EXPECT_EQ(a.paperHeight, b.paperHeight);
        EXPECT_EQ(a.landscape, b.landscape);
        EXPECT_EQ(QList<double>({a.marginLeft, a.marginTop, a.marginRight, a.marginBottom}),
                  QList<double>({b.marginLeft, b.marginTop, b.marginRight, b.marginBottom}));
        ASSERT_EQ(a.bands.size(), b.bands.size()) << a.name.toStdString();
        for (size_t i = 0; i < a.bands.size(); ++i) {
            const ReportBand& x = *a.bands[i];
            const ReportBand& y = *b.bands[i];
            EXPECT_EQ(x.type, y.type);
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.height, y.height) << x.name.toStdString();
            EXPECT_EQ(x.dataset, y.dataset);
            EXPECT_EQ(x.condition, y.condition);
            EXPECT_EQ(x.outlineText, y.outlineText);
            EXPECT_EQ(x.startNewPage, y.startNewPage);
            EXPECT_EQ(x.reprintOnNewPage, y.reprintOnNewPage);
            EXPECT_EQ(x.visible, y.visible);
            ASSERT_EQ(x.objects.size(), y.objects.size()) << x.name.toStdString();
            for (size_t o = 0; o < x.objects.size(); ++o) {
                const ReportObject& m = *x.objects[o];
                const ReportObject& n = *y.objects[o];
                EXPECT_EQ(m.Kind(), n.Kind());
                EXPECT_EQ(m.name, n.name);
                EXPECT_EQ(m.Rect(), n.Rect()) << m.name.toStdString();
                EXPECT_EQ(m.frame.left, n.frame.left);
                EXPECT_EQ(m.frame.top, n.frame.top);
                EXPECT_EQ(m.frame.right, n.frame.right);
                EXPECT_EQ(m.frame.bottom, n.frame.bottom) << m.name.toStdString();
                EXPECT_EQ(m.frame.width, n.frame.width);
                EXPECT_EQ(m.fill, n.fill);
                EXPECT_EQ(m.visible, n.visible);
                EXPECT_EQ(m.onBeforePrint, n.onBeforePrint);
                // Only memos have the text fields below. Both kinds are checked, because the
                // comparison above does not stop on a mismatch and the casts need two memos. For
                // other kinds just the common fields are compared.
                if (m.Kind() != ObjectKind::Memo || n.Kind() != ObjectKind::Memo)
                    continue;
                const auto& mm = static_cast<const ReportMemo&>(m);
                const auto& nm = static_cast<const ReportMemo&>(n);
                EXPECT_EQ(mm.text, nm.text);
                EXPECT_EQ(mm.font.family(), nm.font.family());
                EXPECT_EQ(mm.font.pointSizeF(), nm.font.pointSizeF());
                EXPECT_EQ(mm.font.bold(), nm.font.bold()) << m.name.toStdString();
                EXPECT_EQ(mm.font.italic(), nm.font.italic());
                EXPECT_EQ(mm.font.underline(), nm.font.underline());
                EXPECT_EQ(mm.textColor, nm.textColor);
                EXPECT_EQ(mm.alignment, nm.alignment);
                EXPECT_EQ(mm.wordWrap, nm.wordWrap);
                EXPECT_EQ(mm.markup, nm.markup);
                EXPECT_EQ(mm.format.kind, nm.format.kind);
                EXPECT_EQ(mm.format.pattern, nm.format.pattern);
            }
        }
    }
    ASSERT_EQ(expected.Datasets().size(), actual.Datasets().size());
    for (qsizetype i = 0; i < expected.Datasets().size(); ++i) {
        // Compares how the datasets are defined and where they lie on the data page, not their
        // rows.
        const ReportDataset& a = *expected.Datasets()[i];
        const ReportDataset& b = *actual.Datasets()[i];
        EXPECT_EQ(a.Name(), b.Name());
        EXPECT_EQ(a.UserName(), b.UserName());
        EXPECT_EQ(a.KindName(), b.KindName());
        EXPECT_EQ(a.FieldNames(), b.FieldNames());
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
    }
    ASSERT_EQ(expected.Variables().Count(), actual.Variables().Count());
    for (int i = 0; i < expected.Variables().Count(); ++i) {
        EXPECT_EQ(expected.Variables().At(i).name, actual.Variables().At(i).name);
        EXPECT_EQ(expected.Variables().At(i).value, actual.Variables().At(i).value);
    }
    EXPECT_EQ(expected.script, actual.script);
}
