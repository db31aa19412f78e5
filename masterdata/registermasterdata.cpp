#include "masterdata/registermasterdata.h"

#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/sqlbase/dbsqls.h"

namespace zd {

void RegisterMasterData()
{
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
}

}  // namespace zd
