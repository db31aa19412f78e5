/*
 * Operates the salesman card and the salesman list as a user would and checks what reaches
 * TBLPERSONEL. A test opens the card with Editor, changes it through its widgets or through Set,
 * saves with SaveAndClose and reads the row with Stored, which bypasses the window. The remaining
 * tests cover the list's filter, a picture of the card, and opening the windows by class name.
 */
#include "exchange/terminal/plasiyeredit.h"

#include "exchange/terminal/plasiyerlist.h"
#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class PlasiyerTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Comes after the base set-up and before any test body, so the registrations are in place
        // when a window is requested by its class name.
        RegisterTerminal();
    }
    // Mode and card number are set before the window is shown, so that it opens on the right
    // record; -1 is passed when there is no card yet. Showing it matters to the tests as well:
    // isVisible is false for each child of a window that was not shown, which would make the
    // checks for hidden fields meaningless.
    std::unique_ptr<TplasiyerEditFrm> Editor(TEditType type, const QVariant& kartNo = -1)
    {
        auto editor = std::make_unique<TplasiyerEditFrm>(main.get());
        editor->SetEditType(type);
        editor->SetIndexValue(kartNo);
        editor->show();
        return editor;
    }
    static QString Text(TplasiyerEditFrm& editor, const char* field)
    {
        return editor.findChild<QLineEdit*>(QString::fromLatin1(field).toLower() + QStringLiteral("Edit"))->text();
    }
    static void Set(TplasiyerEditFrm& editor, const char* field, const QVariant& value)
    {
        // The record has to be in edit state before a field can be given a value.
        editor.mainQ->Edit();
        editor.mainQ->FieldByName(QLatin1String(field)).SetValue(value);
    }
    QVariant Stored(int kartNo, const char* field)
    {
        return Value(QStringLiteral("Select %1 From TBLPERSONEL Where KARTNO = %2").arg(QLatin1String(field)).arg(kartNo));
    }
};

TEST_F(PlasiyerTest, ANewSalesmanShowsTheDeviceDefaultsAndIsStoredAsASalesman)
{
    auto editor = Editor(edAdd);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Plasiyer Kart Detayları"));
    EXPECT_EQ(editor->fiatCB->currentText(), QStringLiteral("1. Fiat"));
    EXPECT_EQ(editor->prnCombo->currentText(), QStringLiteral("Standard COM"));
    EXPECT_EQ(Text(*editor, "COMPORT"), QStringLiteral("COM4"));
    EXPECT_EQ(Text(*editor, "BAUDRATE"), QStringLiteral("9600"));
    EXPECT_EQ(Text(*editor, "ILKFATURANO"), QStringLiteral("1"));
    EXPECT_EQ(Text(*editor, "ILKIRSALIYENO"), QStringLiteral("1"));
    EXPECT_EQ(Text(*editor, "TERMINALDIZINI"), QStringLiteral("ZANDREL"));
    EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("musteriSiralamaCB"))->currentText(), QStringLiteral("Unvani"));
    // These fields belong to the general personnel card and are not offered for a salesman. Some
    // of them still receive values on saving, as checked further down.
    for (QWidget* hidden : QList<QWidget*>{editor->departmanCB, editor->maasEdit, editor->passwordEdit,
                                           editor->kullaniciAdiEdit, editor->findChild<QWidget*>(QStringLiteral("goreviEdit"))})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(editor->pages->tabText(0), QStringLiteral("Yetkiler"));

    Set(*editor, "AD", QStringLiteral("Veli"));
    Set(*editor, "SOYAD", QStringLiteral("Şahin"));
    // Ticks all the permissions. Each item is one bit of SILME, so nine ticked items give 2^9 - 1
    // = 511.
    for (int i = 0; i < editor->evrakSilLB->count(); ++i)
        editor->evrakSilLB->item(i)->setCheckState(Qt::Checked);
    // The price group is stored as index + 1, so this gives 3, whereas the printer on the next
    // line is stored as the index itself.
    editor->fiatCB->setCurrentIndex(2);
    editor->prnCombo->setCurrentIndex(1);
    const auto* siralama = editor->findChild<QComboBox*>(QStringLiteral("musteriSiralamaCB"));
    ASSERT_NE(siralama, nullptr);
    EXPECT_FALSE(siralama->isEditable());  // only a listed order can be chosen
    EXPECT_EQ(siralama->currentText(), QStringLiteral("Unvani"));
    // Taken before saving, since the window is closed afterwards and the row can then be found
    // only by its number.
    const int kartNo = editor->KartNo();
    // On failure, the message shows the last dialog the card raised, or nothing if there was none.
    ASSERT_TRUE(editor->SaveAndClose()) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());
    // Department, duty and personnel type were not entered in the test; the card fills them in for
    // a new salesman.
    EXPECT_EQ(Stored(kartNo, "DEPARTMAN").toString(), QStringLiteral("SATIŞ VE PAZARLAMA"));
    EXPECT_EQ(Stored(kartNo, "GOREVI").toString(), QStringLiteral("PLASİYER"));
    EXPECT_EQ(Stored(kartNo, "PERSONELTIP").toInt(), 1);
    EXPECT_EQ(Stored(kartNo, "SILME").toInt(), 511);
    EXPECT_EQ(Stored(kartNo, "FIATGRUBU").toInt(), 3);
    EXPECT_EQ(Stored(kartNo, "PRINTER").toInt(), 1);
    EXPECT_EQ(Stored(kartNo, "MUSTERISIRALAMA").toString(), QStringLiteral("Unvani"));
}

