/*
 * Tests the query builder window against a real SQLite database. The fixture creates the tables,
 * the view and the window, and each test then drives the window through its actions, pages and
 * widgets. Message boxes and file dialogs go through the presenter, which answers them and records
 * what was shown. Changing the page matters throughout: entering the SQL page writes the diagram's
 * statement into the editor, and returning to the diagram parses the editor's text.
 */
#include "reports/querybuilder/querydiagram.h"
#include "reports/querybuilder/registerquerybuilder.h"
#include "reports/querybuilder/zdqbuilder.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/formhooks.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/synsqledit.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The period database with the account cards, an order table of our own and a view over
// both; file dialogs answered with the path the test names.
class QBuilderTest : public OfficeMainTest {
protected:
    // The orders 1 to 3 all belong to account 1 and amount to 10.5, 21 and 31.5; later tests count
    // and change these rows.
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        schema.CreateTable(conn, builder, QStringLiteral("TBLCARI"));
        Conn().Execute(QStringLiteral("CREATE TABLE TBLSIPARIS(KARTNO INTEGER PRIMARY KEY, CARIID INTEGER, TUTAR REAL)"));
        Conn().Execute(QStringLiteral("CREATE VIEW VW_SIPARIS AS SELECT S.KARTNO, C.FIRMAADI FROM TBLSIPARIS S "
                                      "JOIN TBLCARI C ON C.KARTNO = S.CARIID"));
        Insert(QStringLiteral("TBLCARI"), {{"KARTNO", 1}, {"FIRMAKODU", "A1"}, {"FIRMAADI", "Firma 1"}, {"DELETED", 0}});
        for (int i = 1; i <= 3; ++i)
            Insert(QStringLiteral("TBLSIPARIS"), {{"KARTNO", i}, {"CARIID", 1}, {"TUTAR", i * 10.5}});
        // The window comes last: the tests read its object tree without refreshing it, so the
        // tables and the view must exist by now.
        form = std::make_unique<TzdQBuilderFrm>(main.get());
        form->show();
    }
    void TearDown() override
    {
        // The window was built on main, so it has to go before the base class takes down its own
        // objects.
        form.reset();
        OfficeMainTest::TearDown();
    }
    // Call this before triggering the action that opens the dialog. The path is captured by value
    // because the handler runs after this function has returned.
    void AnswerFileDialog(const QString& path)
    {
        presenter.OnDialog(QStringLiteral("QFileDialog"), [path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    // Gives each child as "name/kind", so one comparison covers both the caption and the object
    // kind stored under UserRole.
    QStringList TreeGroup(int group) const
    {
        QStringList names;
        const QTreeWidgetItem* node = form->objNames->topLevelItem(group);
        for (int i = 0; i < node->childCount(); ++i)
            names.append(node->child(i)->text(0) + QLatin1Char('/') + node->child(i)->data(0, Qt::UserRole).toString());
        return names;
    }
    void SetEditorText(const QString& sql)
    {
        // The page is changed before the text is set; the other way round the diagram's statement
        // would overwrite it.
        form->qbPage->setCurrentIndex(1);
        form->SynSQLEdit->setPlainText(sql);
    }

    // Null when the diagram has no box for that key, or the box has no list.
    QListWidget* FieldList(const QString& table) const
    {
        auto* box = form->qBuilder->findChild<QWidget*>(QStringLiteral("table_") + table);
        return box ? box->findChild<QListWidget*>(QStringLiteral("fields")) : nullptr;
    }

    std::unique_ptr<TzdQBuilderFrm> form;
};

TEST_F(QBuilderTest, TheWindowOpensOnTheBuilderWithTheDatabaseObjects)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sorgu Oluşturucu"));
    EXPECT_EQ(form->qbPage->currentIndex(), 0);
    // The result page stays hidden until a statement has been run.
    EXPECT_FALSE(form->qbPage->isTabVisible(2));
    EXPECT_EQ(form->qbPage->tabText(0), QStringLiteral("Sorgu"));
    EXPECT_EQ(form->qbPage->tabText(1), QStringLiteral("SQL"));
    EXPECT_EQ(form->qbPage->tabText(2), QStringLiteral("Sonuç"));
    ASSERT_EQ(form->objNames->topLevelItemCount(), 3);
    EXPECT_EQ(form->objNames->topLevelItem(0)->text(0), QStringLiteral("Tablolar"));
    EXPECT_EQ(form->objNames->topLevelItem(1)->text(0), QStringLiteral("Viewler"));
    EXPECT_EQ(form->objNames->topLevelItem(2)->text(0), QStringLiteral("Fonksiyonlar"));
    // The group nodes carry -1, which sets them apart from the objects below them with kinds 1 to
    // 3.
    EXPECT_EQ(form->objNames->topLevelItem(0)->data(0, Qt::UserRole).toInt(), -1);
    EXPECT_EQ(TreeGroup(0), QStringList({QStringLiteral("TBLCARI/1"), QStringLiteral("TBLSIPARIS/1")}));
    EXPECT_EQ(TreeGroup(1), QStringList({QStringLiteral("VW_SIPARIS/2")}));
    EXPECT_TRUE(TreeGroup(2).isEmpty());
    // The lower case spelling shows that the editor's highlighter ignores case.
    EXPECT_TRUE(form->SynSQLEdit->IsTableName(QStringLiteral("tblsiparis")));
    EXPECT_TRUE(form->SynSQLEdit->IsTableName(QStringLiteral("VW_SIPARIS")));

    // An empty key sequence stands for an action without a shortcut.
    const struct {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    } actions[] = {
        {form->cmdExecute, "Çalıştır", QKeySequence(Qt::Key_F9)},
        {form->cmdExecuteOnly, "Sonuçsuz Çalıştır", QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {form->cmdSave, "Sorgu Sakla", {}},
        {form->cmdLoad, "Sorgu Yükle", {}},
        {form->cmdSaveDiagram, "Diagram Sakla", {}},
        {form->cmdLoadDiagram, "Diagram Yükle", {}},
        {form->cmdShowReport, "Raporda Göster", {}},
    };
    for (const auto& a : actions) {
        EXPECT_EQ(a.action->text(), QString::fromUtf8(a.caption));
        EXPECT_EQ(a.action->shortcut(), a.shortcut) << a.caption;
    }
}

TEST_F(QBuilderTest, TwoDroppedTablesLinkedGiveTheSelectAndTheEditorTextReadsBack)
{
    // The places differ from the 20 and 220 the parser would give, so a kept position can be told
    // from a new one further down.
    form->AddDroppedObject(QStringLiteral("TBLCARI"), okTable, {10, 10});
    form->AddDroppedObject(QStringLiteral("TBLSIPARIS"), okTable, {260, 10});
    ASSERT_EQ(form->Builder().Model().tables.size(), 2);
    EXPECT_TRUE(form->Builder().Model().tables[1].fields.contains(QStringLiteral("CARIID")));
    // Dragged from a field of one box onto a field of the other, ticked fields become columns.
    QListWidget* cari = FieldList(QStringLiteral("TBLCARI"));
    QListWidget* siparis = FieldList(QStringLiteral("TBLSIPARIS"));
    ASSERT_TRUE(cari && siparis);
    const QPoint from = cari->visualItemRect(cari->findItems(QStringLiteral("KARTNO"), Qt::MatchExactly)[0]).center();
    const QPoint to = siparis->visualItemRect(siparis->findItems(QStringLiteral("CARIID"), Qt::MatchExactly)[0]).center();
    // The release is sent to the list that took the press, as Qt does while a button is held. Its
    // position is therefore the target's, converted through global coordinates into those of the
    // first list.
    QTest::mousePress(cari->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(cari->viewport(), Qt::LeftButton, {},
                        cari->viewport()->mapFromGlobal(siparis->viewport()->mapToGlobal(to)));
    ASSERT_EQ(form->Builder().Model().links.size(), 1);
    // The lists are looked up again instead of reusing cari and siparis, so the test does not rely
    // on the boxes outliving a change of the links.
    FieldList(QStringLiteral("TBLCARI"))->findItems(QStringLiteral("FIRMAADI"), Qt::MatchExactly)[0]->setCheckState(Qt::Checked);
    FieldList(QStringLiteral("TBLSIPARIS"))->findItems(QStringLiteral("TUTAR"), Qt::MatchExactly)[0]->setCheckState(Qt::Checked);
    const QString expected = QStringLiteral(
        "SELECT TBLCARI.FIRMAADI, TBLSIPARIS.TUTAR\nFROM TBLCARI\n"
        "  INNER JOIN TBLSIPARIS ON TBLCARI.KARTNO = TBLSIPARIS.CARIID");
    EXPECT_EQ(form->CurrentSql(), expected);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("qbuilder")).isEmpty());
    form->qbPage->setCurrentIndex(1);
    EXPECT_EQ(form->SynSQLEdit->toPlainText(), expected);

    // Going back to the diagram parses the extended text. The tables keep their keys and names, so
    // SetSql carries their places over, and the condition reaches both the model and its edit box.
    form->SynSQLEdit->setPlainText(expected + QStringLiteral("\nWHERE TBLSIPARIS.TUTAR > 20"));
    form->qbPage->setCurrentIndex(0);
    EXPECT_EQ(form->Builder().Model().where, QStringLiteral("TBLSIPARIS.TUTAR > 20"));
    EXPECT_EQ(form->Builder().Model().tables[0].position, QPoint(10, 10));  // kept in its place
    EXPECT_EQ(form->qBuilder->whereEdit->text(), QStringLiteral("TBLSIPARIS.TUTAR > 20"));
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(QBuilderTest, OnlyCataloguedNamesReachTheFieldListStatement)
{
    // Counted beforehand so that the check below sees exactly the two boxes of the two refused
    // drops.
    const int shown = int(presenter.Shown().size());
    form->AddDroppedObject(QStringLiteral("TBLCARI; DROP TABLE TBLSIPARIS"), okTable, {});
    form->AddDroppedObject(QStringLiteral("VW_SIPARIS"), okTable, {});  // not a table
    EXPECT_TRUE(form->Builder().Model().tables.isEmpty());
    ASSERT_EQ(presenter.Shown().size(), shown + 2);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    // All three orders are still there, so the DROP inside the name was not carried out.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPARIS")), 3);

    // A name read from the user's text is checked as well: the table stays without fields.
    SetEditorText(QStringLiteral("SELECT X.A FROM \"TBLCARI; DROP TABLE TBLSIPARIS\" X, TBLCARI"));
    // The parser accepts the quoted text as one table name with the alias X. The catalogue does
    // not know it, so that table has no fields, while TBLCARI beside it gets its own.
    form->qbPage->setCurrentIndex(0);
    ASSERT_EQ(form->Builder().Model().tables.size(), 2);
    EXPECT_TRUE(form->Builder().Model().tables[0].fields.isEmpty());
    EXPECT_TRUE(form->Builder().Model().tables[1].fields.contains(QStringLiteral("FIRMAKODU")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPARIS")), 3);
}

// The server's catalogue: functions of any owner, tables and views of "dbo" only; a
// function's fields come from a call with one NULL per parameter.
class FunctionCatalogueTable : public TSQLiteTable {
public:
    // Parameters are looked up in FNPARAMS, an ordinary table the test fills itself, one row per
    // parameter.
    QString FunctionParametersSQL() const override
    {
        return QStringLiteral("SELECT PARAMETER_NAME FROM FNPARAMS WHERE SPECIFIC_NAME = :NAME");
    }
};

// A table with nothing but its name, which is enough for asking for its field list.
QueryTable Named(const QString& name)
{
    QueryTable table;
    table.name = name;
    return table;
}

TEST_F(QBuilderTest, TheCatalogueRowsFillTheGroupsAsTheServerListsThem)
{
    Conn().Execute(QStringLiteral("CREATE TABLE FNPARAMS(SPECIFIC_NAME TEXT, PARAMETER_NAME TEXT)"));
    Conn().Execute(QStringLiteral("INSERT INTO FNPARAMS VALUES ('FN_BAKIYE', '@A'), ('FN_BAKIYE', '@B')"));
    FunctionCatalogueTable dialect;
    // A builder separate from the window's, so its object list holds only the rows added here.
    TQueryBuilder builder(*main->DataMod(), dialect, *form->qbQ, *form->qbSP);
    // The rows vary owner, type and letter case: "Dbo" and "VIEW" must match like their lower case
    // forms, the function of another owner is accepted, and the table of that owner is not.
    const char* const rows[][3] = {
        {"TBLCARI", "dbo", "user table"}, {"VW_X", "Dbo", "VIEW"},        {"FN_BAKIYE", "muhasebe", "table function"},
        {"FN_IC", "dbo", "Inline Function"}, {"TBLDIS", "muhasebe", "user table"}, {"SP_X", "dbo", "stored procedure"},
    };
    for (const auto& row : rows)
        builder.AddCatalogueRow(QLatin1String(row[0]), QLatin1String(row[1]), QLatin1String(row[2]));
    QStringList objects;
    for (const CatalogueObject& o : builder.Objects()) objects.append(o.name + QLatin1Char('/') + QString::number(o.kind));
    EXPECT_EQ(objects, QStringList({QStringLiteral("TBLCARI/1"), QStringLiteral("VW_X/2"), QStringLiteral("FN_BAKIYE/3"),
                                    QStringLiteral("FN_IC/3")}));
    // The names to highlight differ from the objects offered: the procedure SP_X is included, the
    // two functions are not.
    EXPECT_EQ(builder.HighlightedNames(), QStringList({QStringLiteral("TBLCARI"), QStringLiteral("VW_X"), QStringLiteral("SP_X")}));

    QString error;
    // The name is written as the catalogue spells it, and the two parameter rows give two NULLs.
    // The condition 1 = 0 yields the fields without reading rows.
    EXPECT_EQ(builder.FieldListSql(Named(QStringLiteral("fn_bakiye")), &error),
              QStringLiteral("Select * from FN_BAKIYE(NULL, NULL) Where 1 = 0"));
    // The owner prefix is dropped before the name is looked up.
    EXPECT_EQ(builder.FieldListSql(Named(QStringLiteral("dbo.TBLCARI")), &error),
              QStringLiteral("Select * from TBLCARI Where 1 = 0"));
    // For a sub-query the condition is replaced, not added to.
    EXPECT_EQ(builder.FieldListSql(Named(QStringLiteral("select a from t where b = 1")), &error),
              QStringLiteral("select a from t WHERE 1=0"));
    // TBLDIS was refused with its foreign owner above, so it counts as unknown: no statement, only
    // the reason.
    EXPECT_TRUE(builder.FieldListSql(Named(QStringLiteral("TBLDIS")), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Veritabanında böyle bir tablo yok: TBLDIS"));
}

TEST_F(QBuilderTest, AnUnreadableTextSelectsItsTokenUnderTheErrorBox)
{
    SetEditorText(QStringLiteral("SELECT A FROM TBLCARI WHERE"));
    form->qbPage->setCurrentIndex(0);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    // The text is 27 characters long and ends where a condition is expected, so the error lies on
    // the End token and the cursor goes to the very end.
    EXPECT_EQ(form->SynSQLEdit->textCursor().selectionStart(), 27);

    // The misspelt GRUP is no keyword and is read as the alias of TBLCARI. The first word that
    // fits nowhere is therefore BY, and that is what gets selected.
    SetEditorText(QStringLiteral("SELECT A FROM TBLCARI GRUP BY A"));
    form->qbPage->setCurrentIndex(0);
    EXPECT_EQ(form->SynSQLEdit->textCursor().selectedText(), QStringLiteral("BY"));
}

TEST_F(QBuilderTest, RunningFillsTheResultPageReadOnlyUntilEditIsPressed)
{
    form->cmdExecute->trigger();  // nothing to run on an empty diagram
    EXPECT_FALSE(form->qbPage->isTabVisible(2));

    // ORDER BY makes the row with KARTNO 1 the first one, which the editing at the end relies on.
    SetEditorText(QStringLiteral("SELECT KARTNO, TUTAR FROM TBLSIPARIS ORDER BY KARTNO"));
    form->cmdExecute->trigger();
    EXPECT_TRUE(form->qbPage->isTabVisible(2));
    EXPECT_EQ(form->qbPage->currentIndex(), 2);
    ASSERT_EQ(form->resultGrid->View().columns.size(), 2);
    EXPECT_EQ(form->resultGrid->View().columns[1].caption, QStringLiteral("TUTAR"));
    EXPECT_EQ(form->resQ->RecordCount(), 3);
    EXPECT_FALSE(form->resultGrid->Editable());
    EXPECT_FALSE(form->resultGrid->Appendable());
    EXPECT_TRUE(form->btnDuzenle->isEnabled());

    // The closed query serves as the probe: had the second run done anything, it would be active
    // again.
    form->resQ->Close();
    form->cmdExecute->trigger();  // on "Sonuç" there is no current statement
    EXPECT_FALSE(form->resQ->Active());

    form->qbPage->setCurrentIndex(1);
    form->cmdExecute->trigger();
    form->btnDuzenle->click();
    EXPECT_TRUE(form->resultGrid->Editable());
    // Editing is released for existing rows only; adding rows stays off.
    EXPECT_FALSE(form->resultGrid->Appendable());
    EXPECT_FALSE(form->btnDuzenle->isEnabled());
    form->resQ->First();
    form->resQ->Edit();
    form->resQ->FieldByName(QStringLiteral("TUTAR")).SetValue(99.0);
    form->resQ->Post();
    // Read back with a separate statement, which proves that Post reached the table and not just
    // the grid.
    EXPECT_EQ(Value(QStringLiteral("SELECT TUTAR FROM TBLSIPARIS WHERE KARTNO = 1")).toDouble(), 99.0);
}

TEST_F(QBuilderTest, RunningWithoutResultTellsHowItWent)
{
    // One of the three orders goes, so two remain.
    SetEditorText(QStringLiteral("DELETE FROM TBLSIPARIS WHERE KARTNO = 1"));
    form->cmdExecuteOnly->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Tamamlandı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("SQL Çalıştırma Tamamlandı"));
    EXPECT_EQ(presenter.Last().glyph, 140);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPARIS")), 2);

    // The table does not exist. The box keeps the general heading and shows a message that names
    // the table.
    SetEditorText(QStringLiteral("DELETE FROM YOKTABLO"));
    form->cmdExecuteOnly->trigger();
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOKTABLO")));
}

TEST_F(QBuilderTest, SqlAndDiagramFilesRoundTrip)
{
    const QString sqlPath = pathInProgramFolder(QStringLiteral("sorgu.sql"));
    // The comment and the final line break are there to show that the file takes the editor's text
    // as it is, not the statement rebuilt from the model.
    const QString text = QStringLiteral("SELECT C.FIRMAADI\nFROM TBLCARI C\n-- bir not\n");
    SetEditorText(text);
    AnswerFileDialog(sqlPath);
    form->cmdSave->trigger();
    QFile saved(sqlPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), text);

    // Loaded while the diagram is shown, the builder reads it again.
    form->qbPage->setCurrentIndex(0);
    // Emptied by hand, so the table found after loading can only come from the file.
    form->Builder().Model().Clear();
    AnswerFileDialog(sqlPath);
    form->cmdLoad->trigger();
    EXPECT_EQ(form->SynSQLEdit->toPlainText(), text);
    ASSERT_EQ(form->Builder().Model().tables.size(), 1);
    EXPECT_EQ(form->Builder().Model().tables[0].alias, QStringLiteral("C"));

    const QString diagramPath = pathInProgramFolder(QStringLiteral("sorgu.dgr"));
    // Moved away from the parser's (20, 20), so the place checked below must have been read from
    // the diagram file.
    form->Builder().Model().tables[0].position = {300, 40};
    AnswerFileDialog(diagramPath);
    form->cmdSaveDiagram->trigger();
    form->Builder().Model().Clear();
    AnswerFileDialog(diagramPath);
    form->cmdLoadDiagram->trigger();
    // The comment is gone: Scan skips comments and the model has no place for them.
    EXPECT_EQ(form->Builder().Model().Sql(), QStringLiteral("SELECT C.FIRMAADI\nFROM TBLCARI C"));
    EXPECT_EQ(form->Builder().Model().tables[0].position, QPoint(300, 40));
    // The window has the field list again after loading, without any further call.
    EXPECT_TRUE(form->Builder().Model().tables[0].fields.contains(QStringLiteral("FIRMAKODU")));

    presenter.OnDialog(QStringLiteral("QFileDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    form->cmdLoad->trigger();  // a cancelled dialog changes nothing
    // The editor shows the statement written from the model by now, no longer the text with the
    // note.
    EXPECT_EQ(form->SynSQLEdit->toPlainText(), QStringLiteral("SELECT C.FIRMAADI\nFROM TBLCARI C"));
}

// Ten columns are used because the default layout has no limit: the last starts at 9 * 105 = 945,
// beyond the header's width of 800.
TEST_F(QBuilderTest, ShowingInAReportPlacesAPairOfMemosPerFieldAndOpensTheDesigner)
{
    TReport* designed = nullptr;
    // The hook is shared by the whole program, so it is put back right after the trigger and
    // before the first ASSERT, which could leave the test early.
    const auto saved = FormHooks().designReport;
    FormHooks().designReport = [&](TReport& report) { designed = &report; };
    QStringList fields;
    // Both places of %1 take the same number, which gives "1 AS ALAN1" and so on. The aliases
    // become the field names.
    for (int i = 1; i <= 10; ++i) fields.append(QStringLiteral("%1 AS ALAN%1").arg(i));
    SetEditorText(QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM TBLCARI"));
    form->cmdShowReport->trigger();
    FormHooks().designReport = saved;

    ASSERT_EQ(designed, &form->Report());
    TReport& report = form->Report();
    ASSERT_EQ(report.Datasets().size(), 1);
    EXPECT_EQ(report.Datasets()[0]->Name(), QStringLiteral("KullaniciQ"));
    EXPECT_EQ(report.Datasets()[0]->UserName(), QStringLiteral("Alanlar"));
    EXPECT_EQ(report.dataPage.name, QStringLiteral("ZDData"));
    ASSERT_EQ(report.Pages().size(), 1);
    EXPECT_EQ(report.Pages()[0]->name, QStringLiteral("SAYFA"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("BASLIK"))->text, QStringLiteral("Brumelka Kullanıcı Tanımlı Sorgu Raporu"));
    EXPECT_EQ(report.FindBand(QStringLiteral("MASTERDATA"))->dataset, QStringLiteral("KullaniciQ"));
    for (int i = 0; i < 10; ++i) {
        const QString field = QStringLiteral("ALAN%1").arg(i + 1);
        const ReportMemo* head = report.FindMemo(field + QStringLiteral("BASLIK"));
        const ReportMemo* view = report.FindMemo(field + QStringLiteral("VIEW"));
        ASSERT_TRUE(head && view) << field.toStdString();
        EXPECT_EQ(head->Rect(), QRectF(i * 105, 75, 100, 20));
        EXPECT_TRUE(head->font.bold());
        EXPECT_EQ(view->Rect(), QRectF(i * 105, 0, 100, 20));
        EXPECT_EQ(view->text, QStringLiteral("[Alanlar.\"%1\"]").arg(field));
    }
    // The three fixed objects are the title, the date and the line; each field adds one caption.
    EXPECT_EQ(report.FindBand(QStringLiteral("HEADER"))->objects.size(), 3u + 10u);
    EXPECT_EQ(report.FindMemo(QStringLiteral("FOOTERSAYFA"))->text, QStringLiteral("Sayfa:  [Page#] / [TotalPages#]"));
}

TEST_F(QBuilderTest, TheOperationHookOpensTheWindowModally)
{
    // Cleared first, so that finding it set afterwards proves the registration did it.
    OperationHooks().ShowQueryBuilder = nullptr;
    RegisterQueryBuilder();
    ASSERT_TRUE(OperationHooks().ShowQueryBuilder);
    QString caption;
    // The handler takes the place of the user: it notes the title and closes the dialog, without
    // which the modal call would not return.
    presenter.OnDialog(QStringLiteral("zdQBuilderFrm"), [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        return int(QDialog::Accepted);
    });
    OperationHooks().ShowQueryBuilder();
    EXPECT_EQ(caption, QStringLiteral("Sorgu Oluşturucu"));
}

}  // namespace
