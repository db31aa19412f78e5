/*
 * Builds the program's command catalogue: a tree of groups whose entries carry a tag, a name, a
 * caption, a description and a picture number. The builders name commands by tag, AddEntries
 * fetches the texts from one table, and an entry may override the picture, caption or description.
 * CreateCommands runs the builders with no parent, which makes their groups top-level; given a
 * parent, a builder hangs its group below it. Some commands stand in several groups, so a tag
 * identifies a command and not one place in the tree.
 */
#include "framework/zdmain/commandcatalogue.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zd {

namespace {

// One row of the text table, keyed by tag. The caption and description are defaults that an entry
// may replace; the name cannot be replaced, so it stays the same wherever the command stands.
struct Text {
    int tag;
    const char* name;
    const char* caption;
    const char* aciklama;
};

// By tag; the texts are the catalogue's own, slips and all.
const Text kTexts[] = {
    {0, "Odeme", "Cari Çıkış", "Yeni Cari Çıkış (Ödeme, Evrak Ciro) Bordrosu"},
    {1, "Tahsilat", "Cari Giriş", "Yeni Cari Giriş (Tahsilat) Bordrosu"},
    {2, "Satis", "Satış Faturası", "Yeni Satış Faturası"},
    {3, "Alis", "Alış Faturası", "Yeni Alış Faturası"},
    {4, "SatisIade", "Satış İade Faturası", "Yeni Satış İade Faturası"},
    {5, "AlisIade", "Alış İade Faturası", "Yeni Alış İade Faturası"},
    {6, "AlinanSiparis", "Yeni Alınan Sipariş", "Müşteriden Alınan Yeni Sipariş"},
    {7, "VerilenSiparis", "Yeni Verilen Sipariş", "Firmaya Verilen Yeni Sipariş"},
    {10, "DepoHareket", "Yeni Depo Hareket Fişi", "Bir Depodan Başka Bir Depoya Ürün Sevki"},
    {11, "OdemeIade", "Cari Çıkış İade", "Yeni Cari Çıkış İade Bordrosu"},
    {12, "TahsilatIade", "Cari Giriş İade", "Yeni Cari Giriş İade Bordrosu"},
    {13, "NakitGiris", "Nakit Giriş", "Kasadan Bankaya Nakit Girişi"},
    {14, "NakitCikis", "Nakit Çıkış", "Bankadan Kasaya Nakit Çıkışı"},
    {15, "KasaHareket", "Yeni Kasa İşlemi", "Yeni Kasa Giriş / Çıkış İşlemi"},
    {16, "OdemeTahsil", "Cari Çıkış Tahsilat", "Yeni Cari Çıkış Tahsilatı Bordrosu"},
    {17, "TahsilatTahsil", "Cari Giriş Tahsilat", "Yeni Cari Giriş Tahsilatı Bordrosu"},
    {18, "Kasalar", "Kasa Tanımları", "Yeni Kasa Girişi / Düzeltmeler"},
    {19, "KasaDefteri", "Günlük Kasa İşlemleri", "Günlük Kasa İşlemleri"},
    {20, "GelenHavale", "Gelen Havale", "Bankaya Gelen Havale"},
    {21, "GidenHavale", "Giden Havale", "Bankadan Giden Havale"},
    {22, "BankaTahsilat", "Bankadan Tahsilat", "Bankadan Tahsilat"},
    {23, "BankaOdeme", "Bankadan Ödeme", "Bankadan Ödeme"},
    {31, "PeşinSatis", "Peşin Satış Faturası", "Yeni Peşin Satış Faturası"},
    {33, "PersonelMaasBordrosu", "Personel Maaş Bordrosu", "Personel Maaş Bordrosu"},
    {34, "YeniCari", "Yeni Cari Kart", "Sisteme Yeni Bir Cari Kart Ekler"},
    {35, "CariKartlar", "Cari Kartlar Listesi", "Sistemede Kayıtlı Cari Kartlar"},
    {36, "YeniStok", "Yeni Stok Kartı", "Sisteme Yeni Bir Stok Kartı Ekler"},
    {37, "StokKartlari", "Stok Kartları Listesi", "Sistemede Kayıtlı Stok Kartları"},
    {38, "BayrakKodlar", "Bayrak Kod Tanımları", "Bayrak Kod (Tartılı Ürünler Tanım) Listesi "},
    {39, "DepoDurumu", "Depo Durumu", "Depodaki Ürünlerin Durumu"},
    {40, "Satislar", "Satış Faturaları", "Eski Satış Faturaları"},
    {41, "Alislar", "Alış Faturaları", "Eski Alış Faturaları"},
    {42, "SatisIadeler", "Satış İade Faturaları", "Eski Satış İade Faturaları"},
    {43, "AlisIadeler", "Alış İade Faturaları", "Eski Alış İade Faturaları"},
    {44, "TumEvraklar", "Tüm Evraklar Listesi", "Bugüne Kadar Alınan/Ciro Edilen Tüm Evraklar"},
    {45, "Portfoylerim", "Eldeki Tüm Evrak Portföyü", "Eldeki (Kullanılmamış, Bekleyen) Tüm Evraklar"},
    {46, "CekPortfoy", "Eldeki Çek Portföyü", "Eldeki (Kullanılmamış, Bekleyen) Çekler"},
    {47, "SenetPortfoy", "Eldeki Senet Portföyü", "Eldeki (Kullanılmamış, Bekleyen) Senetler"},
    {48, "VISAPortfoy", "Eldeki VİSA Portföyü", "Eldeki (Kullanılmamış, Bekleyen) VİSAlar"},
    {49, "TumSahsiEvraklar", "Tüm Şahsi Evraklar Listesi", "Bugüne Kadar Verilen Tüm Şahsi Evraklar"},
    {50, "SahsiCekler", "Şahsi Çekler", "Ödenmeyen, Vadesi Gelmemiş Şahsi Çekler"},
    {51, "SahsiSenetler", "Şahsi Senetler", "Ödenmeyen, Vadesi Gelmemiş Şahsi Senetler"},
    {52, "SahsiVISAlar", "Şahsi VİSAlar", "Ödenmeyen, Vadesi Gelmemiş Şahsi VİSAlar"},
    {66, "Cariler", "Cari Kartlar", "Sistemdeki Cari Kartlar Listesi"},
    {67, "Stoklar", "Stok Kartları", "Sistemdeki Stok Kartları"},
    {71, "Renkler", "Renkler", "Ürünlerde Kullanılan Renkler"},
    {72, "PersonelList", "Personel Listesi", "Personel Listesi"},
    {84, "KasaIslemler", "Kasa İşlem Tanımları", "Yeni Kasa İşlem Girişi / Düzeltmeler"},
    {87, "PersonelAvans", "Personel Avans", "Personel Avans Ödemesi"},
    {92, "BankaVirman", "Virman", "Banka Hesapları Arası Virman"},
    {95, "BankaKartlari", "Banka Kartları", "Bankaya Gelen Havale"},
    {96, "HesapOzeti", "Hesap Özeti", "Cari Kart Hesap Özeti"},
    {99, "EskiDepoHareket", "Eski Depo Hareket Fişleri", "Bir Depodan Başka Bir Depoya Ürün Sevk Edilen Eski Evraklar"},
    {100, "DepoAnaliz", "Depo Durum Analizi", "Depodaki Ürünlerin Depolara Göre Durumu"},
    {101, "DisaStok", "Dışarıya Stok Ver", "Depodaki Ürünlerin Dışarıya Aktarılması"},
    {106, "EskiTahsilat", "Eski Cari Giriş", "Eski Cari Giriş (Tahsilat) Bordrosu"},
    {107, "EskiOdeme", "Eski Cari Çıkış", "Eski Cari Çıkış (Ödeme, Evrak Ciro) Bordrosu"},
    {108, "EskiTahsilatIade", "Eski Cari Giriş İade", "Eski Cari Giriş İade Bordrosu"},
    {109, "EskiOdemeIade", "Eski Cari Çıkış İade", "Eski Cari Çıkış İade Bordrosu"},
    {110, "EskiTahsilatTahsil", "Eski Cari Giriş Tahsilat", "Eski Cari Giriş Tahsilatı Bordrosu"},
    {111, "EskiOdemeTahsil", "Eski Cari Çıkış Tahsilat", "Eski Cari Çıkış Tahsilatı Bordrosu"},
    {126, "Raporlar", "Raporlar", "İşlem Raporları"},
    {127, "KullaniciRaporu", "Kullanıcı Raporu Çalıştır", "Kullanıcının Dizayn Ettiği Raporu Çalıştır"},
    {128, "Depolar", "Depolar", "Depo Kartları"},
    {129, "Dovizler", "Döviz Tanımları", "Çalışılan Döviz Tanımları"},
    {130, "Kurlar", "Günlük Kurlar", "Günlük Kurlar"},
    {131, "Komutar", "Komutlar", "Komutlar Listesi"},
    {132, "FavoriKomutlar", "Sık Kullanılan Komutlar", "Sık Kullanılan Komutlar Listesi"},
    {133, "Gecmis", "İşlemler Geçmişi", "Yapılan İşlemler Geçmişi"},
    {134, "Sorgu", "Sorgu Oluşturucu", "Sorgu Oluşturucu"},
    {135, "Export", "Dışa Veri Aktar", "Program Verilerinin Dışa Aktarılması"},
    {136, "Import", "Dışarıdan Veri Al", "Dış Verinin Programa Aktarılması"},
    {148, "Secenekler", "Seçenekler", "Program Seçenekleri"},
    {153, "DepoKabul", "Yeni Depo Kabul Fişi", "Bir Depodan Gelen Ürünlerin Kabulü"},
    {154, "EskiDepoKabul", "Eski Depo Kabul Fişleri", "Bir Depodan Gelen Eski Evraklar"},
    {157, "SatisIrsaliye", "Satış İrsaliyesi", "Yeni Satış İade İrsaliyesi"},
    {158, "AlisIrsaliye", "Alış İrsaliyesi", "Yeni Alış İrsalyesi"},
    {159, "SatisIrsaliyeFatura", "Faturası Kesilmeyen Satı İrsaliyeleri", "Faturası Kesilmeyen Satış İrsaliyeleri"},
    {160, "AlisIrsaliyeFatura", "Faturası Kesilmeyen Alış İrsaliyeleri", "Faturası Kesilmeyen Alış İrsaliyeleri"},
    {163, "Takas", "Takas Bordrosu", "Takas Bordrosu"},
    {167, "CariVirman", "Cari Karta Virman", "Yeni Cari Karta Virman Bordrosu"},
    {184, "CariGelirGider", "Cari Karttan Gelir/Gider", "Cari Gelir/Gider"},
    {186, "CariVirmanList", "Cari Karta Virman Listesi", "Eski Cari Karta Virmanlar"},
    {187, "CariEkAlan", "Cari Kart Ek Alanlar", "Cari Kart Ek Alanlar"},
    {188, "CariEkTablo", "Cari Kart Ek Tablolar", "Cari Kart Ek Tablolar"},
    {189, "AlisProtokol", "Ürün Alış Protokolleri", "Ürün Alış Protokolleri"},
    {190, "SatisProtokol", "Ürün Satış Protokolleri", "Ürün Alış Protokolleri"},
    {191, "DemirBaslar", "Demirbaş Listesi", "Sistemede Kayıtlı Demirbaşlar"},
    {192, "DepoHareketAnaliz", "Depo Gönder/Kabul Et Analiz", "Depodan Sevkedilen / Kabul Edilen Ürünler Kontrolü"},
    {193, "StokMaliyet", "Stok Maliyetlendirme", "Aış Fiyatına Göre Stok Maliyetlendirme"},
    {194, "StokDeger", "Stok Değer Raporu", "Maliyetlerine Göre Eldeki Stokların Mali Değeri"},
    {195, "IrsaliyeFaturalastir", "İrsaliye Faturalaştır", "İrsaliye Faturalaştır"},
    {196, "PesinSatislar", "Peşin Satış Faturaları", "Eski Peşin Satış Faturaları"},
    {197, "EskiSatisIrsaliye", "Satış İrsaliyeleri", "Eski Satış İrsaliyeleri"},
    {198, "EskiAlisIrsaliye", "Alış İrsaliyeleri", "Eski Alış İrsaliyeleri"},
    {199, "Taksitler", "Taksit Alacakları", "Taksit Alackları"},
    {200, "Dekontlar", "Dekontlar", "Dekontlar"},
    {201, "EtiketYazdir", "Etiket Yazdir", "Etiket Yazdir"},
    {202, "StokEkAlan", "Stok Kartı Ek Alanlar", "Stok Kartı Ek Alanlar"},
    {203, "StokEkTablo", "Stok Kartı Ek Tablolar", "Stok Kartı Ek Tablolar"},
    {204, "PersonelEkAlan", "Personel Kartı Ek Alanlar", "Personel Kartı Ek Alanlar"},
    {205, "PersonelEkTablo", "Personel Kartı Ek Tablolar", "Personel Kartı Ek Tablolar"},
    {206, "PersonelMaasOdeme", "Personel Maaş Ödeme", "Personel Maaş Ödeme"},
    {207, "BankaEkAlan", "Banka Kartı Ek Alanlar", "Banka Kartı Ek Alanlar"},
    {208, "BankaEkTablo", "Banka Kartı Ek Tablolar", "Banka Kartı Ek Tablolar"},
    {209, "EskiGelenHavale", "Gelen Havale", "Bankaya Gelen Havale"},
    {210, "EskiGidenHavale", "Giden Havale", "Bankadan Giden Havale"},
    {211, "EskiNakitGiris", "Nakit Giriş", "Kasadan Bankaya Nakit Girişi"},
    {212, "EskiNakitCikis", "Nakit Çıkış", "Bankadan Kasaya Nakit Çıkışı"},
    {213, "EskiBankaTahsilat", "Bankadan Tahsilat", "Bankadan Tahsilat"},
    {214, "EskiBankaOdeme", "Bankadan Ödeme", "Bankadan Ödeme"},
    {215, "EskiTakas", "Takas Bordrosu", "Takas Bordrosu"},
    {216, "EskiBankaVirman", "Virman", "BankaHesapları Arası Virman"},
    {217, "ZEPO", "ZAndrel Rapor Sistemi", "ZAndrel Rapor Sistemi"},
    {218, "raporDizayn", "Rapor Dizayn", "Rapor Dizayn"},
    {219, "AlisKapat", "Alış Faturası Kapat", "Alış Faturası Kapat"},
    {220, "SatisKapat", "Satış Faturası Kapat", "Satış Faturası Kapat"},
    {221, "StokGruplar", "Stok Grupları", "Stok Grupları"},
    {222, "CariGruplar", "Cari Grupları", "Cari Grupları"},
    {223, "KDVTevkifat", "KDV Tevkifat Oranları", "KDV Tevkifat Oranları"},
    {224, "Bedenler", "Bedenler", "Ürün Bedenleri"},
    {225, "Ambalajlar", "Ambalajlar", "Ürün Ambalajlama Şekilleri"},
    {226, "KurGuncelle", "Kur Güncelle", "Merkez Bankasından Kur Güncelle"},
    {227, "veriKupu", "Veri Küpü", "Veri Küpü (Veri Analizi)"},
    {228, "EskiAlinanSiparis", "Eski Alınan Siparişler", "Müşteriden Alınan Sipariş Listesi"},
    {229, "BekleyenSiparisler", "Bekleyen Siparişler", "Bekleyen Siparişler"},
    {230, "IhtiyacListesi", "İhtiyaç Listesi", "Siparişleri Karşılamak İçin Gerekli Olan İhtiyaç Listesi"},
    {231, "EskiVerilenSiparis", "Eski Verilen Siparişler", "Firmaya Verilen Yeni Siparişler"},
    {232, "BekleyenVerilenSiparisler", "Bekleyen Siparişler", "Firmalarda Bekleyen Siparişler"},
    {233, "PersonelCalismaSaatleri", "Personel Çalışma Saatleri", "Personel Çalışma Saatleri"},
    {234, "CariOzet", "Cari Kartlar Özet", "Sistemdeki Cari Kartların Özet Listesi"},
    {235, "StokOzet", "Stok Kartları Özet", "Sistemdeki Stok Kartlarının Özet Listesi"},
    {236, "PersonelOzet", "Personel Listesi Özet", "Personel Listesi Özet"},
    {242, "SatisIAdeIrsaliye", "Satış İade İrsaliyesi", "Yeni Satış İade İrsaliyesi"},
    {243, "AlisIadeIrsaliye", "Alış İade İrsaliyesi", "Yeni Alış İade İrsalyesi"},
    {244, "EskiSatisIadeIrsaliye", "Satış İade İrsaliyeleri", "Eski Satış İade İrsaliyeleri"},
    {245, "EskiAlisIadeIrsaliye", "Alış İade İrsaliyeleri", "Eski Alış İade İrsaliyeleri"},
};

// Commands the type-ahead box offers but group popups leave out.
const int kOutOfGroupPopups[] = {67, 235, 36, 37, 191, 38, 202, 203, 72, 236, 204, 205, 95, 207, 208};

// Finds the row of a tag by a linear search that returns the first match, so a second row with the
// same tag would never be reached. The reference points into the static table and stays valid for
// the whole run.
const Text& TextOf(int tag)
{
    const auto it = std::find_if(std::begin(kTexts), std::end(kTexts), [tag](const Text& t) { return t.tag == tag; });
    // Reached when a builder lists a tag that has no row. The exception leaves through the
    // builder, so a new command needs its row in the table before it can be listed in a group.
    if (it == std::end(kTexts))
        throw std::logic_error("catalogue entry without texts");
    return *it;
}

// One entry: the group's picture unless given; a caption or description of its own where
// the same command stands a second time.
struct Entry {
    // The fields are filled by position, so an entry that wants its own caption has to give a
    // picture first, as in {13, 66, "Kasa Nakit Çıkışı"}.
    int tag;
    // Negative means not given, which leaves 0 usable as a picture number.
    int image = -1;
    // Null means the table's text. An empty string would count as given and show as empty.
    const char* caption = nullptr;
    const char* aciklama = nullptr;
};

// Appends the entries to the group in the order listed, filling whatever an entry leaves out from
// the text table or from the group. In a group with picture 3, {66} gets picture 3 and the table's
// caption, while {167, 32} gets picture 32.
void AddEntries(PCommandGroup group, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        const Text& text = TextOf(e.tag);
        // True when the tag is not in the list of exceptions: 38 is listed and gives false, 39 is
        // not and gives true. The test goes by tag alone, so a command is treated alike in every
        // group it stands in.
        const bool inSubMenu = std::find(std::begin(kOutOfGroupPopups), std::end(kOutOfGroupPopups), e.tag)
                            == std::end(kOutOfGroupPopups);
        // The table holds UTF-8 and even a name can contain a Turkish letter, as "PeşinSatis"
        // does, so name, caption and description are all decoded as UTF-8. Tag 99 is the single
        // command added with InTree off.
        group->Commands.AddCommand(QString::fromUtf8(text.name), QString::fromUtf8(e.caption ? e.caption : text.caption),
                                   e.tag, e.image >= 0 ? e.image : group->ImageIndex,
                                   QString::fromUtf8(e.aciklama ? e.aciklama : text.aciklama),
                                   /*InTree=*/e.tag != 99, true, true, inSubMenu);
    }
}

}  // namespace

