/*
 * Runs report scripts and shows their results as tabs holding a grid, pivot or chart. A menu
 * command leads through RunRapor to a filter form or a plain script, whose calls come back through
 * Dispatch and add or change pages. FRaporPageList and the tabs of raporPage run in parallel: the
 * same index means the same page, and FrontPage rests on that. The toolbar commands ask the front
 * page's script for a select, filter or layout file through CallReportFunction. FCurrentCommand
 * names the report that new pages belong to, so it is set before a script can create one.
 */
#include "reports/reportsystem/raporex.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/presenter.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "framework/messages/messages.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"
#include "platform/ui/dbchart.h"
#include "platform/ui/verticalgrid.h"
#include "reports/analysis/fieldlist.h"
#include "reports/querybuilder/queryreport.h"
#include "reports/reportsystem/findfilter.h"
#include "reports/reportsystem/linetotal.h"
#include "reports/reportsystem/pagequery.h"
#include "reports/reportsystem/pivotdata.h"
#include "reports/reportsystem/raporchart.h"
#include "reports/reportsystem/raporfolder.h"
#include "reports/reportsystem/viewraporex.h"
#include "reports/scripting/scriptform.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Posted after a page is added: the front table view's columns are fitted once it has its size.
const QEvent::Type kRefitColumns = QEvent::Type(QEvent::User + 1);
// Milliseconds between the refit event and the fitting of the columns.
constexpr int kRefitDelayMs = 300;
// Also the least width asked for the grid beside the panel.
constexpr int kFindPanelWidth = 300;

// The signatures a report script can call, besides the chart routines. Each needs a branch in
// Dispatch under its upper-case name: a name without one would compile and then do nothing when
// called.
constexpr const char* kDeclarations[] = {
    "procedure CreateReport(Filter, SQL, Fields, Captions: String; Tip: Integer);",
    "procedure SetReportData(Filter, SQL: String);",
    "procedure CalcLineTotal(Flds: String);",
    "procedure CreateSummary(Field: String; Tip: Integer);",
    "procedure CreateHesapEkstresi(KartNo: Integer);",
    "procedure CalcEkstreFromActivePage;",
    "procedure AddDataField(FldName: String);",
    "procedure AddColumnField(FldName: String);",
    "procedure AddRowField(FldName: String);",
    "procedure FillStringList(TblName, FldName: String; S: TStrings; isSQL: Boolean = False);",
};

// The tag is the command's number in PivotCommandExecute and its index in pivotActions, so tags
// must be unique and fit that array. The position in the table sets only the menu order.
struct PivotCommand {
    int tag;
    const char* name;
    const char* caption;
};
// In the popup's order; tag -1 a separator.
constexpr PivotCommand kPivotCommands[] = {
    {3, "cmdViewAlanlar", "Tüm Alanlar"},
    {0, "cmdViewDataField", "Veri Alanı"},
    {2, "cmdViewRowField", "Satır Alanı"},
    {1, "cmdViewColumnField", "Sütun Alanı"},
    {-1, nullptr, nullptr},
    {4, "cmdViewBestFit", "En İyi Uzunluk"},
    {-1, nullptr, nullptr},
    {10, "cmdViewCollapseAll", "Hepsini Kapat"},
    {9, "cmdViewExpandAll", "Hepsini Aç"},
    {-1, nullptr, nullptr},
    {7, "cmdViewRowTotal", "Satır Toplamı"},
    {8, "cmdViewRowGrandTotal", "Satır Genel Toplamı"},
    {5, "cmdViewColumnTotal", "Sütun Toplamı"},
    {6, "cmdViewColumnGrandTotal", "Sütun Genel Toplamı"},
};
// The header area each of tags 0 to 3 shows or hides.
constexpr PivotArea kHeaderAreas[] = {PivotArea::Data, PivotArea::Column, PivotArea::Row, PivotArea::Filter};
// Tags 0 to 8 become checkable actions; 9 and 10 are plain commands.
constexpr int kLastCheckedTag = 8;

// The menu's command of that report file; nullptr when the file is no longer listed.
PCommand CommandOfFile(const TCommander& menu, const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    // Relies on tags running from 0 without a gap, since the search ends at the first tag that has
    // no command.
    for (int tag = 0; PCommand command = menu.CommandByTag(tag); ++tag) {
        if (command->Aciklama == file)
            return command;
    }
    return nullptr;
}

}  // namespace

// Holds the function that makes the printer for chart pages. It is returned by reference, so a
// caller can put another one in its place; the default makes a high-resolution printer.
TChartPrinter& RaporExChartPrinter()
{
    static TChartPrinter printer = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    return printer;
}

