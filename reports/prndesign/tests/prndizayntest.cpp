/*
 * Drives the print design dialog against SQLite tables and checks both what the grids show and
 * what reached the database. The design tables start empty in each test, so the first opening of a
 * kind inserts its row. Most tests open the dialog with show instead of modally, edit through the
 * grid rows, trigger cmdOK and then inspect the dialog and the table. Message boxes go to the
 * fixture's presenter, where they can be read back.
 */
#include "reports/prndesign/prndizayn.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/verticalgrid.h"
#include "reports/prndesign/prndizaynrows.h"
#include "reports/prndesign/registerprndesign.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zd;

namespace {

// The two design tables, empty, in the period database.
class PrnDizaynTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // Comes first, since the tables below are created on the connection the base fixture sets
        // up.
        OfficeMainTest::SetUp();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLFATURAPRINTDIZAYN", "TBLTAHSILATDIZAYN"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }
    // The kind is set before show because showing loads the row. The caller owns the dialog and
    // may look at it after it has closed.
    std::unique_ptr<TprnDizaynFrm> Open(TDizaynType kind)
    {
        auto dialog = std::make_unique<TprnDizaynFrm>(main.get());
        dialog->SetDizaynType(kind);
        dialog->show();
        return dialog;
    }
    // False when the grid has no such row or the row refuses the value, so callers assert on it;
    // otherwise a mistyped column would pass unnoticed.
    static bool Edit(TcxVerticalGrid& grid, const char* column, const QVariant& value)
    {
        TcxEditorRow* row = grid.RowByName(QStringLiteral("row") + QLatin1String(column));
        return row && row->SetValue(value);
    }
    // A missing row gives the text "<no row>", which can't be confused with an empty value.
    static QVariant Shown(TcxVerticalGrid& grid, const char* column)
    {
        TcxEditorRow* row = grid.RowByName(QStringLiteral("row") + QLatin1String(column));
        return row ? row->Value() : QVariant(QStringLiteral("<no row>"));
    }
    // Rows written on the connection so far.
    int Changes() { return sqlite3_total_changes(Conn().SqliteHandle()); }
};

TEST_F(PrnDizaynTest, TheGridsHoldTheRowsOfTheirTablesInOrder)
{
    TprnDizaynFrm dialog(main.get());
    // The counts are fixed here, so adding or removing a design row means changing them along with
    // the positions 11, 17 and 95 checked below.
    ASSERT_EQ(FaturaDizaynRows().size(), 96);
    ASSERT_EQ(TahsilatDizaynRows().size(), 18);
    ASSERT_EQ(dialog.cxVerticalGrid1->Rows().size(), 96);
    ASSERT_EQ(dialog.cxVerticalGrid2->Rows().size(), 18);
    EXPECT_EQ(dialog.cxVerticalGrid1->Rows().at(0)->FieldName(), "PORT");
    EXPECT_EQ(dialog.cxVerticalGrid1->Rows().at(11)->Caption(), "E-M@il");
    EXPECT_EQ(dialog.cxVerticalGrid1->Rows().at(95)->FieldName(), "SENETALAN3");
    EXPECT_EQ(dialog.cxVerticalGrid2->Rows().at(17)->Caption(), "Bitirdikten sonra yaz");
    // Every row names a column of its table.
    const QStringList fatura = Column(QStringLiteral("SELECT name FROM pragma_table_info('TBLFATURAPRINTDIZAYN')"));
    for (const TDizaynRow& row : FaturaDizaynRows())
        EXPECT_TRUE(fatura.contains(QLatin1String(row.column))) << row.column;
    const QStringList tahsilat = Column(QStringLiteral("SELECT name FROM pragma_table_info('TBLTAHSILATDIZAYN')"));
    for (const TDizaynRow& row : TahsilatDizaynRows())
        EXPECT_TRUE(tahsilat.contains(QLatin1String(row.column))) << row.column;
    // Both grids sit at the same place, so at most one may be shown; before a kind is set, neither
    // is.
    for (TcxVerticalGrid* grid : {dialog.cxVerticalGrid1, dialog.cxVerticalGrid2}) {
        EXPECT_EQ(grid->pos(), QPoint(90, 70));
        EXPECT_TRUE(grid->isHidden());
    }
}

