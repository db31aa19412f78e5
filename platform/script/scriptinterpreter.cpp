// Runs compiled scripts: statements, routine calls with their frames, member access.

#include "platform/script/scriptruntime.h"

namespace zd {

namespace {

// Runs compiled scripts by walking their statement trees. Exec returns a Flow that loops consume
// and other statements hand upwards, while errors travel as ScriptError and get a script position
// where a node is at hand. A routine call takes a frame of slots from a thread-local stack, fills
// the parameters, runs the body and then copies var parameters back. Member access looks the name
// up in the object's class, remembers the answer in the node and then reads, writes or calls.
// Event handlers enter through ScriptProcRef::Invoke, which records errors in the script's state
// instead of throwing them on.
constexpr int kMaxDepth = 1000;
// Bounds the native stack as well as the call count. 4 MB over 1000 levels is about 4194 bytes
// each, so calls that use more than that on average meet this limit before kMaxDepth.
constexpr std::ptrdiff_t kMaxStackBytes = 4 * 1024 * 1024;

thread_local int g_depth = 0;
thread_local const char* g_stackBase = nullptr;
// Handlers nest, so this is a stack: the last entry is what a bare raise throws again and what
// CurrentExceptionMessage reports.
thread_local std::vector<ScriptError> g_handling; // errors whose except block runs

// Frames of running routines, in chunks so that a frame never moves while it lives.
class ValueStack {
public:
    // The position before a Push. The chunk is needed along with the top, since moving on to the
    // next chunk resets the top to 0.
    struct Mark {
        int chunk;
        size_t top;
    };

    // A frame is never split over chunks. With 4090 of 4096 slots used, a request for 10 starts
    // the next chunk at 0 and leaves the last 6 slots idle until the frame is popped.
    ScriptValue* Push(size_t count, Mark& mark)
    {
        mark = {m_chunk, m_top};
        if (m_chunk < 0 || m_top + count > m_chunks[static_cast<size_t>(m_chunk)].size) {
            ++m_chunk;
            const size_t want = std::max<size_t>(4096, count);
            // Chunks stay allocated after a Pop and are used again. One that is too small can be
            // replaced because no living frame lies above the current chunk, and growing the
            // vector moves only the owning pointers, not the values.
            if (static_cast<size_t>(m_chunk) == m_chunks.size())
                m_chunks.push_back({std::make_unique<ScriptValue[]>(want), want});
            else if (m_chunks[static_cast<size_t>(m_chunk)].size < count)
                m_chunks[static_cast<size_t>(m_chunk)] = {std::make_unique<ScriptValue[]>(want), want};
            m_top = 0;
        }
        ScriptValue* values = m_chunks[static_cast<size_t>(m_chunk)].data.get() + m_top;
        m_top += count;
        return values;
    }

