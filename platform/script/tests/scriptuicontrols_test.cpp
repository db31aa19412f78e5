/*
 * Exercises the script bindings of the grid, check group, radio group, button edit, vertical grid
 * and tree list by running short Pascal scripts against live widgets. ControlScript registers the
 * bindings, publishes a widget under a script name and turns a run into one string: the printed
 * lines, or the error text. The tests compare that string and also read the C++ widgets directly,
 * which covers both sides of a binding. The grid tests share a fixture with three SQLite rows.
 * Handlers that a script installs go on firing after its run has ended, and their effect is read
 * back from a script variable.
 */
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/script/script.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptuicontrols.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/groupbuttons.h"
#include "platform/ui/treelist.h"
#include "platform/ui/verticalgrid.h"

#include "testsupport/programfolderfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Runs `body` with the objects under their names; the script's Print lines joined by "|".
class ControlScript {
public:
    // Registration comes first, so that the bindings exist before a widget is wrapped or a script
    // runs.
    ControlScript() { RegisterUiScriptControls(); }
    void Add(const QString& name, QWidget* widget) { script.AddObject(name, ScriptControls::Wrap(widget)); }
    // Gives the printed lines or, after a failure, "HATA: " and the message without those lines.
    // What was printed before the error stays in `lines`, where a test can still read it until the
    // next run clears it.
    QString Run(const QString& text)
    {
        lines.clear();
        // The lambda holds `this`, so the object has to stay at its address for as long as the
        // script may call Print.
        script.AddRoutine(QStringLiteral("procedure Print(S: String)"), [this](ScriptCall& call) {
            lines << call[0].ToString();
            return ScriptValue();
        });
        script.SetText(text);
        if (!script.Execute())
            return QStringLiteral("HATA: ") + script.Error().message;
        return lines.join(QLatin1Char('|'));
    }
    Script script;
    QStringList lines;
};

// Builds a new database, query and grid for each test. Scripts count records and columns from 0:
// record 1 is the Ankara row, and columns 0, 1 and 2 are ID, SEHIR and TUTAR.
class GridScriptTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("satis.db"));
        // İzmir appears twice, so grouping by SEHIR yields fewer groups than records. The amounts
        // add up to 124.5, which the footer case expects.
        conn.Execute(QStringLiteral(
            "Create Table SATIS(ID INTEGER, SEHIR NVARCHAR(20), TUTAR DECIMAL(18, 2));"
            "Insert Into SATIS Values(1, 'İzmir', 100);"
            "Insert Into SATIS Values(2, 'Ankara', 20.5);"
            "Insert Into SATIS Values(3, 'İzmir', 4);"));
        query = std::make_unique<TQuery>(&conn);
        query->SetSQLText(QStringLiteral("Select * from SATIS Order By ID"));
        query->Open();
        grid = new TcxGrid;
        grid->SetDataSet(query.get());
        // This one summary is the whole footer list: scripts find it at index 0, and index 1 is
        // out of range.
        grid->SetFooterSummary(QStringLiteral("TUTAR"), GridSummaryKind::Sum);
        s.Add(QStringLiteral("Grid1"), grid);
    }
    void TearDown() override
    {
        // The grid was given a pointer to the query, and the query one to the connection, so they
        // are taken down in that order. The base class comes last because the database file lies
        // in its program folder.
        delete grid;
        query.reset();
        conn.Close();
        ProgramFolderTest::TearDown();
    }

    Connection conn;
    std::unique_ptr<TQuery> query;
    TcxGrid* grid = nullptr;
    ControlScript s;
};

