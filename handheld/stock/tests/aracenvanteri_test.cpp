/*
 * Checks the vehicle inventory dialog twice over: what its list shows for the stocks in the local
 * database, and which bytes its printout sends to the printer port. A test adds its stocks first,
 * then calls ScriptPort, and then prints, either through Print() or with a dialog of its own. The
 * expected paper is built from Header(), Row() and Dashes() lines that Page() joins, so text and
 * paging are compared together. The messages collected in sink tell how the printing ended.
 */
#include "stokraporfixture.h"

#include "handheld/stock/aracenvanteridialog.h"
#include "testsupport/screenshot.h"

#include <QPushButton>

using namespace zd;

namespace {

const QString kTamamlandi = QStringLiteral("Yazdırma Tamamlandı...");

class AracEnvanteriTest : public StokRaporFixture {
protected:
    // The dialog opened, printed on the port the script gives, and the bytes that arrived.
    QByteArray Print()
    {
        CAracEnvanteriDialog dialog;
        dialog.show();
        dialog.Yazdir();
        return Received();
    }

    // Header and rows share the start columns 1, 21 and 65, so a change of the paper layout has to
    // be made in both helpers.
    static QString Header() { return Columns({{1, "Stok Kodu"}, {21, "Cinsi"}, {65, "Miktarı"}}); }
    static QString Row(const QString& kod, const QString& cinsi, const QString& depo)
    {
        return Columns({{1, kod}, {21, cinsi}, {65, depo}});
    }
};

TEST_F(AracEnvanteriTest, ListShowsEveryStockWithItsQuantities)
{
    // The Depo text is miktar less satis, not less yukleme: 12 - 5 gives 7.000 and 2 - 5.5 gives
    // -3.500. Numbers are padded to ten places, except the tiny remainder, whose expected Depo
    // text has no padding.
    struct Case {
        const char* what;
        QVariant miktar, yukleme, satis;
        QString depo, yuklemeText, satisText;
    } const cases[] = {
        {"left in the vehicle", 12, 8, 5, "     7.000", "     8.000", "     5.000"},
        {"a tiny remainder", 0.00005, 0, 0, "0.000", "     0.000", "     0.000"},
        {"nothing left", 3, 3, 3, "     0.000", "     3.000", "     3.000"},
        {"more sold than carried", 2, 2, 5.5, "    -3.500", "     2.000", "     5.500"},
    };
    // The description doubles as the stock code, so the first cell also proves which case a row
    // belongs to.
    for (const Case& c : cases)
        AddStok(QString::fromUtf8(c.what), QStringLiteral("Çay"), c.miktar, c.yukleme, c.satis);
    CAracEnvanteriDialog dialog;
    dialog.show();
    CListeKontrol* liste = dialog.Liste();
    // An ASSERT, because the loop below uses the row number as an index into cases and more rows
    // than cases would read past its end.
    ASSERT_EQ(liste->GetItemCount(), int(std::size(cases)));
    for (int row = 0; row < liste->GetItemCount(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Cells(liste, row), (QStringList{QString::fromUtf8(c.what), QStringLiteral("Çay"), c.depo,
                                                  c.yuklemeText, c.satisText}));
    }
    const CListeDeposu& store = liste->Store();
    ASSERT_EQ(store.ColumnCount(), 5);
    const QStringList captions{"Stok Kodu", "Cinsi", "Depo", "Yükleme", "Satış"};
    const int widths[] = {50, 70, 50, 50, 50};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(store.ColumnAt(column).caption, captions[column]);
        EXPECT_EQ(store.ColumnAt(column).width, widths[column]);
        EXPECT_EQ(store.ColumnAt(column).alignment, column < 2 ? CKolonHizasi::Left : CKolonHizasi::Right);
    }
    // Masking with the flag lets the list carry other extended styles as well.
    EXPECT_EQ(liste->ExtendedStyle() & CListeKontrol::kStyleFullRowSelect, CListeKontrol::kStyleFullRowSelect);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Araç Envanteri"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog.Control<QPushButton>(CAracEnvanteriDialog::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("arac-envanteri")).isEmpty());
}

