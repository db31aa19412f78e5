/*
 * Checks the stock count and request dialogs from scanning through saving to reopening, and the
 * menu commands that open the stock dialogs. ScriptReading prepares the scans, BarkodOku collects
 * them into the list, and accept() writes the list to SAYIM or Talep, which TableRows() reads
 * back. A reopened dialog loads the saved rows, so several tests save twice to show that no
 * quantity or barcode changes on the way.
 */
#include "stockfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/stock/stockmenucommands.h"
#include "handheld/stock/stokfisdialoglari.h"
#include "testsupport/screenshot.h"

#include <QLabel>

using namespace zd;

namespace {

// Takes any number of columns. Queries that return several rows need their own Order By, since the
// result is compared in sequence. They format quantities with printf so that 5 and 5.0 give the
// same text.
QStringList TableRows(const QString& sql)
{
    QStringList rows;
    CLocalQuery query = LocalDatabase().ExecQuery(sql);
    for (; !query.Eof(); query.NextRow()) {
        QStringList row;
        for (int column = 0; column < query.ColumnCount(); ++column)
            row.append(query.GetText(column));
        rows.append(row.join(u'|'));
    }
    return rows;
}

class SayimTest : public StockFixture {};

TEST_F(SayimTest, QuantitiesOfOneProductMakeOneRow)
{
    CSayimDialog dialog;
    dialog.show();
    ScriptReading({{QStringLiteral("8690001"), QStringLiteral("2")}, {QStringLiteral("8690001"), QStringLiteral("3")}});
    dialog.BarkodOku();
    // Two scans of one barcode are merged before the voucher gets them: 2 + 3 = 5.
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|5.000"}));
    dialog.accept();
    EXPECT_EQ(TableRows(QStringLiteral("Select BARKOD, printf('%.3f', ADET) From SAYIM")), (QStringList{"8690001|5.000"}));
}

TEST_F(SayimTest, UnknownBarcodeComesBackAndSurvivesTheNextSave)
{
    {
        CSayimDialog dialog;
        dialog.show();
        // 777 belongs to no unit, so its line has a barcode and a quantity but neither name nor
        // stock.
        ScriptReading({{QStringLiteral("8690001"), QStringLiteral("1")}, {QStringLiteral("777"), QStringLiteral("2.5")}});
        dialog.BarkodOku();
        dialog.accept();
    }
    CSayimDialog dialog;
    dialog.show();
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|1.000", "|2.500"}));
    // The saved 1 and 2.5 are shown but not counted, since nothing was scanned after opening.
    EXPECT_DOUBLE_EQ(dialog.ToplamParca(), 0.0);
    EXPECT_EQ(dialog.size(), QSize(240, 292)) << "at the size of its own template";
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("arac-depo-sayim")).isEmpty());
    // Saving with no change must write back barcode 777, the only thing that identifies this line.
    dialog.accept();
    EXPECT_EQ(TableRows(QStringLiteral("Select BARKOD, printf('%.3f', ADET) From SAYIM Order By ID")),
              (QStringList{"8690001|1.000", "777|2.500"}));
}

class TalepTest : public StockFixture {};

TEST_F(TalepTest, TwoBarcodesOfOneStockMakeOneRowWithTheFirstBarcode)
{
    CTalepDialog dialog;
    dialog.show();
    // 8690002 and 8690001 are two units of stock 901 and become one row of 2 + 3 = 5 with the
    // barcode read first. 8690004 is stock 903, which shares only the name Çay and keeps its own
    // row.
    ScriptReading({{QStringLiteral("8690002"), QStringLiteral("2")}, {QStringLiteral("8690001"), QStringLiteral("3")},
                   {QStringLiteral("8690004"), QStringLiteral("1")}});
    dialog.BarkodOku();
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|5.000", "Çay|1.000"}));
    EXPECT_EQ(dialog.Control<QLabel>(CTalepDialog::kIdToplam)->text(), QStringLiteral("Toplam: 6.000 Parça"));
    dialog.accept();
    EXPECT_EQ(TableRows(QStringLiteral("Select STOKID, BARKOD, printf('%.3f', MIKTAR), KOLIADEDI From Talep Order By ID")),
              (QStringList{"901|8690002|5.000|1", "903|8690004|1.000|1"}));
}

