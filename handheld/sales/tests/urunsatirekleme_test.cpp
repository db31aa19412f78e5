/*
 * The tests fill a local database through SQL, then call AddSatirlar, GetKalanMiktar and
 * FindBirimUyarlamasi on it and check the lines, quantities and messages that result. The
 * fixture's document, belge, keeps its lines and its per-product totals between the calls of one
 * test, so an earlier add changes what a later one may take. The sink records message texts and
 * plays the scripted answers to dialogs. A second fixture builds on the first with a product that
 * has serial numbers.
 */
#include "urundetayfixture.h"

#include "handheld/core/settings.h"
#include "handheld/sales/serinodialog.h"
#include "handheld/sales/urunsatirekleme.h"

#include <QLineEdit>
#include <QTest>
#include <array>
#include <cmath>

using namespace zd;

namespace {

// The 10.00 is the stock of K1 counted in ADET with nothing on the document yet, so this text fits
// only a refusal in that state.
const QString kAz = QStringLiteral("Ürün Miktarı Satılandan Az...\r\nMiktar En Fazla      10.00 olabilir");
const QString kBulunamadi = QStringLiteral("Ürün Bulunamadı...");
const QString kFiat0 = QStringLiteral("Fiat 0 olamaz.\r\nTekrar deneyin\r\n");

// Product K1 with 10 ADET left, ADET 1, KOLI 12 and a unit of the column's default multiplier 0.
class AddSatirlarTest : public UrunDetayFixture {
protected:
    // EKSISATIS 0 is the starting point, so adds are checked against the stock of 10 unless a test
    // sets it to 1.
    void SetUp() override
    {
        UrunDetayFixture::SetUp();
        SetAyarlar(QStringLiteral("EKSISATIS"), QStringLiteral("0"));
        AddStok("K1", QStringLiteral("Çay"), 100, 10);
        AddBirim(100, "ADET", 1, 1001);
        AddBirim(100, "KOLI", 12, 1002);
        AddBirim(100, "PAKET", 0, 1003);
    }

    // Gives a complete input that AddSatirlar accepts as it stands; a test then changes only the
    // fields it is about. The unit is a name that must exist among the product's BIRIMLEREX rows.
    static CSatirAlanlari Alanlar(double miktar, const char* birim = "ADET")
    {
        CSatirAlanlari alanlar;
        alanlar.cinsi = QStringLiteral("Çay");
        alanlar.stokKodu = QStringLiteral("K1");
        alanlar.birimi = QString::fromLatin1(birim);
        alanlar.paraBirimi = QStringLiteral("TL");
        alanlar.fiyat = 5.0;
        alanlar.miktar = miktar;
        alanlar.kdv = 18.0;
        // The fraction is deliberate input: the line keeps whole days, so 30.7 arrives there as
        // 30.
        alanlar.opsiyonGun = 30.7;
        return alanlar;
    }

    // Writes the type into the shared belge before adding. Lines and totals from earlier calls
    // stay and count against the stock of the next one.
    CEklemeSonucu Add(int faturaTipi, const CSatirAlanlari& alanlar, CEklemeModu mod = CEklemeModu::Duz)
    {
        belge.faturaTipi = faturaTipi;
        return AddSatirlar(belge, alanlar, mod);
    }

