#include "masterdata/stock/registerstock.h"

#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/birimsec.h"
#include "masterdata/stock/stokedit.h"
#include "masterdata/stock/stokkartlar.h"
#include "masterdata/stock/stokozet.h"
#include "masterdata/stock/toplustok.h"
#include "masterdata/stock/yenistok.h"
#include "masterdata/stock/zddm.h"

namespace zd {

void RegisterStockPicker()
{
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
    OperationHooks().ShowTopluStok = [] {
        TtopluStokFrm form;
        Presenter().RunDialog(form);
    };
    MainHooks().createProductDM = [](TBaseDataModule&) { return std::unique_ptr<QObject>(std::make_unique<TzdDM>()); };
}

}  // namespace zd