// The order of the cases matters. ftSiparis comes first and so gets the lowest ID, and ftFatura
// comes before ftNone, which then finds row 0 already there. Seven cases leave five document rows:
// one goes to the other table and one shares.
TEST_F(PrnDizaynTest, EachKindOpensItsOwnRowUnderItsOwnTexts)
{
    struct Case {
        TDizaynType kind;
        const char* caption;
        int dizaynType;  // -1: the collection receipt
    } cases[] = {
        {ftSiparis, "Sipariş Makbuzu Dizaynı", 4}, {ftFatura, "Fatura Dizaynı", 0},
        {ftIrsaliye, "İrsaliye Dizaynı", 1},       {ftStokCikis, "Stok Çıkış Fişi Dizaynı", 2},
        {ftFis, "Fiş Dizaynı", 3},                 {ftNone, " Dizaynı", 0},
        {ftTahsilat, "Tahsilat Makbuzu Dizaynı", -1},
    };
    for (const Case& c : cases) {
        auto dialog = Open(c.kind);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        const bool tahsilat = c.dizaynType < 0;
        // ftNone is the kind a new dialog has: setting it shows no grid.
        EXPECT_EQ(dialog->cxVerticalGrid1->isVisible(), !tahsilat && c.kind != ftNone) << c.caption;
        EXPECT_EQ(dialog->cxVerticalGrid2->isVisible(), tahsilat) << c.caption;
        EXPECT_FALSE(dialog->cancelButton->isVisible());
        TcxVerticalGrid& grid = tahsilat ? *dialog->cxVerticalGrid2 : *dialog->cxVerticalGrid1;
        // The tables were empty, so COM4 can only come from the row inserted on opening.
        EXPECT_EQ(Shown(grid, "PORT"), QVariant("COM4")) << c.caption;
        if (!tahsilat) {
            EXPECT_EQ(dialog->dizaynQ->FieldByName("DIZAYNTYPE").AsInteger(), c.dizaynType) << c.caption;
        }
        // Closes the dialog through the same save as a user's OK, although nothing was edited.
        dialog->cmdOK->trigger();
    }
    // ftNone shares the invoice's row; every other kind made its own once.
    EXPECT_EQ(Column(QStringLiteral("SELECT DIZAYNTYPE || ':' || PORT || ':' || BOSBIRAK FROM TBLFATURAPRINTDIZAYN "
                                    "ORDER BY ID")),
              (QStringList{"4:COM4:0", "0:COM4:0", "1:COM4:0", "2:COM4:0", "3:COM4:0"}));
    // The collection receipt's table has no kind to filter by, so one row is all it may hold.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTAHSILATDIZAYN WHERE PORT = 'COM4'")), 1);
}

TEST_F(PrnDizaynTest, SettingTheSameKindAgainChangesNothing)
{
    // This dialog is never shown, so the checks use isHidden: isVisible would be false for both
    // grids whatever the kind.
    TprnDizaynFrm dialog(main.get());
    dialog.SetDizaynType(ftNone);
    EXPECT_TRUE(dialog.cxVerticalGrid1->isHidden());
    dialog.SetDizaynType(ftTahsilat);
    EXPECT_TRUE(dialog.cxVerticalGrid1->isHidden());
    EXPECT_FALSE(dialog.cxVerticalGrid2->isHidden());
    // Going back from the collection receipt has to change both grids, one to shown and the other
    // to hidden.
    dialog.SetDizaynType(ftFis);
    EXPECT_FALSE(dialog.cxVerticalGrid1->isHidden());
    EXPECT_TRUE(dialog.cxVerticalGrid2->isHidden());
    EXPECT_EQ(dialog.DizaynType(), ftFis);
}

TEST_F(PrnDizaynTest, AnEditSurvivesClosingAndReopening)
{
    {
        auto dialog = Open(ftSiparis);
        EXPECT_EQ(dialog->Label1->text(), "Değerleri Başlık (Sol, Üst, Genişlik, Hane) Şeklinde Girin.");
        // One text from the named columns, the integer row and the last row of the grid are
        // edited, so both editor types are covered.
        ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "FIRMAADI", "Firma (1, 2, 30, 0)"));
        ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "BOSBIRAK", 3));
        ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "SENETALAN3", "*Alan (5, 6, 7, 0)"));
        EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("prndizayn")).isEmpty());
        dialog->cmdOK->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    // The first dialog was destroyed with its block, so these values can only have come from the
    // database.
    auto dialog = Open(ftSiparis);
    EXPECT_EQ(Shown(*dialog->cxVerticalGrid1, "FIRMAADI"), QVariant("Firma (1, 2, 30, 0)"));
    EXPECT_EQ(Shown(*dialog->cxVerticalGrid1, "BOSBIRAK").toInt(), 3);
    EXPECT_EQ(Shown(*dialog->cxVerticalGrid1, "SENETALAN3"), QVariant("*Alan (5, 6, 7, 0)"));
    // Still one row: the second opening found the kind's row and did not insert another.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLFATURAPRINTDIZAYN")), 1);
    // The collection receipt is closed with the window's close box.
    dialog->cmdOK->trigger();
    auto tahsilat = Open(ftTahsilat);
    ASSERT_TRUE(Edit(*tahsilat->cxVerticalGrid2, "TESLIMALAN", "Alan (1, 9, 20, 0)"));
    // close ends in a rejected dialog, yet the edit must be stored, since done saves for either
    // result.
    tahsilat->close();
    EXPECT_FALSE(tahsilat->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT TESLIMALAN FROM TBLTAHSILATDIZAYN")), QVariant("Alan (1, 9, 20, 0)"));
}