// Creates a group below the parent, or at the top level of this commander when the parent is null.
// This is what lets the same builder serve both as a main group and as a branch of another one.
PCommandGroup TZdCommander::NewGroup(PCommandGroup parent, const QString& name, int image, const QString& aciklama,
                                     bool inSubMenu)
{
    if (parent)
        return parent->Groups.AddGroup(name, image, aciklama, inSubMenu);
    return AddGroup(name, image, aciklama, inSubMenu);
}

// Builds the "Cari Kartlar" group and hangs a complete "Cari Hareketler" branch below it.
PCommandGroup TZdCommander::AddCariCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Cari Kartlar"), 3, QStringLiteral("Cari Kart İşlemleri"));
    // Tag 184 stands here twice: first with picture 32 and the table's texts, then with picture
    // 161 and a caption and description of its own. The first five entries give no picture and
    // take the group's 3.
    AddEntries(group, {{66}, {234}, {34}, {35}, {96}, {167, 32}, {186, 32}, {184, 32}, {187, 31}, {188, 29},
                       {184, 161, "Cari Gelir Gider", "Cari Gelir / Gider Fişi"}, {189, 55}, {190, 55}});
    // Adds a second copy of the branch that CreateCommands also puts at the top level. A change in
    // that builder therefore shows in both places.
    AddFinansmanCommands(group);
    return group;
}