    // Frames must be popped in the reverse order of their pushes, as the mark simply puts the
    // earlier position back.
    void Pop(ScriptValue* values, size_t count, const Mark& mark)
    {
        // Releases the strings and objects the frame held. It also leaves the slots empty for the
        // next Push, which doesn't clear them.
        for (size_t i = 0; i < count; ++i)
            values[i] = ScriptValue();
        m_chunk = mark.chunk;
        m_top = mark.top;
    }

private:
    struct Chunk {
        std::unique_ptr<ScriptValue[]> data;
        size_t size;
    };
    std::vector<Chunk> m_chunks;
    int m_chunk = -1;
    size_t m_top = 0;
};

thread_local ValueStack g_stack;

class Frame {
public:
    // Slots below firstLocal stay empty for the caller to fill with arguments. The others,
    // including a function's result slot, start with their type's default, so a function that
    // assigns no result returns that default.
    explicit Frame(const ScriptRoutine& routine, size_t firstLocal) : m_count(routine.slotTypes.size())
    {
        m_values = g_stack.Push(m_count, m_mark);
        for (size_t i = firstLocal; i < m_count; ++i)
            m_values[i] = DefaultValue(routine.slotTypes[i]);
    }
    ~Frame() { g_stack.Pop(m_values, m_count, m_mark); }
    // A copy would pop the same slots a second time.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ScriptValue* Values() const { return m_values; }

private:
    ScriptValue* m_values;
    size_t m_count;
    ValueStack::Mark m_mark;
};

// Break and Continue end at the nearest enclosing loop, whereas Exit passes through loops as well,
// up to RunBody, which drops it.
enum class Flow { Normal, Break, Continue, Exit };

Flow Exec(const ScriptStatement& s, ScriptExecution& e);

// Booleans skip the conversion, as this runs on each pass of a loop. A failed conversion is thrown
// again with the position of the condition.
bool Condition(const ScriptNode& node, ScriptExecution& e)
{
    const ScriptValue v = EvaluateNode(node, e);
    if (v.type() == ScriptValue::Bool)
        return v.IntValue() != 0;
    try {
        return v.ToBool();
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    }
}

// Only for Local and Global nodes: whatever isn't Local is taken to have a GlobalVar as its
// target.
ScriptValue* VariableOf(const ScriptNode& node, ScriptExecution& e)
{
    if (node.kind == ScriptNode::Local)
        return &e.frame[node.slot];
    return &static_cast<GlobalVar*>(node.target)->value;
}

const ScriptType& TypeOf(const ScriptNode& node, ScriptExecution& e)
{
    if (node.kind == ScriptNode::Local)
        return e.routine.slotTypes[static_cast<size_t>(node.slot)];
    return static_cast<GlobalVar*>(node.target)->type;
}

// Tells whether a value can be stored in a slot of this type without conversion. An Integer for a
// Float slot gives false, and so do objects and arrays, which therefore take the slower path
// through Coerce or AssignNode.
bool SameKind(const ScriptValue& v, const ScriptType& t)
{
    switch (t.kind) {
    case ScriptType::Variant:
        return true;
    case ScriptType::Integer:
        return v.type() == ScriptValue::Integer;
    case ScriptType::Float:
        return v.type() == ScriptValue::Float;
    case ScriptType::Bool:
        return v.type() == ScriptValue::Bool;
    case ScriptType::String:
        return v.type() == ScriptValue::String;
    case ScriptType::DateTime:
        return v.type() == ScriptValue::DateTime;
    case ScriptType::Object:
    case ScriptType::Array:
        return false;
    }
    return false;
}

// Plain variables whose type already fits get the value moved in; members, indexed targets and
// values that need conversion go through AssignNode.
void Assign(const ScriptNode& target, ScriptValue&& value, ScriptExecution& e)
{
    if ((target.kind == ScriptNode::Local || target.kind == ScriptNode::Global) && SameKind(value, TypeOf(target, e))) {
        *VariableOf(target, e) = std::move(value);
        return;
    }
    AssignNode(target, value, e);
}

Flow ExecFor(const ScriptStatement& s, ScriptExecution& e)
{
    // Both bounds are evaluated once, before the first pass, so changes the body makes to them
    // don't affect the number of passes.
    const ScriptValue startValue = EvaluateNode(*s.value, e);
    const ScriptValue limitValue = EvaluateNode(*s.limit, e);
    // Counted in 64 bits: with a limit of 2147483647 the last step reaches 2147483648 and ends the
    // loop, where a 32-bit counter would overflow.
    qint64 start = 0, limit = 0;
    try {
        start = startValue.ToInt32();
        limit = limitValue.ToInt32();
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), s.value->position);
    }
    const ScriptType& type = TypeOf(*s.target, e);
    const bool integral = type.kind == ScriptType::Integer || type.kind == ScriptType::Variant;
    const ScriptStatement& body = *s.body[0];
    // The counter is separate from the script's variable, which is set anew before each pass, so
    // assigning to it in the body doesn't change the count. After 1 to 3 the variable holds 3
    // unless the body changed it; with 5 to 1 it is not assigned at all.
    for (qint64 i = start; s.downTo ? i >= limit : i <= limit; s.downTo ? --i : ++i) {
        if (integral)
            VariableOf(*s.target, e)->SetInt(static_cast<qint32>(i));
        else
            AssignNode(*s.target, ScriptValue(static_cast<int>(i)), e);
        const Flow f = Exec(body, e);
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
    }
    return Flow::Normal;
}

// A range label includes both ends, and its upper bound is evaluated only when the lower one
// holds. For 3..7 the selector 7 matches, while 2 fails at the first comparison.
bool CaseMatches(const ScriptValue& selector, const ScriptNode& label, ScriptExecution& e)
{
    if (label.kind == ScriptNode::Binary && label.op == ScriptNode::Range)
        return CompareValues(selector, EvaluateNode(*label.children[0], e), label) >= 0
            && CompareValues(selector, EvaluateNode(*label.children[1], e), label) <= 0;
    return CompareValues(selector, EvaluateNode(label, e), label) == 0;
}

// An object with a readable MESSAGE property raises that text; any other value raises its own text
// form. The name is in upper case because Find takes folded names.
QString RaisedMessage(const ScriptValue& v)
{
    if (v.type() == ScriptValue::Object) {
        ScriptObject& o = v.ToObject();
        if (const ScriptClass::Member* m = o.Class()->Find(QStringLiteral("MESSAGE")); m && m->get)
            return m->get(o, {}).ToString();
    }
    return v.ToString();
}