// Builds the toolbar, the pivot popup and the empty tab area, and connects the commands. The popup
// is built before the first raporPageChange, which may set the check marks of its actions.
TraporExFrm::TraporExFrm(QWidget* parent) : TminiForm(parent), frxR(std::make_unique<TReport>())
{
    setWindowTitle(QStringLiteral("ZEPO - ZANDREL Raporlama Sistemi"));
    auto* layout = new QVBoxLayout(this);
    barRapor = new QToolBar(QStringLiteral("ZANDREL GELİŞMİŞ RAPOR"), this);
    barRapor->setObjectName(QStringLiteral("barRapor"));
    raporMenu = new QMenu(this);
    cmdRaporlar = barRapor->addAction(QStringLiteral("ZEPO - ZANDREL Rapor Sistemi"));
    cmdRaporlar->setMenu(raporMenu);
    if (auto* button = qobject_cast<QToolButton*>(barRapor->widgetForAction(cmdRaporlar)))
        button->setPopupMode(QToolButton::InstantPopup);
    cmdYeniRapor = barRapor->addAction(QStringLiteral("Yeni Rapor"));
    cmdRaporDizayn = barRapor->addAction(QStringLiteral("Rapor Dizayn"));
    cmdViewRapor = barRapor->addAction(QStringLiteral("Rapor Göster"));
    cmdYeniFiltre = barRapor->addAction(QStringLiteral("Yeniden Filtrele"));
    cmdPrintScreen = barRapor->addAction(QStringLiteral("Ekran Yazdır"));
    cmdSaveAs = barRapor->addAction(QStringLiteral("Olarak Sakla"));
    cmdSaveAs->setObjectName(QStringLiteral("cmdSaveAs"));
    cmdSaveAs->setMenu(dxbSaveAs);
    if (auto* button = qobject_cast<QToolButton*>(barRapor->widgetForAction(cmdSaveAs)))
        button->setPopupMode(QToolButton::InstantPopup);
    // The save menu exports the front page here, whatever kind of view it has.
    int tag = 0;
    // The four actions come from the base form with their own connections to this window. Those
    // are cut first, or one click would run both handlers. The order of the list gives the export
    // tags: Excel 0, XML 1, text 2, HTML 3.
    for (QAction* action : {cmdSaveExcel, cmdSaveXML, cmdSaveText, cmdSaveHTML}) {
        action->disconnect(this);
        connect(action, &QAction::triggered, this, [this, tag] { SaveAsExecute(tag); });
        ++tag;
    }
    BuildPivotPopup();
    for (const auto& [action, name] : {std::pair{cmdRaporlar, "cmdRaporlar"}, std::pair{cmdYeniRapor, "cmdYeniRapor"},
                                       std::pair{cmdRaporDizayn, "cmdRaporDizayn"},
                                       std::pair{cmdViewRapor, "cmdViewRapor"},
                                       std::pair{cmdYeniFiltre, "cmdYeniFiltre"},
                                       std::pair{cmdPrintScreen, "cmdPrintScreen"}})
        action->setObjectName(QLatin1String(name));
    layout->addWidget(barRapor);
    raporPage = new QTabWidget(this);
    raporPage->setObjectName(QStringLiteral("raporPage"));
    raporPage->setTabsClosable(true);
    layout->addWidget(raporPage, 1);
    connect(raporPage, &QTabWidget::currentChanged, this, [this] { raporPageChange(); });
    connect(raporPage, &QTabWidget::tabCloseRequested, this, [this](int index) { raporPageCanClose(index); });
    FRaporCommand.OnExecuteCommand = [this](int tag) { ExecuteRaporTag(tag); };
    connect(cmdYeniRapor, &QAction::triggered, this, [this] { cmdYeniRaporExecute(); });
    connect(cmdYeniFiltre, &QAction::triggered, this, [this] { cmdYeniFiltreExecute(); });
    connect(cmdRaporDizayn, &QAction::triggered, this, [this] { cmdRaporDizaynExecute(); });
    connect(cmdViewRapor, &QAction::triggered, this, [this] { cmdViewRaporExecute(); });
    connect(cmdPrintScreen, &QAction::triggered, this, [this] { cmdPrintScreenExecute(); });
    // With no page open yet, this greys out the five commands that need one.
    raporPageChange();
}

TraporExFrm::~TraporExFrm()
{
    // An open filter form runs on this window's script routines: it goes first.
    ScriptFormSlot::Instance().Free();
    // The pages are freed here, while the tab widget and the other members still exist, and not
    // later during member destruction.
    FRaporPageList.Reset();
}

void TraporExFrm::FormShow()
{
    TminiForm::FormShow();
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("ZAndrel Rapor Sistemi"));
    ReadRaporFolder();
}

void TraporExFrm::ReadRaporFolder()
{
    // Every showing reads the folder again and frees the old commands: the open pages and
    // the running report move to the new commands of their files.
    QStringList pageFiles;
    // The file names are copied out because Reset frees the commands that hold them. A page
    // without a command adds an empty string, so position i in the list still means page i.
    for (int i = 0; i < FRaporPageList.Count(); ++i)
        pageFiles << (FRaporPageList[i]->PCmd ? FRaporPageList[i]->PCmd->Aciklama : QString());
    const QString currentFile = FCurrentCommand ? FCurrentCommand->Aciklama : QString();
    FZepoDir = ZepoFolder();
    FRaporCommand.Reset();
    ReadRaporFolderInto(FRaporCommand, FZepoDir);
    // A page whose file has gone from the folder gets a null command. It stays open, but the
    // commands that need its script do nothing.
    for (int i = 0; i < FRaporPageList.Count(); ++i)
        FRaporPageList[i]->PCmd = CommandOfFile(FRaporCommand, pageFiles.at(i));
    FCurrentCommand = CommandOfFile(FRaporCommand, currentFile);
    raporMenu->clear();
    FRaporCommand.CreatedxBarPopupMenu(raporMenu);
}

