/*
 * Tests how a unit of a stock card is chosen and how the answer record is filled from it. Card 1
 * gets its units from each test, and card 2 never has one, which covers the paths with no unit,
 * one unit and several units. A list opens only for several units; the presenter then runs a
 * handler in place of the user, and what it captures is checked after SelectBirim returns. The
 * last test covers the work table behind each picker.
 */
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/birimsec.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class BirimSecTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Insert("TBLDOVIZLER", {{"KARTNO", 1}, {"SEMBOL", "USD"}});
        Insert("TBLDOVIZLER", {{"KARTNO", 2}, {"SEMBOL", "EUR"}});
        Insert("TBLSTOKLAR", {{"KARTNO", 1}, {"STOKKODU", "S1"}, {"CINSI", "Çay"}, {"ANABIRIM", 11}, {"DELETED", 0},
                              {"KDV", 18}, {"KDVDAHIL", 1}, {"MALIYET", 2.5}});
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S2"}, {"CINSI", "Birimsiz"}, {"DELETED", 0}});
    }
    // The first and fourth sale prices grow with the multiplier, so KOLİ with 12 costs 480 at
    // level 4 where ADET costs 40. The sale currencies run 0, 1, 2, 1, that is TL, USD, EUR and
    // USD. Purchase currencies 2 and 3 are left out on purpose of a later check.
    void AddPricedUnit(int kartNo, const QString& name, double carpan)
    {
        AddBirim(kartNo, 1, name, "BK" + QString::number(kartNo),
                 {{"CARPAN", carpan}, {"SATISFIYATI1", 10 * carpan}, {"SATISFIYATI2", 1234.5}, {"SATISFIYATI3", 30},
                  {"SATISFIYATI4", 40 * carpan}, {"SATISFIYATIPB1", 0}, {"SATISFIYATIPB2", 1}, {"SATISFIYATIPB3", 2},
                  {"SATISFIYATIPB4", 1}, {"ALISFIYATI1", 5}, {"ALISFIYATI2", 6}, {"ALISFIYATI3", 7}, {"ALISFIYATI4", 8},
                  {"ALISFIYATIPB1", 2}, {"ALISFIYATIPB4", 0}, {"EN", 0.5}, {"BOY", 1.5}, {"YUKSEKLIK", 2},
                  {"MINUMUMFIYAT", 9}, {"MINUMUMFIYATPB", 1}, {"MAXIMUMFIYAT", 50}, {"MAXIMUMFIYATPB", 2}});
    }
};

TEST_F(BirimSecTest, OneUnitIsTakenWithoutTheListAtTheClampedLevel)
{
    AddPricedUnit(11, "ADET", 1);
    struct Case {
        int level;
        float satis;
        int satisPB;
        QString symbol;
    };
    // Levels outside 1 to 4 are pulled to the nearest end: 0 gives the first price and 7 the
    // fourth. The chosen level's price lands in SatisFiati1, whatever its number.
    for (const Case& c : QList<Case>{{0, 10, 0, "TL"}, {1, 10, 0, "TL"}, {4, 40, 1, "USD"}, {7, 40, 1, "USD"}}) {
        SCOPED_TRACE(c.level);
        int birimId = 0;
        QString birimAdi;
        TSelectStok stok;
        stok.StokKodu = "eski";
        ASSERT_TRUE(OperationHooks().SelectBirim(c.level, 1, birimId, birimAdi, stok, 0));
        EXPECT_TRUE(presenter.DialogsRun().isEmpty());
        EXPECT_EQ(birimId, 11);
        EXPECT_EQ(birimAdi, "ADET");
        EXPECT_FLOAT_EQ(stok.SatisFiati1, c.satis);
        EXPECT_EQ(stok.SatisFiat1PB, c.satisPB);
        EXPECT_EQ(stok.SatisPB1, c.symbol);
        // The old text is gone: the record is cleared before it is filled, and the stock code is
        // not among the values the choice supplies.
        EXPECT_EQ(stok.StokKodu, "");
    }
    int birimId = 0;
    QString birimAdi;
    TSelectStok stok;
    ASSERT_TRUE(SelectBirim(1, 1, birimId, birimAdi, stok, blfSatis));
    EXPECT_FLOAT_EQ(stok.Carpan, 1);
    EXPECT_EQ(stok.Barkod, "BK11");
    EXPECT_EQ(stok.KDV, 18);
    EXPECT_EQ(stok.KDVDahil, 1);
    EXPECT_FLOAT_EQ(stok.AlisFiati1, 5);
    EXPECT_EQ(stok.AlisFiat1PB, 2);
    EXPECT_EQ(stok.AlisPB1, "EUR");
    EXPECT_FLOAT_EQ(stok.Boy, 1.5);
    EXPECT_FLOAT_EQ(stok.Yukseklik, 2);
    EXPECT_FLOAT_EQ(stok.MinFiyat, 9);
    EXPECT_EQ(stok.minFiyatPB, 1);
    EXPECT_FLOAT_EQ(stok.MaxFiyat, 50);
    EXPECT_EQ(stok.maxFiyatPB, 2);
    EXPECT_FLOAT_EQ(stok.Maliyet, 2.5);
    // The card number is not filled in either, so a caller cannot take it from this record.
    EXPECT_EQ(stok.KartNo, 0);
}

