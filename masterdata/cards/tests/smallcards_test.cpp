/*
 * Tests the small card lists and editors together, from the list action through the editor to the
 * stored row. A list opens its editor modally, so a test first leaves a handler with the
 * presenter; ShowEditDialog then runs it, and the handler types, clicks and gives the dialog's
 * result back. Afterwards the test reads the card table, the log and the reserved numbers by SQL.
 * Colours and sizes share one parameterised test, while warehouses and fixed assets have their own
 * because their rules differ.
 */
#include "masterdata/cards/smallcardedit.h"
#include "masterdata/cards/smallcardlist.h"
#include "masterdata/cards/smallcards.h"
#include "masterdata/cards/tests/cardsfixture.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/pickers.h"
#include "framework/operations/selectform.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Makes FormShow callable from the tests and takes over the constructor unchanged.
class TestList : public TsmallCardListForm {
public:
    using TsmallCardListForm::FormShow;
    using TsmallCardListForm::TsmallCardListForm;
};

// The class name must belong to a known type, as the result of FindSmallCard is dereferenced at
// once. FormShow is called by hand after show(), so that the list is ready when the test gets it.
std::unique_ptr<TestList> ShownList(const char* listClass)
{
    auto list = std::make_unique<TestList>(*FindSmallCard(QLatin1String(listClass)));
    list->show();
    list->FormShow();
    return list;
}

class SmallCardTest : public CardsTest {
protected:
    // The editor of the dialog's object name is shown, given the handler and answered.
    void OnEditor(const QString& objectName, std::function<void(TsmallCardEditForm&)> handler)
    {
        // The handler is captured by value because it runs later, after OnEditor has returned.
        // What a test's own lambda captures by reference must still exist when the editor opens.
        presenter.OnDialog(objectName, [handler](QDialog& dialog) {
            auto& editor = static_cast<TsmallCardEditForm&>(dialog);
            // The editor has to be visible, since UpdateSaveButtons does nothing while the OK
            // button is hidden.
            editor.show();
            handler(editor);
            // Hands back what the handler's click or reject() left as the result, so the caller
            // sees a real save or cancel.
            return editor.result();
        });
    }
    // Gives nullptr for a field shown by another control, such as a date or a memo, and for one
    // the type does not have.
    static TcxDBTextEdit* Text(TsmallCardEditForm& editor, const char* field)
    {
        return qobject_cast<TcxDBTextEdit*>(editor.FieldEditor(QLatin1String(field)));
    }
};

// Covers both class names of the four types, and that the object name is the class name without
// its "T", on which the dialog handlers rely.
TEST_F(SmallCardTest, EveryListAndEditorIsReachableByItsClassName)
{
    for (const char* name : {"TDepoListForm", "TdepoEditForm", "TrenklerFrm", "TrenkEditFrm", "TBedenlerFrm",
                             "TBedenEditFrm", "TdemirbasListesi", "TdemirbasEditFrm"}) {
        std::unique_ptr<QWidget> form(CreateFormOfClass(QLatin1String(name), nullptr));
        ASSERT_TRUE(form) << name;
        EXPECT_EQ(QStringLiteral("T") + form->objectName(), QLatin1String(name));
    }
}