// Each case gets a new script but the same grid, so changes to the grid build up from case to
// case. The expectations after the loop rely on that.
TEST_F(GridScriptTest, ViewColumnsDataAndSummariesAsScriptsNameThem)
{
    struct Case {
        const char* body;
        const char* expected;
    };
    // Values takes the record first and the column second: [1, 1] is SEHIR of the second row,
    // Ankara, and [0, 2] is TUTAR of the first, 100. The sum 100 + 20.5 + 4 prints as 124,5
    // because scripts write a decimal comma.
    const Case cases[] = {
        {"Print(IntToStr(V.ColumnCount)); Print(V.Columns[1].DataBinding.FieldName); Print(V.Columns[2].Caption)",
         "3|SEHIR|TUTAR"},
        {"Print(IntToStr(V.GetColumnByFieldName('tutar').Index)); if V.GetColumnByFieldName('YOK') = nil then Print('yok')",
         "2|yok"},
        {"Print(V.DataController.Values[1, 1]); Print(FloatToStr(V.DataController.Values[0, 2]))", "Ankara|100"},
        {"Print(IntToStr(V.DataController.RecordCount)); Print(FloatToStr(V.DataController.Summary.FooterSummaryValues[0]))",
         "3|124,5"},
        {"V.DataController.FocusedRecordIndex := 2; Print(IntToStr(V.DataController.FocusedRecordIndex))", "2"},
        {"V.Columns[0].Visible := False; V.Columns[1].Caption := 'Şehir'; Print(V.Columns[1].Caption)", "Şehir"},
        {"V.OptionsView.Footer := True; if V.OptionsView.Footer then Print('altlık')", "altlık"},
        {"Print(V.Columns[5].Caption)", "HATA: Sütun indisi sınırların dışında (5)"},
        {"Print(V.DataController.Values[3, 0])", "HATA: Kayıt indisi sınırların dışında (3)"},
        {"Print(V.DataController.Summary.FooterSummaryValues[1])", "HATA: Özet indisi sınırların dışında (1)"},
        {"V.Columns[0].Caption := 'x'; Grid1.FocusedView.Free; V.ApplyBestFit", "HATA: Nesne serbest bırakılmış"},
    };
    for (const Case& c : cases) {
        ControlScript run;
        run.Add(QStringLiteral("Grid1"), grid);
        EXPECT_EQ(run.Run(QStringLiteral("var V: TcxGridDBTableView; begin V := Grid1.FocusedView; %1; end.")
                              .arg(QString::fromUtf8(c.body))),
                  QString::fromUtf8(c.expected))
            << c.body;
    }
    // a script that freed its view object took nothing from the grid
    EXPECT_EQ(s.Run(QStringLiteral("begin Print(IntToStr(Grid1.FocusedView.ColumnCount)); end.")), QStringLiteral("3"));
    // RecNo counts from 1, so the focused record index 2 is record number 3.
    EXPECT_EQ(query->RecNo(), 3); // the focused record moved the dataset
    EXPECT_FALSE(grid->View().columns[0].visible);
    EXPECT_EQ(grid->View().columns[1].caption, QStringLiteral("Şehir"));
    EXPECT_TRUE(grid->ShowFooter());
}

// GroupIndex is a column's place among the grouping columns, counted from 0, and -1 takes the
// column out of the grouping.
TEST_F(GridScriptTest, GroupingAndExpandingFromTheScript)
{
    EXPECT_EQ(s.Run(QStringLiteral(
                  "var V: TcxGridDBTableView;\n"
                  "begin V := Grid1.ActiveView; V.GetColumnByFieldName('SEHIR').GroupIndex := 0;\n"
                  "  V.ViewData.Collapse(True); Print(IntToStr(V.Columns[1].GroupIndex)); end.")),
              QStringLiteral("0"));
    // An assertion, because the index fetched next is a group row only when the grouping has
    // worked.
    ASSERT_EQ(grid->View().GroupedColumns(), QList<int>{1});
    const QModelIndex firstGroup = grid->Model().index(0, 0);
    EXPECT_FALSE(grid->Site()->isExpanded(firstGroup));
    // The result of this run is not compared; an error in the script would show up as a group that
    // is still collapsed.
    s.Run(QStringLiteral("begin Grid1.ActiveView.ViewData.Expand(False); end."));
    EXPECT_TRUE(grid->Site()->isExpanded(firstGroup));
    // a second grouping column goes before the first when asked to
    s.Run(QStringLiteral("begin Grid1.ActiveView.Columns[0].GroupIndex := 0; end."));
    EXPECT_EQ(grid->View().GroupedColumns(), (QList<int>{0, 1}));
    s.Run(QStringLiteral("begin Grid1.ActiveView.Columns[0].GroupIndex := -1; end."));
    EXPECT_EQ(grid->View().GroupedColumns(), QList<int>{1});
    // With column 0 gone, column 1 moves up from place 1 to place 0.
    EXPECT_EQ(grid->View().columns[1].groupIndex, 0);
}

