/*
 * Tests the grid dialogs through the class names they are registered under, against real tables.
 * Most checks change a row through mainQ or the grid and then read the table by separate SQL, so
 * they see what was written and not what the dialog still holds. Letting the dialog's unique_ptr
 * go stands for closing it, which shows what becomes of an edit left open. The recorded messages
 * of the presenter show what the user was told.
 */
#include "masterdata/cards/griddialog.h"
#include "masterdata/cards/tests/cardsfixture.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

class GridDialogTest : public CardsTest {
protected:
    // Created without a parent, so the returned pointer is the sole owner and resetting it closes
    // the dialog. The name must be that of a grid dialog, as the cast gives null for another form.
    std::unique_ptr<TsmallGridDialog> Shown(const char* className)
    {
        std::unique_ptr<TsmallGridDialog> dialog(
            qobject_cast<TsmallGridDialog*>(CreateFormOfClass(QLatin1String(className), nullptr)));
        dialog->show();
        return dialog;
    }
};

// The withholding rates are the one case whose button reads "Tamam"; the other four read "Kapat",
// and none of the five shows a cancel button.
TEST_F(GridDialogTest, EachDialogShowsItsTableWithItsButtons)
{
    struct Case {
        const char* className;
        const char* caption;
        const char* okText;
        int columns;
    };
    for (const Case& c : {Case{"TambalajFrm", "Ambalajlar", "Kapat", 1},
                          Case{"TtevkifatOranlariFrm", "KDV Tevkifat Oranları", "Tamam", 3},
                          Case{"TstokgrupTanimlariFrm", "Stok Grup Tanımları", "Kapat", 11},
                          Case{"TbayrakKodlariFrm", "Bayrak Kodları", "Kapat", 2},
                          Case{"TstokHareketTanimFrm", "Stok Hareket Tanımları", "Kapat", 2}}) {
        // Opened anew for each case and destroyed at the end of the turn, so no two dialogs are
        // open together.
        auto dialog = Shown(c.className);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(dialog->cancelButton->isVisible()) << c.className;
        EXPECT_EQ(dialog->okButton->text(), QLatin1String(c.okText)) << c.className;
        EXPECT_EQ(dialog->mainGrid->View().columns.size(), c.columns) << c.className;
        EXPECT_TRUE(dialog->mainQ->Active());
        EXPECT_FALSE(dialog->mainGrid->ShowGroupBox());
        EXPECT_TRUE(dialog->mainGrid->Appendable());
    }
}

// The second row is inserted without KDVDAHIL, so the 1 found in the table at the end can come
// only from the tick.
TEST_F(GridDialogTest, TheStockGroupGridMovesOnWithEnterAndTicksVatIncluded)
{
    Insert("TBLSTOKGRUPLAR", {{"ACIKLAMA", "Gıda"}, {"KDV", 8}, {"KDVDAHIL", 1}});
    Insert("TBLSTOKGRUPLAR", {{"ACIKLAMA", "Temizlik"}, {"KDV", 18}});
    auto dialog = Shown("TstokgrupTanimlariFrm");
    EXPECT_TRUE(dialog->mainGrid->GoToNextCellOnEnter());
    EXPECT_TRUE(dialog->mainGrid->FocusFirstCellOnNewRecord());
    const int column = dialog->mainGrid->ColumnIndex(QStringLiteral("KDVDAHIL"));
    EXPECT_TRUE(dialog->mainGrid->View().columns[column].checkBox);
    // Moves to "Temizlik", the row without the tick; "Gıda" already has it.
    dialog->mainQ->Last();
    // No Post follows: the table is read right after the toggle, which therefore has to write the
    // row itself.
    EXPECT_TRUE(dialog->mainGrid->ToggleCheckBox(column));
    EXPECT_EQ(Value("Select KDVDAHIL from TBLSTOKGRUPLAR Where ACIKLAMA = 'Temizlik'").toInt(), 1);
    dialog->resize(1000, 420);
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("stock-group-grid")).isEmpty());
}