void TraporExFrm::ExecuteRaporTag(int tag)
{
    // An unknown tag gives a null command, which RunRapor reports as a missing report file.
    RunRapor(FRaporCommand.CommandByTag(tag));
}

// Starts a report from the menu. LoadRapor goes first and takes over reports that have a form
// definition; the others run here as a plain script with an empty FFilter.
void TraporExFrm::RunRapor(PCommand command)
{
    ScriptArgList none;
    if (LoadRapor(command, nullptr, {}, QString(), false, false, none))
        return;
    if (!command || !QFileInfo::exists(command->Aciklama)) {
        ShowError(QStringLiteral("Hatalı Rapor Dosyası"),
                  QStringLiteral("Rapor Dosyası Bulunamadı\r\n\r\nKontrol Edip Tekrar Deneyin"));
        return;
    }
    // Set before the script runs, because the pages it creates take their command and tab caption
    // from here.
    FCurrentCommand = command;
    Script script;
    script.LoadFromFile(command->Aciklama);
    // The library, the form's routines and FFilter are put in before Compile, so that the script's
    // text can refer to them.
    InstallLibToScript(script, false);
    DeclareScriptAPI(script);
    script.SetVariable(QStringLiteral("FFilter"), ScriptValue(QString()));
    if (!script.Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return;
    }
    // The entry points run in this order, and a failed one stops the rest. Any result other than
    // Failed lets the sequence go on.
    for (const char* entry : {"Start", "Execute", "Finish", "OnCreateReport"}) {
        if (script.Call(QString::fromLatin1(entry)) == ScriptCallResult::Failed) {
            ShowError(QStringLiteral("Hata"), script.WholeFileErrorText());
            return;
        }
    }
}

// Handles a report that has a form definition. False means there is no command or no definition,
// and the caller falls back to the plain script. True means the report was dealt with here, even
// if its script failed: the error has then been shown and Result, when given, is reset. With
// CallOnly only FunctionName is called and the form is freed afterwards; otherwise the form's
// events are bound to the script.
bool TraporExFrm::LoadRapor(PCommand command, std::optional<ScriptValue>* Result, const TReportHook& hook,
                            const QString& FunctionName, bool CallOnly, bool ReadFilterOnly, ScriptArgList& Params)
{
    if (!command)
        return false;
    const QString definition = ScriptFormDefinition(command->Aciklama);
    if (definition.isEmpty())
        return false;
    const QString scriptFile = FileBeside(command->Aciklama, QStringLiteral(".ZDR"));
    const TakenScriptForm form = TakeScriptForm(definition);
    // A form without a script has no routine to ask, so Result keeps the value the caller gave it.
    if (scriptFile.isEmpty()) {
        if (CallOnly)
            ScriptFormSlot::Instance().Free();
        return true;
    }
    FCurrentCommand = command;
    Script& main = *form.main;
    LoadScriptFormScript(form, scriptFile);
    DeclareScriptAPI(main);
    main.SetVariable(QStringLiteral("READFILTERONLY"), ScriptValue(ReadFilterOnly));
    // The hook runs after READFILTERONLY has been set, so a value it gives that variable replaces
    // the one from ReadFilterOnly.
    if (hook)
        hook(main);
    bool ran = main.Compile();
    if (!ran)
        ShowError(QStringLiteral("Hata"), main.FormErrorText());
    else if (!CallOnly)
        ran = BindScriptFormEvents(main, *form.window, form.bindings);
    else {
        ScriptValue result;
        ran = main.Call(FunctionName, Params, &result) != ScriptCallResult::Failed;
        if (!ran)
            ShowError(QStringLiteral("Hata"), main.FormErrorText());
        else if (Result)
            *Result = result;
    }
    // An empty optional tells the caller that the call failed, as opposed to a routine that
    // answered with an empty value.
    if (!ran && Result)
        Result->reset();
    // A form asked only for a routine's answer is never shown.
    if (CallOnly)
        ScriptFormSlot::Instance().Free();
    return true;
}

// Makes the form's constants and routines known to a script. The routines capture this form, so
// the script must not outlive it.
void TraporExFrm::DeclareScriptAPI(Script& script)
{
    // The names get 0 to 4 in this order: skSum 0, skCount 1, skAverage 2, skMin 3, skMax 4.
    // Scripts pass them on as the Tip of CreateSummary, so a new name belongs at the end.
    int kind = 0;
    for (const char* name : {"skSum", "skCount", "skAverage", "skMin", "skMax"})
        script.AddConstant(QLatin1String(name), ScriptValue(kind++));
    // Scripts can append a file name directly: a folder given as "D:/zepo" or "D:/zepo/" becomes
    // "D:/zepo/" either way.
    script.AddConstant(QStringLiteral("ZEPODIR"), ScriptValue(QDir::cleanPath(FZepoDir) + u'/'));
    for (const char* declaration : kDeclarations)
        script.AddRoutine(QString::fromLatin1(declaration), [this](ScriptCall& call) { return Dispatch(call); });
    DeclareChartAPI(script, *this);
}

