/*
 * Checks how a sales or purchase price is found for a customer, product and unit. FindFiyat is run
 * against tables filled per case, and the expected values show which source won: a protocol rule,
 * then a PROTOKOL row, then the price list chosen by the settings. SelectFiyatListesi is tested
 * apart, since it picks a list by a typed code and returns a currency label for display.
 * ShowTLFiyat needs no database and is tested without the fixture.
 */
#include "salesfixture.h"

#include "handheld/sales/fiyatbulma.h"

using namespace zd;

namespace {

struct Beklenen {
    double fiyat;
    const char* paraBirimi;
    double kdv;
    bool kdvDahil;
    // In the order Iskonto1 to Iskonto4; the comparison in PriceTable reads all four.
    double iskonto[4];
    int opsiyon;
};

struct FiyatCase {
    const char* name;
    int faturaTipi;
    QStringList setup; // statements run on the fixture's file first
    Beklenen beklenen;
};

// The group is pasted in without quotes, so passing "NULL" stores a real SQL null rather than a
// text.
QString Ayar(const char* fiatGrubu)
{
    return QStringLiteral("Insert Into AYARLAR (FIATGRUBU) Values (%1)").arg(QLatin1String(fiatGrubu));
}

// Column names and values are pasted in as SQL, so they must match in number and order. Each arg()
// call fills the lowest marker left: first the columns, then the id, and the last call fills the
// other three in one pass. A dbind or stokNo of -1 stands for every customer or every stock.
QString Protokol(int id, const char* dbind, const char* stokNo, const char* columns, const char* values)
{
    return QStringLiteral("Insert Into PROTOKOL (ID, DBIND, StokNo, %1) Values (%2, '%3', '%4', %5)")
        .arg(QLatin1String(columns))
        .arg(id)
        .arg(QLatin1String(dbind), QLatin1String(stokNo), QLatin1String(values));
}

// Price list values: the unit's VAT 8 included, the customer's defaults 4 % and 15 days.
constexpr Beklenen Liste(double fiyat, const char* paraBirimi)
{
    return {fiyat, paraBirimi, 8, true, {4, 0, 0, 0}, 15};
}

// PROTOKOL values: the stock's VAT 18, the unit's VAT-included flag.
constexpr Beklenen Cari(double fiyat, const char* paraBirimi, double iskonto1, double iskonto2, int opsiyon)
{
    return {fiyat, paraBirimi, 18, true, {iskonto1, iskonto2, 0, 0}, opsiyon};
}

class FiyatBulmaTest : public SalesFixture {
protected:
    // The default discount 4 and the 15 days are part of the request, so list prices return them
    // unchanged. Customer 501, product S1 and the name must match the fixture's rows for a price
    // to be found.
    static CFiyatIstegi Istek(int faturaTipi, const char* birim = "ADET")
    {
        CFiyatIstegi istek;
        istek.faturaTipi = faturaTipi;
        istek.musteriDBIND = QStringLiteral("501");
        istek.varsayilanIskonto = QStringLiteral("4");
        istek.varsayilanOpsiyon = QStringLiteral("15");
        istek.stokKodu = QStringLiteral("S1");
        istek.cinsi = QStringLiteral("Çay");
        istek.birimAdi = QString::fromUtf8(birim);
        return istek;
    }
};

// Groups 0, 1, 5, NULL and a missing settings row all end at the first list, price 10. A row for
// this very stock beats one for all stocks whatever their order, while among rows for all stocks
// the last one counts. Discount and days left unset in a PROTOKOL row give 3 and 30, not the
// request's 4 and 15, and an unset price comes back as -1.
TEST_F(FiyatBulmaTest, PriceTable)
{
    // A price of 0 sends the search to the list named in FiatStr, which counts one lower than
    // FIATGRUBU: FiatStr '3' gives 13 EUR, the same price as group 4. In the last case the rule's
    // 2.5 is a price per piece, so a unit of 12 costs 30, and the rule's own discounts and 60 days
    // replace those of the PROTOKOL row.
    const char* cols = "Fiyat, Iskonto1, Iskonto2, Iskonto3, Iskonto4, OpsiyonGun";
    const FiyatCase cases[] = {
        {"price group 0", 0, {Ayar("0")}, Liste(10, "TL")},
        {"price group 1", 0, {Ayar("1")}, Liste(10, "TL")},
        {"price group 5", 0, {Ayar("5")}, Liste(10, "TL")},
        {"price group NULL", 0, {Ayar("NULL")}, Liste(10, "TL")},
        {"no settings row", 0, {}, Liste(10, "TL")},
        {"price group 2", 0, {Ayar("2")}, Liste(11, "USD")},
        {"price group 4", 0, {Ayar("4")}, Liste(13, "EUR")},
        {"purchase, group 3", 4, {Ayar("3")}, {7, "EUR", 8, false, {4, 0, 0, 0}, 15}},
        {"this stock 7 after all stocks 9", 0,
         {Protokol(1, "501", "-1", cols, "9, 2, 0, 0, 0, 45"), Protokol(2, "501", "900", cols, "7, 2, 0, 0, 0, 45")},
         Cari(7, "TL", 2, 0, 45)},
        {"this stock 7 before all stocks 9", 0,
         {Protokol(1, "501", "900", cols, "7, 2, 0, 0, 0, 45"), Protokol(2, "501", "-1", cols, "9, 2, 0, 0, 0, 45")},
         Cari(7, "TL", 2, 0, 45)},
        {"two rows for all stocks: the last", 0,
         {Protokol(1, "501", "-1", cols, "5, 2, 0, 0, 0, 45"), Protokol(2, "-1", "-1", cols, "6, 2, 0, 0, 0, 45")},
         Cari(6, "TL", 2, 0, 45)},
        {"no price, list 3 by FiatStr", 0,
         {Protokol(1, "501", "900", "Fiyat, FiatStr, Iskonto1, OpsiyonGun", "0, '3', 2, 45")},
         Cari(13, "EUR", 2, 0, 45)},
        {"no price, list 2 by FiatStr", 0,
         {Protokol(1, "501", "900", "Fiyat, FiatStr, Iskonto1, OpsiyonGun", "0, '2', 2, 45")},
         Cari(12, "USD", 2, 0, 45)},
        {"unset discounts and days", 0, {Protokol(1, "501", "900", "Fiyat", "7")}, Cari(7, "TL", 3, 0, 30)},
        {"unset price", 0, {Protokol(1, "501", "900", "Iskonto1", "2")}, Cari(-1, "TL", 2, 0, 30)},
        {"another customer's row", 0, {Ayar("1"), Protokol(1, "502", "900", cols, "7, 2, 0, 0, 0, 45")},
         Liste(10, "TL")},
        {"a rule wins over the PROTOKOL row", 0,
         {Protokol(1, "501", "900", cols, "99, 9, 9, 9, 9, 99"),
          QStringLiteral("Insert Into PROTOKOLBASLIK (ID, BASLAMA, BITIS, TUMSTOKLAR, TUMCARILER) "
                         "Values (1, '01.05.2014', '31.05.2014', 1, 1)"),
          QStringLiteral("Insert Into PROTOKOLSTOK (ID, BASLIKID, FLDNAME, FIAT, OPSIYON, ISKONTO1, ISKONTO2, ISKONTO3, "
                         "ISKONTO4) Values (1, 1, 'Stok Kodu', 2.5, 60, 1, 2, 3, 4)")},
         {30, "TL", 8, true, {1, 2, 3, 4}, 60}},
    };
    for (const FiyatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All four sources are emptied for each case, since a leftover rule or PROTOKOL row would
        // win over the list price that a later case expects.
        for (const char* table : {"AYARLAR", "PROTOKOL", "PROTOKOLBASLIK", "PROTOKOLSTOK"})
            ExecLocalSQL(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
        for (const QString& sql : c.setup)
            ExecLocalSQL(sql);
        CFiyatDegerleri degerler;
        ASSERT_TRUE(FindFiyat(Istek(c.faturaTipi), degerler));
        const Beklenen& b = c.beklenen;
        EXPECT_DOUBLE_EQ(degerler.Fiyat, b.fiyat);
        EXPECT_EQ(degerler.ParaBirimi, QString::fromLatin1(b.paraBirimi));
        EXPECT_EQ(degerler.KDV, b.kdv);
        EXPECT_EQ(degerler.KdvDahil, b.kdvDahil);
        EXPECT_EQ((QList<double>{degerler.Iskonto1, degerler.Iskonto2, degerler.Iskonto3, degerler.Iskonto4}),
                  (QList<double>{b.iskonto[0], b.iskonto[1], b.iskonto[2], b.iskonto[3]}));
        EXPECT_EQ(degerler.OpsiyonGun, b.opsiyon);
        // The product's DBIND is returned whichever source gave the price.
        EXPECT_EQ(degerler.StokDBIND, QStringLiteral("900"));
    }
}

// A known product in a unit without a price row still counts as found: the call returns true and
// overwrites the caller's 5 USD with zero and TL. A PROTOKOL row priced at 7 does not change that.
TEST_F(FiyatBulmaTest, UnitWithoutRowGivesZeroInLira)
{
    for (const bool withProtokol : {false, true}) {
        SCOPED_TRACE(withProtokol);
        if (withProtokol)
            ExecLocalSQL(Protokol(1, "501", "900", "Fiyat", "7"));
        CFiyatDegerleri degerler;
        degerler.ParaBirimi = QStringLiteral("USD");
        degerler.Fiyat = 5;
        ASSERT_TRUE(FindFiyat(Istek(0, "KOLI"), degerler));
        EXPECT_EQ(degerler.Fiyat, 0.0);
        EXPECT_EQ(degerler.ParaBirimi, QStringLiteral("TL"));
        EXPECT_EQ(degerler.KDV, 0.0);
        EXPECT_EQ(degerler.Iskonto1, 0.0);
        EXPECT_TRUE(degerler.KdvDahil);
    }
}

// The two failures differ in one field. An unknown product leaves price, currency, discount and
// days alone but clears StokDBIND; an empty unit name ends the search earlier, so even StokDBIND
// stays. A caller must look at the return value before using the rest.
TEST_F(FiyatBulmaTest, UnknownProductOrEmptyTextLeavesTheValues)
{
    CFiyatDegerleri before;
    before.Fiyat = 42;
    before.ParaBirimi = QStringLiteral("USD");
    before.Iskonto2 = 5;
    before.OpsiyonGun = 9;
    before.StokDBIND = QStringLiteral("777");

    CFiyatIstegi istek = Istek(0);
    istek.cinsi = QStringLiteral("çay"); // the name is bound: NOCASE matches letter case only in ASCII
    CFiyatDegerleri degerler = before;
    EXPECT_FALSE(FindFiyat(istek, degerler));
    EXPECT_EQ(degerler.Fiyat, 42.0);
    EXPECT_EQ(degerler.ParaBirimi, QStringLiteral("USD"));
    EXPECT_EQ(degerler.Iskonto2, 5.0);
    EXPECT_EQ(degerler.OpsiyonGun, 9);
    EXPECT_TRUE(degerler.StokDBIND.isEmpty()) << "no product is chosen any more";

    // Back to the valid product name, so the empty unit is the only reason left to fail.
    istek = Istek(0, "");
    degerler = before;
    EXPECT_FALSE(FindFiyat(istek, degerler));
    EXPECT_EQ(degerler.StokDBIND, QStringLiteral("777"));
}

// FindFiyat returns the currency as stored, such as USD, while the list selection returns a label
// such as USD($). Codes 2 to 4 pick a list; 1, empty and 9 fall back to the first. Document type 4
// reads the purchase prices, where code 3 gives 7 in EURO instead of 12 in USD. With dovizAcik
// false only the label turns to TL: the number stays 12, unconverted.
TEST_F(FiyatBulmaTest, StarCodeChoosesAListAndShowsItsCurrency)
{
    ExecLocalSQL(Ayar("3"));
    CFiyatDegerleri degerler;
    ASSERT_TRUE(FindFiyat(Istek(0), degerler));
    EXPECT_EQ(degerler.ParaBirimi, QStringLiteral("USD")) << "the stored code";

    const struct {
        int faturaTipi;
        const char* kod;
        bool dovizAcik;
        double fiyat;
        const char* paraBirimi;
    } cases[] = {
        {0, "3", true, 12, "USD($)"}, {0, "3", false, 12, "TL"},  {0, "4", true, 13, "EURO(€)"},
        {0, "1", true, 10, "TL"},     {0, "", true, 10, "TL"},    {0, "9", true, 10, "TL"},
        {4, "3", true, 7, "EURO(€)"}, {4, "4", true, 8, "USD($)"}, {4, "2", true, 6, "TL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.faturaTipi) + " *" + c.kod);
        const std::optional<CListeFiyati> liste = SelectFiyatListesi(c.faturaTipi, QStringLiteral("S1"), QStringLiteral("ADET"),
                                                                     QString::fromLatin1(c.kod), c.dovizAcik);
        ASSERT_TRUE(liste.has_value());
        EXPECT_EQ(liste->fiyat, c.fiyat);
        EXPECT_EQ(liste->paraBirimi, QString::fromUtf8(c.paraBirimi));
    }
    // An empty stock code or a unit without a price row gives no value at all, unlike FindFiyat,
    // which reports a missing unit as a zero price.
    EXPECT_FALSE(SelectFiyatListesi(0, QString(), QStringLiteral("ADET"), QStringLiteral("3"), true));
    EXPECT_FALSE(SelectFiyatListesi(0, QStringLiteral("S1"), QStringLiteral("KOLI"), QStringLiteral("3"), true));
}

// U or $ multiplies by the third argument, E or € by the fourth: 2 x 35.5 = 71 and 2 x 40.25 =
// 80.5. Any other first letter, including a small u, leaves the number as it is. The amount is
// padded to ten characters with four decimals.
TEST(ShowTLFiyatTest, ConvertsByTheCurrencysFirstLetter)
{
    EXPECT_EQ(ShowTLFiyat(2, QStringLiteral("USD"), 35.5, 40), QStringLiteral("   71.0000 TL"));
    EXPECT_EQ(ShowTLFiyat(2, QStringLiteral("$"), 35.5, 40), QStringLiteral("   71.0000 TL"));
    EXPECT_EQ(ShowTLFiyat(2, QStringLiteral("EURO(€)"), 35.5, 40), QStringLiteral("   80.0000 TL"));
    EXPECT_EQ(ShowTLFiyat(2, QStringLiteral("€"), 35.5, 40.25), QStringLiteral("   80.5000 TL"));
    EXPECT_EQ(ShowTLFiyat(2.5, QStringLiteral("TL"), 35.5, 40), QStringLiteral("    2.5000 TL"));
    EXPECT_EQ(ShowTLFiyat(2, QStringLiteral("usd"), 35.5, 40), QStringLiteral("    2.0000 TL"));
}

} // namespace
