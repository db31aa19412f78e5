/*
 * Checks how quantities typed into a product list become sales lines, first on CTopluUrunEkleme,
 * then through its dialog and the document that opens it. Listele fills the rows and their
 * matching records, a quantity is typed into a row, and Ekle appends a new line and updates that
 * row in place, so row positions have to be those of the last list. Stock left is the table's
 * quantity less the document's and the new lines'.
 */
#include "salesfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/settings.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/topluurunekleme.h"
#include "handheld/sales/urunekledialog.h"
#include "testsupport/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace zd;

namespace {

using E = CTopluUrunEkleme;

// The defaults give 118 with 18 percent VAT included, which is 118 / 1.18 = 100 net. SetUp uses
// designated initializers, which must follow the declaration order, so moving a member can stop it
// compiling.
struct Urun {
    int id;
    const char* kod;
    const char* cinsi;
    const char* dbind;
    double miktar = 10;
    double fiyat = 118;
    int kdvDahil = 1;
    double kdv = 18;
    double carpan = 1;
};

// Products "P1" to "P3" on the vehicle and in the full list, each with one unit row ADET.
class UrunEkleTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        SetEksiSatis(0);
        AddUrun({.id = 11, .kod = "P1", .cinsi = "Su", .dbind = "911"});
        AddUrun({.id = 12, .kod = "P2", .cinsi = "Ayran", .dbind = "912", .fiyat = 50, .kdvDahil = 0, .kdv = 8});
        AddUrun({.id = 13, .kod = "P3", .cinsi = "Bal", .dbind = "913", .miktar = 4, .fiyat = 30, .kdvDahil = 0,
                 .carpan = 0});
    }
    void TearDown() override
    {
        // Hooks, steps and commands are held outside the fixture object, so what one test
        // registers would otherwise still be there for the next.
        FaturaDialogHooks() = {};
        MenuFlowSteps() = {};
        MenuCommands().clear();
        SalesFixture::TearDown();
    }
    // Leaves one settings row with the given EKSISATIS, or none at all for nullopt, the case of a
    // missing setting.
    static void SetEksiSatis(std::optional<int> eksiSatis)
    {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (eksiSatis)
            ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ILKFATNO, SILME, MUSTERIDOLDUR, EKSISATIS) "
                                        "Values (0, 7, 1, ?)"),
                         {*eksiSatis});
    }
    // The unit row's STOKNO repeats the product's DBIND, while its own DBIND is "U" plus the id,
    // U11 for P1, and comes back as BirimExID. The extra prices 1, 7 and 8 differ, so a test can
    // tell which one was picked.
    static void AddUrun(const Urun& u)
    {
        for (const char* table : {"Stok", "TumStoklar"}) {
            ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, StokKodu, Cinsi, Birimi, Miktar, Yukleme, Satis) "
                                        "Values (?, ?, ?, ?, 'ADET', ?, 0, 0)")
                             .arg(QLatin1String(table)),
                         {u.id, QString::fromLatin1(u.dbind), QString::fromLatin1(u.kod), QString::fromUtf8(u.cinsi),
                          u.miktar});
        }
        for (const char* table : {"BIRIMLEREX", "TUMBIRIMLEREX"}) {
            ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, STOKNO, BIRIMADI, DBIND, KDV, KDVDAHIL, CARPAN, SATISFIYATI, "
                                        "SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATIPARABIRIMI) "
                                        "Values (?, ?, 'ADET', ?, ?, ?, ?, ?, 1, 7, 8, 'TL')")
                             .arg(QLatin1String(table)),
                         {u.id, QString::fromLatin1(u.dbind), QStringLiteral("U%1").arg(u.id), u.kdv, u.kdvDahil,
                          u.carpan, u.fiyat});
        }
    }
    // The payment plan is read here, so a test that changes it in Musteri does so before calling
    // this.
    static E Ekleme(int tip = 0, const char* iskonto = "0")
    {
        E ekleme;
        ekleme.SetBelge(tip, QStringLiteral("501"), QString::fromLatin1(iskonto));
        ekleme.ReadOdemePlani();
        return ekleme;
    }
    static QStringList Satir(const QList<QStringList>& rows, const char* kod)
    {
        for (const QStringList& row : rows) {
            if (row.at(E::kKolonStokKodu) == QLatin1String(kod))
                return row;
        }
        return {};
    }
    // The position also names the record for Ekle. It is -1 when the code is not listed, and
    // callers use it unchecked, so the product must be in the list.
    static int Index(const QList<QStringList>& rows, const char* kod)
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).at(E::kKolonStokKodu) == QLatin1String(kod))
                return i;
        }
        return -1;
    }
};

