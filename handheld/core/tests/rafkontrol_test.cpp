/*
 * Checks the shelf check, from the decision whether to ask for it to the rows it leaves in
 * RAFKONTROL. RafKontrolAdimi reads the settings and the customer's existing rows, and either lets
 * the document go on or shows the dialog, whose acceptance writes one row for each product. Edits
 * pass from the visible list into the dialog's product array when a filter is chosen or the dialog
 * is accepted, so they outlive a change of view. The last tests break the save by a trigger and by
 * killing a child process, and expect no row to remain.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/rafkontrol.h"
#include "testsupport/killtest.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <optional>

using namespace zd;

namespace {

// Four products of the full stock list in ID order; two of them share one name.
void InsertUrunler()
{
    // The place in this array is also the place in the dialog's product array, so ID 3 is index 2.
    // S1 and S3 share a name to show that edits are not matched by name.
    const struct {
        int id;
        const char* kod;
        const char* cinsi;
        const char* ozelKod;
    } urunler[] = {
        {1, "S1", "Süt 1 L", "GIDA"}, {2, "S2", "Çay 500 g", "İÇECEK"}, {3, "S3", "Süt 1 L", "GIDA"}, {4, "S4", "Ayran", "İÇECEK"},
    };
    for (const auto& u : urunler)
        ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (ID, DBIND, StokKodu, Cinsi, OzelKod1) Values (?, ?, ?, ?, ?)"),
                     {u.id, 900 + u.id, QString::fromUtf8(u.kod), QString::fromUtf8(u.cinsi), QString::fromUtf8(u.ozelKod)});
}

// Gives the product names from top to bottom, which shows both the order and the filtering of the
// list.
QStringList Column0(const CListeKontrol& liste)
{
    QStringList texts;
    for (int row = 0; row < liste.GetItemCount(); ++row)
        texts.append(liste.GetItemText(row, 0));
    return texts;
}

// Types the text into the cell as a tap and the keys would.
void EditCell(CListeKontrol& liste, int row, int column, const QString& text)
{
    // An assertion in a helper leaves only the helper, so a refused edit fails the test without
    // touching a missing editor.
    ASSERT_TRUE(liste.EditCell(row, column));
    liste.Editor()->setText(text);
    liste.EndEdit(true);
}

// The row of the product at that place of the array.
int RowOf(const CListeKontrol& liste, int index)
{
    // Row numbers change with the filter, but the item data keeps the index into the product
    // array. With all four products shown last first, index 2 is in row 1. A product filtered out
    // gives -1.
    for (int row = 0; row < liste.GetItemCount(); ++row) {
        if (liste.GetItemData(row) == index)
            return row;
    }
    return -1;
}

class RafKontrolTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        InsertUrunler();
    }

    struct Satir {
        // The members follow the order of the Select below, with the address before the customer,
        // the reverse of SetMusteri's arguments.
        int adresId, musteriId, urunId, var;
        double miktar, rakipUrun, rakipFiat, rakipUrun2, rakipFiat2, rakipUrun3, rakipFiat3;
        bool operator==(const Satir&) const = default;
    };
    static QList<Satir> Satirlar()
    {
        QList<Satir> rows;
        // Ordering by the table's own ID gives the order of insertion, so comparing the lists also
        // checks that products are written in array order.
        CLocalQuery q = LocalDatabase().ExecQuery(QStringLiteral(
            "Select AdresID, MusteriID, UrunID, Var, Miktar, RakipUrun, RakipFiat, RakipUrun2, RakipFiat2, RakipUrun3, "
            "RakipFiat3 From RAFKONTROL Order By ID"));
        for (; !q.Eof(); q.NextRow())
            rows.append({q.GetInt(0), q.GetInt(1), q.GetInt(2), q.GetInt(3), q.GetFloat(4), q.GetFloat(5), q.GetFloat(6),
                         q.GetFloat(7), q.GetFloat(8), q.GetFloat(9), q.GetFloat(10)});
        return rows;
    }
};

TEST_F(RafKontrolTest, TheStepOpensTheDialogOnlyWhenItIsOnAndTheCustomerHasNoShelfRows)
{
    struct Case {
        const char* name;
        // An empty optional means no row at all, while a QVariant without a value inserts NULL.
        // Both leave the step off, but they reach it by different ways.
        std::optional<QVariant> rafKontrol; // none: no settings row
        int silme;
        int module;
        int cariId;
        int adresId;
        QList<std::pair<int, int>> rafSatirlari; // MusteriID, AdresID
        int button;                              // pressed in the dialog shown
        bool result;
        QStringList dialogs;
    };
    const QStringList raf{QStringLiteral("10031")};
    const QStringList rootMusteri{QStringLiteral("10021")};
    // When the step is off, or the customer already has rows, it returns true without a dialog.
    // Address 0 counts the customer's rows at every address, while address 2 counts only its own,
    // so a row at address 1 does not spare the dialog. Without a customer, SILME 16 brings up
    // dialog 10021 first; cancelling that refuses the document under MODULE 4 but lets it pass
    // under MODULE 5.
    const Case cases[] = {
        {"no settings row", std::nullopt, 7, 4, 5, 0, {}, 1, true, {}},
        {"off", QVariant(0), 7, 4, 5, 0, {}, 1, true, {}},
        {"NULL reads as off", QVariant(), 7, 4, 5, 0, {}, 1, true, {}},
        {"\"null\" opens it, Tamam", QVariant(QStringLiteral("null")), 7, 4, 5, 0, {}, 1, true, raf},
        {"1 opens it, İptal", QVariant(1), 7, 4, 5, 0, {}, 2, false, raf},
        {"2 is off", QVariant(2), 7, 4, 5, 0, {}, 1, true, {}},
        {"customer with shelf rows", QVariant(1), 7, 4, 5, 0, {{5, 0}}, 1, true, {}},
        {"rows of another customer", QVariant(1), 7, 4, 5, 0, {{6, 0}}, 1, true, raf},
        {"address 2, rows of address 1 only", QVariant(1), 7, 4, 5, 2, {{5, 1}}, 1, true, raf},
        {"address 2 with its rows", QVariant(1), 7, 4, 5, 2, {{5, 1}, {5, 2}}, 1, true, {}},
        {"no address counts every row", QVariant(1), 7, 4, 5, 0, {{5, 3}}, 1, true, {}},
        {"no customer, customer step cancelled", QVariant(1), 16, 4, -1, 0, {}, 2, false, rootMusteri},
        {"no customer, step cancelled, MODULE 5", QVariant(1), 16, 5, -1, 0, {}, 2, true, rootMusteri},
        {"no customer, no customer question", QVariant(1), 0, 4, -1, 0, {}, 1, true, {}},
    };
    for (const Case& c : cases) {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Delete From RAFKONTROL"));
        if (c.rafKontrol)
            ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (RAFKONTROL, SILME, MODULE) Values (?, ?, ?)"),
                         {*c.rafKontrol, c.silme, c.module});
        // The settings are process-wide, so they are cleared before reading; otherwise values left
        // from an earlier round or test could stand in for a missing row.
        ProgramSettings() = {};
        ReadMenuSettings();
        for (const auto& [musteri, adres] : c.rafSatirlari)
            ExecLocalSQL(QStringLiteral("Insert Into RAFKONTROL (MusteriID, AdresID, UrunID) Values (?, ?, 1)"), {musteri, adres});
        // Counted after the case's own rows are in, so only what the step adds is measured.
        const int before = Count(QStringLiteral("Select Count(*) From RAFKONTROL"));

        // A new sink for each case keeps an unused script, left when no dialog opens, from
        // answering a later one.
        CScriptedMessageSink scripted;
        scripted.dialogScripts.append([&](QDialog& shown) {
            QTest::mouseClick(shown.findChild<QPushButton*>(QString::number(c.button)), Qt::LeftButton);
            return shown.result();
        });
        RafKontrolIstegi istek;
        istek.CariID = c.cariId;
        istek.AdresID = c.adresId;
        EXPECT_EQ(RafKontrolAdimi(istek), c.result) << c.name;
        EXPECT_EQ(scripted.dialogs, c.dialogs) << c.name;
        // Only an accepted shelf dialog writes, one row for each of the four products. For address
        // 2 with a row at address 1, the count goes from 1 to 5.
        const int written = c.dialogs == raf && c.result ? 4 : 0;
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RAFKONTROL")), before + written) << c.name;
    }
}

TEST_F(RafKontrolTest, TheCoreSetsItAsTheShelfCheckStepOfTheDocumentFlow)
{
    // The steps are shared by the whole process, so they are saved, emptied to prove that
    // registration fills them, and put back at the end.
    const CMenuFlowSteps saved = MenuFlowSteps();
    MenuFlowSteps() = {};
    RegisterCoreMenuCommands();
    ASSERT_TRUE(MenuFlowSteps().rafKontrol);
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (RAFKONTROL) Values (1)"));
    RootKaydi root;
    root.CariID = 8;
    root.AdresID = 3;
    // No script is queued, so the dialog comes back cancelled and the document is refused.
    EXPECT_FALSE(MenuFlowSteps().rafKontrol(root)) << "the dialog cancelled";
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10031")});
    MenuFlowSteps() = saved;
}

TEST_F(RafKontrolTest, TheListShowsEveryProductLastFirstAndFiltersByTheExactSpecialCode)
{
    CRafKontrolDialog dialog;
    // The customer is set before the dialog is shown; without one the list and the filter box stay
    // empty.
    dialog.SetMusteri(7, 2);
    dialog.show();
    CListeKontrol& liste = *dialog.Liste();
    ASSERT_EQ(dialog.Urunler().size(), 4);
    EXPECT_EQ(dialog.Urunler()[2].StokKodu, QStringLiteral("S3"));
    EXPECT_EQ(Column0(liste), (QStringList{"Ayran", "Süt 1 L", "Çay 500 g", "Süt 1 L"}));
    // The name is followed by seven numeric columns: Miktar, then a RakipUrun and RakipFiat pair
    // for each of three rivals. Var has no column, since the row's tick stands for it.
    EXPECT_EQ(liste.Store().ColumnCount(), 8);
    EXPECT_EQ(liste.Store().ColumnAt(7).caption, QStringLiteral("3.Rk. F."));
    for (int column = 1; column < 8; ++column)
        EXPECT_EQ(liste.GetItemText(0, column), QStringLiteral("0.00")) << column;
    EXPECT_EQ(liste.CountItems(kRowChecked), 0);
    EXPECT_FALSE(dialog.Control<QPushButton>(CRafKontrolDialog::kIdIslemler)->isVisible());

    QStringList filters;
    for (int i = 0; i < dialog.Filtre()->count(); ++i)
        filters.append(dialog.Filtre()->itemText(i));
    // Each special code appears once although two products carry it, after the entry that shows
    // everything.
    EXPECT_EQ(filters, (QStringList{"Tüm Stoklar", "GIDA", "İÇECEK"}));
    EXPECT_EQ(dialog.Filtre()->currentIndex(), 0);

    dialog.FillList(QStringLiteral("İÇECEK"));
    EXPECT_EQ(Column0(liste), (QStringList{"Ayran", "Çay 500 g"}));
    // Differences in letter case or a trailing space are enough to match nothing.
    for (const char* other : {"içecek", "gida", "GIDA "}) {
        dialog.FillList(QString::fromUtf8(other));
        EXPECT_EQ(liste.GetItemCount(), 0) << other;
    }

    dialog.FillList(QStringLiteral("Tüm Stoklar"));
    EXPECT_FALSE(liste.EditCell(0, 0)) << "the product's name is not edited";
    EXPECT_TRUE(liste.EditCell(0, 7));
}

TEST_F(RafKontrolTest, WithoutCustomerTheListStaysEmpty)
{
    CRafKontrolDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    EXPECT_EQ(dialog.Filtre()->count(), 0);
}

TEST_F(RafKontrolTest, TamamWritesEveryProductWithTheEditsOfItsOwnRow)
{
    CRafKontrolDialog dialog;
    dialog.SetMusteri(7, 2);
    dialog.show();
    CListeKontrol& liste = *dialog.Liste();

    // The second of the two "Süt 1 L" products: a comma as decimal point, three decimals kept.
    const int sut2 = RowOf(liste, 2);
    // The tick is stored as Var = 1 on the saved row.
    liste.SetRowStates(sut2, kRowChecked);
    EditCell(liste, sut2, 1, QStringLiteral("12"));
    EditCell(liste, sut2, 2, QStringLiteral("3,5"));
    EditCell(liste, sut2, 3, QStringLiteral("4.25"));
    EditCell(liste, sut2, 7, QStringLiteral("9,75"));
    EditCell(liste, sut2, 5, QStringLiteral("1,006")); // shown again as "1.01", and read back so

    // Choosing a filter takes the edits over; the filtered view gets edits of its own.
    dialog.ChooseFilter(2);
    EXPECT_EQ(Column0(liste), (QStringList{"Ayran", "Çay 500 g"}));
    // Çay is index 1 and also row 1 in this view, but in the full list it sits in row 2.
    const int cay = RowOf(liste, 1);
    EditCell(liste, cay, 1, QStringLiteral("6"));
    dialog.ChooseFilter(0);
    EXPECT_EQ(liste.GetItemText(RowOf(liste, 2), 2), QStringLiteral("3.50"));
    EXPECT_EQ(liste.GetItemText(RowOf(liste, 2), 3), QStringLiteral("4.25"));
    EXPECT_EQ(liste.GetItemText(RowOf(liste, 2), 5), QStringLiteral("1.01"));
    // The tick is carried across the filter changes along with the numbers, and only for the
    // product it was set on.
    EXPECT_NE(liste.GetRowStates(RowOf(liste, 2)) & kRowChecked, 0);
    EXPECT_EQ(liste.GetRowStates(RowOf(liste, 0)) & kRowChecked, 0);
    dialog.ChooseFilter(1);
    // This edit is still only in the visible list when the button is pressed, so accepting must
    // take it over as well.
    EditCell(liste, RowOf(liste, 2), 4, QStringLiteral("2"));

    // Pressed while only GIDA is shown, yet the products outside the filter are written too, Çay
    // with its 6 included.
    QTest::mouseClick(dialog.Control<QPushButton>(CHandheldDialog::kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // For product 3 the values after Var come from columns 1 to 7: 12, 3.5, 4.25, 2, 1.01, 0 and
    // 9.75. The 0 is column 6, which was not edited. The untouched products are written as zeros.
    EXPECT_EQ(Satirlar(), (QList<Satir>{
                              {2, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                              {2, 7, 2, 0, 6, 0, 0, 0, 0, 0, 0},
                              {2, 7, 3, 1, 12, 3.5, 4.25, 2, 1.01, 0, 9.75},
                              {2, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0},
                          }));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(RafKontrolTest, AFailedSaveWritesNothingAndRefusesTheDocument)
{
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (RAFKONTROL) Values (1)"));
    // Products 1 and 2 are inserted before the trigger aborts on the third, so a count of zero
    // proves that the earlier inserts were rolled back.
    ExecLocalSQL(QStringLiteral("Create Trigger NoProduct3 Before Insert On RAFKONTROL When New.UrunID = 3 "
                                "Begin Select Raise(Abort, 'disk dolu'); End"));
    sink.dialogScripts.append([](QDialog& shown) {
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        return shown.result();
    });
    RafKontrolIstegi istek;
    istek.CariID = 7;
    // The button pressed was the accepting one, so the refusal comes from the failed save and not
    // from a cancel.
    EXPECT_FALSE(RafKontrolAdimi(istek));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RAFKONTROL")), 0);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Raf kontrolü kaydedilemedi. Hiçbir değişiklik yazılmadı."));
}

TEST_F(RafKontrolTest, ScreenshotWithAFilterAndEditedRows)
{
    // Eight more GIDA products bring that filter to ten rows, with Bisküvi 12 at the top because
    // the list runs last first.
    for (int i = 5; i <= 12; ++i)
        ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (ID, StokKodu, Cinsi, OzelKod1) Values (?, ?, ?, 'GIDA')"),
                     {i, QStringLiteral("S%1").arg(i), QStringLiteral("Bisküvi %1").arg(i)});
    CRafKontrolDialog dialog;
    dialog.SetMusteri(7, 0);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    // Setting the index makes the box show the filter in the picture, and ChooseFilter fills the
    // list by it.
    dialog.Filtre()->setCurrentIndex(1);
    dialog.ChooseFilter(1);
    CListeKontrol& liste = *dialog.Liste();
    liste.SetRowStates(0, kRowChecked);
    EditCell(liste, 0, 1, QStringLiteral("12"));
    EditCell(liste, 0, 2, QStringLiteral("4"));
    liste.SetRowStates(2, kRowChecked);
    EditCell(liste, 2, 1, QStringLiteral("3"));
    EditCell(liste, 1, 1, QStringLiteral("7,5"));
    liste.horizontalScrollBar()->setValue(0); // the names and ticks, as before the edits scrolled
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("raf-kontrolu-10031")).isEmpty());
}

// The child of the kill test: "Tamam" of the shelf check on the file in ZANDREL_HOME, dying
// before the statement its parent chose.
TEST(RafKontrolKill, DISABLED_Child)
{
    // The test is disabled so that a normal run skips it; the parent starts it by name, and this
    // check stops any other way of running it.
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    {
        // The inner scope destroys the dialog before the database is closed.
        CRafKontrolDialog dialog;
        dialog.SetMusteri(7, 1);
        dialog.show();
        // Set only after the dialog has loaded, so the points counted are the statements of the
        // save and not the queries that fill the list.
        LocalDatabase().SetStatementObserver([](const QString&) { test::KillPoint(); });
        QTest::mouseClick(dialog.Control<QPushButton>(CHandheldDialog::kIdOk), Qt::LeftButton);
        // Removed before the close, so that nothing after the save is counted as a kill point.
        LocalDatabase().SetStatementObserver({});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    LocalDatabase().Close();
}

TEST_F(RafKontrolTest, AKilledSaveLeavesNoRow)
{
    // The file is closed before it is copied and handed to the child, so that the copy is complete
    // and no connection of this process is in the way.
    LocalDatabase().Close();
    const QString name = QStringLiteral("RafKontrolKill.DISABLED_Child");
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));
    // Kill point 0 lets the child run to its end and report how many statements it passed, which
    // sets the range of the loop below.
    const test::KillChildResult counted = test::RunKillChild(name, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    ASSERT_GE(counted.pointsPassed, 6) << "begin, four inserts, commit";
    LocalDatabase().Open(dataFile);
    // Proves that an undisturbed child really saves to this file; without it the zeros in the loop
    // could mean that nothing was ever written.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RAFKONTROL")), 4);
    LocalDatabase().Close();

    // With six points, the first dies before the transaction begins and the sixth before the
    // commit, when all four inserts have run but must not be visible.
    for (int at = 1; at <= counted.pointsPassed; ++at) {
        // QFile::copy does not overwrite an existing file, so the old one is removed first.
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
        const test::KillChildResult killed = test::RunKillChild(name, at, programFolder());
        EXPECT_TRUE(killed.killed) << at;
        LocalDatabase().Open(dataFile);
        CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok")) << at;
        // Ends the query's hold on the database before it is closed for the next round.
        integrity.Finalize();
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RAFKONTROL")), 0) << "killed before statement " << at;
        LocalDatabase().Close();
    }
    // Leaves the database open again, as the test found it.
    LocalDatabase().Open(dataFile);
}

} // namespace
