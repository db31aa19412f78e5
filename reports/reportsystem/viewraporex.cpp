/*
 * Shows a report through its stored layout: when the window is shown with a script name, the
 * script gets the filter, the layout is loaded into the data module's shared report, RaporLoad
 * adjusts it and the prepared pages go to the preview. LoadViewForm gets the first chance and
 * handles scripts with a form definition; otherwise LoadViewScript compiles the script file
 * itself. Both end in LoadAndPrepare, and a script that does not compile never gets that far.
 */
#include "reports/reportsystem/viewraporex.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/messages.h"
#include "platform/report/report.h"
#include "platform/script/script.h"
#include "reports/scripting/scriptform.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

namespace zd {

namespace {

void GiveFilter(Script& script, const QString& filter)
{
    // Both callers set these before compiling, so a script can use the names without declaring
    // them.
    script.SetVariable(QStringLiteral("FFilter"), ScriptValue(filter));
    script.SetVariable(QStringLiteral("READFILTERONLY"), ScriptValue(true));
}

}  // namespace

TviewRaporExFrm::TviewRaporExFrm(QWidget* parent)
    : TraporForm(parent), statusBar(new QStatusBar(this)), statusPanel(new QLabel(statusBar))
{
    setObjectName(QStringLiteral("viewRaporExFrm"));
    setWindowTitle(QStringLiteral("ZEPO - ZANDREL Rapor Sistemi"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    navBar()->hide();
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->addWidget(statusPanel, 1);
    layout()->addWidget(statusBar);
}

void TviewRaporExFrm::FormShow()
{
    TraporForm::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!FScriptName.isEmpty())
        LoadViewScript();
}

void TviewRaporExFrm::LoadViewScript()
{
    statusPanel->setText(FReportName);
    setWindowTitle(QStringLiteral("ZEPO - ") + QFileInfo(FReportName).fileName());
    // True ends the work here even when the form's script was missing or failed.
    if (LoadViewForm())
        return;
    Script script;
    InstallLibToScript(script, false);
    if (FAddScriptFunc)
        FAddScriptFunc(script);
    GiveFilter(script, FFilter);
    script.LoadFromFile(FScriptName);
    // A script that does not compile would otherwise leave an empty preview and no word.
    if (!script.Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return;
    }
    LoadAndPrepare(script);
}

bool TviewRaporExFrm::LoadViewForm()
{
    const QString definition = ScriptFormDefinition(FScriptName);
    if (definition.isEmpty())
        return false;
    const QString scriptFile = FileBeside(FScriptName, QStringLiteral(".ZDR"));
    const TakenScriptForm form = TakeScriptForm(definition);
    if (!scriptFile.isEmpty()) {
        Script& main = *form.main;
        LoadScriptFormScript(form, scriptFile);
        if (FAddScriptFunc)
            FAddScriptFunc(main);
        GiveFilter(main, FFilter);
        if (main.Compile())
            LoadAndPrepare(main);
        else
            ShowError(QStringLiteral("Hata"), main.FormErrorText());
    }
    // The script reads the form's controls; the form itself is never shown.
    ScriptFormSlot::Instance().Free();
    return true;
}

bool TviewRaporExFrm::LoadAndPrepare(Script& script)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    TReport& report = dm->report();
    // The report is shared, so what an earlier one left in it is removed first.
    report.Clear();
    dm->LoadReport(FReportName);
    // Only Failed stops here; a script without RaporLoad goes on and shows the layout as stored.
    if (script.Call(QStringLiteral("RaporLoad")) == ScriptCallResult::Failed) {
        ShowError(QStringLiteral("Hata"), script.WholeFileErrorText());
        return false;
    }
    AttachSharedReport();
    // A layout that does not prepare shows nothing; the engine has logged why.
    ShowInPreview(report.Prepare() ? &report : nullptr);
    // Also true when Prepare failed and the preview is empty.
    return true;
}

}  // namespace zd
