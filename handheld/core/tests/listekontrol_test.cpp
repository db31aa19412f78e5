/*
 * Covers the list in two layers: the store, which keeps columns, cells, colours, row states and
 * sorting, and the visible control with its header clicks, check boxes and cell editor. The store
 * tests run without a window. The control tests use a shown dialog with three rows and send real
 * mouse and key events. Both layers speak of rows by their current position, so after a sort or a
 * deletion the same number can mean another record. Row data and cell colours are used to prove
 * which record a position holds.
 */
#include "handheld/core/handhelddialog.h"
#include "handheld/core/listekontrol.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zd;

namespace {

QStringList Column(const CListeDeposu& store, int column)
{
    QStringList texts;
    for (int row = 0; row < store.GetItemCount(); ++row)
        texts.append(store.GetItemText(row, column));
    return texts;
}

// One row per text, the row's position as its value, and a colour telling the row apart.
void Fill(CListeDeposu& store, const QStringList& texts)
{
    store.SetColumns(QStringLiteral("A;B"));
    for (const QString& text : texts) {
        // Appends at the end, so the returned position equals the count before the insert and
        // later serves as the row's original number.
        const int row = store.InsertItem(store.GetItemCount(), text);
        store.SetItemText(row, 1, QString::number(row));
        store.SetItemData(row, row);
        store.SetCellColors(row, 1, QColor(row, 0, 0), QColor(0, row, 0));
    }
}

// Columns are split at semicolons and their parts at commas: caption, width, alignment. Width
// falls back to 100 and alignment to left; 1 centres and 2 aligns right. Blank entries are
// skipped, so "Kod, 40;;Tutar, 60, 2" gives two columns and ";; ;" none.
TEST(ListeDeposu, ColumnSpecs)
{
    struct Column {
        const char* caption;
        int width;
        CKolonHizasi alignment;
    };
    const struct {
        const char* alanText;
        QList<Column> columns;
    } cases[] = {
        {"Firma Kodu, 50;Unvani, 175",
         {{"Firma Kodu", 50, CKolonHizasi::Left}, {"Unvani", 175, CKolonHizasi::Left}}},
        {"Firma Kodu, 50;Unvani, 175;", {{"Firma Kodu", 50, CKolonHizasi::Left}, {"Unvani", 175, CKolonHizasi::Left}}},
        {"Kod, 40;;Tutar, 60, 2", {{"Kod", 40, CKolonHizasi::Left}, {"Tutar", 60, CKolonHizasi::Right}}},
        {"Miktar, 30, 1", {{"Miktar", 30, CKolonHizasi::Center}}},
        {"Cinsi", {{"Cinsi", 100, CKolonHizasi::Left}}},
        {"Cinsi,,", {{"Cinsi", 100, CKolonHizasi::Left}}},
        {";; ;", {}},
    };
    for (const auto& c : cases) {
        CListeDeposu store;
        // Old columns and a row are set up first, so each case also shows that they are gone
        // afterwards, even when the new spec yields no column and the call returns false.
        store.SetColumns(QStringLiteral("Eski, 10;Eski 2"));
        store.InsertItem(0, QStringLiteral("satır"));
        EXPECT_EQ(store.SetColumns(QString::fromUtf8(c.alanText)), !c.columns.isEmpty()) << c.alanText;
        EXPECT_EQ(store.GetItemCount(), 0) << c.alanText;
        ASSERT_EQ(store.ColumnCount(), c.columns.size()) << c.alanText;
        for (int i = 0; i < store.ColumnCount(); ++i) {
            EXPECT_EQ(store.ColumnAt(i).caption, QString::fromUtf8(c.columns[i].caption)) << c.alanText;
            EXPECT_EQ(store.ColumnAt(i).width, c.columns[i].width) << c.alanText;
            EXPECT_EQ(store.ColumnAt(i).alignment, c.columns[i].alignment) << c.alanText;
        }
    }
}

// How two cells compare is decided for each pair: by value if both can be read in the same way,
// otherwise as text. "07.03.2014" thus comes after "28.02.2014", as March follows February,
// although its text would sort first. An empty cell goes before a number.
TEST(ListeDeposu, CompareCellsRules)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"9", "10", -1},          // numbers, not text
        {"FF", "100", -1},        // both hex: 255 < 256
        {"CAFE", "100", 1},       // a word of hex letters counts as a number
        {"100", "100.5", -1},     // decimal
        {"12.5%", "3%", 1},       // percent
        {"  12.50", "9.75", 1},   // the handheld's right-aligned amounts
        {"07.03.2014", "28.02.2014", 1},
        {"07.03.2014 09:05:03", "07.03.2014 10:00", -1},
        {"çay", "cam", 1},        // Turkish alphabet: c < ç
        {"Işık", "istanbul", -1}, // ı before i
        {"şeker", "zeytin", -1},
        {"", "5", -1},
        {"nan", "5", 1},          // a word, not a number
        {"-3", "2", -1},
        {"abc", "abc", 0},
    };
    for (const auto& c : cases) {
        const int result = CListeDeposu::CompareCells(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Reduces the result to -1, 0 or 1, since the sign is what counts and not the size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST(ListeDeposu, SortsNumbersByValueAndRowsKeepTheirRecords)
{
    CListeDeposu store;
    Fill(store, {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")});
    // Marks the record "10" while it is row 0; after the sort it is found in row 1, between 9 and
    // 100.
    store.SetRowStates(0, kRowSelected | kRowFocused);
    store.SetRowStates(2, kRowChecked);
    ASSERT_TRUE(store.SortByColumn(0, true));
    EXPECT_EQ(Column(store, 0), (QStringList{"9", "10", "100"}));
    // The second column holds the original positions: 9 was row 1, 10 was row 0 and 100 was row 2.
    EXPECT_EQ(Column(store, 1), (QStringList{"1", "0", "2"}));
    // Data, colours and states have to travel with the text. Row 1 is now the former row 0, hence
    // data 0 and black text; row 0 is the former row 1, hence a green part of 1.
    EXPECT_EQ(store.GetItemData(1), 0);
    EXPECT_EQ(store.CellTextColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(store.CellBackColor(0, 1), QColor(0, 1, 0));
    EXPECT_EQ(store.GetRowStates(1) & (kRowSelected | kRowFocused), kRowSelected | kRowFocused);
    EXPECT_TRUE(store.GetRowStates(2) & kRowChecked);

    store.SortByColumn(0, false);
    EXPECT_EQ(Column(store, 0), (QStringList{"100", "10", "9"}));
}

// FF < 100 (hex), 100 < 100.5 (decimal), 100.5 < FF (text): no order exists, yet every row
// stays in the list exactly once with its own record.
TEST(ListeDeposu, ANonTransitiveColumnKeepsEveryRowOnce)
{
    QStringList texts;
    // Sixty rounds of five texts give 300 rows, enough for a sort that relies on a consistent
    // order to go wrong.
    for (int i = 0; i < 60; ++i)
        texts << QStringLiteral("FF") << QStringLiteral("100") << QStringLiteral("100.5") << QString::number(i * 7 % 23)
              << QStringLiteral("kağıt");
    for (bool ascending : {true, false}) {
        CListeDeposu store;
        Fill(store, texts);
        // Standard sorts such as std::sort have undefined behaviour when the comparison is
        // contradictory, so the result is checked for completeness and not for its order.
        store.SortByColumn(0, ascending);
        ASSERT_EQ(store.GetItemCount(), texts.size());
        // The row count is unchanged and no original number appears twice, so together the two
        // checks prove that no row is missing.
        QList<bool> seen(texts.size(), false);
        for (int row = 0; row < store.GetItemCount(); ++row) {
            const int original = store.GetItemData(row);
            ASSERT_FALSE(seen[original]) << original;
            seen[original] = true;
            EXPECT_EQ(store.GetItemText(row, 0), texts[original]);
            EXPECT_EQ(store.GetItemText(row, 1), QString::number(original));
            EXPECT_EQ(store.CellBackColor(row, 1), QColor(0, original, 0));
        }
    }
}

TEST(ListeDeposu, StatesFiltersAndDeletion)
{
    CListeDeposu store;
    Fill(store, {"a", "b", "c", "d"});
    // Row 1 becomes selected and checked, row 3 checked and focused; rows 0 and 2 stay plain.
    store.SetRowStates(1, kRowSelected | kRowChecked);
    store.SetRowStates(3, kRowChecked | kRowFocused);
    EXPECT_EQ(store.CountItems(kRowAny), 4);
    // A filter of 0 matches no row; all rows need kRowAny.
    EXPECT_EQ(store.CountItems(0), 0);
    EXPECT_EQ(store.CountItems(kRowChecked), 2);
    // Combined states must all hold: rows 1 and 3 are checked, but row 1 is selected, so row 3
    // alone remains.
    EXPECT_EQ(store.CountItems(kRowChecked | kRowNotSelected), 1);
    // The search begins behind the given row, so -1 starts at the top and passing the last hit
    // finds the next one; -1 as a result means that there is none.
    EXPECT_EQ(store.GetNextRow(kRowChecked, -1), 1);
    EXPECT_EQ(store.GetNextRow(kRowChecked, 1), 3);
    EXPECT_EQ(store.GetNextRow(kRowChecked, 3), -1);
    // A plain row reports the negative states as bits of their own, which is what lets filters ask
    // for them.
    EXPECT_EQ(store.GetRowStates(0), kRowAny | kRowNotSelected | kRowNotChecked | kRowNotFocused);

    // Row 3 had the focus and loses it here.
    store.SetRowStates(0, kRowFocused);
    EXPECT_EQ(store.CountItems(kRowFocused), 1) << "one row holds the focus";

    // Two rows are checked at this point; switching to single mode has to drop one of them at
    // once.
    store.SetCheckMode(CIsaretModu::Single);
    EXPECT_EQ(store.CountItems(kRowChecked), 1);
    // The return value counts the rows addressed, 4, although single mode leaves just one of them
    // checked.
    EXPECT_EQ(store.SetRowStatesAll(kRowAny, kRowChecked), 4);
    EXPECT_EQ(store.CountItems(kRowChecked), 1);

    EXPECT_EQ(store.DeleteItems(kRowChecked), 1);
    EXPECT_EQ(store.GetItemCount(), 3);
    EXPECT_TRUE(store.DeleteItem(0, true));
    EXPECT_EQ(store.GetNextRow(kRowSelected, -1), 0);
    // A row past the end gives 0 instead of failing, the same value as real data of 0.
    EXPECT_EQ(store.GetItemData(7), 0);
    EXPECT_EQ(store.DeleteItems(kRowAny), 2);
    EXPECT_EQ(store.GetItemCount(), 0);
}

TEST(ListeDeposu, ColumnsInsertedAndDeletedCarryTheirColours)
{
    CListeDeposu store;
    Fill(store, {"a", "b"});
    store.SetCellColors(0, 1, Qt::red, Qt::yellow);
    // Inserted between the two columns, the new one pushes texts and colours from index 1 to index
    // 2 and starts out empty itself.
    ASSERT_EQ(store.InsertColumn(1, QStringLiteral("Yeni"), CKolonHizasi::Right, 40), 1);
    EXPECT_EQ(store.GetItemText(0, 1), QString());
    EXPECT_EQ(store.GetItemText(0, 2), QStringLiteral("0"));
    EXPECT_EQ(store.CellTextColor(0, 2), QColor(Qt::red));
    // Deleting it must move texts and colours back together; row 1 shows this for the text, row 0
    // for the colour.
    EXPECT_TRUE(store.DeleteColumn(1));
    EXPECT_EQ(store.CellBackColor(0, 1), QColor(Qt::yellow));
    EXPECT_EQ(store.GetItemText(1, 1), QStringLiteral("1"));
}

// A shown list inside a handheld dialog, so the dialog's Enter-as-Tab is in place.
class ListeKontrolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&dialog);
        liste = new CListeKontrol(&dialog);
        layout->addWidget(liste);
        liste->SetColumns(QStringLiteral("Kod, 60;Ad, 80;Tutar, 60, 2"));
        for (const char* kod : {"30", "4", "200"}) {
            const int row = liste->InsertItem(liste->GetItemCount(), QString::fromLatin1(kod));
            liste->SetItemText(row, 1, QStringLiteral("ad ") + QString::fromLatin1(kod));
            liste->SetItemText(row, 2, QStringLiteral("1.00"));
        }
        // The editor exists before the dialog's first show puts its Enter-as-Tab on every child.
        liste->EnableEdit(true);
        liste->EditCell(0, 0);
        // Tests start with editing off and switch it on where they need it.
        liste->EnableEdit(false);
        // Undoes the selection and focus that opening the editor may have left on row 0.
        liste->SetRowStatesAll(kRowAny, kRowNotSelected | kRowNotFocused);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Gives viewport coordinates, which is why the clicks are sent to the viewport and not to the
    // list.
    QPoint CellCentre(int row, int column) const { return liste->visualRect(liste->Store().index(row, column)).center(); }

    // Asks the style where it draws the box, as the place differs between styles. The rectangle
    // has to be set after initFrom, which fills in that of the whole widget, and without the check
    // feature the style would reserve no room for a box.
    QPoint CheckBoxCentre(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(liste);
        option.rect = liste->visualRect(liste->Store().index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return liste->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, liste).center();
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = liste->horizontalHeader();
        // Aims at the middle of the section, away from the edges, where a press would start
        // resizing the column.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    CHandheldDialog dialog{9999, QStringLiteral("Liste")};
    // Owned by the dialog, which deletes it as its child.
    CListeKontrol* liste = nullptr;
};

TEST_F(ListeKontrolTest, HeaderClicksSortUpDownUp)
{
    QSignalSpy sorted(liste, &CListeKontrol::Sorted);
    // A direction of 1 is ascending and 0 descending; repeated clicks on the same header
    // alternate, starting with ascending.
    for (const auto& [direction, order] : {std::pair{1, QStringList{"4", "30", "200"}},
                                           std::pair{0, QStringList{"200", "30", "4"}},
                                           std::pair{1, QStringList{"4", "30", "200"}}}) {
        ClickHeader(0);
        EXPECT_EQ(Column(liste->Store(), 0), order);
        ASSERT_FALSE(sorted.isEmpty());
        // Takes the signal out of the spy, so the next pass sees its own.
        EXPECT_EQ(sorted.takeFirst(), (QVariantList{0, direction}));
    }
    // The last click sorted ascending, so the next one would normally go down; the edit makes it
    // start over with ascending.
    liste->SetItemText(0, 1, QStringLiteral("değişti"));
    ClickHeader(0);
    EXPECT_EQ(sorted.takeFirst(), (QVariantList{0, 1})) << "a changed cell resets the sort";

    liste->horizontalHeader()->hide();
    // With the header hidden even a direct call does not sort and sends no signal.
    liste->SortByColumn(0, false);
    EXPECT_TRUE(sorted.isEmpty()) << "no header, no sort";
}

TEST_F(ListeKontrolTest, CheckModes)
{
    QSignalSpy changed(liste, &CListeKontrol::CheckChanged);

    liste->SetCheckMode(CIsaretModu::ReadOnly);
    // Read-only mode blocks the user's clicks but not the program, so this check mark is set and
    // both clicks below leave it as it is.
    liste->SetRowStates(1, kRowChecked);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CheckBoxCentre(0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CheckBoxCentre(1));
    EXPECT_EQ(liste->GetNextRow(kRowChecked, -1), 1);
    EXPECT_EQ(liste->CountItems(kRowChecked), 1);
    EXPECT_TRUE(changed.isEmpty());

    liste->SetCheckMode(CIsaretModu::Single);
    // Checking row 2 from code unchecks row 1, because single mode applies to code as well as to
    // clicks.
    liste->SetRowStates(2, kRowChecked);
    EXPECT_EQ(liste->CountItems(kRowChecked), 1);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CheckBoxCentre(0));
    EXPECT_EQ(liste->GetNextRow(kRowChecked, -1), 0);
    EXPECT_EQ(liste->CountItems(kRowChecked), 1);
    // A click on the box also selects its row.
    EXPECT_EQ(liste->GetNextRow(kRowSelected, -1), 0);
    // The one signal comes from the click; the states set by code sent none.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toInt(), 0);

    liste->SetCheckMode(CIsaretModu::Free);
    // In free mode the new mark joins the one on row 0.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CheckBoxCentre(2));
    EXPECT_EQ(liste->CountItems(kRowChecked), 2);
}

TEST_F(ListeKontrolTest, EditorKeys)
{
    QSignalSpy edited(liste, &CListeKontrol::CellEdited);
    liste->EnableEdit(true);
    ASSERT_TRUE(liste->EditCell(1, 2));
    // The same editor widget serves one cell after another, so the pointer stays valid for the
    // whole test.
    QLineEdit* editor = liste->Editor();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("1.00"));

    // The text was not changed, so moving on sends no CellEdited.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(liste->EditRow(), 1);
    EXPECT_EQ(liste->EditColumn(), 0) << "Tab on the last column edits the row's first";
    EXPECT_TRUE(edited.isEmpty());

    // The digits are dropped by Esc: the cell keeps "4".
    QTest::keyClicks(editor, QStringLiteral("999"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(liste->GetItemText(1, 0), QStringLiteral("4"));
    EXPECT_EQ(liste->EditRow(), -1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "Esc ended the edit, not the dialog";

    liste->EditCell(1, 1);
    // The typed word replaces the old "ad 4" completely, so the editor has to open with its text
    // selected.
    QTest::keyClicks(editor, QStringLiteral("yeni"));
    // Return stores the text and ends the edit; the dialog's Enter-as-Tab must not get in the way.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(liste->GetItemText(1, 1), QStringLiteral("yeni"));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.first(), (QVariantList{1, 1}));
    EXPECT_EQ(liste->EditRow(), -1);

    liste->EditCell(1, 1);
    // Down and Up keep the editor open and move it by one row, stopping at the last row.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(liste->EditRow(), 2);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(liste->EditRow(), 2) << "not below the last row";
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(liste->EditRow(), 1);
    EXPECT_EQ(edited.size(), 1) << "unchanged texts send nothing";
}

TEST_F(ListeKontrolTest, AClickOnTheSelectedRowStartsEditing)
{
    // With editing off a click just selects.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    EXPECT_EQ(liste->GetNextRow(kRowSelected, -1), 2);
    EXPECT_EQ(liste->EditRow(), -1) << "editing is off";

    liste->EnableEdit(true);
    // Row 2 was selected before, so this click moves the selection to row 0, and the second click
    // on the same cell opens the editor there.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ(liste->EditRow(), -1) << "the first click selects";
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ(liste->EditRow(), 0);
    EXPECT_EQ(liste->EditColumn(), 1);
    EXPECT_EQ(liste->CountItems(kRowSelected), 1);
}

} // namespace