TEST_F(GridScriptTest, ViewEventsGiveTheRecordsTheUserMovedBetween)
{
    // The main block installs the two handlers and prints nothing, hence the empty result. An
    // error would come back as text and stop the test before the events are raised.
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var Seen: String;\n"
                  "procedure Focused(Sender: TObject; APrev, ARec: TcxCustomGridRecord; ANew: Boolean);\n"
                  "begin\n"
                  "  if APrev = nil then Seen := Seen + 'yok>' else Seen := Seen + IntToStr(APrev.RecordIndex) + '>';\n"
                  "  Seen := Seen + ARec.Values[1] + ';';\n"
                  "end;\n"
                  "procedure Dbl(Sender: TObject);\n"
                  "begin Seen := Seen + 'çift:' + IntToStr(TcxGridDBTableView(Sender).DataController.FocusedRecordIndex); end;\n"
                  "begin Grid1.FocusedView.OnFocusedRecordChanged := @Focused; Grid1.FocusedView.OnDblClick := @Dbl; end.")),
              QString());
    // Focus starts on record 0. Moving to 1 adds "0>Ankara;" and moving to 2 adds "1>İzmir;", so
    // the handler receives the record left behind as well as the one reached.
    for (int record : {1, 2})
        grid->Site()->setCurrentIndex(grid->Model().IndexOfRecord(record));
    // The signal is raised directly, with no mouse involved; the handler reads index 2 from the
    // focus that the loop left behind.
    emit grid->RecordDoubleClicked(2);
    EXPECT_EQ(s.script.GetVariable(QStringLiteral("Seen")).ToString(), QStringLiteral("0>Ankara;1>İzmir;çift:2"));
}

TEST(UiControlScriptTest, CheckRadioAndButtonEditMembers)
{
    // Declared before `owned`, so the widgets are destroyed first and the script that refers to
    // them afterwards.
    ControlScript s;
    QWidget* checks = ScriptControls::Create(QStringLiteral("TcxCheckGroup"));
    QWidget* radios = ScriptControls::Create(QStringLiteral("TcxRadioGroup"));
    auto* edit = new TcxButtonEdit;
    // The widgets have no parent, so these pointers free them, also when an assertion leaves the
    // test early.
    const std::unique_ptr<QWidget> owned[] = {std::unique_ptr<QWidget>(checks), std::unique_ptr<QWidget>(radios),
                                              std::unique_ptr<QWidget>(edit)};
    auto* checkGroup = qobject_cast<TcxCheckGroup*>(checks);
    auto* radioGroup = qobject_cast<TcxRadioGroup*>(radios);
    ASSERT_TRUE(checkGroup && radioGroup);
    EXPECT_EQ(ScriptControls::ClassNameOf(edit), QStringLiteral("TcxButtonEdit")); // made outside the registry
    checkGroup->SetItems({QStringLiteral("Bir"), QString(), QStringLiteral("Üç")});
    radioGroup->SetItems({QStringLiteral("A"), QStringLiteral("B")});
    s.Add(QStringLiteral("Checks"), checks);
    s.Add(QStringLiteral("Radios"), radios);
    s.Add(QStringLiteral("Edit1"), edit);

    // Item i stands for bit i + 1, so items 0 and 2 give 2 + 8 = 10 and all three give 14. With
    // nothing checked the value is -1, not 0. The item with an empty text still takes its bit.
    const struct {
        QList<int> checked;
        int mask;
    } masks[] = {{{}, -1}, {{0}, 2}, {{1}, 4}, {{0, 2}, 10}, {{0, 1, 2}, 14}};
    for (const auto& m : masks) {
        for (int i = 0; i < checkGroup->Count(); ++i)
            checkGroup->SetItemChecked(i, m.checked.contains(i));
        EXPECT_EQ(s.Run(QStringLiteral("begin Print(IntToStr(Checks.Checked)); end.")), QString::number(m.mask));
    }
    // Writing the mask is an error. Just the prefix is compared, so the wording of the message is
    // left open.
    EXPECT_EQ(s.Run(QStringLiteral("begin Checks.Checked := 2; end.")).left(5), QStringLiteral("HATA:"));

    EXPECT_EQ(s.Run(QStringLiteral("begin Print(IntToStr(Radios.ItemIndex)); Radios.ItemIndex := 1; "
                                   "Print(IntToStr(Radios.ItemIndex)); Radios.ItemIndex := -1; "
                                   "Print(IntToStr(Radios.ItemIndex)); end.")),
              QStringLiteral("-1|1|-1"));
    // A click on the button itself has to reach the same ItemIndex that scripts read.
    radioGroup->Button(0)->click();
    EXPECT_EQ(s.Run(QStringLiteral("begin Print(IntToStr(Radios.ItemIndex)); end.")), QStringLiteral("0"));

    // The edit already has button 0, so the added one is button 1.
    edit->AddButton(QStringLiteral("X"));
    EXPECT_EQ(s.Run(QStringLiteral(
                  "var Clicked: String;\n"
                  "procedure ButtonClick(Sender: TObject; AButtonIndex: Integer);\n"
                  "begin Clicked := Clicked + TcxButtonEdit(Sender).Text + IntToStr(AButtonIndex) + ';'; end;\n"
                  "begin Edit1.Text := 'kod'; Edit1.Properties.OnButtonClick := @ButtonClick; end.")),
              QString());
    // Triggered in reverse order, so that the indexes in "kod1;kod0;" come from the buttons and
    // not from the order of the calls.
    edit->Button(1)->trigger();
    edit->Button(0)->trigger();
    EXPECT_EQ(s.script.GetVariable(QStringLiteral("Clicked")).ToString(), QStringLiteral("kod1;kod0;"));
}

