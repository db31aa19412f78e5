#include "handheld/core/featuregates.h"

#include "handheld/core/settings.h"

#include <initializer_list>

namespace zd {

namespace {

// Sets of MODULE values (0 to 5) as bit masks.
constexpr unsigned Values(std::initializer_list<int> values)
{
    unsigned mask = 0;
    for (int value : values)
        mask |= 1u << value;
    return mask;
}

constexpr unsigned kNone = 0;
constexpr unsigned kAll = Values({0, 1, 2, 3, 4, 5});
constexpr unsigned k1to5 = Values({1, 2, 3, 4, 5});
constexpr unsigned k2to5 = Values({2, 3, 4, 5});
constexpr unsigned k3to5 = Values({3, 4, 5});
constexpr unsigned kOnly4 = Values({4});

// The MODULE value behind the edition level (the swap of 2 and 3 undone).
int CurrentModule()
{
    return ModulSeviyesiOf(ProgramSettings().ModulSeviyesi);
}

bool Allows(unsigned values)
{
    return (values >> CurrentModule()) & 1u;
}

constexpr unsigned kMenu[] = {
    k2to5,                  // 0 Sayım
    k3to5,                  // 1 Depo Hareket Fişi
    k3to5,                  // 2 Talep Formu
    k3to5,                  // 3 Günlük Faaliyetler
    k3to5,                  // 4 Detaylı Faaliyet Satış Raporu
    k3to5,                  // 5 Detaylı Faaliyet Tahsilat Raporu
    k3to5,                  // 6 Plasiyer Raporu
    Values({3, 4}),         // 7 TOLK Plasiyer Raporu
    k3to5,                  // 8 Faaliyet Özeti
    k3to5,                  // 9 purchase invoices
    k1to5,                  // 10
    k2to5,                  // 11 sales waybills
    Values({2, 3, 4}),      // 12 Günü Geçen Ürünler
    Values({2, 3, 4}),      // 13 Kuponlar
    kAll,                   // 14 orders
    k2to5,                  // 15 off-route orders
    k2to5,                  // 16 off-route collections
    k2to5,                  // 17 old-document collections
    k2to5,                  // 18 expenses
    k2to5,                  // 19 visits
    k2to5,                  // 20 Geçmiş Bakiye Hareketleri
    k2to5,                  // 21 Yeni Cari Kart
    k2to5,                  // 22
};

// Columns of the dialog table: the document types that share a column.
enum TypeColumn { kSales, kReturnsAndWaybills, kStockIssue, kPurchase, kStockReceipt, kScrapAndCoupon, kTypeColumns };

struct DialogRow {
    unsigned byColumn[kTypeColumns];
};

const DialogRow kRow0_1_5 = {{k3to5, k3to5, k3to5, k3to5, k3to5, k2to5}};
const DialogRow kRow2_4 = {{k2to5, k2to5, k2to5, k2to5, k2to5, k2to5}};
const DialogRow kRow3 = {{k2to5, k2to5, k2to5, k3to5, k2to5, k2to5}};
const DialogRow kRow6 = {{kAll, kAll, kAll, kAll, kAll, k2to5}};
const DialogRow kRow7_8_10_11_12 = {{kAll, k1to5, kAll, k3to5, kAll, k2to5}};
const DialogRow kRow9_13 = {{kAll, k1to5, k1to5, k3to5, k1to5, k2to5}};

const DialogRow& RowOf(int code)
{
    switch (code) {
    case 0: case 1: case 5: return kRow0_1_5;
    case 2: case 4: return kRow2_4;
    case 3: return kRow3;
    case 6: return kRow6;
    case 9: case 13: return kRow9_13;
    default: return kRow7_8_10_11_12; // 7, 8, 10, 11, 12
    }
}

int ColumnOf(int documentType)
{
    switch (documentType) {
    case 0: case 8: case 9: return kSales;
    case 1: case 3: case 5: case 7: return kReturnsAndWaybills;
    case 2: return kStockIssue;
    case 4: return kPurchase;
    case 6: return kStockReceipt;
    case 12: case 13: return kScrapAndCoupon;
    default: return -1;
    }
}

// Codes 14 and above.
unsigned HighCodeValues(int documentType)
{
    switch (documentType) {
    case 1: case 5: return k1to5;
    case 4: return k3to5;
    case 12: case 13: return k2to5;
    default: return kNone; // 0, 8, 9, 3, 7, 2, 6
    }
}

} // namespace

bool IsMenuFeatureAllowed(int code)
{
    if (code < 0)
        return false;
    return Allows(code < int(std::size(kMenu)) ? kMenu[code] : kOnly4);
}

bool IsModulFeatureAllowed(int code, int documentType)
{
    if (code < 0 || documentType < 0)
        return false;
    if (documentType == 22)
        return true;
    if (code == 11 && documentType == 14)
        return true;
    const int column = ColumnOf(documentType);
    if (column < 0)
        return Allows(kOnly4);
    if (code >= 14)
        return Allows(HighCodeValues(documentType));
    return Allows(RowOf(code).byColumn[column]);
}

} // namespace zd
