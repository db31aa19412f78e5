/*
 * Feeds the designer faulty, clashing or refused input through simulated keys, clicks and drags,
 * and checks that the user gets a message while the layout, the file on disk and the undo history
 * stay as they should. Most tests open the designer, act on it through the fixture's helpers, then
 * read the result straight from the report that the designer edits. Dialogs are answered by the
 * scripted presenter, so an answer has to be set before the action that raises the question. Files
 * and the database lie in the fixture's program folder. The memo text check is tested without a
 * designer, as a plain function.
 */
#include "designerfixture.h"

#include "platform/db/connection.h"
#include "platform/script/script.h"
#include "reports/designer/datapage.h"
#include "reports/designer/datatree.h"
#include "reports/designer/designcanvas.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/memoeditor.h"
#include "reports/designer/scriptpage.h"
#include "testsupport/screenshot.h"
#include "testsupport/unwritablefolder.h"

#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The assertion returns only from this helper: the test is marked as failed, but its remaining
// lines still run. The file is closed when the local object goes, so the bytes are on disk before
// the designer is told to open the path.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DesignerInputTest : public DesignerTest {
protected:
    // A master band on T with one memo drawn on it.
    ReportMemo* LayoutWithAMemo()
    {
        // Opens the designer itself, so a test that calls this must not open it again. It leaves
        // one band on the first page, which starts without bands, and the pointer to it in the
        // band field.
        OpenDesigner();
        Press(QStringLiteral("actBandMasterData"));
        band = report.Pages()[0]->bands.front().get();
        Press(QStringLiteral("toolMemo"));
        // The corners land on multiples of 8: 2 goes to 0 and 15 to 16, so the memo is 96 by 16 at
        // (8, 0). Tests that move it by keys count from that place.
        Drag(band, QPointF(8, 2), QPointF(104, 15));
        // A newly drawn object goes to the end of the band's list, so the last one is the memo
        // just drawn.
        return static_cast<ReportMemo*>(band->objects.back().get());
    }

    // Owned by the report and null until LayoutWithAMemo has run. It is good only while the band
    // stays in the layout, so a test must not undo the adding of the band and use it afterwards.
    ReportBand* band = nullptr;
};

TEST(MemoTextCheckTest, FieldsThatDoNotParseAreFoundWithTheirPlaces)
{
    // Positions count from 0 and point at the opening bracket of the faulty field, not at the spot
    // where parsing stopped: in "a [1 +] b" that is 2, though the operand is missing further on.
    // The last case has brackets inside a quoted string, which neither open nor close a field.
    const struct {
        const char* text;
        int position; // -1: no issue
        const char* message;
    } cases[] = {
        {"[T.\"AD\"] - [Date] [Time] [Page#] / [TotalPages#]", -1, ""},
        {"Toplam: [T.\"AD\"", 8, "Köşeli parantez kapanmıyor"},
        {"a [1 +] b", 2, ""},
        {"[IIF(<X> = 1, 'evet', 'hayır')] ['[köşe]']", -1, ""},
    };
    for (const auto& c : cases) {
        const QList<TextIssue> issues = CheckMemoText(QString::fromUtf8(c.text));
        if (c.position < 0) {
            EXPECT_TRUE(issues.isEmpty()) << c.text << ": " << issues.value(0).message.toStdString();
            continue;
        }
        // Stops the test on a wrong count, since the lines after it read the first issue.
        ASSERT_EQ(issues.size(), 1) << c.text;
        EXPECT_EQ(issues[0].position, c.position) << c.text;
        EXPECT_FALSE(issues[0].message.isEmpty());
        // An empty message in the table means that the wording is left open; that there is some
        // text has been checked already.
        if (*c.message)
            EXPECT_EQ(issues[0].message, QString::fromUtf8(c.message));
    }
}

