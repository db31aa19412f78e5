/*
 * Checks a report with one row per customer and seven amounts, in two variants that differ in
 * captions and in where some amounts come from. A case first puts its data into the local tables
 * through RaporFixture, then either asks PlasiyerRaporuSatirlari for the rows or shows a dialog,
 * which fills its list on showing. For a print, ScriptPort sets the answer for the port before
 * Yazdir runs, and Received returns the bytes that came out. The sink gathers the messages shown
 * on the way.
 */
#include "raporfixture.h"

#include "handheld/output/plasiyerraporudialog.h"
#include "testsupport/screenshot.h"

#include <QGuiApplication>
#include <QPushButton>
#include <memory>

using namespace zd;

namespace {

class PlasiyerRaporuTest : public RaporFixture {
protected:
    // The two reports differ only in their values; every case runs on both.
    struct Rapor {
        const CPlasiyerRaporuTuru& tur;
        std::function<std::unique_ptr<CPlasiyerRaporu>()> create;
    };
    // Pairs each kind with a factory instead of a ready dialog, so a case can add its data first
    // and get a new dialog in each pass. The second factory's pointer converts to the base type,
    // so both run through the same checks.
    static QList<Rapor> Raporlar()
    {
        return {{kPlasiyerRaporu, [] { return std::make_unique<CPlasiyerRaporu>(); }},
                {kTolkPlasiyerRaporu, [] { return std::make_unique<CTolkPlasiyerRaporuDialog>(); }}};
    }

    // Amounts are compared as text with their padding: 200 must read "  200.00", eight characters
    // wide, so a change of width fails as well as a change of value.
    static QStringList Row(const QString& musteri, const QList<double>& values)
    {
        QStringList row{musteri};
        for (double value : values)
            row.append(QString::asprintf("%8.02f", value));
        return row;
    }

    // Ahmet: two cash collections and a sale; Mehmet, off the route: cheque, bond and card
    // lines; Zeynep: a document collection at a rate.
    void AddDay()
    {
        AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
        AddMusteri("TumMusteriler", 2, QStringLiteral("Mehmet"));
        AddMusteri("TumMusteriler", 3, QStringLiteral("Zeynep"));
        AddOdeme("NAKIT", AddTahsilat({.tutari = 100}), 100);
        AddOdeme("NAKIT", AddTahsilat({.tutari = 50}), 50);
        AddFatura({.tipi = 0, .tutari = 200});
        AddFatura({.tipi = 0, .tutari = 999, .araIslem = 1}); // off the route: not a route sale
        // The 255 is the sum of the lines below after conversion: the cheque of 100 at rate 2
        // gives 200, then 30 and 25.
        const int mehmet = AddTahsilat({.musteriId = 2, .araIslem = 1, .tutari = 255});
        AddOdeme("CEK", mehmet, 100, 2);
        AddOdeme("SENET", mehmet, 30);
        AddOdeme("VISA", mehmet, 25);
        // No payment line is needed with modul 2: the collection's own 80 at rate 1.5 gives the
        // 120 expected under Evr. Tah.
        AddTahsilat({.musteriId = 3, .modul = 2, .tutari = 80, .kur = 1.5});
    }
};

TEST_F(PlasiyerRaporuTest, AssignedDocumentsAndSalesTypesFollowTheReport)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddZimmet(QStringLiteral("Ahmet"), 500, 300, 1);
    AddFatura({.tipi = 3, .tutari = 70});
    AddFatura({.tipi = 4, .tutari = 40});
    // The same data must give two answers. The first report takes the assigned 500 and the sale of
    // type 4 (40), the second the remaining 300 and the sale of type 3 (70), so a mixed-up source
    // shows at once.
    struct Case {
        const CPlasiyerRaporuTuru& tur;
        double zimmet;
        double satis;
    } const cases[] = {{kPlasiyerRaporu, 500, 40}, {kTolkPlasiyerRaporu, 300, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tur.baslik.toStdString());
        const CRaporSonucu sonuc = PlasiyerRaporuSatirlari(c.tur);
        EXPECT_EQ(sonuc.satirlar, QList<QStringList>{Row("Ahmet", {c.zimmet, 0, c.satis, 0, 0, 0, 0})});
        EXPECT_EQ(sonuc.toplamlar, (QList<double>{c.zimmet, 0, c.satis, 0, 0, 0, 0}));
    }
}

