/*
 * Checks the fixed tables that tie module numbers, operation numbers, document types and finance
 * types to captions, database tables and behaviour. One group of tests compares the lookups with
 * expected values written out by hand, gaps and out-of-range numbers included. The
 * CatalogueAgreementTest cases and the loop in the FinansTypeTest case compare the tables with one
 * another: a type gives an operation, IslemModulNo turns that into a module, and ModulTableName
 * leads back to the header table of the type. A new or moved entry therefore tends to need changes
 * in several places at once.
 */
#include "framework/commands/stdconst.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zd;

namespace {

// Upper end of the loops over operation numbers. The highest number with a module is 243, so the
// rest of the range checks that nothing beyond it is mapped by accident.
constexpr int kHighestIslemNo = 400;

// Pins the caption and main table of each listed module, letter for letter. The two are
// independent: module 5 has a caption and no table, while 87 has a table and the fallback caption
// "Bilinmiyor". The rows for 0, -1, 113 and 100000 check that numbers outside the table give the
// fallback caption and an empty table name and do not fail.
TEST(ModulTest, CaptionsAndMainTables)
{
    const struct {
        int modul;
        const char* adi;
        const char* table;
    } cases[] = {
        {1, "Cari Kartlar", "TBLCARI"}, {2, "Stok Kartları", "TBLSTOKLAR"}, {3, "Bankalar", "TBLBANKALAR"},
        {4, "Personel", "TBLPERSONEL"}, {5, "Depolar", ""}, {6, "Dövizler", ""}, {7, "Kurlar", ""},
        {8, "2. Stok Birimleri", ""}, {9, "Cari Giriş Bordrosu", "TBLCARIGIRIS"},
        {10, "Cari Çıkış Bordrosu", "TBLCARICIKIS"}, {11, "Temsilciler", ""},
        {12, "Satış Faturası", "TBLSATFATBASLIK"}, {13, "Alış Faturası", "TBLALFATBASLIK"},
        {14, "Satış İade Fatursı", "TBLSATFATIADEBASLIK"}, {15, "Alış İade Faturası", "TBLALFATIADEBASLIK"},
        {16, "Servis Fişi", ""}, {17, "Bakım Formu", ""}, {18, "Depo Hareket Fişi", "TBLDEPOHAREKETBASLIK"},
        {19, "Plasiyerler", ""}, {20, "Bölgeler", ""}, {21, "Zimmet", ""},
        {22, "Cari Giriş Bordrosu Tahsilatı", "TBLCARIGIRISTAHSIL"},
        {23, "Cari Giriş Bordrosu İadesi", "TBLCARIGIRISIADE"},
        {24, "Cari Çıkış Bordrosu Tahsilatı", "TBLCARICIKISTAHSIL"},
        {25, "Cari Çıkış Bordrosu İadesi", "TBLCARICIKISIADE"}, {26, "Ürün Alış Fiyatları", ""},
        {27, "Ürün Maliyetleri", ""}, {28, "Depo Durumu", ""}, {29, "Evrak Portföyleri", ""},
        {30, "Şahsi Evraklarım", ""}, {31, "Ürün Bakım Fişi", ""}, {32, "Zimmet İade Alma", ""},
        {33, "Kasa Tanımları", ""}, {34, "Kasa İşlem Tanımları", ""},
        {35, "Kasa Hareket Ekleme", "TBLKASAHAREKET"}, {36, "Kasa Hareketleri", ""},
        {37, "Bankaya Nakit Girişi", "TBLBANKANAKITGIRIS"}, {38, "BankadanNakit Çıkışı", "TBLBANKANAKITCIKIS"},
        {39, "Bankaya Gelen Havale", "TBLBANKAGELENHAVALE"}, {40, "Bankadan Giden Havale", "TBLBANKAGIDENHAVALE"},
        {41, "Bankadan Evrak Tahsilatı", "TBLBANKATAHSILAT"}, {42, "Bankadan Evrak Ödemesi", "TBLBANKAODEME"},
        {43, "Alınan Sipariş", "TBLALSIPBASLIK"}, {44, "Verilen Sipariş", "TBLVERSIPBASLIK"},
        {45, "İşlem Geçmişi", ""}, {46, "Halı Satış Faturası", "TBLURETIMSATFATBASLIK"},
        {47, "Halı Satış İade Faturası", "TBLURETIMSATFATIADEBASLIK"},
        {48, "Alınan Halı Siparişi", "TBLURETIMALSIPBASLIK"}, {49, "Halı Kaliteleri", ""},
        {50, "Halı Ebatları", ""}, {51, "Halı Renkleri", ""}, {52, "Halı Desenleri", ""}, {53, "Tezgahlar", ""},
        {54, "Üretim Operasyonları", ""}, {55, "İplik Tanımları", ""},
        {56, "Üretime Hammadde Çıkışı", "TBLURETIMECIKISBASLIK"}, {57, "İplik Alış Faturası", "TBLIPLIKALFATBASLIK"},
        {58, "İplik Alış İade Faturası", "TBLIPLIKALFATIADEBASLIK"}, {59, "Halı Sevkiyat Emri", "TBLSEVKIYATEMRIBASLIK"},
        {60, "Ürün Ağacı", ""}, {61, "Stok Açılış Fişi", ""}, {62, "PC Pos Satış", "TBLPCPOSBASLIK"},
        {63, "Halı Alış Faturası", "TBLURETIMALFATBASLIK"}, {64, "Halı Alış İade Faturası", "TBLURETIMALFATIADEBASLIK"},
        {65, "Larktan Halı Girişi", ""}, {66, "Halı Fiyat Listesi", ""}, {67, "Depo Halı Seviyeleri", ""},
        {68, "Verilen Halı Siparişi", "TBLURETIMVERSIPBASLIK"}, {69, "Banka Virman", "TBLBANKAVIRMAN"},
        {70, "DepoKabul Fişi", "TBLDEPOKABULBASLIK"}, {71, "Bilinmiyor", ""},
        {72, "Satış İrsaliyesi", "TBLSATIRSBASLIK"}, {73, "Alış İrsaliyesi", "TBLALIRSBASLIK"},
        {74, "Bilinmiyor", ""}, {78, "Bilinmiyor", ""}, {79, "Takas Bordrosu", "TBLBANKATAKAS"},
        {80, "Cari Karta Virman", "TBLCARIVIRMAN"}, {81, "Üretim Operasyon", ""}, {82, "Ürün Ağacı", ""},
        {83, "Ürün İş İstasyonu", ""}, {84, "Üretim İş Emri", ""}, {85, "İplik Satış Faturası", "TBLIPLIKSATFATBASLIK"},
        {86, "İplik Satış İade Faturası", "TBLIPLIKSATFATIADEBASLIK"},
        {87, "Bilinmiyor", "TBLKUMASDOKUMACIKISBASLIK"}, {88, "Bilinmiyor", "TBLKUMASDOKUMAGIRISBASLIK"},
        {89, "Bilinmiyor", ""}, {90, "Bilinmiyor", "TBLKUMASBOYAMAGIRISBASLIK"},
        {91, "Bilinmiyor", "TBLKUMASBOYAMACIKISBASLIK"}, {101, "Bilinmiyor", "TBLCARIGELIRGIDER"},
        {102, "Bilinmiyor", ""}, {111, "Bilinmiyor", "TBLALIRSIADEBASLIK"},
        {112, "Bilinmiyor", "TBLSATIRSIADEBASLIK"}, {0, "Bilinmiyor", ""}, {-1, "Bilinmiyor", ""},
        {113, "Bilinmiyor", ""}, {100000, "Bilinmiyor", ""},
    };
    for (const auto& c : cases) {
        // The captions hold letters such as ş and İ that Latin-1 lacks, so they have to be decoded
        // as UTF-8.
        EXPECT_EQ(ModulAdi(c.modul), QString::fromUtf8(c.adi)) << c.modul;
        EXPECT_EQ(ModulTableName(c.modul), QString::fromUtf8(c.table)) << c.modul;
    }
}

// The rights editor uses the ordinary captions with three exceptions. Module -1, otherwise
// "Bilinmiyor", gets a caption of its own, and 72 and 73 lose theirs. The expected value starts
// from ModulAdi itself, so a caption changed for both sets needs no change here.
TEST(ModulTest, RightsEditorCaptionsDifferOnlyWhereItSays)
{
    for (int modul = -5; modul <= 120; ++modul) {
        QString expected = ModulAdi(modul);
        if (modul == -1)
            expected = QStringLiteral("Geriye Dönük İşlem");
        else if (modul == 72 || modul == 73)
            expected = QStringLiteral("Bilinmiyor");
        EXPECT_EQ(ModulAdi(modul, TModulAdiSet::RightsEditor), expected) << modul;
    }
}

TEST(ModulTest, TableListsEveryModuleOnceInOrder)
{
    // Starting from 0 and asking for a strictly greater number each time proves three things at
    // once: the numbers are positive, ascending and free of duplicates.
    int previous = 0;
    for (const TModulTraits& m : ModulTable()) {
        EXPECT_GT(m.modulNo, previous);
        previous = m.modulNo;
        // A row has to carry a caption or a table name, or it would say no more than the fallback
        // does. adi may be null, and a row where it is must have a tableName that can be
        // dereferenced.
        EXPECT_TRUE(m.adi || *m.tableName) << m.modulNo;
    }
}

// Operation number to module number, for the operations that have a module. The order gives no
// formula to rely on: 0 and 1 lead to 10 and 9, and 242 and 243 to 112 and 111. Module 12 is the
// only one reached twice, from operations 2 and 31.
const std::map<int, int>& ExpectedIslemModul()
{
    static const std::map<int, int> expected = {
        {0, 10}, {1, 9}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 43}, {7, 44}, {8, 16}, {9, 17}, {10, 18},
        {11, 25}, {12, 23}, {13, 37}, {14, 38}, {15, 35}, {16, 24}, {17, 22}, {18, 33}, {19, 34}, {20, 39},
        {21, 40}, {22, 41}, {23, 42}, {24, 46}, {25, 47}, {26, 48}, {31, 12}, {92, 69}, {153, 70}, {157, 72},
        {158, 73}, {163, 79}, {167, 80}, {172, 85}, {173, 86}, {174, 87}, {175, 88}, {176, 91}, {177, 90},
        {178, 92}, {179, 93}, {180, 94}, {181, 95}, {182, 97}, {183, 96}, {184, 101}, {193, 27}, {242, 112},
        {243, 111},
    };
    return expected;
}

