/*
 * Keeps the program-wide table of operation routines, created empty on first use, and reports an
 * operation whose routine is absent.
 */
#include "framework/operations/operationhooks.h"

#include "framework/messages/messages.h"

namespace zd {

OperationRoutines& OperationHooks()
{
    static OperationRoutines hooks;
    return hooks;
}

void ShowNotInThisVersion(const QString& name)
{
    ShowErrorBox(QStringLiteral("İşlem Yapılamadı"), QStringLiteral("Bu işlem bu sürümde yok: ") + name);
}

}  // namespace zd
