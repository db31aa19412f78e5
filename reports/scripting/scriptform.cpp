/*
 * Runs a script file either as a script form, a window read from a definition with a script behind
 * it, or as a plain template whose entry procedures are called in turn. A script form takes the
 * slot, loads its script and names, adds variables, compiles and binds events, and stays alive in
 * ScriptFormSlot after the run. A template's script is a local that ends with the call.
 * ExecuteTemplate tries the first way and falls back on the second, and a background run enters
 * through it from its own thread.
 */
#include "reports/scripting/scriptform.h"

#include "framework/core/appoptions.h"
#include "framework/forms/edioutils.h"
#include "framework/messages/messages.h"
#include "platform/script/script.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptdatabase.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/paths.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace zd {

namespace {

QString ExistingFile(const QString& fileName)
{
    // A path without a file name, such as an empty one or one ending in a slash, gives an empty
    // result instead of a search in the folder.
    const QFileInfo info(FromStoredPath(fileName));
    return info.fileName().isEmpty() ? QString() : ExistingFileIgnoringCase(info.absolutePath(), info.fileName());
}

// Reads the options file anew on each call, so a changed setting reaches the next script. The
// folder of the default name under the program folder is passed as the default for an absent key.
QString OptionFolder(const QString& key, const QString& defaultName)
{
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    return FromStoredPath(options.ReaderWriter()->ReadString(QStringLiteral("GENEL"), key,
                                                             FindFileIgnoringCase(ProgramFolder(), defaultName)));
}

void ShowErrorOnWindowThread(const QString& remark, const QString& text)
{
    RunOnWindowThread([&] { ShowError(remark, text); });
}

// Both runners call this before Compile, so that the script's text can use the two names.
void AddFolders(Script& script)
{
    script.AddVariable(QStringLiteral("ZEPODIR"), QStringLiteral("String"), ScriptValue(ZepoFolder()));
    script.AddVariable(QStringLiteral("TEMPLATEDIR"), QStringLiteral("String"), ScriptValue(TemplateOptionFolder()));
}

}  // namespace

QString ExistingFileIgnoringCase(const QString& folder, const QString& name)
{
    const QString path = FindFileIgnoringCase(folder, name);
    // isFile also turns away a folder that bears the name.
    return QFileInfo(path).isFile() ? path : QString();
}

ScriptFormSlot::ScriptFormSlot() = default;
ScriptFormSlot::~ScriptFormSlot() = default;

ScriptFormSlot& ScriptFormSlot::Instance()
{
    static ScriptFormSlot slot;
    return slot;
}

void ScriptFormSlot::Take(QWidget* window, std::unique_ptr<Script> mainScript, std::unique_ptr<Script> bindingScript)
{
    // The initialiser of this static runs on the first Take alone, so the cleanup is added once
    // however many forms follow.
    static const bool freedAtEnd = [] {
        // before the application deletes its windows
        qAddPostRoutine([] { Instance().Free(); });
        return true;
    }();
    (void)freedAtEnd;
    Free();
    m_window = window;
    m_main = std::move(mainScript);
    m_binding = std::move(bindingScript);
}

void ScriptFormSlot::Free()
{
    // The binding script has the main script as its parent, so it is destroyed before it. The
    // window goes last; its QPointer is null if it was deleted elsewhere, and deleting null does
    // nothing, so an empty slot can be freed again.
    m_binding.reset();
    m_main.reset();
    delete m_window.data();
    m_window = nullptr;
}

QString ZepoFolder()
{
    return OptionFolder(QStringLiteral("ZEPODIZINI"), QStringLiteral("ZEPO"));
}

QString TemplateOptionFolder()
{
    return OptionFolder(QStringLiteral("TEMPLATEDIZINI"), QStringLiteral("TEMPLATES"));
}

