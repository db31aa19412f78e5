/*
 * Checks the list of loading notes and the page printed for the selected one. The page follows a
 * layout kept in GENELDIZAYN: each row holds a caption and, in brackets, its column, line and
 * width, and the value is set right behind the caption. Tests add detail lines and layout rows
 * first, since Print builds its own dialog, and then compare the received bytes with a page built
 * from the expected texts.
 */
#include "stokraporfixture.h"

#include "handheld/stock/yuklemeirsaliyeleri.h"
#include "handheld/stock/yuklemeirsaliyeleridialog.h"
#include "testsupport/screenshot.h"

#include <QPushButton>

using namespace zd;

namespace {

const QString kTamamlandi = QStringLiteral("Yazdırma Tamamlandı...");
const QString kTarih = QStringLiteral("15.05.2014 10:00:00");

// Two notes: 1 from "Merkez" of Çay (ST12345, its ADET row 71) and 2 from a warehouse no longer known.
class YuklemeIrsaliyeleriTest : public StokRaporFixture {
protected:
    void SetUp() override
    {
        StokRaporFixture::SetUp();
        ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Merkez', 3)"));
        // Warehouse 8 has no DEPOLAR row and the date of note 2 is no date, so the list must cope
        // with both.
        ExecLocalSQL(QStringLiteral("Insert Into YUKLEMEBASLIK (ID, CIKISDEPO, TARIH) Values (1, 3, ?), (2, 8, 'x')"),
                     {kTarih});
        ExecLocalSQL(QStringLiteral("Insert Into Stok (StokKodu, Cinsi, DBIND) Values ('ST12345', 'Çay', '901')"));
        ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX (STOKNO, BIRIMADI, DBIND) Values ('901', 'ADET', '71')"));
    }

    static void AddLines(int baslik, int count, int birimExId = 71)
    {
        // The quantities are 1.5, 2.5 and so on, which tells the printed lines apart.
        for (int i = 1; i <= count; ++i)
            ExecLocalSQL(QStringLiteral("Insert Into YUKLEMEDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) "
                                        "Values (?, ?, ?, 1)"),
                         {baslik, birimExId, i + 0.5});
    }

    // FIELDNO picks the value behind the caption: in these tests 0 has none, 1 is the note's date,
    // 3 the stock code, 4 the product name, 5 the quantity and 6 the unit name.
    static void AddDizayn(int fieldNo, const QString& deger)
    {
        ExecLocalSQL(QStringLiteral("Insert Into GENELDIZAYN (DIZAYNTIP, FIELDNO, DEGER) Values (1, ?, ?)"),
                     {fieldNo, deger});
    }

    // Prints the first note, or none.
    QByteArray Print(bool select = true)
    {
        CYuklemeIrsaliyeleri dialog;
        dialog.show();
        // Row 0 is note 1, the one AddLines fills in the tests that print.
        if (select)
            dialog.Liste()->SetRowStates(0, kRowSelected);
        dialog.Yazdir();
        return Received();
    }
};

TEST_F(YuklemeIrsaliyeleriTest, ListShowsEveryNoteWithItsWarehouseAndDate)
{
    CYuklemeIrsaliyeleri dialog;
    dialog.show();
    CListeKontrol* liste = dialog.Liste();
    ASSERT_EQ(liste->GetItemCount(), 2);
    EXPECT_EQ(Cells(liste, 0), (QStringList{"Merkez", kTarih}));
    // A note whose warehouse is unknown keeps its row with an empty cell, and the date is shown as
    // the text stored.
    EXPECT_EQ(Cells(liste, 1), (QStringList{"", "x"}));
    // The item data carries the note's ID, which ties a row to its note whatever the cells show.
    EXPECT_EQ(liste->GetItemData(1), 2);
    EXPECT_EQ(liste->Store().ColumnAt(0).width, 85);
    EXPECT_EQ(liste->Store().ColumnAt(1).width, 125);
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog.Control<QPushButton>(CYuklemeIrsaliyeleri::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("yukleme-irsaliyeleri")).isEmpty());
}