    CBelgeSatirlari belge;
};

// Asks for 12 ADET with 10 in stock. The add is refused only when the document type is a checked
// one and EKSISATIS is 0; in the other combinations one line appears and no message.
TEST_F(AddSatirlarTest, StockCheckByDocumentTypeUnlessSellingBeyondIsAllowed)
{
    const struct {
        int faturaTipi;
        bool checked;
    } types[] = {{0, true}, {3, true}, {5, true}, {6, true}, {10, true}, {13, true},
                 {1, false}, {2, false}, {4, false}, {8, false}, {9, false}};
    for (const int eksiSatis : {0, 1}) {
        SetAyarlar(QStringLiteral("EKSISATIS"), QString::number(eksiSatis));
        for (const auto& t : types) {
            SCOPED_TRACE(std::to_string(eksiSatis) + " " + std::to_string(t.faturaTipi));
            // A new document for each case, because a line accepted in one case would change the
            // quantity left for the next.
            CBelgeSatirlari tek;
            tek.faturaTipi = t.faturaTipi;
            sink.messages.clear();
            const CEklemeSonucu sonuc = AddSatirlar(tek, Alanlar(12), CEklemeModu::Duz);
            const bool refused = t.checked && eksiSatis == 0;
            EXPECT_EQ(sonuc.basarili, !refused);
            EXPECT_EQ(tek.satirlar.Count(), refused ? 0 : 1);
            EXPECT_EQ(sink.Texts(), refused ? QStringList{kAz} : QStringList{});
            // A refusal for lack of stock also returns what is left, so the caller can offer it:
            // here the full 10.
            if (refused) {
                ASSERT_TRUE(sonuc.kalanMiktar);
                EXPECT_DOUBLE_EQ(*sonuc.kalanMiktar, 10.0);
            }
        }
    }
}

// Adds 2 KOLI and checks how the input is converted on its way to the line: price without tax,
// whole days, the unit's multiplier and the quantity in pieces.
TEST_F(AddSatirlarTest, LineFieldsOfAPlainAdd)
{
    CSatirAlanlari alanlar = Alanlar(2, "KOLI");
    alanlar.iskonto1 = 5;
    alanlar.iskonto2 = 6;
    alanlar.iskonto4 = 7;
    // With the tax included and a rate of 18, the line stores the net price: 118 / 1.18 = 100.
    alanlar.fiyat = 118;
    alanlar.kdvDahil = true;
    // 2 KOLI are 24 pieces, more than the 10 in stock, so the check has to be off for this add.
    SetAyarlar(QStringLiteral("EKSISATIS"), QStringLiteral("1"));
    ASSERT_TRUE(Add(0, alanlar).basarili);
    ASSERT_EQ(belge.satirlar.Count(), 1);
    const FaturaSatiri& satir = belge.satirlar.At(0);
    EXPECT_EQ(satir.StokKodu, QStringLiteral("K1"));
    EXPECT_EQ(satir.Cinsi, QStringLiteral("Çay"));
    EXPECT_EQ(satir.Birimi, QStringLiteral("KOLI"));
    // The line refers to its unit by the DBIND given to AddBirim, kept as text.
    EXPECT_EQ(satir.BirimExID, QStringLiteral("1002"));
    EXPECT_EQ(satir.ParaBirimi, QStringLiteral("TL"));
    EXPECT_EQ(satir.StokID, 1);
    EXPECT_EQ(satir.OpsiyonGun, 30);
    EXPECT_EQ(satir.UrunTipi, 0);
    EXPECT_DOUBLE_EQ(satir.Fiati, 100.0);
    EXPECT_DOUBLE_EQ(satir.Iskonto1, 5);
    EXPECT_DOUBLE_EQ(satir.Iskonto2, 6);
    EXPECT_DOUBLE_EQ(satir.Iskonto4, 7);
    EXPECT_DOUBLE_EQ(satir.Carpan, 12);
    EXPECT_EQ(satir.KoliAdedi, 1);
    EXPECT_DOUBLE_EQ(satir.ToplamAdet, 24);
    EXPECT_TRUE(satir.SERINO.isEmpty());
    // The document's total is kept in pieces and not in the chosen unit, 2 x 12 = 24, so that
    // lines in different units can be summed.
    EXPECT_DOUBLE_EQ(belge.miktarlar.GetBelgeMiktari(QStringLiteral("K1"), 0), 24);
}

// The discounts of 5 and 5 given with the input are dropped: free goods get 100 in the first
// discount and 0 in the other three, and UrunTipi 1 marks the line.
TEST_F(AddSatirlarTest, FreeGoodsTakeAllDiscountAsTheFirst)
{
    CSatirAlanlari alanlar = Alanlar(1);
    alanlar.iskonto1 = 5;
    alanlar.iskonto2 = 5;
    alanlar.malFazlasi = true;
    ASSERT_TRUE(Add(0, alanlar).basarili);
    const FaturaSatiri& satir = belge.satirlar.At(0);
    EXPECT_EQ(satir.UrunTipi, 1);
    EXPECT_EQ((std::array{satir.Iskonto1, satir.Iskonto2, satir.Iskonto3, satir.Iskonto4}),
              (std::array{100.0, 0.0, 0.0, 0.0}));
}

TEST_F(AddSatirlarTest, AvailableQuantityCountsTheDocumentInTheChosenUnit)
{
    // 10 ADET are 0.83 KOLI; 24 ADET on a sale leave nothing, on a stock receipt add 2 KOLI.
    belge.faturaTipi = 6;
    // Raises the document's total directly, without a line. The amount is in pieces, and the
    // document's type decides whether it lowers or raises what is left.
    belge.miktarlar.AddBelgeMiktari(QStringLiteral("K1"), 24);
    EXPECT_NEAR(*GetKalanMiktar(belge, QStringLiteral("K1"), QStringLiteral("KOLI")), 10.0 / 12 + 2, 1e-9);
    // 0.83 + 2 = 2.83 KOLI are available, so 2.5 fit. The accepted line adds 30 pieces, which
    // makes the total 54, or 4.5 KOLI. With the stock that gives 5.33, and 6 are too many.
    EXPECT_TRUE(Add(6, Alanlar(2.5, "KOLI")).basarili);
    EXPECT_FALSE(Add(6, Alanlar(6, "KOLI")).basarili); // 2.5 KOLI more raised it to 5.33

    // A new document has type 0, a sale, so its 4 pieces are taken off the stock: 10 - 4 = 6. An
    // unknown unit or product gives no value at all, which is different from 0 left.
    CBelgeSatirlari satis;
    satis.miktarlar.AddBelgeMiktari(QStringLiteral("K1"), 4);
    EXPECT_NEAR(*GetKalanMiktar(satis, QStringLiteral("K1"), QStringLiteral("ADET")), 6, 1e-9);
    EXPECT_FALSE(GetKalanMiktar(satis, QStringLiteral("K1"), QStringLiteral("YOK")));
    EXPECT_FALSE(GetKalanMiktar(satis, QStringLiteral("K9"), QStringLiteral("ADET")));
}

// PAKET has multiplier 0. Dividing by it would give an infinite quantity that no request could
// exceed, so it is treated as 1: 10 - 3 = 7.
TEST_F(AddSatirlarTest, MultiplierOfZeroCountsAsOne)
{
    CBelgeSatirlari satis;
    satis.miktarlar.AddBelgeMiktari(QStringLiteral("K1"), 3);
    const std::optional<double> kalan = GetKalanMiktar(satis, QStringLiteral("K1"), QStringLiteral("PAKET"));
    ASSERT_TRUE(kalan);
    EXPECT_TRUE(std::isfinite(*kalan));
    EXPECT_DOUBLE_EQ(*kalan, 7);
    // This goes to belge, which is still empty, so the limit is 10 and not the 7 of the other
    // document: 11 are refused and 4 are taken.
    EXPECT_FALSE(Add(0, Alanlar(11, "PAKET")).basarili);
    ASSERT_TRUE(Add(0, Alanlar(4, "PAKET")).basarili);
    EXPECT_DOUBLE_EQ(belge.satirlar.At(0).Carpan, 1);
    EXPECT_DOUBLE_EQ(belge.satirlar.At(0).ToplamAdet, 4);

    // The main unit's multiplier too.
    ExecLocalSQL(QStringLiteral("Update BIRIMLEREX Set CARPAN = 0 Where BIRIMADI = 'ADET'"));
    // With ADET at 0 as well, stock and document total still count as single pieces: 10 / 12 - 3 /
    // 12 = 0.58 KOLI.
    EXPECT_NEAR(*GetKalanMiktar(satis, QStringLiteral("K1"), QStringLiteral("KOLI")), 10.0 / 12 - 3.0 / 12, 1e-9);
}

// Refusals for a missing unit, product or price leave the document as it was, and no remaining
// quantity is returned, unlike a refusal for lack of stock.
TEST_F(AddSatirlarTest, RefusalsAddNothing)
{
    const struct {
        const char* name;
        const char* birim;
        double fiyat;
        QString message;
    } cases[] = {
        {"unknown unit", "KUTU", 5, kBulunamadi},
        {"protocol's unset price", "ADET", -1, kFiat0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        CSatirAlanlari alanlar = Alanlar(1, c.birim);
        alanlar.fiyat = c.fiyat;
        const CEklemeSonucu sonuc = Add(0, alanlar);
        EXPECT_FALSE(sonuc.basarili);
        EXPECT_FALSE(sonuc.kalanMiktar);
        EXPECT_EQ(sink.Texts(), QStringList{c.message});
        EXPECT_EQ(belge.satirlar.Count(), 0);
    }
    // A product code that is not in the stock table gets the same message as an unknown unit.
    CSatirAlanlari bilinmeyen = Alanlar(1);
    bilinmeyen.stokKodu = QStringLiteral("K9");
    sink.messages.clear();
    EXPECT_FALSE(Add(0, bilinmeyen).basarili);
    EXPECT_EQ(sink.Texts(), QStringList{kBulunamadi});

    // A price of exactly 0 is taken; with no settings row nothing is added, silently.
    CSatirAlanlari sifir = Alanlar(1);
    sifir.fiyat = 0;
    EXPECT_TRUE(Add(0, sifir).basarili);
    ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
    sink.messages.clear();
    EXPECT_FALSE(Add(0, Alanlar(1)).basarili);
    EXPECT_TRUE(sink.messages.isEmpty());
    // The one line is the add at price 0; the refused adds before and after it left nothing
    // behind.
    EXPECT_EQ(belge.satirlar.Count(), 1);
}

// Adds product SN with four serials in stock. The SERINO rows point to the product by its DBIND,
// 200, and STOKTA 1 marks a piece as still there.
class SeriNoluUrunTest : public AddSatirlarTest {
protected:
    void SetUp() override
    {
        AddSatirlarTest::SetUp();
        // This program-wide setting switches the serial dialog on; with 0 the same product is
        // added like any other.
        ProgramSettings().SeriNoTakibi = 1;
        AddStok("SN", QStringLiteral("Telefon"), 200, 10, "ADET", 100);
        AddBirim(200, "ADET", 1, 2001);
        for (const char* seri : {"T1", "T2", "T3", "T4"})
            ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values (?, 200, 1)"),
                         {QString::fromLatin1(seri)});
    }
    // Starts from the K1 input and swaps in the serial product. An empty seriNo means that none
    // was entered in the field.
    static CSatirAlanlari Telefon(double miktar, const char* seri = "")
    {
        CSatirAlanlari alanlar = Alanlar(miktar);
        alanlar.stokKodu = QStringLiteral("SN");
        alanlar.cinsi = QStringLiteral("Telefon");
        alanlar.seriNo = QString::fromLatin1(seri);
        return alanlar;
    }
};

// Without a serial in the input, AddSatirlar opens the dialog and makes one line for each serial
// entered there, whatever quantity was asked for.
TEST_F(SeriNoluUrunTest, SerialDialogGivesOneLinePerSerial)
{
    QStringList taken;
    // The script stands in for the user when the dialog opens. The cast holds only while the
    // dialog that AddSatirlar opens here is the serial one.
    sink.dialogScripts.append([&](QDialog& dialog) {
        auto& seri = static_cast<CSeriNoInputDialog&>(dialog);
        auto* field = seri.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo);
        for (const char* s : {"T1", "T2", "T3"}) {
            field->setText(QString::fromLatin1(s));
            seri.Ekle();
        }
        seri.accept();
        return int(QDialog::Accepted);
    });
    // Three serials make three lines although the quantity is 2. Each line carries that quantity
    // of 2, so the document's total becomes 3 x 2 = 6.
    ASSERT_TRUE(Add(0, Telefon(2)).basarili);
    ASSERT_EQ(belge.satirlar.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(belge.satirlar.At(i).SERINO, QStringLiteral("T%1").arg(i + 1));
        EXPECT_DOUBLE_EQ(belge.satirlar.At(i).Miktari, 2);
    }
    EXPECT_DOUBLE_EQ(belge.miktarlar.GetBelgeMiktari(QStringLiteral("SN"), 0), 6);

