#pragma once

#include "framework/core/islemler.h"
#include "framework/operations/selectrecords.h"

#include <QString>

namespace zd {

// For an operation number: which window creates, edits, lists or deletes its documents,
// and which right the user needs. Windows open by class name through the form-class
// registry, modally; routines of later subsystems through OperationHooks().
class TZdIslemler : public TIslemler {
public:
    bool YeniIslem(int islemNo) override;
    bool IslemDuzelt(int islemNo, int recordId, int cariKartNo) override;
    bool IslemSil(int islemNo, int recordId) override;

    // "Yetki Hatası": the user lacks the right of an operation.
    static void YetkiHatasi();
    // The account picker with the hosted account list's current row preselected.
    bool ReadCariId(TSelectCari& cariRec, const QString& fltr);
    bool ShowFaturaList(int islemNo);
    bool ShowFinansmanList(int islemNo);
    bool ShowBankaList(int islemNo);
    bool ShowPortfoy(int kind);
    bool ShowSahsiEvraklar(int kind);
    bool ShowTumEvraklar();
    void IrsaliyeFaturalastir();

private:
    bool HasRight(int islemNo, int bit);
    // The past-date rule of edits and deletes; false after the refusal was shown.
    bool DateAllowed(int islemNo, int recordId);
    bool NewVoucher(int islemNo, const QString& formClass);
    bool NewDocument(int islemNo, const QString& formClass);
    bool NewBankDocument(int islemNo, const QString& formClass);
    bool ChooseDocumentAccount(int islemNo, TSelectCari& cari);
    bool ShowList(int modul, int bit, const QString& formClass, int kind);
};

}  // namespace zd