// The dialog is opened through the operation hook, as other modules would do it, and examined in
// the handler while it runs.
TEST_F(GridDialogTest, TheFlagCodeDialogOffersTheUnitNamesAndAlwaysShowsItsEditor)
{
    Insert("TBLBIRIMLEREX", {{"BIRIMADI", "KG"}});
    // A second "KG" on purpose: three rows must give two entries, so the drop-down has to leave
    // out repeated names.
    Insert("TBLBIRIMLEREX", {{"BIRIMADI", "KG"}});
    Insert("TBLBIRIMLEREX", {{"BIRIMADI", "ADET"}});
    // An unset hook ends the test here, before the call below.
    ASSERT_TRUE(OperationHooks().ShowBayrakKodlari);
    bool shown = false;
    // The handler is found by the object name, the class name without its "T", and its return
    // value answers the dialog.
    presenter.OnDialog(QStringLiteral("bayrakKodlariFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TsmallGridDialog&>(dialog);
        form.show();
        // Without this flag the test would pass unnoticed if the handler, and with it the checks
        // inside, never ran.
        shown = true;
        const GridColumn& birim = form.mainGrid->View().columns[form.mainGrid->ColumnIndex(QStringLiteral("BIRIMADI"))];
        EXPECT_EQ(birim.editor, GridCellEditor::Combo);
        QStringList offered;
        for (const TcxImageComboBoxItem& item : birim.comboItems)
            offered << item.Description;
        // Sorted so that the test depends on the names offered and not on their order.
        offered.sort();
        EXPECT_EQ(offered, (QStringList{"ADET", "KG"}));
        EXPECT_TRUE(form.mainGrid->AlwaysShowEditor());
        return int(QDialog::Accepted);
    });
    OperationHooks().ShowBayrakKodlari();
    EXPECT_TRUE(shown);
}

// For each dialog a row is appended and one field set, but Post is never called. What the table
// holds afterwards is decided by the closing alone.
TEST_F(GridDialogTest, TheFlagCodeDialogStoresAnEditLeftOpenAtCloseWhileTheOthersDropIt)
{
    struct Case {
        const char* className;
        const char* table;
        const char* field;
        QVariant value;
        int stored;
    };
    // The last value is the number of rows expected after closing: 1 where the open edit is
    // stored, 0 where it is dropped.
    for (const Case& c : {Case{"TbayrakKodlariFrm", "TBLBAYRAKKODLARI", "KOD", 27, 1},
                          Case{"TambalajFrm", "TBLAMBALAJ", "ACIKLAMA", QStringLiteral("Koli"), 0},
                          Case{"TstokgrupTanimlariFrm", "TBLSTOKGRUPLAR", "ACIKLAMA", QStringLiteral("Gıda"), 0}}) {
        {
            auto dialog = Shown(c.className);
            dialog->mainQ->Append();
            dialog->mainQ->FieldByName(QLatin1String(c.field)).SetValue(c.value);
        }
        // Counted after the inner block, whose end has destroyed the dialog and so closed its
        // query.
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) from ") + QLatin1String(c.table)), c.stored) << c.className;
    }
}

