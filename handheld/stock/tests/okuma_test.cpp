/*
 * Checks how the reading dialog turns a barcode and a quantity into voucher lines, and the merge
 * rules behind it. OkumaTest opens one CSayimBarkodDialog per test in depot movement mode; Scan()
 * fills the fields and takes the product, after which Lines() and ToplamParca() give the result.
 * The line quantity and the piece total are separate figures: a scale scan adds its weight to the
 * line but one piece to the total. The last test calls AddSayimSatiri directly, without dialog or
 * database.
 */
#include "stockfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/sales/urunsecdialog.h"
#include "handheld/stock/sayimsatiri.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

class OkumaTest : public StockFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as it creates the tables that the dialog looks products up in.
        StockFixture::SetUp();
        dialog = std::make_unique<CSayimBarkodDialog>();
        dialog->SetMode(kOkumaDepoHareket);
        dialog->show();
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture takes down what it was built on.
        dialog.reset();
        StockFixture::TearDown();
    }

    const QList<SayimSatiri>& Lines() const { return dialog->Okunanlar().Satirlar(); }
    QString Field(int id) const { return dialog->Control<QLineEdit>(id)->text(); }

    std::unique_ptr<CSayimBarkodDialog> dialog;
};

TEST_F(OkumaTest, UnknownBarcodeStillMakesALine)
{
    Scan(*dialog, QStringLiteral("999"), QStringLiteral("2"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Cinsi, QString());
    EXPECT_EQ(Lines()[0].Barkod, QStringLiteral("999"));
    // -1 in both IDs marks a line whose product was not found. The barcode is kept, so the reading
    // is not lost.
    EXPECT_EQ(Lines()[0].StokID, -1);
    EXPECT_EQ(Lines()[0].BirimExID, -1);
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 2.0);
    EXPECT_EQ(dialog->Control<QLabel>(CSayimBarkodDialog::kIdToplam)->text(), QStringLiteral("Toplam: 2.000 Parça"));
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdBarkod), QString()) << "ready for the next barcode";
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdMiktar), QString());
}

TEST_F(OkumaTest, OneBarcodeTwiceIsOneLineWithTheSum)
{
    Scan(*dialog, QStringLiteral("8690002"), QStringLiteral("2"));
    // The comma is read as a decimal sign, so the sum is 2 + 3.5.
    Scan(*dialog, QStringLiteral("8690002"), QStringLiteral("3,5"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Cinsi, QStringLiteral("Çay"));
    EXPECT_EQ(Lines()[0].StokID, 901);
    EXPECT_EQ(Lines()[0].BirimExID, 72) << "the unit row the barcode belongs to";
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 5.5);
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 5.5);
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdCinsi), QStringLiteral("Çay"));
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdStokKodu), QStringLiteral("S1"));
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdBirim), QStringLiteral("KOLI"));
}

TEST_F(OkumaTest, ScanOfAProductSharingItsNameRecordsThatProduct)
{
    // 901 and 903 are both named Çay. A lookup that went from the barcode to the name and back to
    // the stock would end at 901.
    Scan(*dialog, QStringLiteral("8690004"), QStringLiteral("1"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].StokID, 903) << "not the first Çay of the full list";
    EXPECT_EQ(Lines()[0].BirimExID, 74);
}

TEST_F(OkumaTest, EquivalentCodeFindsItsUnit)
{
    // M-1 is no unit's barcode. It leads through MUADILKODLAR to unit 73, and that unit to stock
    // 902.
    Scan(*dialog, QStringLiteral("M-1"), QStringLiteral("1"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Cinsi, QStringLiteral("Kahve"));
    EXPECT_EQ(Lines()[0].StokID, 902);
    EXPECT_EQ(Lines()[0].BirimExID, 73);
}

TEST_F(OkumaTest, ScaleScansOfOneItemAddTheirWeightsAndCountOneEach)
{
    // The barcode splits into the flag 27, the item code 12345 and the weight 01250, read as
    // 1.250; the last digit has no part in the weight. The typed 7 is ignored.
    Scan(*dialog, QStringLiteral("2712345012509"), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 1.0);
    // Weight 00750 adds 0.750 to the same line, because lines are merged by the item code and not
    // by the whole barcode, which differs with each weight.
    Scan(*dialog, QStringLiteral("2712345007504"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Barkod, QStringLiteral("12345"));
    EXPECT_EQ(Lines()[0].Cinsi, QStringLiteral("Peynir")) << "found by its item code";
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 2.0) << "1.250 + 0.750, whatever the quantity field held";
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 2.0);
}

TEST_F(OkumaTest, FlagCodeLaterInTheBarcodeMakesNoScaleBarcode)
{
    // 27 and 12345 stand here from the third digit on. The flag counts only at the very start, so
    // the whole barcode is kept and the typed quantity is used.
    Scan(*dialog, QStringLiteral("8627123450125"), QStringLiteral("3"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Barkod, QStringLiteral("8627123450125"));
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 3.0);
}