Flow ExecTryExcept(const ScriptStatement& s, ScriptExecution& e)
{
    try {
        return Exec(*s.body[0], e);
    } catch (ScriptError& error) {
        // Located before it is stored, because the position counts in the text of the script that
        // owns this routine, and a later raise may carry the error into another script.
        if (!error.Located())
            e.routine.owner->Locate(error);
        g_handling.push_back(error);
        // Removes the entry however the handler ends, including by a new error. A bare raise
        // throws a copy, so the pop doesn't take the error away from it.
        struct Pop {
            ~Pop() { g_handling.pop_back(); }
        } pop;
        const ScriptStatement& handler = *s.body[1];
        // A negative slot means that the handler names no variable for the exception.
        if (handler.slot >= 0)
            e.frame[handler.slot] = ScriptValue(MakeExceptionObject(error.Message()));
        return Exec(handler, e);
    }
}

Flow ExecTryFinally(const ScriptStatement& s, ScriptExecution& e)
{
    Flow f;
    try {
        f = Exec(*s.body[0], e);
    } catch (...) {
        // The finally part runs, its Flow is dropped and the original error goes on. If this part
        // throws an error itself, that one takes the original's place.
        Exec(*s.body[1], e);
        throw;
    }
    const Flow g = Exec(*s.body[1], e);
    // A Break, Continue or Exit in the finally part wins over the body's. When the finally part
    // ends normally, the body's own Flow is passed on, so an Exit inside try still leaves the
    // routine.
    return g != Flow::Normal ? g : f;
}