TEST(IslemModulNoTest, EveryOperationNumber)
{
    // Walks the whole range, not just the keys of the map, so an operation that gains a module
    // without being listed fails too. Numbers not in the map, negative ones included, must give
    // -1; 0 cannot mark "no module" by its input, since operation 0 is a real one.
    for (int islem = -5; islem <= kHighestIslemNo; ++islem) {
        const auto it = ExpectedIslemModul().find(islem);
        EXPECT_EQ(IslemModulNo(islem), it == ExpectedIslemModul().end() ? -1 : it->second) << islem;
    }
    // These two neighbours show that the mapping has holes: 27 to 30 have no module although 26
    // and 31 do.
    EXPECT_EQ(IslemModulNo(31), 12);
    EXPECT_EQ(IslemModulNo(30), -1);
}

// One expected row for a document type. An empty header or line name means that the type has no
// such table, and an islemNo of 0 means that it has no operation.
struct TypeTables {
    TFaturaType type;
    int islemNo;
    const char* header;
    const char* line;
};

// Pins the operation and both tables of the document types. An operation number does not identify
// a type by itself: ftProje and ftProjeRevize share 161, and only the first has tables. The
// reverse gap exists as well, as the four ftKumas types have tables and no operation.
TEST(FaturaTypeTest, OperationAndTablesOfEveryType)
{
    const TypeTables cases[] = {
        {ftFtNone, 0, "", ""},
        {ftSatis, 2, "TBLSATFATBASLIK", "TBLSATFATHAREKET"},
        {ftAlis, 3, "TBLALFATBASLIK", "TBLALFATHAREKET"},
        {ftSatisIade, 4, "TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET"},
        {ftAlisIade, 5, "TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET"},
        {ftAlinanSiparis, 6, "TBLALSIPBASLIK", "TBLALSIPHAREKET"},
        {ftVerilenSiparis, 7, "TBLVERSIPBASLIK", "TBLVERSIPHAREKET"},
        {ftServis, 8, "TBLSERVISBASLIK", "TBLSERVISHAREKET"},
        {ftBakim, 9, "TBLBAKIMBASLIK", "TBLBAKIMHAREKET"},
        {ftDepoHareket, 10, "TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET"},
        {ftUretimSatis, 24, "TBLURETIMSATFATBASLIK", "TBLURETIMSATFATHAREKET"},
        {ftUretimSatisIade, 25, "TBLURETIMSATFATIADEBASLIK", "TBLURETIMSATFATIADEHAREKET"},
        {ftUretimAlinanSiparis, 26, "TBLURETIMALSIPBASLIK", "TBLURETIMALSIPHAREKET"},
        {ftUretimeHammaddeCikisi, 53, "TBLURETIMECIKISBASLIK", "TBLURETIMECIKISHAREKET"},
        {ftIplikAlis, 54, "TBLIPLIKALFATBASLIK", "TBLIPLIKALFATHAREKET"},
        {ftIplikAlisIade, 55, "TBLIPLIKALFATIADEBASLIK", "TBLIPLIKALFATIADEHAREKET"},
        {ftSevkiyatEmri, 56, "TBLSEVKIYATEMRIBASLIK", "TBLSEVKIYATEMRIHAREKET"},
        {ftStokAcilis, 170, "TBLSTOKACILISBASLIK", "TBLSTOKACILISHAREKET"},
        {ftPCPOS, 171, "TBLPCPOSBASLIK", "TBLPCPOSHAREKET"},
        {ftUretimAlis, 63, "TBLURETIMALFATBASLIK", "TBLURETIMALFATHAREKET"},
        {ftUretimVerilenSiparis, 89, "TBLURETIMVERSIPBASLIK", "TBLURETIMVERSIPHAREKET"},
        {ftDepoKabul, 153, "TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET"},
        {ftTeklif, 156, "TBLTEKLIFBASLIK", "TBLTEKLIFHAREKET"},
        {ftSatisIrsaliyesi, 157, "TBLSATIRSBASLIK", "TBLSATIRSHAREKET"},
        {ftAlisIrsaliyesi, 158, "TBLALIRSBASLIK", "TBLALIRSHAREKET"},
        {ftProje, 161, "TBLPROJEBASLIK", "TBLPROJEHAREKET"},
        {ftProjeRevize, 161, "", ""},
        {ftIplikSatis, 172, "TBLIPLIKSATFATBASLIK", "TBLIPLIKSATFATHAREKET"},
        {ftIplikSatisIade, 173, "TBLIPLIKSATFATIADEBASLIK", "TBLIPLIKSATFATIADEHAREKET"},
        {ftKumasDokumaCikis, 0, "TBLKUMASDOKUMACIKISBASLIK", "TBLKUMASDOKUMACIKISHAREKET"},
        {ftKumasDokumaGiris, 0, "TBLKUMASDOKUMAGIRISBASLIK", "TBLKUMASDOKUMAGIRISHAREKET"},
        {ftKumasBoyamaCikis, 0, "TBLKUMASBOYAMACIKISBASLIK", "TBLKUMASBOYAMACIKISHAREKET"},
        {ftKumasBoyamaGiris, 0, "TBLKUMASBOYAMAGIRISBASLIK", "TBLKUMASBOYAMAGIRISHAREKET"},
        {ftKarmaSatis, 0, "", ""},
        {ftKarmaSatisIade, 0, "", ""},
        {ftKarmaAlis, 0, "", ""},
        {ftKarmaAlisIade, 0, "", ""},
        {ftKarmaAlinanSiparis, 0, "", ""},
        {ftKarmaVerilenSiparis, 0, "", ""},
        {ftKarmaSatisIrsaliyesi, 0, "", ""},
        {ftKarmaAlisIrsaliyesi, 0, "", ""},
        {ftStokHareket, 241, "TBLSTOKHAREKETBASLIK", "TBLSTOKHAREKETHAREKET"},
        {ftSatisIadeIrsaliyesi, 242, "TBLSATIRSIADEBASLIK", "TBLSATIRSIADEHAREKET"},
        {ftAlisIadeIrsaliyesi, 243, "TBLALIRSIADEBASLIK", "TBLALIRSIADEHAREKET"},
    };
    // The loop below indexes cases up to kFaturaTypeCount, so a missing row has to stop the test
    // here before it reads past the end of the array.
    ASSERT_EQ(std::size(cases), std::size_t(kFaturaTypeCount));
    for (int i = 0; i < kFaturaTypeCount; ++i) {
        const TypeTables& c = cases[i];
        // The rows must stand in the order of the enum values, because i selects both the expected
        // row and the row of FaturaTypeTable(). A new type inserted in the middle needs its row at
        // the same place.
        ASSERT_EQ(int(c.type), i);
        EXPECT_EQ(FaturaTypeTable()[i].type, c.type);
        EXPECT_EQ(FaturaTypeIslemNo(c.type), c.islemNo) << FaturaTypeTraits(c.type).name;
        EXPECT_EQ(FaturaHeaderTable(c.type), QString::fromLatin1(c.header)) << FaturaTypeTraits(c.type).name;
        EXPECT_EQ(FaturaLineTable(c.type), QString::fromLatin1(c.line)) << FaturaTypeTraits(c.type).name;
    }
    // Values outside the enum fall back to the ftFtNone row. With 44 types the valid values are 0
    // to 43, so kFaturaTypeCount is the first one past the end and tests the boundary, while 200
    // lies well beyond it.
    EXPECT_EQ(FaturaTypeTraits(TFaturaType(200)).type, ftFtNone);
    EXPECT_EQ(FaturaTypeIslemNo(TFaturaType(kFaturaTypeCount)), 0);
}

