/*
 * Holds the ribbon's layout as constant rows and turns them into the command lists that the main
 * windows use. Each row places one action in a tab and a group and may point to one of the
 * drop-down lists defined first. ZdRibbonTable converts the rows in order, and ZandrelRibbonTable
 * takes that result and edits it for its edition by tab title and action name. A change to a row
 * therefore reaches both tables, unless the edition replaces that very value afterwards.
 */
#include "framework/zdmain/ribbontable.h"

namespace zd {

namespace {

// Drop-down of cmdSatisFaturalari. The numbers leave gaps because kPurchaseLists draws on the same
// series: 0, 2, 6, 9 and 12 here, 1, 3, 10 and 13 there. They are not the tags of the rows for new
// documents: Satış İrsaliyeleri is 9 here, whereas cmdSatisIrsaliyesi carries 8 and 9 belongs to
// cmdAlisIrsaliyesi. Do not copy a number from one place to the other.
const QList<RibbonSubEntry> kSalesLists = {{QStringLiteral("Satış Faturaları"), 0},
                                           {QStringLiteral("Satış İade Faturaları"), 2},
                                           {QStringLiteral("Peşin Satış Faturaları"), 6},
                                           {QStringLiteral("Satış İrsaliyeleri"), 9},
                                           {QStringLiteral("Satış İade İrsaliyeleri"), 12}};
// Drop-down of cmdAlisFaturalari. Its first entry has the number 1, the same as the tag of the row
// that owns the list, just as the sales list and its row both start at 0.
const QList<RibbonSubEntry> kPurchaseLists = {{QStringLiteral("Alış Faturaları"), 1},
                                              {QStringLiteral("Alış İade Faturaları"), 3},
                                              {QStringLiteral("Alış İrsaliyeleri"), 10},
                                              {QStringLiteral("Alış İade İrsaliyeleri"), 13}};
// Here the numbers do agree with the rows for new documents in the group Banka İşlemleri:
// cmdBankaTahsilat is 0, cmdBankaHavaleGiris 2, cmdBankaVirman 6 and cmdYeniTakasBordrosu 7, each
// matching its old counterpart in this list.
const QList<RibbonSubEntry> kOldBankDocuments = {
    {QStringLiteral("Eski Banka Tahsilatları"), 0},    {QStringLiteral("Eski Bankadan Ödemeleri"), 1},
    {QStringLiteral("Eski Gelen Havaleler"), 2},       {QStringLiteral("Eski Giden Havaleler"), 3},
    {QStringLiteral("Eski Banka Nakit Girişleri"), 4}, {QStringLiteral("Eski Banka Nakit Çıkışları"), 5},
    {QStringLiteral("Eski Banka Virmanları"), 6},      {QStringLiteral("Eski Takas Bordroları"), 7}};
// Incoming and outgoing vouchers share the series 0 to 5 without overlap: 0, 2 and 3 in this list,
// 1, 4 and 5 in the next. A new entry in either needs a number that is free in both.
const QList<RibbonSubEntry> kOldIncoming = {{QStringLiteral("Eski Cari Giriş Bordroları"), 0},
                                            {QStringLiteral("Eski Cari Giriş İade Bordroları"), 2},
                                            {QStringLiteral("Eski Cari Giriş Tahsil Bordroları"), 3}};
const QList<RibbonSubEntry> kOldOutgoing = {{QStringLiteral("Eski Cari Çıkış Bordroları"), 1},
                                            {QStringLiteral("Eski Cari Çıkış İade Bordroları"), 4},
                                            {QStringLiteral("Eski Cari Çıkış Tahsil Bordroları"), 5}};
// Çekler, Senetler and VISAlar have the numbers 1, 2 and 3 both here and in kOwnDocuments, so a
// number alone does not tell the two lists apart; the owning action, cmdTumPortfoy or
// cmdSahsiEvraklar, has to be known as well.
const QList<RibbonSubEntry> kPortfolios = {{QStringLiteral("Tüm Portföyüm"), 0}, {QStringLiteral("Çekler"), 1},
                                           {QStringLiteral("Senetler"), 2},      {QStringLiteral("VISAlar"), 3},
                                           {QStringLiteral("Taksit Alacaklarım"), 4}, {QStringLiteral("Dekontlar"), 5}};
const QList<RibbonSubEntry> kOwnDocuments = {{QStringLiteral("Tüm Evraklarım"), 0},
                                             {QStringLiteral("Çekler"), 1},
                                             {QStringLiteral("Senetler"), 2},
                                             {QStringLiteral("VISAlar"), 3}};
// Hangs under cmdYaziciAyarlari, which stands on the Sevkiyat tab and so moves to the Ferunmak tab
// together with this list in ZandrelRibbonTable.
const QList<RibbonSubEntry> kPrintDesigns = {
    {QStringLiteral("Satış Faturası Dizayn"), 0}, {QStringLiteral("Sipariş Makbuzu"), 1},
    {QStringLiteral("Stok Çıkış Fişi"), 2},       {QStringLiteral("Fiş"), 3},
    {QStringLiteral("İrsaliye"), 4},              {QStringLiteral("Tahsilat Makbuzu"), 5}};

// One ribbon entry in a form that can be written as a plain table line. The rows are filled by
// position, so a new field belongs at the end with a default, as submenu has; a field put in the
// middle would shift the values of each row. The texts are plain char pointers that ZdRibbonTable
// reads as UTF-8, which the Turkish letters depend on.
struct Row {
    const char* tab;
    const char* group;
    // Not unique: cmdBankaNakitGiris, cmdBankaNakitCikis, cmdCariGiris and cmdCariCikis each stand
    // a second time on the Kasa tab, with the same caption, image and tag. TMainForm looks up some
    // actions by these exact strings, so renaming one here means renaming it there.
    const char* action;
    const char* caption;
    // The skin gallery has -1 and an empty caption; the other rows carry a non-negative number.
    int image;
    // Has a meaning only within the action's command group. The value 2, for example, stands on
    // cmdSatisIadeFaturasi, cmdBankalar and cmdKasaIslemTanimlari alike, and 0 also fills rows
    // that have nothing to choose.
    int tag;
    // Null for a row without a drop-down. The row keeps only the address of a list above, and
    // those lists are filled during static initialisation, so ZdRibbonTable must not be called
    // from the initialiser of a global in another source file.
    const QList<RibbonSubEntry>* submenu = nullptr;
};

// Pictures: the catalogue's picture of the command where it lists one, else a slot of
// the icon map that says what the command does.
const Row kRows[] = {
    {"Finansman", "Cari Kartlar", "cmdCariKartlarOzet", "Cari Kartlar (Özet)", 3, 5},
    {"Finansman", "Cari Kartlar", "cmdCariKartlar", "Cari Kartlar", 3, 0},
    {"Finansman", "Cari Kartlar", "cmdAliciCariKartlar", "Alıcı Cari Kartlar", 3, 1},
    {"Finansman", "Cari Kartlar", "cmdSaticiCariKartlar", "Satıcı Cari Kartlar", 3, 2},
    {"Finansman", "Cari Kartlar", "cmdCariKartListesi", "Cari Kartlar Listesi", 3, 0},
    {"Finansman", "Cari Kartlar", "cmdHesapOZeti", "Hesap Özeti", 3, 0},
    {"Finansman", "Cari Kartlar", "cmdCariVirman", "Cari Karta Virman", 32, 0},
    {"Finansman", "Cari Kartlar", "cmdCariVirmanListesi", "Cari Karta Virman Listesi", 32, 6},
    {"Finansman", "Cari Kartlar", "cmdCariGelirGider", "Cari Gelir/Gider", 32, 0},
    {"Finansman", "Cari Kartlar", "cmdCariUserfields", "Finansman Ek Alanlar", 31, 0},
    {"Finansman", "Cari Kartlar", "cmdCariUserTable", "Finansman Ek Tablo", 29, 0},
    {"Finansman", "Alış / Satış Protokolleri", "cmdSatisProtokolleri", "Ürün Satış Protokolleri", 55, 0},
    {"Finansman", "Alış / Satış Protokolleri", "cmdAlisProtokolleri", "Ürün Alış Protokolleri", 55, 1},
    {"Stok Kartları", "Stok Kartları", "cmdStokOzet", "Stok Kartları (Özet)", 7, 0},
    {"Stok Kartları", "Stok Kartları", "cmdStokKartlari", "Stok Kartları", 7, 1},
    {"Stok Kartları", "Stok Kartları", "cmdDemirbas", "Demirbaşlar", 7, 0},
    {"Stok Kartları", "Stok Kartları", "cmdStokUserFields", "Stok Ek Alanlar", 4, 1},
    {"Stok Kartları", "Stok Kartları", "cmdStokUserTable", "Stok Ek Tablo", 6, 1},
    {"Stok Kartları", "Stok Kartları", "cmdBayrakKodlari", "Bayrak Kodları", 41, 3},
    {"Stok Kartları", "Stok Kartları", "cmdStokListesi", "Stok Listesi", 7, 2},
    {"Stok Kartları", "Stok Kartları", "cmdStokEtiketYazdir", "Etiket Yazdır", 40, 5},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoHareket", "Depo Hareket Fişi", 15, 5},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoHareketFisleri", "Eski Depo Hareket Fişleri", 15, 5},
    {"Stok Kartları", "Stok İşlemleri", "cmdStokHareket", "Stok Hareket Fişi", 333, 14},
    {"Stok Kartları", "Stok İşlemleri", "cmdStokHareketFisleri", "Eski Stok Hareket Fişleri", 333, 11},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoKabul", "Depo Kabul Fişi", 14, 6},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoKabulFisleri", "Eski Depo Kabul Fişleri", 14, 7},
    {"Stok Kartları", "Stok İşlemleri", "cmdGonderiKabulAnaliz", "Depo Gönderim/Kabul Analizi", 18, 0},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoDurumAnalizi", "Depo Durum Analizi", 10, 0},
    {"Stok Kartları", "Stok İşlemleri", "cmdDepoDurum", "Depo Durumu", 10, 1},
    {"Stok Kartları", "Özel 1", "cmdStokMaliyetlendirma", "Stok Maliyetlendirme", 10, 0},
    {"Stok Kartları", "Özel 1", "cmdStokDeger", "Stok Değer Raporu", 10, 0},
    {"Personel", "Personel", "cmdPersonelOzet", "Personel (Özet)", 2, 0},
    {"Personel", "Personel", "cmdPersonel", "Personel", 2, 3},
    {"Personel", "Personel", "cmdPersonelUserFields", "Personel Ek Alanlar", 2, 2},
    {"Personel", "Personel", "cmdPersonelUSerTable", "Personel Ek Tablo", 2, 2},
    {"Personel", "Personel", "cmdPersonelCalisma", "Personel Çalışma Saatleri", 2, 0},
    {"Personel", "Personel", "cmdPersonelIzin", "Personel İzin", 149, 0},
    {"Personel", "Personel", "cmdRaporluPersonel", "Raporlu Personel", 265, 1},
    {"Personel", "Personel", "cmdPersonelBordro", "Bordro", 52, 2},
    {"Personel", "Personel Avans / Maaş", "cmdPersonelAvans", "Avans", 2, 3},
    {"Personel", "Personel Avans / Maaş", "cmdPersonelMaasBordrosu", "Maaş Bordrosu", 2, 4},
    {"Personel", "Personel Avans / Maaş", "cmdPersonelMaasOdeme", "Maaş Ödemesi", 2, 5},
    {"Siparişler", "Alınan Siparişler", "cmdAlinanSiparis", "Alınan Sipariş", 14, 0},
    {"Siparişler", "Alınan Siparişler", "cmdEskiAlinanSiparisler", "Eski Alınan Siparişler", 14, 2},
    {"Siparişler", "Alınan Siparişler", "cmdIhtiyacListesi", "İhtiyaç Listesi", 140, 0},
    {"Siparişler", "Alınan Siparişler", "cmdBekleyenAlinanSiparisler", "Bekleyen Siparişler", 14, 0},
    {"Siparişler", "Verilen Siparişler", "cmdVerilenSiparis", "Verilen Sipariş", 15, 1},
    {"Siparişler", "Verilen Siparişler", "cmdEskiVerilenSiparisler", "Eski Verilen Siparişler", 15, 3},
    {"Siparişler", "Verilen Siparişler", "cmdBekleyenVerilenSiparisler", "Bekleyen Siparişler", 15, 0},
    {"Siparişler", "Verilen Siparişler", "cmdSiparisBelgelendir", "Sipariş Belgelendir", 28, 0},
    {"Sevkiyat", "Terminal", "cmdPlasiyerler", "Depo Görevlileri", 2, 4},
    {"Sevkiyat", "Terminal", "cmdVeriHazirla", "Veri Hazırla", 45, 0},
    {"Sevkiyat", "Terminal", "cmdProgramYukle", "Programı Yükle", 17, 2},
    {"Sevkiyat", "Terminal", "cmdVeriGonder", "Veri Gönder", 66, 1},
    {"Sevkiyat", "Terminal", "cmdVerileriOku", "Verileri Oku", 67, 3},
    {"Sevkiyat", "Dizayn", "cmdYaziciAyarlari", "Yazıcı Ayarları", 40, 0, &kPrintDesigns},
    {"Sevkiyat", "Dizayn", "cmdDizaynYedekle", "Dizayn Yedekle", 10, 0},
    {"Sevkiyat", "Dizayn", "cmdDizaynYukle", "Dizayn Yükle", 9, 0},
    {"Faturalar", "Ürün Satışları", "cmdSatisFaturasi", "Satış Faturası", 246, 0},
    {"Faturalar", "Ürün Satışları", "cmdPesinSatisFaturasi", "Peşin Sat. Fat.", 246, 13},
    {"Faturalar", "Ürün Satışları", "cmdSatisIadeFaturasi", "Satış İade Faturası", 250, 2},
    {"Faturalar", "Ürün Satışları", "cmdSatisIrsaliyesi", "Satış İrsaliyesi", 246, 8},
    {"Faturalar", "Ürün Satışları", "cmdSatisIadeIrsaliyesi", "Satış İade İrsaliyesi", 246, 15},
    {"Faturalar", "Ürün Satışları", "cmdSatisFaturasiKapat", "Satış Faturası Kapat", 245, 0},
    {"Faturalar", "Ürün Alımları", "cmdAlisFaturasi", "Alış Faturası", 247, 1},
    {"Faturalar", "Ürün Alımları", "cmdAlisIadeFaturasi", "Alış İade Faturası", 250, 3},
    {"Faturalar", "Ürün Alımları", "cmdAlisIrsaliyesi", "Alış İrsaliyesi", 247, 9},
    {"Faturalar", "Ürün Alımları", "cmdAlisIadeIrsaliyesi", "Alış İade İrsaliyesi", 247, 16},
    {"Faturalar", "Ürün Alımları", "cmdAlisFaturasiKapat", "Alış Faturası Kapat", 245, 1},
    {"Faturalar", "Eski Faturalar", "cmdSatisFaturalari", "Satış Faturaları", 246, 0, &kSalesLists},
    {"Faturalar", "Eski Faturalar", "cmdAlisFaturalari", "Alış Faturaları", 247, 1, &kPurchaseLists},
    {"Faturalar", "Eski Faturalar", "cmdIrsaliyeFaturalastir", "İrsaliye Faturalaştır", 28, 10},
    {"Bankalar", "Bankalar", "cmdBankalar", "Bankalar", 8, 2},
    {"Bankalar", "Bankalar", "cmdBankaUserFields", "Banka Ek Alanlar", 8, 3},
    {"Bankalar", "Bankalar", "cmdBankaUserTable", "Banka Ek Tablo", 8, 3},
    {"Bankalar", "POS Cihazları", "cmdPosCihazlar", "POS Cihazlar", 141, 0},
    {"Bankalar", "POS Cihazları", "cmdPosTeslimEt", "POS Cihaz Teslim Et", 66, 1},
    {"Bankalar", "POS Cihazları", "cmdPosTeslimAl", "POS Cihaz Teslim Al", 67, 2},
    {"Bankalar", "Banka İşlemleri", "cmdBankaHavaleGiris", "Gelen Havale", 134, 2},
    {"Bankalar", "Banka İşlemleri", "cmdBankaHavaleCikis", "Giden Havale", 147, 3},
    {"Bankalar", "Banka İşlemleri", "cmdBankaNakitGiris", "Bankaya Yatırılan", 66, 4},
    {"Bankalar", "Banka İşlemleri", "cmdBankaNakitCikis", "Bankadan Çekilen", 67, 5},
    {"Bankalar", "Banka İşlemleri", "cmdBankaTahsilat", "Bankadan Tahsilat", 54, 0},
    {"Bankalar", "Banka İşlemleri", "cmdBankaOdeme", "Bankadan Ödeme", 62, 1},
    {"Bankalar", "Banka İşlemleri", "cmdYeniTakasBordrosu", "Yeni Takas Bordrosu", 61, 7},
    {"Bankalar", "Banka İşlemleri", "cmdBankaVirman", "Virman", 157, 6},
    {"Bankalar", "Banka İşlemleri", "cmdBankaGelirGider", "Banka Gelir/Gider", 161, 0},
    {"Bankalar", "Banka İşlemleri", "cmdEskiBankaHareketleri", "Eski Banka Hareketleri", 8, 0, &kOldBankDocuments},
    {"Ödeme / Tahsilatlar", "Cari Girişler", "cmdCariGiris", "Cari Giriş Bordrosu", 32, 0},
    {"Ödeme / Tahsilatlar", "Cari Girişler", "cmdCariGirisTahsil", "Cari Giriş Tahsil Bordrosu", 32, 2},
    {"Ödeme / Tahsilatlar", "Cari Girişler", "cmdCariGirisIade", "Cari Giriş İade Bordrosu", 32, 3},
    {"Ödeme / Tahsilatlar", "Cari Girişler", "cmdEskiCariGirisler", "Eski Cari Giriş Bordroları", 32, 0,
     &kOldIncoming},
    {"Ödeme / Tahsilatlar", "Cari Çıkışlar", "cmdCariCikis", "Cari Çıkış Bordrosu", 32, 1},
    {"Ödeme / Tahsilatlar", "Cari Çıkışlar", "cmdCariCikisTahsil", "Cari Çıkış Tahsil Bordrosu", 32, 4},
    {"Ödeme / Tahsilatlar", "Cari Çıkışlar", "cmdCariCikisIade", "Cari Çıkış İade Bordrosu", 32, 5},
    {"Ödeme / Tahsilatlar", "Cari Çıkışlar", "cmdEskiCariCikislar", "Eski Cari Çıkış Bordroları", 32, 1,
     &kOldOutgoing},
    {"Ödeme / Tahsilatlar", "Portföyler", "cmdTumEvraklarListesi", "Tüm Evraklar", 32, 0},
    {"Ödeme / Tahsilatlar", "Portföyler", "cmdTumPortfoy", "Tüm Portföyüm", 32, 0, &kPortfolios},
    {"Ödeme / Tahsilatlar", "Portföyler", "cmdSahsiEvraklar", "Tüm Evraklarım", 32, 0, &kOwnDocuments},
    {"Kasa", "Tanımlar", "cmdKasaTanim", "Kasa Tanımları", 24, 1},
    {"Kasa", "Tanımlar", "cmdKasaIslemTanimlari", "Kasa İşlemleri", 24, 2},
    {"Kasa", "İşlemler", "cmdKasaIslemleri", "Kasa Defterim", 24, 0},
    {"Kasa", "İşlemler", "cmdYeniKasaIslemi", "Yeni Kasa İşlemi", 24, 3},
    {"Kasa", "İşlemler", "cmdBankaNakitGiris", "Bankaya Yatırılan", 66, 4},
    {"Kasa", "İşlemler", "cmdBankaNakitCikis", "Bankadan Çekilen", 67, 5},
    {"Kasa", "İşlemler", "cmdCariGiris", "Cari Giriş Bordrosu", 32, 0},
    {"Kasa", "İşlemler", "cmdCariCikis", "Cari Çıkış Bordrosu", 32, 1},
    {"Araçlar", "Sabit Tanımlar", "cmdDepolar", "Depo Tanımları", 18, 0},
    {"Araçlar", "Sabit Tanımlar", "cmdStokGruplari", "Stok Grupları", 7, 0},
    {"Araçlar", "Sabit Tanımlar", "cmdCariKartGruplari", "Cari Kart Grupları", 3, 0},
    {"Araçlar", "Sabit Tanımlar", "cmdTevkifatOranlari", "KDV Tevkifat Oranları", 68, 0},
    {"Araçlar", "Sabit Tanımlar", "cmdRenkler", "Renkler", 122, 4},
    {"Araçlar", "Sabit Tanımlar", "cmdBedenler", "Bedenler", 110, 5},
    {"Araçlar", "Sabit Tanımlar", "cmdAmbalajlar", "Ambalajlar", 119, 6},
    {"Araçlar", "Sabit Tanımlar", "cmdStokHareketTanimlari", "Stok Hareket Tanımları", 333, 0},
    {"Araçlar", "Sabit Tanımlar", "cmdDovizler", "Çalışlan Döviz Tanımları", 8, 1},
    {"Araçlar", "Sabit Tanımlar", "cmdKurlar", "Günlük Kurlar", 8, 2},
    {"Araçlar", "Sabit Tanımlar", "cmdReadKur", "Kur Güncelle", 8, 3},
    {"Araçlar", "Komutlar", "cmdKomutlar", "Komutlar Listesi", 10, 0},
    {"Araçlar", "Komutlar", "cmdFavoriKomutlar", "Favori Komutlar", 10, 1},
    {"Araçlar", "Araçlar", "cmdIslemLog", "İşlemler Geçmişi", 33, 0},
    {"Araçlar", "Araçlar", "cmdQueryBuilder", "Sorgu Oluşturucu", 197, 0},
    {"Araçlar", "Araçlar", "cmdVeriKupu", "Veri Küpü", 213, 0},
    {"Araçlar", "Araçlar", "cmdDilDosyasi", "Dil Dosyası Oluştur", 88, 0},
    {"Araçlar", "Araçlar", "cmdVeriAktar", "Dışa Veri Aktar", 66, 0},
    {"Araçlar", "Araçlar", "cmdSablonCalistir", "Şablon Çalıştır", 67, 0},
    {"Araçlar", "Araçlar", "cmdRibbonSakla", "Ribbon Sakla", 10, 0},
    {"Araçlar", "Renkler", "SkinGallery", "", -1, 0},
    {"Toplu İşlemler", "Stok Toplu İşlemler", "cmdTopluStokGirisi", "Toplu Stok Girişi", 45, 0},
    {"Toplu İşlemler", "Stok Toplu İşlemler", "cmdTopluFiyatDegistir", "Toplu Stok Fiyat Değiştir", 309, 0},
    {"Toplu İşlemler", "Stok Toplu İşlemler", "cmdStokExportToText", "Dışarıya Stok Listesi Ver", 10, 4},
    {"Raporlar", "Raporlar", "cmdRaporlar", "Raporlar", 40, 0},
    {"Raporlar", "Raporlar", "cmdZEPO", "ZEPO", 40, 0},
    {"Raporlar", "Raporlar", "cmdViewUserReport", "Kullanıcı Raporu Çalıştır", 40, 0},
    {"Raporlar", "Raporlar", "cmdzdRaporDesign", "Rapor Dizayn", 40, 0},
};