TEST_F(DesignerInputTest, AMemoTextThatDoesNotParseIsMarkedAndKeptAsTyped)
{
    ReportMemo* memo = LayoutWithAMemo();
    QString shown;
    // Starts at -1 so that a handler that did not run can be told from an editor without marks,
    // which would give 0.
    int marks = -1;
    // The handler runs inside the double click below, while that call is still waiting for the
    // dialog. It can therefore fill the locals by reference, and they are ready once the click
    // returns.
    presenter.OnDialog("TMemoEditor", [&](QDialog& dialog) {
        auto& editor = static_cast<TMemoEditor&>(dialog);
        QTest::keyClicks(editor.Editor(), QStringLiteral("[T.\"AD\""));
        shown = editor.Messages()->text();
        marks = static_cast<int>(editor.Editor()->extraSelections().size());
        // The dialog is accepted with the fault still in the text: the check warns, but does not
        // hold the text back.
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(&Canvas(), Qt::LeftButton, {}, Canvas().ObjectRect(memo).center().toPoint());
    EXPECT_TRUE(shown.contains(QStringLiteral("Köşeli parantez kapanmıyor"))) << shown.toStdString();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(memo->text, QStringLiteral("[T.\"AD\""));
}

TEST_F(DesignerInputTest, AScriptThatDoesNotCompileShowsTheRuntimesTextWithTheCursorOnItsPlace)
{
    OpenDesigner();
    designer->Tabs()->setCurrentWidget(designer->Script());
    const QString text = QStringLiteral("procedure Hazirla;\nbegin\n  x := ;\nend;\n\nbegin\nend.");
    designer->Script()->Editor()->setPlainText(text);
    QTest::mouseClick(designer->Script()->findChild<QPushButton*>(QStringLiteral("compileButton")), Qt::LeftButton);
    // The same text is compiled a second time outside the designer, and the page has to show that
    // error. The test thus depends on neither the compiler's wording nor its choice of place.
    Script expected;
    ScriptHost host;
    expected.SetHost(&host);
    expected.SetText(text);
    ASSERT_FALSE(expected.Compile());
    EXPECT_EQ(designer->Script()->Message()->text(), expected.WholeFileErrorText());
    const QTextCursor cursor = designer->Script()->Editor()->textCursor();
    // The cursor counts lines and columns from 0, the script error from 1, hence the added 1 in
    // both checks.
    EXPECT_EQ(cursor.blockNumber() + 1, expected.Error().line);
    EXPECT_EQ(cursor.positionInBlock() + 1, expected.Error().column);
    EXPECT_EQ(report.script, text); // kept, and one step of undo
    SaveScreenshot(*designer, QStringLiteral("designer-script-page"));

    designer->Script()->Editor()->setPlainText(QStringLiteral("begin\nend."));
    QTest::mouseClick(designer->Script()->findChild<QPushButton*>(QStringLiteral("compileButton")), Qt::LeftButton);
    EXPECT_EQ(designer->Script()->Message()->text(), QStringLiteral("Kod derlendi."));
    // Setting the whole text clears the editor's own undo history, so the earlier script can come
    // back only through the document's undo stack. One step is enough to return to the faulty
    // text.
    designer->Document().UndoStack().undo();
    EXPECT_EQ(designer->Script()->Editor()->toPlainText(), text);
}

TEST_F(DesignerInputTest, QueriesReadTheirColumnsAndAFailingSqlShowsTheDatabaseErrorWithTheDesignerOpen)
{
    Connection connection;
    connection.Settings().driver = DbDriver::SQLite;
    connection.Settings().database = pathInProgramFolder(QStringLiteral("veri.db"));
    connection.Execute(QStringLiteral("CREATE TABLE STOK (KARTNO INTEGER, CINSI TEXT); INSERT INTO STOK VALUES (1, 'Un')"));
    // The report is handed the address of a local connection, so the connection has to be alive
    // whenever a click below runs a query.
    report.defaultConnection = &connection;
    OpenDesigner();
    designer->Tabs()->setCurrentWidget(designer->Data());
    DataPage& data = *designer->Data();
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("addQuery")), Qt::LeftButton);
    ASSERT_NE(data.Current(), nullptr);
    EXPECT_EQ(data.Current()->Name(), QStringLiteral("Sorgu1"));
    auto* sql = data.findChild<QPlainTextEdit*>(QStringLiteral("datasetSql"));
    // YOKTABLO is not among the tables created above, so the database refuses the statement, and
    // its error names the table.
    QTest::keyClicks(sql, QStringLiteral("SELECT * FROM YOKTABLO"));
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("fieldsButton")), Qt::LeftButton);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Sorgu açılamadı"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOKTABLO"))) << presenter.Last().text.toStdString();
    EXPECT_TRUE(designer->isVisible());
    // Asking for the fields stores the typed SQL in the query without a press on the apply button,
    // and a failed run does not take it back.
    EXPECT_EQ(static_cast<ReportQuery*>(data.Current())->SqlText(), QStringLiteral("SELECT * FROM YOKTABLO"));

    // Typed keys are added to what the box holds, so the failing statement has to go first.
    sql->clear();
    QTest::keyClicks(sql, QStringLiteral("SELECT KARTNO, CINSI FROM STOK ORDER BY CINSI"));
    auto* userName = data.findChild<QLineEdit*>(QStringLiteral("datasetUserName"));
    QTest::keyClicks(userName, QStringLiteral("Stoklar"));
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("fieldsButton")), Qt::LeftButton);
    // Still the one message from the failed statement: the good one adds none.
    EXPECT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(data.Current()->FieldNames(), (QStringList{QStringLiteral("KARTNO"), QStringLiteral("CINSI")}));
    EXPECT_EQ(data.Current()->UserName(), QStringLiteral("Stoklar"));
    // The data tree has taken up the new columns. The search is recursive because fields lie below
    // their dataset.
    EXPECT_EQ(designer->Fields()->findItems(QStringLiteral("CINSI"), Qt::MatchRecursive).size(), 1);

    // Parameters by value, by expression and by a master's field.
    auto* params = data.findChild<QTableWidget*>(QStringLiteral("paramTable"));
    // The binding is the index chosen in the row's combo box: 0 for a value, 1 for an expression,
    // 2 for a master. The GRUP row leaves the value empty and names T as its master instead.
    const struct {
        const char* name;
        int binding;
        const char* value;
        const char* master;
    } rows[] = {{"TIP", 0, "1", ""}, {"KARTNO", 1, "<BELGENO>", ""}, {"GRUP", 2, "", "T"}};
    for (const auto& row : rows) {
        QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("addParam")), Qt::LeftButton);
        // The button adds the new row at the end, so its index is the row count less one.
        const int r = params->rowCount() - 1;
        params->item(r, 0)->setText(QLatin1String(row.name));
        static_cast<QComboBox*>(params->cellWidget(r, 1))->setCurrentIndex(row.binding);
        params->item(r, 2)->setText(QLatin1String(row.value));
        params->item(r, 3)->setText(QLatin1String(row.master));
    }
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("applyDataset")), Qt::LeftButton);
    const QList<ReportParam>& bound = data.Current()->Params();
    ASSERT_EQ(bound.size(), 3);
    EXPECT_EQ(bound[0].binding, ReportParam::Value);
    EXPECT_EQ(bound[0].value.toString(), QStringLiteral("1"));
    EXPECT_EQ(bound[1].binding, ReportParam::Expression);
    EXPECT_EQ(bound[1].value.toString(), QStringLiteral("<BELGENO>"));
    EXPECT_EQ(bound[2].binding, ReportParam::Master);
    EXPECT_EQ(bound[2].master, QStringLiteral("T"));
    SaveScreenshot(*designer, QStringLiteral("designer-data-page"));
    // The three rows were applied with one press and are one step, so a single undo empties the
    // list while the query itself stays.
    designer->Document().UndoStack().undo();
    EXPECT_TRUE(data.Current()->Params().isEmpty());
}