TEST_F(UrunEkleTest, ListsByCodeOrNameWithStockAndPrice)
{
    E ekleme = Ekleme();
    const QList<QStringList> byCode = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P"));
    // The columns are quantity, code, name, stock left and price. P1 shows 118 / 1.18 = 100, while
    // P2 and P3 are priced without VAT and stay as they are. Prices are padded to ten characters,
    // and the spaces count in the comparison.
    EXPECT_EQ(byCode, (QList<QStringList>{{"", "P1", "Su", "10.000", "  100.0000"},
                                          {"", "P2", "Ayran", "10.000", "   50.0000"},
                                          {"", "P3", "Bal", "4.000", "   30.0000"}}));
    const FaturaSatirKaydi& su = ekleme.Kayit(0);
    EXPECT_EQ(su.StokID, 11);
    EXPECT_EQ(su.BirimExID, QStringLiteral("U11"));
    EXPECT_EQ(su.Birimi, QStringLiteral("ADET"));
    EXPECT_EQ(su.ParaBirimi, QStringLiteral("TL"));
    EXPECT_EQ(su.KDV, 18);
    EXPECT_EQ(ekleme.Kayit(2).Carpan, 1) << "a multiplier of 0 counts as 1";

    const QList<QStringList> byName = ekleme.Listele(E::CSira::Cinsi, QStringLiteral(""));
    QStringList names;
    for (const QStringList& row : byName)
        names.append(row.at(E::kKolonCinsi));
    // The data file's NOCASE order: "Çay" after the ASCII names.
    EXPECT_EQ(names, (QStringList{"Ayran", "Bal", "Su", "Çay"}));
    EXPECT_EQ(ekleme.KayitSayisi(), 4) << "the records are those of the last list";
    // The quotes belong to the searched text and match no code; if they ended the SQL string, the
    // Or could bring in rows.
    EXPECT_TRUE(ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P1' Or '1%")).isEmpty());
}

TEST_F(UrunEkleTest, PricesFromProtocolsAndTheCustomersDiscount)
{
    struct Case {
        const char* name;
        const char* columns;
        const char* values;
        const char* iskonto;
        const char* fiat;
        double iskonto1;
    } cases[] = {
        {"list price less VAT", "", "", "0", "  100.0000", 0},
        {"the customer's discount is the line's", "", "", "5", "  100.0000", 5},
        {"protocol price 0 takes list 3 by FiatStr", "Fiyat, FiatStr, KDV", "0, '2', 8", "0", "    7.0000", 0},
        {"unset protocol price takes the list price", "Fiyat, KDV", "-1, -1", "0", "  118.0000", 0},
        {"protocol price with its VAT included", "Fiyat, KDV, KDVDahil", "59, 18, 1", "0", "   50.0000", 0},
        {"a protocol discount wins over the customer's", "Fiyat, Iskonto1, Iskonto2", "20, 3, -1", "5", "   20.0000", 3},
        {"another payment plan does not count", "Fiyat, OdemePlani", "20, 4", "0", "  100.0000", 0},
    };
    // FiatStr '2' picks SATISFIYATI2, which is 7. A protocol row without KDVDahil leaves the price
    // whole, so 118 stays 118 instead of becoming 100, while 59 with KDVDahil 1 gives 59 / 1.18 =
    // 50. A second discount of -1 counts as 0.
    for (const Case& c : cases) {
        // Keeps the cases apart. The last case's row, price 20 for plan 4, stays for the check
        // after the loop.
        ExecLocalSQL(QStringLiteral("Delete From PROTOKOL"));
        if (*c.columns)
            AddProtokol(1, "501", "911", QString::fromLatin1(c.columns), QString::fromLatin1(c.values));
        E ekleme = Ekleme(0, c.iskonto);
        const QList<QStringList> rows = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P1"));
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_EQ(rows[0].at(E::kKolonFiat), QLatin1String(c.fiat)) << c.name;
        EXPECT_EQ(ekleme.Kayit(0).Iskonto1, c.iskonto1) << c.name;
        EXPECT_EQ(ekleme.Kayit(0).Iskonto2, 0) << c.name;
    }
    // The customer's own payment plan picks its protocol rows.
    ExecLocalSQL(QStringLiteral("Update Musteri Set ODEMEPLANI = 4"));
    // A new object reads the changed plan, and the row that did not count above now gives 20
    // instead of 100.
    E ekleme = Ekleme();
    EXPECT_EQ(ekleme.OdemePlani(), 4);
    EXPECT_EQ(ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P1"))[0].at(E::kKolonFiat), QStringLiteral("   20.0000"));
}

TEST_F(UrunEkleTest, TheQuantityIsCutToTheStockOnlyWhereNegativeSalesAreOff)
{
    // Twelve are typed with ten in stock: a limited sale keeps 10 and leaves 0, an unlimited one
    // keeps 12 and leaves -2. With EKSISATIS 0, types 0, 3 and 6 are limited, 2 and 4 are not. For
    // type 0, a setting of 1 or a missing row lifts the limit.
    struct Case {
        int tip;
        std::optional<int> eksiSatis;
        double miktar;
        const char* depo;
    } cases[] = {
        {0, 0, 10, "0.000"},  {0, 1, 12, "-2.000"}, {0, std::nullopt, 12, "-2.000"}, {3, 0, 10, "0.000"},
        {6, 0, 10, "0.000"},  {4, 0, 12, "-2.000"}, {2, 0, 12, "-2.000"},
    };
    for (const Case& c : cases) {
        SetEksiSatis(c.eksiSatis);
        // Each case starts at a stock of 10 again, because added lines are counted in the object
        // and not written to Stok.
        E ekleme = Ekleme(c.tip);
        QList<QStringList> rows = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P1"));
        rows[0][E::kKolonMiktar] = QStringLiteral("12");
        ASSERT_TRUE(ekleme.Ekle(0, rows[0], ekleme.IsMiktarSinirli())) << c.tip;
        ASSERT_EQ(ekleme.YeniSatirlar().Count(), 1);
        const FaturaSatiri& satir = ekleme.YeniSatirlar().At(0);
        EXPECT_EQ(satir.Miktari, c.miktar) << c.tip;
        EXPECT_EQ(rows[0].at(E::kKolonDepo), QLatin1String(c.depo)) << c.tip;
        EXPECT_TRUE(rows[0].at(E::kKolonMiktar).isEmpty());
    }
}

TEST_F(UrunEkleTest, AnAddBuildsTheLineAndCountsIt)
{
    // Iskonto1 and KDV are left unset, so the line takes 5 from the customer and 8 from the unit
    // row; the price, Iskonto2 and OpsiyonGun come from the protocol.
    AddProtokol(1, "501", "912", QStringLiteral("Fiyat, Iskonto2, OpsiyonGun"), QStringLiteral("40, 2.5, 30"));
    E ekleme = Ekleme(0, "5");
    ekleme.AddBelgeMiktari(QStringLiteral("P2"), 3); // already on the document
    QList<QStringList> rows = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P"));
    const int p2 = Index(rows, "P2");
    EXPECT_EQ(rows[p2].at(E::kKolonDepo), QStringLiteral("7.000"));

    // A decimal comma is accepted: this is read as 2.5 and takes the stock from 10 - 3 = 7 down to
    // 4.5.
    rows[p2][E::kKolonMiktar] = QStringLiteral("2,5");
    const int p3 = Index(rows, "P3");
    rows[p3][E::kKolonMiktar] = QStringLiteral("0");
    const bool sinirli = ekleme.IsMiktarSinirli();
    EXPECT_TRUE(ekleme.Ekle(p2, rows[p2], sinirli));
    EXPECT_FALSE(ekleme.Ekle(p3, rows[p3], sinirli)) << "a quantity of 0 adds nothing";
    // A refused add leaves the typed text alone, while a successful one empties it.
    EXPECT_EQ(rows[p3].at(E::kKolonMiktar), QStringLiteral("0"));
    EXPECT_FALSE(ekleme.Ekle(Index(rows, "P1"), rows[Index(rows, "P1")], sinirli)) << "no quantity typed";

    ASSERT_EQ(ekleme.YeniSatirlar().Count(), 1);
    const FaturaSatiri& satir = ekleme.YeniSatirlar().At(0);
    EXPECT_EQ(satir.StokKodu, QStringLiteral("P2"));
    EXPECT_EQ(satir.Cinsi, QStringLiteral("Ayran"));
    EXPECT_EQ(satir.Fiati, 40);
    EXPECT_EQ(satir.Miktari, 2.5);
    EXPECT_EQ(satir.ToplamAdet, 2.5);
    EXPECT_EQ(satir.KoliAdedi, 1);
    EXPECT_EQ(satir.UrunTipi, 0);
    EXPECT_EQ(satir.StokID, 12);
    EXPECT_EQ(satir.OpsiyonGun, 30);
    EXPECT_EQ(satir.BirimExID, QStringLiteral("U12"));
    EXPECT_EQ(satir.KDV, 8);
    EXPECT_EQ(satir.Iskonto1, 5);
    EXPECT_EQ(satir.Iskonto2, 2.5);
    EXPECT_EQ(rows[p2].at(E::kKolonDepo), QStringLiteral("4.500"));

    // Listed again: the vehicle's quantity less the document's and the dialog's.
    rows = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P2"));
    EXPECT_EQ(rows[0].at(E::kKolonDepo), QStringLiteral("4.500"));

    // With nothing left on the vehicle a cut quantity adds nothing rather than a negative line.
    ExecLocalSQL(QStringLiteral("Update Stok Set Satis = 12 Where StokKodu = 'P1'"));
    rows = ekleme.Listele(E::CSira::StokKodu, QStringLiteral("P1"));
    // Miktar 10 less Satis 12 is -2, so cutting the typed 3 to the stock would give a line of -2.
    EXPECT_EQ(rows[0].at(E::kKolonDepo), QStringLiteral("-2.000"));
    rows[0][E::kKolonMiktar] = QStringLiteral("3");
    EXPECT_FALSE(ekleme.Ekle(0, rows[0], true));
    EXPECT_EQ(ekleme.YeniSatirlar().Count(), 1);
}

TEST_F(UrunEkleTest, TheListEditsOnlyTheQuantity)
{
    CUrunEkleDialog dialog;
    dialog.SetBelge(0, QStringLiteral("501"), QStringLiteral("0"));
    dialog.show();
    dialog.Control<QLineEdit>(CUrunEkleDialog::kIdStokKodu)->setText(QStringLiteral("P"));
    QTest::mouseClick(dialog.Control<QPushButton>(CUrunEkleDialog::kIdStokKoduListele), Qt::LeftButton);
    ASSERT_EQ(dialog.Liste()->GetItemCount(), 3);
    for (int column = 1; column <= 4; ++column)
        EXPECT_FALSE(dialog.Liste()->EditCell(0, column)) << column;
    EXPECT_TRUE(dialog.Liste()->EditCell(0, 0));
    EXPECT_EQ(dialog.Liste()->EditColumn(), 0);
    // Tab has to store the text and close the editor, since no other column accepts one.
    QTest::keyClicks(dialog.Liste()->Editor(), QStringLiteral("12"));
    QTest::keyClick(dialog.Liste()->Editor(), Qt::Key_Tab);
    EXPECT_EQ(dialog.Liste()->GetItemText(0, 0), QStringLiteral("12"));
    EXPECT_EQ(dialog.Liste()->EditRow(), -1) << "Tab does not move into the code";
    // Row 1 keeps its quantity empty, so the single click on the add button makes two lines from
    // three rows.
    dialog.Liste()->SetItemText(2, 0, QStringLiteral("3"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("toplu-urun-ekle")).isEmpty());

    QTest::mouseClick(dialog.Control<QPushButton>(CUrunEkleDialog::kIdEkle), Qt::LeftButton);
    EXPECT_EQ(dialog.YeniSatirlar().Count(), 2);
    // The typed 12 was cut to P1's stock of 10, as SetUp turned negative sales off; P3 has 4 - 3 =
    // 1 left.
    EXPECT_EQ(dialog.Liste()->GetItemText(0, 3), QStringLiteral("0.000"));
    EXPECT_EQ(dialog.Liste()->GetItemText(2, 3), QStringLiteral("1.000"));
    EXPECT_TRUE(dialog.Liste()->GetItemText(0, 0).isEmpty());
}

// "Stok E." hands the document's lines to the dialog as the tally and takes the new lines
// only when it is closed with "Kapat".
TEST_F(UrunEkleTest, TheDocumentTakesTheLinesOnlyFromKapat)
{
    ProgramSettings().ModulSeviyesi = 4;
    RegisterSalesMenuCommands();
    RootKaydi root;
    root.CariID = 1;
    root.Unvani = QStringLiteral("Ayşe Market");
    CFaturaDialog fatura;
    fatura.SetFaturaTipi(0);
    fatura.SetRootKaydi(root);
    fatura.show();
    QPushButton* stokEkle = fatura.Control<QPushButton>(CFaturaDialog::kIdStokEkle);
    // A click on a disabled button opens nothing, so the queued script would not run and the later
    // checks would fail for an unclear reason.
    ASSERT_TRUE(stokEkle->isEnabled());

    // Queues the user's part of one dialog: list P1, note the stock, add 2 and then 3, note the
    // stock again and close with the result. The list of stocks is held by reference and must
    // outlive the queued scripts. The cast is unchecked, so the next dialog shown has to be the
    // add dialog.
    const auto script = [this](int result, QStringList& depolar) {
        sink.dialogScripts.append([result, &depolar](QDialog& shown) {
            auto& ekle = static_cast<CUrunEkleDialog&>(shown);
            ekle.Control<QLineEdit>(CUrunEkleDialog::kIdStokKodu)->setText(QStringLiteral("P1"));
            ekle.Listele(CTopluUrunEkleme::CSira::StokKodu);
            depolar.append(ekle.Liste()->GetItemText(0, 3));
            for (const char* miktar : {"2", "3"}) {
                // The cell is filled anew for each add, because the add before it emptied it.
                ekle.Liste()->SetItemText(0, 0, QString::fromLatin1(miktar));
                ekle.OnEkle();
            }
            depolar.append(ekle.Liste()->GetItemText(0, 3));
            return result;
        });
    };
    QStringList depolar;
    script(QDialog::Rejected, depolar);
    QTest::mouseClick(stokEkle, Qt::LeftButton);
    EXPECT_EQ(fatura.Liste()->GetItemCount(), 0) << "İptal drops the added lines";
    script(QDialog::Accepted, depolar);
    QTest::mouseClick(stokEkle, Qt::LeftButton);
    ASSERT_EQ(fatura.Liste()->GetItemCount(), 1) << "two adds of one price merge into one row";
    EXPECT_EQ(fatura.Satirlar()[0].Miktari, 5);
    EXPECT_EQ(fatura.ParcaSayisi(), 2);
    script(QDialog::Accepted, depolar);
    QTest::mouseClick(stokEkle, Qt::LeftButton);
    // One pair for each opening, before and after its adds. The second starts at 10 again because
    // the cancelled lines were dropped. The third starts at 5 because the document already holds
    // 5, and its adds use up the rest.
    EXPECT_EQ(depolar, (QStringList{"10.000", "5.000", "10.000", "5.000", "5.000", "0.000"}));
    EXPECT_EQ(fatura.Satirlar()[0].Miktari, 10);
    EXPECT_EQ(sink.dialogs, QStringList(3, QStringLiteral("10037")));
}

} // namespace