// Carries out one script call. The routines that work on a page take the front one and do nothing
// when it lacks the needed grid, pivot or query. A database error leaves as a script error, so it
// stops the script and is reported like its other run-time errors.
ScriptValue TraporExFrm::Dispatch(ScriptCall& call)
{
    // Script names may come in any case. toUpper follows the C locale, so "i" becomes a plain "I"
    // on a Turkish system too and the comparisons below hold.
    const QString name = call.name.toUpper();
    try {
        if (name == QLatin1String("CREATEREPORT"))
            CreateReport(call[0].ToString(), call[1].ToString(), call[2].ToString(), call[3].ToString(),
                         call[4].ToInt32());
        else if (name == QLatin1String("SETREPORTDATA"))
            SetReportData(call[0].ToString(), call[1].ToString());
        else if (name == QLatin1String("CREATEHESAPEKSTRESI"))
            CreateHesapEkstresi(call[0].ToInt32());
        else if (name == QLatin1String("CALCEKSTREFROMACTIVEPAGE"))
            CalcEkstreFromActivePage();
        else if (name == QLatin1String("CREATESUMMARY")) {
            if (TRaporPage* page = FrontPage(); page && page->G)
                CreateGridSummary(*page->G, call[0].ToString(), call[1].ToInt32());
        } else if (name == QLatin1String("ADDDATAFIELD") || name == QLatin1String("ADDCOLUMNFIELD")
                   || name == QLatin1String("ADDROWFIELD")) {
            const PivotArea area = name == QLatin1String("ADDDATAFIELD")     ? PivotArea::Data
                                   : name == QLatin1String("ADDCOLUMNFIELD") ? PivotArea::Column
                                                                             : PivotArea::Row;
            // The layout is rebuilt only when MoveField reports success.
            if (TRaporPage* page = FrontPage(); page && page->P && page->P->MoveField(call[0].ToString(), area))
                page->P->LayoutChanged();
        } else if (name == QLatin1String("FILLSTRINGLIST")) {
            // The list is filled in place, so the script has to pass an existing TStrings object;
            // null or another kind of object raises.
            QStringList* list = call[2].IsNull() ? nullptr : ScriptStringsOf(call[2].ToObject());
            if (!list)
                throw ScriptError(QStringLiteral("FillStringList: TStrings bekleniyor"));
            FillStringList(call[0].ToString(), call[1].ToString(), *list, call[3].ToBool());
        } else if (name == QLatin1String("CALCLINETOTAL")) {
            if (TRaporPage* page = FrontPage(); page && page->Q) {
                CalcLineTotal(*page->Q, call[0].ToString());
                // The totals were written straight into the held rows, so the grid is told to lay
                // itself out again.
                if (page->G)
                    page->G->LayoutChanged();
            }
        }
    } catch (const DbError& error) {
        throw ScriptError(error.Message());
    }
    return {};
}

// Asks a report's script for one routine's answer. The front page's report is tried first through
// its form; only when it has none is the given file compiled and called. No value means failure,
// with the error already shown, and an empty value means the file does not exist or the form has
// no script.
std::optional<ScriptValue> TraporExFrm::CallReportFunction(int mode, const QString& file, ScriptArgList& Params,
                                                            const QString& FunctionName, const TReportHook& hook)
{
    if (const TRaporPage* page = FrontPage()) {
        // Starts as an empty value, not as an empty optional, because LoadRapor can succeed
        // without writing a result.
        std::optional<ScriptValue> result = ScriptValue();
        if (LoadRapor(page->PCmd, &result, hook, FunctionName, true, false, Params))
            return result;
    }
    if (!QFileInfo::exists(file))
        return ScriptValue();
    Script script;
    script.LoadFromFile(file);
    InstallLibToScript(script, false);
    DeclareScriptAPI(script);
    if (hook)
        hook(script);
    if (!script.Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return std::nullopt;
    }
    // The routine gets a copy of the arguments. Mode 1 copies them back, so changes to var
    // parameters reach the caller; with another mode Params stays as it was. A call through the
    // form passes Params itself, whatever the mode.
    ScriptArgList args = Params;
    ScriptValue result;
    if (script.Call(FunctionName, args, &result) == ScriptCallResult::Failed) {
        ShowError(QStringLiteral("Hata"), script.WholeFileErrorText());
        return std::nullopt;
    }
    if (mode == 1)
        Params = args;
    return result;
}

// Prepares a script to work with the front page's filter. The filter is copied into the hook when
// it is made, so a hook made before the page's filter changes still carries the old one.
TReportHook TraporExFrm::FrontPageHook() const
{
    const TRaporPage* page = FrontPage();
    const QString filter = page ? page->F : QString();
    return [filter](Script& script) {
        script.SetVariable(QStringLiteral("FFilter"), ScriptValue(filter));
        script.SetVariable(QStringLiteral("READFILTERONLY"), ScriptValue(true));
    };
}