TEST_F(PlasiyerRaporuTest, OneRowPerCustomerInAscendingNameOrderWithTheTotals)
{
    AddDay();
    // 40 at rate 2 gives 80 in the first amount column; the 10 already collected changes neither
    // that nor the 120 beside it.
    AddZimmet(QStringLiteral("Zeynep"), 40, 40, 2, 10);
    const CRaporSonucu sonuc = PlasiyerRaporuSatirlari(kPlasiyerRaporu);
    EXPECT_EQ(sonuc.satirlar, (QList<QStringList>{Row("Ahmet", {0, 0, 200, 150, 0, 0, 0}),
                                                  Row("Mehmet", {0, 0, 0, 0, 200, 30, 25}),
                                                  Row("Zeynep", {80, 120, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(sonuc.toplamlar, (QList<double>{80, 120, 200, 150, 200, 30, 25}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From temp.sqlite_master Where name = 'Rapor'")), 0)
        << "the temporary table is gone once read";
}

TEST_F(PlasiyerRaporuTest, DialogListsTheRowsUnderItsColumns)
{
    AddDay();
    for (const Rapor& rapor : Raporlar()) {
        SCOPED_TRACE(rapor.tur.baslik.toStdString());
        std::unique_ptr<CPlasiyerRaporu> dialog = rapor.create();
        dialog->show();
        EXPECT_EQ(dialog->objectName(), QString::number(rapor.tur.templateId));
        EXPECT_EQ(dialog->windowTitle(), rapor.tur.baslik);
        CListeKontrol* liste = dialog->Liste();
        // Stops here on another count, since the cells of row 0 are read next.
        ASSERT_EQ(liste->GetItemCount(), 3);
        EXPECT_EQ(Cells(liste, 0), Row("Ahmet", {0, 0, 200, 150, 0, 0, 0}));
        const QStringList captions{"Müşteri", rapor.tur.zimmetKolonu, "Evr. Tah", "Satış", "Nakit", "Çek", "Senet", "VISA"};
        ASSERT_EQ(liste->Store().ColumnCount(), 8);
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(liste->Store().ColumnAt(column).caption, captions[column]);
            EXPECT_EQ(liste->Store().ColumnAt(column).width, column == 0 ? 75 : 50);
        }
        EXPECT_EQ(dialog->Control<QPushButton>(CRaporListesiDialog::kIdYazdir)->text(), QStringLiteral("Yazdır"));
        EXPECT_EQ(dialog->Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
        EXPECT_EQ(dialog->size(), QSize(240, 320));
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the wait cursor is gone after the fill";
    }
    CPlasiyerRaporu dialog;
    dialog.show();
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("plasiyer-raporu")).isEmpty());
}

TEST_F(PlasiyerRaporuTest, PrintHasTheHeadingTheRowsAndTheTotals)
{
    const QString uzun = QStringLiteral("Çiçekçi Şükrü Gıda ve Tic. Ltd");
    ASSERT_EQ(uzun.size(), 30);
    AddAyarlar(QVariant(), QStringLiteral("Veli"));
    AddMusteri("Musteri", 1, uzun);
    AddOdeme("NAKIT", AddTahsilat({.tutari = 100}), 100);
    AddOdeme("NAKIT", AddTahsilat({.tutari = 50}), 50);
    AddFatura({.tipi = 0, .tutari = 200});
    ScriptPort(true);
    CPlasiyerRaporu dialog;
    dialog.show();
    dialog.Control<QPushButton>(CRaporListesiDialog::kIdYazdir)->click();
    const QByteArray received = Received();
    ExpectGolden(received, QStringLiteral("plasiyer-raporu.golden"));
    // The golden file holds the whole page; this states one row in readable form. Amounts are 8
    // wide and start 9 apart, so the one at 17 ends at 24 and leaves 25 blank before the next.
    EXPECT_TRUE(received.contains(EncodeText(Columns({{1, uzun.left(16)}, {17, "    0.00"}, {26, "    0.00"}, {35, "  200.00"}, {44, "  150.00"}}),
                                             CodePage::Cp1254)))
        << "the name's first 16 characters, the sale at 35 and the cash at 44";
    EXPECT_EQ(sink.Texts(), QStringList{Tamamlandi()});
}

TEST_F(PlasiyerRaporuTest, VariantPrintsItsOwnCaptions)
{
    // No customer is added in this case: the caption line and its rule of 79 dashes are expected
    // even so.
    ScriptPort(true);
    CTolkPlasiyerRaporuDialog dialog;
    dialog.show();
    dialog.Yazdir();
    const QString captions = Columns({{1, "Müşteri"}, {17, "Zim. Kl"}, {26, "Evr.Tah."}, {35, "Satış"}, {44, "  Nakit"},
                                      {53, "   Çek"}, {62, "Senet"}, {71, "VISA"}});
    EXPECT_TRUE(Received().contains("\r\n\r\n" + QByteArray::fromHex("1b28740300011f00") + EncodeText(captions, CodePage::Cp1254)
                                    + "\r\n" + QByteArray(79, '-') + "\r\n"))
        << "the page follows the heading after the table sequence";
}

TEST_F(PlasiyerRaporuTest, PortThatDoesNotOpenIsReportedThenThePrintAsIncomplete)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddFatura({.tipi = 0, .tutari = 200});
    // The answer is confirmed but names a port that can't be opened. Unlike a cancel, this must be
    // told to the user.
    ScriptPort(true, QStringLiteral("YOK"));
    CPlasiyerRaporu dialog;
    dialog.show();
    dialog.Yazdir();
    EXPECT_EQ(sink.Texts(), (QStringList{"Yazıcı Portu Açılamadı...", "Yazdırma Tamamlanamadı..."}));
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(PlasiyerRaporuTest, CancelledOrEmptiedPortSendsNothingAndShowsNothing)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    AddFatura({.tipi = 0, .tutari = 200});
    // A confirmed but empty name must act like a cancel: neither counts as an error, and the
    // completion message must stay away too.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "emptied port" : "İptal");
        ScriptPort(confirm, QStringLiteral(""));
        CPlasiyerRaporu dialog;
        dialog.show();
        dialog.Yazdir();
        EXPECT_TRUE(Received().isEmpty());
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

} // namespace