// Linear search with an exact, case-sensitive match, so cmdPersonelUSerTable is found only with
// its odd capital S. For an action that occurs twice the first row wins: cmdCariGiris gives the
// row on the payments tab, not the one on the Kasa tab. The result is -1 when nothing matches.
qsizetype IndexOfAction(const QList<RibbonCommand>& table, const QString& action)
{
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table[i].action == action)
            return i;
    return -1;
}

}  // namespace

// Builds a new list on each call, so a caller may change its copy without touching the shared
// rows. Row order is kept, with the rows of a tab and of a group standing next to each other.
QList<RibbonCommand> ZdRibbonTable()
{
    QList<RibbonCommand> table;
    for (const Row& row : kRows)
        table << RibbonCommand{QString::fromUtf8(row.tab),     QString::fromUtf8(row.group),
                               QString::fromUtf8(row.action),  QString::fromUtf8(row.caption),
                               row.image,                      row.tag,
                               row.submenu ? *row.submenu : QList<RibbonSubEntry>()};
    return table;
}

// Derives the edition's table from the common one in four steps: rename a tab, recaption one row,
// add a row after it and drop another. One row comes and one goes, so both tables have the same
// length.
QList<RibbonCommand> ZandrelRibbonTable()
{
    QList<RibbonCommand> table = ZdRibbonTable();
    // Moves the eight Sevkiyat rows to the new title by changing the tab text alone; groups, tags
    // and positions stay. It has to run before the routes row is copied below, otherwise that row
    // would keep the old title and stand on a tab of its own.
    for (RibbonCommand& command : table)
        if (command.tab == QLatin1String("Sevkiyat"))
            command.tab = QStringLiteral("Ferunmak");
    // Used as an index without a test, so cmdPlasiyerler must stay in kRows. With the present rows
    // 51 entries come before it, which makes this 51.
    const qsizetype salesmen = IndexOfAction(table, QStringLiteral("cmdPlasiyerler"));
    table[salesmen].caption = QStringLiteral("Plasiyerler");
    // A copy, not a reference, since the insert below moves elements. It takes over the tab
    // Ferunmak, the group Terminal and the tag 4; only action, caption and image are replaced, so
    // the two rows are told apart by their action and not by their tag.
    RibbonCommand routes = table[salesmen];
    routes.action = QStringLiteral("cmdRootTanimlari");
    routes.caption = QStringLiteral("Root Tanımları");
    routes.image = 157;
    // Directly behind its model, which keeps the Terminal group unbroken: the new row takes index
    // 52 and cmdVeriHazirla moves from 52 to 53.
    table.insert(salesmen + 1, routes);
    // Searched only now because the insert has shifted the later rows by one. An index taken
    // before it would point at the preceding row, cmdViewUserReport, and remove that instead. As
    // with cmdPlasiyerler, the action must exist in kRows, because -1 is no valid position for
    // removeAt.
    table.removeAt(IndexOfAction(table, QStringLiteral("cmdzdRaporDesign")));
    return table;
}

}  // namespace zd