// Builds a fresh report layout from the select that the script's RaporDefaultSQL returns and opens
// it in the designer, if one is registered.
void TraporExFrm::cmdYeniRaporExecute()
{
    TRaporPage* page = FrontPage();
    TBaseDataModule* dm = GetDataMod();
    if (!page || !page->PCmd || !dm)
        return;
    ScriptArgList none;
    const std::optional<ScriptValue> sql =
        CallReportFunction(0, page->PCmd->Aciklama, none, QStringLiteral("RaporDefaultSQL"), FrontPageHook());
    // The error has been shown by then, so the command just ends.
    if (!sql)
        return;
    try {
        BuildQueryReport(*frxR, dm->conn(), sql->ToString(),
                         {QStringLiteral("ZANDREL Rapor"), QStringLiteral("ZANDREL ile [date] Tarihinde Yazdırılmıştır"),
                          true, true});
    } catch (const DbError& error) {
        ShowError(QStringLiteral("Hata"), error.Message());
        return;
    }
    if (FormHooks().designReport)
        FormHooks().designReport(*frxR);
}

// Filters the front page anew. Without a form the script is asked in steps: ReadFilter lets the
// user choose and returns whether to go on, ReadSQL turns the filter into a select, the page's
// rows are replaced, and OnCreateReport runs on the new rows.
void TraporExFrm::cmdYeniFiltreExecute()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->PCmd)
        return;
    ScriptArgList none;
    // A report with a filter form takes it from here with the page's filter.
    if (LoadRapor(page->PCmd, nullptr, FrontPageHook(), QString(), false, true, none))
        return;
    const QString file = page->PCmd->Aciklama;
    // ReadFilter hands the new filter back through this argument. Mode 1 is what brings it here:
    // it goes in empty and may come back as "KARTNO=12".
    ScriptArgList params{ScriptValue(QString())};
    const std::optional<ScriptValue> go =
        CallReportFunction(1, file, params, QStringLiteral("ReadFilter"), FrontPageHook());
    if (!go || !go->ToBool())
        return;
    const QString filter = params.at(0).ToString();
    ScriptArgList sqlParams{ScriptValue(filter)};
    const std::optional<ScriptValue> sql =
        CallReportFunction(1, file, sqlParams, QStringLiteral("ReadSQL"), FrontPageHook());
    // Pages without a main query, such as chart pages, stop here, as there are no rows to replace.
    if (!sql || !page->Q)
        return;
    FCurrentCommand = page->PCmd;
    try {
        // On a database error the page keeps its former rows and filter, and OnCreateReport is not
        // run.
        SetReportData(filter, sql->ToString());
    } catch (const DbError& error) {
        ShowError(QStringLiteral("Hata"), error.Message());
        return;
    }
    // The hook is made only now, after SetReportData has stored the filter, so the script sees the
    // new FFilter.
    CallReportFunction(0, file, none, QStringLiteral("OnCreateReport"), FrontPageHook());
}

// Opens the layout file named by the script's RaporFileName in the designer. The shared report
// object is cleared before loading, as it may still hold the layout of an earlier command.
void TraporExFrm::cmdRaporDizaynExecute()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->PCmd)
        return;
    if (page->C) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Grafik İşlemi Raporu Dizayn Edilemez"));
        return;
    }
    ScriptArgList none;
    const std::optional<ScriptValue> name =
        CallReportFunction(0, page->PCmd->Aciklama, none, QStringLiteral("RaporFileName"), FrontPageHook());
    if (!name)
        return;
    const QString layout = name->ToString();
    if (!QFileInfo::exists(layout)) {
        ShowError(QStringLiteral("Dosya Bulunamadı"), layout + QStringLiteral("\r\n") + QStringLiteral("Bulunamadı"));
        return;
    }
    frxR->Clear();
    frxR->LoadFromFile(layout);
    if (TZDFRXLibrary* library = TZDFRXLibrary::Instance())
        library->InstallLibToReport(*frxR);
    if (FormHooks().designReport)
        FormHooks().designReport(*frxR);
}

// Previews the layout named by RaporFileName. The viewer needs the script as well as the layout,
// so both files must exist.
void TraporExFrm::cmdViewRaporExecute()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->PCmd)
        return;
    if (page->C) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Grafik İşlemi Raporu Gösterilemez"));
        return;
    }
    const QString script = page->PCmd->Aciklama;
    ScriptArgList none;
    const std::optional<ScriptValue> name =
        CallReportFunction(0, script, none, QStringLiteral("RaporFileName"), FrontPageHook());
    if (!name)
        return;
    const QString layout = name->ToString();
    if (!QFileInfo::exists(layout) || !QFileInfo::exists(script)) {
        ShowError(QStringLiteral("Dosya Bulunamadı"), layout + QStringLiteral("\r\n") + QStringLiteral("Bulunamadı"));
        return;
    }
    TviewRaporExFrm viewer(this);
    viewer.FScriptName = script;
    viewer.FReportName = layout;
    viewer.FFilter = page->F;
    // The viewer declares the form's routines in its own script through this function. It is a
    // local of this method, so it is gone before the captured form can be.
    viewer.FAddScriptFunc = [this](Script& s) { DeclareScriptAPI(s); };
    Presenter().RunDialog(viewer);
}

