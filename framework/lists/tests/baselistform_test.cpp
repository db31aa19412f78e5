/*
 * Tests the card list window through a small list over TBLCARI with documents in BELGELER. The
 * fixture registers the list hooks, fills both tables and hands out an opened list; the tests then
 * drive its commands and read the result from the current row of mainQ. Dialogs go through the
 * fixture's presenter, where a test can answer in place of the user. They cover selecting,
 * searching, the document commands, and the bar with its menus and navigator.
 */
#include "framework/forms/tests/formfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/lists/baselistform.h"
#include "framework/lists/findform.h"
#include "framework/lists/recordnavigator.h"
#include "framework/lists/registerlists.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Sets up in its constructor what a concrete list has to supply: table, key, statements, grid rows
// and columns, and the search settings.
class TDenemeKartListe : public TBaseListForm {
public:
    TDenemeKartListe()
    {
        setWindowTitle(QStringLiteral("Cari Kartlar"));
        SetTableName(QStringLiteral("TBLCARI"));
        SetKeyField(QStringLiteral("KARTNO"));
        SetActionCaption(QStringLiteral("Cari Kart"));
        mainQ->SetSQLText(QStringLiteral("SELECT ID, KARTNO, FIRMAKODU, FIRMAADI FROM TBLCARI ORDER BY KARTNO"));
        // Both queries read the same cards, so the vertical grid and the list share one set of
        // columns.
        masterQ->SetSQLText(mainQ->SQLText());
        detailQ->SetSQLText(QStringLiteral("SELECT KARTNO, ISLEMTIPI, BELGENO, TUTAR FROM BELGELER ORDER BY KARTNO"));
        // The row is named after its field, which lets RowByName find it below to set the caption.
        for (const char* field : {"FIRMAKODU", "FIRMAADI"})
            masterGrid->AddRow(QString::fromLatin1(field), QString::fromLatin1(field))->SetFieldName(QString::fromLatin1(field));
        masterGrid->RowByName(QStringLiteral("FIRMAKODU"))->SetCaption(QStringLiteral("Firma Kodu"));
        masterGrid->RowByName(QStringLiteral("FIRMAADI"))->SetCaption(QStringLiteral("Firma Adı"));
        detayGrid->AddColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 100);
        detayGrid->AddColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 90);
        SearchSQL = QStringLiteral("SELECT KARTNO, FIRMAKODU, FIRMAADI FROM TBLCARI");
        // Captions and fields pair up by position: Kod belongs to FIRMAKODU and Ad to FIRMAADI.
        SearchListCaptions = QStringLiteral("Kod;Ad");
        SearchListFields = QStringLiteral("FIRMAKODU;FIRMAADI");
        SearchFilteredFields = SearchListFields;
        SearchFilteredCaptions = SearchListCaptions;
        SelectSQL = SearchSQL;
        SelectListCaptions = SearchListCaptions;
        SelectListFields = SearchListFields;
    }
    void ShowDetailDocument() override { ++detailsShown; }
    // Makes the protected FormShow callable, so a test can load the list without showing a window.
    void Open() { FormShow(); }
    int detailsShown = 0;
};

