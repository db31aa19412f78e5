/*
 * Holds the two program-wide hook tables, each made empty on first use, and runs the load steps in
 * fixed order, skipping load hooks nobody has filled.
 */
#include "framework/mainwindow/mainwindowhooks.h"

#include "framework/core/tools.h"
#include "framework/messages/toolkittexts.h"

namespace zd {

MainWindowHooks& MainHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

ProgramLoadHooks& LoadHooks()
{
    static ProgramLoadHooks hooks;
    return hooks;
}

void SetUpProgramLoad()
{
    InstallToolkitTexts();
    if (LoadHooks().createRoutineLibrary)
        LoadHooks().createRoutineLibrary();
    SetMonthDaysOfThisYear();
    if (LoadHooks().bindDeviceTransfer)
        LoadHooks().bindDeviceTransfer();
}

}  // namespace zd