TEST_F(DesignerInputTest, DatasetsArePlacedOnTheDataPageAndRenamedOnlyToFreeNames)
{
    OpenDesigner();
    designer->Tabs()->setCurrentWidget(designer->Data());
    DataPage& data = *designer->Data();
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("addTable")), Qt::LeftButton);
    ReportDataset* added = data.Current();
    ASSERT_NE(added, nullptr);
    auto* name = data.findChild<QLineEdit*>(QStringLiteral("datasetName"));
    name->clear();
    // Differs from the table T only in case, which is enough for a clash.
    QTest::keyClicks(name, QStringLiteral("t"));
    QTest::mouseClick(data.findChild<QPushButton*>(QStringLiteral("applyDataset")), Qt::LeftButton);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Ad kullanılamaz"));
    EXPECT_EQ(added->Name(), QStringLiteral("Tablo1"));

    // Dragged on the data page (the new table lies over T): the layout gains a data page,
    // undo takes both back.
    QWidget* places = data.findChild<QWidget*>(QStringLiteral("dataPlaces"));
    QTest::mousePress(places, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(places, QPoint(60, 50));
    QTest::mouseMove(places, QPoint(105, 105));
    QTest::mouseRelease(places, Qt::LeftButton, {}, QPoint(105, 105));
    // The table follows the distance from the press, 105 - 5 = 100 both ways, and is not rounded
    // to 8 as on the canvas.
    EXPECT_EQ(added->left, 100);
    EXPECT_EQ(added->top, 100);
    EXPECT_EQ(table->left, 0);
    EXPECT_EQ(report.dataPage.name, QStringLiteral("Veri"));
    EXPECT_TRUE(report.SaveToXml().contains("<table name=\"Tablo1\" username=\"\" left=\"100\" top=\"100\""));
    designer->Document().UndoStack().undo();
    EXPECT_EQ(added->left, 0);
    EXPECT_TRUE(report.dataPage.name.isEmpty());
}

