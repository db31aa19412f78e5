#pragma once

// Inner parts of the script runtime shared by the compiler and the interpreter.

#include "platform/script/script.h"

#include <QHash>
#include <deque>

namespace zd {

// A declared type. Integers are 32 bits; a date-time is a float day count.
struct ScriptType {
    enum Kind { Variant, Integer, Float, Bool, String, DateTime, Object, Array };
    Kind kind = Variant;
    QString className;                    // Object: the declared class
    int low = 0, high = -1;               // Array: static bounds
    bool dynamic = false;                 // Array: "array of"
    std::shared_ptr<ScriptType> element;  // Array
    static ScriptType FromName(const QString& name, int position = -1); // raises for an unknown type
};

ScriptValue DefaultValue(const ScriptType& type);
ScriptValue Coerce(const ScriptValue& value, const ScriptType& type, int position);

struct GlobalVar {
    QString name;
    ScriptType type;
    ScriptValue value;
};

struct ScriptStatement {
    enum Kind {
        Empty, Compound, Assign, Append, Call, If, While, Repeat, For, Case,
        Break, Continue, Exit, TryExcept, TryFinally, Raise, With
    };
    struct CaseBranch {
        std::vector<std::unique_ptr<ScriptNode>> labels; // values or Range nodes
        std::unique_ptr<ScriptStatement> body;
    };
    Kind kind = Empty;
    int position = 0;
    std::unique_ptr<ScriptNode> target; // Assign/Append/For: the variable; With: the object
    std::unique_ptr<ScriptNode> value;  // Assign/Append: the value; If/While/Repeat: condition; For: start; Case: selector; Raise
    std::unique_ptr<ScriptNode> limit;  // For: the end value
    std::vector<std::unique_ptr<ScriptStatement>> body; // Compound; If: then, else; loops: [0]; try: [0] block, [1] handler
    std::vector<CaseBranch> branches;   // Case; body[0] is the else part when present
    bool downTo = false;
    int slot = -1;                      // With: the frame slot that holds the object
};

struct ScriptRoutine {
    QString name;
    std::vector<ScriptParam> params; // defaults already evaluated
    bool isFunction = false;
    int resultSlot = -1;
    std::vector<ScriptType> slotTypes; // parameters, Result, locals, with temporaries
    std::unique_ptr<ScriptStatement> body;
    ScriptState* owner = nullptr;
    int position = 0;
};

struct HostRoutine {
    ScriptSignature signature;
    std::vector<ScriptType> paramTypes;
    ScriptType resultType;
    ScriptRoutineHandler handler;
    Script* script = nullptr;
};

struct ScriptSymbol {
    enum Kind { Variable, Constant, Routine, Host, Class };
    Kind kind = Variable;
    GlobalVar* variable = nullptr;
    ScriptValue constant;
    ScriptRoutine* routine = nullptr;
    HostRoutine* host = nullptr;
    const ScriptClass* cls = nullptr;
};

struct ScriptState : std::enable_shared_from_this<ScriptState> {
    Script* script = nullptr;
    QString text;
    std::shared_ptr<ScriptState> parent;
    ScriptHost* host = nullptr;
    // what the host installed; kept across compiles
    QHash<QString, ScriptSymbol> installed;
    std::deque<GlobalVar> installedVars;
    std::vector<std::unique_ptr<HostRoutine>> hostRoutines;
    std::vector<std::unique_ptr<ScriptClass>> classes;
    // what the text declares; rebuilt by each compile
    QHash<QString, ScriptSymbol> declared;
    std::deque<GlobalVar> declaredVars;
    std::vector<std::unique_ptr<ScriptRoutine>> routines;
    std::unique_ptr<ScriptRoutine> main; // the main block with its temporaries
    std::vector<ScriptNode*> hostNodes;
    bool compiled = false;
    int generation = 0; // counts compiles: a handler bound before a recompile is stale
    ScriptErrorInfo error;
    std::function<void(Script&)> eventErrorHandler;

    const ScriptSymbol* FindOwn(const QString& folded) const;
    const ScriptSymbol* Find(const QString& folded) const; // own, then parents
    void Locate(ScriptError& error) const; // fills line and column from the position
    void SetError(const ScriptError& error);
};

// The context of one running routine: its frame and the host that answers the names
// the compiler left open.
class ScriptExecution : public ScriptHost {
public:
    ScriptExecution(ScriptState& state, const ScriptRoutine& routine, ScriptValue* frame)
        : state(state), routine(routine), frame(frame) {}
    bool GetValue(const ScriptNode& node, ScriptValue& out) override;
    bool CallFunction(const ScriptNode& call, const ScriptArgs& args, ScriptValue& out) override;
    bool SetValue(const ScriptNode& node, const ScriptValue& value) override;

