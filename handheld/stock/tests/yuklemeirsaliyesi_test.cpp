/*
 * Checks how a loading note is saved, first by calling KaydetYuklemeIrsaliyesi directly and then
 * through the dialog that gathers barcode readings into lines. A save writes one header with its
 * detail lines, raises Yukleme in both Stok and TumStoklar, and carries a product that Stok lacks
 * into it along with its unit. A save that is refused or fails must leave the tables as they were,
 * which is shown by comparing dumps taken before and after.
 */
#include "stockfixture.h"

#include "handheld/stock/stokfisleri.h"
#include "handheld/stock/yuklemeirsaliyesidialog.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zd;

namespace {

// Warehouses: the vehicle's own (DEPOID 2), "Şube" and "Merkez".
class YuklemeIrsaliyesiTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // DEPOID names the vehicle's own warehouse by its DBIND, so "Araç" is the one to be left
        // out.
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEPOID) Values (2)"));
        // Inserted out of alphabetical order, so that the expected order of the names does not
        // come from the order of insertion.
        ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Şube', 4), ('Araç', 2), ('Merkez', 3)"));
    }

    // An entry reads header id, unit, quantity and KOLIADEDI, so "1|71|2.5|1" is 2.5 of unit 71
    // under the first note.
    static QStringList Details() { return MovementLines("YUKLEMEDETAY"); }
};

TEST_F(YuklemeIrsaliyesiTest, VehiclesOwnWarehouseIsNeverOffered)
{
    EXPECT_EQ(DigerDepolar(), (QStringList{"Merkez", "Şube"}));
    ExecLocalSQL(QStringLiteral("Delete From DEPOLAR Where DBIND <> 2"));
    EXPECT_TRUE(DigerDepolar().isEmpty());
}

TEST_F(YuklemeIrsaliyesiTest, NewProductIsCarriedAndEveryLoadRaised)
{
    // Two lines are of stock 901 in different units, one quantity has more than three decimals and
    // one line has no barcode; each takes its own path through the save.
    ASSERT_TRUE(KaydetYuklemeIrsaliyesi(QStringLiteral("Merkez"),
                                        {Line(901, 71, "Çay", "8690001", 2.5), Line(902, 73, "Kahve", "8690003", 1.23456),
                                         Line(901, 72, "Çay", "8690002", 5), Line(905, 75, "Su", "", 4)}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From YUKLEMEBASLIK Where CIKISDEPO = 3 And TARIH <> ''")), 1);
    // Quantities are rounded to three decimals, 1.23456 to 1.235, and the lines keep the order in
    // which they were given.
    EXPECT_EQ(Details(), (QStringList{"1|71|2.5|1", "1|73|1.235|1", "1|72|5|1", "1|75|4|1"}))
        << "each unit its own row; a line without barcode takes the base unit's row";

    // Stock 901 starts with 40 loaded, and 2.5 and 5 are added as they stand although their units
    // differ: 47.5.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From Stok Where DBIND = '901'")), 47.5) << "as read, no multiplier";
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Miktar From Stok Where DBIND = '901'")), 40.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Satis From Stok Where DBIND = '901'")), 20.0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok Where DBIND = '901'")), 1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From TumStoklar Where DBIND = '901'")), 7.5);

    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok Where DBIND = '902' And StokKodu = 'S2' And KDV = 18")), 1);
    // The loads take the rounded quantity as well, so they agree with the detail line.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From Stok Where DBIND = '902'")), 1.235);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From TumStoklar Where DBIND = '902'")), 1.235);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX Where STOKNO = '902' And DBIND = '73'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX Where STOKNO = '905'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX Where STOKNO = '901'")), 2) << "not copied again";
}