TEST_F(YuklemeIrsaliyeleriTest, WithoutLayoutThePageIsEmpty)
{
    AddLines(1, 2);
    // Without layout rows a full page of 66 blank lines is still sent and counts as printed.
    EXPECT_EQ(Print(), Page({}, 66));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

TEST_F(YuklemeIrsaliyeleriTest, CaptionAndValueRunTogetherCutToTheWidth)
{
    AddLines(1, 2);
    AddDizayn(0, QStringLiteral("YÜKLEME İRSALİYESİ(20,1,30,0)"));
    AddDizayn(1, QStringLiteral("Tarih:(40,2,13,0)"));
    AddDizayn(3, QStringLiteral("X(70,5,2,0)"));
    AddDizayn(3, QStringLiteral("Kod(1,5,6,0)")); // replaces the row before
    // The leading asterisk keeps a field off the page, so the expected lines hold no product name.
    AddDizayn(4, QStringLiteral("*Cinsi(10,5,10,0)"));
    AddDizayn(5, QStringLiteral("M:(30,5,10,3)"));
    // Without a width the text is not cut: "BirimADET" comes out whole.
    AddDizayn(6, QStringLiteral("Birim(45,5)"));
    // Field 9 has no value to print here, and its caption is left out too.
    AddDizayn(9, QStringLiteral("Yok(1,3,10,0)"));
    QStringList lines(66);
    lines[0] = Columns({{20, "YÜKLEME İRSALİYESİ"}});
    // The width covers caption and value together: of 13 characters "Tarih:" takes 6, which leaves
    // 7 for the date, "15.05.2".
    lines[1] = Columns({{40, "Tarih:15.05.2"}});
    lines[4] = Columns({{1, "KodST1"}, {30, "M:1.5"}, {45, "BirimADET"}});
    lines[5] = Columns({{1, "KodST1"}, {30, "M:2.5"}, {45, "BirimADET"}});
    EXPECT_EQ(Print(), Page(lines, 66));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi});
}

TEST_F(YuklemeIrsaliyeleriTest, LineWithoutItsUnitRowPrintsTheBareCaptions)
{
    // Unit 999 has no BIRIMLEREX row, and the stock is reached through the unit, so code, name and
    // unit name are all missing; the line itself must still print.
    AddLines(1, 1, 999);
    AddDizayn(3, QStringLiteral("Kod:(1,5,10,0)"));
    AddDizayn(4, QStringLiteral("Ad:(12,5,10,0)"));
    AddDizayn(6, QStringLiteral("Br:(30,5,10,0)"));
    QStringList lines(66);
    lines[4] = Columns({{1, "Kod:"}, {12, "Ad:"}, {30, "Br:"}});
    EXPECT_EQ(Print(), Page(lines, 66));
}

TEST_F(YuklemeIrsaliyeleriTest, YazdirWithoutSelectionPrintsNothing)
{
    AddLines(1, 1);
    AddDizayn(0, QStringLiteral("Başlık(1,1,10,0)"));
    // Not even a blank page may be sent, unlike a selected note without layout.
    EXPECT_TRUE(Print(false).isEmpty());
    EXPECT_TRUE(sink.Texts().isEmpty());
}

TEST_F(YuklemeIrsaliyeleriTest, LongNoteGoesOnToAFurtherPage)
{
    // As many stocks as lines, each line its own code.
    for (int i = 1; i <= 70; ++i) {
        // Stock ids run from 1001 and unit ids from 2001, so each detail line leads through its
        // own unit to its own code.
        ExecLocalSQL(QStringLiteral("Insert Into Stok (StokKodu, DBIND) Values (?, ?)"),
                     {QStringLiteral("K%1").arg(i), QString::number(1000 + i)});
        ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX (STOKNO, BIRIMADI, DBIND) Values (?, 'ADET', ?)"),
                     {QString::number(1000 + i), QString::number(2000 + i)});
        ExecLocalSQL(QStringLiteral("Insert Into YUKLEMEDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (1, ?, 1, 1)"),
                     {2000 + i});
    }
    AddDizayn(0, QStringLiteral("Başlık(1,1,10,0)"));
    AddDizayn(3, QStringLiteral("(1,10,10,0)"));
    QStringList first(66);
    QStringList second(66);
    // The heading is repeated on the second page.
    first[0] = second[0] = QStringLiteral("Başlık");
    for (int i = 1; i <= 57; ++i)
        first[9 + i - 1] = QStringLiteral("K%1").arg(i);
    for (int i = 58; i <= 70; ++i)
        second[9 + i - 58] = QStringLiteral("K%1").arg(i);
    EXPECT_EQ(Print(), Page(first, 66) + Page(second, 66));
    EXPECT_EQ(sink.Texts(), QStringList{kTamamlandi}) << "no position error";
}

TEST_F(YuklemeIrsaliyeleriTest, PortIsTheSettingsElseCom4)
{
    EXPECT_EQ(YuklemePortu(), QStringLiteral("COM4"));
    // An empty DEFPORT counts the same as no settings row at all.
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEFPORT) Values ('')"));
    EXPECT_EQ(YuklemePortu(), QStringLiteral("COM4"));
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set DEFPORT = 'COM7'"));
    EXPECT_EQ(YuklemePortu(), QStringLiteral("COM7"));
}

} // namespace