TEST_F(OkumaTest, TekSayimCountsOneForEveryScanAndAScaleScanItsWeight)
{
    auto* tekSayim = dialog->Control<QCheckBox>(CSayimBarkodDialog::kIdTekSayim);
    tekSayim->setChecked(true);
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdMiktar), QStringLiteral("1"));
    EXPECT_FALSE(dialog->Control<QLineEdit>(CSayimBarkodDialog::kIdMiktar)->isEnabled());
    // setText also works on a disabled field, so the 9 does get into it and must still count as 1.
    Scan(*dialog, QStringLiteral("8690001"), QStringLiteral("9"));
    Scan(*dialog, QStringLiteral("8690001"));
    Scan(*dialog, QStringLiteral("2712345012509"));
    ASSERT_EQ(Lines().size(), 2);
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 2.0);
    // The weight of 1.25 wins over the fixed 1 on the line, but the scan is one piece in the
    // total: 1 + 1 + 1.
    EXPECT_DOUBLE_EQ(Lines()[1].Miktar, 1.25);
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 3.0);
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdMiktar), QStringLiteral("1"));

    tekSayim->setChecked(false);
    EXPECT_TRUE(dialog->Control<QLineEdit>(CSayimBarkodDialog::kIdMiktar)->isEnabled());
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdMiktar), QStringLiteral("1")) << "clearing the box leaves the text";
}

TEST_F(OkumaTest, NothingWithoutBarcodeAndProduct)
{
    Scan(*dialog, QString(), QString());
    Scan(*dialog, QString(), QStringLiteral("4"));
    EXPECT_TRUE(Lines().isEmpty());
    Scan(*dialog, QStringLiteral("8690001"), QStringLiteral("1"));
    // The first product's name is still displayed, but it was already taken. Without this rule, a
    // repeated Enter would add it a second time.
    Scan(*dialog, QString(), QStringLiteral("4"));
    EXPECT_EQ(Lines().size(), 1) << "the name still on screen is no product to take again";
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 1.0);
}

TEST_F(OkumaTest, VehicleModeLooksOnlyAtTheVehiclesTables)
{
    // The fixture copies only the units of stock 901 to the vehicle, so Kahve's barcode is unknown
    // in this mode and gives a line without a name.
    dialog->SetMode(kOkumaAracStoku);
    Scan(*dialog, QStringLiteral("8690003"), QStringLiteral("1"));
    Scan(*dialog, QStringLiteral("8690001"), QStringLiteral("1"));
    ASSERT_EQ(Lines().size(), 2);
    EXPECT_EQ(Lines()[0].Cinsi, QString()) << "Kahve is not on the vehicle";
    EXPECT_EQ(Lines()[1].Cinsi, QStringLiteral("Çay"));
    EXPECT_EQ(Lines()[1].StokID, 901);
}

TEST_F(OkumaTest, EnterAndLeavingTheBarcodeFieldTakeTheProduct)
{
    auto* barkod = dialog->Control<QLineEdit>(CSayimBarkodDialog::kIdBarkod);
    auto* miktar = dialog->Control<QLineEdit>(CSayimBarkodDialog::kIdMiktar);
    barkod->setText(QStringLiteral("8690001"));
    miktar->setText(QStringLiteral("2"));
    // Return and Enter are different keys in Qt, so one is tried in each field.
    QTest::keyClick(barkod, Qt::Key_Return);
    ASSERT_EQ(Lines().size(), 1);

    barkod->setText(QStringLiteral("8690003"));
    miktar->setText(QStringLiteral("4"));
    QTest::keyClick(miktar, Qt::Key_Enter);
    ASSERT_EQ(Lines().size(), 2);

    barkod->setText(QStringLiteral("8690004"));
    // The event is sent straight to the field, so the test does not depend on the window really
    // having the focus. sendEvent delivers it before returning and does not take ownership, so it
    // can live on the stack.
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(barkod, &leave);
    ASSERT_EQ(Lines().size(), 3);
    // Taking the second product emptied the quantity field.
    EXPECT_DOUBLE_EQ(Lines()[2].Miktar, 0.0) << "the empty quantity field gives 0";
}

// Step through the product search: choose the row of that code and take it.
void ChooseInSearch(CScriptedMessageSink& sink, const QString& kod)
{
    // The code is captured by value because the script runs later, when the search opens, after
    // this function has returned. The cast relies on the search being the dialog that gets the
    // script.
    sink.dialogScripts.append([kod](QDialog& dialog) {
        auto& search = static_cast<CUrunSecDialog&>(dialog);
        search.Control<QLineEdit>(CUrunSecDialog::kIdStokKodu)->setText(kod);
        search.Listele();
        // Listele has just filled the list for that code, so the first row is the wanted product.
        search.Liste()->SetRowStates(0, kRowSelected);
        search.accept();
        return int(QDialog::Accepted);
    });
}

