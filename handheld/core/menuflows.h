#pragma once

#include "handheld/core/musterisecimi.h"
#include "handheld/core/rootkaydi.h"

#include <QString>
#include <functional>

namespace zd {

// The currency a new document or collection is entered in.
struct CBelgeDoviz {
    QString doviz = QStringLiteral("TL");
    double dolarKuru = 1.0;
    double euroKuru = 1.0;
};

// What the document entry dialog is opened with.
struct CBelgeIstegi {
    RootKaydi root;
    CBelgeDoviz doviz;
    int faturaTipi = 0;
    bool rootDisi = false;
    bool yeniMusteri = false; // a sale to a new customer
};

// What the collection dialog is opened with.
struct CTahsilatIstegi {
    RootKaydi root;
    CBelgeDoviz doviz;
    int tahsilatModu = 0; // 0 normal, 1 assigned document, 2 old balance
    bool rootDisi = false;
    int evrakId = -1;     // the assigned document (ZIMMET.ID) in mode 1
};

// The steps the main menu's flows are made of, each set by the library that builds it.
// A flow that reaches a step nobody has set raises std::logic_error.
struct CMenuFlowSteps {
    std::function<bool(RootKaydi&)> rootBilgileri;             // route step; false: cancelled
    std::function<bool(RootKaydi&)> rootMusteri;               // the route's customer question
    std::function<bool(int faturaTipi, CMusteriSecimi&)> musteriBul; // customer search 10008
    std::function<bool(CBelgeDoviz&)> belgeOzellikleri;        // currency and rates, dialog 10043
    std::function<bool(const RootKaydi&)> rafKontrol;          // shelf check; false: refused
    std::function<void(const CBelgeIstegi&)> belgeGirisi;      // document entry 10004
    std::function<void(const CTahsilatIstegi&)> tahsilatGirisi; // collection entry 10023
    // Customer picker 10028 in a mode (1: with assigned documents); gives the customer's DBIND.
    std::function<bool(int mode, QString& dbind)> musteriSecici;
    // Assigned documents 10034 of a customer; gives the chosen document's ID.
    std::function<bool(const QString& dbind, int& evrakId)> zimmetEvraklari;
};
CMenuFlowSteps& MenuFlowSteps();

// Currency step: "TL" at 1.0 and 1.0 unless the currency flag is on, then the document
// properties; false when they were cancelled.
bool SelectBelgeDoviz(CBelgeDoviz& doviz);
// Customer choice when the route gave none: false without a settings row; with SILME bit 16
// the customer search, false unless it gave a customer; otherwise goes on without one.
bool SelectMusteriForBelge(RootKaydi& root);

// The flows; each returns whether its entry dialog was run.
bool RunYeniBelge(int faturaTipi, bool rootDisi);
bool RunYeniCariSatisi();
bool RunYeniTahsilat(int tahsilatModu, bool rootDisi);
bool RunEskiEvrakTahsilati();

} // namespace zd
