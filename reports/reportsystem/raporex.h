#pragma once

#include "framework/commands/commander.h"
#include "framework/forms/miniform.h"
#include "platform/script/script.h"
#include "reports/reportsystem/raporpages.h"

#include <QString>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace zd {
class TReport;
class TcxGrid;
class TcxVerticalGrid;
}  // namespace zd

namespace zd {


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
    QMenu* raporMenu;
    QTabWidget* raporPage;

    virtual void ReadRaporFolder();
    virtual void ExecuteRaporTag(int tag);
    virtual void RunRapor(PCommand command);
    // The page routines and constants a report script sees besides the routine library.
    virtual void DeclareScriptAPI(Script& script);

    // The window's own report: the quick layout and the report layouts designed here.
    std::unique_ptr<TReport> frxR;

    // Calls a routine of the front page's report script with the page's filter as FFilter
    // and READFILTERONLY True; mode 1 copies var parameters back into Params. Nothing
    // (null) when the file is missing; a script that does not compile is reported with
    // "Hatalı Kod" and gives nullopt, so the command stops.
    std::optional<ScriptValue> CallReportFunction(int mode, const QString& file, ScriptArgList& Params,
                                                  const QString& FunctionName);
    void cmdYeniRaporExecute();
    void cmdYeniFiltreExecute();
    void cmdRaporDizaynExecute();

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

protected:
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    void raporPageChange();
    void raporPageCanClose(int index);
    void AddPageTab(QWidget* view);
    QWidget* WithFindPanel(TcxGrid* grid, const QString& Fields, const QString& Captions, int index);
    void ApplyFindPanel(TcxGrid* grid, const TcxVerticalGrid* rows);
    ScriptValue Dispatch(ScriptCall& call);
};

}  // namespace zd