// Two rows are entered by different routes: the first is posted, the second is left open and
// stored by the closing.
TEST_F(GridDialogTest, TheMovementKindsEditorAppendsAnIncomingKindAndStoresItAtOnce)
{
    auto dialog = Shown("TstokHareketTanimFrm");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Stok Hareket Tanımları"));
    EXPECT_EQ(dialog->okButton->text(), QStringLiteral("Kapat"));
    EXPECT_FALSE(dialog->cancelButton->isVisible());
    EXPECT_EQ(dialog->HeaderImageIndex(), 49);
    const int giris = dialog->mainGrid->ColumnIndex(QStringLiteral("GIRIS"));
    // Fatal, because the index is used to reach into the columns on the next lines.
    ASSERT_GE(giris, 0);
    EXPECT_TRUE(dialog->mainGrid->View().columns[giris].checkBox);
    EXPECT_EQ(dialog->mainGrid->View().columns[giris].caption, QStringLiteral("Giriş"));
    dialog->mainQ->Append();
    // Read before anything is typed, so the 1 is a value the new row starts with.
    EXPECT_EQ(dialog->mainQ->FieldByName(QStringLiteral("GIRIS")).AsInteger(), 1);
    dialog->mainQ->FieldByName(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("Sayım Fazlası"));
    dialog->mainQ->Post();
    EXPECT_EQ(Value("Select GIRIS from TBLSTOKHAREKETTANIMLAR Where ACIKLAMA = 'Sayım Fazlası'").toInt(), 1);
    dialog->resize(520, 360);
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("stock-movement-kinds")).isEmpty());
    dialog->mainQ->Append();
    dialog->mainQ->FieldByName(QStringLiteral("ACIKLAMA")).SetValue(QStringLiteral("Fire"));
    dialog.reset();  // an edit left open is stored at close
    // "Sayım Fazlası" from the Post and "Fire" from the closing make 2.
    EXPECT_EQ(Count("Select COUNT(*) from TBLSTOKHAREKETTANIMLAR"), 2);
}

// Tries a bad value by three routes: changing a stored cell, posting a new row and closing with
// that row still open. A denominator of 0 and a code of 100, one above the highest allowed, must
// leave the tables as they were.
TEST_F(GridDialogTest, AZeroDenominatorAndAFlagCodeOutsideTwoDigitsAreRefused)
{
    // Only the rates get a stored row, so the cell check below runs for the first case and is
    // skipped for the flag codes.
    Insert("TBLTEVKIFATORANLARI", {{"ACIKLAMA", "Yapım"}, {"PAY", 2}, {"PAYDA", 10}});
    struct Case {
        const char* className;
        const char* table;
        const char* field;
        int bad;
        const char* message;
    };
    for (const Case& c : {Case{"TtevkifatOranlariFrm", "TBLTEVKIFATORANLARI", "PAYDA", 0, "Payda sıfır olamaz."},
                          Case{"TbayrakKodlariFrm", "TBLBAYRAKKODLARI", "KOD", 100,
                               "Bayrak kodu 0 ile 99 arasında olmalı."}}) {
        const QString table = QLatin1String(c.table);
        const int before = Count("Select COUNT(*) from " + table);
        auto dialog = Shown(c.className);
        TcxGrid& grid = *dialog->mainGrid;
        const int column = grid.ColumnIndex(QLatin1String(c.field));
        if (before > 0) {
            // A stored row changed in its cell keeps its value.
            const QModelIndex cell = grid.Model().IndexOfRecord(0).siblingAtColumn(column);
            // The model reports the refusal by returning false, while the reason reaches the user
            // through the presenter.
            EXPECT_FALSE(grid.Model().setData(cell, c.bad)) << c.className;
            EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Giriş"));
            EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message) + QStringLiteral("\r\n\r\nLütfen kontrol edin"));
            // 10 is the PAYDA inserted at the start; the refused 0 must not have replaced it.
            EXPECT_EQ(Value("Select " + QLatin1String(c.field) + " from " + table).toInt(), 10);
        }
        // A new row with it is not written, at once or at close.
        dialog->mainQ->Append();
        dialog->mainQ->FieldByName(QLatin1String(c.field)).SetValue(c.bad);
        // The message is shown before the exception leaves Post, so the next line can already read
        // it.
        EXPECT_ANY_THROW(dialog->mainQ->Post()) << c.className;
        EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message) + QStringLiteral("\r\n\r\nLütfen kontrol edin"));
        // The refused row is still open here. The flag code dialog stores open edits at close, so
        // for it this also proves that the check holds on that path.
        dialog.reset();
        EXPECT_EQ(Count("Select COUNT(*) from " + table), before) << c.className;
    }
}

}  // namespace