bool ExecuteScriptForm(const QString& FileName, const QVariant& FIslemNo, const QVariant& FDetayIslemNo)
{
    const QString file = ExistingFile(FileName);
    if (file.isEmpty())
        return false;
    const QString definition = ScriptFormDefinition(file);
    if (definition.isEmpty())
        return false;
    QString scriptFile;
    // A failed try assigns an empty text, so scriptFile is empty after the loop only when none of
    // the three files exists.
    for (const char* extension : {".PAS", ".ZDR", ".ZDT"})
        if (scriptFile = FileBeside(file, QLatin1String(extension)); !scriptFile.isEmpty())
            break;

    // The form is taken before the script is looked at, so a definition without a script still
    // replaces the form in the slot.
    const TakenScriptForm form = TakeScriptForm(definition);
    if (scriptFile.isEmpty())
        return true;
    Script& main = *form.main;
    LoadScriptFormScript(form, scriptFile);
    main.SetVariable(QStringLiteral("READFILTERONLY"), ScriptValue(true));
    // A null key leaves its name undeclared in the script. The variables are added before Compile,
    // which has to know the names the text uses.
    if (!FIslemNo.isNull())
        main.AddVariable(QStringLiteral("FIslemNo"), QStringLiteral("Variant"), ScriptValue::FromVariant(FIslemNo));
    if (!FDetayIslemNo.isNull())
        main.AddVariable(QStringLiteral("FDetayIslemNo"), QStringLiteral("Variant"),
                         ScriptValue::FromVariant(FDetayIslemNo));
    AddFolders(main);
    if (!main.Compile()) {
        ShowError(QStringLiteral("Hata"), main.FormErrorText());
        return true;
    }
    BindScriptFormEvents(main, *form.window, form.bindings);
    return true;
}

TakenScriptForm TakeScriptForm(const QString& definition)
{
    // the previous script form goes before the new window is made
    ScriptFormSlot& slot = ScriptFormSlot::Instance();
    slot.Free();
    auto mainScript = std::make_unique<Script>();
    // The raw pointer is taken before ownership moves to the slot. It stays valid until the slot
    // is freed or taken again.
    TakenScriptForm form{ScriptControls::Create(QStringLiteral("TForm")), mainScript.get(), {}};
    slot.Take(form.window, std::move(mainScript));
    try {
        ReadFormFromFile(definition, *form.window, &form.bindings);
    } catch (const EFormReadError& error) {
        // The error is only shown: the window, with whatever was read before it, stays in the slot
        // and is returned.
        ShowError(QStringLiteral("Hatalı İşlem"), error.Message());
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is centred in the screen's available area, which leaves out task bars. An 800
        // by 600 frame in an area of 1920 by 1040 starting at 0, 0 gets its top left corner at
        // 560, 220.
        QRect frame = form.window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.window->move(frame.topLeft());
    }
    return form;
}

void LoadScriptFormScript(const TakenScriptForm& form, const QString& scriptFile)
{
    Script& script = *form.main;
    script.LoadFromFile(scriptFile);
    // The window is Self, so the library makes no blank form of its own.
    script.AddObject(QStringLiteral("Self"), ScriptControls::Wrap(form.window));
    if (!form.window->objectName().isEmpty())
        script.AddObject(form.window->objectName(), ScriptControls::Wrap(form.window));
    // The search goes through all levels of children. Names beginning with qt_ belong to Qt's
    // inner widgets, such as a scroll area's viewport, and are kept out of the script.
    for (QWidget* control : form.window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            script.AddObject(name, ScriptControls::Wrap(control));
    }
    InstallLibToScript(script, false);
}

QString FileBeside(const QString& file, const QString& extension)
{
    const QFileInfo info(file);
    // completeBaseName cuts only the last extension, so for "Stok.2.ZDT" and ".PAS" the name
    // sought is "Stok.2.PAS".
    return ExistingFileIgnoringCase(info.absolutePath(), info.completeBaseName() + extension);
}

QString ScriptFormDefinition(const QString& file)
{
    return QFileInfo(file).isFile() ? FileBeside(file, QStringLiteral(".DFM")) : QString();
}

