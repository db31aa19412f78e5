/*
 * Runs a report script with a dialog as its canvas. The script comes either as text, run at once
 * by CreateFromText, or as a file, run from FormShow; both ways end in RunScript, which installs
 * the routines, compiles and calls the script's entry points. What the script calls of the
 * dialog's own routines passes through Dispatch to a method here. CreateGrid has to precede the
 * summary and pivot field routines, since they act on the grid it left in FCxGrid or FCxPivotGrid.
 * The grids all read from the one query grdQ.
 */
#include "reports/analysis/scriptdlg.h"

#include "reports/analysis/fieldlist.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/script/scriptcontrols.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/pivotgrid.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

namespace zd {

namespace {

const QString kNumberFormat = QStringLiteral("#,#0.#0");
// Posted after a grid is made: its columns are fitted again once it has its size.
const QEvent::Type kRefitColumns = QEvent::Type(QEvent::User + 1);

// Each name must have its upper case twin in Dispatch, otherwise the script can call it but
// nothing happens. The order of the parameters is the order of the call's indexes there: SQL is
// call[1], Tip is call[4].
constexpr const char* kDeclarations[] = {
    "Procedure SetPanelCaption(C: String);",
    "Procedure SetPanelRemarks(R: String);",
    "Procedure SetIconIndex(Ix: Integer);",
    "Procedure CreateGrid(Filter, SQL, Fields, Captions: String; Tip: Integer);",
    "Procedure CreateSummary(Field: String; Tip: Integer);",
    "procedure AddDataField(FldName: String);",
    "procedure AddColumnField(FldName: String);",
    "procedure AddRowField(FldName: String);",
};

}  // namespace

TScriptDialog::TScriptDialog(QWidget* parent)
    : TminiDialog(parent), mScript(std::make_unique<Script>()), grdQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("ScriptDialog"));
    grdQ->setObjectName(QStringLiteral("grdQ"));
    grdQ->SetReadOnly(true);
    cmdOK->setText(QStringLiteral("Kapat"));
    okButton->setText(QStringLiteral("Kapat"));
    cancelButton->hide();
    // Without a data module the query is left unconnected and the dialog can still be built.
    if (GetDataMod())
        SetConnection(grdQ);
    resize(888, 500);
}

TScriptDialog::~TScriptDialog()
{
    // the script's objects name this dialog's widgets
    mScript.reset();
}

void TScriptDialog::CreateFromText(const QString& text)
{
    mScript->SetText(text);
    RunScript();
}

// A script given as text has already run and leaves FScriptName empty, so showing the dialog
// doesn't run anything a second time.
void TScriptDialog::FormShow()
{
    TminiDialog::FormShow();
    if (FScriptName.isEmpty() || !QFileInfo(FScriptName).isFile())
        return;
    mScript->LoadFromFile(FScriptName);
    RunScript();
}

// The names are installed before Compile because the script's code refers to them. The first
// failure shows its message and ends the run, leaving in the dialog whatever was built until then.
// Only a Failed result stops the three calls; after another result the next entry point follows.
void TScriptDialog::RunScript()
{
    // The dialog is the script's Self, so the library makes no blank form for it.
    mScript->AddObject(QStringLiteral("Self"), ScriptControls::Wrap(this));
    InstallLibToScript(*mScript, false);
    InstallScriptAPI();
    mScript->SetVariable(QStringLiteral("FFilter"), ScriptValue(QString()));
    if (!mScript->Compile()) {
        ShowError(QStringLiteral("Hatalı Kod"), mScript->WholeFileErrorText());
        return;
    }
    for (const char* entry : {"Start", "Execute", "Finish"})
        if (mScript->Call(QString::fromLatin1(entry)) == ScriptCallResult::Failed) {
            ShowError(QStringLiteral("Hata"), mScript->WholeFileErrorText());
            return;
        }
}

void TScriptDialog::InstallScriptAPI()
{
    Script& script = *mScript;
    script.AddObject(QStringLiteral("Form"), ScriptControls::Wrap(this));
    // Both start at -1 and are overwritten only by a value that isn't null, so a script can test
    // for -1 whether or not the caller passed something.
    for (const auto& [name, value] : {std::pair{QStringLiteral("FIslemNo"), FIslemNo},
                                      std::pair{QStringLiteral("FDetayIslemNo"), FDetayIslemNo}}) {
        script.AddVariable(name, QStringLiteral("Variant"), ScriptValue(-1));
        if (!value.isNull())
            script.SetVariable(name, ScriptValue::FromVariant(value));
    }
    // Numbered in the order CreateSummary's Tip is read, so skAverage is 2. Reordering the names
    // would give scripts another summary than the one they name.
    int kind = 0;
    for (const char* name : {"skSum", "skCount", "skAverage", "skMin", "skMax"})
        script.AddConstant(QLatin1String(name), ScriptValue(kind++));
    for (const char* declaration : kDeclarations)
        script.AddRoutine(QString::fromLatin1(declaration), [this](ScriptCall& call) { return Dispatch(call); });
}

// The name is compared in upper case, so its spelling in the script or the declaration doesn't
// matter. The routines are procedures, hence the empty result for all of them.
ScriptValue TScriptDialog::Dispatch(ScriptCall& call)
{
    const QString name = call.name.toUpper();
    if (name == QLatin1String("CREATEGRID")) {
        CreateGrid(call[0].ToString(), call[1].ToString(), call[2].ToString(), call[3].ToString(), call[4].ToInt32());
    } else if (name == QLatin1String("CREATESUMMARY")) {
        CreateSummary(call[0].ToString(), call[1].ToInt32());
    } else if (name == QLatin1String("ADDDATAFIELD")) {
        AddDataField(call[0].ToString());
    } else if (name == QLatin1String("ADDCOLUMNFIELD")) {
        AddColumnField(call[0].ToString());
    } else if (name == QLatin1String("ADDROWFIELD")) {
        AddRowField(call[0].ToString());
    } else if (name == QLatin1String("SETPANELCAPTION")) {
        SetPanelCaption(call[0].ToString());
    } else if (name == QLatin1String("SETPANELREMARKS")) {
        SetPanelRemarks(call[0].ToString());
    } else if (name == QLatin1String("SETICONINDEX")) {
        SetIconIndex(call[0].ToInt32());
    }
    return {};
}

