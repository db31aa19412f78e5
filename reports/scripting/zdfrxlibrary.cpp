/*
 * Installs the program's routines and variables into report scripts and keeps the one library
 * object that does it. CreateRoutineLibrary makes that object and hooks it to the data module,
 * whose reports then have their scripts filled through InstallLibToReport; other scripts come in
 * through the free InstallLibToScript. When a script calls a routine, a small lambda pairs the
 * library with the call and runs the function from the routine's table. The script installed last
 * is remembered per thread, and the variable routines work on that one.
 */
#include "reports/scripting/zdfrxlibrary.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptdatabase.h"
#include "platform/script/scriptruntime.h"
#include "platform/script/scriptseparators.h"
#include "platform/script/scriptwindowthread.h"
#include "reports/scripting/libraryroutines.h"
#include "reports/scripting/scriptclasses.h"

#include <QDialog>
#include <memory>

namespace zd {

namespace {

// Empty until CreateRoutineLibrary fills it through the returned reference. As a static inside a
// function it is made on first use, whatever order the source files are initialised in.
std::unique_ptr<TZDFRXLibrary>& TheLibrary()
{
    static std::unique_ptr<TZDFRXLibrary> library;
    return library;
}

// Per thread, so that a background template's installation never redirects a script of
// the window thread; weak, so that a freed script is never reached.
thread_local std::weak_ptr<ScriptState> t_lastScript;

// The blank form that is a free-standing script's Self: it belongs to that script and goes
// with it.
class BlankForm : public ScriptControlPart {
public:
    BlankForm(const ScriptClass* cls, QWidget* form) : ScriptControlPart(cls, form, QString()), m_form(form) {}
    ~BlankForm() override
    {
        if (!m_form)
            return;
        // Qt widgets may be deleted only on the window thread, so a script freed on another thread
        // leaves the deletion to the form's own event loop.
        if (OnWindowThread())
            delete m_form.data();
        else
            m_form->deleteLater();
    }

private:
    // Turns null by itself when the form is deleted elsewhere, which keeps the destructor from
    // deleting it twice.
    QPointer<QWidget> m_form;
};

// Relies on RunOnWindowThread returning after the lambda has run: the lambda writes to a local
// variable that the next statement reads.
std::shared_ptr<ScriptObject> MakeBlankForm()
{
    QWidget* form = nullptr;
    RunOnWindowThread([&form] { form = ScriptControls::Create(QStringLiteral("TForm")); });
    return std::make_shared<BlankForm>(ScriptClassRegistry::Instance().Find(QStringLiteral("TForm")), form);
}

// SetVariable returns false for a name the script does not have, and only then is the variable
// declared. An existing one takes the new value instead of being declared twice.
void SetOrAdd(Script& script, const QString& name, const QString& type, const ScriptValue& value)
{
    if (!script.SetVariable(name, value))
        script.AddVariable(name, type, value);
}

// The lambda copies the function pointer but holds the library by reference, so the library must
// outlive the scripts it is installed into.
void AddRoutines(TZDFRXLibrary& library, Script& script)
{
    for (const auto group : {EnvironmentRoutines(), TextRoutines(), DatabaseRoutines(), ReportRoutines(),
                             DialogRoutines(), FileRoutines(), MailRoutines(), MikroRoutines()})
        for (const LibraryRoutine& routine : group)
            script.AddRoutine(QString::fromLatin1(routine.declaration), [&library, run = routine.run](ScriptCall& c) {
                LibraryCall call{library, c};
                return run(call);
            });
}

// ---- environment and script variables --------------------------------------------------

ScriptValue ProgramDir(LibraryCall&)
{
    return ScriptValue(Exedir());
}

// The type argument counts only when the name is new. Without a living script on this thread the
// call does nothing.
ScriptValue AddVariableRoutine(LibraryCall& c)
{
    Script* target = c.library.FScript();
    if (!target)
        return {};
    const QString name = c.Text(0);
    if (!target->SetVariable(name, c[2]))
        target->AddVariable(name, c.Text(1), c[2]);
    return {};
}

// An unknown name and a missing script both leave found false, and both give an empty string
// rather than an empty Variant.
ScriptValue GetVariableRoutine(LibraryCall& c)
{
    Script* target = c.library.FScript();
    bool found = false;
    ScriptValue value = target ? target->GetVariable(c.Text(0), &found) : ScriptValue();
    return found ? value : ScriptValue(QString());
}

ScriptValue SaveDecimalSeperator(LibraryCall&)
{
    ScriptSeparators::Save();
    return {};
}

ScriptValue UpdateDecimalSeperator(LibraryCall&)
{
    ScriptSeparators::Update();
    return {};
}

// FreeAndNil is the runtime's own, which already sets the caller's variable to nil.
constexpr LibraryRoutine kEnvironment[] = {
    {"function ProgramDir: String", ProgramDir},
    {"procedure AddVariable(name, typ: String; Value: Variant)", AddVariableRoutine},
    {"function GetVariable(Name: String): Variant", GetVariableRoutine},
    {"procedure SaveDecimalSeperator", SaveDecimalSeperator},
    {"procedure UpdateDecimalSeperator", UpdateDecimalSeperator},
};

}  // namespace

std::span<const LibraryRoutine> EnvironmentRoutines()
{
    return kEnvironment;
}

// Turns a missing data module into a script error, so that routines can use the reference without
// a null check.
TBaseDataModule& RequireDataMod(LibraryCall& call)
{
    TBaseDataModule* dm = call.library.GetDataMod();
    if (!dm)
        throw ScriptError(QStringLiteral("Veritabanı bağlantısı yok"));
    return *dm;
}

// Splitting an empty string would give one empty entry, hence the special case: "" gives no
// entries and "a;b" two. Empty parts in between are kept, so "a;;b" gives three.
QStringList SplitList(const QString& list)
{
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char(';'));
}