Flow Exec(const ScriptStatement& s, ScriptExecution& e)
{
    switch (s.kind) {
    case ScriptStatement::Empty:
        return Flow::Normal;
    case ScriptStatement::Compound:
        for (const auto& b : s.body) {
            const Flow f = Exec(*b, e);
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    case ScriptStatement::Assign:
        Assign(*s.target, EvaluateNode(*s.value, e), e);
        return Flow::Normal;
    case ScriptStatement::Append: {
        // The added value is evaluated before the variable is looked at, since a call in it may
        // change the variable's text or type.
        ScriptValue tail = EvaluateNode(*s.value, e);
        ScriptValue* variable = VariableOf(*s.target, e);
        // Two strings are joined in place, which spares building a new string for each step of a
        // loop. Other types go through the general Add, and AssignNode then converts the result to
        // the variable's type.
        if (variable->type() == ScriptValue::String && tail.type() == ScriptValue::String) {
            variable->TextValue().append(tail.TextValue());
        } else {
            ScriptValue joined = BinaryOperation(ScriptNode::Add, *variable, tail, *s.target);
            AssignNode(*s.target, joined, e);
        }
        return Flow::Normal;
    }
    case ScriptStatement::Call:
        EvaluateNode(*s.value, e);
        return Flow::Normal;
    case ScriptStatement::If:
        if (Condition(*s.value, e))
            return Exec(*s.body[0], e);
        if (s.body.size() > 1)
            return Exec(*s.body[1], e);
        return Flow::Normal;
    case ScriptStatement::While:
        while (Condition(*s.value, e)) {
            // Continue needs no case of its own: like Normal, it leads to the next test of the
            // condition.
            const Flow f = Exec(*s.body[0], e);
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
        }
        return Flow::Normal;
    case ScriptStatement::Repeat:
        for (;;) {
            const Flow f = Exec(*s.body[0], e);
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            // Tested after the body, also after a Continue, and true ends the loop. The body
            // therefore runs at least once.
            if (Condition(*s.value, e))
                break;
        }
        return Flow::Normal;
    case ScriptStatement::For:
        return ExecFor(s, e);
    case ScriptStatement::Case: {
        // The selector is evaluated once and labels are tried in order, so the first match wins
        // and later labels are not evaluated. A Break inside a branch is returned to the loop
        // around the case.
        const ScriptValue selector = EvaluateNode(*s.value, e);
        for (const auto& branch : s.branches)
            for (const auto& label : branch.labels)
                if (CaseMatches(selector, *label, e))
                    return Exec(*branch.body, e);
        if (!s.body.empty())
            return Exec(*s.body[0], e);
        return Flow::Normal;
    }
    case ScriptStatement::Break:
        return Flow::Break;
    case ScriptStatement::Continue:
        return Flow::Continue;
    case ScriptStatement::Exit:
        // The value goes into the slot already converted to that slot's type, so CallScriptRoutine
        // and RunRoutine can return it as it is.
        if (s.value)
            e.frame[s.slot] = Coerce(EvaluateNode(*s.value, e), e.routine.slotTypes[static_cast<size_t>(s.slot)], s.position);
        return Flow::Exit;
    case ScriptStatement::TryExcept:
        return ExecTryExcept(s, e);
    case ScriptStatement::TryFinally:
        return ExecTryFinally(s, e);
    case ScriptStatement::Raise:
        if (!s.value) {
            if (g_handling.empty())
                throw ScriptError(QStringLiteral("'raise' yalnızca except bloğunda yeniden kullanılabilir"), s.position);
            throw g_handling.back();
        }
        // Only the text is carried on. An except block gets a new exception object made from it,
        // not the object that was raised.
        throw ScriptError(RaisedMessage(EvaluateNode(*s.value, e)), s.position);
    case ScriptStatement::With: {
        const ScriptValue object = EvaluateNode(*s.target, e);
        // Called just for its check, so that a value which is no object fails at the with target
        // before the body runs.
        try {
            object.ToObject();
        } catch (const ScriptError& error) {
            throw ScriptError(error.Message(), s.target->position);
        }
        // The object is kept in a frame slot, so the target expression is evaluated once however
        // often the body uses it.
        e.frame[s.slot] = object;
        const Flow f = Exec(*s.body[0], e);
        // Lets go of the object before the routine ends. When the body throws, the slot is emptied
        // with the rest of the frame.
        e.frame[s.slot] = ScriptValue();
        return f;
    }
    }
    return Flow::Normal;
}

// Runs the body; an error not yet placed is placed in the routine's own script.
void RunBody(const ScriptRoutine& routine, ScriptExecution& e)
{
    try {
        Exec(*routine.body, e);
    } catch (ScriptError& error) {
        // An error from a called routine arrives already located by that routine's script, and its
        // line must not be recalculated against this script's text.
        if (!error.Located())
            routine.owner->Locate(error);
        throw;
    }
}

// The default is converted on each call; a parameter without one makes the missing argument an
// error at the call's position.
ScriptValue ParamDefault(const ScriptParam& p, const ScriptType& type, const QString& routine, int position)
{
    if (!p.hasDefault)
        throw ScriptError(QStringLiteral("'%1' için yeterli parametre yok").arg(routine), position);
    return Coerce(p.defaultValue, type, position);
}

thread_local QHash<QString, ScriptType> g_typeCache;

const ScriptType& CachedType(const QString& name)
{
    auto it = g_typeCache.find(name);
    if (it == g_typeCache.end()) {
        ScriptType t;
        try {
            t = ScriptType::FromName(name);
        } catch (const ScriptError&) {
            // a type only the host knows: taken as it comes
        }
        // A name that can't be resolved is stored too, with a default-constructed type, so the
        // failed lookup and its exception happen once per thread and name.
        it = g_typeCache.insert(name, t);
    }
    return *it;
}

const ScriptClass::Member* FindMember(const ScriptObject& object, const ScriptNode& node)
{
    const ScriptClass* cls = object.Class();
    // Each node remembers one class, so a call that keeps meeting the same class skips the lookup
    // and another class replaces the entry. Misses are remembered as null as well, so members have
    // to be registered before scripts use the class.
    if (node.cacheClass == cls)
        return static_cast<const ScriptClass::Member*>(node.cacheMember);
    const ScriptClass::Member* m = cls->Find(node.folded);
    node.cacheClass = cls;
    node.cacheMember = m;
    return m;
}

// Var arguments are written back only after the method returns, so a method that throws leaves the
// caller's variables as they were. Both script and standard exceptions come out as a ScriptError
// at this call.
ScriptValue CallMethod(ScriptObject& o, const ScriptClass::Member& m, const ScriptNode& node, int firstArg, ScriptHost& host)
{
    ScriptArgList args;
    CollectArgs(m.signature, nullptr, node, firstArg, host, args);
    ScriptValue result;
    try {
        result = m.method(o, args);
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    } catch (const std::exception& error) {
        throw ScriptError(QString::fromStdString(error.what()), node.position);
    }
    WriteBackArgs(m.signature, node, firstArg, host, args);
    return result;
}

ScriptObject& ObjectOf(const ScriptValue& object, const ScriptNode& node)
{
    try {
        return object.ToObject();
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    }
}

} // namespace

// ---- types ------------------------------------------------------------------------------

ScriptValue DefaultValue(const ScriptType& type)
{
    switch (type.kind) {
    case ScriptType::Variant:
    case ScriptType::Object:
        return {};
    case ScriptType::Integer:
        return ScriptValue(0);
    case ScriptType::Float:
        return ScriptValue(0.0);
    case ScriptType::Bool:
        return ScriptValue(false);
    case ScriptType::String:
        return ScriptValue(QString());
    case ScriptType::DateTime:
        return ScriptValue::FromDays(0);
    case ScriptType::Array:
        // A dynamic array starts as an empty value. A fixed one is created here, a new one per
        // variable; bounds 1 to 10 give 10 - 1 + 1 = 10 elements.
        if (type.dynamic)
            return {};
        return ScriptValue(std::make_shared<ScriptArray>(type.low, type.high - type.low + 1, type.element));
    }
    return {};
}

