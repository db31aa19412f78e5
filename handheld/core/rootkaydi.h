#pragma once

#include <QString>

namespace zd {

// What the route step found for a new document, collection or visit; a saved collection or
// visit turns it into a row of ROOT.
struct RootKaydi {
    int CariID = -1;     // row ID in the customer table of FaturaTipi; -1: none chosen
    int FaturaTipi = 0;  // selects the customer table
    int KM = 0;          // the vehicle's kilometre reading
    int IslemID = 0;     // ID of the row the owner saved
    int AdresID = 0;     // ADRESID of the chosen delivery address, 0 when none
    QString Islem;       // "Satis", "Tahsilat" or "Ziyaret"
    QString Unvani;
    QString Adres;
    bool Yazilacak = false; // a ROOT row is written when the owner saves
};

} // namespace zd