// Asks ScriptDatabase and not the data module, so a script that runs on a connection of its own
// gets that one.
Connection& ScriptConnection()
{
    Connection* connection = ScriptDatabase::Current();
    if (!connection)
        throw ScriptError(QStringLiteral("Veritabanı bağlantısı yok"));
    return *connection;
}

// An object that is not a query raises a script error here, before a routine works with it.
TDataSet& DataSetArgument(const ScriptValue& value)
{
    TQuery* query = ScriptQueryOf(value.ToObject());
    if (!query)
        throw ScriptError(QStringLiteral("Sorgu nesnesi bekleniyor"));
    return *query;
}

TZDFRXLibrary::TZDFRXLibrary()
{
    RegisterLibraryScriptClasses();
}

TZDFRXLibrary::~TZDFRXLibrary() = default;

TZDFRXLibrary* TZDFRXLibrary::Instance()
{
    return TheLibrary().get();
}

// The script is remembered first, so that AddVariable and GetVariable on this thread reach R. Self
// is added only when R does not know the name, so a Self it already has is kept.
void TZDFRXLibrary::InstallLibToScript(Script& R, bool isFormScript)
{
    t_lastScript = R.State();
    SetOrAdd(R, QStringLiteral("FFilter"), QStringLiteral("String"), ScriptValue(QString()));
    SetOrAdd(R, QStringLiteral("ReadFilterOnly"), QStringLiteral("Boolean"), ScriptValue(true));
    if (!isFormScript && !R.Knows(QStringLiteral("Self")))
        R.AddObject(QStringLiteral("Self"), MakeBlankForm());
    AddRoutines(*this, R);
}

// Passes true, so a layout's script gets no blank form. The stored lambda holds this object, which
// must therefore outlive the report.
void TZDFRXLibrary::InstallLibToReport(TReport& R)
{
    R.installScriptLibrary = [this](Script& script) { InstallLibToScript(script, true); };
}

TBaseDataModule* TZDFRXLibrary::GetDataMod() const
{
    TCommonMainForm* main = MainForm();
    return main ? main->DataMod() : nullptr;
}

// The lock ends on return, so the pointer is good only while the script's owner keeps the script
// alive.
Script* TZDFRXLibrary::FScript() const
{
    const std::shared_ptr<ScriptState> state = t_lastScript.lock();
    return state ? state->script : nullptr;
}

bool TZDFRXLibrary::FSeperatorChanged() const
{
    return ScriptSeparators::Switched();
}

// A repeated call keeps the existing library, since scripts hold references to it, and just sets
// the hook again.
void CreateRoutineLibrary()
{
    if (!TheLibrary())
        TheLibrary() = std::make_unique<TZDFRXLibrary>();
    MainHooks().dataModuleMade = [](TBaseDataModule& dataModule) {
        dataModule.InstallReportLibrary = [](TReport& report) { TZDFRXLibrary::Instance()->InstallLibToReport(report); };
        ScriptDatabase::SetConnection(&dataModule.conn());
        // The connection is part of the data module, so the pointer to it must be cleared when the
        // module goes.
        QObject::connect(&dataModule, &QObject::destroyed, [] { ScriptDatabase::SetConnection(nullptr); });
    };
    // A data module made before this call has missed the hook, so the hook is run for it here.
    if (TCommonMainForm* main = MainForm(); main && main->DataMod())
        MainHooks().dataModuleMade(*main->DataMod());
}

void InstallLibToScript(Script& script, bool isFormScript)
{
    if (!TZDFRXLibrary::Instance())
        CreateRoutineLibrary();
    TZDFRXLibrary::Instance()->InstallLibToScript(script, isFormScript);
}

}  // namespace zd
