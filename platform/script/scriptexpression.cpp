/*
 * Evaluates parsed script expressions by walking their node tree, and stores values into nodes
 * that can stand on the left of an assignment. EvaluateNode and AssignNode are the two ways in:
 * both recurse through the helpers here and give an error that has no position the position of the
 * node being worked on. Names, fields and calls not bound to a target are asked of the ScriptHost
 * first. Local, WithMember and Routine nodes cast that host to ScriptExecution, so trees holding
 * them must run with one. Arguments wrapped in ScriptArgs stay unevaluated until they are read.
 */
#include "platform/script/scriptexpression.h"

#include "platform/script/scriptruntime.h"

namespace zd {

namespace {

[[noreturn]] void Fail(const QString& message, const ScriptNode& node)
{
    throw ScriptError(message, node.position);
}

bool Integral(const ScriptValue& v)
{
    return v.type() == ScriptValue::Integer || v.type() == ScriptValue::Bool;
}

bool BothIntegral(const ScriptValue& a, const ScriptValue& b)
{
    return Integral(a) && Integral(b);
}

// A text that reads as a number takes part in arithmetic as that number.
bool NumericText(const ScriptValue& v, double* out)
{
    return v.type() == ScriptValue::String && ScriptValue::TryTextToFloat(v.TextValue(), out);
}

// Reduces a 64-bit difference to -1, 0 or 1; a plain cast to int could drop the high bits and turn
// 4294967296 into 0, which reads as equal.
int Sign(qint64 c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsReference(const ScriptValue& v)
{
    return v.type() == ScriptValue::Object || v.type() == ScriptValue::Array;
}

// Orders two values as -1, 0 or 1. The order of the type tests decides the result: '10' and '9'
// are both text and compare as text, giving -1, while '10' against 9 compares as numbers and gives
// 1. `node` supplies the error position and the operator.
int Compare(const ScriptValue& a, const ScriptValue& b, const ScriptNode& node)
{
    if (a.type() == ScriptValue::Integer && b.type() == ScriptValue::Integer)
        return Sign(static_cast<qint64>(a.IntValue()) - b.IntValue());
    if (IsReference(a) || IsReference(b)) {
        if (node.op != ScriptNode::Equal && node.op != ScriptNode::NotEqual && node.op != ScriptNode::In)
            Fail(QStringLiteral("Nesneler sıralanamaz"), node);
        return a == b ? 0 : 1;
    }
    // Null sorts before the other values that get this far and equals another null: null against 5
    // gives 0 - 1 = -1.
    if (a.IsNull() || b.IsNull())
        return (a.IsNull() ? 0 : 1) - (b.IsNull() ? 0 : 1);
    if (a.type() == ScriptValue::String && b.type() == ScriptValue::String)
        return Sign(a.TextValue().compare(b.TextValue()));
    double x = 0, y = 0;
    const bool aText = a.type() == ScriptValue::String, bText = b.type() == ScriptValue::String;
    if ((aText && !NumericText(a, &x)) || (bText && !NumericText(b, &y)))
        return Sign(a.ToString().compare(b.ToString()));
    if (BothIntegral(a, b))
        return Sign(a.ToInt() - b.ToInt());
    x = a.ToFloat();
    y = b.ToFloat();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Applies an arithmetic operator once both sides are known. The text rules of Add come before the
// null test, so 'abc' + null is joined as text, while null * 2 and even null / 0 give null.
ScriptValue Arithmetic(ScriptNode::Op op, const ScriptValue& a, const ScriptValue& b, const ScriptNode& node)
{
    // Two texts are joined even when both read as numbers: '1' + '2' is '12'. A text beside a
    // number is added when it reads as one, so '1' + 2 goes on to the float sum 3, while 'a' + 2
    // becomes 'a2'.
    if (op == ScriptNode::Add && (a.type() == ScriptValue::String || b.type() == ScriptValue::String)) {
        if (a.type() == ScriptValue::String && b.type() == ScriptValue::String)
            return ScriptValue(a.TextValue() + b.TextValue());
        double x = 0, y = 0;
        const bool aNumber = a.IsNumeric() || NumericText(a, &x);
        const bool bNumber = b.IsNumeric() || NumericText(b, &y);
        if (!(aNumber && bNumber))
            return ScriptValue(a.ToString() + b.ToString());
    }
    if (a.IsNull() || b.IsNull())
        return {};
    const bool dateLeft = a.type() == ScriptValue::DateTime, dateRight = b.type() == ScriptValue::DateTime;
    switch (op) {
    case ScriptNode::Add:
        if (dateLeft || dateRight)
            return ScriptValue::FromDays(a.ToFloat() + b.ToFloat());
        return BothIntegral(a, b) ? ScriptValue(ScriptValue::Wrap(a.ToInt() + b.ToInt())) : ScriptValue(a.ToFloat() + b.ToFloat());
    case ScriptNode::Subtract:
        // Only a date minus a non-date stays a date; the difference of two dates is a plain number
        // of days.
        if (dateLeft && !dateRight)
            return ScriptValue::FromDays(a.ToFloat() - b.ToFloat());
        return BothIntegral(a, b) ? ScriptValue(ScriptValue::Wrap(a.ToInt() - b.ToInt())) : ScriptValue(a.ToFloat() - b.ToFloat());
    case ScriptNode::Multiply:
        return BothIntegral(a, b) ? ScriptValue(ScriptValue::Wrap(a.ToInt() * b.ToInt())) : ScriptValue(a.ToFloat() * b.ToFloat());
    case ScriptNode::Divide: {
        const double d = b.ToFloat();
        if (d == 0)
            Fail(QStringLiteral("Sıfıra bölme"), node);
        return ScriptValue(a.ToFloat() / d);
    }
    case ScriptNode::IntDivide:
    // The 32-bit operands are divided as 64-bit values, so -2147483648 div -1 cannot overflow in
    // C++ before Wrap gets the result. -7 div 2 is -3 and -7 mod 2 is -1.
    case ScriptNode::Modulo: {
        // Pascal truncates toward zero and the remainder takes the dividend's sign, as C++ does.
        const qint64 x = a.ToInt32(), d = b.ToInt32();
        if (d == 0)
            Fail(QStringLiteral("Sıfıra bölme"), node);
        return ScriptValue(ScriptValue::Wrap(op == ScriptNode::IntDivide ? x / d : x % d));
    }
    case ScriptNode::Shl:
        // The count is masked to 0..31 because C++ leaves a shift of a 32-bit value by 32 or more
        // undefined; 1 shl 33 thus equals 1 shl 1, which is 2.
        return ScriptValue(ScriptValue::Wrap(static_cast<quint32>(a.ToInt32()) << (b.ToInt32() & 31)));
    // The unsigned cast makes this a logical shift that fills with zeros: -1 shr 28 is 15, not -1.
    case ScriptNode::Shr:
        return ScriptValue(ScriptValue::Wrap(static_cast<quint32>(a.ToInt32()) >> (b.ToInt32() & 31)));
    default:
        break;
    }
    Fail(QStringLiteral("Desteklenmeyen işlem"), node);
}

// Tests membership in a set literal without building it: items are evaluated in order and only
// until one matches, and a range's upper bound only when `v` reaches the lower one. Ranges here
// thus have no size limit, unlike in EvaluateSet.
bool InSet(const ScriptValue& v, const ScriptNode& set, ScriptHost& host)
{
    if (set.kind == ScriptNode::SetLiteral) {
        for (const auto& item : set.children) {
            if (item->kind == ScriptNode::Binary && item->op == ScriptNode::Range) {
                if (Compare(v, EvaluateNode(*item->children[0], host), *item) >= 0
                    && Compare(v, EvaluateNode(*item->children[1], host), *item) <= 0)
                    return true;
            } else if (Compare(v, EvaluateNode(*item, host), set) == 0) {
                return true;
            }
        }
        return false;
    }
    const ScriptValue container = EvaluateNode(set, host);
    if (container.type() == ScriptValue::String)
        return container.TextValue().contains(v.ToString());
    for (const ScriptValue& item : container.ToArray().Items())
        if (Compare(v, item, set) == 0)
            return true;
    return false;
}

ScriptValue EvaluateBinary(const ScriptNode& node, ScriptHost& host)
{
    const ScriptValue left = EvaluateNode(*node.children[0], host);
    switch (node.op) {
    case ScriptNode::And:
    case ScriptNode::Or:
    case ScriptNode::Xor: {
        // The type of the left side alone chooses between logic and bits. A Bool or null may
        // settle the result without running the right side, so `false and F` does not call F. With
        // any other left value both sides run, and 6 and 3 gives 2.
        if (left.type() == ScriptValue::Bool || left.IsNull()) {
            const bool l = left.ToBool();
            if (node.op == ScriptNode::And && !l)
                return ScriptValue(false);
            if (node.op == ScriptNode::Or && l)
                return ScriptValue(true);
            const bool r = EvaluateNode(*node.children[1], host).ToBool();
            return ScriptValue(node.op == ScriptNode::Xor ? l != r : r);
        }
        const qint32 l = left.ToInt32(), r = EvaluateNode(*node.children[1], host).ToInt32();
        return ScriptValue(node.op == ScriptNode::And ? (l & r) : node.op == ScriptNode::Or ? (l | r) : (l ^ r));
    }
    case ScriptNode::In:
        return ScriptValue(InSet(left, *node.children[1], host));
    case ScriptNode::Range:
        Fail(QStringLiteral("Aralık burada kullanılamaz"), node);
    default:
        break;
    }
    const ScriptValue right = EvaluateNode(*node.children[1], host);
    // A shortcut for two integers that must give the same results as Compare and Arithmetic;
    // operators it lacks, such as Divide or Shl, go on to the general path below.
    if (left.type() == ScriptValue::Integer && right.type() == ScriptValue::Integer) {
        const qint64 x = left.IntValue(), y = right.IntValue();
        switch (node.op) {
        case ScriptNode::Add:
            return ScriptValue(ScriptValue::Wrap(x + y));
        case ScriptNode::Subtract:
            return ScriptValue(ScriptValue::Wrap(x - y));
        case ScriptNode::Multiply:
            return ScriptValue(ScriptValue::Wrap(x * y));
        case ScriptNode::Equal:
            return ScriptValue(x == y);
        case ScriptNode::NotEqual:
            return ScriptValue(x != y);
        case ScriptNode::Less:
            return ScriptValue(x < y);
        case ScriptNode::Greater:
            return ScriptValue(x > y);
        case ScriptNode::LessEqual:
            return ScriptValue(x <= y);
        case ScriptNode::GreaterEqual:
            return ScriptValue(x >= y);
        default:
            break;
        }
    }
    switch (node.op) {
    case ScriptNode::Equal:
        return ScriptValue(Compare(left, right, node) == 0);
    case ScriptNode::NotEqual:
        return ScriptValue(Compare(left, right, node) != 0);
    case ScriptNode::Less:
        return ScriptValue(Compare(left, right, node) < 0);
    case ScriptNode::Greater:
        return ScriptValue(Compare(left, right, node) > 0);
    case ScriptNode::LessEqual:
        return ScriptValue(Compare(left, right, node) <= 0);
    case ScriptNode::GreaterEqual:
        return ScriptValue(Compare(left, right, node) >= 0);
    default:
        return Arithmetic(node.op, left, right, node);
    }
}

// Null passes through unchanged. Not inverts a Bool but flips the bits of other values, so not 5
// is -6; an operator other than Not is taken as minus.
ScriptValue EvaluateUnary(const ScriptNode& node, ScriptHost& host)
{
    const ScriptValue v = EvaluateNode(*node.children[0], host);
    if (v.IsNull())
        return v;
    if (node.op == ScriptNode::Not)
        return v.type() == ScriptValue::Bool ? ScriptValue(!v.ToBool()) : ScriptValue(~v.ToInt32());
    if (v.type() == ScriptValue::Integer)
        return ScriptValue(ScriptValue::Wrap(-static_cast<qint64>(v.IntValue())));
    if (v.type() == ScriptValue::DateTime)
        return ScriptValue::FromDays(-v.FloatValue());
    return ScriptValue(-v.ToFloat());
}

// Text is indexed from 1, so 'abc'[1] is 'a' and index 0 raises, as does each index into a text
// with no characters. The range is tested on the 64-bit index, before it is narrowed.
ScriptValue CharAt(const QString& text, qint64 index, const ScriptNode& node)
{
    if (index < 1 || index > text.size())
        Fail(QStringLiteral("Metin indisi sınırların dışında: %1").arg(index), node);
    return ScriptValue(QString(text.at(static_cast<qsizetype>(index - 1))));
}

ScriptValue IndexValue(const ScriptValue& container, const ScriptValue& index, const ScriptNode& node)
{
    switch (container.type()) {
    case ScriptValue::String:
        return CharAt(container.TextValue(), index.ToInt(), node);
    case ScriptValue::Array:
        return container.ToArray().At(index.ToInt(), node.position);
    case ScriptValue::Object:
        return DefaultPropertyGet(container.ToObject(), ScriptArgList{index}, node.position);
    default:
        Fail(QStringLiteral("İndislenebilir bir değer değil"), node);
    }
}

// Child 0 is the indexed expression and must exist, or size() - 1 would wrap around. Both callers
// run this before they evaluate that expression.
ScriptArgList Indices(const ScriptNode& node, ScriptHost& host)
{
    ScriptArgList indices;
    indices.reserve(node.children.size() - 1);
    for (size_t i = 1; i < node.children.size(); ++i)
        indices.push_back(EvaluateNode(*node.children[i], host));
    return indices;
}

// The container an Index node indexes last, and its last index: a[i, j] is a[i][j].
ScriptValue IndexBase(const ScriptNode& node, const ScriptArgList& indices, ScriptHost& host, bool* done, ScriptValue* out)
{
    const ScriptNode& base = *node.children[0];
    ScriptValue container;
    size_t first = 0;
    // In obj.Prop[i, j] the property may take all the indices itself, so that is tried first. On
    // success `done` is set, the value is in `out` and the returned container means nothing.
    // Otherwise the member is read from the object already evaluated, so the object's expression
    // runs once here.
    if (base.kind == ScriptNode::Member && !base.call) {
        const ScriptValue object = EvaluateNode(*base.children[0], host);
        if (TryIndexedProperty(object, base, indices, host, *out)) {
            *done = true;
            return {};
        }
        container = GetMember(object, base, 1, host);
    } else {
        container = EvaluateNode(base, host);
    }
    // Stops one short of the end: for a[1, 2, 3] it yields a[1][2] and leaves 3 to the caller, who
    // reads or writes with it.
    for (; first + 1 < indices.size(); ++first)
        container = IndexValue(container, indices[first], node);
    return container;
}

ScriptValue EvaluateIndex(const ScriptNode& node, ScriptHost& host)
{
    const ScriptArgList indices = Indices(node, host);
    bool done = false;
    ScriptValue out;
    const ScriptValue container = IndexBase(node, indices, host, &done, &out);
    if (done)
        return out;
    return IndexValue(container, indices.back(), node);
}

// Builds an array in written order, duplicates included. 1..3 adds 1, 2 and 3; a range whose end
// is below its start adds nothing.
ScriptValue EvaluateSet(const ScriptNode& node, ScriptHost& host)
{
    auto array = std::make_shared<ScriptArray>(0, 0, nullptr);
    for (const auto& item : node.children) {
        if (item->kind == ScriptNode::Binary && item->op == ScriptNode::Range) {
            const qint64 from = EvaluateNode(*item->children[0], host).ToInt();
            const qint64 to = EvaluateNode(*item->children[1], host).ToInt();
            if (to - from > 100000)
                Fail(QStringLiteral("Aralık çok geniş"), *item);
            for (qint64 v = from; v <= to; ++v)
                array->Items().push_back(ScriptValue(v));
        } else {
            array->Items().push_back(EvaluateNode(*item, host));
        }
    }
    return ScriptValue(std::move(array));
}

ScriptValue EvaluateUnpositioned(const ScriptNode& node, ScriptHost& host)
{
    ScriptValue out;
    switch (node.kind) {
    case ScriptNode::Literal:
        return node.value;
    case ScriptNode::Local:
        return static_cast<ScriptExecution&>(host).frame[node.slot];
    case ScriptNode::Global:
        return static_cast<const GlobalVar*>(node.target)->value;
    case ScriptNode::Binary:
        return EvaluateBinary(node, host);
    case ScriptNode::Unary:
        return EvaluateUnary(node, host);
    case ScriptNode::Routine:
        return CallScriptRoutine(*static_cast<const ScriptRoutine*>(node.target), node, 0, static_cast<ScriptExecution&>(host));
    case ScriptNode::HostRoutine:
        return CallHostRoutine(*static_cast<const HostRoutine*>(node.target), node, 0, host);
    case ScriptNode::Standard:
        return reinterpret_cast<StandardFunction>(node.target)(ScriptArgs(node, host));
    case ScriptNode::Member:
        if (node.children[0]->kind == ScriptNode::ClassRef)
            return CallClassMember(*static_cast<const ScriptClass*>(node.children[0]->target), node, host);
        return GetMember(EvaluateNode(*node.children[0], host), node, 1, host);
    // The frame slot holds the object whose members are tried first. When it lacks the member, the
    // fallback node is evaluated, which may have a fallback of its own; without one the miss is an
    // error.
    case ScriptNode::WithMember: {
        const ScriptValue object = static_cast<ScriptExecution&>(host).frame[node.slot];
        if (TryMember(object, node, 0, host, out))
            return out;
        if (node.fallback)
            return EvaluateNode(*node.fallback, host);
        Fail(QStringLiteral("'%1' üyesi bulunamadı").arg(node.name), node);
    }
    case ScriptNode::Index:
        return EvaluateIndex(node, host);
    case ScriptNode::SetLiteral:
        return EvaluateSet(node, host);
    case ScriptNode::AddressOf: {
        const auto* routine = static_cast<const ScriptRoutine*>(node.target);
        if (!routine)
            Fail(QStringLiteral("'%1' bir yordam değil").arg(node.name), node);
        return ScriptValue(std::static_pointer_cast<ScriptObject>(
            std::make_shared<ScriptProcRef>(routine->owner->weak_from_this(), routine)));
    }
    case ScriptNode::ClassRef:
        Fail(QStringLiteral("Sınıf değer olarak kullanılamaz"), node);
    // The host is asked first, so its value hides a standard function of the same name; failing
    // that, a bare name is tried as a call with no arguments.
    case ScriptNode::Name: {
        if (host.GetValue(node, out))
            return out;
        const ScriptArgs none(node, host);
        if (CallStandardFunction(node.name, none, out))
            return out;
        Fail(QStringLiteral("Bilinmeyen ad: %1").arg(node.name), node);
    }
    case ScriptNode::Reference:
    case ScriptNode::Field:
        if (host.GetValue(node, out))
            return out;
        Fail(QStringLiteral("Bilinmeyen ad: %1").arg(node.kind == ScriptNode::Field
                                                          ? node.name + QStringLiteral(".\"") + node.member + QLatin1Char('"')
                                                          : node.name),
             node);
    // The host is asked on each evaluation, and only then the standard function, whose address is
    // kept in the node so that a successful lookup by name is not repeated.
    case ScriptNode::Call: {
        const ScriptArgs args(node, host);
        if (host.CallFunction(node, args, out))
            return out;
        if (!node.cacheMember)
            node.cacheMember = reinterpret_cast<const void*>(FindStandardFunction(node.name));
        if (node.cacheMember)
            return reinterpret_cast<StandardFunction>(const_cast<void*>(node.cacheMember))(args);
        Fail(QStringLiteral("Bilinmeyen işlev: %1").arg(node.name), node);
    }
    }
    return out;
}

} // namespace

ScriptValue BinaryOperation(ScriptNode::Op op, const ScriptValue& a, const ScriptValue& b, const ScriptNode& node)
{
    return Arithmetic(op, a, b, node);
}

int CompareValues(const ScriptValue& a, const ScriptValue& b, const ScriptNode& node)
{
    return Compare(a, b, node);
}

// Conversion errors raised by values get the position of the operation they failed in.
ScriptValue EvaluateNode(const ScriptNode& node, ScriptHost& host)
{
    try {
        return EvaluateUnpositioned(node, host);
    } catch (const ScriptError& error) {
        // The innermost node wins: a conversion error in the product of 1 + (a * b) gets the
        // product's position, and the sum then passes it on unchanged.
        if (error.Position() >= 0)
            throw;
        throw ScriptError(error.Message(), node.position);
    }
}

void AssignNode(const ScriptNode& target, const ScriptValue& value, ScriptHost& host)
{
    try {
        switch (target.kind) {
        case ScriptNode::Local: {
            auto& e = static_cast<ScriptExecution&>(host);
            e.frame[target.slot] = Coerce(value, e.routine.slotTypes[static_cast<size_t>(target.slot)], target.position);
            return;
        }
        case ScriptNode::Global: {
            auto* v = static_cast<GlobalVar*>(target.target);
            v->value = Coerce(value, v->type, target.position);
            return;
        }
        case ScriptNode::Member:
            SetMember(EvaluateNode(*target.children[0], host), target, value, host);
            return;
        case ScriptNode::WithMember: {
            const ScriptValue object = static_cast<ScriptExecution&>(host).frame[target.slot];
            if (TrySetMember(object, target, value, host))
                return;
            if (target.fallback) {
                AssignNode(*target.fallback, value, host);
                return;
            }
            Fail(QStringLiteral("'%1' üyesi bulunamadı").arg(target.name), target);
        }
        case ScriptNode::Index: {
            const ScriptArgList indices = Indices(target, host);
            const ScriptNode& base = *target.children[0];
            if (base.kind == ScriptNode::Member && !base.call) {
                const ScriptValue object = EvaluateNode(*base.children[0], host);
                if (TrySetIndexedProperty(object, base, indices, value, host))
                    return;
            }
            bool done = false;
            ScriptValue ignored;
            const ScriptValue container = IndexBase(target, indices, host, &done, &ignored);
            const ScriptValue& index = indices.back();
            switch (container.type()) {
            case ScriptValue::Array: {
                ScriptArray& array = container.ToArray();
                ScriptValue& slot = array.At(index.ToInt(), target.position);
                slot = array.Element() ? Coerce(value, *array.Element(), target.position) : value;
                return;
            }
            case ScriptValue::String: {
                // One index only, because the changed text is assigned to `base`: for a[1, 2] that
                // would replace a itself, not a[1]. Written as a[1][2], the base is a[1] and the
                // right element receives it.
                if (indices.size() != 1)
                    Fail(QStringLiteral("Metin tek indis alır"), target);
                QString text = container.TextValue();
                const qint64 i = index.ToInt();
                if (i < 1 || i > text.size())
                    Fail(QStringLiteral("Metin indisi sınırların dışında: %1").arg(i), target);
                const QString c = value.ToString();
                if (c.size() != 1)
                    Fail(QStringLiteral("Tek karakter bekleniyor"), target);
                text[static_cast<qsizetype>(i - 1)] = c.at(0);
                // The character is changed in a copy, so the whole text is written back: with s =
                // 'abc', s[2] := 'X' assigns 'aXc' to s. A base that cannot be assigned raises
                // here.
                AssignNode(base, ScriptValue(std::move(text)), host);
                return;
            }
            case ScriptValue::Object:
                DefaultPropertySet(container.ToObject(), ScriptArgList{index}, value, target.position);
                return;
            default:
                Fail(QStringLiteral("İndislenebilir bir değer değil"), target);
            }
        }
        case ScriptNode::Name:
        case ScriptNode::Reference:
        case ScriptNode::Field:
            if (host.SetValue(target, value))
                return;
            Fail(QStringLiteral("'%1' atanamaz").arg(target.name), target);
        default:
            Fail(QStringLiteral("Sol taraf atanamaz"), target);
        }
    } catch (const ScriptError& error) {
        if (error.Position() >= 0)
            throw;
        throw ScriptError(error.Message(), target.position);
    }
}

bool ScriptHost::GetValue(const ScriptNode&, ScriptValue&)
{
    return false;
}

bool ScriptHost::CallFunction(const ScriptNode&, const ScriptArgs&, ScriptValue&)
{
    return false;
}

// False becomes an error in AssignNode, so for a host that does not override this, names,
// references and fields are read-only.
bool ScriptHost::SetValue(const ScriptNode&, const ScriptValue&)
{
    return false;
}

// Evaluates the argument anew on each call: a function that reads it twice runs its side effects
// twice, and one that does not read it leaves it unrun.
ScriptValue ScriptArgs::Value(int index) const
{
    if (index < 0 || index >= Count())
        throw ScriptError(QStringLiteral("%1 için yeterli parametre yok").arg(m_call.name), m_call.position);
    return EvaluateNode(Node(index), m_host);
}

// Writes into the caller's own argument, which works only when that node is assignable, such as a
// variable; a literal raises AssignNode's error.
void ScriptArgs::Assign(int index, const ScriptValue& value) const
{
    if (index < 0 || index >= Count())
        throw ScriptError(QStringLiteral("%1 için yeterli parametre yok").arg(m_call.name), m_call.position);
    AssignNode(Node(index), value, m_host);
}

// Visits a node before its descendants, so children that `visit` replaces are walked in their new
// form. The fallback is held apart from the children and needs its own step.
void VisitNodes(ScriptNode& node, const std::function<void(ScriptNode&)>& visit)
{
    visit(node);
    for (auto& child : node.children)
        VisitNodes(*child, visit);
    if (node.fallback)
        VisitNodes(*node.fallback, visit);
}

ScriptExpression ScriptExpression::Parse(const QString& text)
{
    ScriptExpression e;
    e.m_text = text;
    e.m_root = ParseExpressionText(e.m_text);
    return e;
}

ScriptValue ScriptExpression::Evaluate(ScriptHost& host) const
{
    return m_root ? EvaluateNode(*m_root, host) : ScriptValue();
}

// Const does not protect the tree: `visit` gets nodes it may change, and later Evaluate calls see
// the change.
void ScriptExpression::ForEachNode(const std::function<void(ScriptNode&)>& visit) const
{
    if (m_root)
        VisitNodes(*m_root, visit);
}

} // namespace zd