TEST_F(PlasiyerTest, AStoredSalesmanKeepsHisBitsAndStoresPriceGroupOneWhenNoneIsChosen)
{
    // SILME 80 is 16 + 64, bits 4 and 6, so the fifth and seventh items must be ticked.
    Insert(QStringLiteral("TBLPERSONEL"), {{"ID", 3}, {"KARTNO", 3}, {"AD", "Ali"}, {"PERSONELTIP", 1}, {"DELETED", 0},
                                           {"SILME", 80}, {"FIATGRUBU", 4}, {"PRINTER", 1}, {"TURKCEPRINTER", 1},
                                           {"GOREVI", "Şoför"}, {"DEPARTMAN", "Dağıtım"}});
    auto editor = Editor(edEdit, 3);
    EXPECT_EQ(editor->fiatCB->currentText(), QStringLiteral("4. Fiat"));
    QStringList ticked;
    for (int i = 0; i < editor->evrakSilLB->count(); ++i)
        if (editor->evrakSilLB->item(i)->checkState() == Qt::Checked)
            ticked << editor->evrakSilLB->item(i)->text();
    EXPECT_EQ(ticked, (QStringList{"Barkoddan Müşteri Seçimi", "SatırYazdır"}));
    // No price group is selected now, yet a group must be stored, so the row gets 1 and not 0.
    editor->fiatCB->setCurrentIndex(-1);
    // Bit 0 is added to the stored ones: 80 + 1 = 81.
    editor->evrakSilLB->item(0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Stored(3, "FIATGRUBU").toInt(), 1);
    EXPECT_EQ(Stored(3, "SILME").toInt(), 81);
    EXPECT_EQ(Stored(3, "TURKCEPRINTER").toInt(), 1);
    // The salesman defaults apply to new cards; an existing duty is kept.
    EXPECT_EQ(Stored(3, "GOREVI").toString(), QStringLiteral("Şoför"));
}

TEST_F(PlasiyerTest, TheListShowsSalesmenOnly)
{
    // An ordinary employee, who must not appear in the list.
    Insert(QStringLiteral("TBLPERSONEL"), {{"ID", 1}, {"KARTNO", 1}, {"AD", "Ayşe"}, {"PERSONELTIP", 0}, {"DELETED", 0}});
    Insert(QStringLiteral("TBLPERSONEL"), {{"ID", 2}, {"KARTNO", 2}, {"AD", "Veli"}, {"SOYAD", "Şahin"},
                                           {"PERSONELTIP", 1}, {"DELETED", 0}});
    TplasiyerlerFrm list(main.get());
    list.mainQ->Open();
    EXPECT_EQ(list.ModulID(), 19);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Plasiyer Tanımları"));
    EXPECT_EQ(list.EditDialogClass(), QStringLiteral("TplasiyerEditFrm"));
    ASSERT_EQ(list.mainQ->RecordCount(), 1);
    EXPECT_EQ(list.mainQ->FieldByName(QStringLiteral("ADISOYADI")).AsString(), QStringLiteral("Veli Şahin"));
    // The condition has to be in both statements; with it in one alone, a search could bring back
    // the employees the list leaves out.
    EXPECT_TRUE(list.SelectSQL.contains(QStringLiteral("PERSONELTIP = 1")));
    EXPECT_TRUE(list.SearchSQL.contains(QStringLiteral("PERSONELTIP = 1")));
}

TEST_F(PlasiyerTest, Screenshot)
{
    auto editor = Editor(edAdd);
    editor->pages->setCurrentIndex(0);
    EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("plasiyer-kart")).isEmpty());
}

}  // namespace

namespace {

TEST_F(PlasiyerTest, TheMainWindowReachesTheWindowsByClassName)
{
    for (const char* name : {"TplasiyerEditFrm", "TplasiyerlerFrm", "TrootEditFrm", "TrootTanimlariFrm", "TveriSabitleriFrm"}) {
        // The form gets the main window as parent, but the unique_ptr deletes it first, and Qt
        // then removes it from the parent's children, so it is not deleted twice.
        std::unique_ptr<QWidget> form(CreateFormOfClass(QLatin1String(name), main.get()));
        ASSERT_TRUE(form) << name;
        // The object name has to equal the class name, so that a window can be recognised by the
        // name it was requested with.
        EXPECT_EQ(form->objectName(), QLatin1String(name));
    }
    // Checks that the hook is set, without calling it.
    EXPECT_TRUE(OperationHooks().ShowVeriSabitleri);
}

}  // namespace