class BaseListFormTest : public FormRootTest {
protected:
    void SetUp() override
    {
        FormRootTest::SetUp();
        RegisterLists();
        using namespace schema;
        // The tables have to exist before the list opens, because its statements name these
        // columns.
        CreateTables(Conn(), {TableDef(QStringLiteral("TBLCARI"), {AutoInc("ID"), Int("KARTNO"), Text("FIRMAKODU", 20),
                                                                   Text("FIRMAADI", 50)}),
                              TableDef(QStringLiteral("BELGELER"), {AutoInc("ID"), Int("KARTNO"), Int("ISLEMTIPI"),
                                                                    Text("BELGENO", 20), Decimal("TUTAR")})});
        // Every %1 takes the same number, so the third card is 3, 'C3', 'Firma 3'. The numbers 1
        // to 4 also match the row numbers, as the list is ordered by KARTNO.
        for (int i = 1; i <= 4; ++i)
            Conn().Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI) VALUES(%1, 'C%1', 'Firma %1')").arg(i));
        // The only document belongs to card 1, the card the list starts on.
        Conn().Execute(QStringLiteral("INSERT INTO BELGELER(KARTNO, ISLEMTIPI, BELGENO, TUTAR) VALUES(1, 12, 'F-1', 120)"));
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program; emptying them keeps this fixture's
        // registration from reaching other tests.
        MainHooks() = MainWindowHooks();
        FormRootTest::TearDown();
    }
    Connection& Conn() { return main->DataMod()->conn(); }
    std::unique_ptr<TDenemeKartListe> List()
    {
        auto list = std::make_unique<TDenemeKartListe>();
        // The module is given through the hook, as for a hosted list. It has to be set before
        // Open, and it takes effect because a new list has none yet.
        MainHooks().giveListModule(*list, 1);
        list->SetModulRight(-1);
        list->Open();
        return list;
    }
};

TEST_F(BaseListFormTest, SelectWithOneRowMovesThereWithoutAWindow)
{
    auto list = List();
    EXPECT_EQ(list->ModulID(), 1);
    EXPECT_EQ(list->cmdSelect->text(), QStringLiteral("Cari Kart Seç"));
    EXPECT_EQ(list->cmdSearch->text(), QStringLiteral("Cari Kart Ara"));
    EXPECT_EQ(list->cmdSelect->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(list->cmdSelect->isEnabled());
    // The statement now yields just one row, so SelectRecord should go straight to card 3 and run
    // no dialog.
    list->SelectSQL = QStringLiteral("SELECT KARTNO, FIRMAKODU, FIRMAADI FROM TBLCARI WHERE KARTNO = 3");
    list->SelectRecord();
    EXPECT_TRUE(presenter.DialogsRun().isEmpty());
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), 3);
    EXPECT_EQ(MainHooks().hostedListCurrentId(*list, HostedListKind::Cari),
              list->mainQ->FieldByName(QStringLiteral("ID")).AsInteger());
    // The list has module 1, so asking for the other kind must give 0 although a card is current.
    EXPECT_EQ(MainHooks().hostedListCurrentId(*list, HostedListKind::Banka), 0);
}

TEST_F(BaseListFormTest, SearchLocatesTheChosenCard)
{
    auto list = List();
    // Stands in for the user: the handler receives the search window, puts key 4 in its result and
    // accepts. The cast relies on the dialog of this name being a TFindForm.
    presenter.OnDialog(QStringLiteral("FindForm"), [](QDialog& dialog) {
        auto& form = static_cast<TFindForm&>(dialog);
        form.FResult = 4;
        return int(QDialog::Accepted);
    });
    list->SearchRecord();
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), 4);
}

TEST_F(BaseListFormTest, DocumentCommandsFollowTheDetailRows)
{
    auto list = List();
    EXPECT_TRUE(list->cmdBelgeIncele->isEnabled());
    Conn().Execute(QStringLiteral("DELETE FROM BELGELER"));
    // The deletion went past the dataset, so the rows must be read again before the commands can
    // notice it.
    list->RefreshDataSet(list->detailQ);
    // Called directly, so the check does not depend on the event loop getting round to updating
    // the actions.
    list->ActionList1Update();
    EXPECT_FALSE(list->cmdBelgeIptal->isEnabled());
    Conn().Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI) VALUES(5, 'C5', 'Firma 5')"));
    // The refresh goes through the main window's hook and must pick up the fifth card, inserted
    // behind the list's back.
    MainHooks().refreshHostedList(*list);
    EXPECT_EQ(list->mainQ->RecordCount(), 5);
}

