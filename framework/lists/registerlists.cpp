/*
 * Connects the main window's hooks to the list windows and log viewers, so that the main window
 * can use them through plain QWidget references.
 */
#include "framework/lists/registerlists.h"

#include "framework/forms/listbaseform.h"
#include "framework/lists/logviewers.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd {

namespace {

constexpr int kCariModul = 1;
constexpr int kBankaModul = 3;

// Returns the ID field, not the KARTNO, and 0 when there is no answer: another kind of window,
// another module, or no open rows. A list of module 1 asked for Banka gives 0, as 1 is not 3.
int HostedCurrentId(QWidget& hosted, HostedListKind kind)
{
    auto* list = qobject_cast<TlistBaseForm*>(&hosted);
    if (!list || list->ModulID() != (kind == HostedListKind::Cari ? kCariModul : kBankaModul))
        return 0;
    TDataSet* rows = list->mainDS;
    if (!rows || !rows->Active() || rows->IsEmpty())
        return 0;
    TField* id = rows->FindField(QStringLiteral("ID"));
    return id ? id->AsInteger() : 0;
}

}  // namespace

void RegisterLists()
{
    MainWindowHooks& hooks = MainHooks();
    hooks.giveListModule = [](QWidget& form, int modul) {
        // Only a list still at -1 takes the number; one that has its module keeps it.
        if (auto* list = qobject_cast<TlistBaseForm*>(&form); list && list->ModulID() == -1)
            list->SetModulID(modul);
    };
    hooks.refreshHostedList = [](QWidget& form) {
        if (auto* list = qobject_cast<TlistBaseForm*>(&form))
            list->ReFreshTables();
    };
    hooks.hostedListCurrentId = HostedCurrentId;
    hooks.showModuleLog = ShowIslemLog;
    hooks.showRecordLog = ShowLogView;
}

}  // namespace zd
