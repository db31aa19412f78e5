#pragma once

#include "platform/script/script.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class QThread;

namespace zd {

// The program's one script-form window with its main script and the script that binds the
// window's events to the main script's handlers. They outlive the run that made them, since
// the window's events call into the script; taking the slot (a new script form, a report's
// filter form) frees the previous three, binding script first, and so does the program's end.
class ScriptFormSlot {
public:
    static ScriptFormSlot& Instance();

    void Take(QWidget* window, std::unique_ptr<Script> mainScript, std::unique_ptr<Script> bindingScript = {});
    // The binding script of the window in the slot.
    void SetBindingScript(std::unique_ptr<Script> bindingScript) { m_binding = std::move(bindingScript); }
    void Free();
    // The current window; nullptr when there is none or it was deleted elsewhere.
    QWidget* Window() const { return m_window; }
    Script* MainScript() const { return m_main.get(); }

private:
    ScriptFormSlot();
    ~ScriptFormSlot();
    QPointer<QWidget> m_window;
    std::unique_ptr<Script> m_main;
    std::unique_ptr<Script> m_binding;
};

// Runs the file as a script form: its base name's ".DFM" beside it is the window and the
// first of ".PAS", ".ZDR", ".ZDT" there its script. False, with nothing done, when the file
// or the ".DFM" does not exist; True otherwise, also when the script is missing or fails.
// The window is never shown here: the script shows it. Window thread only.
bool ExecuteScriptForm(const QString& FileName, const QVariant& FIslemNo, const QVariant& FDetayIslemNo);
// A script form when ExecuteScriptForm takes the file, else the file as a template: Start,
// Execute and Finish in turn, a missing one skipped. Runs on the calling thread; the boxes
// and windows it opens appear on the window thread.
void ExecuteTemplate(const QString& FileName, const QVariant& FIslemNo, const QVariant& FDetayIslemNo);
// The template run on a thread of its own (TExecuteScriptThread); returns at once.
void ExecuteTemplateInThread(const QString& FileName);

// One background template run; keys -1 as from a main-window command.
class TExecuteScriptThread {
public:
    QString FTemplateName;

    void Execute();
    // Runs Execute on a new thread with its own script and connection; the run frees itself
    // when it ends.
    static QThread* Start(std::unique_ptr<TExecuteScriptThread> run);
};

// The [GENEL] folders the runners give scripts as ZEPODIR and TEMPLATEDIR.
QString ZepoFolder();
QString TemplateOptionFolder();

}  // namespace zd