TEST_F(YuklemeIrsaliyesiTest, SecondNoteFilesItsLinesUnderItsOwnHeader)
{
    ASSERT_TRUE(KaydetYuklemeIrsaliyesi(QStringLiteral("Merkez"), {Line(902, 73, "Kahve", "8690003", 1)}));
    ASSERT_TRUE(KaydetYuklemeIrsaliyesi(QStringLiteral("Şube"), {Line(902, 73, "Kahve", "8690003", 2)}));
    EXPECT_EQ(Details(), (QStringList{"1|73|1|1", "2|73|2|1"}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok Where DBIND = '902'")), 1);
    // The first note brings stock 902 in with 1 and the second adds 2 to that same row, giving 3
    // rather than a second row.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From Stok Where DBIND = '902'")), 3.0);
}

TEST_F(YuklemeIrsaliyesiTest, UnknownWarehouseWritesNothing)
{
    const QString before = DumpTables();
    EXPECT_FALSE(KaydetYuklemeIrsaliyesi(QString(), {Line(902, 73, "Kahve", "8690003", 1)}));
    // Pasted into the SQL text this name would match every row; as a plain value it matches no
    // warehouse, so the save has to refuse it.
    EXPECT_FALSE(KaydetYuklemeIrsaliyesi(QStringLiteral("Merkez' Or '1'='1"), {Line(902, 73, "Kahve", "8690003", 1)}));
    EXPECT_EQ(DumpTables(), before);
}

} // namespace

namespace {

using zd::CYuklemeIrsaliyesi;

TEST_F(YuklemeIrsaliyesiTest, ReadingsOfOneUnitJoinAndOtherUnitsStayApart)
{
    CYuklemeIrsaliyesi dialog;
    dialog.show();
    auto* depo = dialog.Control<QComboBox>(CYuklemeIrsaliyesi::kIdCikisDepo);
    // The first name of the sorted list is preselected, so a save works without touching the box.
    EXPECT_EQ(depo->currentText(), QStringLiteral("Merkez"));
    EXPECT_EQ(depo->count(), 2);
    EXPECT_EQ(dialog.Control<QPushButton>(CYuklemeIrsaliyesi::kIdEkle)->text(), QStringLiteral("Ekle"));
    EXPECT_EQ(dialog.Control<QPushButton>(CYuklemeIrsaliyesi::kIdSil)->text(), QStringLiteral("Sil"));
    // Readings join by unit, also across two rounds of reading: 8690001 gives 2 and then 3, one
    // row of 5. 8690002 is the same product in another unit and gets its own row.
    ScriptReading({{QStringLiteral("8690001"), QStringLiteral("2")}, {QStringLiteral("8690003"), QStringLiteral("1")}});
    dialog.BarkodOku();
    EXPECT_EQ(sink.dialogs.last(), QStringLiteral("10045"));
    ScriptReading({{QStringLiteral("8690001"), QStringLiteral("3")}, {QStringLiteral("8690002"), QStringLiteral("1")}});
    dialog.BarkodOku();
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|5.000", "Kahve|1.000", "Çay|1.000"}));
    // The total adds the rows as they stand, 5 + 1 + 1, whatever their units.
    EXPECT_EQ(dialog.Control<QLabel>(CYuklemeIrsaliyesi::kIdToplam)->text(), QStringLiteral("Toplam: 7.000 Parça"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("yukleme-irsaliyesi")).isEmpty());

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Details(), (QStringList{"1|71|5|1", "1|73|1|1", "1|72|1|1"}));
    // Both rows of stock 901 count: 40 + 5 + 1.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From Stok Where DBIND = '901'")), 46.0);
}

TEST_F(YuklemeIrsaliyesiTest, TamamWithoutWarehouseSaysSoAndWritesNothing)
{
    // Only the vehicle's own warehouse is left, so the box has nothing to offer.
    ExecLocalSQL(QStringLiteral("Delete From DEPOLAR Where DBIND <> 2"));
    const QString before = DumpTables();
    CYuklemeIrsaliyesi dialog;
    dialog.show();
    ScriptReading({{QStringLiteral("8690003"), QStringLiteral("1")}});
    dialog.BarkodOku();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The dialog must stay open, or the readings would be lost with it.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Çıkış Deposu seçilmedi."));
    EXPECT_EQ(DumpTables(), before);
}

TEST_F(YuklemeIrsaliyesiTest, FailedSaveWritesNothingAndKeepsTheRows)
{
    // The trigger aborts the insert of a detail line, so anything the save wrote before it has to
    // be rolled back for the dumps to match.
    ExecLocalSQL(QStringLiteral("Create Trigger NoLines Before Insert On YUKLEMEDETAY Begin Select Raise(Abort, 'x'); End"));
    const QString before = DumpTables();
    CYuklemeIrsaliyesi dialog;
    dialog.show();
    ScriptReading({{QStringLiteral("8690003"), QStringLiteral("2")}});
    dialog.BarkodOku();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // The row stays in the list, so the save can be tried again without reading the barcode once
    // more.
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 1);
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Kayıt yapılamadı. Hiçbir değişiklik yazılmadı."));
    EXPECT_EQ(DumpTables(), before);
}

} // namespace