// Converts a value to a declared type, or throws with a position. Objects and arrays are never
// converted: they pass through as they are, null passes as nil, and anything else is an error.
ScriptValue Coerce(const ScriptValue& value, const ScriptType& type, int position)
{
    if (SameKind(value, type))
        return value;
    try {
        switch (type.kind) {
        case ScriptType::Variant:
            return value;
        case ScriptType::Integer:
            return ScriptValue(static_cast<int>(value.ToInt32()));
        case ScriptType::Float:
            return ScriptValue(value.ToFloat());
        case ScriptType::Bool:
            return ScriptValue(value.ToBool());
        case ScriptType::String:
            return ScriptValue(value.ToString());
        case ScriptType::DateTime:
            return ScriptValue::FromDays(value.ToDays());
        case ScriptType::Object:
            if (value.IsNull() || value.type() == ScriptValue::Object)
                return value;
            throw ScriptError(QStringLiteral("Nesne bekleniyor"));
        case ScriptType::Array:
            if (value.IsNull() || value.type() == ScriptValue::Array)
                return value;
            throw ScriptError(QStringLiteral("Dizi bekleniyor"));
        }
    } catch (const ScriptError& error) {
        // A position the error already has is kept, as it is closer to the cause; the caller's
        // position only fills the gap.
        throw ScriptError(error.Message(), error.Position() >= 0 ? error.Position() : position);
    }
    return value;
}

ScriptValue CoerceToTypeName(const ScriptValue& value, const QString& typeName, int position)
{
    // An empty type name means that no type is declared, so the value is taken unchanged.
    return typeName.isEmpty() ? value : Coerce(value, CachedType(typeName), position);
}

// ---- calls ------------------------------------------------------------------------------

ScriptDepthGuard::ScriptDepthGuard(int position)
{
    // The address of a local stands for the current stack position. The outermost guard on a
    // thread sets the base, and deeper calls have lower addresses on a stack that grows downwards,
    // so base minus marker is the number of bytes in use.
    const char marker = 0;
    if (g_depth == 0)
        g_stackBase = &marker;
    // Thrown before the depth is raised: a constructor that throws gets no destructor call, so the
    // count stays balanced.
    if (g_depth >= kMaxDepth || g_stackBase - &marker > kMaxStackBytes)
        throw ScriptError(QStringLiteral("Çağrılar çok derin (sonu gelmeyen özyineleme)"), position);
    ++g_depth;
}

ScriptDepthGuard::~ScriptDepthGuard()
{
    --g_depth;
}

QString CurrentExceptionMessage()
{
    return g_handling.empty() ? QString() : g_handling.back().Message();
}

void CollectArgs(const ScriptSignature& signature, const std::vector<ScriptType>* types, const ScriptNode& call,
                 int firstArg, ScriptHost& caller, ScriptArgList& out)
{
    // Children before firstArg are not arguments. A call node with 3 children and firstArg 1
    // passes 2 arguments.
    const size_t given = call.children.size() - static_cast<size_t>(firstArg);
    if (given > signature.params.size())
        throw ScriptError(QStringLiteral("'%1' için çok fazla parametre").arg(signature.name), call.position);
    out.clear();
    out.reserve(signature.params.size());
    for (size_t i = 0; i < signature.params.size(); ++i) {
        const ScriptParam& p = signature.params[i];
        // Routines with types resolved in advance pass them in; methods and constructors pass null
        // and have them looked up by name.
        const ScriptType& type = types ? (*types)[i] : CachedType(p.typeName);
        if (i < given) {
            const ScriptNode& arg = *call.children[static_cast<size_t>(firstArg) + i];
            out.push_back(Coerce(EvaluateNode(arg, caller), type, arg.position));
        } else {
            out.push_back(ParamDefault(p, type, signature.name, call.position));
        }
    }
}

void WriteBackArgs(const ScriptSignature& signature, const ScriptNode& call, int firstArg, ScriptHost& caller,
                   const ScriptArgList& args)
{
    // Parameters filled from defaults have no node in the call, so there is nothing to write back
    // to, and only the arguments given are visited.
    const size_t given = call.children.size() - static_cast<size_t>(firstArg);
    for (size_t i = 0; i < given && i < signature.params.size(); ++i)
        if (signature.params[i].isVar)
            AssignNode(*call.children[static_cast<size_t>(firstArg) + i], args[i], caller);
}