TEST_F(PrnDizaynTest, ClosingWithoutAChangeWritesNothing)
{
    // The temporary dialog is destroyed at the end of this statement, so it is gone before the
    // count is taken.
    Open(ftFatura)->cmdOK->trigger();  // the first opening makes the row
    // Taken after the first opening, because its insert counts as a change too.
    const int before = Changes();
    auto dialog = Open(ftFatura);
    // A value put back as it was is no change either.
    ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "PORT", "COM4"));
    dialog->cmdOK->trigger();
    EXPECT_FALSE(dialog->isVisible());
    // SQLite's total counts inserted, updated and deleted rows, so an equal number means that
    // neither the opening nor the save wrote a row.
    EXPECT_EQ(Changes(), before);
}

TEST_F(PrnDizaynTest, AFailingSaveKeepsTheDialogOpenWithTheEdits)
{
    // The trigger refuses just those updates that set PORT to HATA, so the same dialog can fail
    // once and then succeed. The insert made on opening is not an update and passes.
    Conn().Execute(QStringLiteral("CREATE TRIGGER PORTKONTROL BEFORE UPDATE ON TBLFATURAPRINTDIZAYN "
                                  "WHEN NEW.PORT = 'HATA' BEGIN SELECT RAISE(ABORT, 'Port reddedildi'); END"));
    auto dialog = Open(ftIrsaliye);
    ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "ADRES", "Adres (1, 4, 40, 0)"));
    ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "PORT", "HATA"));
    dialog->cmdOK->trigger();
    EXPECT_TRUE(dialog->isVisible());
    // One failed save gives one message, made of the dialog's own line followed by the database's
    // reason.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, "Hata");
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı\r\n"))) << presenter.Last().text.toStdString();
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("Port reddedildi")));
    // The edit is still in the grid, while the table below has none of it: the row is refused as a
    // whole, ADRES included.
    EXPECT_EQ(Shown(*dialog->cxVerticalGrid1, "ADRES"), QVariant("Adres (1, 4, 40, 0)"));
    EXPECT_EQ(Value(QStringLiteral("SELECT ADRES FROM TBLFATURAPRINTDIZAYN")), QVariant());

    // Only PORT is corrected. That ADRES is stored as well shows that the dialog kept the earlier
    // edit through the failure.
    ASSERT_TRUE(Edit(*dialog->cxVerticalGrid1, "PORT", "COM1"));
    dialog->cmdOK->trigger();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Column(QStringLiteral("SELECT PORT || ' ' || ADRES FROM TBLFATURAPRINTDIZAYN")),
              QStringList{"COM1 Adres (1, 4, 40, 0)"});
}

TEST_F(PrnDizaynTest, TheOperationShowsTheKindItIsGiven)
{
    RegisterPrnDesign();
    EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("TprnDizaynFrm")));
    QStringList captions;
    presenter.OnDialog("TprnDizaynFrm", [&captions](QDialog& dialog) {
        // The title is set in FormShow, so the handler must show the dialog before reading it.
        dialog.show();
        captions << dialog.windowTitle();
        dialog.accept();
        return dialog.result();
    });
    ASSERT_TRUE(OperationHooks().ShowPrnDizayn);
    // 7 and -1 lie outside 0 to 6 and open nothing, so four calls leave two captions.
    for (int kind : {int(ftTahsilat), int(ftStokCikis), 7, -1})
        OperationHooks().ShowPrnDizayn(kind);
    EXPECT_EQ(captions, (QStringList{"Tahsilat Makbuzu Dizaynı", "Stok Çıkış Fişi Dizaynı"}));
}

}  // namespace
