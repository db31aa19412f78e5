/*
 * Hangs the command-list dialog on the hooks: the plain list gets no favourites tree, while the
 * favourites call passes its tree and hands the dialog's result back.
 */
#include "framework/operations/registeroperations.h"

#include "framework/operations/komutlarlistesi.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/terminalcopy.h"

namespace zd {

void RegisterOperations()
{
    BindDeviceTransferAtLoad();
    OperationHooks().ShowCommandList = [](TCommander& commands) { ShowKomutlarListesi(commands, false, nullptr); };
    OperationHooks().ShowFavoriteCommands = [](TCommander& commands, TcxTreeList& favourites) {
        return ShowKomutlarListesi(commands, true, &favourites);
    };
}

}  // namespace zd