// With card 4 stored, the new card is given number 5, which is held in IDRESERV while the editor
// is open. The module number happens to be 5 as well, so the two fives in the queries below mean
// different things.
TEST_F(SmallCardTest, AWarehouseIsSavedOnlyWithACodeUnderItsReservedNumberAndTheNumberIsReleased)
{
    Insert("TBLDEPOLAR", {{"KARTNO", 4}, {"KOD", "MERKEZ"}, {"DELETED", 0}});
    auto list = ShownList("TDepoListForm");
    OnEditor(QStringLiteral("depoEditForm"), [&](TsmallCardEditForm& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Depo Detayları"));
        EXPECT_EQ(Text(editor, "KARTNO")->text(), QStringLiteral("5"));
        EXPECT_TRUE(Text(editor, "KARTNO")->isReadOnly());
        EXPECT_EQ(Count("Select COUNT(*) from IDRESERV Where KARTNO = 5 AND MODULID = 5"), 1);
        EXPECT_FALSE(editor.okButton->isEnabled());
        // Called directly and so past the disabled button: the save itself must refuse a card
        // without a code.
        EXPECT_FALSE(editor.SaveAndClose());
        // Typed in small letters, but KOD is an UpperText field, so "SUBE" is what the table must
        // hold.
        QTest::keyClicks(Text(editor, "KOD"), QStringLiteral("sube"));
        QTest::keyClicks(editor.FieldEditor(QStringLiteral("ACIKLAMA")), QStringLiteral("Sube deposu"));
        EXPECT_TRUE(editor.okButton->isEnabled());
        EXPECT_FALSE(SaveScreenshot(editor, QStringLiteral("warehouse-editor")).isEmpty());
        editor.okButton->click();
    });
    ASSERT_TRUE(list->ShowEditDialog(QStringLiteral("TdepoEditForm"), edAdd));
    const auto rows =
        Conn().Fetch(QStringLiteral("Select KOD, ACIKLAMA, DELETED, KAYITTARIHI from TBLDEPOLAR Where KARTNO = 5")).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("SUBE"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Sube deposu"));
    // The 0 is one of the type's first values; without it the list, which selects DELETED = 0,
    // would not show the card.
    EXPECT_EQ(rows[0][2].toInt(), 0);
    EXPECT_FALSE(rows[0][3].isNull());
    // The reservation of 5 must be gone once the card itself holds the number.
    EXPECT_EQ(Count("Select COUNT(*) from IDRESERV"), 0);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG Where MODUL = 5 AND KAYITNO = 5 AND ISLEM = 1"), 1);
    // "MERKEZ" and the new card: the list has read its rows again after the save.
    EXPECT_EQ(list->mainQ->RecordCount(), 2);
    EXPECT_FALSE(SaveScreenshot(*list, QStringLiteral("warehouse-list")).isEmpty());
}

// Of three warehouses the second is deleted. Its row must stay with DELETED = 1, and both the list
// and the picker must be left with the other two.
TEST_F(SmallCardTest, ADeletedWarehouseKeepsItsRowAndIsOfferedNeitherByTheListNorByThePicker)
{
    for (int kartNo : {1, 2, 3})
        Insert("TBLDEPOLAR", {{"KARTNO", kartNo}, {"KOD", QStringLiteral("D%1").arg(kartNo)}, {"DELETED", 0}});
    auto list = ShownList("TDepoListForm");
    list->mainQ->Locate(QStringLiteral("KARTNO"), {2});
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    EXPECT_EQ(Value("Select DELETED from TBLDEPOLAR Where KARTNO = 2").toInt(), 1);
    EXPECT_EQ(list->mainQ->RecordCount(), 2);
    QStringList offered;
    bool addOpensTheEditor = false;
    // Rejected at once, as the test asks only whether the picker's add action opens this editor.
    presenter.OnDialog(QStringLiteral("depoEditForm"), [&](QDialog&) {
        addOpensTheEditor = true;
        return int(QDialog::Rejected);
    });
    // Both handlers are in place before SelectDepo is called, because the picker runs inside that
    // call and the editor inside the picker.
    presenter.OnDialog(QStringLiteral("TselectForm"), [&](QDialog& dialog) {
        auto& form = static_cast<TselectForm&>(dialog);
        for (form.Query().First(); !form.Query().Eof(); form.Query().Next())
            offered << form.Query().FieldByName(QStringLiteral("KOD")).AsString();
        form.AddNewRecord();
        return int(QDialog::Rejected);
    });
    TSelectID depo;
    SelectDepo(QString(), depo, true);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("D1"), QStringLiteral("D3")}));
    EXPECT_TRUE(addOpensTheEditor);
}

// Colours and sizes differ only in their table, module and texts.
struct CodeCardCase {
    const char* listClass;
    const char* editorName;
    const char* table;
    int module;
};

class CodeCardTest : public SmallCardTest, public testing::WithParamInterface<CodeCardCase> {};

// Takes one source row through three steps that build on each other: copied, edited, deleted.
// After each step the other row is checked too, so a change that hits the wrong row is noticed.
TEST_P(CodeCardTest, ACopyIsANewRowAndTheSourceStaysAnEditChangesItAndADeleteRemovesIt)
{
    const CodeCardCase& c = GetParam();
    const QString table = QLatin1String(c.table);
    Insert(table, {{"KOD", "K1"}, {"ACIKLAMA", "Birinci"}});
    const int source = Value("Select ID from " + table).toInt();
    auto list = ShownList(c.listClass);
    OnEditor(QLatin1String(c.editorName), [&](TsmallCardEditForm& editor) {
        EXPECT_EQ(Text(editor, "KOD")->text(), QStringLiteral("K1"));
        // The copy opens with the source's code, so it is selected first; otherwise "k2" would be
        // added to "K1" instead of replacing it.
        Text(editor, "KOD")->selectAll();
        QTest::keyClicks(Text(editor, "KOD"), QStringLiteral("k2"));
        editor.okButton->click();
    });
    ASSERT_TRUE(list->ShowEditDialog(QLatin1String(FindSmallCard(QLatin1String(c.listClass))->editClass), edCopy));
    EXPECT_EQ(Column("Select KOD from " + table + " Order By ID"), (QStringList{"K1", "K2"}));
    // The copy was inserted last and so has the highest ID.
    const int copy = Value("Select MAX(ID) from " + table).toInt();
    EXPECT_NE(copy, source);
    // These tables have no card number, so the log entry must carry the ID of the new row; finding
    // the source's ID here would mean the wrong card was logged.
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) from TBLLOG Where MODUL = %1 AND KAYITNO = %2 AND ISLEM = 1")
                        .arg(c.module)
                        .arg(copy)),
              1);

    // Goes back to the source explicitly, so that the edit does not depend on where the list
    // stands after the copy.
    list->mainQ->Locate(QStringLiteral("ID"), {source});
    OnEditor(QLatin1String(c.editorName), [&](TsmallCardEditForm& editor) {
        // Typed without selecting, so " renk" joins the text already there and gives "Birinci
        // renk".
        QTest::keyClicks(editor.FieldEditor(QStringLiteral("ACIKLAMA")), QStringLiteral(" renk"));
        editor.okButton->click();
    });
    ASSERT_TRUE(list->ShowEditDialog(QLatin1String(FindSmallCard(QLatin1String(c.listClass))->editClass), edEdit));
    EXPECT_EQ(Value(QStringLiteral("Select ACIKLAMA from %1 Where ID = %2").arg(table).arg(source)).toString(),
              QStringLiteral("Birinci renk"));
    EXPECT_EQ(Count("Select COUNT(*) from " + table), 2);

    list->mainQ->Locate(QStringLiteral("ID"), {source});
    presenter.QueueAnswer(0);
    list->DeleteRecord();
    // Unlike a warehouse, the row is really gone and "K2" alone remains.
    EXPECT_EQ(Column("Select KOD from " + table), QStringList{"K2"});
    EXPECT_EQ(list->mainQ->RecordCount(), 1);
}