bool BindScriptFormEvents(Script& main, QWidget& window, const QStringList& bindings)
{
    auto bindingScript = std::make_unique<Script>();
    bindingScript->SetParent(&main);
    QString text = QStringLiteral("Begin\n");
    for (const QString& binding : bindings) {
        // The first equals sign splits the binding: "OnShow=FormShow" becomes the script line
        // "Self.OnShow:= @FormShow;".
        const qsizetype equals = binding.indexOf(QLatin1Char('='));
        const QString name = binding.left(equals);
        const QString handler = binding.mid(equals + 1);
        text += QStringLiteral("  Self.") + name + QStringLiteral(":= @") + handler + QStringLiteral(";\n");
        if (name.compare(QLatin1String("ONSHOW"), Qt::CaseInsensitive) == 0) {
            ScriptArgList sender{ScriptValue(ScriptControls::Wrap(&window))};
            // Only Failed stops the binding; with another result the loop goes on.
            if (main.Call(handler, sender) == ScriptCallResult::Failed) {
                ShowError(QStringLiteral("Hata"), main.FormErrorText());
                return false;
            }
        }
    }
    text += QStringLiteral("End.");
    bindingScript->SetText(text);
    // The reference is taken first because bindingScript is empty once the slot owns the script.
    Script& binding = *bindingScript;
    ScriptFormSlot::Instance().SetBindingScript(std::move(bindingScript));
    // The main block runs before the binding script, so the assignments of the events are not yet
    // made while it runs.
    if (!main.Execute()) {
        ShowError(QStringLiteral("Hata"), main.FormErrorText());
        return false;
    }
    if (!binding.Compile() || !binding.Execute()) {
        ShowError(QStringLiteral("Hata"), binding.FormErrorText());
        return false;
    }
    return true;
}

void ExecuteTemplate(const QString& FileName, const QVariant& FIslemNo, const QVariant& FDetayIslemNo)
{
    bool scriptForm = false;
    // The attempt makes widgets, so it runs on the window thread whichever thread called. True
    // also covers a form whose script failed, which keeps the file from being run again as a
    // template.
    RunOnWindowThread([&] { scriptForm = ExecuteScriptForm(FileName, FIslemNo, FDetayIslemNo); });
    if (scriptForm)
        return;
    const QString file = ExistingFile(FileName);
    if (file.isEmpty()) {
        ShowErrorOnWindowThread(QStringLiteral("Hatalı Template Dosyası"),
                                QStringLiteral("Template Dosyası Bulunamadı\r\n\r\nKontrol Edip Tekrar Deneyin"));
        return;
    }
    Script script;
    script.LoadFromFile(file);
    InstallLibToScript(script, false);
    AddFolders(script);
    // Unlike in a script form, FIslemNo is declared here even when it is null, so a template can
    // name it either way.
    script.AddVariable(QStringLiteral("FIslemNo"), QStringLiteral("Variant"), ScriptValue::FromVariant(FIslemNo));
    if (!FDetayIslemNo.isNull())
        script.AddVariable(QStringLiteral("FDetayIslemNo"), QStringLiteral("Variant"),
                           ScriptValue::FromVariant(FDetayIslemNo));
    if (!script.Compile()) {
        ShowErrorOnWindowThread(QStringLiteral("Hatalı Kod"), script.WholeFileErrorText());
        return;
    }
    // A failure ends the sequence, so Finish is not called after an Execute that failed.
    for (const char* entry : {"Start", "Execute", "Finish"})
        if (script.Call(QString::fromLatin1(entry)) == ScriptCallResult::Failed) {
            ShowErrorOnWindowThread(QStringLiteral("Hata"), script.WholeFileErrorText());
            return;
        }
}

void TExecuteScriptThread::Execute()
{
    // The ints make non-null QVariants, so both key variables are declared with -1.
    ExecuteTemplate(FTemplateName, -1, -1);
}

QThread* TExecuteScriptThread::Start(std::unique_ptr<TExecuteScriptThread> run)
{
    // A shared_ptr keeps the lambda copyable, which a captured unique_ptr would not. The run is
    // freed with the last copy of the lambda.
    std::shared_ptr<TExecuteScriptThread> owned(std::move(run));
    return RunScriptInBackground([owned] { owned->Execute(); });
}

void ExecuteTemplateInThread(const QString& FileName)
{
    auto run = std::make_unique<TExecuteScriptThread>();
    run->FTemplateName = FileName;
    TExecuteScriptThread::Start(std::move(run));
}

}  // namespace zd