    // The serials already on lines are refused in the next dialog; a cancelled one adds nothing.
    sink.dialogScripts.append([&](QDialog& dialog) {
        auto& seri = static_cast<CSeriNoInputDialog&>(dialog);
        seri.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo)->setText(QStringLiteral("T2"));
        seri.Ekle();
        return int(QDialog::Rejected);
    });
    sink.messages.clear();
    // A cancelled dialog still counts as success, so callers cannot take the result as proof that
    // a line was added.
    EXPECT_TRUE(Add(0, Telefon(1)).basarili);
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Bu seri nosu zaten eklenmiş")});
    EXPECT_EQ(belge.satirlar.Count(), 3);

    // Orders and a handheld without serial tracking take no serials.
    for (const int tip : {8, 9}) {
        CBelgeSatirlari siparis;
        siparis.faturaTipi = tip;
        EXPECT_TRUE(AddSatirlar(siparis, Telefon(1), CEklemeModu::Duz).basarili);
        EXPECT_EQ(siparis.satirlar.Count(), 1);
    }
    ProgramSettings().SeriNoTakibi = 0;
    EXPECT_TRUE(Add(0, Telefon(1)).basarili);
    EXPECT_EQ(belge.satirlar.Count(), 4);
    // Only the two scripted adds opened a dialog; the two orders and the add with tracking off did
    // not.
    EXPECT_EQ(sink.dialogs.size(), 2);
}

