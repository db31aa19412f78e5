/*
 * Holds the fixed tables that tie module numbers, operation numbers, document types and voucher
 * types to captions, database tables, rights and posting rules, and answers lookups in them.
 * Module and operation numbers have gaps, so they are found by binary search; document and voucher
 * types are dense enumerations, so their value is the row index. Compile-time checks guard both
 * assumptions, so a misplaced row stops the build instead of giving wrong answers at run time. The
 * tables are constexpr, and the spans and references handed out stay valid for the whole run.
 */
#include "framework/commands/stdconst.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zd {

namespace {

// Keep the rows sorted by number, since FindModul searches by halves. A null caption and an empty
// table name are independent: 87 has a table but no caption, 5 has a caption but no table.
// Captions hold UTF-8 and table names plain ASCII, so they are decoded differently.
constexpr std::array kModuller = std::to_array<TModulTraits>({
    {1, "Cari Kartlar", "TBLCARI"},
    {2, "Stok Kartları", "TBLSTOKLAR"},
    {3, "Bankalar", "TBLBANKALAR"},
    {4, "Personel", "TBLPERSONEL"},
    {5, "Depolar", ""},
    {6, "Dövizler", ""},
    {7, "Kurlar", ""},
    {8, "2. Stok Birimleri", ""},
    {9, "Cari Giriş Bordrosu", "TBLCARIGIRIS"},
    {10, "Cari Çıkış Bordrosu", "TBLCARICIKIS"},
    {11, "Temsilciler", ""},
    {12, "Satış Faturası", "TBLSATFATBASLIK"},
    {13, "Alış Faturası", "TBLALFATBASLIK"},
    {14, "Satış İade Fatursı", "TBLSATFATIADEBASLIK"},
    {15, "Alış İade Faturası", "TBLALFATIADEBASLIK"},
    {16, "Servis Fişi", ""},
    {17, "Bakım Formu", ""},
    {18, "Depo Hareket Fişi", "TBLDEPOHAREKETBASLIK"},
    {19, "Plasiyerler", ""},
    {20, "Bölgeler", ""},
    {21, "Zimmet", ""},
    {22, "Cari Giriş Bordrosu Tahsilatı", "TBLCARIGIRISTAHSIL"},
    {23, "Cari Giriş Bordrosu İadesi", "TBLCARIGIRISIADE"},
    {24, "Cari Çıkış Bordrosu Tahsilatı", "TBLCARICIKISTAHSIL"},
    {25, "Cari Çıkış Bordrosu İadesi", "TBLCARICIKISIADE"},
    {26, "Ürün Alış Fiyatları", ""},
    {27, "Ürün Maliyetleri", ""},
    {28, "Depo Durumu", ""},
    {29, "Evrak Portföyleri", ""},
    {30, "Şahsi Evraklarım", ""},
    {31, "Ürün Bakım Fişi", ""},
    {32, "Zimmet İade Alma", ""},
    {33, "Kasa Tanımları", ""},
    {34, "Kasa İşlem Tanımları", ""},
    {35, "Kasa Hareket Ekleme", "TBLKASAHAREKET"},
    {36, "Kasa Hareketleri", ""},
    {37, "Bankaya Nakit Girişi", "TBLBANKANAKITGIRIS"},
    {38, "BankadanNakit Çıkışı", "TBLBANKANAKITCIKIS"},
    {39, "Bankaya Gelen Havale", "TBLBANKAGELENHAVALE"},
    {40, "Bankadan Giden Havale", "TBLBANKAGIDENHAVALE"},
    {41, "Bankadan Evrak Tahsilatı", "TBLBANKATAHSILAT"},
    {42, "Bankadan Evrak Ödemesi", "TBLBANKAODEME"},
    {43, "Alınan Sipariş", "TBLALSIPBASLIK"},
    {44, "Verilen Sipariş", "TBLVERSIPBASLIK"},
    {45, "İşlem Geçmişi", ""},
    {46, "Halı Satış Faturası", "TBLURETIMSATFATBASLIK"},
    {47, "Halı Satış İade Faturası", "TBLURETIMSATFATIADEBASLIK"},
    {48, "Alınan Halı Siparişi", "TBLURETIMALSIPBASLIK"},
    {49, "Halı Kaliteleri", ""},
    {50, "Halı Ebatları", ""},
    {51, "Halı Renkleri", ""},
    {52, "Halı Desenleri", ""},
    {53, "Tezgahlar", ""},
    {54, "Üretim Operasyonları", ""},
    {55, "İplik Tanımları", ""},
    {56, "Üretime Hammadde Çıkışı", "TBLURETIMECIKISBASLIK"},
    {57, "İplik Alış Faturası", "TBLIPLIKALFATBASLIK"},
    {58, "İplik Alış İade Faturası", "TBLIPLIKALFATIADEBASLIK"},
    {59, "Halı Sevkiyat Emri", "TBLSEVKIYATEMRIBASLIK"},
    {60, "Ürün Ağacı", ""},
    {61, "Stok Açılış Fişi", ""},
    {62, "PC Pos Satış", "TBLPCPOSBASLIK"},
    {63, "Halı Alış Faturası", "TBLURETIMALFATBASLIK"},
    {64, "Halı Alış İade Faturası", "TBLURETIMALFATIADEBASLIK"},
    {65, "Larktan Halı Girişi", ""},
    {66, "Halı Fiyat Listesi", ""},
    {67, "Depo Halı Seviyeleri", ""},
    {68, "Verilen Halı Siparişi", "TBLURETIMVERSIPBASLIK"},
    {69, "Banka Virman", "TBLBANKAVIRMAN"},
    {70, "DepoKabul Fişi", "TBLDEPOKABULBASLIK"},
    {72, "Satış İrsaliyesi", "TBLSATIRSBASLIK"},
    {73, "Alış İrsaliyesi", "TBLALIRSBASLIK"},
    {79, "Takas Bordrosu", "TBLBANKATAKAS"},
    {80, "Cari Karta Virman", "TBLCARIVIRMAN"},
    {81, "Üretim Operasyon", ""},
    {82, "Ürün Ağacı", ""},
    {83, "Ürün İş İstasyonu", ""},
    {84, "Üretim İş Emri", ""},
    {85, "İplik Satış Faturası", "TBLIPLIKSATFATBASLIK"},
    {86, "İplik Satış İade Faturası", "TBLIPLIKSATFATIADEBASLIK"},
    {87, nullptr, "TBLKUMASDOKUMACIKISBASLIK"},
    {88, nullptr, "TBLKUMASDOKUMAGIRISBASLIK"},
    {90, nullptr, "TBLKUMASBOYAMAGIRISBASLIK"},
    {91, nullptr, "TBLKUMASBOYAMACIKISBASLIK"},
    {101, nullptr, "TBLCARIGELIRGIDER"},
    {111, nullptr, "TBLALIRSIADEBASLIK"},
    {112, nullptr, "TBLSATIRSIADEBASLIK"},
});

// Operation number -> module whose rights it needs. 92 (bank transfer between
// accounts) belongs to module 69 like its header table, so it does not go unchecked.
constexpr std::array kIslemModul = std::to_array<std::pair<int, int>>({
    {0, 10}, {1, 9}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 43}, {7, 44}, {8, 16}, {9, 17},
    {10, 18}, {11, 25}, {12, 23}, {13, 37}, {14, 38}, {15, 35}, {16, 24}, {17, 22}, {18, 33},
    {19, 34}, {20, 39}, {21, 40}, {22, 41}, {23, 42}, {24, 46}, {25, 47}, {26, 48}, {31, 12},
    {92, 69}, {153, 70}, {157, 72}, {158, 73}, {163, 79}, {167, 80}, {172, 85}, {173, 86},
    {174, 87}, {175, 88}, {176, 91}, {177, 90}, {178, 92}, {179, 93}, {180, 94}, {181, 95},
    {182, 97}, {183, 96}, {184, 101}, {193, 27}, {242, 112}, {243, 111},
});

