#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "masterdata/registermasterdata.h"
#include "masterdata/sqlbase/dbsqls.h"

#include <gtest/gtest.h>

using namespace zd;

TEST(RegisterMasterData, TheMainWindowHandsOutStatementQueriesOnceRegistered)
{
    const MainWindowHooks saved = MainHooks();
    MainHooks().newSQLBase = nullptr;
    RegisterMasterData();
    ASSERT_TRUE(MainHooks().newSQLBase);
    const std::unique_ptr<QObject> sqlBase = MainHooks().newSQLBase();
    EXPECT_NE(qobject_cast<TSQLBase*>(sqlBase.get()), nullptr);
    for (const char* name : {"TdovizForm", "TDovizEditForm", "TreadKurForm", "TkullaniciAlanlarFrm", "TkullaniciTablofrm",
                             "TuserFieldsForm", "TuserTableListFrm"})
        EXPECT_TRUE(IsFormClassRegistered(QLatin1String(name))) << name;
    MainHooks() = saved;
}