// In this mode the serial comes with the input and no dialog opens. A serial stands for one piece,
// so the requested 5 become 1.
TEST_F(SeriNoluUrunTest, SerialFieldTakesEachSerialOnce)
{
    ASSERT_TRUE(Add(0, Telefon(5, "T1"), CEklemeModu::SeriAlani).basarili);
    ASSERT_EQ(belge.satirlar.Count(), 1);
    EXPECT_EQ(belge.satirlar.At(0).SERINO, QStringLiteral("T1"));
    EXPECT_DOUBLE_EQ(belge.satirlar.At(0).Miktari, 1);

    EXPECT_FALSE(Add(0, Telefon(1, "T1"), CEklemeModu::SeriAlani).basarili);
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Seri No Daha Önce Eklenmiş")});
    // The repeat check tells letter case apart, so t1 passes as a serial of its own beside T1.
    EXPECT_TRUE(Add(0, Telefon(1, "t1"), CEklemeModu::SeriAlani).basarili);
    EXPECT_EQ(belge.satirlar.Count(), 2);
    EXPECT_TRUE(sink.dialogs.isEmpty());
}

// Units are tried in the order they were added, and the last one whose multiplier is not above the
// quantity wins, not the largest. For 24, K3 ends on KOLI, while K2, which lists KOLI first, ends
// on ADET. For 5, only ADET is reached in both.
TEST_F(AddSatirlarTest, UnitAdjustmentTakesTheLastUnitTheQuantityReaches)
{
    AddStok("K2", QStringLiteral("Su"), 300, 100);
    AddBirim(300, "KOLI", 12, 3001);
    AddBirim(300, "ADET", 1, 3002);
    AddStok("K3", QStringLiteral("Un"), 400, 100);
    AddBirim(400, "ADET", 1, 4001);
    AddBirim(400, "KOLI", 12, 4002);
    const struct {
        const char* kod;
        double miktar;
        const char* birim;
        double carpan;
    } cases[] = {{"K3", 24, "KOLI", 12}, {"K3", 5, "ADET", 1}, {"K2", 24, "ADET", 1}, {"K2", 5, "ADET", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kod) + " " + std::to_string(c.miktar));
        const std::optional<CBirimUyarlamasi> u = FindBirimUyarlamasi(QString::fromLatin1(c.kod), c.miktar);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->birimAdi, QString::fromLatin1(c.birim));
        EXPECT_DOUBLE_EQ(u->carpan, c.carpan);
    }
    // Half a piece reaches neither 12 nor 1, so there is no unit to suggest.
    EXPECT_FALSE(FindBirimUyarlamasi(QStringLiteral("K2"), 0.5));
}

} // namespace