TEST_F(BirimSecTest, ACardWithoutUnitsAnswersChosenWithNoUnitAndAClearedRecord)
{
    int birimId = 5;
    QString birimAdi = "eski";
    TSelectStok stok;
    stok.Carpan = 3;
    stok.Cinsi = "eski";
    // A card without units still counts as chosen. The caller has to look at the id, which is -1
    // here, and not only at the return value.
    ASSERT_TRUE(SelectBirim(1, 2, birimId, birimAdi, stok, blfSatis));
    EXPECT_EQ(birimId, -1);
    EXPECT_EQ(birimAdi, "");
    EXPECT_FLOAT_EQ(stok.Carpan, 0);
    EXPECT_EQ(stok.Cinsi, "");
    EXPECT_TRUE(presenter.DialogsRun().isEmpty());
}

TEST_F(BirimSecTest, SeveralUnitsAreListedWithEachPriceInItsOwnCurrency)
{
    AddPricedUnit(11, "ADET", 1);
    AddPricedUnit(12, "KOLİ", 12);
    QStringList captions, firstRow;
    // The handler runs inside the SelectBirim call further down, so the captured lists are filled
    // only after that call.
    presenter.OnDialog("BirimSecDlg", [&](QDialog& dialog) {
        auto& picker = static_cast<TBirimSecDlg&>(dialog);
        picker.show();
        for (const GridColumn& column : picker.cxGrid1->View().columns)
            captions << column.caption;
        picker.BirimQ->First();
        for (int n = 1; n <= 4; ++n)
            firstRow << picker.BirimQ->FieldByName("FIYAT" + QString::number(n)).AsString();
        SaveScreenshot(picker, "birimsec");
        picker.BirimQ->Locate("BIRIMADI", {"KOLİ"});
        // Return on the grid takes the current row, which Locate has just moved to KOLİ.
        QTest::keyClick(picker.cxGrid1->Site(), Qt::Key_Return);
        return picker.result();
    });
    int birimId = 0;
    QString birimAdi;
    TSelectStok stok;
    ASSERT_TRUE(SelectBirim(4, 1, birimId, birimAdi, stok, blfSatis));
    EXPECT_EQ(captions, (QStringList{"Birim Adı", "Çarpan", "1. Satış Fiatı", "2. Satış Fiatı", "3. Satış Fiatı",
                                     "4. Satış Fiatı", "KDV"}));
    // Each price is text with three decimals and its own currency symbol, with a dot for thousands
    // and a comma for decimals.
    EXPECT_EQ(firstRow, (QStringList{"10,000 TL", "1.234,500 USD", "30,000 EUR", "40,000 USD"}));
    EXPECT_EQ(birimId, 12);
    EXPECT_EQ(birimAdi, "KOLİ");
    EXPECT_FLOAT_EQ(stok.SatisFiati1, 480);
    EXPECT_FLOAT_EQ(stok.Carpan, 12);

    // After a rejected list the call returns false and the caller's id keeps the earlier 12.
    presenter.OnDialog("BirimSecDlg", [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(SelectBirim(1, 1, birimId, birimAdi, stok, blfSatis));
    EXPECT_EQ(birimId, 12);
}

TEST_F(BirimSecTest, PurchaseListShowsThePurchasePricesUnderAlisCaptions)
{
    AddPricedUnit(11, "ADET", 1);
    AddPricedUnit(12, "KOLİ", 12);
    QStringList captions, firstRow;
    presenter.OnDialog("BirimSecDlg", [&](QDialog& dialog) {
        auto& picker = static_cast<TBirimSecDlg&>(dialog);
        picker.show();
        for (int n = 1; n <= 4; ++n) {
            captions << picker.cxGrid1->View().columns[picker.cxGrid1->ColumnIndex("FIYAT" + QString::number(n))].caption;
            firstRow << picker.BirimQ->FieldByName("FIYAT" + QString::number(n)).AsString();
        }
        // The second way to choose: a double click on row 0, which is ADET.
        emit picker.cxGrid1->RecordDoubleClicked(0);
        return picker.result();
    });
    int birimId = 0;
    QString birimAdi;
    TSelectStok stok;
    // The last argument 1 asks for purchase prices, where 0 in the first test meant sale prices.
    ASSERT_TRUE(OperationHooks().SelectBirim(1, 1, birimId, birimAdi, stok, 1));
    EXPECT_EQ(captions, (QStringList{"1. Alış Fiatı", "2. Alış Fiatı", "3. Alış Fiatı", "4. Alış Fiatı"}));
    // Prices 2 and 3 have no currency stored and are shown in TL, like price 4 with its explicit
    // 0.
    EXPECT_EQ(firstRow, (QStringList{"5,000 EUR", "6,000 TL", "7,000 TL", "8,000 TL"}));
    EXPECT_EQ(birimId, 11);
}

TEST_F(BirimSecTest, EveryPickerHasAWorkTableOfItsOwnDroppedWithIt)
{
    auto first = std::make_unique<TBirimSecDlg>(main.get());
    auto second = std::make_unique<TBirimSecDlg>(main.get());
    EXPECT_NE(first->WorkTable(), second->WorkTable());
    // Cuts off a schema name up to the dot, because sqlite_temp_master lists bare table names.
    // Without a dot indexOf gives -1 and the whole name remains.
    const QString name = first->WorkTable().mid(first->WorkTable().indexOf('.') + 1);
    first.reset();
    // The second picker is still alive, so the table must go with its own picker and not with the
    // last one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = '" + name + "'"), 0);
}

}  // namespace
