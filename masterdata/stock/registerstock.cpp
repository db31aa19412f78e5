/*
 * Connects the stock windows to the rest of the program through hooks and a register of form
 * classes, so that callers need not include these headers. RegisterStockPicker installs just the
 * unit picker, and RegisterStock calls it before adding the rest. The hooks hold plain functions
 * or lambdas without captures, so they depend on no object's lifetime.
 */
#include "masterdata/stock/registerstock.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/birimsec.h"
#include "masterdata/stock/depodurumfrm.h"
#include "masterdata/stock/etiketyazdir.h"
#include "masterdata/stock/gonderkabulfrm.h"
#include "masterdata/stock/satisfiyatguncelle.h"
#include "masterdata/stock/stokedit.h"
#include "masterdata/stock/stokkartlar.h"
#include "masterdata/stock/stokmaliyetfrm.h"
#include "masterdata/stock/stokozet.h"
#include "masterdata/stock/toplustok.h"
#include "masterdata/stock/yenistok.h"
#include "masterdata/stock/zddm.h"

namespace zd {
namespace {

// Runs a window that needs no arguments. The form lives on the stack for the length of the dialog,
// and each instance such as RunModal<TstokListesiFrm> is an ordinary function that can be assigned
// to a hook.
template <class T>
void RunModal()
{
    T form;
    Presenter().RunDialog(form);
}

}  // namespace

void RegisterStockPicker()
{
    // birimId, birimAdi and stok are references, so the picker's choice goes straight back to the
    // caller. A listeTipi of 1 selects the blfAlis list and any other value blfSatis.
    OperationHooks().SelectBirim = [](int fiyatGrubu, int stokId, int& birimId, QString& birimAdi, TSelectStok& stok,
                                      int listeTipi) {
        return SelectBirim(fiyatGrubu, stokId, birimId, birimAdi, stok, listeTipi == 1 ? blfAlis : blfSatis);
    };
}

void RegisterStock()
{
    RegisterStockPicker();
    RegisterFormClass<TstokKartEditDialog>(QStringLiteral("TstokKartEditDialog"));
    RegisterFormClass<TstokOzetFrm>(QStringLiteral("TstokOzetFrm"));
    RegisterFormClass<TstokKartlariFrm>(QStringLiteral("TstokKartlariFrm"));
    OperationHooks().EditStokKart = [](int kartNo, TEditType editType) { return EditStokKart(kartNo, editType); };
    OperationHooks().ShowYeniStok = [](const QString& barkod) { return ShowYeniStok(barkod); };
    OperationHooks().ShowTopluStok = RunModal<TtopluStokFrm>;
    OperationHooks().ShowTopluFiyatDegistir = RunModal<TtopluFiyatDegistirFrm>;
    OperationHooks().ShowDepoDurumuAnaliz = RunModal<TdepoDurumuAnalizFrm>;
    OperationHooks().ShowDepoDurumu = RunModal<TdepoDurumuFrm>;
    OperationHooks().ShowStokListesi = RunModal<TstokListesiFrm>;
    // RunModal does not fit here: the card list and invoice number have to be in the form before
    // it is shown, because its FormShow builds the work table from them.
    OperationHooks().ShowSatisFiyatGuncelle = [](const QString& kartNoList, int alFatKartNo) {
        TsatisFiyatGuncelleFrm form;
        form.FKartNoList = kartNoList;
        form.FAlFatKartNo = alFatKartNo;
        Presenter().RunDialog(form);
    };
    RegisterFormClass<TstokmaliyetFrm>(QStringLiteral("TstokmaliyetFrm"));
    RegisterFormClass<TdepoGonderKabulAnalizFrm>(QStringLiteral("TdepoGonderKabulAnalizFrm"));
    RegisterFormClass<TetiketYazdirfrm>(QStringLiteral("TetiketYazdirfrm"));
    // The new module is handed over as a unique_ptr, so the caller of the hook owns it. The data
    // module passed in is not used.
    MainHooks().createProductDM = [](TBaseDataModule&) { return std::unique_ptr<QObject>(std::make_unique<TzdDM>()); };
}

}  // namespace zd
