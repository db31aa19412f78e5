/*
 * Plugs the master data area into the program: one call gives the main window a factory for its
 * SQL base object and runs the registration of each part.
 */
#include "masterdata/registermasterdata.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/accounts/registeraccounts.h"
#include "masterdata/cards/registercards.h"
#include "masterdata/currency/registercurrency.h"
#include "masterdata/personnel/registerpersonnel.h"
#include "masterdata/pos/registerpos.h"
#include "masterdata/prices/registerprices.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/sqlbase/deletions.h"
#include "masterdata/stock/registerstock.h"
#include "masterdata/userdata/registeruserdata.h"

namespace zd {

void RegisterMasterData()
{
    // Nothing is created yet: the object is made when the hook is called, and the caller then owns
    // it.
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    RegisterDeletions();
    RegisterCurrency();
    RegisterUserData();
    RegisterAccounts();
    RegisterPrices();
    RegisterStock();
    RegisterPersonnel();
    RegisterCards();
    RegisterPos();
}

}  // namespace zd
