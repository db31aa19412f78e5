/*
 * Checks the list of the loading report and the pages printed from it. The list shows the stock
 * rows in reverse order of insertion, with the depot quantity worked out as Miktar less Satis;
 * printing walks the list from top to bottom, adds up three columns and starts a new page when one
 * is full. Stock rows must be in the table before the dialog is shown, and the port answer queued
 * before Yazdir.
 */
#include "stokraporfixture.h"

#include "handheld/core/utilities.h"
#include "handheld/stock/yuklemeraporudialog.h"
#include "testsupport/screenshot.h"

#include <QGuiApplication>
#include <QPushButton>

using namespace zd;

namespace {

const QString kTamamlandi = QStringLiteral("Yazdırma Tamamlandı...");

class YuklemeRaporuTest : public StokRaporFixture {
protected:
    QByteArray Print()
    {
        CYuklemeRaporu dialog;
        dialog.show();
        dialog.Yazdir();
        return Received();
    }

    static QStringList Header()
    {
        // The caption at column 71 has no value below it: Row ends with the column at 62.
        return {Columns({{1, "Stok Kodu"}, {11, "Cinsi"}, {44, "Yükleme"}, {53, "Satış"}, {62, "Kalan"}, {71, "Talep"}}),
                Dashes(79)};
    }
    static QString Row(const QString& kod, const QString& cinsi, const QString& yukleme, const QString& satis,
                       const QString& depo)
    {
        // The page puts the depot quantity last, while the list shows it before the other two.
        return Columns({{1, kod}, {11, cinsi}, {44, yukleme}, {53, satis}, {62, depo}});
    }
    static QStringList Totals(const QString& yukleme, const QString& satis, const QString& depo)
    {
        return {Dashes(79), Row(QString(), QStringLiteral("Toplamlar"), yukleme, satis, depo)};
    }
};

TEST_F(YuklemeRaporuTest, ListShowsTheStocksLastFirst)
{
    AddStok(QStringLiteral("S1"), QStringLiteral("Çay"), 10, QVariant(), 4);
    AddStok(QStringLiteral("S2"), QStringLiteral("Şeker"), 2.5, 7, 5);
    CYuklemeRaporu dialog;
    dialog.show();
    CListeKontrol* liste = dialog.Liste();
    ASSERT_EQ(liste->GetItemCount(), 2);
    // The depot quantity may go below zero: 2.5 - 5 gives -2.5. The 7 loaded plays no part in it.
    EXPECT_EQ(Cells(liste, 0), (QStringList{"S2", "Şeker", "  -2.500", "   7.000", "   5.000"}));
    EXPECT_EQ(Cells(liste, 1), (QStringList{"S1", "Çay", "   6.000", "   0.000", "   4.000"}))
        << "no Yukleme reads as 0";
    const QStringList captions{"Stok Kodu", "Cinsi", "Depo", "Yükleme", "Satış"};
    const int widths[] = {50, 74, 50, 50, 50};
    ASSERT_EQ(liste->Store().ColumnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(liste->Store().ColumnAt(column).caption, captions[column]);
        EXPECT_EQ(liste->Store().ColumnAt(column).width, widths[column]);
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yükleme Raporu"));
    EXPECT_EQ(dialog.Control<QPushButton>(CYuklemeRaporu::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the wait cursor is gone after the fill";
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("yukleme-raporu")).isEmpty());
}

TEST_F(YuklemeRaporuTest, PrintHasTheRowsTopToBottomAndTheirTotals)
{
    // A code of 17 characters and a name of 40 are both longer than their columns.
    const QString kod = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    const QString cinsi = QStringLiteral("0123456789").repeated(4);
    AddStok(QStringLiteral("S1"), QStringLiteral("Çay"), 10, QVariant(), 4);
    AddStok(kod, cinsi, 2.5, 7, 5);
    ScriptPort(true);
    CYuklemeRaporu dialog;
    dialog.show();
    dialog.Yazdir();
    // The name at column 11 covers the code from its eleventh character; the loaded quantity covers the name's end.
    QStringList lines = Header();
    // Columns 1 to 10 leave 10 characters for the code, and columns 11 to 43 leave 33 for the
    // name.
    lines << Row(kod.left(10), cinsi.left(33), "   7.000", "   5.000", "  -2.500")
          << Row("S1", "Çay", "   0.000", "   4.000", "   6.000") << Totals("   7.000", "   9.000", "   3.500");
    // The page is as long as the rows need, 32 lines and one more for each row: 34 here, 32 for an
    // empty list.
    EXPECT_EQ(Received(), Page(lines, 2 + 32));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
    double depo = 0;
    for (int row = 0; row < dialog.Liste()->GetItemCount(); ++row)
        depo += TextAsDouble(dialog.Liste()->GetItemText(row, 2));
    // The negative row lowers the total: -2.5 + 6 = 3.5.
    EXPECT_DOUBLE_EQ(depo, 3.5) << "the printed depot total is the listed depot quantities' sum";
}

TEST_F(YuklemeRaporuTest, EmptyListPrintsTheHeaderAndZeroTotals)
{
    ScriptPort(true);
    QStringList lines = Header();
    lines << Totals("   0.000", "   0.000", "   0.000");
    EXPECT_EQ(Print(), Page(lines, 32));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

TEST_F(YuklemeRaporuTest, LongRouteGoesOnToAFurtherPage)
{
    AddStoklar(200);
    ScriptPort(true);
    QStringList first = Header();
    QStringList second = Header();
    // A page stops at 128 lines, of which the header takes 2, so K200 to K75 fill the first 126
    // rows and K74 to K1 go on the second page under a header of their own.
    for (int stok = 200; stok >= 1; --stok) {
        (first.size() < 128 ? first : second)
            .append(Row(QStringLiteral("K%1").arg(stok), QStringLiteral("Urun %1").arg(stok),
                        QStringLiteral("%1.000").arg(stok, 4), "   1.000", QStringLiteral("%1.000").arg(9 + stok, 4)));
    }
    ASSERT_EQ(second.size(), 2 + 74);
    // The totals cover both pages: 1 to 200 add up to 20100, sales are 200 times 1, and the depot
    // quantities of 9 + i add up to 1800 + 20100 = 21900.
    second << Totals("20100.000", " 200.000", "21900.000");
    EXPECT_EQ(Print(), Page(first, 128) + Page(second, 128));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi}) << "no position error";
}

TEST_F(YuklemeRaporuTest, TotalsThatDoNotFitFollowOnTheNextPage)
{
    // With the header, 126 rows fill the 128 lines exactly, so nothing is left for the dashes and
    // the totals.
    AddStoklar(126);
    ScriptPort(true);
    const QByteArray received = Print();
    // Each page opens with the table sequence, so its last occurrence marks where the second page
    // begins.
    const QByteArray second = received.mid(received.lastIndexOf(QByteArray::fromHex("1b28740300011f00")));
    QStringList lines = Header();
    lines << Totals("8001.000", " 126.000", "9135.000");
    EXPECT_EQ(second, Page(lines, 128));
    // Two full pages and no more: the totals must not spill onto a third or shorten the second.
    EXPECT_EQ(received.count("\r\n"), 2 * 128);
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

} // namespace