// Builds the stock group and its "Stok Hareketleri" branch. The branch is kept in a variable of
// its own because the caller gets the outer group back.
PCommandGroup TZdCommander::AddStokCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Stok Kartları"), 7, QStringLiteral("Stok Kart İşlemleri"));
    // The first six entries and 202 and 203 are on the list of commands left out of group popups;
    // 39, 100, 101, 201, 193 and 194 are not. The first five take the group's picture 7.
    AddEntries(group, {{67}, {235}, {36}, {37}, {191}, {38, 41}, {39, 10}, {100, 10}, {101, 10}, {202, 4}, {203, 6},
                       {201, 40}, {193, 10}, {194, 10}});
    PCommandGroup moves = NewGroup(group, QStringLiteral("Stok Hareketleri"), 333, QStringLiteral("Stok Hareketleri"));
    // Each entry brings its own picture, so the branch's 333 is not passed on to a command. Tag 99
    // is the one that AddEntries keeps out of the tree, although it is listed here like the
    // others.
    AddEntries(moves, {{10, 15}, {153, 14}, {192, 18}, {99, 15}, {154, 14}});
    return group;
}

// Builds the invoice group, nested up to three levels: "Faturalar", then "İrsaliyeler", then "Eski
// İrsaliyeler". Groups that need no further children are created right inside the AddEntries call.
PCommandGroup TZdCommander::AddFaturaCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Faturalar"), 255, QStringLiteral("Alım/Satım İşlemleri"));
    AddEntries(group, {{2, 246}, {31, 246}, {3, 247}});
    // The closing false is the group's own inSubMenu flag. It is separate from the flag AddEntries
    // works out for each command, so 220 and 219 are still added with theirs true.
    AddEntries(NewGroup(group, QStringLiteral("Fatura Kapat"), 245, QStringLiteral("fatura Kapat"), false),
               {{220, 245}, {219, 245}});
    AddEntries(NewGroup(group, QStringLiteral("İadeler"), 250, QStringLiteral("Alış/Satış İadeleri")),
               {{4, 250}, {5, 250}});
    // Kept in a variable because it takes both commands and a child group below.
    PCommandGroup waybills = NewGroup(group, QStringLiteral("İrsaliyeler"), 32, QStringLiteral("Alış/Satış İrsaliyeleri"));
    AddEntries(waybills, {{157, 246}, {242, 246}, {158, 247}, {243, 247}, {195, 28}, {159, 246}, {160, 247}});
    AddEntries(NewGroup(waybills, QStringLiteral("Eski İrsaliyeler"), 32, QStringLiteral("Eski Alış/Satış İrsaliyeleri"),
                        false),
               {{197, 28}, {244, 28}, {198, 28}, {245, 28}});
    // Pictures repeat those of the new documents: 246 for sales, 247 for purchases and 250 for
    // returns, so an old list can be matched to its kind by sight.
    AddEntries(NewGroup(group, QStringLiteral("Eski Faturalar"), 255, QStringLiteral("Eski Faturalar Listesi"), false),
               {{40, 246}, {196, 246}, {41, 247}, {42, 250}, {43, 250}});
    return group;
}

