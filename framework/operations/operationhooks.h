#pragma once

#include "framework/commands/stdconst.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/operations/selectrecords.h"

#include <QString>
#include <functional>

namespace zd {

class TCommander;
class TcxTreeList;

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

    // Cards by ID (-1 a new one) in the edit mode given; true on OK.
    std::function<bool(int id, TEditType editType)> EditCariKart;
    std::function<bool(int id, TEditType editType)> EditStokKart;
    // The bank card of a KARTNO in the edit mode given; true on OK.
    std::function<bool(int kartNo, TEditType editType)> EditBankaKarti;
    // The unit-and-price picker of a stock card: price level (1 to 4), the card's KARTNO,
    // the unit (chosen before, then chosen) and its name, the chosen unit's prices, list
    // kind 0 sales / 1 purchase; true when a unit was chosen.
    std::function<bool(int fiyatGrubu, int stokId, int& birimId, QString& birimAdi, TSelectStok& stok, int listeTipi)>
        SelectBirim;
    // A barcode a document line does not know made into a new stock card with one unit;
    // true when it was added.
    std::function<bool(const QString& barkod)> ShowYeniStok;
    // The monthly account summary of a card number, under the caption given.
    std::function<void(int kartNo, const QString& caption)> ShowHesapDetay;
    // The credit-intelligence note of an account's card number.
    std::function<void(int kartNo)> ShowIstihbarat;
    // Invoice closing of the account: 0 sales, 1 purchase.
    std::function<void(int kind, const TSelectCari& cari)> ShowFaturaKapat;
    // The closings of one invoice: closing number 0 sales, 1 purchase, and its KARTNO.
    std::function<void(int kapatNo, int kartNo)> ShowKapatmaDetay;
    // The analyses of one account: stock bought and sold under a condition ("C.KARTNO = 5")
    // with its caption, and the profit made on the account's documents.
    std::function<void(const QString& condition, const QString& caption)> ShowCariStokIliskisi;
    std::function<void(int kartNo)> ShowFirmaBazliKarlilik;
    // The analyses of one stock card: the warehouse inventory under a condition
    // ("S.KARTNO = 5") of the kind given, and the price analysis of the card.
    std::function<void(const QString& condition, int kind)> ShowDepoEnvanter;
    std::function<void(int kartNo)> ShowFiatAnaliz;
    // The price analysis of the stocks of a list of ids or a select of them (a document's
    // lines); an empty list covers every stock.
    std::function<void(const QString& stokIdList)> ShowStokFiatAnaliziList;
    // A portfolio document by its ID for viewing; own: one the company issued.
    std::function<void(int evrakId, bool own)> ShowCekBilgi;
    std::function<void(int evrakId, bool own)> ShowSenetBilgi;
    std::function<void(int evrakId, bool own)> ShowVISABilgi;
    // The bank payment order of a bank (0: none) to an account.
    std::function<void(int bankaId, int kartNo)> ShowBankaOdemeTalimat;

    // Windows of the main window's commands.
    std::function<void()> ShowCariList;
    std::function<void()> ShowStokListesi;
    std::function<void()> ShowBayrakKodlari;
    std::function<void()> ShowDepoDurumu;
    std::function<void()> ShowDepoDurumuAnaliz;
    std::function<void()> ShowStokExportToText;
    std::function<void()> ShowStokDegerRaporu;
    std::function<void()> ShowTopluStok;
    std::function<void()> ShowTopluFiyatDegistir;
    // New first sale prices from cost and margin for the cards (KARTNO values joined by
    // ","; empty: every card), with the lines of a purchase invoice (-1: none).
    std::function<void(const QString& kartNoList, int alFatKartNo)> ShowSatisFiyatGuncelle;
    std::function<void()> ShowQueryBuilder;
    // 1 personnel leave, 0 personnel on sick leave.
    std::function<void(int kind)> ShowPersonelIzinRapor;
    std::function<void()> ShowPersonelMaasBordo;
    std::function<void()> ShowPersonelAvans;
    std::function<void()> ShowMaasOdeme;
    // 0 sales, 1 purchase protocols.
    std::function<void(int kind)> ShowProtokolList;
    // The extra fields and tables of a module: 1 accounts, 2 stock, 3 banks, 4 personnel.
    std::function<void(int modul)> ShowUserFields;
    std::function<void(int modul)> ShowUserTableList;
    std::function<void()> ShowPosTeslimEt;
    // The handheld print design of a kind (1 to 6).
    std::function<void(int kind)> ShowPrnDizayn;
    // The handheld data of the edition: prepared, sent to the device, read back.
    std::function<void(TTerminalAppType appType)> ShowVeriSabitleri;
    std::function<void(TTerminalAppType appType)> ShowTerminaleGonder;
    std::function<void()> ShowTerminaldenOku;
    // The command list of the table, and the same editing the favourites tree (true: saved).
    std::function<void(TCommander& commands)> ShowCommandList;
    std::function<bool(TCommander& commands, TcxTreeList& favourites)> ShowFavoriteCommands;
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
