#pragma once

#include "framework/forms/minidialog.h"
#include "platform/script/script.h"

#include <QVariant>
#include <memory>

namespace zd {

class TQuery;
class TcxGrid;
class TcxPivotGrid;

// A modal dialog whose content a script builds: the script runs one query and shows its
// result as a read-only table, card or pivot grid with captions, hidden columns and
// summaries, and sets the header's caption, remark and icon. "Kapat" closes it.
class TScriptDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TScriptDialog(QWidget* parent = nullptr);
    ~TScriptDialog() override;

    // A script file run when the dialog is shown.
    QString FScriptName;
    // Handed to the script; -1 there while null.
    QVariant FIslemNo;
    QVariant FDetayIslemNo;
    // The grid or pivot grid of the last CreateGrid that made one.
    TcxGrid* FCxGrid = nullptr;
    TcxPivotGrid* FCxPivotGrid = nullptr;
    std::unique_ptr<Script> mScript;
    TQuery* grdQ;

    // Replaces the script by the text and runs it at once.
    void CreateFromText(const QString& text);

    // The routines the script calls.
    void CreateGrid(const QString& Filter, const QString& SQL, const QString& Fields, const QString& Captions, int Tip);
    void CreateSummary(const QString& Field, int Tip);
    void AddDataField(const QString& FldName);
    void AddColumnField(const QString& FldName);
    void AddRowField(const QString& FldName);
    void SetPanelCaption(const QString& C);
    void SetPanelRemarks(const QString& R);
    void SetIconIndex(int Ix);

protected:
    // Declares the dialog's own names in the script, after the routine library.
    virtual void InstallScriptAPI();
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    void RunScript();
    ScriptValue Dispatch(ScriptCall& call);
    void MovePivotField(const QString& FldName, int area);
};

// The dialog on a script text, modally; the script builds the grid before it shows.
void ShowScriptText(const QString& text);
// The dialog on a script file with the caller's values, modally.
void ShowScriptDialog(const QString& scriptName, const QVariant& islemNo, const QVariant& detayIslemNo);

}  // namespace zd