// Builds the order group, which has no commands of its own, just one branch for orders received
// and one for orders given.
PCommandGroup TZdCommander::AddSiparisCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Siparişler"), 10, QStringLiteral("Sipariş İşlemleri"));
    // The entries take the branch's picture 14 except for 230, which brings 140. The branch has an
    // empty description.
    AddEntries(NewGroup(group, QStringLiteral("Alınan Siparişler"), 14, QString()), {{6}, {228}, {229}, {230, 140}});
    // Tag 232 here and tag 229 above share the caption "Bekleyen Siparişler", so the branch and
    // the description are what tell them apart for the user.
    AddEntries(NewGroup(group, QStringLiteral("Verilen Siparişler"), 15, QString()), {{7}, {231}, {232}});
    return group;
}

// Builds the payments and collections group. It runs twice during CreateCommands, once below "Cari
// Kartlar" and once at the top level, so it must not assume that it has a parent.
PCommandGroup TZdCommander::AddFinansmanCommands(PCommandGroup parent)
{
    PCommandGroup group =
        NewGroup(parent, QStringLiteral("Cari Hareketler"), 32, QStringLiteral("Ödeme/Tahsilat İşlemleri"));
    // No entry here or in the three branches gives a picture, so all of them show the 32 of the
    // group they stand in.
    AddEntries(group, {{1}, {0}, {17}, {16}, {12}, {11}});
    AddEntries(NewGroup(group, QStringLiteral("Portföyler"), 32, QStringLiteral("Evrak (Çek, Senet, VİSA) Listeleri"),
                        false),
               {{44}, {45}, {46}, {47}, {48}, {199}, {200}});
    AddEntries(NewGroup(group, QStringLiteral("Şahsi Evraklar"), 32,
                        QStringLiteral("Şahsi Evrak (Çek, Senet, VİSA) Listeleri"), false),
               {{49}, {50}, {51}, {52}});
    // The old documents follow the order of the new ones above: 106 answers to 1, 107 to 0, 110 to
    // 17, 111 to 16, 108 to 12 and 109 to 11. Keep the two lists in step when one of them changes.
    AddEntries(NewGroup(group, QStringLiteral("Eski Evraklar"), 32,
                        QStringLiteral("Eski Evrak (Çek, Senet, VİSA) Listeleri"), false),
               {{106}, {107}, {110}, {111}, {108}, {109}});
    return group;
}