// The module numbers must match those of the card types, as the log entries are looked up by them.
INSTANTIATE_TEST_SUITE_P(ColoursAndSizes, CodeCardTest,
                         testing::Values(CodeCardCase{"TrenklerFrm", "renkEditFrm", "TBLRENKLER", 51},
                                         CodeCardCase{"TBedenlerFrm", "BedenEditFrm", "TBLBEDENLER", 103}));

// STOKNO is never typed, so what is stored comes from the type's first value: an empty text, which
// is not the same as Null.
TEST_F(SmallCardTest, ANewFixedAssetStartsWithAnEmptyStockNumberAndIsRemovedByADelete)
{
    auto list = ShownList("TdemirbasListesi");
    OnEditor(QStringLiteral("demirbasEditFrm"), [&](TsmallCardEditForm& editor) {
        EXPECT_TRUE(qobject_cast<TcxDBDateEdit*>(editor.FieldEditor(QStringLiteral("FATURATARIHI"))));
        EXPECT_TRUE(qobject_cast<TcxDBMemo*>(editor.FieldEditor(QStringLiteral("TANIMI"))));
        EXPECT_TRUE(editor.mainQ->FieldByName(QStringLiteral("STOKNO")).AsString().isEmpty());
        // Tells the empty text apart from a Null, which the check above is not meant to decide.
        EXPECT_FALSE(editor.mainQ->FieldByName(QStringLiteral("STOKNO")).IsNull());
        QTest::keyClicks(editor.FieldEditor(QStringLiteral("CINSI")), QStringLiteral("Masa"));
        editor.okButton->click();
    });
    ASSERT_TRUE(list->ShowEditDialog(QStringLiteral("TdemirbasEditFrm"), edAdd));
    const auto rows = Conn().Fetch(QStringLiteral("Select ID, STOKNO, CINSI from TBLDEMIRBAS")).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], QVariant(QString()));
    EXPECT_EQ(rows[0][1].toString(), QString());
    EXPECT_FALSE(rows[0][1].isNull());
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Masa"));
    // A Null key and an empty one are both answered with true and must leave the table alone, as
    // the count of 1 below confirms.
    EXPECT_TRUE(list->DeleteRecordData(QVariant()));
    EXPECT_TRUE(list->DeleteRecordData(QString()));
    EXPECT_EQ(Count("Select COUNT(*) from TBLDEMIRBAS"), 1);
    EXPECT_TRUE(list->DeleteRecordData(rows[0][0]));
    EXPECT_EQ(Count("Select COUNT(*) from TBLDEMIRBAS"), 0);
}

// Makes the working copy refuse updates after the user has typed, to check that a failing save
// neither closes the editor nor loses the input.
TEST_F(SmallCardTest, AFixedAssetWhoseRowCannotBePostedIsNotSavedAndTheEditorStaysOpen)
{
    auto list = ShownList("TdemirbasListesi");
    OnEditor(QStringLiteral("demirbasEditFrm"), [&](TsmallCardEditForm& editor) {
        QTest::keyClicks(editor.FieldEditor(QStringLiteral("CINSI")), QStringLiteral("Masa"));
        // The trigger sits on the editor's working table, not on TBLDEMIRBAS, so the failure comes
        // when the typed row is posted, before the card table is reached.
        Conn().Execute(QStringLiteral("CREATE TEMP TRIGGER NOPOST BEFORE UPDATE ON ")
                       + editor.GetTempTableName(QStringLiteral("EditTempTable"))
                       + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END"));
        editor.okButton->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı"))) << presenter.Last().text.toStdString();
        // The typed text must still be there, so that the user can try again.
        EXPECT_EQ(editor.mainQ->FieldByName(QStringLiteral("CINSI")).AsString(), QStringLiteral("Masa"));
        // The refused save left the editor open, so the handler has to end it; ShowEditDialog then
        // reports false.
        editor.reject();
    });
    EXPECT_FALSE(list->ShowEditDialog(QStringLiteral("TdemirbasEditFrm"), edAdd));
    EXPECT_EQ(Count("Select COUNT(*) from TBLDEMIRBAS"), 0);
}

}  // namespace