// The bar's drop-down buttons open the window's template and report menus, whose items run
// through the template hook on the current card; the navigator walks the cards.
TEST_F(BaseListFormTest, BarMenusAndNavigatorWorkOnTheCurrentCard)
{
    // One template and one report are stored before the list is created. Entries count from 0, so
    // a COUNT of 1 goes with CAPTION0 and FILENAME0.
    WriteOption(QStringLiteral("TEMPLATE1"), QStringLiteral("COUNT"), QStringLiteral("1"));
    WriteOption(QStringLiteral("TEMPLATE1"), QStringLiteral("CAPTION0"), QStringLiteral("Fiyat Güncelle"));
    WriteOption(QStringLiteral("TEMPLATE1"), QStringLiteral("FILENAME0"), QStringLiteral("fiyat.zds"));
    WriteOption(QStringLiteral("RAPOR1"), QStringLiteral("COUNT"), QStringLiteral("1"));
    WriteOption(QStringLiteral("RAPOR1"), QStringLiteral("CAPTION0"), QStringLiteral("Cari Ekstre"));
    WriteOption(QStringLiteral("RAPOR1"), QStringLiteral("FILENAME0"), QStringLiteral("ekstre.fr3"));
    const FormRootHooks saved = FormHooks();
    QStringList ran;
    // Records the file name and key instead of running a template; the copy saved above is put
    // back at the end.
    FormHooks().executeTemplate = [&](const QString& fileName, const QVariant& key, const QVariant&) {
        ran << fileName + u'@' + key.toString();
    };
    auto list = List();
    EXPECT_EQ(list->sablonlarButton->text(), QStringLiteral("Şablonlar"));
    EXPECT_EQ(list->raporlarButton->text(), QStringLiteral("Kullanıcı Raporları"));
    ASSERT_EQ(list->sablonlarButton->menu(), list->templateMenu);
    ASSERT_EQ(list->raporlarButton->menu(), list->printMenu);
    QStringList reports;
    for (QAction* item : list->printMenu->actions())
        reports << item->text();
    EXPECT_TRUE(reports.contains(QStringLiteral("Cari Ekstre")));

    // Finds a navigator button by the object name that TRecordNavigator gives it.
    const auto button = [&](const char* name) {
        return list->mainNavigator->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    // The list opens on row 1 of 4, where neither first nor prior can move.
    EXPECT_FALSE(button("navFirst")->isEnabled());
    EXPECT_FALSE(button("navPrior")->isEnabled());
    // Last goes to row 4 and disables next; prior then steps back to row 3, which is the card the
    // template must receive.
    QTest::mouseClick(button("navLast"), Qt::LeftButton);
    EXPECT_EQ(list->mainQ->RecNo(), 4);
    EXPECT_FALSE(button("navNext")->isEnabled());
    QTest::mouseClick(button("navPrior"), Qt::LeftButton);
    EXPECT_EQ(list->mainQ->RecNo(), 3);
    EXPECT_EQ(button("navNext")->toolTip(), QStringLiteral("Sonraki kayıt"));

    QAction* fiyat = nullptr;
    for (QAction* item : list->templateMenu->actions())
        if (item->text() == QStringLiteral("Fiyat Güncelle"))
            fiyat = item;
    ASSERT_NE(fiyat, nullptr);
    fiyat->trigger();
    // File name and key are joined with @, so this proves that the template ran once and for card
    // 3.
    EXPECT_EQ(ran, QStringList{QStringLiteral("fiyat.zds@3")});
    EXPECT_EQ(list->mainQ->RecNo(), 3) << "the list is refreshed on the same card";
    FormHooks() = saved;
}

TEST_F(BaseListFormTest, Screenshot)
{
    auto list = List();
    // A fixed size keeps the picture's dimensions the same from run to run; nothing is asserted
    // here.
    list->resize(760, 480);
    SaveScreenshot(*list, QStringLiteral("cardlist"));
}

}  // namespace
