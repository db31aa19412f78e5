#pragma once

#include "framework/operations/selectrecords.h"

namespace zd {

// What the document operations hand to a window they open: the document and voucher
// editors, the bank document editors and the lists of the finance and document
// subsystems implement it (each keeps what it needs).
class TIslemEditor {
public:
    virtual ~TIslemEditor() = default;
    // The operation's module (FModulID).
    virtual void SetIslemModul(int modul) = 0;
    // The chosen account (FCariKart).
    virtual void SetIslemCari(const TSelectCari& cari) { (void)cari; }
    // The document edited (FBelgeID).
    virtual void SetIslemBelge(int belgeId) { (void)belgeId; }
    // The chosen bank (FBanka).
    virtual void SetIslemBanka(const TSelectBanka& banka) { (void)banka; }
    // A list's kind: FListType, FHareketTip or FPortfoyType.
    virtual void SetIslemListe(int kind) { (void)kind; }
};

}  // namespace zd
