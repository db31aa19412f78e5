#pragma once

#include "platform/script/scriptexpression.h"
#include "platform/script/scriptobject.h"

#include <QString>
#include <functional>
#include <memory>

namespace zd {

class Script;
struct ScriptState;

// One call of a host routine: the arguments in declaration order (defaults filled in);
// the handler writes the new values of `var` parameters into the same positions.
struct ScriptCall {
    Script& script;
    const QString& name; // as declared
    ScriptArgList& args;
    ScriptValue& operator[](int index) { return args.at(static_cast<size_t>(index)); }
};
using ScriptRoutineHandler = std::function<ScriptValue(ScriptCall& call)>;

enum class ScriptCallResult { Done, Missing, Failed };

// The last compile or run-time error of a script.
struct ScriptErrorInfo {
    QString message;
    int line = 0;   // from 1
    int column = 0; // from 1
    bool IsEmpty() const { return message.isEmpty(); }
    QString PositionText() const; // "line:column"
};

// A script of the Pascal dialect the suite's scripts are written in (the dialect is
// described in scriptcompiler.cpp). The host installs routines, variables, constants,
// objects and classes, compiles, runs the main block and calls routines by name; the
// script stays alive after its main block so that later window events call into it.
// A script and what it runs belong to one thread.
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void SetText(const QString& text); // a new text needs a new Compile
    // Reads UTF-8, or cp1254 when the bytes are not valid UTF-8; "\" is a folder separator.
    bool LoadFromFile(const QString& path);
    const QString& Text() const;

    // Names. Each Add refuses a name the script already knows (its own, its parent's, a
    // standard routine or class) and returns false, so installing twice adds nothing twice.
    bool AddRoutine(const QString& declaration, ScriptRoutineHandler handler); // raises ScriptError for a bad declaration
    bool AddVariable(const QString& name, const QString& typeName, const ScriptValue& value = {});
    bool AddConstant(const QString& name, const ScriptValue& value);
    bool AddObject(const QString& name, std::shared_ptr<ScriptObject> object);
    ScriptClass* AddClass(const QString& name, const QString& ancestor = QStringLiteral("TObject"));
    bool Knows(const QString& name) const;
    // Variables of this script or, when it has none of that name, of its parents.
    bool SetVariable(const QString& name, const ScriptValue& value); // false: no such variable
    ScriptValue GetVariable(const QString& name, bool* found = nullptr) const;

    // A parent's names are seen by this script (the binding script sees the main script's
    // handlers); the parent must live at least as long as this script.
    void SetParent(Script* parent);
    Script* Parent() const;
    // Names the script does not declare are answered at run time by the host (a report's
    // datasets and variables); without a host they are compile errors.
    void SetHost(ScriptHost* host);
    // The nodes left to the host, so that it can bind them once (ScriptNode::binding).
    void ForEachHostNode(const std::function<void(ScriptNode&)>& visit);

    bool Compile(); // false: Error() holds the message and position
    bool IsCompiled() const;
    bool Execute(); // runs the main block (compiling first when needed); false on an error
    // Calls a procedure or function of the script (or its parents) by name; `args` get the
    // new values of var parameters. A missing routine is skipped: Missing, nothing shown.
    ScriptCallResult Call(const QString& name, ScriptArgList& args, ScriptValue* result = nullptr);
    ScriptCallResult Call(const QString& name);
    bool FunctionExists(const QString& name) const;

    const ScriptErrorInfo& Error() const;
    // The texts the runners show: position, "…", line feed and message for whole-file
    // scripts (templates, report scripts); message, "\r\n", "Position: " and position for
    // script forms.
    QString WholeFileErrorText() const;
    QString FormErrorText() const;
    // Called when a handler fired by a window event fails (there is no caller to tell).
    void SetEventErrorHandler(std::function<void(Script&)> handler);

    std::shared_ptr<ScriptState> State() const { return m_state; }

private:
    std::shared_ptr<ScriptState> m_state;
};

} // namespace zd
