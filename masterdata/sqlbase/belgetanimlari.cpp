/*
 * Maps an operation number to what deleting that document has to take back: the closing test, the
 * balance sign, the stock movement and the audit module. The rows sit in a constant array, and the
 * look-up hands out a copy of the matching one, so callers can't alter the table.
 */
#include "masterdata/sqlbase/belgetanimlari.h"

#include <array>

namespace zd {

namespace {

using S = BelgeSilmeTanimi::Stok;
// A kYok row skips the closing test altogether, while a kKapatan row is still tested, by its
// closing-document code alone.
constexpr int kYok = BelgeSilmeTanimi::kKapatmaYok;
constexpr int kKapatan = BelgeSilmeTanimi::kSadeceKapatan;

// The fabric weaving receipt (175) takes back what the document editor posts: its amount
// as a debit and its lines as receipts.
const std::array<BelgeSilmeTanimi, 27> kTanimlar = {{
    {2, "SATFAT", "Satış Faturası", 0, 0, -1, S::CikanEksi, 12},
    {31, "SATFAT", "Perakende Satış Faturası", 0, 0, 0, S::CikanEksi, 12},
    {3, "ALFAT", "Alış Faturası", 1, 1, +1, S::GirenEksi, 13},
    {4, "SATFATIADE", "Satış İade Faturası", kKapatan, 2, +1, S::CikanArti, 14},
    {5, "ALFATIADE", "Alış İade Faturası", kKapatan, 3, -1, S::GirenArti, 15},
    {24, "URETIMSATFAT", "Halı Satış Faturası", 2, 6, -1, S::Yok, 46},
    {25, "URETIMSATFATIADE", "Halı Satış İade Faturası", kKapatan, 7, +1, S::Yok, 47},
    {54, "IPLIKALFAT", "İplik Alış Faturası", kKapatan, 8, +1, S::GirenEksi, 57},
    {55, "IPLIKALFATIADE", "İplik Alış İade Faturası", kKapatan, 9, -1, S::GirenArti, 58},
    {63, "URETIMALFAT", "Halı Alış Faturası", 3, 10, +1, S::Yok, 63},
    {172, "IPLIKSATFAT", "İplik Satış Faturası", kKapatan, 8, -1, S::CikanEksi, 85},
    {173, "IPLIKSATFATIADE", "İplik Satış İade Faturası", kKapatan, 9, +1, S::CikanArti, 86},
    {174, "KUMASDOKUMACIKIS", "Kumaş Dokuma Çıkış", kYok, -1, 0, S::GirenArti, 87},
    {175, "KUMASDOKUMAGIRIS", "Kumaş Dokuma Giriş", kYok, -1, -1, S::GirenEksi, 88},
    {241, "STOKHAREKET", "Stok Hareketi", kYok, -1, 0, S::GirisTipineGore, 110},
    {10, "DEPOHAREKET", "Depo Hareketi", kYok, -1, 0, S::Yok, 18, true},
    {6, "ALSIP", "Alınan Sipariş", kYok, -1, 0, S::Yok, 43, true},
    {7, "VERSIP", "Verilen Sipariş", kYok, -1, 0, S::Yok, 44, true},
    {26, "URETIMALSIP", "Halı Alınan Sipariş", kYok, -1, 0, S::Yok, 48, true},
    {56, "SEVKIYATEMRI", "Halı Sevkiyat Emri", kYok, -1, 0, S::Yok, 59, true},
    {89, "URETIMVERSIP", "Halı Verilen Sipariş", kYok, -1, 0, S::Yok, 68, true},
    {153, "DEPOKABUL", "Depo Kabul", kYok, -1, 0, S::Yok, 70, true},
    {156, "TEKLIF", "Teklif", kYok, -1, 0, S::Yok, 71, true},
    {157, "SATIRS", "Satış İrsaliyesi", kYok, -1, 0, S::Yok, -1, true},
    {158, "ALIRS", "Alış İrsaliyesi", kYok, -1, 0, S::Yok, -1, true},
    {242, "SATIRSIADE", "Satış İade İrsaliyesi", kYok, -1, 0, S::Yok, -1, true},
    {243, "ALIRSIADE", "Alış İade İrsaliyesi", kYok, -1, 0, S::Yok, -1, true},
}};

}  // namespace

// Searches from the top; each operation number occurs once, so the first match is the only one.
// For example, 4 gives the key SATFATIADE, hence TBLSATFATIADEBASLIK, with closing code 2 and
// balance +1. A number not in the table, such as 0, gives nullopt. The copy's text pointers refer
// to string literals and stay valid.
std::optional<BelgeSilmeTanimi> BelgeSilmeTanimiOf(int islem)
{
    for (const BelgeSilmeTanimi& tanim : kTanimlar)
        if (tanim.islem == islem)
            return tanim;
    return std::nullopt;
}

}  // namespace zd