// Every type takes the value of the set it is in, the default when in none.
template <typename Value, typename Getter>
void ExpectSets(const char* what, Getter get, const std::vector<std::pair<Value, std::set<TFaturaType>>>& sets,
                Value otherwise)
{
    // The loop goes over the type table and not over the sets, so a type that is in no set is
    // still checked, against the default. If a type were in two sets the later one would win
    // silently, so keep the sets disjoint.
    for (const TFaturaTypeTraits& t : FaturaTypeTable()) {
        Value expected = otherwise;
        for (const auto& [value, types] : sets)
            if (types.count(t.type))
                expected = value;
        EXPECT_EQ(get(t), expected) << what << " of " << t.name;
    }
}

TEST(FaturaTypeTest, PerTypeSets)
{
    // Sale is the default, so it also covers types that are neither sale nor purchase, such as
    // ftFtNone and ftStokHareket.
    ExpectSets<DocumentSide>("side", [](const TFaturaTypeTraits& t) { return t.side; },
        {{DocumentSide::Purchase, {ftAlis, ftAlisIade, ftVerilenSiparis, ftAlisIrsaliyesi, ftAlisIadeIrsaliyesi}}},
        DocumentSide::Sale);
    // A return carries the sign opposite to its invoice: ftSatis is +1 and ftSatisIade -1, ftAlis
    // is -1 and ftAlisIade +1.
    ExpectSets<int>("account sign", [](const TFaturaTypeTraits& t) { return t.cariSign; },
        {{+1, {ftSatis, ftAlisIade, ftServis, ftBakim}}, {-1, {ftAlis, ftSatisIade}}}, 0);
    // Out and In hold the same types as the account signs +1 and -1. Only ftStokHareket has no
    // fixed direction and takes it from the kind of movement.
    ExpectSets<StockCounter>("stock counter", [](const TFaturaTypeTraits& t) { return t.stockCounter; },
        {{StockCounter::Out, {ftSatis, ftAlisIade, ftServis, ftBakim}},
         {StockCounter::In, {ftAlis, ftSatisIade}},
         {StockCounter::ByMovementKind, {ftStokHareket}}},
        StockCounter::None);
    // Holds the types with an account sign or a stock counter, plus the four İrsaliye types, which
    // have neither.
    ExpectSets<bool>("repost on edit", [](const TFaturaTypeTraits& t) { return t.repostOnEdit; },
        {{true, {ftSatis, ftAlis, ftSatisIade, ftAlisIade, ftServis, ftBakim, ftStokHareket, ftSatisIrsaliyesi,
                 ftAlisIrsaliyesi, ftSatisIadeIrsaliyesi, ftAlisIadeIrsaliyesi}}},
        false);
    // Goes further than the account sign: ftTeklif and ftSatisIrsaliyesi count as +1 and
    // ftAlisIrsaliyesi as -1, although their account sign is 0. The two return İrsaliye types stay
    // at 0.
    ExpectSets<int>("risk sign", [](const TFaturaTypeTraits& t) { return t.riskSign; },
        {{+1, {ftSatis, ftAlisIade, ftServis, ftBakim, ftTeklif, ftSatisIrsaliyesi}},
         {-1, {ftAlis, ftSatisIade, ftAlisIrsaliyesi}}},
        0);
    // The sign runs against the account sign: ftSatis is -1 here and +1 there. ftDepoHareket and
    // ftDepoKabul are checked too, although their stock counter is None.
    ExpectSets<int>("stock check", [](const TFaturaTypeTraits& t) { return t.stockCheckSign; },
        {{-1, {ftSatis, ftAlisIade, ftServis, ftBakim, ftDepoHareket, ftDepoKabul, ftTeklif, ftSatisIrsaliyesi,
               ftStokHareket, ftAlisIadeIrsaliyesi}},
         {+1, {ftAlis, ftSatisIade, ftAlisIrsaliyesi, ftSatisIadeIrsaliyesi}}},
        0);
    // 0 is a real value here, so types without one need -1 as the default. The same holds for the
    // closing operation and the closing kind below.
    ExpectSets<int>("protocol", [](const TFaturaTypeTraits& t) { return t.protokolTip; },
        {{0, {ftSatis, ftAlinanSiparis, ftSatisIrsaliyesi}}, {1, {ftAlis, ftVerilenSiparis, ftAlisIrsaliyesi}}}, -1);
    // Converting to QString compares the text; comparing the char pointers would compare
    // addresses. A null pointer and an empty string both match the default.
    ExpectSets<QString>("account filter", [](const TFaturaTypeTraits& t) { return QString::fromLatin1(t.cariFirmaTipleri); },
        {{QStringLiteral("0,2"), {ftSatis, ftSatisIade, ftAlinanSiparis, ftUretimSatis, ftUretimSatisIade,
                                  ftUretimAlinanSiparis, ftSevkiyatEmri, ftPCPOS, ftTeklif, ftSatisIrsaliyesi,
                                  ftProje, ftSatisIadeIrsaliyesi}},
         {QStringLiteral("1,2"), {ftAlis, ftAlisIade, ftVerilenSiparis, ftUretimAlis, ftUretimVerilenSiparis,
                                  ftAlisIrsaliyesi, ftAlisIadeIrsaliyesi}}},
        QString());
    // Here the default is true and the set lists the exceptions.
    ExpectSets<bool>("line rates", [](const TFaturaTypeTraits& t) { return t.lineRates; },
        {{false, {ftDepoHareket, ftDepoKabul, ftStokHareket}}}, true);
    ExpectSets<bool>("closable", [](const TFaturaTypeTraits& t) { return t.closable; },
        {{true, {ftSatis, ftAlis, ftSatisIade, ftAlisIade}}}, false);
    // Narrower than closable: the two returns can be closed but have no closing operation, so they
    // give -1 here and still have a closing kind, 2 or 3.
    ExpectSets<int>("closing operation", [](const TFaturaTypeTraits& t) { return t.kapatIslem; },
        {{0, {ftSatis}}, {1, {ftAlis}}}, -1);
    ExpectSets<int>("closing kind", [](const TFaturaTypeTraits& t) { return t.kapatBelgeTipi; },
        {{0, {ftSatis}}, {1, {ftAlis}}, {2, {ftSatisIade}}, {3, {ftAlisIade}}}, -1);
    // A received order starts with the purchase discounts and a given order with none, as stored documents expect.
    ExpectSets<DiscountSource>("new-line discounts", [](const TFaturaTypeTraits& t) { return t.discounts; },
        {{DiscountSource::Sale, {ftSatis, ftSatisIade, ftServis, ftBakim, ftUretimSatis, ftUretimSatisIade,
                                 ftUretimAlinanSiparis, ftSevkiyatEmri, ftPCPOS, ftUretimVerilenSiparis, ftTeklif,
                                 ftSatisIrsaliyesi, ftProje, ftIplikSatis, ftIplikSatisIade, ftSatisIadeIrsaliyesi}},
         {DiscountSource::Purchase, {ftAlis, ftAlisIade, ftAlinanSiparis, ftIplikAlis, ftIplikAlisIade, ftUretimAlis,
                                     ftAlisIrsaliyesi, ftAlisIadeIrsaliyesi}}},
        DiscountSource::None);
}

