#pragma once

#include "platform/script/scriptvalue.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zd {

// One node of a parsed expression. In a layout expression names, references and fields
// are answered by the host; `binding` is free for the host to cache what a name resolved
// to, so that an expression parsed once is evaluated many times without looking names up
// again. In a compiled script the compiler turns names into variable slots and routines.
struct ScriptNode {
    enum Kind {
        Literal, Name, Reference, Field, Unary, Binary, Call,
        // written in scripts
        Member,     // children[0].name, children[1..] the arguments
        Index,      // children[0][children[1..]]
        SetLiteral, // [a, b, c..d]
        AddressOf,  // @Handler
        // made by the compiler
        Local, Global, Routine, HostRoutine, Standard, ClassRef, WithMember
    };
    enum Op {
        NoOp, Add, Subtract, Multiply, Divide, IntDivide, Modulo, And, Or, Xor, Shl, Shr,
        Not, Negate, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, In, Range
    };

    Kind kind = Literal;
    Op op = NoOp;
    QString name;     // Name/Call: the identifier; Reference: the text between < and >; Field: the dataset
    QString member;   // Field: the field name; Member: the member name
    ScriptValue value; // Literal
    std::vector<std::unique_ptr<ScriptNode>> children; // operands or call arguments
    int position = 0;
    int binding = -1;

    // compiled scripts
    QString folded;        // Member, WithMember: the member name folded
    bool call = false;     // Member, WithMember: written with an argument list
    int slot = -1;         // Local, WithMember: the frame slot
    void* target = nullptr; // Global: the variable; Routine, HostRoutine, Standard: the routine; ClassRef: the class
    std::unique_ptr<ScriptNode> fallback; // WithMember: the outer meaning of the name, if any
    mutable const void* cacheClass = nullptr;  // Member: class of the last object seen
    mutable const void* cacheMember = nullptr; // and the member it had
};

class ScriptHost;

// The arguments of a call, evaluated only when asked for: aggregates and IIF look at
// their arguments without evaluating all of them.
class ScriptArgs {
public:
    ScriptArgs(const ScriptNode& call, ScriptHost& host, int first = 0) : m_call(call), m_host(host), m_first(first) {}
    int Count() const { return static_cast<int>(m_call.children.size()) - m_first; }
    ScriptValue Value(int index) const; // raises when the argument is missing
    const ScriptNode& Node(int index) const { return *m_call.children.at(m_first + index); }
    const ScriptNode& Call() const { return m_call; }
    ScriptHost& Host() const { return m_host; }
    // Writes a var argument (Inc, DecodeDate, FreeAndNil) back into the caller's variable.
    void Assign(int index, const ScriptValue& value) const;

private:
    const ScriptNode& m_call;
    ScriptHost& m_host;
    int m_first;
};

// Where names, <references>, DATASET."FIELD" and functions get their meaning. Returning
// false means "not mine": the standard functions are tried next, then it is an error.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool GetValue(const ScriptNode& node, ScriptValue& out);
    virtual bool CallFunction(const ScriptNode& call, const ScriptArgs& args, ScriptValue& out);
    virtual bool SetValue(const ScriptNode& node, const ScriptValue& value);
};

// An expression of the Pascal dialect: parsed once, evaluated many times.
// Precedence as in Pascal: not/unary minus; * / div mod and shl shr; + - or xor;
// = <> < > <= >= in. Texts are '...' with '' for a quote and #13 character codes;
// names are matched without regard to case; <Name> and <DS."F"> are references.
class ScriptExpression {
public:
    ScriptExpression() = default;
    ScriptExpression(ScriptExpression&&) noexcept = default;
    ScriptExpression& operator=(ScriptExpression&&) noexcept = default;

    static ScriptExpression Parse(const QString& text); // raises ScriptError
    ScriptValue Evaluate(ScriptHost& host) const;

    bool IsEmpty() const { return !m_root; }
    const QString& Text() const { return m_text; }
    ScriptNode* Root() const { return m_root.get(); }
    void ForEachNode(const std::function<void(ScriptNode&)>& visit) const;

private:
    QString m_text;
    std::unique_ptr<ScriptNode> m_root;
};

ScriptValue EvaluateNode(const ScriptNode& node, ScriptHost& host);
// Assigns to a variable, element, property or host name; raises when the node is none.
void AssignNode(const ScriptNode& target, const ScriptValue& value, ScriptHost& host);
void VisitNodes(ScriptNode& node, const std::function<void(ScriptNode&)>& visit);

// The standard routines every expression and script knows (FormatFloat, Copy, IntToStr,
// Date ...). `name` is compared without regard to case.
using StandardFunction = ScriptValue (*)(const ScriptArgs&);
StandardFunction FindStandardFunction(const QString& name);
bool CallStandardFunction(const QString& name, const ScriptArgs& args, ScriptValue& out);

} // namespace zd