TEST_F(OkumaTest, ProductSearchTakesTheFirstBarcodeAtOnce)
{
    // The quantity has to be there before the search, as a product with a barcode is taken as soon
    // as the search closes.
    dialog->Control<QLineEdit>(CSayimBarkodDialog::kIdMiktar)->setText(QStringLiteral("6"));
    ChooseInSearch(sink, QStringLiteral("S2"));
    QTest::mouseClick(dialog->Control<QPushButton>(CSayimBarkodDialog::kIdUrunSec), Qt::LeftButton);
    ASSERT_EQ(Lines().size(), 1) << "Kahve is in the full list only";
    EXPECT_EQ(Lines()[0].Barkod, QStringLiteral("8690003"));
    EXPECT_DOUBLE_EQ(Lines()[0].Miktar, 6.0);
}

TEST_F(OkumaTest, ProductWithoutBarcodeWaitsForItsQuantity)
{
    ChooseInSearch(sink, QStringLiteral("S5"));
    dialog->SelectUrun();
    // Su has an empty barcode, so the product is only displayed and waits for a quantity.
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdCinsi), QStringLiteral("Su"));
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdStokKodu), QStringLiteral("S5"));
    EXPECT_EQ(Field(CSayimBarkodDialog::kIdBirim), QStringLiteral("ADET"));
    // An empty barcode is accepted here, unlike after a finished scan, because the chosen product
    // has not been taken yet.
    Scan(*dialog, QString(), QStringLiteral("3"));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_EQ(Lines()[0].Barkod, QString());
    EXPECT_EQ(Lines()[0].StokID, 905);
    EXPECT_EQ(Lines()[0].BirimExID, 75);
    EXPECT_DOUBLE_EQ(dialog->Okunanlar().ToplamParca(), 3.0);
}

TEST_F(OkumaTest, Screenshot)
{
    Scan(*dialog, QStringLiteral("8690001"), QStringLiteral("2"));
    Scan(*dialog, QStringLiteral("2712345012509"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("urun-oku")).isEmpty());
}

TEST(SayimSatiriTest, MergeRules)
{
    auto line = [](int stok, int birim, const char* barkod, double miktar) {
        SayimSatiri s;
        s.StokID = stok;
        s.BirimExID = birim;
        s.Barkod = QString::fromLatin1(barkod);
        s.Miktar = miktar;
        return s;
    };
    QList<SayimSatiri> fis;
    // AddSayimSatiri returns the index of the line that took the quantity, whether an old line or
    // one just appended.
    EXPECT_EQ(AddSayimSatiri(fis, line(901, 71, "8690001", 1), CBirlestirme::Barkod), 0);
    EXPECT_EQ(AddSayimSatiri(fis, line(901, 72, "8690002", 1), CBirlestirme::Barkod), 1) << "another barcode";
    EXPECT_EQ(AddSayimSatiri(fis, line(901, 71, "8690001", 2), CBirlestirme::Barkod), 0);
    EXPECT_EQ(AddSayimSatiri(fis, line(905, 75, "", 1), CBirlestirme::Barkod), 2);
    // Without a barcode the product decides: 905 and 907 stay apart, though both barcodes are
    // empty.
    EXPECT_EQ(AddSayimSatiri(fis, line(907, 77, "", 1), CBirlestirme::Barkod), 3) << "two products picked without barcode";
    // Joins the line at index 2, which then holds 1 + 4 = 5.
    EXPECT_EQ(AddSayimSatiri(fis, line(905, 75, "", 4), CBirlestirme::Barkod), 2);
    EXPECT_DOUBLE_EQ(fis[0].Miktar, 3.0);
    EXPECT_DOUBLE_EQ(fis[2].Miktar, 5.0);

    QList<SayimSatiri> talep;
    // By stock, another barcode of 901 joins the first line, which keeps its own barcode and ends
    // with 1 + 2 = 3.
    EXPECT_EQ(AddSayimSatiri(talep, line(901, -1, "8690001", 1), CBirlestirme::Stok), 0);
    EXPECT_EQ(AddSayimSatiri(talep, line(901, -1, "8690002", 2), CBirlestirme::Stok), 0) << "one row per stock";
    // -1 is no real stock, so lines carrying it must not be joined for having it in common.
    EXPECT_EQ(AddSayimSatiri(talep, line(-1, -1, "111", 1), CBirlestirme::Stok), 1);
    EXPECT_EQ(AddSayimSatiri(talep, line(-1, -1, "222", 1), CBirlestirme::Stok), 2) << "two unknown products";
    EXPECT_EQ(talep[0].Barkod, QStringLiteral("8690001"));
    EXPECT_DOUBLE_EQ(talep[0].Miktar, 3.0);
}

} // namespace
