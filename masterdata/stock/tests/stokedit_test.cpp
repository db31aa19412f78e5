/*
 * Drives the stock card editor through its widgets and datasets and checks what it shows and what
 * it stores. A typical test seeds cards, opens an editor, changes fields or units, and then reads
 * either the editor's unit work table or the database. The presenter answers dialogs and
 * questions, so each reply has to be set up before the action that raises it. Several tests also
 * follow the number reservations in IDRESERV, which are held while a new card is open and are gone
 * once it is saved or closed.
 */
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/core/userrights.h"
#include "framework/forms/pictureedit.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/birimedit.h"
#include "masterdata/stock/stokedit.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "masterdata/stock/zddm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Serves twice: as the module of the unit rights, and as the MODULID under which unit numbers are
// reserved in IDRESERV.
constexpr int kBirimModul = 8;
// The right on this module decides whether the ALISFIYATI1 column of the unit grid is visible and
// editable.
constexpr int kAlisFiyatModul = 26;

// Adds the card tables and full rights to the stock fixture, along with helpers that work on an
// open editor. Set and Get go through the editor's main dataset, so they see unsaved values, while
// Reserved and Units query tables.
class StokEditTest : public StockTest {
protected:
    void SetUp() override
    {
        // The base goes first: the two calls after it need the database connection and a signed-in
        // user.
        StockTest::SetUp();
        CreateCardTables();
        GiveRights(RightAll, RightAll);
    }
    void GiveRights(int birim, int alis)
    {
        // The list is rebuilt from nothing on each call, so rights from an earlier case cannot
        // linger. Module 2 keeps full rights whatever is passed, which limits a narrowed case to
        // units and purchase prices.
        App().activeUser->RightList().Reset();
        App().activeUser->RightList().AddRight(2, RightAll);
        App().activeUser->RightList().AddRight(kBirimModul, birim);
        App().activeUser->RightList().AddRight(kAlisFiyatModul, alis);
    }
    std::unique_ptr<TstokKartEditDialog> Editor(TEditType type, const QVariant& kartNo = -1)
    {
        // The type and the card number are set before the editor is shown; -1 stands for a card
        // that has no number yet. The caller owns the editor, so leaving the caller's scope
        // destroys it, and tests use inner blocks to check what remains afterwards.
        auto editor = std::make_unique<TstokKartEditDialog>(main.get());
        editor->SetEditType(type);
        editor->SetIndexValue(kartNo);
        editor->show();
        return editor;
    }
    static void Set(TstokKartEditDialog& editor, const char* field, const QVariant& value)
    {
        // A dataset in browse state takes no field values, so it is switched to edit first. One
        // already in insert or edit state is left as it is.
        if (editor.mainQ->State() == dsBrowse)
            editor.mainQ->Edit();
        editor.mainQ->FieldByName(QLatin1String(field)).SetValue(value);
        // Lets work queued by the change run now, so a test can check its effects straight after
        // the call.
        QCoreApplication::processEvents();
    }
    static QVariant Get(TstokKartEditDialog& editor, const char* field)
    {
        return editor.mainQ->FieldByName(QLatin1String(field)).Value();
    }
    // "Ekle" with the unit dialog answering OK on the name given.
    void AddUnit(TstokKartEditDialog& editor, const QString& name, bool ok = true)
    {
        // The handler must be registered before the click, because the click is what opens the
        // dialog. The name is written into the unit even when the answer is a cancel.
        presenter.OnDialog("TBirimEditFrm", [name, ok](QDialog& dialog) {
            auto& unit = static_cast<TBirimEditFrm&>(dialog);
            unit.FBirimExQ->FieldByName("BIRIMADI").SetValue(name);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        editor.ekleBtn->click();
    }
    int Reserved(int modul)
    {
        // Module 2 counts reserved card numbers, kBirimModul reserved unit numbers.
        return Count("Select COUNT(*) from IDRESERV Where MODULID = " + QString::number(modul));
    }
    QStringList Units(TstokKartEditDialog& editor)
    {
        // Gives each unit as "name:status" in the order of its ID. In the tests below, status 0 is
        // a stored unit left alone, 1 one added in the editor, 2 a changed one and 3 a stored one
        // marked for deletion.
        return Column("Select BIRIMADI || ':' || STATUS from " + editor.BirimlerExTableName() + " ORDER BY ID");
    }
};

// Takes one card through two saves: first as a new card with three units and no movements, then as
// an existing card with movements and a new price.
TEST_F(StokEditTest, ANewCardIsStoredWithItsUnitsMainUnitAndMovementTotals)
{
    {
        auto editor = Editor(edAdd);
        EXPECT_EQ(editor->windowTitle(), "Stok Detayları");
        EXPECT_EQ(Get(*editor, "STOKKODU").toString().size(), 8);
        EXPECT_EQ(Get(*editor, "KDV").toInt(), 8);
        // A new card has its code and tax rate at once, but OK stays disabled until there is a
        // unit.
        EXPECT_FALSE(editor->okButton->isEnabled());
        AddUnit(*editor, "KOLİ");
        // The repeated name is deliberate: units may share a name, and each still gets its own row
        // and its own reserved number, three in all.
        AddUnit(*editor, "KOLİ");
        AddUnit(*editor, "ADET");
        EXPECT_EQ(Units(*editor), QStringList({"KOLİ:1", "KOLİ:1", "ADET:1"}));
        EXPECT_EQ(Reserved(kBirimModul), 3);
        // The first unit added becomes the main unit without being chosen, and this is also what
        // enables OK.
        EXPECT_EQ(editor->anaBirimCombo->currentText(), "KOLİ");
        EXPECT_TRUE(editor->okButton->isEnabled());
        Set(*editor, "CINSI", "Çay");
        EXPECT_TRUE(editor->SaveAndClose()) << presenter.Last().text.toStdString();
    }
    const int kartNo = Value("Select KARTNO from TBLSTOKLAR").toInt();
    EXPECT_EQ(Value("Select CINSI from TBLSTOKLAR").toString(), "Çay");
    // Two rows are called KOLİ, so the lowest number picks the one added first, which must be the
    // main unit.
    EXPECT_EQ(Value("Select ANABIRIM from TBLSTOKLAR").toInt(),
              Value("Select MIN(KARTNO) from TBLBIRIMLEREX Where BIRIMADI = 'KOLİ'").toInt());
    EXPECT_EQ(Count("Select COUNT(*) from TBLBIRIMLEREX Where STOKID = " + QString::number(kartNo)), 3);
    // The first save leaves the total null; the save further down fills it from the movements.
    EXPECT_TRUE(Value("Select GIREN from TBLSTOKLAR").isNull());
    EXPECT_EQ(Reserved(kBirimModul), 0);
    EXPECT_EQ(Reserved(2), 0);

    // The two movements add up to 10 in and 4 out, the totals expected after the second save.
    Insert("STOKHAREKET", {{"STOKID", kartNo}, {"GIREN", 10}, {"CIKAN", 0}});
    Insert("STOKHAREKET", {{"STOKID", kartNo}, {"GIREN", 0}, {"CIKAN", 4}});
    // The time is fixed so that the price date written on saving can be compared exactly.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    auto editor = Editor(edEdit, kartNo);
    editor->BirimQ->First();
    editor->BirimQ->Edit();
    editor->BirimQ->FieldByName("SATISFIYATI1").SetValue(12.5);
    editor->BirimQ->Post();
    // Posting the price in the grid raises the unit's status from 0 to 2, which marks it for an
    // update on save.
    EXPECT_EQ(Units(*editor).first(), "KOLİ:2");
    EXPECT_TRUE(editor->SaveAndClose()) << presenter.Last().text.toStdString();
    // The clock is shared by the whole process, so the fixed time is taken off before other tests
    // run.
    Clock::SetFixed(QDateTime());
    EXPECT_DOUBLE_EQ(Value("Select GIREN from TBLSTOKLAR").toDouble(), 10);
    EXPECT_DOUBLE_EQ(Value("Select CIKAN from TBLSTOKLAR").toDouble(), 4);
    // ORDER BY ID LIMIT 1 picks the first of the two KOLİ rows, the one edited through First()
    // above.
    EXPECT_DOUBLE_EQ(Value("Select SATISFIYATI1 from TBLBIRIMLEREX Where BIRIMADI = 'KOLİ' ORDER BY ID LIMIT 1").toDouble(), 12.5);
    EXPECT_EQ(Value("Select SATF1DTARIH from TBLSTOKLAR").toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
}

// Each case breaks one rule: card 6 with an empty code, card 6 with the code of card 5, and a new
// card without a unit. The editor must stay in its mode and show the matching message.
TEST_F(StokEditTest, TheChecksRefuseAnEmptyCodeATakenCodeAndNoUnit)
{
    AddStok(5, "CANLI", 50);
    AddStok(6, "DIGER", 60);
    struct Case {
        TEditType type;
        QVariant kartNo;
        const char* code;
        const char* message;
    } const cases[] = {
        {edEdit, 6, "", "Stok boş olamaz.\r\n\r\nLütfen kontrol edin\r\n"},
        {edEdit, 6, "CANLI", "Stok Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n"},
        {edAdd, -1, "YENI", "Birim tanımlanmamış.\r\n\r\nLütfen kontrol edin\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto editor = Editor(c.type, c.kartNo);
        Set(*editor, "STOKKODU", QString::fromLatin1(c.code));
        // Counting the messages first proves that this save raised one; otherwise Last() could
        // still return the message of the previous case.
        const qsizetype shown = presenter.Shown().size();
        EXPECT_FALSE(editor->SaveAndClose());
        ASSERT_GT(presenter.Shown().size(), shown);
        EXPECT_EQ(presenter.Last().remark, "Hatalı Giriş");
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(editor->EditType(), c.type);
        // OK reacts to an empty code and to a missing unit, but not to a taken code. So "" gives
        // disabled, "CANLI" on card 6 gives enabled although the save is refused, and "YENI"
        // without a unit gives disabled.
        EXPECT_EQ(editor->okButton->isEnabled(), *c.code != 0 && c.type == edEdit);
    }
    EXPECT_EQ(Value("Select STOKKODU from TBLSTOKLAR Where KARTNO = 6").toString(), "DIGER");
}

TEST_F(StokEditTest, ACodeOrBarcodeOfAnotherCardOpensItOnlyFromANewCard)
{
    AddStok(5, "CANLI", 50, "8690000000011");
    // The code and the barcode of card 5 must both lead to the same card.
    for (const char* typed : {"CANLI", "8690000000011"}) {
        SCOPED_TRACE(typed);
        auto editor = Editor(edAdd);
        AddUnit(*editor, "ADET");
        EXPECT_EQ(Reserved(2), 1);
        Set(*editor, "STOKKODU", QString::fromLatin1(typed));
        // Typing the value turns the new card into an edit of card 5. The number reserved for the
        // new card and the one for its unit are both given back.
        EXPECT_EQ(editor->EditType(), edEdit);
        EXPECT_EQ(editor->KartNo(), 5);
        EXPECT_EQ(Get(*editor, "STOKKODU").toString(), "CANLI");
        // Status 0 shows that this is the stored unit of card 5, not the ADET added above, which
        // would read "ADET:1".
        EXPECT_EQ(Units(*editor), QStringList({"ADET:0"}));
        EXPECT_EQ(Reserved(2), 0);
        EXPECT_EQ(Reserved(kBirimModul), 0);
    }
    // A code nobody has goes on to the catalogue (none here) and stays.
    auto fresh = Editor(edAdd);
    Set(*fresh, "STOKKODU", "HICBIRI");
    EXPECT_EQ(fresh->EditType(), edAdd);

    AddStok(6, "ALTI", 60);
    auto editor = Editor(edEdit, 6);
    Set(*editor, "CINSI", "düzeltildi");
    // On a stored card the same code does not switch cards: the editor stays on card 6 with its
    // unsaved name, and the clash is reported only on saving.
    Set(*editor, "STOKKODU", "CANLI");
    EXPECT_EQ(editor->EditType(), edEdit);
    EXPECT_EQ(editor->KartNo(), 6);
    EXPECT_EQ(Get(*editor, "CINSI").toString(), "düzeltildi");
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().text, "Stok Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n");
}

TEST_F(StokEditTest, ACatalogueProductTakenOverFillsTheCardAndItsOneUnit)
{
    TzdDM catalogue;
    // The values are given by position, so they must follow the column order of the catalogue
    // table. The third one is the barcode typed below.
    catalogue.conn().Execute("INSERT INTO TBLSTOKLAR VALUES('KAT1', 'Katalog Çayı', '8690001', 'PAKET', 18, "
                             "42.5, 'Gıda', 'İçecek')");
    auto editor = Editor(edAdd);
    AddUnit(*editor, "ADET");
    // The answer is queued before the field is set, because the question comes up while the change
    // is being handled.
    presenter.QueueAnswer(0);  // "Evet"
    Set(*editor, "STOKKODU", "8690001");
    EXPECT_EQ(presenter.Last().remark, "Bilgi");
    EXPECT_EQ(Get(*editor, "STOKKODU").toString(), "KAT1");
    EXPECT_EQ(Get(*editor, "CINSI").toString(), "Katalog Çayı");
    EXPECT_EQ(Get(*editor, "KDV").toInt(), 18);
    // The catalogue unit replaces the ADET added by hand instead of joining it, so one unit and
    // one reserved number are left.
    EXPECT_EQ(Units(*editor), QStringList({"PAKET:1"}));
    EXPECT_EQ(editor->BirimQ->FieldByName("BARKOD").AsString(), "8690001");
    EXPECT_DOUBLE_EQ(editor->BirimQ->FieldByName("SATISFIYATI1").AsFloat(), 42.5);
    EXPECT_EQ(editor->anaBirimCombo->currentText(), "PAKET");
    EXPECT_EQ(Reserved(kBirimModul), 1);
}

TEST_F(StokEditTest, AScannedBarcodeInTheNameMovesToTheUnit)
{
    struct Case {
        const char* typed;
        // Only all-digit text of 5, 8 or 13 characters counts as a barcode here. "123456" and
        // "123456789012" have other lengths, and "12A45" has the right length but contains a
        // letter, so these three stay in the name.
        bool moved;
    } const cases[] = {{"12345", true}, {"12345678", true}, {"1234567890123", true}, {"123456", false},
                       {"123456789012", false}, {"12A45", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto editor = Editor(edAdd);
        AddUnit(*editor, "ADET");
        Set(*editor, "CINSI", QString::fromLatin1(c.typed));
        // A moved barcode leaves the name empty; otherwise the unit's barcode stays empty and the
        // name keeps what was typed.
        EXPECT_EQ(editor->BirimQ->FieldByName("BARKOD").AsString(), c.moved ? QString::fromLatin1(c.typed) : QString());
        EXPECT_EQ(Get(*editor, "CINSI").toString(), c.moved ? QString() : QString::fromLatin1(c.typed));
    }
}

TEST_F(StokEditTest, UnitsAddedInTheDialogGoAtOnceStoredOnesOnlyOnSave)
{
    AddStok(5, "CANLI", 50);
    AddBirim(51, 5, "KOLİ");
    {
        auto editor = Editor(edEdit, 5);
        EXPECT_EQ(editor->anaBirimCombo->currentText(), "ADET");
        AddUnit(*editor, "PAKET");
        // The last unit is the PAKET just added. It was never stored, so deleting it removes its
        // row from the work table and frees its number at once.
        editor->BirimQ->Last();
        presenter.QueueAnswer(0);
        editor->silBtn->click();
        EXPECT_EQ(Units(*editor), QStringList({"ADET:0", "KOLİ:0"}));
        EXPECT_EQ(Reserved(kBirimModul), 0);
        // Now the last unit is the stored KOLİ. It stays in the work table with status 3 and only
        // disappears from BirimQ, which leaves one visible record.
        editor->BirimQ->Last();
        presenter.QueueAnswer(0);
        editor->silBtn->click();
        EXPECT_EQ(Units(*editor), QStringList({"ADET:0", "KOLİ:3"}));
        EXPECT_EQ(editor->BirimQ->RecordCount(), 1);
        // Closed without saving: the stored unit stays.
    }
    EXPECT_EQ(Count("Select COUNT(*) from TBLBIRIMLEREX Where STOKID = 5"), 2);
    // Repeats the deletion in a fresh editor and saves this time, which is when the row leaves
    // TBLBIRIMLEREX.
    auto editor = Editor(edEdit, 5);
    editor->BirimQ->Last();
    presenter.QueueAnswer(0);
    editor->silBtn->click();
    EXPECT_TRUE(editor->SaveAndClose()) << presenter.Last().text.toStdString();
    EXPECT_EQ(Column("Select BIRIMADI from TBLBIRIMLEREX Where STOKID = 5"), QStringList({"ADET"}));
}

TEST_F(StokEditTest, RenamingTheMainUnitEmptiesTheBox)
{
    AddStok(5, "CANLI", 50);
    auto editor = Editor(edEdit, 5);
    // The handler renames the unit being edited, which is the card's only unit and therefore its
    // main unit.
    presenter.OnDialog("TBirimEditFrm", [](QDialog& dialog) {
        static_cast<TBirimEditFrm&>(dialog).FBirimExQ->FieldByName("BIRIMADI").SetValue("KOLİ");
        return int(QDialog::Accepted);
    });
    editor->duzeltBtn->click();
    EXPECT_EQ(Units(*editor), QStringList({"KOLİ:2"}));
    // The box does not follow the new name. With no main unit chosen OK is disabled, until the
    // unit is picked again below.
    EXPECT_TRUE(editor->anaBirimCombo->currentText().isEmpty());
    EXPECT_FALSE(editor->okButton->isEnabled());
    editor->anaBirimCombo->setCurrentIndex(0);
    EXPECT_TRUE(editor->okButton->isEnabled());
}

TEST_F(StokEditTest, ACopyStartsWithoutUnitsWithANewNumberAndZeroTotals)
{
    AddStok(5, "CANLI", 50);
    // AddStok leaves the totals unset, and a null also reads as 0, so without real totals on the
    // source the zero checks below would prove nothing.
    Conn().Execute("UPDATE TBLSTOKLAR SET GIREN = 7, CIKAN = 3 WHERE KARTNO = 5");
    auto editor = Editor(edCopy, 5);
    // The copy has its own number and no units, but keeps descriptive fields such as the name.
    EXPECT_NE(editor->KartNo(), 5);
    EXPECT_GT(editor->KartNo(), 0);
    EXPECT_TRUE(editor->BirimQ->IsEmpty());
    EXPECT_EQ(Get(*editor, "GIREN").toInt(), 0);
    EXPECT_EQ(Get(*editor, "CIKAN").toInt(), 0);
    EXPECT_EQ(Get(*editor, "CINSI").toString(), "CANLI cinsi");
}

TEST_F(StokEditTest, TheStockDefaultsGiveANewCardItsFirstUnit)
{
    // The defaults have to be written before the editor opens, as they are applied when the new
    // card starts. GRUPADI ends up in the card field ETKENMADDE.
    App().options->ReaderWriter()->WriteString("STOKDEFAULT", "BIRIMADI", "ADET");
    App().options->ReaderWriter()->WriteString("STOKDEFAULT", "GRUPADI", "İÇECEK");
    auto editor = Editor(edAdd);
    ASSERT_EQ(editor->BirimQ->RecordCount(), 1);
    EXPECT_EQ(editor->BirimQ->FieldByName("ID").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(editor->BirimQ->FieldByName("CARPAN").AsFloat(), 1);
    EXPECT_EQ(Get(*editor, "ETKENMADDE").toString(), "İÇECEK");
    EXPECT_EQ(editor->anaBirimCombo->currentText(), "ADET");
    // The default unit counts like one added by hand: it becomes the main unit and enables OK.
    EXPECT_TRUE(editor->okButton->isEnabled());
    // Ticking "Varsayılan" writes the card's values back; any change unticks it.
    Set(*editor, "KOD1", "K1");
    editor->cbDefault->setChecked(true);
    EXPECT_EQ(App().options->ReaderWriter()->ReadString("STOKDEFAULT", "KOD1", ""), "K1");
    Set(*editor, "KOD2", "K2");
    EXPECT_FALSE(editor->cbDefault->isChecked());
}

TEST_F(StokEditTest, AFailedUnitStatementKeepsTheDialogAndReservationsGoOnClose)
{
    {
        auto editor = Editor(edAdd);
        AddUnit(*editor, "ADET");
        // The trigger acts on the stored unit table, not on the work table, so the failure appears
        // only when the card is saved.
        FailInsertsInto("TBLBIRIMLEREX");
        EXPECT_FALSE(editor->SaveAndClose());
        EXPECT_TRUE(presenter.Last().text.startsWith("Kayıt Saklanamadı"));
        EXPECT_TRUE(editor->isVisible());
        // The failed save leaves the work table and the reservations as they were, while no card
        // row remains in TBLSTOKLAR: the card is not stored without its unit.
        EXPECT_EQ(Units(*editor), QStringList({"ADET:1"}));
        EXPECT_EQ(Count("Select COUNT(*) from TBLSTOKLAR"), 0);
        EXPECT_EQ(Reserved(2), 1);
        EXPECT_EQ(Reserved(kBirimModul), 1);
    }
    // Destroying the editor at the end of the block releases both reserved numbers.
    EXPECT_EQ(Reserved(2), 0);
    EXPECT_EQ(Reserved(kBirimModul), 0);
}

TEST_F(StokEditTest, UnitRightsAndPurchasePriceRightsShapeTheUnitTab)
{
    AddStok(5, "CANLI", 50);
    struct Case {
        int birim, alis;
        bool tab, ekle, duzelt, sil, alisShown, alisEditable;
    } const cases[] = {{RightAll, RightAll, true, true, true, true, true, true},
                       {RightView, RightView, true, false, false, false, true, false},
                       {0, 0, false, false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birim);
        // The rights are changed before the editor is created, so each case opens its own editor
        // under its own rights.
        GiveRights(c.birim, c.alis);
        auto editor = Editor(edEdit, 5);
        EXPECT_EQ(editor->pages->isTabVisible(editor->pages->indexOf(editor->birimPage)), c.tab);
        EXPECT_EQ(editor->ekleBtn->isEnabled(), c.ekle);
        EXPECT_EQ(editor->duzeltBtn->isEnabled(), c.duzelt);
        EXPECT_EQ(editor->silBtn->isEnabled(), c.sil);
        const GridColumn& alis = editor->birimGrid->View().columns[editor->birimGrid->ColumnIndex("ALISFIYATI1")];
        EXPECT_EQ(alis.visible, c.alisShown);
        EXPECT_EQ(alis.readOnly, !c.alisEditable);
    }
    // With full rights restored, hidden buttons and a locked grid can only come from the view
    // mode.
    GiveRights(RightAll, RightAll);
    auto viewer = Editor(edView, 5);
    EXPECT_FALSE(viewer->ekleBtn->isVisible());
    EXPECT_FALSE(viewer->silBtn->isVisible());
    EXPECT_FALSE(viewer->birimGrid->Editable());
}

// Opens the same card in both modes and expects the inputs to be locked only when viewing.
TEST_F(StokEditTest, AViewedCardTakesNoTypingAndAnEditedOneAllButItsNumber)
{
    AddStok(5, "CANLI", 50);
    const struct {
        TEditType type;
        bool readOnly;
    } cases[] = {{edView, true}, {edEdit, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto editor = Editor(c.type, 5);
        EXPECT_EQ(editor->stokKoduEdit->isReadOnly(), c.readOnly);
        EXPECT_EQ(editor->cinsiEdit->isReadOnly(), c.readOnly);
        EXPECT_EQ(editor->anaGrupCB->DataBinding().ReadOnly(), c.readOnly);
        EXPECT_EQ(editor->ozelKodCBs.value(0)->DataBinding().ReadOnly(), c.readOnly);
        EXPECT_EQ(editor->resimEdit->ReadOnly(), c.readOnly);
        // The card number is expected to be read-only in both modes, so it is not compared with
        // c.readOnly.
        EXPECT_TRUE(editor->findChild<TcxDBTextEdit*>("kartnoEdit")->isReadOnly());
    }
}

TEST_F(StokEditTest, SaveAndNewStoresTheCardAndStartsTheNextAfresh)
{
    auto editor = Editor(edAdd);
    AddUnit(*editor, "ADET");
    // The number is kept because the editor moves on to another card after the save, and the
    // stored unit is looked up by it.
    const int first = editor->KartNo();
    ASSERT_TRUE(editor->SaveAndNew()) << presenter.Last().text.toStdString();
    EXPECT_EQ(editor->EditType(), edAdd);
    EXPECT_NE(editor->KartNo(), first);
    EXPECT_TRUE(editor->BirimQ->IsEmpty());
    // TBLSTOKLAR holds a single row at this point, so this compares the next card's code with the
    // one just stored.
    EXPECT_NE(Get(*editor, "STOKKODU").toString(), Value("Select STOKKODU from TBLSTOKLAR").toString());
    EXPECT_EQ(Count("Select COUNT(*) from TBLBIRIMLEREX Where STOKID = " + QString::number(first)), 1);
    EXPECT_EQ(Reserved(kBirimModul), 0);
    // Saving again from the same dialog shows that nothing of the first card is carried over: the
    // result is two cards with one unit each.
    AddUnit(*editor, "KOLİ");
    EXPECT_TRUE(editor->SaveAndClose()) << presenter.Last().text.toStdString();
    EXPECT_EQ(Count("Select COUNT(*) from TBLSTOKLAR"), 2);
    EXPECT_EQ(Count("Select COUNT(*) from TBLBIRIMLEREX"), 2);
}

TEST_F(StokEditTest, TheMainWindowTheDocumentLinesAndThePickerOpenThisEditor)
{
    // The form is created from its class name alone; the cast proves that the name is registered
    // for this editor.
    std::unique_ptr<QWidget> made(CreateFormOfClass("TstokKartEditDialog", main.get()));
    EXPECT_NE(qobject_cast<TstokKartEditDialog*>(made.get()), nullptr);
    ASSERT_TRUE(bool(OperationHooks().EditStokKart));
    // Starts from a value the editor is not expected to report, so the check below fails if the
    // dialog never opens.
    TEditType opened = edUnknown;
    presenter.OnDialog("stokKartEditDialog", [&](QDialog& dialog) {
        opened = static_cast<TstokKartEditDialog&>(dialog).EditType();
        return int(QDialog::Rejected);
    });
    // A rejected dialog makes the hook return false, and the number reserved for the new card is
    // released.
    EXPECT_FALSE(OperationHooks().EditStokKart(-1, edAdd));
    EXPECT_EQ(opened, edAdd);
    EXPECT_EQ(Reserved(2), 0);
}

TEST_F(StokEditTest, TheEditorOnScreen)
{
    AddStok(5, "CANLI", 50, "8690000000011");
    // The extra values replace the default factor of 1 with 12 and add a price, so the picture
    // shows two clearly different units.
    AddBirim(51, 5, "KOLİ", "8690000000028", {{"CARPAN", 12}, {"SATISFIYATI1", 120}});
    auto editor = Editor(edEdit, 5);
    editor->pages->setCurrentWidget(editor->birimPage);
    // Nothing is compared here; the test only saves the picture of the unit tab.
    SaveScreenshot(*editor, "stokedit_birimler");
}

}  // namespace