// Builds the staff group and its advance and salary branch, with picture 2 throughout.
PCommandGroup TZdCommander::AddPersonelCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Personel"), 2, QStringLiteral("Personel"));
    // All four of these commands are on the list left out of group popups, while the four in the
    // branch below are not.
    AddEntries(group, {{72}, {236}, {204}, {205}});
    AddEntries(NewGroup(group, QStringLiteral("Avans / Maaş"), 2, QStringLiteral("Personel Avans / Maaş İşlemleri")),
               {{233}, {87}, {33}, {206}});
    return group;
}

// Builds the bank group, with the current transactions directly in it and the earlier ones in a
// branch.
PCommandGroup TZdCommander::AddBankaCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Banka Kartları"), 8, QStringLiteral("Banka Kart İşlemleri"));
    AddEntries(group, {{95}, {207}, {208}, {20, 134}, {21, 147}, {13, 66}, {14, 67}, {22, 54}, {23, 62}, {163, 61},
                       {92, 157}});
    // Each old command has the picture and caption of its new counterpart: 209 and 20 both show
    // 134 and "Gelen Havale", 216 and 92 both show 157 and "Virman". Only the tag and the branch
    // separate them, so a mixed-up tag would not be noticed on screen.
    AddEntries(NewGroup(group, QStringLiteral("Eski İşlemler"), 8, QStringLiteral("Eski Baka İşlemleri"), false),
               {{209, 134}, {210, 147}, {211, 66}, {212, 67}, {213, 54}, {214, 62}, {215, 61}, {216, 157}});
    return group;
}