// Compares neighbours with a strict less-than, so a repeated key fails as well as a misplaced one;
// key picks the number to compare from a row.
template <typename Array, typename Key>
constexpr bool Ascending(const Array& rows, Key key)
{
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!(key(rows[i - 1]) < key(rows[i])))
            return false;
    return true;
}
// A new module goes at its place in the number order, not at the end; 71 would have to stand
// between 70 and 72.
static_assert(Ascending(kModuller, [](const TModulTraits& m) { return m.modulNo; }));
// IslemModulNo depends on this order; with a pair out of place the search could miss operations
// that are in the table.
static_assert(Ascending(kIslemModul, [](const std::pair<int, int>& p) { return p.first; }));

using S = DocumentSide;
using C = StockCounter;
constexpr S Sat = S::Sale;
constexpr S Al = S::Purchase;
constexpr DiscountSource Sd = DiscountSource::Sale;
constexpr DiscountSource Pd = DiscountSource::Purchase;
constexpr DiscountSource Nd = DiscountSource::None;

// Writes the enumerator twice, as value and as text, so the name in a row can't differ from its
// type. The other arguments fill the remaining fields in declaration order, so a field added to
// the middle of either traits struct shifts the values of its rows. ZD_ROW(ftChNone, -1, -1, "",
// "") becomes {ftChNone, "ftChNone", -1, -1, "", ""}.
#define ZD_ROW(type, ...) {type, #type, __VA_ARGS__}
// Types without a window are neither posted nor checked; they keep the sale side.
#define ZD_UNPOSTED(type, key, islem, modul, firma, discounts) \
    ZD_ROW(type, key, islem, modul, Sat, 0, C::None, false, 0, 0, -1, firma, true, false, discounts, -1, -1)

