/*
 * Drives the search window over a small card table and checks the statements it builds, the input
 * it refuses and the result it returns. Every test but the last opens the window through Form();
 * Enter() then fills filter rows and RunSearch() is called directly. Messages and dialogs go to
 * the fixture's presenter, so answers and dialog handlers must be set before the call that needs
 * them. The last test calls GetSearchCondition, which opens the window itself, and checks what it
 * passes in and out.
 */
#include "framework/forms/tests/formfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/lists/findcondition.h"
#include "framework/lists/findform.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class FindFormTest : public FormRootTest {
protected:
    void SetUp() override
    {
        // Conn() goes through the base fixture's main window, so the base set-up has to run before
        // the table is made.
        FormRootTest::SetUp();
        using namespace schema;
        CreateTables(Conn(), {TableDef(QStringLiteral("TBLDENEMEKART"),
                                       {AutoInc("ID"), Int("KARTNO"), Text("KOD", 20), Text("ADI", 50), Decimal("FIYAT"),
                                        DateTime("KAYITTARIHI"), Int("DELETED")})});
        // The cards differ in every searched column, so one criterion can single out one card:
        // only card 3 is dated after 10 March 2026. Its code holds a quote, which shows whether
        // the window doubles it in the SQL.
        for (const char* sql : {
                 "INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT, KAYITTARIHI) VALUES(1, 'K1', 'Kalem', 12.5, '2026-03-02 00:00:00')",
                 "INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT, KAYITTARIHI) VALUES(2, 'K2', 'Silgi', 3, '2026-03-05 00:00:00')",
                 "INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, FIYAT, KAYITTARIHI) VALUES(3, 'O''NEIL', 'Defter', 40, '2026-04-01 00:00:00')",
             })
            Conn().Execute(QString::fromUtf8(sql));
    }
    Connection& Conn() { return main->DataMod()->conn(); }
    // Opens a window for the card table. The fields are filled before show(), because opening the
    // window turns them into the filter rows and FSearchSQL. Each caption list runs parallel to
    // its field list, so an entry added to one needs its partner in the other.
    std::unique_ptr<TFindForm> Form(TFindType type = ftAll)
    {
        auto form = std::make_unique<TFindForm>(main.get());
        form->FFindType = type;
        form->FTableName = QStringLiteral("TBLDENEMEKART");
        form->FFilteredFields = QStringLiteral("KOD;ADI;FIYAT;KAYITTARIHI");
        form->FFilteredCaptions = QStringLiteral("Kod;Adı;Fiyat;Kayıt Tarihi");
        form->FSelectListFields = QStringLiteral("KARTNO;KOD;ADI");
        form->FSelectListCaptions = QStringLiteral("No;Kod;Adı");
        form->FIndexField = QStringLiteral("KARTNO");
        form->FSelectSQL = QStringLiteral("Select KARTNO, KOD, ADI, FIYAT, KAYITTARIHI From TBLDENEMEKART");
        form->FSearchOrderBy = QStringLiteral("KARTNO");
        form->show();
        return form;
    }
    // Fills in the filter row of one field, as a user would in the grid; a second call for the
    // same field replaces the earlier value. ASSERT_TRUE leaves only this helper, so with an
    // unknown field the calling test records a failure but runs on.
    static void Enter(TFindForm& form, const QString& field, const QString& op, const QString& value)
    {
        TQuery& q = *form.filterQ;
        ASSERT_TRUE(q.Locate(QStringLiteral("FIELDNAME"), {field}));
        q.Edit();
        q.FieldByName(QStringLiteral("OPERAND")).SetValue(op);
        q.FieldByName(QStringLiteral("RETVALUE")).SetValue(value);
        q.Post();
    }
    // Counts the cards straight from the table, to prove that a refused DELETE did not run.
    int Cards() { return Conn().Fetch(QStringLiteral("SELECT COUNT(*) FROM TBLDENEMEKART")).rows.front().value(0).toInt(); }
};

TEST_F(FindFormTest, OpeningCopiesTheRowsAndTypesTheFields)
{
    auto form = Form();
    QStringList rows;
    for (form->filterQ->First(); !form->filterQ->Eof(); form->filterQ->Next())
        rows << form->filterQ->FieldByName(QStringLiteral("FIELDNAME")).AsString() + u'/'
                    + form->filterQ->FieldByName(QStringLiteral("FIELDTYPE")).AsString() + u'/'
                    + form->filterQ->FieldByName(QStringLiteral("OPERAND")).AsString();
    // One row per entry of FFilteredFields, in that order. The type number comes from the column
    // in the database: 0 for the texts, 2 for the decimal price, 3 for the date. Each row starts
    // with the operator "İçerir".
    EXPECT_EQ(rows, (QStringList{"KOD/0/İçerir", "ADI/0/İçerir", "FIYAT/2/İçerir", "KAYITTARIHI/3/İçerir"}));
    EXPECT_EQ(form->FSearchSQL, QStringLiteral("Select * from (") + form->FSelectSQL + QStringLiteral(") AS FINDDB"));
    // Page 2 holds the typed SQL statement; it is offered here but hidden in ftWhere mode.
    EXPECT_TRUE(form->pages->isTabVisible(2));
    SaveScreenshot(*form, QStringLiteral("findform"));
}