// Types whose operation needs no right although their window has a module.
const std::set<TFaturaType> kUncheckedTypes = {
    ftUretimeHammaddeCikisi, ftIplikAlis, ftIplikAlisIade, ftSevkiyatEmri, ftStokAcilis, ftPCPOS,
    ftUretimAlis, ftUretimVerilenSiparis, ftTeklif, ftProje, ftProjeRevize, ftStokHareket,
};

// Follows each type through its operation to a module and compares that with the module in the
// type's own row. ftSatis, for example, has operation 2, which leads to module 12. For the types
// in kUncheckedTypes the operation must lead nowhere: ftTeklif has 156, and IslemModulNo(156) is
// -1.
TEST(CatalogueAgreementTest, TypeOperationAndModuleAgree)
{
    for (const TFaturaTypeTraits& t : FaturaTypeTable()) {
        // For a document type 0 means no operation, but IslemModulNo(0) is 10, so without this
        // skip types such as ftFtNone would be compared with a module that is not theirs.
        if (t.islemNo == 0)
            continue;
        const int modul = IslemModulNo(t.islemNo);
        if (kUncheckedTypes.count(t.type))
            EXPECT_EQ(modul, -1) << t.name;
        else
            EXPECT_EQ(modul, t.modulNo) << t.name;
    }
}