// Prints the front page by its kind of view. PrintGrid takes either a table view or a pivot, the
// other argument being null; a page with no view prints nothing.
void TraporExFrm::cmdPrintScreenExecute()
{
    const TRaporPage* page = FrontPage();
    if (!page)
        return;
    if (page->C) {
        // Without a printer to write to, the user is told rather than left with nothing.
        const std::unique_ptr<QPrinter> printer = RaporExChartPrinter()();
        if (!printer || !page->C->PrintLandscape(*printer))
            ShowError(QStringLiteral("Hata"), QStringLiteral("Grafik Yazdırılamadı"));
    } else if (page->P)
        PrintGrid(nullptr, &page->P->Pivot());
    else if (page->G)
        PrintGrid(&page->G->View(), nullptr);
}

void TraporExFrm::SaveAsExecute(int tag)
{
    const TRaporPage* page = FrontPage();
    if (!page)
        return;
    if (page->C) {
        ShowError(QStringLiteral("Hata"), QStringLiteral("Bu İşlem Grafikler İçin Desteklenmiyor"));
        return;
    }
    // ExportGrid takes the tag itself, while for a pivot the file and format are chosen here
    // first.
    if (page->G) {
        ExportGrid(page->G, tag);
        return;
    }
    QString fileName;
    GridExportKind format;
    // fileName and format are filled in by ChooseExportFile and have no use before it returns
    // true.
    if (!page->P || !ChooseExportFile(tag, fileName, format))
        return;
    QString error;
    if (!page->P->ExportToFile(format, fileName, &error))
        ShowError(QStringLiteral("Hata"), error);
}

// One popup serves the pivot pages. The actions are kept by tag so that raporPageChange can set
// their check marks for the pivot in front.
void TraporExFrm::BuildPivotPopup()
{
    pivotPopup = new QMenu(this);
    pivotPopup->setObjectName(QStringLiteral("pivotPopup"));
    for (const PivotCommand& command : kPivotCommands) {
        if (command.tag < 0) {
            pivotPopup->addSeparator();
            continue;
        }
        QAction* action = pivotPopup->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QLatin1String(command.name));
        action->setCheckable(command.tag <= kLastCheckedTag);
        const int tag = command.tag;
        connect(action, &QAction::triggered, this, [this, tag] { PivotCommandExecute(tag); });
        pivotActions[size_t(tag)] = action;
    }
}

void TraporExFrm::PivotCommandExecute(int tag)
{
    const TRaporPage* page = FrontPage();
    if (!page || !page->P || tag < 0 || tag >= int(pivotActions.size()))
        return;
    TcxPivotGrid& pivot = *page->P;
    // Qt switches a checkable action before it emits triggered, so this is already the state the
    // user wants.
    const bool on = pivotActions[size_t(tag)]->isChecked();
    switch (tag) {
    // Tags 0 to 3 double as indexes into kHeaderAreas: tag 2, for instance, shows or hides the row
    // headers.
    case 0: case 1: case 2: case 3: pivot.SetShowHeaders(kHeaderAreas[tag], on); break;
    case 4: pivot.BestFit(); break;
    case 5: pivot.SetShowTotals(PivotArea::Column, on); break;
    case 6: pivot.SetShowGrandTotals(PivotArea::Column, on); break;
    case 7: pivot.SetShowTotals(PivotArea::Row, on); break;
    case 8: pivot.SetShowGrandTotals(PivotArea::Row, on); break;
    case 9: pivot.FullExpand(); break;
    case 10: pivot.FullCollapse(); break;
    default: break;
    }
}

void TraporExFrm::WithPivotCommands(TcxPivotGrid* pivot)
{
    pivot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pivot, &QWidget::customContextMenuRequested, this,
            [this, pivot](const QPoint& pos) { pivotPopup->popup(pivot->mapToGlobal(pos)); });
    connect(pivot, &TcxPivotGrid::CellDoubleClicked, this, [pivot](int row, int column) {
        // The data window reads the table's current cell, so the clicked cell is made current
        // before it opens.
        pivot->Table()->setCurrentCell(row, column);
        ShowPivotData(pivot);
    });
}

TRaporPage* TraporExFrm::FrontPage() const
{
    // With no tab open the current index is -1, for which the callers expect a null page.
    return FRaporPageList[raporPage->currentIndex()];
}

// Adds a page over its own select and brings it to the front. Tip 0 and 1 give a grid, 0 with
// incremental search; 2 gives a pivot with all fields of the select, leaving Fields and Captions
// unused. Any other Tip keeps the query but shows a blank tab.
void TraporExFrm::CreateReport(const QString& Filter, const QString& SQL, const QString& Fields,
                               const QString& Captions, int Tip)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    auto q = std::make_unique<TQuery>(&dm->conn());
    // Opened before any view exists, so a failing select raises with no page or tab added and the
    // query is freed.
    OpenPageQuery(*dm, *q, SQL);
    TcxGrid* grid = nullptr;
    TcxPivotGrid* pivot = nullptr;
    if (Tip == 2) {
        pivot = new TcxPivotGrid;
        pivot->SetDataSet(q.get());
        pivot->CreateAllFields();
        WithPivotCommands(pivot);
    } else if (Tip == 0 || Tip == 1) {
        grid = new TcxGrid;
        grid->SetIncSearch(Tip == 0);
        ShowFieldsInGrid(*grid, *q, Fields, Captions, Tip == 0);
    }
    // The page goes into the list before its tab is added. Adding or selecting a tab runs
    // raporPageChange, which looks up the page at that index. The list takes the query from here
    // on.
    FRaporPageList.AddPage(Filter, FCurrentCommand, q.release(), grid, pivot, nullptr);
    if (grid) {
        AddPageTab(WithFindPanel(grid, Fields, Captions, raporPage->count()));
        // The grid's context menu: printing, export and layout as on every grid.
        BuildGridPopupMenu();
    } else
        AddPageTab(pivot ? static_cast<QWidget*>(pivot) : new QWidget);
}

