#pragma once

#include "framework/operations/selectrecords.h"

#include <QString>
#include <functional>

namespace zd {

// The routines of later subsystems the document operations call by name, each filled by
// the register function of the library that builds it. An empty one makes its
// operation answer "Bu işlem bu sürümde yok".
struct OperationRoutines {
    // Voucher editors by document number, with the voucher's account; true on OK.
    std::function<bool(int id, const TSelectCari& cari)> EditCariCikis;
    std::function<bool(int id, const TSelectCari& cari)> EditCariGiris;
    std::function<bool(int id, const TSelectCari& cari)> EditOdemeIade;
    std::function<bool(int id, const TSelectCari& cari)> EditTahsilatIade;
    std::function<bool(int id, const TSelectCari& cari)> EditOdemeTahsilat;
    std::function<bool(int id, const TSelectCari& cari)> EditTahsilatTahsil;
    std::function<bool(int id, const TSelectCari& cari)> EditCariKartVirman;
    // By row ID; -1 a new one.
    std::function<bool(int id)> EditKasaHareket;
    std::function<bool(int id)> EditCariGelirGider;

    // Deleting routines: they refuse documents in use, ask where they do, undo the
    // document's effects and answer whether they deleted.
    std::function<bool(int id)> DeleteCariCikis;
    std::function<bool(int id)> DeleteCariGiris;
    std::function<bool(int id)> DeleteCariCikisIade;
    std::function<bool(int id)> DeleteCariGirisIade;
    std::function<bool(int id)> DeleteCariCikisTahsilat;
    std::function<bool(int id)> DeleteCariGirisTahsil;
    std::function<bool(int id)> DeleteCariVirman;
    std::function<bool(int id)> DeletePersonelHareket;
    std::function<bool(int id, int islemNo)> DeleteBelge;
    std::function<bool(int islemNo, int id)> DeleteBankaHareket;

    // The document list of a module for an operation.
    std::function<void(int modul, int islemNo)> OpenFaturaListForm;
};

OperationRoutines& OperationHooks();

// "İşlem Yapılamadı" / "Bu işlem bu sürümde yok: " + the name, logged.
void ShowNotInThisVersion(const QString& name);

// Calls the routine when it is there; otherwise the message above and false.
template <class Routine, class... Args>
bool CallRoutine(const Routine& routine, const char* name, Args&&... args)
{
    if (!routine) {
        ShowNotInThisVersion(QString::fromLatin1(name));
        return false;
    }
    if constexpr (std::is_void_v<decltype(routine(std::forward<Args>(args)...))>) {
        routine(std::forward<Args>(args)...);
        return true;
    } else {
        return routine(std::forward<Args>(args)...);
    }
}

}  // namespace zd