// type, table key, operation, module, side, account sign, stock counter, repost on edit,
// risk sign, stock check, protocol, account types, line rates, closable, new-line discounts,
// closing operation and closing document kind
constexpr std::array kFaturaTypes = std::to_array<TFaturaTypeTraits>({
    ZD_UNPOSTED(ftFtNone, "", 0, -1, "", Nd),
    ZD_ROW(ftSatis, "SATFAT", 2, 12, Sat, +1, C::Out, true, +1, -1, 0, "0,2", true, true, Sd, 0, 0),
    ZD_ROW(ftAlis, "ALFAT", 3, 13, Al, -1, C::In, true, -1, +1, 1, "1,2", true, true, Pd, 1, 1),
    ZD_ROW(ftSatisIade, "SATFATIADE", 4, 14, Sat, -1, C::In, true, -1, +1, -1, "0,2", true, true, Sd, -1, 2),
    ZD_ROW(ftAlisIade, "ALFATIADE", 5, 15, Al, +1, C::Out, true, +1, -1, -1, "1,2", true, true, Pd, -1, 3),
    ZD_ROW(ftAlinanSiparis, "ALSIP", 6, 43, Sat, 0, C::None, false, 0, 0, 0, "0,2", true, false, Pd, -1, -1),
    ZD_ROW(ftVerilenSiparis, "VERSIP", 7, 44, Al, 0, C::None, false, 0, 0, 1, "1,2", true, false, Nd, -1, -1),
    ZD_ROW(ftServis, "SERVIS", 8, 16, Sat, +1, C::Out, true, +1, -1, -1, "", true, false, Sd, -1, -1),
    ZD_ROW(ftBakim, "BAKIM", 9, 17, Sat, +1, C::Out, true, +1, -1, -1, "", true, false, Sd, -1, -1),
    ZD_ROW(ftDepoHareket, "DEPOHAREKET", 10, 18, Sat, 0, C::None, false, 0, -1, -1, "", false, false, Nd, -1, -1),
    ZD_UNPOSTED(ftUretimSatis, "URETIMSATFAT", 24, 46, "0,2", Sd),
    ZD_UNPOSTED(ftUretimSatisIade, "URETIMSATFATIADE", 25, 47, "0,2", Sd),
    ZD_UNPOSTED(ftUretimAlinanSiparis, "URETIMALSIP", 26, 48, "0,2", Sd),
    ZD_UNPOSTED(ftUretimeHammaddeCikisi, "URETIMECIKIS", 53, 56, "", Nd),
    ZD_UNPOSTED(ftIplikAlis, "IPLIKALFAT", 54, 57, "", Pd),
    ZD_UNPOSTED(ftIplikAlisIade, "IPLIKALFATIADE", 55, 58, "", Pd),
    ZD_UNPOSTED(ftSevkiyatEmri, "SEVKIYATEMRI", 56, 59, "0,2", Sd),
    ZD_UNPOSTED(ftStokAcilis, "STOKACILIS", 170, 61, "", Nd),
    ZD_UNPOSTED(ftPCPOS, "PCPOS", 171, 62, "0,2", Sd),
    ZD_UNPOSTED(ftUretimAlis, "URETIMALFAT", 63, 63, "1,2", Pd),
    ZD_UNPOSTED(ftUretimVerilenSiparis, "URETIMVERSIP", 89, 68, "1,2", Sd),
    ZD_ROW(ftDepoKabul, "DEPOKABUL", 153, 70, Sat, 0, C::None, false, 0, -1, -1, "", false, false, Nd, -1, -1),
    ZD_ROW(ftTeklif, "TEKLIF", 156, 71, Sat, 0, C::None, false, +1, -1, -1, "0,2", true, false, Sd, -1, -1),
    // Waybills run the undo and post steps on an edit; those steps move nothing for them.
    ZD_ROW(ftSatisIrsaliyesi, "SATIRS", 157, 72, Sat, 0, C::None, true, +1, -1, 0, "0,2", true, false, Sd, -1, -1),
    ZD_ROW(ftAlisIrsaliyesi, "ALIRS", 158, 73, Al, 0, C::None, true, -1, +1, 1, "1,2", true, false, Pd, -1, -1),
    ZD_UNPOSTED(ftProje, "PROJE", 161, -1, "0,2", Sd),
    ZD_UNPOSTED(ftProjeRevize, "", 161, -1, "", Nd),
    ZD_UNPOSTED(ftIplikSatis, "IPLIKSATFAT", 172, 85, "", Sd),
    ZD_UNPOSTED(ftIplikSatisIade, "IPLIKSATFATIADE", 173, 86, "", Sd),
    ZD_UNPOSTED(ftKumasDokumaCikis, "KUMASDOKUMACIKIS", 0, 87, "", Nd),
    ZD_UNPOSTED(ftKumasDokumaGiris, "KUMASDOKUMAGIRIS", 0, 88, "", Nd),
    ZD_UNPOSTED(ftKumasBoyamaCikis, "KUMASBOYAMACIKIS", 0, 91, "", Nd),
    ZD_UNPOSTED(ftKumasBoyamaGiris, "KUMASBOYAMAGIRIS", 0, 90, "", Nd),
    ZD_UNPOSTED(ftKarmaSatis, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaSatisIade, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaAlis, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaAlisIade, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaAlinanSiparis, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaVerilenSiparis, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaSatisIrsaliyesi, "", 0, -1, "", Nd),
    ZD_UNPOSTED(ftKarmaAlisIrsaliyesi, "", 0, -1, "", Nd),
    // Stock movements print under their own operation rather than 0, the payment voucher's.
    ZD_ROW(ftStokHareket, "STOKHAREKET", 241, 110, Sat, 0, C::ByMovementKind, true, 0, -1, -1, "", false, false, Nd, -1, -1),
    ZD_ROW(ftSatisIadeIrsaliyesi, "SATIRSIADE", 242, 112, Sat, 0, C::None, true, 0, +1, -1, "0,2", true, false, Sd, -1, -1),
    ZD_ROW(ftAlisIadeIrsaliyesi, "ALIRSIADE", 243, 111, Al, 0, C::None, true, 0, -1, -1, "1,2", true, false, Pd, -1, -1),
});