void TraporExFrm::AddPageTab(QWidget* view)
{
    const int index = raporPage->addTab(view, FCurrentCommand ? FCurrentCommand->Caption : QString());
    // Brings the page to the front, which the script's next calls depend on: CreateSummary,
    // AddDataField and the others work on the front page.
    raporPage->setCurrentIndex(index);
    // Posted, not sent, so it is handled after the running code returns to the event loop.
    QCoreApplication::postEvent(this, new QEvent(kRefitColumns));
}

// Puts the grid and a find panel side by side and returns the splitter that becomes the tab. The
// panel has one row per entry of Fields, hidden ones included. The index only makes the object
// names distinct, as in "FINDPANEL_0".
QWidget* TraporExFrm::WithFindPanel(TcxGrid* grid, const QString& Fields, const QString& Captions, int index)
{
    auto* page = new QSplitter;
    page->addWidget(grid);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("FINDPANEL_") + QString::number(index));
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("Filtre"), panel);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(16);
    title->setFont(font);
    layout->addWidget(title);
    auto* rows = new TcxVerticalGrid(panel);
    rows->setObjectName(QStringLiteral("FINDGRID_") + QString::number(index));
    int n = 0;
    for (const TPageField& field : ParsePageFields(Fields, Captions))
        rows->AddRow(QStringLiteral("FIND") + QString::number(n++), field.caption);
    layout->addWidget(rows, 1);
    auto* button = new QPushButton(QStringLiteral("Filtrele"), panel);
    button->setFixedHeight(50);
    layout->addWidget(button);
    page->addWidget(panel);
    // A window 1000 wide gives the grid 700 and the panel 300; at 500 the grid would get 200, so
    // 300 is asked for instead. Extra width from a later resize goes to the grid.
    page->setSizes({qMax(width() - kFindPanelWidth, kFindPanelWidth), kFindPanelWidth});
    page->setStretchFactor(0, 1);
    // The grid may be freed before the panel around it. The pointer then turns null and a late
    // click or key does nothing.
    const QPointer<TcxGrid> target = grid;
    connect(button, &QPushButton::clicked, this, [this, target, rows] { ApplyFindPanel(target, rows); });
    connect(rows, &TcxVerticalGrid::EditKey, this, [this, target, rows](TcxEditorRow*, int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ApplyFindPanel(target, rows);
    });
    return page;
}

// Replaces the grid's filter with what the panel's rows say. A view that is not a table, or a
// panel without values, ends up with no filter, and ApplyFilter then brings all rows back.
void TraporExFrm::ApplyFindPanel(TcxGrid* grid, const TcxVerticalGrid* rows)
{
    if (!grid)
        return;
    grid->Filter().Clear();
    if (grid->ViewKind() == GridViewKind::Table) {
        QList<QPair<QString, QString>> values;
        for (const TcxEditorRow* row : rows->Rows())
            values << qMakePair(row->Caption(), row->Value().toString().trimmed());
        grid->Filter() = FindPanelFilter(grid->View(), values);
    }
    grid->ApplyFilter();
}

// Opens the statement of one account as a grid page and then has its balances computed. KartNo is
// compared with CARIDOKUM.CARIID and, being an integer, can add nothing but a number to the SQL
// text.
void TraporExFrm::CreateHesapEkstresi(int KartNo)
{
    const QString sql =
        QStringLiteral("SELECT CARIDOKUM.ID, CARIDOKUM.CARIID, CARIDOKUM.KAYITTARIHI, CARIDOKUM.KARTNO, CARIDOKUM.TARIH, "
                       "CARIDOKUM.BELGENO, CARIDOKUM.ISLEM, CARIDOKUM.DOVIZ, CARIDOKUM.AY, CARIDOKUM.YIL, "
                       "CARIDOKUM.TLDURUM, CARIDOKUM.CARIDURUM, CARIDOKUM.TUTARI, CARIDOKUM.ISLEMTIPI, CARIDOKUM.KUR, "
                       "CARIDOKUM.ALACAK, CARIDOKUM.BORC, CARIDOKUM.TLALACAK, CARIDOKUM.TLBORC, CARIDOKUM.CARIBORC, "
                       "CARIDOKUM.CARIALACAK\nFROM CARIDOKUM LEFT OUTER JOIN TBLCARI ON TBLCARI.KARTNO = CARIDOKUM.CARIID\n"
                       "WHERE CARIDOKUM.CARIID = %1\nORDER BY CARIDOKUM.TARIH, CARIDOKUM.KAYITTARIHI")
            .arg(KartNo);
    // Fields and Captions match by position, nine parts each. The three fields ending in ":0"
    // start hidden, and with KartNo 12 the page's filter is "KARTNO=12".
    CreateReport(QStringLiteral("KARTNO=") + QString::number(KartNo), sql,
                 QStringLiteral("TARIH;BELGENO;ISLEM;CARIBORC;CARIALACAK;CARIDURUM;TLBORC:0;TLALACAK:0;TLDURUM:0"),
                 QStringLiteral("Tarih;Belge No;İşlem;Borç;Alacak;Durum;TL Borç;TL Alacak; TLDurum"), 0);
    CalcEkstreFromActivePage();
}