TEST(UiControlScriptTest, VerticalGridRowsAndTreeListNodes)
{
    ControlScript s;
    TcxVerticalGrid vgrid;
    vgrid.AddRow(QStringLiteral("rowKod"), QStringLiteral("Kod"));
    vgrid.AddRow(QStringLiteral("rowAdet"), QStringLiteral("Adet"), TcxEditorRow::Integer);
    TcxTreeList tree;
    tree.SetColumns({QStringLiteral("Ad"), QStringLiteral("Kod")});
    QTreeWidgetItem* root = tree.AddNode(nullptr, {QStringLiteral("Gıda"), QStringLiteral("G")});
    tree.AddNode(root, {QStringLiteral("Çay"), QStringLiteral("G1")});
    s.Add(QStringLiteral("VGrid"), &vgrid);
    s.Add(QStringLiteral("Tree"), &tree);

    // 'ROWADET' finds rowAdet, so row names ignore case. RowCount stays 2 although row 0 has just
    // been hidden, and an unknown name gives nil.
    EXPECT_EQ(s.Run(QStringLiteral(
                  "var R: TcxEditorRow;\n"
                  "begin R := VGrid.RowByName('ROWADET'); R.Properties.Value := 7; R.Properties.Caption := 'Miktar';\n"
                  "  VGrid.Rows[0].Visible := False;\n"
                  "  Print(IntToStr(VGrid.RowCount) + ' ' + VGrid.Rows[1].Name + ' ' + IntToStr(R.Properties.Value));\n"
                  "  if VGrid.RowByName('yok') = nil then Print('yok'); end.")),
              QStringLiteral("2 rowAdet 7|yok"));
    EXPECT_EQ(vgrid.RowByName(QStringLiteral("rowAdet"))->Caption(), QStringLiteral("Miktar"));
    EXPECT_FALSE(vgrid.RowByName(QStringLiteral("rowKod"))->Visible());

    // Tree.Count covers the top level alone: one root there and one child below it print as "11".
    // The renamed text is what the focus handler sees later.
    EXPECT_EQ(s.Run(QStringLiteral(
                  "var N: TcxTreeListNode; Seen: String;\n"
                  "procedure Moved(Sender: TObject; APrev, ANode: TcxTreeListNode);\n"
                  "begin Seen := Seen + ANode.Texts[0] + IntToStr(ANode.Level) + ';'; end;\n"
                  "begin N := Tree.Items[0].Items[0];\n"
                  "  Print(N.Texts[1] + ' ' + N.Parent.Texts[0] + ' ' + IntToStr(Tree.Count) + IntToStr(Tree.Items[0].Count));\n"
                  "  N.Texts[0] := 'Yeşil çay'; Tree.FullExpand; if Tree.Items[0].Expanded then Print('açık');\n"
                  "  Tree.OnFocusedNodeChanged := @Moved; end.")),
              QStringLiteral("G1 Gıda 11|açık"));
    tree.setCurrentItem(root->child(0));
    // Read before the next run, which gives the script a new text. The child is one level below
    // the root, hence the 1 after its name.
    EXPECT_EQ(s.script.GetVariable(QStringLiteral("Seen")).ToString(), QStringLiteral("Yeşil çay1;"));
    // The node variable outlives its node: after Clear, using it is reported as a script error.
    // `root` is dangling from here on as well.
    EXPECT_EQ(s.Run(QStringLiteral("var N: TcxTreeListNode;\n"
                                   "begin N := Tree.FocusedNode; Print(N.Texts[0]); Tree.Clear; Print(N.Texts[0]); end.")),
              QStringLiteral("HATA: Nesne serbest bırakılmış"));
    // The first Print ran before the error, and its line is still kept.
    EXPECT_EQ(s.lines, QStringList{QStringLiteral("Yeşil çay")});
}

} // namespace