ScriptValue CallScriptRoutine(const ScriptRoutine& routine, const ScriptNode& call, int firstArg, ScriptExecution& caller)
{
    // Comes before the frame and the arguments, so runaway recursion ends in a script error before
    // more slots are taken.
    ScriptDepthGuard guard(call.position);
    const size_t params = routine.params.size();
    Frame frame(routine, params);
    ScriptValue* values = frame.Values();
    const size_t given = call.children.size() - static_cast<size_t>(firstArg);
    for (size_t i = 0; i < params; ++i) {
        if (i < given) {
            const ScriptNode& arg = *call.children[static_cast<size_t>(firstArg) + i];
            // Evaluated in the caller's context but stored straight in the new frame. A nested
            // call in an argument pushes its own frame meanwhile, which is possible because values
            // never moves.
            ScriptValue v = EvaluateNode(arg, caller);
            values[i] = SameKind(v, routine.slotTypes[i]) ? std::move(v) : Coerce(v, routine.slotTypes[i], arg.position);
        } else {
            values[i] = ParamDefault(routine.params[i], routine.slotTypes[i], routine.name, call.position);
        }
    }
    // The body runs with the routine's owner as its state, so names and host calls are resolved in
    // the script that declared it, not in the caller's.
    ScriptExecution e(*routine.owner, routine, values);
    RunBody(routine, e);
    // Done while the frame still lives and only if the body didn't throw. Values go back in
    // parameter order, so if one variable is passed for two var parameters, the later one wins.
    for (size_t i = 0; i < given && i < params; ++i)
        if (routine.params[i].isVar)
            AssignNode(*call.children[static_cast<size_t>(firstArg) + i], values[i], caller);
    // The result is moved out before the frame's destructor empties the slots.
    return routine.isFunction ? std::move(values[routine.resultSlot]) : ScriptValue();
}

// Entry for callers that hold ready values instead of call nodes, such as event handlers. Var
// results are put back into args, but only for the arguments that were passed in.
ScriptValue RunRoutine(const ScriptRoutine& routine, ScriptArgList& args)
{
    ScriptDepthGuard guard(routine.position);
    const size_t params = routine.params.size();
    if (args.size() > params)
        throw ScriptError(QStringLiteral("'%1' için çok fazla parametre").arg(routine.name), routine.position);
    Frame frame(routine, params);
    ScriptValue* values = frame.Values();
    for (size_t i = 0; i < params; ++i)
        values[i] = i < args.size() ? Coerce(args[i], routine.slotTypes[i], routine.position)
                                    : ParamDefault(routine.params[i], routine.slotTypes[i], routine.name, routine.position);
    ScriptExecution e(*routine.owner, routine, values);
    RunBody(routine, e);
    for (size_t i = 0; i < args.size(); ++i)
        if (routine.params[i].isVar)
            args[i] = values[i];
    return routine.isFunction ? values[routine.resultSlot] : ScriptValue();
}

ScriptValue CallHostRoutine(const HostRoutine& routine, const ScriptNode& call, int firstArg, ScriptHost& caller)
{
    ScriptArgList args;
    CollectArgs(routine.signature, &routine.paramTypes, call, firstArg, caller, args);
    ScriptCall c{*routine.script, routine.signature.name, args};
    ScriptValue result;
    try {
        result = routine.handler(c);
    } catch (const ScriptError& error) {
        // positions of the host's own work mean nothing in this script
        throw ScriptError(error.Message(), call.position);
    } catch (const std::exception& error) {
        throw ScriptError(QString::fromStdString(error.what()), call.position);
    }
    WriteBackArgs(routine.signature, call, firstArg, caller, args);
    // A handler's result is converted to the declared type; for a procedure whatever it returned
    // is dropped.
    return routine.signature.isFunction ? Coerce(result, routine.resultType, call.position) : ScriptValue();
}

// ---- members ------------------------------------------------------------------------------

bool TryMember(const ScriptValue& object, const ScriptNode& node, int firstArg, ScriptHost& host, ScriptValue& out)
{
    if (object.IsNull() && node.folded == QLatin1String("FREE")) {
        out = ScriptValue(); // nil.Free does nothing, as it always did
        return true;
    }
    ScriptObject& o = ObjectOf(object, node);
    const ScriptClass::Member* m = FindMember(o, node);
    const bool hasArgs = node.children.size() > static_cast<size_t>(firstArg);
    // A name the class lacks may still be a dynamic member, but only when no arguments are given.
    // False means not found and leaves the decision to the caller, whereas real failures throw.
    if (!m)
        return !hasArgs && o.GetDynamic(node.member, out);
    switch (m->kind) {
    case ScriptClass::Member::MethodMember:
        out = CallMethod(o, *m, node, firstArg, host);
        return true;
    case ScriptClass::Member::PropertyMember:
        // Properties that take an index are read through TryIndexedProperty, so reaching one here
        // means that the brackets are missing or that arguments were given in parentheses.
        if (hasArgs || m->indexCount > 0)
            throw ScriptError(QStringLiteral("'%1' özelliği [ ] ile indislenir").arg(node.member), node.position);
        try {
            out = m->get(o, {});
        } catch (const ScriptError& error) {
            throw ScriptError(error.Message(), node.position);
        }
        return true;
    case ScriptClass::Member::EventMember:
        // Reading an event gives the handler assigned to it, or an empty value when none is set or
        // the object keeps no events.
        out = o.Events() ? o.Events()->value(node.folded) : ScriptValue();
        return true;
    case ScriptClass::Member::ConstructorMember:
        throw ScriptError(QStringLiteral("Yapıcı nesne üzerinden çağrılamaz"), node.position);
    }
    return false;
}