// Computes the balances of the front page's statement. The calculating object comes from a hook of
// the main window and is freed on return; without it the script gets an error.
void TraporExFrm::CalcEkstreFromActivePage()
{
    TRaporPage* page = FrontPage();
    if (!page || !page->Q)
        return;
    std::unique_ptr<QObject> made = MainHooks().newSQLBase ? MainHooks().newSQLBase() : nullptr;
    auto* statement = qobject_cast<TSQLBase*>(made.get());
    if (!statement)
        throw ScriptError(QStringLiteral("Cari hesap hesaplaması kullanılamıyor"));
    {
        const ControlsGuard guard(*page->Q);
        // The select is run again, so the calculation starts from newly read rows and not from
        // ones that an earlier calculation changed.
        page->Q->Close();
        page->Q->Open();
        statement->CalcCariHesapDetay(*page->Q);
    }
    if (!page->G)
        return;
    // The two status columns are right-aligned, centred vertically. A page that lacks one of them
    // skips it.
    for (const char* field : {"CARIDURUM", "TLDURUM"}) {
        if (const int column = page->G->ColumnIndex(QLatin1String(field)); column >= 0)
            page->G->View().columns[column].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    page->G->LayoutChanged();
}

// Fills S with the values of one field. With isSQL, TblName is a whole select instead of a table
// name. S is cleared first, so without a data module the list comes back empty.
void TraporExFrm::FillStringList(const QString& TblName, const QString& FldName, QStringList& S, bool isSQL)
{
    S.clear();
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    if (!isSQL) {
        dm->ReadAndFill(TblName, FldName, QString(), false, true, QString(), S);
        return;
    }
    // This query belongs to the data module and is shared, so it is closed again after use.
    TQuery& q = dm->tempQuery();
    dm->openQuery(TblName, &q);
    dm->ReadAndFillDataSet(q, FldName, QString(), false, true, S);
    dm->closeQ(&q);
}

void TraporExFrm::SetReportData(const QString& Filter, const QString& SQL)
{
    TRaporPage* page = FrontPage();
    TBaseDataModule* dm = GetDataMod();
    if (!page || !page->Q || !dm)
        return;
    ReplacePageQuery(*dm, *page->Q, SQL);
    // Stored only after the new rows are in. A failing select leaves by exception before this
    // line, so the filter keeps matching the rows shown.
    page->F = Filter;
}

// The front page is looked up when the timer fires, not when the event arrives, since the user may
// have changed or closed tabs in between. If the form is destroyed first, the timer never calls
// back.
bool TraporExFrm::event(QEvent* event)
{
    if (event->type() == kRefitColumns) {
        // The grid has its size only after the tab is laid out; the window thread never waits.
        QTimer::singleShot(kRefitDelayMs, this, [this] {
            if (TRaporPage* page = FrontPage(); page && page->G && page->G->ViewKind() == GridViewKind::Table)
                page->G->BestFit(-1);
        });
        return true;
    }
    return TminiForm::event(event);
}

// Brings the commands in line with the page in front. The five listed ones need a page, and on a
// pivot page the shared popup takes over that pivot's settings. setChecked does not emit
// triggered, so no pivot command runs from here.
void TraporExFrm::raporPageChange()
{
    const TRaporPage* page = FrontPage();
    for (QAction* action : {cmdYeniRapor, cmdRaporDizayn, cmdViewRapor, cmdYeniFiltre, cmdPrintScreen})
        action->setEnabled(page != nullptr);
    if (!page || !page->P)
        return;
    const TcxPivotGrid& pivot = *page->P;
    for (int tag = 0; tag < 4; ++tag)
        pivotActions[size_t(tag)]->setChecked(pivot.ShowHeaders(kHeaderAreas[tag]));
    pivotActions[5]->setChecked(pivot.ShowTotals(PivotArea::Column));
    pivotActions[6]->setChecked(pivot.ShowGrandTotals(PivotArea::Column));
    pivotActions[7]->setChecked(pivot.ShowTotals(PivotArea::Row));
    pivotActions[8]->setChecked(pivot.ShowGrandTotals(PivotArea::Row));
}

// Closes a page in the list and in the tab bar, so that the indexes of both stay equal.
void TraporExFrm::raporPageCanClose(int index)
{
    // Freeing the page's views removes its tab; a page without a view leaves a blank one.
    const QPointer<QWidget> tab = raporPage->widget(index);
    FRaporPageList.FreeItem(index);
    // The guarded pointer is null if freeing the page has already destroyed the tab's widget, and
    // deleting null does nothing. Otherwise what is left, such as the splitter around a grid, goes
    // here and takes its tab with it.
    delete tab.data();
    // Tab changes during the deletion may have come while list and tabs still differed, so the
    // commands are set once more now that both agree.
    raporPageChange();
}

}  // namespace zd