// Builds the cash group. Several of its commands also stand in the bank group or among the
// payments and collections.
PCommandGroup TZdCommander::AddKasaCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Kasa"), 24, QStringLiteral("Kasa İşlemleri"));
    // Tags 13 and 14 are worded from the bank's side in the table, so they get captions from the
    // till's side here: 13 moves cash from till to bank, which is "Nakit Giriş" for the bank and
    // "Kasa Nakit Çıkışı" for the till. The descriptions stay the table's. Tags 1 and 0 name
    // picture 32 to look as they do in "Cari Hareketler", since they would otherwise take this
    // group's 24.
    AddEntries(group, {{18}, {84}, {19}, {15}, {13, 66, "Kasa Nakit Çıkışı"}, {14, 67, "Kasa Nakit Girişi"}, {1, 32},
                       {0, 32}});
    return group;
}

// Builds the reports group, a flat list whose entries all take picture 40. Its first command, 126,
// has the same caption as the group itself.
PCommandGroup TZdCommander::AddRaporCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Raporlar"), 40, QStringLiteral("Raporlar"));
    AddEntries(group, {{126}, {217}, {127}, {218}});
    return group;
}

// Builds the tools group, a flat list of definitions, data transfer, history and options.
PCommandGroup TZdCommander::AddAracCommands(PCommandGroup parent)
{
    PCommandGroup group = NewGroup(parent, QStringLiteral("Araçlar"), 7, QStringLiteral("Araçlar"));
    // Every entry gives its own picture. The group lists 221 and 222 reuse 7 and 3, the pictures
    // of the stock and "Cari Kartlar" groups they belong with.
    AddEntries(group, {{128, 18}, {129, 8}, {130, 8}, {226, 8}, {221, 7}, {222, 3}, {223, 68}, {71, 122}, {224, 110},
                       {225, 119}, {131, 10}, {132, 10}, {135, 66}, {136, 67}, {133, 33}, {134, 197}, {227, 213},
                       {148, 18}});
    return group;
}

// Fills the commander with its top-level groups in the order of the calls. A missing text row
// makes one of the builders throw, and the groups added before that point remain.
void TZdCommander::CreateCommands()
{
    AddCariCommands(nullptr);
    AddStokCommands(nullptr);
    AddFaturaCommands(nullptr);
    AddSiparisCommands(nullptr);
    AddFinansmanCommands(nullptr);
    AddPersonelCommands(nullptr);
    AddBankaCommands(nullptr);
    AddKasaCommands(nullptr);
    AddRaporCommands(nullptr);
    AddAracCommands(nullptr);
}

}  // namespace zd
