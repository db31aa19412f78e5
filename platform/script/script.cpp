/*
 * Gives the host one object to install names in, compile, run and call into, while the data itself
 * lives in a shared ScriptState. The Add methods first ask Knows and then put a symbol under the
 * folded name into the installed table, which a recompile leaves alone. Execute and Call compile
 * when needed and pass a routine to Run, which turns exceptions into a result code and a stored
 * error. Changing the text, parent or host marks the script as not compiled, so the next run
 * resolves its names afresh.
 */
#include "platform/script/script.h"

#include "platform/script/scriptruntime.h"
#include "platform/script/scriptuser.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/codepage.h"
#include "platform/text/paths.h"

#include <QFile>

namespace zd {

QString ScriptErrorInfo::PositionText() const
{
    return QStringLiteral("%1:%2").arg(line).arg(column);
}

Script::Script() : m_state(std::make_shared<ScriptState>())
{
    m_state->script = this;
    m_state->eventErrorHandler = [](Script& script) {
        // The text is built here and copied into the inner lambda, so the window thread shows a
        // plain string and does not reach into the script.
        const QString text = script.FormErrorText();
        RunOnWindowThread([text] { ScriptShowError(text); });
    };
}

Script::~Script()
{
    // State() hands out shared ownership, so the state may outlive this object; the null pointer
    // tells its holders that the script is gone, and Parent() of a child then returns null.
    m_state->script = nullptr;
}

void Script::SetText(const QString& text)
{
    m_state->text = text;
    m_state->compiled = false;
}

bool Script::LoadFromFile(const QString& path)
{
    QFile file(FromStoredPath(path));
    // A file that cannot be opened leaves the previous text and its compiled form in place.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SetText(DecodeUtf8OrCp1254(file.readAll()));
    return true;
}

const QString& Script::Text() const
{
    return m_state->text;
}

bool Script::Knows(const QString& name) const
{
    const QString folded = FoldScriptName(name);
    ScriptValue ignored;
    return m_state->Find(folded) || FindStandardFunction(name) || FindStandardConstant(folded, ignored)
        || ScriptClassRegistry::Instance().Find(name);
}

bool Script::AddRoutine(const QString& declaration, ScriptRoutineHandler handler)
{
    auto routine = std::make_unique<HostRoutine>();
    // Parsed before the Knows test because the name is part of the declaration. A bad declaration
    // or type name throws before anything has been stored.
    routine->signature = ScriptSignature::Parse(declaration);
    if (Knows(routine->signature.name))
        return false;
    for (const ScriptParam& p : routine->signature.params)
        routine->paramTypes.push_back(ScriptType::FromName(p.typeName));
    if (routine->signature.isFunction)
        routine->resultType = ScriptType::FromName(routine->signature.resultType);
    routine->handler = std::move(handler);
    routine->script = this;
    ScriptSymbol symbol;
    symbol.kind = ScriptSymbol::Host;
    // The symbol keeps a plain pointer. Moving the unique_ptr into hostRoutines below changes the
    // owner but not the address, so the pointer stays good.
    symbol.host = routine.get();
    m_state->installed.insert(FoldScriptName(routine->signature.name), symbol);
    m_state->hostRoutines.push_back(std::move(routine));
    return true;
}

bool Script::AddVariable(const QString& name, const QString& typeName, const ScriptValue& value)
{
    if (Knows(name))
        return false;
    ScriptType type;
    try {
        type = ScriptType::FromName(typeName.isEmpty() ? QStringLiteral("Variant") : typeName);
    } catch (const ScriptError&) {
        return false;
    }
    m_state->installedVars.push_back(GlobalVar{name, type, value.IsNull() ? DefaultValue(type) : Coerce(value, type, -1)});
    ScriptSymbol symbol;
    symbol.kind = ScriptSymbol::Variable;
    // The symbol points at the stored element itself, and compiled name nodes later take over that
    // pointer; the container must therefore keep its elements in place as it grows.
    symbol.variable = &m_state->installedVars.back();
    m_state->installed.insert(FoldScriptName(name), symbol);
    return true;
}

bool Script::AddConstant(const QString& name, const ScriptValue& value)
{
    if (Knows(name))
        return false;
    ScriptSymbol symbol;
    symbol.kind = ScriptSymbol::Constant;
    symbol.constant = value;
    m_state->installed.insert(FoldScriptName(name), symbol);
    return true;
}

bool Script::AddObject(const QString& name, std::shared_ptr<ScriptObject> object)
{
    // The class name serves as the type name of the variable, and type names have to begin with T.
    // An object without a class, or with a class named otherwise, is declared as TObject.
    const QString cls = object && object->Class() ? object->Class()->Name() : QStringLiteral("TObject");
    return AddVariable(name, cls.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ? cls : QStringLiteral("TObject"),
                       ScriptValue(std::move(object)));
}

ScriptClass* Script::AddClass(const QString& name, const QString& ancestor)
{
    if (Knows(name))
        return nullptr;
    const ScriptClass* parent = nullptr;
    // An ancestor is looked for among the names this script sees, then in the global registry. An
    // unknown one is no error: the new class descends from the registry's object class.
    if (const ScriptSymbol* s = m_state->Find(FoldScriptName(ancestor)); s && s->kind == ScriptSymbol::Class)
        parent = s->cls;
    if (!parent)
        parent = ScriptClassRegistry::Instance().Find(ancestor);
    if (!parent)
        parent = ScriptClassRegistry::Instance().ObjectClass();
    m_state->classes.push_back(std::make_unique<ScriptClass>(name, parent));
    ScriptSymbol symbol;
    symbol.kind = ScriptSymbol::Class;
    symbol.cls = m_state->classes.back().get();
    m_state->installed.insert(FoldScriptName(name), symbol);
    return m_state->classes.back().get();
}

bool Script::SetVariable(const QString& name, const ScriptValue& value)
{
    const ScriptSymbol* s = m_state->Find(FoldScriptName(name));
    if (!s || s->kind != ScriptSymbol::Variable)
        return false;
    try {
        // The value is converted to the declared type of the variable; when that fails the old
        // value remains and the caller gets false.
        s->variable->value = Coerce(value, s->variable->type, -1);
    } catch (const ScriptError&) {
        return false;
    }
    return true;
}

ScriptValue Script::GetVariable(const QString& name, bool* found) const
{
    const ScriptSymbol* s = m_state->Find(FoldScriptName(name));
    const bool ok = s && (s->kind == ScriptSymbol::Variable || s->kind == ScriptSymbol::Constant);
    if (found)
        *found = ok;
    if (!ok)
        return {};
    return s->kind == ScriptSymbol::Variable ? s->variable->value : s->constant;
}

void Script::SetParent(Script* parent)
{
    m_state->parent = parent ? parent->m_state : nullptr;
    // Compiled nodes hold pointers to symbols found through the former parent, so they must be
    // resolved again.
    m_state->compiled = false;
}

Script* Script::Parent() const
{
    return m_state->parent ? m_state->parent->script : nullptr;
}

void Script::SetHost(ScriptHost* host)
{
    m_state->host = host;
    m_state->compiled = false;
}

void Script::ForEachHostNode(const std::function<void(ScriptNode&)>& visit)
{
    for (ScriptNode* node : m_state->hostNodes)
        visit(*node);
}

bool Script::Compile()
{
    m_state->error = ScriptErrorInfo();
    try {
        CompileScript(*m_state);
        return true;
    } catch (ScriptError& error) {
        m_state->Locate(error);
        m_state->SetError(error);
    } catch (const std::exception& error) {
        m_state->SetError(ScriptError(QString::fromStdString(error.what())));
    }
    m_state->compiled = false;
    return false;
}

bool Script::IsCompiled() const
{
    return m_state->compiled;
}

namespace {

ScriptCallResult Run(ScriptState& state, const ScriptRoutine& routine, ScriptArgList& args, ScriptValue* result)
{
    try {
        const ScriptValue r = RunRoutine(routine, args);
        // Written on success only; after an error the caller's result keeps what it held.
        if (result)
            *result = r;
        return ScriptCallResult::Done;
    } catch (ScriptError& error) {
        // The routine may belong to a parent, so its owner's text is the one to locate in. An
        // error that already has its place keeps it. The error is stored in the state that was
        // called, not in the owner's.
        if (!error.Located())
            routine.owner->Locate(error);
        state.SetError(error);
    } catch (const std::exception& error) {
        state.SetError(ScriptError(QString::fromStdString(error.what())));
    }
    return ScriptCallResult::Failed;
}

} // namespace

bool Script::Execute()
{
    if (!m_state->compiled && !Compile())
        return false;
    ScriptArgList none;
    // A successful compile sets main even for a text without a main block, so it can be
    // dereferenced here.
    return Run(*m_state, *m_state->main, none, nullptr) == ScriptCallResult::Done;
}

ScriptCallResult Script::Call(const QString& name, ScriptArgList& args, ScriptValue* result)
{
    if (!m_state->compiled && !Compile())
        return ScriptCallResult::Failed;
    const ScriptSymbol* s = m_state->Find(FoldScriptName(name));
    // A host routine, variable or constant of that name also counts as Missing; this calls
    // routines written in script.
    if (!s || s->kind != ScriptSymbol::Routine)
        return ScriptCallResult::Missing;
    return Run(*m_state, *s->routine, args, result);
}

ScriptCallResult Script::Call(const QString& name)
{
    ScriptArgList none;
    return Call(name, none);
}

bool Script::FunctionExists(const QString& name) const
{
    // Does not compile first, so the routines of a new text are found only after Compile or a
    // first run.
    const ScriptSymbol* s = m_state->Find(FoldScriptName(name));
    return s && s->kind == ScriptSymbol::Routine;
}

const ScriptErrorInfo& Script::Error() const
{
    return m_state->error;
}

QString Script::WholeFileErrorText() const
{
    return Error().PositionText() + QChar(0x2026) + QLatin1Char('\n') + Error().message;
}

QString Script::FormErrorText() const
{
    return Error().message + QStringLiteral("\r\nPosition: ") + Error().PositionText();
}

void Script::SetEventErrorHandler(std::function<void(Script&)> handler)
{
    m_state->eventErrorHandler = std::move(handler);
}

} // namespace zd
