#include "urundetayfixture.h"

#include "handheld/sales/urunokuma.h"

using namespace zd;

namespace {

class UrunOkumaTest : public UrunDetayFixture {
protected:
    static void AddBayrak(const char* kod)
    {
        ExecLocalSQL(QStringLiteral("Insert Into BAYRAKKOD (KOD) Values (?)"), {QString::fromLatin1(kod)});
    }
    static void AddMuadil(const char* kod, int birimDBIND)
    {
        ExecLocalSQL(QStringLiteral("Insert Into MUADILKODLAR (KOD, DBIND) Values (?, ?)"),
                     {QString::fromLatin1(kod), QString::number(birimDBIND)});
    }
    static std::optional<COkunanUrun> Find(const char* barkod, int faturaTipi = 0)
    {
        return FindBarkod(faturaTipi, QString::fromLatin1(barkod));
    }
};

TEST_F(UrunOkumaTest, ScaleBarcodeCarriesItemCodeAndWeight)
{
    AddBayrak("99");
    AddBayrak("21");
    AddBayrak("2");
    const std::optional<CTeraziBarkodu> terazi = DecodeBayrakKod(QStringLiteral("2100042035007"));
    ASSERT_TRUE(terazi);
    EXPECT_EQ(terazi->K, QStringLiteral("00042"));
    EXPECT_EQ(terazi->W1, QStringLiteral("03"));
    EXPECT_EQ(terazi->W2, QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(terazi->Miktar(), 3.5);

    // The flag code counts only at the start, letter case included; short barcodes give short parts.
    EXPECT_FALSE(DecodeBayrakKod(QStringLiteral("1212345012505")));
    ExecLocalSQL(QStringLiteral("Delete From BAYRAKKOD"));
    AddBayrak("A");
    EXPECT_FALSE(DecodeBayrakKod(QStringLiteral("a123456789")));
    const std::optional<CTeraziBarkodu> kisa = DecodeBayrakKod(QStringLiteral("A1234"));
    ASSERT_TRUE(kisa);
    EXPECT_EQ(kisa->K, QStringLiteral("123"));
    EXPECT_TRUE(kisa->W1.isEmpty());

    AddBayrak("");
    const std::optional<CTeraziBarkodu> bos = DecodeBayrakKod(QStringLiteral("1234567890123"));
    ASSERT_TRUE(bos);
    EXPECT_EQ(bos->K, QStringLiteral("12345"));
    EXPECT_EQ(bos->W1, QStringLiteral("67"));
    EXPECT_EQ(bos->W2, QStringLiteral("890"));
}

TEST_F(UrunOkumaTest, EquivalentCodeBeforeUnitBarcode)
{
    AddStok("K1", QStringLiteral("Çay"), 100, 10);
    AddBirim(100, "ADET", 1, 1001, "8690001");
    AddBirim(100, "KOLI", 12, 1002);
    AddStok("K2", QStringLiteral("Su"), 200, 10);
    AddBirim(200, "ADET", 1, 2001, "8690001234567");
    AddBirim(200, "PAKET", 6, 2002, "m1");

    // Known as an equivalent code and as a unit barcode: the equivalent code's unit.
    AddMuadil("M1", 1002);
    std::optional<COkunanUrun> urun = Find("m1");
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K1"));
    EXPECT_EQ(urun->cinsi, QStringLiteral("Çay"));
    EXPECT_EQ(urun->birimAdi, QStringLiteral("KOLI"));
    EXPECT_DOUBLE_EQ(urun->miktar, 1);

    // A 13-character barcode that is no scale barcode matches a unit by its first 7
    // characters, but a unit with the whole barcode wins.
    urun = Find("8690001999999");
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K1"));
    urun = Find("8690001234567");
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K2"));
    EXPECT_EQ(urun->birimAdi, QStringLiteral("ADET"));

    // Equivalent codes match by the 7 characters for scale barcodes only.
    AddMuadil("2712345", 2002);
    EXPECT_FALSE(Find("2712345012505"));
    AddBayrak("27");
    urun = Find("2712345012505");
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K2"));
    EXPECT_EQ(urun->birimAdi, QStringLiteral("PAKET"));
    EXPECT_DOUBLE_EQ(urun->miktar, 1.25);
    // The item code itself beats the 7 characters.
    AddMuadil("12345", 1001);
    urun = Find("2712345012505");
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->birimAdi, QStringLiteral("ADET"));
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K1"));

    EXPECT_FALSE(Find("000"));
    // A unit whose stock is not in the type's table is passed over.
    ExecLocalSQL(QStringLiteral("Delete From Kuponlar Where StokKodu = 'K2'"));
    urun = Find("8690001234567", 13);
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("K1"));
}

TEST_F(UrunOkumaTest, SerialNumberFindsItsPieceOnTheVehicle)
{
    AddStok("SN", QStringLiteral("Telefon"), 200, 10, "KUTU", 100);
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values ('ABC123', 200, 1), "
                                "('SOLD1', 200, 0)"));
    const std::optional<COkunanUrun> urun = FindSeriNo(QStringLiteral("abc123"));
    ASSERT_TRUE(urun);
    EXPECT_EQ(urun->stokKodu, QStringLiteral("SN"));
    EXPECT_EQ(urun->cinsi, QStringLiteral("Telefon"));
    EXPECT_EQ(urun->birimAdi, QStringLiteral("KUTU"));
    EXPECT_FALSE(FindSeriNo(QStringLiteral("SOLD1")));
    EXPECT_FALSE(FindSeriNo(QStringLiteral("NONE")));
}

} // namespace
