#include "masterdata/registermasterdata.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/currency/dovizedit.h"
#include "masterdata/currency/dovizlist.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/currency/kurlarform.h"
#include "masterdata/currency/readkur.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/userdata/kullanicialanlar.h"
#include "masterdata/userdata/kullanicitablo.h"
#include "masterdata/userdata/userfieldsform.h"
#include "masterdata/userdata/usertablelist.h"

namespace zd {

void RegisterMasterData()
{
    RegisterFormClass<TdovizForm>(QStringLiteral("TdovizForm"));
    RegisterFormClass<TDovizEditForm>(QStringLiteral("TDovizEditForm"));
    RegisterFormClass<TreadKurForm>(QStringLiteral("TreadKurForm"));
    RegisterFormClass<TkurlarForm>(QStringLiteral("TkurlarForm"));
    ShowKurlarHook() = [](const QDate& tarih) {
        TkurlarForm form(MainForm());
        form.SetTarih(tarih);
        Presenter().RunDialog(form);
    };
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    RegisterFormClass<TkullaniciAlanlarFrm>(QStringLiteral("TkullaniciAlanlarFrm"));
    RegisterFormClass<TkullaniciTablofrm>(QStringLiteral("TkullaniciTablofrm"));
    RegisterFormClass<TuserFieldsForm>(QStringLiteral("TuserFieldsForm"));
    RegisterFormClass<TuserTableListFrm>(QStringLiteral("TuserTableListFrm"));
    FormHooks().showUserFieldDefs = ShowKullaniciAlanlari;
    FormHooks().showUserTableDefs = ShowKullaniciTablolari;
    FormHooks().showUserTableList = [](int modul, const QString&) { ShowUserTableList(modul); };
    OperationHooks().ShowUserFields = ShowUserFields;
    OperationHooks().ShowUserTableList = ShowUserTableList;
}

}  // namespace zd