TEST(CatalogueAgreementTest, ModuleMainTableIsTheHeaderTableOfItsType)
{
    std::set<int> modules;
    for (const TFaturaTypeTraits& t : FaturaTypeTable()) {
        if (t.modulNo < 0)
            continue;
        // insert reports false when the number is already in the set, so two types that claim one
        // module are caught here. The next test relies on this when it looks up a type by its
        // module.
        EXPECT_TRUE(modules.insert(t.modulNo).second) << "module " << t.modulNo << " twice";
        const QString table = ModulTableName(t.modulNo);
        // A module may have no main table although its type has a header table: module 16 has
        // none, while ftServis uses TBLSERVISBASLIK. Only a name that is given has to match.
        if (!table.isEmpty()) {
            EXPECT_EQ(table, FaturaHeaderTable(t.type)) << t.name;
        }
    }
    // Every document module with a header table is some type's, but the carpet purchase return.
    for (const TModulTraits& m : ModulTable()) {
        const QString table = QString::fromLatin1(m.tableName);
        // The BASLIK ending picks out the document modules. Tables such as TBLKASAHAREKET or
        // TBLCARIGIRIS belong to modules with no document type and are passed over.
        if (table.endsWith(QStringLiteral("BASLIK")) && m.modulNo != 64) {
            EXPECT_TRUE(modules.count(m.modulNo)) << m.modulNo;
        }
    }
}

