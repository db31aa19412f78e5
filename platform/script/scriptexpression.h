#pragma once

#include "platform/script/scriptvalue.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zd {

// One node of a parsed expression. Names, references and fields are answered by the
// host; `binding` is free for the host to cache what a name resolved to, so that an
// expression parsed once is evaluated many times without looking names up again.
struct ScriptNode {
    enum Kind { Literal, Name, Reference, Field, Unary, Binary, Call };
    enum Op {
        NoOp, Add, Subtract, Multiply, Divide, IntDivide, Modulo, And, Or, Xor, Shl, Shr,
        Not, Negate, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual
    };

    Kind kind = Literal;
    Op op = NoOp;
    QString name;     // Name/Call: the identifier; Reference: the text between < and >; Field: the dataset
    QString member;   // Field: the field name
    ScriptValue value; // Literal
    std::vector<std::unique_ptr<ScriptNode>> children; // operands or call arguments
    int position = 0;
    int binding = -1;
};

class ScriptHost;

// The arguments of a call, evaluated only when asked for: aggregates and IIF look at
// their arguments without evaluating all of them.
class ScriptArgs {
public:
    ScriptArgs(const ScriptNode& call, ScriptHost& host) : m_call(call), m_host(host) {}
    int Count() const { return static_cast<int>(m_call.children.size()); }
    ScriptValue Value(int index) const; // raises when the argument is missing
    const ScriptNode& Node(int index) const { return *m_call.children.at(index); }
    const ScriptNode& Call() const { return m_call; }

private:
    const ScriptNode& m_call;
    ScriptHost& m_host;
};

// Where names, <references>, DATASET."FIELD" and functions get their meaning. Returning
// false means "not mine": the standard functions are tried next, then it is an error.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool GetValue(const ScriptNode& node, ScriptValue& out);
    virtual bool CallFunction(const ScriptNode& call, const ScriptArgs& args, ScriptValue& out);
};

// An expression of the Pascal dialect: parsed once, evaluated many times.
// Precedence as in Pascal: not/unary minus; * / div mod and shl shr; + - or xor;
// = <> < > <= >=. Texts are '...' with '' for a quote and #13 character codes;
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

// The standard routines every expression knows (FormatFloat, Copy, IntToStr, Date ...).
// `name` is compared without regard to case.
bool CallStandardFunction(const QString& name, const ScriptArgs& args, ScriptValue& out);

} // namespace zd