TEST_F(FindFormTest, FilterStatementAndItsRefusals)
{
    auto form = Form();
    // No filter row has a value yet, so the search text is followed by the order alone.
    EXPECT_EQ(form->BuildStatement(), form->FSearchSQL + QStringLiteral(" ORDER BY KARTNO"));
    Enter(*form, QStringLiteral("KOD"), QStringLiteral("Eşittir"), QStringLiteral("O'NEIL"));
    Enter(*form, QStringLiteral("FIYAT"), QStringLiteral("Başlar"), QStringLiteral("5"));
    // The rows are joined with AND in field order. "Başlar" on the price means less than, hence
    // FIYAT < 5.
    EXPECT_EQ(form->BuildStatement(),
              form->FSearchSQL + QStringLiteral(" Where (KOD = 'O''NEIL') AND (FIYAT < 5) ORDER BY KARTNO"));
    // Overwrites the price row only; the valid KOD criterion stays, and the one bad value is
    // enough to refuse the whole search.
    Enter(*form, QStringLiteral("FIYAT"), QStringLiteral("Eşittir"), QStringLiteral("5; DROP TABLE X"));
    EXPECT_FALSE(form->RunSearch());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
    // A refusal leaves the window open, so the input can be corrected.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FindFormTest, OneMatchIsTheResultWithoutAPicker)
{
    auto form = Form();
    // The cards are dated 2 March, 5 March and 1 April, so this leaves card 3 alone.
    Enter(*form, QStringLiteral("KAYITTARIHI"), QStringLiteral("Büyük"), QStringLiteral("10.03.2026"));
    ASSERT_TRUE(form->RunSearch());
    // Result() is the window's own value, the FIndexField column of the row found; result() below
    // is the closing code of QDialog.
    EXPECT_EQ(form->Result().toInt(), 3);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The selection window is for several matches; with a single one it must not open.
    EXPECT_FALSE(presenter.DialogsRun().contains(QStringLiteral("zd::TselectForm")));
}

TEST_F(FindFormTest, WhereModeReturnsOnlyTheCondition)
{
    auto form = Form(ftWhere);
    EXPECT_FALSE(form->pages->isTabVisible(2));
    Enter(*form, QStringLiteral("ADI"), QStringLiteral("Başlar"), QStringLiteral("Ka"));
    ASSERT_TRUE(form->RunSearch());
    // The condition comes back in its brackets but without "Where", so the caller can place it in
    // a statement of its own.
    EXPECT_EQ(form->FGeneratedSQL, QStringLiteral("(ADI LIKE 'Ka%')"));
}

TEST_F(FindFormTest, TheSqlPageRunsOneReadOnlyQueryOnly)
{
    auto form = Form();
    form->pages->setCurrentIndex(2);
    // The second text begins with a valid SELECT, so the check has to see the whole text and not
    // just its start.
    for (const char* sql : {"DELETE FROM TBLDENEMEKART", "SELECT 1; DELETE FROM TBLDENEMEKART"}) {
        form->sqlText->setPlainText(QString::fromLatin1(sql));
        EXPECT_FALSE(form->RunSearch()) << sql;
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
    }
    // The refusal has to come before anything is executed, so all three cards are still there.
    EXPECT_EQ(Cards(), 3);
    EXPECT_TRUE(form->isVisible());

    // Enter is a line break of the statement, not the next control.
    form->sqlText->clear();
    // A widget gets the keyboard focus only in the active window, so this has to come before
    // setFocus().
    form->activateWindow();
    form->sqlText->setFocus();
    QTest::keyClicks(form->sqlText, QStringLiteral("SELECT 1"));
    QTest::keyClick(form->sqlText, Qt::Key_Return);
    EXPECT_EQ(form->sqlText->toPlainText(), QStringLiteral("SELECT 1\n"));
    // The closing semicolon is accepted. The statement returns one row, so its KARTNO becomes the
    // result without a picker, as with the filter page.
    form->sqlText->setPlainText(QStringLiteral("SELECT KARTNO, KOD, ADI FROM TBLDENEMEKART WHERE KARTNO = 2;"));
    ASSERT_TRUE(form->RunSearch());
    EXPECT_EQ(form->Result().toInt(), 2);
}

TEST_F(FindFormTest, NoMatchOffersANewCard)
{
    // The editor is registered under the name that FEditFormClass carries below; the window knows
    // it only by that name.
    RegisterFormClass(QStringLiteral("TYeniKart"), [](QWidget* owner) -> QWidget* {
        auto* editor = new TbaseEditDialog(owner);
        editor->setObjectName(QStringLiteral("yeniKart"));
        return editor;
    });
    // Plays a user who saves a new card and confirms. The insert sits in the handler because the
    // search must first find nothing, or the offer to add a card would not come up.
    presenter.OnDialog(QStringLiteral("yeniKart"), [this](QDialog&) {
        Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI) VALUES(9, 'YENI', 'Yeni Kart')"));
        return int(QDialog::Accepted);
    });
    auto form = Form();
    Enter(*form, QStringLiteral("ADI"), QStringLiteral("Eşittir"), QStringLiteral("Yeni Kart"));
    // Queued first, because the question is asked and answered inside RunSearch().
    presenter.QueueAnswer(1);  // "Tekrar Deneyin" without adding
    EXPECT_FALSE(form->RunSearch());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Seçim"));

    // The criterion entered above is still in its row, so this search looks for the same name. It
    // finds nothing, the answer opens the editor, and the card added there, number 9, becomes the
    // result.
    form->FAddNewValue = true;
    form->FEditFormClass = QStringLiteral("TYeniKart");
    presenter.QueueAnswer(0);  // "Evet"
    ASSERT_TRUE(form->RunSearch());
    EXPECT_TRUE(form->NewValueAdded());
    EXPECT_EQ(form->Result().toInt(), 9);
}