// Goes the other way: from an operation to its module, then to the type that owns the module,
// whose own operation must be the one started from. Operation 157 gives module 72, which gives
// ftSatisIrsaliyesi, whose islemNo is 157 again.
TEST(CatalogueAgreementTest, OperationLeadsBackToTheTypeThatPrintsUnderIt)
{
    // The map keeps pointers into the table, so FaturaTypeTable() has to hand out lasting storage
    // and not a temporary.
    std::map<int, const TFaturaTypeTraits*> typeOfModule;
    for (const TFaturaTypeTraits& t : FaturaTypeTable())
        if (t.modulNo > 0)
            typeOfModule[t.modulNo] = &t;
    // The cash sales invoice prints as the sales invoice; the fabric kinds print under no operation.
    const std::map<int, int> printsAs = {{31, 2}, {174, 0}, {175, 0}, {176, 0}, {177, 0}};
    for (int islem = 0; islem <= kHighestIslemNo; ++islem) {
        // Operations without a module give -1, which is never a key because only positive modules
        // were stored. They are skipped together with modules that no document type owns, such as
        // 10 for operation 0.
        const auto type = typeOfModule.find(IslemModulNo(islem));
        if (type == typeOfModule.end())
            continue;
        const auto exception = printsAs.find(islem);
        // Operation 31 shows why the exceptions are needed: it leads to module 12 and so to
        // ftSatis, whose own operation is 2.
        EXPECT_EQ(type->second->islemNo, exception == printsAs.end() ? islem : exception->second) << islem;
    }
}

