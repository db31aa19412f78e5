/*
 * Builds the main menu's popups as trees of CMenuItem values written out in code. MenuResource
 * picks a popup by its id, and Item and Popup put the nodes together, so a submenu is just a Popup
 * nested in another's list. Each call builds a new tree and nothing is shared, so a caller may
 * keep or change its copy. HasMenuResource answers from the id alone, without building anything.
 */
#include "handheld/core/menuresources.h"

namespace zd {

namespace {

CMenuItem Item(int command, const char* text)
{
    // The texts hold Turkish letters as UTF-8 bytes, so they must be decoded as UTF-8; a Latin-1
    // conversion would garble them.
    return {command, QString::fromUtf8(text), {}};
}

CMenuItem Popup(const char* text, QList<CMenuItem> items)
{
    // Command 0 is what marks a node as a submenu, so no real item may use it.
    return {0, QString::fromUtf8(text), std::move(items)};
}

CMenuItem Raporlar()
{
    return Popup("Raporlar", {
        Popup("Online", {Item(2149, "Bilgileri Gönder"), Item(2150, "Bilgileri Oku")}),
        Popup("Müşteriler", {Item(32820, "Müşteriler"), Item(2151, "Geçmiş Bakiye Hareketleri"),
                             Item(32835, "Yeni Cari Kart"), Item(32837, "Yeni Cari Kart Satışı")}),
        Popup("Yüklemeler", {Item(32776, "Sayım"), Item(32777, "Depo Hareket Fişi"),
                             Item(32826, "Yükleme İrsaliyesi"), Item(32832, "Yükleme İrsaliyeleri"),
                             Item(32828, "Yük Teslim Fişi"), Item(32778, "Talep Formu")}),
        Popup("Faaliyetler", {Item(32779, "Günlük Faaliyetler"), Item(32780, "Detaylı Faaliyet Satış Raporu"),
                              Item(32781, "Detaylı Faaliyet Tahsilat Raporu"), Item(32782, "Plasiyer Raporu"),
                              Item(32783, "TOLK Plasiyer Raporu"), Item(32784, "Faaliyet Özeti")}),
        Popup("Faturalar", {Item(32801, "Satış Raporları"), Item(32802, "Stok Çıkış Fişleri"),
                            Item(32787, "Alış Faturaları"), Item(32804, "Satıştan İade Faturaları"),
                            Item(32789, "Satış İrsaliyeleri"), Item(32790, "Günü Geçen Ürünler"),
                            Item(32791, "Kuponlar")}),
        Popup("Siparişler", {Item(32822, "Normal Siparişler Listesi"), Item(32793, "Root Dışı Siparişler")}),
        Popup("Tahsilatlar", {Item(10288, "Normal Tahsilatlar"), Item(32830, "Eski Bakiye Tahsilatları"),
                              Item(32795, "Root Dışı Tahsilatlar"), Item(32796, "Eski Evrak Tahsilatları")}),
        Popup("Stok Raporları", {Item(2153, "Yükleme Raporu"), Item(32800, "Araç Envanteri"),
                                 Item(32825, "Ürün İade Raporları")}),
        Item(2152, "Döviz Kurları"),
        Item(32797, "Harcama Raporları"),
        Item(32823, "Ziyaretler"),
    });
}

} // namespace

// The command numbers in these lists are what a chosen item is known by; changing a text is
// harmless to them, changing a number is not.
CMenuItem MenuResource(int id)
{
    switch (id) {
    case kMenuRaporlar:
        return Raporlar();
    case kMenuSatis:
        return Popup("Satış", {Item(10283, "Satış Faturası"), Item(32805, "Alış Faturası"),
                               Item(32811, "İade Faturası"), Item(32821, "Stok Çıkış Fişi"),
                               Item(32807, "Satış İrsaliyesi"), Item(32808, "Günü Geçen Ürünler"),
                               Item(32809, "Kuponlar")});
    case kMenuSiparis:
        return Popup("Sipariş", {Item(32813, "Normal Sipariş"), Item(32814, "Root Dışı Sipariş")});
    case kMenuTahsilat:
        return Popup("Tahsilat", {Item(32815, "Normal Tahsilat"), Item(32829, "Eski Bakiye Tahsilatı"),
                                  Item(32816, "Root Dışı Tahsilat"), Item(32817, "Eski Evrak Tahsilatı")});
    default:
        // An unknown id gives command 0 with no text and no items, which differs from a real popup
        // only by its empty list.
        return {};
    }
}

bool HasMenuResource(int id)
{
    // The range test works because the four ids run without a gap from 2135 to 2138. A menu with
    // an id outside that run needs this test changed as well as a new case in MenuResource.
    return id >= kMenuRaporlar && id <= kMenuTahsilat;
}

} // namespace zd