    ScriptState& state;
    const ScriptRoutine& routine;
    ScriptValue* frame;
};

// A reference to a script routine: the value of "@Handler", bound to events.
class ScriptProcRef : public ScriptObject {
public:
    ScriptProcRef(std::weak_ptr<ScriptState> state, const ScriptRoutine* routine);
    // Runs the routine; false when its script is gone or it failed (then the script's
    // event error handler has been told).
    bool Invoke(ScriptArgList& args, ScriptValue* result = nullptr);
    const ScriptRoutine* Routine() const { return m_routine; }

private:
    std::weak_ptr<ScriptState> m_state;
    const ScriptRoutine* m_routine;
    int m_generation;
};

// Compiles state.text into state.declared, routines and main; raises ScriptError.
void CompileScript(ScriptState& state);
std::unique_ptr<ScriptNode> ParseExpressionText(const QString& text);
// Constants every script knows (mrOk, rfReplaceAll ...), by folded name.
bool FindStandardConstant(const QString& folded, ScriptValue& out);

// Runs a routine with its arguments (var parameters written back into args); raises
// ScriptError for a run-time error, located in the routine's own script.
ScriptValue RunRoutine(const ScriptRoutine& routine, ScriptArgList& args);
// A call written in a script: arguments evaluated in the caller, var arguments written back.
ScriptValue CallScriptRoutine(const ScriptRoutine& routine, const ScriptNode& call, int firstArg, ScriptExecution& caller);
ScriptValue CallHostRoutine(const HostRoutine& routine, const ScriptNode& call, int firstArg, ScriptHost& caller);
// Arguments of a call in declaration order with defaults; raises for a wrong count.
void CollectArgs(const ScriptSignature& signature, const std::vector<ScriptType>* types, const ScriptNode& call,
                 int firstArg, ScriptHost& caller, ScriptArgList& out);
void WriteBackArgs(const ScriptSignature& signature, const ScriptNode& call, int firstArg, ScriptHost& caller,
                   const ScriptArgList& args);

// Member access on objects (properties, methods, events, dynamic members).
ScriptValue GetMember(const ScriptValue& object, const ScriptNode& node, int firstArg, ScriptHost& host);
void SetMember(const ScriptValue& object, const ScriptNode& node, const ScriptValue& value, ScriptHost& host);
bool TryMember(const ScriptValue& object, const ScriptNode& node, int firstArg, ScriptHost& host, ScriptValue& out);
bool TrySetMember(const ScriptValue& object, const ScriptNode& node, const ScriptValue& value, ScriptHost& host);
bool TryIndexedProperty(const ScriptValue& object, const ScriptNode& node, const ScriptArgList& indices, ScriptHost& host,
                        ScriptValue& out);
bool TrySetIndexedProperty(const ScriptValue& object, const ScriptNode& node, const ScriptArgList& indices,
                           const ScriptValue& value, ScriptHost& host);
ScriptValue DefaultPropertyGet(ScriptObject& object, const ScriptArgList& indices, int position);
void DefaultPropertySet(ScriptObject& object, const ScriptArgList& indices, const ScriptValue& value, int position);
// TClass.Create(...) and other members of a class itself.
ScriptValue CallClassMember(const ScriptClass& cls, const ScriptNode& node, ScriptHost& host);
// Converts to a type given by its name (parameters and properties of host classes).
ScriptValue CoerceToTypeName(const ScriptValue& value, const QString& typeName, int position);
// The operators for the interpreter's own use (s := s + x, case labels).
ScriptValue BinaryOperation(ScriptNode::Op op, const ScriptValue& a, const ScriptValue& b, const ScriptNode& node);
int CompareValues(const ScriptValue& a, const ScriptValue& b, const ScriptNode& node);
// Script objects of the standard classes.
std::shared_ptr<ScriptObject> MakeExceptionObject(const QString& message);

// The message of the exception being handled (ExceptionMessage, raise;).
QString CurrentExceptionMessage();

// Guards the C++ stack: deep recursion of scripts is a run-time error, never a crash.
class ScriptDepthGuard {
public:
    explicit ScriptDepthGuard(int position);
    ~ScriptDepthGuard();
};

} // namespace zd