// Finance types mark a missing operation with -1, not with 0 as the document types do, because 0
// is the operation of ftCariCikis. A value past the end of the enum gives -1 as well.
TEST(FinansTypeTest, OperationModuleAndTablesAgree)
{
    const struct {
        TFinansType type;
        int islemNo;
    } cases[] = {
        {ftChNone, -1}, {ftCariGiris, 1}, {ftCariCikis, 0}, {ftCariGirisIade, 12}, {ftCariCikisIade, 11},
        {ftCariCikisTahsil, 16}, {ftCariGirisTahsil, 17}, {ftZimmet, 168}, {ftZimmetIade, 169},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinansTypeIslemNo(c.type), c.islemNo) << FinansTypeTraits(c.type).name;
    EXPECT_EQ(FinansTypeIslemNo(TFinansType(kFinansTypeCount)), -1);

    for (const TFinansTypeTraits& t : FinansTypeTable()) {
        // Using the type as an index must lead to a row of the same type, so the rows have to stay
        // in enum order.
        EXPECT_EQ(t.type, FinansTypeTable()[t.type].type);
        if (t.modulNo < 0)
            continue;
        // A full trace: ftCariGirisIade has operation 12, which leads to module 23 with the table
        // TBLCARIGIRISIADE, so its line table must be TBLCARIGIRISIADEDETAY. Types without a
        // module were skipped above, so their table names are not compared here.
        EXPECT_EQ(IslemModulNo(t.islemNo), t.modulNo) << t.name;
        EXPECT_EQ(ModulTableName(t.modulNo), QString::fromLatin1(t.headerTable)) << t.name;
        EXPECT_EQ(QString::fromLatin1(t.lineTable), QString::fromLatin1(t.headerTable) + QStringLiteral("DETAY"));
    }
}

// The numbers have gaps at 3 and 5. Those, and values outside 0 to 7, give an empty string, unlike
// ModulAdi, which answers with "Bilinmiyor".
TEST(CariTipiAdiTest, Captions)
{
    const std::map<int, QString> captions = {
        {0, QStringLiteral("Alıcı")},    {1, QStringLiteral("Satıcı")},       {2, QStringLiteral("Alıcı, Satıcı")},
        {4, QStringLiteral("Temsilci")}, {6, QStringLiteral("Fason Alınan")}, {7, QStringLiteral("Fason Verilen")},
    };
    for (int tip = -2; tip <= 10; ++tip) {
        const auto it = captions.find(tip);
        EXPECT_EQ(CariTipiAdi(tip), it == captions.end() ? QString() : it->second) << tip;
    }
}

}  // namespace
