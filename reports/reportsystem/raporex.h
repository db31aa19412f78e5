#pragma once

#include "framework/commands/commander.h"
#include "framework/forms/miniform.h"
#include "platform/script/script.h"
#include "reports/reportsystem/raporpages.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolBar;

namespace zd {
class TReport;
class TcxGrid;
class TcxPivotGrid;
class TcxVerticalGrid;
}  // namespace zd

namespace zd {

// Called with a report's script before it compiles, to give it values of the window.
using TReportHook = std::function<void(Script&)>;

// The printer "Ekran Yazdır" prints a chart page on: the default printer unless a test
// stands another in.
using TChartPrinter = std::function<std::unique_ptr<QPrinter>()>;
TChartPrinter& RaporExChartPrinter();

// The report system: the report scripts of the report folder tree as a menu; a report's
// script opens its result pages here, each on a tab of its own that the user can close.
class TraporExFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TraporExFrm(QWidget* parent = nullptr);
    ~TraporExFrm() override;

    QString FZepoDir;
    TRaporPageList FRaporPageList;
    PCommand FCurrentCommand = nullptr;
    TCommander FRaporCommand;

    QToolBar* barRapor;
    QAction* cmdRaporlar;
    QAction* cmdYeniRapor;
    QAction* cmdRaporDizayn;
    QAction* cmdViewRapor;
    QAction* cmdYeniFiltre;
    QAction* cmdPrintScreen;
    QAction* cmdSaveAs;  // "Olarak Sakla": drops down the save menu
    QMenu* raporMenu;
    QTabWidget* raporPage;
    // The pivot pages' popup; pivotActions[tag] is the action of that tag.
    QMenu* pivotPopup;
    std::array<QAction*, 11> pivotActions{};

    virtual void ReadRaporFolder();
    virtual void ExecuteRaporTag(int tag);
    virtual void RunRapor(PCommand command);
    // Runs a report that has a filter form (its base name's ".DFM" beside it, with the
    // ".ZDR" as its script) in the script-form slot: bound to the form's events, or
    // CallOnly, the routine FunctionName called with Params into Result and the form freed.
    // False when the command, its file or the ".DFM" is missing. Result is nullopt after a
    // script error (already shown).
    virtual bool LoadRapor(PCommand command, std::optional<ScriptValue>* Result, const TReportHook& hook,
                           const QString& FunctionName, bool CallOnly, bool ReadFilterOnly, ScriptArgList& Params);
    // The page routines and constants a report script sees besides the routine library.
    virtual void DeclareScriptAPI(Script& script);

    // The window's own report: the quick layout and the report layouts designed here.
    std::unique_ptr<TReport> frxR;

    // Calls a routine of the front page's report script, through its filter form when it
    // has one; the hook gives the script its values first. Mode 1 copies var parameters
    // back into Params. Nothing (null) when the file is missing; a script that does not
    // compile is reported with "Hatalı Kod" and gives nullopt, so the command stops.
    std::optional<ScriptValue> CallReportFunction(int mode, const QString& file, ScriptArgList& Params,
                                                  const QString& FunctionName, const TReportHook& hook);
    // The hook of the page commands: FFilter the front page's filter, READFILTERONLY True.
    TReportHook FrontPageHook() const;
    void cmdYeniRaporExecute();
    void cmdYeniFiltreExecute();
    void cmdRaporDizaynExecute();
    void cmdViewRaporExecute();
    void cmdPrintScreenExecute();
    // Tag 0 xls, 1 xml, 2 txt, 3 html: the front page into a file the user chooses.
    void SaveAsExecute(int tag);
    void PivotCommandExecute(int tag);

    // The page of the tab in front; nullptr without one.
    TRaporPage* FrontPage() const;
    // Makes a grid (Tip 0 table, 1 card) over the select as a new front tab; another Tip a
    // page without a view. A failing select raises its error and makes no page.
    void CreateReport(const QString& Filter, const QString& SQL, const QString& Fields, const QString& Captions,
                      int Tip);
    // A statement page of one current account with its running balances.
    void CreateHesapEkstresi(int KartNo);
    // The statement balances of the front page worked out again.
    void CalcEkstreFromActivePage();
    // The front page's data replaced by the new select; its columns stay.
    void SetReportData(const QString& Filter, const QString& SQL);
    // S holds each distinct text of the column, in the order met: of the select's rows
    // when isSQL, else of the table.
    void FillStringList(const QString& TblName, const QString& FldName, QStringList& S, bool isSQL);

protected:
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    void raporPageChange();
    void raporPageCanClose(int index);
    void AddPageTab(QWidget* view);
    void BuildPivotPopup();
    void WithPivotCommands(TcxPivotGrid* pivot);
    QWidget* WithFindPanel(TcxGrid* grid, const QString& Fields, const QString& Captions, int index);
    void ApplyFindPanel(TcxGrid* grid, const TcxVerticalGrid* rows);
    ScriptValue Dispatch(ScriptCall& call);
};

}  // namespace zd
