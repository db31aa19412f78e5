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
// The parts of a script form's run that a report's filter form shares.
struct TakenScriptForm {
    QWidget* window;
    Script* main;  // owned by the slot
    QStringList bindings;  // the event bindings the definition names
};
// The window read from the definition goes into the slot with a new main script, the
// previous form freed first. A definition that does not read is shown as "Hatalı İşlem".
// The window is centred on the desktop.
TakenScriptForm TakeScriptForm(const QString& definition);
// The script file into the form's main script, the window as Self and under its name, each
// of its named controls, then the routine library.
void LoadScriptFormScript(const TakenScriptForm& form, const QString& scriptFile);
// The ".DFM" of the file's base name beside it, found without regard to case; empty when
// the file or the definition does not exist.
QString ScriptFormDefinition(const QString& file);
// The window's events bound to the compiled main script's handlers by a binding script
// kept in the slot; OnShow's handler is called at once, then the main block runs. An error
// is shown as "Hata" with its position; false after one.
bool BindScriptFormEvents(Script& main, QWidget& window, const QStringList& bindings);
// The existing file of that name in the folder, its name's case ignored; empty when none.
QString ExistingFileIgnoringCase(const QString& folder, const QString& name);
// The existing file beside another with its base name and that extension, case ignored.
QString FileBeside(const QString& file, const QString& extension);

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
