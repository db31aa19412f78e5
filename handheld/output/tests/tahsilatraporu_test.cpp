/*
 * Checks the report that lists collections by date and customer, split into cash, cheque, bond and
 * card. TahsilatRaporuSatirlari is called where exact rows and totals matter, the dialog for the
 * list, the total line and the print. The rows pass through a temporary table named Rapor that
 * must be gone after the read, which TempRapor looks up. Data goes in before the dialog is shown,
 * as showing it fills the list.
 */
#include "raporfixture.h"

#include "handheld/output/tahsilatfaaliyetdialog.h"
#include "handheld/output/tahsilatraporu.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QPushButton>

using namespace zd;

namespace {

using D = CTahsilatFaaliyetDialog;

class TahsilatRaporuTest : public RaporFixture {
protected:
    static QString Toplam(const D& dialog) { return dialog.Control<QLabel>(D::kIdToplam)->text(); }

    // The amounts follow the list's columns: total, cash, cheque, bond, card. Each is padded to
    // seven characters, so 40 reads "  40.00".
    static QStringList Row(const QString& tarih, const QString& musteri, const QList<double>& values)
    {
        QStringList row{tarih, musteri};
        for (double value : values)
            row.append(QString::asprintf("%7.02f", value));
        return row;
    }

    static int TempRapor()
    {
        // SQLite shows temporary tables only to the connection that made them, so this has to run
        // on the one the report uses.
        return Count(QStringLiteral("Select Count(*) From temp.sqlite_master Where name = 'Rapor'"));
    }
};

TEST_F(TahsilatRaporuTest, NoCollectionsGiveAnEmptyListAndAZeroTotal)
{
    D dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    EXPECT_EQ(Toplam(dialog), QStringLiteral("Toplam Tahsilat Tutarı: 0.00"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Detaylı Tahsilat Raporuı"));
    const QStringList captions{"Tarih", "Müşteri", "Toplam", "Nakit", "Çek", "Senet", "VISA"};
    ASSERT_EQ(dialog.Liste()->Store().ColumnCount(), 7);
    for (int column = 0; column < 7; ++column) {
        const CListeDeposu::Kolon& kolon = dialog.Liste()->Store().ColumnAt(column);
        EXPECT_EQ(kolon.caption, captions[column]);
        EXPECT_EQ(kolon.width, column == 1 ? 175 : 50);
        EXPECT_EQ(kolon.alignment, column < 2 ? CKolonHizasi::Left : CKolonHizasi::Right);
    }
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("tahsilat-raporu")).isEmpty());
}

TEST_F(TahsilatRaporuTest, TableLeftByAFailedOpeningDoesNotStopTheNext)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddOdeme("NAKIT", AddTahsilat({.tutari = 100}), 100);
    // The leftover has another column than the report needs, so it has to be replaced; neither
    // reusing it nor stopping at a failed create would give the row below.
    ExecLocalSQL(QStringLiteral("Create Temp Table Rapor(Eski Integer)"));
    D dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 1);
    EXPECT_EQ(Toplam(dialog), QStringLiteral("Toplam Tahsilat Tutarı: 100.00"));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(TempRapor(), 0) << "dropped once read";
}

TEST_F(TahsilatRaporuTest, RowsPerDateAndCustomerLastFirstWithTheKindsOfPayment)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddMusteri("TumMusteriler", 1, QStringLiteral("Kemal")); // the full list's ID 1 is another customer
    AddMusteri("TumMusteriler", 2, QStringLiteral("Mehmet"));
    const int ahmet = AddTahsilat({.tutari = 150});
    AddOdeme("NAKIT", ahmet, 100);
    // 25 at rate 2 counts as 50, which brings the cash to the collection's 150.
    AddOdeme("NAKIT", ahmet, 25, 2);
    const int ahmet2 = AddTahsilat({.tutari = 40, .tarih = QStringLiteral("16-05-2014")});
    AddOdeme("VISA", ahmet2, 40);
    // With araIslem 1 the customer comes from the full list. The 130 is the cheque of 50 at rate 2
    // plus the bond of 30.
    const int mehmet = AddTahsilat({.musteriId = 2, .araIslem = 1, .tutari = 130});
    AddOdeme("CEK", mehmet, 50, 2);
    AddOdeme("SENET", mehmet, 30);
    // Modul 2 also takes its customer from the full list, although araIslem is 0, so ID 1 means
    // Kemal here and not Ahmet.
    const int evrak = AddTahsilat({.musteriId = 1, .modul = 2, .tutari = 60});
    AddOdeme("NAKIT", evrak, 60);
    AddTahsilat({.modul = 3, .tutari = 999}); // old balance: not in the report
    const CRaporSonucu sonuc = TahsilatRaporuSatirlari();
    // The later date comes first, and within a date the names run backwards: Mehmet, Kemal, Ahmet.
    EXPECT_EQ(sonuc.satirlar, (QList<QStringList>{Row("16-05-2014", "Ahmet", {40, 0, 0, 0, 40}),
                                                  Row("15-05-2014", "Mehmet", {130, 0, 100, 30, 0}),
                                                  Row("15-05-2014", "Kemal", {60, 60, 0, 0, 0}),
                                                  Row("15-05-2014", "Ahmet", {150, 150, 0, 0, 0})}));
    // The order differs from the rows: the four kinds come first and the overall total last. Cash
    // is 150 + 60 = 210, and the total is 40 + 130 + 60 + 150 = 380.
    EXPECT_EQ(sonuc.toplamlar, (QList<double>{210, 100, 30, 40, 380}));
    EXPECT_EQ(TempRapor(), 0);
}

TEST_F(TahsilatRaporuTest, PrintHasTheNameCutTo19AndTheKindsInTheirColumns)
{
    const QString uzun = QStringLiteral("Çiçekçi Şükrü Gıda ve Tic. Ltd");
    AddAyarlar(QStringLiteral("COM4"), QStringLiteral("Veli"));
    AddMusteri("Musteri", 1, uzun);
    const int tahsilat = AddTahsilat({.tutari = 175});
    AddOdeme("NAKIT", tahsilat, 100);
    AddOdeme("CEK", tahsilat, 50);
    AddOdeme("VISA", tahsilat, 25);
    ScriptPort(true);
    D dialog;
    dialog.show();
    dialog.Control<QPushButton>(D::kIdYazdir)->click();
    const QByteArray received = Received();
    ExpectGolden(received, QStringLiteral("tahsilat-raporu.golden"));
    // On paper the total moves behind the kinds, to column 71. The ten-character date ends at 10,
    // the name runs from 11 to 29, and 30 stays blank before the cash.
    const QString row = Columns({{1, "15-05-2014"}, {11, uzun.left(19)}, {31, " 100.00"}, {41, "  50.00"}, {51, "   0.00"},
                                 {61, "  25.00"}, {71, " 175.00"}});
    EXPECT_TRUE(received.contains(EncodeText(row, CodePage::Cp1254) + "\r\n\r\n" + QByteArray(79, '-') + "\r\n"));
    EXPECT_EQ(sink.Texts(), QStringList{Tamamlandi()});
}

} // namespace