// Tip 0 makes a table, 1 a card view and 2 a pivot grid. With another number the query is still
// opened, but no grid is made and the previous one stays current.
void TScriptDialog::CreateGrid(const QString&, const QString& SQL, const QString& Fields, const QString& Captions, int Tip)
{
    grdQ->Close();
    QStringList lines;
    // Sent in one text with the query, so that SQL Server reads the date literals in it as day,
    // month, year. Other servers get the query alone.
    if (Table() && Table()->ServerType() == ssMSSQL)
        lines << QStringLiteral("Set DATEFORMAT DMY");
    lines << SQL;
    grdQ->SetSQLText(lines.join(QLatin1Char('\n')));
    try {
        grdQ->Open();
    } catch (const DbError& error) {
        // Carries the database's message over into the script's own kind of error.
        throw ScriptError(error.Message());
    }
    if (TBaseDataModule* dm = GetDataMod())
        dm->AssignFloatFieldFormat(grdQ, kNumberFormat);
    const QRect place(56, 78, 776, 362);
    if (Tip == 0 || Tip == 1) {
        auto* grid = new TcxGrid(myPanel);
        // The new grid is already among the children when they are counted, so the first one is
        // named cxGrid1, not cxGrid0.
        grid->setObjectName(QStringLiteral("cxGrid") + QString::number(findChildren<TcxGrid*>().size()));
        grid->setGeometry(place);
        ShowFieldsInGrid(*grid, *grdQ, Fields, Captions, Tip == 0);
        BuildGridPopupMenu();
        grid->show();
        // Posted, not sent: it waits until control is back in the event loop, after the rest of
        // the script. Qt deletes the event once it is delivered.
        QCoreApplication::postEvent(this, new QEvent(kRefitColumns));
        // One pointer is set and the other cleared, so pivot field calls after a grid, or summary
        // calls after a pivot grid, do nothing.
        FCxGrid = grid;
        FCxPivotGrid = nullptr;
    } else if (Tip == 2) {
        auto* pivot = new TcxPivotGrid(myPanel);
        pivot->setObjectName(QStringLiteral("cxPivotGrid") + QString::number(findChildren<TcxPivotGrid*>().size()));
        pivot->setGeometry(place);
        pivot->SetDataSet(grdQ);
        pivot->CreateAllFields();
        pivot->show();
        FCxPivotGrid = pivot;
        FCxGrid = nullptr;
    }
}

bool TScriptDialog::event(QEvent* event)
{
    // The current grid is checked at delivery, since a later CreateGrid may have put a pivot grid
    // in its place by then.
    if (event->type() == kRefitColumns) {
        if (FCxGrid && FCxGrid->ViewKind() == GridViewKind::Table)
            FCxGrid->BestFit(-1);
        return true;
    }
    return TminiDialog::event(event);
}

void TScriptDialog::CreateSummary(const QString& Field, int Tip)
{
    if (FCxGrid)
        CreateGridSummary(*FCxGrid, Field, Tip);
}

// The area travels as an int so that the header needs no PivotArea; the callers cast from the
// enum, which makes the cast back exact.
void TScriptDialog::MovePivotField(const QString& FldName, int area)
{
    if (FCxPivotGrid)
        FCxPivotGrid->MoveField(FldName, PivotArea(area));
}

void TScriptDialog::AddDataField(const QString& FldName)
{
    MovePivotField(FldName, int(PivotArea::Data));
}

void TScriptDialog::AddColumnField(const QString& FldName)
{
    MovePivotField(FldName, int(PivotArea::Column));
}

void TScriptDialog::AddRowField(const QString& FldName)
{
    MovePivotField(FldName, int(PivotArea::Row));
}

void TScriptDialog::SetPanelCaption(const QString& C)
{
    myPanel->SetHeader(C);
}

void TScriptDialog::SetPanelRemarks(const QString& R)
{
    myPanel->SetRemark(R);
}

// The glyph changes only if the main window has its image list and Ix lies inside it: with 10
// images, 9 is the last index that does.
void TScriptDialog::SetIconIndex(int Ix)
{
    SetHeaderImageIndex(Ix);
    const TCommonMainForm* main = GetMainForm();
    if (main && main->MainImages32 && Ix >= 0 && Ix < main->MainImages32->Count())
        myPanel->SetGlyph(main->MainImages32->Image(Ix));
}

// The script runs before the dialog is shown, so an error message of the script comes first and
// the dialog opens after it.
void ShowScriptText(const QString& text)
{
    TScriptDialog dialog(MainForm());
    dialog.CreateFromText(text);
    Presenter().RunDialog(dialog);
}

// The three fields have to be set before RunDialog, because the script is loaded and handed the
// two values while the dialog is being shown.
void ShowScriptDialog(const QString& scriptName, const QVariant& islemNo, const QVariant& detayIslemNo)
{
    TScriptDialog dialog(MainForm());
    dialog.FScriptName = scriptName;
    dialog.FIslemNo = islemNo;
    dialog.FDetayIslemNo = detayIslemNo;
    Presenter().RunDialog(dialog);
}

}  // namespace zd
