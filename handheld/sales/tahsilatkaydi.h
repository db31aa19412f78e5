#pragma once

#include "handheld/core/rootkaydi.h"
#include "handheld/sales/tahsilatsatiri.h"

#include <QString>
#include <functional>

namespace zd {

// Everything the save of one collection writes, as the collection dialog holds it.
struct CTahsilatKaydi {
    int acilisModu = 2;   // 0 view, 1 edit, 2 new
    int tahsilatModu = 0; // 0 normal, 1 assigned document, 2 old balance
    int tahsilatId = -1;  // the stored collection an edit replaces
    int evrakId = -1;     // ZIMMET.ID in mode 1, else the linked invoice
    bool rootDisi = false;
    QString musteriDbind; // the chosen customer
    QString unvan;
    QString tarih;        // "dd-MM-yyyy"
    QString aciklama;
    QString toplamMetni;  // the total as the dialog shows it
    CBelgeDoviz doviz;
    RootKaydi root;
    QList<TahsilatSatiri> satirlar;
};

// The sum of the lines in the collection's currency.
double TahsilatToplami(const CTahsilatKaydi& kayit);
// Undoes an edited collection, writes the header, the lines, the customer's or the assigned
// document's total, the route, log and visit rows; gives the new collection's ID. Runs inside
// the caller's transaction scope; a database error is thrown.
int KaydetTahsilat(CTahsilatKaydi kayit);
// The collection's visit row; without description only the route's address is told.
void WriteTahsilatZiyaret(const CTahsilatKaydi& kayit, bool aciklamali);

// What later parts of the program do after a collection was committed.
struct CTahsilatHooks {
    std::function<void(int tahsilatId)> makbuz; // the receipt
    std::function<void()> otomatikGonder;       // the automatic online send
};
CTahsilatHooks& TahsilatHooks();

} // namespace zd