TEST_F(AracEnvanteriTest, EmptyVehicleListsNothingAndPrintsTheFrameOnly)
{
    CAracEnvanteriDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    ScriptPort(true);
    dialog.Yazdir();
    // With no stock the blank line and the closing dashes follow straight after the header's
    // dashes.
    EXPECT_EQ(Received(), Page({Header(), Dashes(80), QString(), Dashes(80)}, 66));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

TEST_F(AracEnvanteriTest, SixtyFourRowsFillTheFirstPageAndTheClosingLineGoesOnTheSecond)
{
    AddStoklar(64);
    ScriptPort(true);
    QStringList first{Header(), Dashes(80)};
    // The number is padded to six places before ".000" is added, so row 1 reads 10.000 and row 64
    // reads 73.000, both ten places wide.
    for (int i = 1; i <= 64; ++i)
        first.append(Row(QStringLiteral("K%1").arg(i), QStringLiteral("Urun %1").arg(i),
                         QStringLiteral("%1.000").arg(9 + i, 6)));
    EXPECT_EQ(Print(), Page(first, 66) + Page({Header(), Dashes(80), QString(), Dashes(80)}, 66));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

TEST_F(AracEnvanteriTest, ClosingLineBeyondTheLastPageLineIsNotPrinted)
{
    AddStoklar(63);
    ScriptPort(true);
    const QByteArray received = Print();
    EXPECT_EQ(received.count("\r\n"), 66);
    EXPECT_EQ(received.count(Dashes(80).toLatin1()), 1) << "only the header's";
    // The refused position is reported first, and the printing still ends with the completed
    // message.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].text.contains(QStringLiteral("Geçersiz Pozisyon")));
    EXPECT_TRUE(sink.messages[0].text.contains(QStringLiteral("y: 67")));
    EXPECT_EQ(sink.messages[1].text, kTamamlandi);
}

TEST_F(AracEnvanteriTest, LongCodeAndNameAreCutOnPaperOnly)
{
    const QString kod = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    const QString cinsi = QStringLiteral("0123456789").repeated(5);
    AddStok(kod, cinsi, 1234567, 0, 0);
    CAracEnvanteriDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemText(0, 0), kod);
    EXPECT_EQ(dialog.Liste()->GetItemText(0, 1), cinsi);
    ScriptPort(true);
    dialog.Yazdir();
    // The code is cut to the 20 places before column 21. The name is cut to 43, which fills
    // columns 21 to 63 and leaves one blank before column 65. The eleven-place quantity is printed
    // whole.
    EXPECT_EQ(Received(), Page({Header(), Dashes(80), Row(kod.left(20), cinsi.left(43), "1234567.000"), QString(),
                                Dashes(80)},
                               66));
}

TEST_F(AracEnvanteriTest, PlainPrinterGetsPlainLetters)
{
    // The setting has to be changed before Print(), which opens the dialog and prints in one go.
    ProgramSettings().TurkceYazici = 0;
    ScriptPort(true);
    const QByteArray received = Print();
    EXPECT_TRUE(received.startsWith("Stok Kodu           Cinsi"));
    EXPECT_TRUE(received.contains("Miktari\r\n"));
    EXPECT_EQ(received.size(), Page({Header(), Dashes(80), QString(), Dashes(80)}, 66).size() - 8);
}

TEST_F(AracEnvanteriTest, PrinterThatStopsReadingIsReported)
{
    AddStoklar(64 * 4); // four pages: more than the terminal holds unread
    ScriptPort(true);
    CAracEnvanteriDialog dialog;
    dialog.show();
    // A short timeout lets the print give up quickly once nobody reads the port any more.
    dialog.Yazici().SetTimeout(std::chrono::milliseconds(20));
    pty.SetReading(false);
    dialog.Yazdir();
    // Reading is switched on again only after Yazdir has returned, so the print meets a stopped
    // reader throughout.
    pty.SetReading(true);
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Yazdırma Tamamlanamadı...")});
}

} // namespace