TEST_F(FindFormTest, ClosingDropsBothTemporaryTables)
{
    auto form = Form();
    // sqlite_temp_master lists the temporary tables of its own connection only, so the count must
    // use the connection the window works on.
    const auto tables = [&] { return Conn().Fetch(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'"))
                                  .rows.front().value(0).toInt(); };
    EXPECT_EQ(tables(), 2);
    // close() alone has to drop the tables; the form object lives on until the end of the test.
    form->close();
    EXPECT_EQ(tables(), 0);
}

TEST_F(FindFormTest, TheSearchConditionCallHandsItsListsToTheWindowInWhereMode)
{
    struct Case {
        const char* name;
        bool withCaptions;
        bool accept;
    };
    const Case cases[] = {{"captions given", true, true}, {"captions left out", false, true}, {"cancelled", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFindForm* seen = nullptr;
        // Starts with a text no case expects, so a handler that never ran can't pass for captions
        // left empty.
        QString captions = QStringLiteral("not shown");
        // The handler refers to variables of this round, so it is registered again in each round.
        presenter.OnDialog(QStringLiteral("TFindForm"), [&](QDialog& dialog) {
            seen = &static_cast<TFindForm&>(dialog);
            EXPECT_EQ(seen->FFindType, ftWhere);
            // The blank after the semicolon tells this list from the "KOD;ADI" argument next to
            // it, so mixing up the two would show.
            EXPECT_EQ(seen->FSelectListFields, QStringLiteral("KOD; ADI"));
            EXPECT_EQ(seen->FFilteredCaptions, QStringLiteral("Kod;Adı"));
            captions = seen->FSelectListCaptions;
            // Written even when the dialog is then rejected: the caller's text must depend on the
            // closing code and not on this field.
            seen->FGeneratedSQL = QStringLiteral("(ADI LIKE 'Ka%')");
            return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
        });
        // An earlier condition, to show that a cancelled search empties the variable.
        QString where = QStringLiteral("eski koşul");
        // Both calls pass the same values except for the last argument, which the second leaves to
        // its default; the captions must then arrive empty.
        const bool ok = c.withCaptions
                            ? GetSearchCondition(QStringLiteral("TBLDENEMEKART"), QString(), QStringLiteral("DELETED = 0"),
                                                 where, QStringLiteral("KARTNO"), QStringLiteral("KOD"),
                                                 QStringLiteral("Kod;Adı"), QStringLiteral("KOD;ADI"),
                                                 QStringLiteral("KOD; ADI"), QStringLiteral("Kart Kodu;Kart Adı"))
                            : GetSearchCondition(QStringLiteral("TBLDENEMEKART"), QString(), QStringLiteral("DELETED = 0"),
                                                 where, QStringLiteral("KARTNO"), QStringLiteral("KOD"),
                                                 QStringLiteral("Kod;Adı"), QStringLiteral("KOD;ADI"),
                                                 QStringLiteral("KOD; ADI"));
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(captions, c.withCaptions ? QStringLiteral("Kart Kodu;Kart Adı") : QString());
        EXPECT_EQ(ok, c.accept);
        EXPECT_EQ(where, c.accept ? QStringLiteral("(ADI LIKE 'Ka%')") : QString()) << "the old text is never kept";
    }
}

}  // namespace