TEST_F(DesignerInputTest, AFileThatIsNoLayoutIsRefusedAndTheOpenLayoutStays)
{
    LayoutWithAMemo();
    const QByteArray before = report.SaveToXml();
    const QString path = pathInProgramFolder(QStringLiteral("bozuk.fr3"));
    Write(path, "merhaba, bu bir rapor değil");
    AnswerFileDialogs(path);
    // Queued before the action, because the question about unsaved changes comes up while it runs.
    // That question and the refusal of the file make up the two messages counted below.
    presenter.QueueAnswer(1); // do not save the drawn memo
    Press(QStringLiteral("actOpen"));
    ASSERT_EQ(presenter.Shown().size(), 2);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Rapor açılamadı"));
    EXPECT_EQ(report.SaveToXml(), before);
    // Answering that the changes need not be saved does not clear the modified mark when the
    // opening then fails.
    EXPECT_TRUE(designer->Document().Modified());
    EXPECT_EQ(Canvas().Page().bands.size(), 1u);
}

TEST_F(DesignerInputTest, ANameAlreadyUsedIsRefusedWhateverItsCase)
{
    ReportMemo* first = LayoutWithAMemo();
    Press(QStringLiteral("toolMemo"));
    Drag(band, QPointF(8, 20), QPointF(104, 28));
    ReportMemo* second = static_cast<ReportMemo*>(band->objects.back().get());
    // Taken after both memos are drawn, so a refused name that still left a step on the stack
    // would show as a higher index.
    const int steps = designer->Document().UndoStack().index();
    // The memo drawn last is the one selected, so the inspector's rows act on the second memo
    // without a click.
    TypeInRow(QStringLiteral("name"), QStringLiteral("MEMO1"));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Ad kullanılamaz"));
    EXPECT_EQ(second->name, QStringLiteral("Memo2"));
    EXPECT_EQ(designer->Document().UndoStack().index(), steps);
    // Bands and objects share one set of names: the band's name is refused for a memo too, with a
    // second message.
    TypeInRow(QStringLiteral("name"), QStringLiteral("MasterData1"));
    EXPECT_EQ(presenter.Shown().size(), 2);
    TypeInRow(QStringLiteral("name"), QStringLiteral("Adi"));
    EXPECT_EQ(second->name, QStringLiteral("Adi"));
    EXPECT_EQ(first->name, QStringLiteral("Memo1"));
}

TEST_F(DesignerInputTest, ACancelledCloseLeavesTheFileAndTheDesignerAsTheyAre)
{
    LayoutWithAMemo();
    const QString path = pathInProgramFolder(QStringLiteral("liste.fr3"));
    AnswerFileDialogs(path);
    Press(QStringLiteral("actSave"));
    const QByteArray saved = ReadFile(path);
    ASSERT_FALSE(saved.isEmpty());
    // Moves the memo from 8 to 9 after the save, so that closing has something to ask about.
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    // An answer is the index of a button in the list checked below: 0 saves, 1 does not save, 2
    // cancels.
    presenter.QueueAnswer(2); // Vazgeç
    designer->reject();
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(presenter.Last().buttons, (QStringList{QStringLiteral("Kaydet"), QStringLiteral("Kaydetme"), QStringLiteral("Vazgeç")}));
    EXPECT_EQ(ReadFile(path), saved);
    presenter.QueueAnswer(1); // Kaydetme
    designer->reject();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(band->objects.front()->left, 9); // the report keeps the edit
}

TEST_F(DesignerInputTest, ASaveIntoAFolderThatCannotBeWrittenLeavesTheOldFileAndKeepsTheEdits)
{
    LayoutWithAMemo();
    const QString folder = pathInProgramFolder(QStringLiteral("raporlar"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/liste.fr3");
    AnswerFileDialogs(path);
    Press(QStringLiteral("actSave"));
    const QByteArray saved = ReadFile(path);
    // Makes an edit that is not in the file yet, moving the top from 0 to 1, so the failing save
    // has something to lose.
    QTest::keyClick(&Canvas(), Qt::Key_Down);
    {
        UnwritableFolder locked(folder);
        // Folder permissions do not stop every account, a superuser for one. The save would then
        // succeed and the checks below would mean nothing, so the test is skipped.
        if (!locked.Active())
            GTEST_SKIP() << "the folder stays writable";
        Press(QStringLiteral("actSave"));
    }
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Rapor kaydedilemedi"));
    EXPECT_EQ(ReadFile(path), saved);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.fr3")});
    EXPECT_TRUE(designer->Document().Modified());
    EXPECT_EQ(band->objects.front()->top, 1);
}

} // namespace