// Here -1 stands for no operation, because 0 is a real one, that of ftCariCikis; the document
// table uses 0 for none. The number pairs repeat kIslemModul, such as 12 and 23 for
// ftCariGirisIade, so a change there belongs here too. Table names are written out in full, not
// built from a key.
constexpr std::array kFinansTypes = std::to_array<TFinansTypeTraits>({
    ZD_ROW(ftChNone, -1, -1, "", ""),
    ZD_ROW(ftCariGiris, 1, 9, "TBLCARIGIRIS", "TBLCARIGIRISDETAY"),
    ZD_ROW(ftCariCikis, 0, 10, "TBLCARICIKIS", "TBLCARICIKISDETAY"),
    ZD_ROW(ftCariGirisIade, 12, 23, "TBLCARIGIRISIADE", "TBLCARIGIRISIADEDETAY"),
    ZD_ROW(ftCariCikisIade, 11, 25, "TBLCARICIKISIADE", "TBLCARICIKISIADEDETAY"),
    ZD_ROW(ftCariCikisTahsil, 16, 24, "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY"),
    ZD_ROW(ftCariGirisTahsil, 17, 22, "TBLCARIGIRISTAHSIL", "TBLCARIGIRISTAHSILDETAY"),
    ZD_ROW(ftZimmet, 168, -1, "", ""),
    ZD_ROW(ftZimmetIade, 169, -1, "", ""),
});

#undef ZD_UNPOSTED
#undef ZD_ROW

// Proves that row i describes the enumerator with value i, which lets the traits functions index
// the table without searching.
template <typename Array>
constexpr bool IndexedByType(const Array& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::size_t(rows[i].type) != i)
            return false;
    return true;
}
// The size check catches a type without a row, the index check two rows swapped. The count comes
// from the last enumerator, so a type appended to the enumeration must also become the one
// kFaturaTypeCount names.
static_assert(kFaturaTypes.size() == kFaturaTypeCount && IndexedByType(kFaturaTypes));
static_assert(kFinansTypes.size() == kFinansTypeCount && IndexedByType(kFinansTypes));

const TModulTraits* FindModul(int modulNo)
{
    const auto it = std::lower_bound(kModuller.begin(), kModuller.end(), modulNo,
                                     [](const TModulTraits& m, int no) { return m.modulNo < no; });
    // The end test has to come first, as the end can't be dereferenced. For 71 the search stops at
    // row 72 and the numbers differ; for 200 it reaches the end; both give nullptr.
    return it != kModuller.end() && it->modulNo == modulNo ? &*it : nullptr;
}