ScriptValue GetMember(const ScriptValue& object, const ScriptNode& node, int firstArg, ScriptHost& host)
{
    ScriptValue out;
    if (TryMember(object, node, firstArg, host, out))
        return out;
    throw ScriptError(QStringLiteral("%1 sınıfında '%2' üyesi yok").arg(object.ToObject().Class()->Name(), node.member),
                      node.position);
}

bool TrySetMember(const ScriptValue& object, const ScriptNode& node, const ScriptValue& value, ScriptHost&)
{
    ScriptObject& o = ObjectOf(object, node);
    const ScriptClass::Member* m = FindMember(o, node);
    if (!m)
        return o.SetDynamic(node.member, value);
    switch (m->kind) {
    case ScriptClass::Member::PropertyMember:
        if (!m->set || m->indexCount > 0)
            throw ScriptError(QStringLiteral("'%1' özelliği salt okunur").arg(node.member), node.position);
        try {
            // Converted to the declared type first, so a setter for a Boolean property gets a
            // Boolean even when the script assigned a number.
            m->set(o, {}, CoerceToTypeName(value, m->typeName, node.position));
        } catch (const ScriptError& error) {
            throw ScriptError(error.Message(), node.position);
        }
        return true;
    case ScriptClass::Member::EventMember:
        // Null is accepted and takes the place of the handler set before; any other value has to
        // be a routine reference.
        if (!value.IsNull() && !dynamic_cast<ScriptProcRef*>(value.ObjectOrNull()))
            throw ScriptError(QStringLiteral("'%1' olayına bir yordam bağlanır (@Yordam)").arg(node.member), node.position);
        // An object without an event table can't keep the handler, and false lets SetMember report
        // it as a missing member.
        if (!o.Events())
            return false;
        o.Events()->insert(node.folded, value);
        return true;
    default:
        throw ScriptError(QStringLiteral("'%1' atanamaz").arg(node.member), node.position);
    }
}

void SetMember(const ScriptValue& object, const ScriptNode& node, const ScriptValue& value, ScriptHost& host)
{
    if (!TrySetMember(object, node, value, host))
        throw ScriptError(QStringLiteral("%1 sınıfında '%2' üyesi yok").arg(object.ToObject().Class()->Name(), node.member),
                          node.position);
}

bool TryIndexedProperty(const ScriptValue& object, const ScriptNode& node, const ScriptArgList& indices, ScriptHost&,
                        ScriptValue& out)
{
    ScriptObject& o = ObjectOf(object, node);
    const ScriptClass::Member* m = FindMember(o, node);
    // False for a plain property or a method is no error: the caller may still handle the
    // expression in another way. A wrong number of indices does throw, as with one index for a
    // property that takes two.
    if (!m || m->kind != ScriptClass::Member::PropertyMember || m->indexCount == 0)
        return false;
    if (static_cast<int>(indices.size()) != m->indexCount)
        throw ScriptError(QStringLiteral("'%1' %2 indis alır").arg(node.member).arg(m->indexCount), node.position);
    try {
        out = m->get(o, indices);
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    }
    return true;
}

bool TrySetIndexedProperty(const ScriptValue& object, const ScriptNode& node, const ScriptArgList& indices,
                           const ScriptValue& value, ScriptHost&)
{
    ScriptObject& o = ObjectOf(object, node);
    const ScriptClass::Member* m = FindMember(o, node);
    if (!m || m->kind != ScriptClass::Member::PropertyMember || m->indexCount == 0)
        return false;
    if (!m->set)
        throw ScriptError(QStringLiteral("'%1' özelliği salt okunur").arg(node.member), node.position);
    if (static_cast<int>(indices.size()) != m->indexCount)
        throw ScriptError(QStringLiteral("'%1' %2 indis alır").arg(node.member).arg(m->indexCount), node.position);
    try {
        m->set(o, indices, CoerceToTypeName(value, m->typeName, node.position));
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    }
    return true;
}

ScriptValue DefaultPropertyGet(ScriptObject& object, const ScriptArgList& indices, int position)
{
    // Serves brackets applied to the object itself, where no member name is given and the class
    // decides which property is meant.
    const ScriptClass::Member* m = object.Class()->DefaultProperty();
    if (!m)
        throw ScriptError(QStringLiteral("%1 indislenemez").arg(object.Class()->Name()), position);
    try {
        return m->get(object, indices);
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), position);
    }
}

