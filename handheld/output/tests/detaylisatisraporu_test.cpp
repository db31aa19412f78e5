#include "raporfixture.h"

#include "handheld/output/detaylisatisraporudialog.h"
#include "testsupport/screenshot.h"

#include <QPushButton>

using namespace zd;

namespace {

using D = CDetayliSatisRaporu;

class DetayliSatisRaporuTest : public RaporFixture {
protected:
    QByteArray Print(D& dialog)
    {
        dialog.Control<QPushButton>(D::kIdYazdir)->click();
        return Received();
    }
};

TEST_F(DetayliSatisRaporuTest, FieldsProposeThePortAndTheSalesmanOfTheSettings)
{
    {
        D dialog;
        dialog.show();
        EXPECT_EQ(dialog.Control<QLineEdit>(D::kIdPort)->text(), QStringLiteral("COM4"));
        EXPECT_EQ(dialog.Control<QLineEdit>(D::kIdPersonel)->text(), QString());
    }
    AddAyarlar(QStringLiteral("COM2"), QStringLiteral("Bölge 3"));
    D dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Detaylı Faaliyet Raporu"));
    EXPECT_EQ(dialog.Control<QLineEdit>(D::kIdPort)->text(), QStringLiteral("COM2"));
    EXPECT_EQ(dialog.Control<QLineEdit>(D::kIdPersonel)->text(), QStringLiteral("Bölge 3"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdCancel)->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog.Control<QPushButton>(D::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("detayli-faaliyet")).isEmpty());
}

TEST_F(DetayliSatisRaporuTest, PrintsTheSalesDocumentsWithTheirLinesAndTheTotals)
{
    const QString uzun = QStringLiteral("Çiçekçi Şükrü Gıda Sanayi ve Ticaret Ltd. Şti");
    ASSERT_EQ(uzun.size(), 45);
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"), 150);
    AddMusteri("Musteri", 2, uzun);
    ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, Cinsi) Values (7, 'Çay 1000 gr Rize Tiryaki Paket'), (8, 'Şeker')"));
    const int satis = AddFatura({.tipi = 0, .tutari = 100, .kdv = 18, .no = 12});
    AddDetay(satis, 7, 2, 25, 50, 18);
    AddDetay(satis, 8, 5, 10, 50, 18);
    const int alis = AddFatura({.musteriId = 2, .tipi = 4, .tutari = 40, .no = 3});
    AddDetay(alis, 8, 4, 10, 40, 0);
    const int irsaliye = AddFatura({.tipi = 3, .tutari = 70, .no = 5}); // a waybill is not in the report
    AddDetay(irsaliye, 8, 7, 10, 70, 0);
    AddTahsilat({.tutari = 30});
    D dialog;
    dialog.show();
    dialog.Control<QLineEdit>(D::kIdPersonel)->setText(QStringLiteral("Bölge 3"));
    const QByteArray received = Print(dialog);
    ExpectGolden(received, QStringLiteral("detayli-faaliyet.golden"));
    EXPECT_TRUE(received.contains(EncodeText(uzun.left(40), CodePage::Cp1254) + " "));
    EXPECT_FALSE(received.contains(EncodeText(uzun.left(41), CodePage::Cp1254)));
    EXPECT_FALSE(received.contains("15-05-2014 5 ")) << "no line of the waybill";
    EXPECT_FALSE(dialog.Yazici().IsOpen());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DetayliSatisRaporuTest, EmptyPortSendsNothingAndAClosedPortIsReported)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddFatura({.tipi = 0, .tutari = 100});
    D dialog;
    dialog.show();
    dialog.Control<QLineEdit>(D::kIdPort)->clear();
    EXPECT_TRUE(Print(dialog).isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
    dialog.Control<QLineEdit>(D::kIdPort)->setText(QStringLiteral("YOK"));
    EXPECT_TRUE(Print(dialog).isEmpty());
    EXPECT_EQ(sink.Texts(), QStringList{"Yazıcı Portu Açılamadı..."});
}

} // namespace