QString TableOfKey(TFaturaType type, const char* suffix)
{
    const QString key = QString::fromLatin1(FaturaTypeTraits(type).tableKey);
    // An empty key must stay empty: ftKarmaSatis would otherwise yield TBLBASLIK, a name that
    // looks like a real table.
    return key.isEmpty() ? QString() : QStringLiteral("TBL") + key + QLatin1String(suffix);
}

}  // namespace

// The rows include modules with a null caption, so a caller walking them must test adi before
// turning it into text.
std::span<const TModulTraits> ModulTable()
{
    return kModuller;
}

QString ModulAdi(int modulNo, TModulAdiSet set)
{
    if (set == TModulAdiSet::RightsEditor) {
        // -1 has no row, so it is answered before the search; in the Program set it ends as
        // "Bilinmiyor".
        if (modulNo == -1)
            return QStringLiteral("Geriye Dönük İşlem");
        // These two do have captions in the table, and the Program set shows them; the rights
        // editor gets the unknown caption instead.
        if (modulNo == 72 || modulNo == 73)
            return QStringLiteral("Bilinmiyor");
    }
    const TModulTraits* modul = FindModul(modulNo);
    // Falls back in two cases: no row at all, as for 71, or a row without a caption, as for 87.
    return modul && modul->adi ? QString::fromUtf8(modul->adi) : QStringLiteral("Bilinmiyor");
}

// An empty result doesn't tell an unknown module from one without a table: 71 and 5 both give it.
QString ModulTableName(int modulNo)
{
    const TModulTraits* modul = FindModul(modulNo);
    return modul ? QString::fromLatin1(modul->tableName) : QString();
}

// The result need not have a row in the module table: operation 178 gives 92, for which ModulAdi
// returns "Bilinmiyor".
int IslemModulNo(int islemNo)
{
    const auto it = std::lower_bound(kIslemModul.begin(), kIslemModul.end(), islemNo,
                                     [](const std::pair<int, int>& p, int no) { return p.first < no; });
    // Operation 30 lands on the pair of 31, so the number is compared before the module is taken;
    // otherwise it would get the rights of module 12.
    return it != kIslemModul.end() && it->first == islemNo ? it->second : -1;
}

std::span<const TFaturaTypeTraits> FaturaTypeTable()
{
    return kFaturaTypes;
}

const TFaturaTypeTraits& FaturaTypeTraits(TFaturaType type)
{
    // The enumeration is stored in one byte, so a cast from stored data can hold a value past the
    // last row, such as 200; it gets the ftFtNone row instead of reading beyond the array.
    return std::size_t(type) < kFaturaTypes.size() ? kFaturaTypes[type] : kFaturaTypes[ftFtNone];
}

QString FaturaHeaderTable(TFaturaType type)
{
    return TableOfKey(type, "BASLIK");
}

QString FaturaLineTable(TFaturaType type)
{
    // For ftSatis this is TBLSATFATHAREKET; ftProjeRevize has an operation but no key and gives an
    // empty name.
    return TableOfKey(type, "HAREKET");
}

// 0 means none here, but IslemModulNo(0) answers 10, the module of ftCariCikis, so test for 0
// before asking for rights.
int FaturaTypeIslemNo(TFaturaType type)
{
    return FaturaTypeTraits(type).islemNo;
}

std::span<const TFinansTypeTraits> FinansTypeTable()
{
    return kFinansTypes;
}

const TFinansTypeTraits& FinansTypeTraits(TFinansType type)
{
    // Same bounds rule as for documents; the fallback row has -1 for operation and module and
    // empty table names.
    return std::size_t(type) < kFinansTypes.size() ? kFinansTypes[type] : kFinansTypes[ftChNone];
}

// Test for a negative number, not for 0, to see that a voucher has no operation.
int FinansTypeIslemNo(TFinansType type)
{
    return FinansTypeTraits(type).islemNo;
}

// 3 and 5 have no name and give an empty text, unlike ModulAdi, which answers an unknown number
// with "Bilinmiyor".
QString CariTipiAdi(int cariTipi)
{
    switch (cariTipi) {
    case 0: return QStringLiteral("Alıcı");
    case 1: return QStringLiteral("Satıcı");
    case 2: return QStringLiteral("Alıcı, Satıcı");
    case 4: return QStringLiteral("Temsilci");
    case 6: return QStringLiteral("Fason Alınan");
    case 7: return QStringLiteral("Fason Verilen");
    default: return QString();
    }
}

}  // namespace zd