void DefaultPropertySet(ScriptObject& object, const ScriptArgList& indices, const ScriptValue& value, int position)
{
    const ScriptClass::Member* m = object.Class()->DefaultProperty();
    if (!m || !m->set)
        throw ScriptError(QStringLiteral("%1 indisle atanamaz").arg(object.Class()->Name()), position);
    try {
        m->set(object, indices, CoerceToTypeName(value, m->typeName, position));
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), position);
    }
}

ScriptValue CallClassMember(const ScriptClass& cls, const ScriptNode& node, ScriptHost& host)
{
    const ScriptClass::Member* m = cls.Find(node.folded);
    if (!m || m->kind != ScriptClass::Member::ConstructorMember)
        throw ScriptError(QStringLiteral("%1 sınıfında '%2' yapıcısı yok").arg(cls.Name(), node.member), node.position);
    ScriptArgList args;
    // Arguments start at child 1, because child 0 is the class and not a value to pass.
    CollectArgs(m->signature, nullptr, node, 1, host, args);
    try {
        return ScriptValue(m->construct(args));
    } catch (const ScriptError& error) {
        throw ScriptError(error.Message(), node.position);
    } catch (const std::exception& error) {
        throw ScriptError(QString::fromStdString(error.what()), node.position);
    }
}

// ---- execution context, handlers, state -----------------------------------------------------

bool ScriptExecution::GetValue(const ScriptNode& node, ScriptValue& out)
{
    // Names the script doesn't resolve itself go to the host when there is one. Without a host the
    // answer is false, the same as for an unknown name.
    return state.host && state.host->GetValue(node, out);
}

bool ScriptExecution::CallFunction(const ScriptNode& call, const ScriptArgs& args, ScriptValue& out)
{
    return state.host && state.host->CallFunction(call, args, out);
}

bool ScriptExecution::SetValue(const ScriptNode& node, const ScriptValue& value)
{
    return state.host && state.host->SetValue(node, value);
}

ScriptProcRef::ScriptProcRef(std::weak_ptr<ScriptState> state, const ScriptRoutine* routine)
    : ScriptObject(ScriptClassRegistry::Instance().ObjectClass()), m_state(std::move(state)), m_routine(routine),
      m_generation(routine->owner->generation)
{
}

bool ScriptProcRef::Invoke(ScriptArgList& args, ScriptValue* result)
{
    // The lock keeps the state alive for the whole call, even if the handler drops the last other
    // reference. The routine pointer may be used only after the generation is found unchanged, as
    // a new one makes it stale.
    const std::shared_ptr<ScriptState> state = m_state.lock();
    if (!state || !state->compiled || state->generation != m_generation)
        return false;
    // An event gives what it has; a handler declared with fewer or more parameters still runs.
    const size_t params = m_routine->params.size();
    // With 3 declared parameters and 1 argument, the other 2 get their types' defaults; with 2
    // declared and 4 given, the last 2 are cut off. The caller's list keeps the new size
    // afterwards.
    while (args.size() < params)
        args.push_back(DefaultValue(m_routine->slotTypes[args.size()]));
    args.resize(params);
    try {
        const ScriptValue r = RunRoutine(*m_routine, args);
        if (result)
            *result = r;
        return true;
    } catch (ScriptError& error) {
        if (!error.Located())
            m_routine->owner->Locate(error);
        // Nothing of these two kinds is thrown into the code that fired the event. The error is
        // stored first, so the error handler called below can read it from the state.
        state->SetError(error);
    } catch (const std::exception& error) {
        state->SetError(ScriptError(QString::fromStdString(error.what())));
    }
    if (state->eventErrorHandler && state->script)
        state->eventErrorHandler(*state->script);
    return false;
}

const ScriptSymbol* ScriptState::FindOwn(const QString& folded) const
{
    // Names the script declares come first, so they hide installed ones with the same name.
    if (const auto it = declared.constFind(folded); it != declared.constEnd())
        return &*it;
    if (const auto it = installed.constFind(folded); it != installed.constEnd())
        return &*it;
    return nullptr;
}

const ScriptSymbol* ScriptState::Find(const QString& folded) const
{
    // Goes from this state outwards through its parents, so the nearest definition wins.
    for (const ScriptState* s = this; s; s = s->parent.get())
        if (const ScriptSymbol* symbol = s->FindOwn(folded))
            return symbol;
    return nullptr;
}

void ScriptState::Locate(ScriptError& e) const
{
    const int position = std::clamp(e.Position(), 0, static_cast<int>(text.size()));
    int line = 1, lineStart = 0;
    for (int i = 0; i < position; ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    e.Locate(line, position - lineStart + 1);
}

void ScriptState::SetError(const ScriptError& e)
{
    // Copies the line and column as they are, so the error has to be located before it is passed
    // in.
    error.message = e.Message();
    error.line = e.Line();
    error.column = e.Column();
}

} // namespace zd