TEST_F(TalepTest, SaveReopenAndSaveAgainKeepsTheQuantities)
{
    // A KOLIADEDI of 3 shows whether it gets multiplied into the quantity: 4 must stay 4 and not
    // become 12. Stock 777 is not in the full list, so its row has no name.
    ExecLocalSQL(QStringLiteral("Insert Into Talep (STOKID, MIKTAR, BARKOD, KOLIADEDI) Values "
                                "(902, 4, 'M-1', 3), (777, 1.5, 'yok', 1)"));
    // The second round loads what the first one saved, so a quantity altered by loading or saving
    // would show up here.
    for (int round = 0; round < 2; ++round) {
        CTalepDialog dialog;
        dialog.show();
        EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Kahve|4.000", "|1.500"})) << round;
        EXPECT_EQ(dialog.Control<QLabel>(CTalepDialog::kIdToplam)->text(), QStringLiteral("Toplam: 0.000 Parça"));
        dialog.accept();
    }
    EXPECT_EQ(TableRows(QStringLiteral("Select STOKID, BARKOD, printf('%.3f', MIKTAR) From Talep Order By ID")),
              (QStringList{"902|M-1|4.000", "777|yok|1.500"}));
}

TEST_F(TalepTest, DeletingAsksOnlyWithRowsAndCancelChangesNothing)
{
    ExecLocalSQL(QStringLiteral("Insert Into Talep (STOKID, MIKTAR, BARKOD, KOLIADEDI) Values (902, 4, '8690003', 1)"));
    const QString before = DumpTables();
    CTalepDialog dialog;
    dialog.show();
    dialog.Liste()->SetRowStates(0, kRowSelected);
    sink.answers = {CMessageAnswer::Yes};
    dialog.SatirSil();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    EXPECT_EQ(sink.messages.size(), 1);
    // The list is empty now, so no question is asked and no answer needs to be prepared.
    dialog.SatirSil();
    EXPECT_EQ(sink.messages.size(), 1) << "an empty list asks nothing";
    ScriptReading({{QStringLiteral("8690001"), QStringLiteral("2")}});
    dialog.BarkodOku();
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("taleplerim")).isEmpty());
    // By now a row has been deleted and another read in, and rejecting must drop both changes.
    dialog.reject();
    EXPECT_EQ(DumpTables(), before);
}

} // namespace

namespace {

class StockMenuTest : public StockFixture {};

TEST_F(StockMenuTest, CommandsOpenTheirDialogs)
{
    // Puts the commands into the table behind MenuCommands(), which outlives this test; the loop
    // at the end takes them out again.
    RegisterStockMenuCommands();
    const int commands[] = {kCmdSayim,         kCmdDepoHareketFisi, kCmdTalepFormu, kCmdYuklemeIrsaliyesi,
                            kCmdYukTeslimFisi, kCmdYuklemeIrsaliyeleri};
    for (const int command : commands)
        EXPECT_TRUE(RunMenuCommand(command, nullptr)) << command;
    // The numbers stand in the order of the commands above, one dialog for each.
    EXPECT_EQ(sink.dialogs, (QStringList{"10044", "10046", "10058", "143", "106", "108"}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETBASLIK")), 0) << "closed without saving";
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From YUKLEMEBASLIK")), 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << "nothing asked on the way out";
    // The checks above are EXPECTs and do not end the test on failure, so this removal is still
    // reached.
    for (const int command : commands)
        MenuCommands().remove(command);
}

} // namespace
