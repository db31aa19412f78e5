/*
 * Plugs the scripting functions into the hook slots of program load, forms and main window, and
 * registers the import window's class by name.
 */
#include "reports/scripting/registerscripting.h"

#include "framework/forms/formhooks.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "reports/scripting/importdata.h"
#include "reports/scripting/scriptform.h"
#include "reports/scripting/zdfrxlibrary.h"

namespace zd {

void RegisterScripting()
{
    LoadHooks().createRoutineLibrary = CreateRoutineLibrary;
    FormHooks().showTemplateRunner = ShowTemplateRunner;
    FormHooks().executeTemplate = ExecuteTemplate;
    // The lambda turns the hook's two ints into QVariants. An int never makes a null QVariant, so
    // even 0 reaches the form's script as a declared variable.
    MainHooks().executeScriptForm = [](const QString& fileName, int first, int second) {
        return ExecuteScriptForm(fileName, first, second);
    };
    MainHooks().executeTemplateInThread = ExecuteTemplateInThread;
    RegisterFormClass<TimportDataFrm>(QStringLiteral("TimportDataFrm"));
}

}  // namespace zd
