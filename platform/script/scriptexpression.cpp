#include "platform/script/scriptexpression.h"

#include <cmath>

namespace zd {

namespace {

using NodePtr = std::unique_ptr<ScriptNode>;

bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    NodePtr ParseAll()
    {
        NodePtr node = Expression();
        SkipBlanks();
        if (m_pos < m_text.size())
            throw ScriptError(QStringLiteral("Beklenmeyen '%1'").arg(m_text.mid(m_pos, 12)), m_pos);
        return node;
    }

private:
    const QString& m_text;
    int m_pos = 0;

    QChar Peek(int ahead = 0) const
    {
        const int i = m_pos + ahead;
        return i < m_text.size() ? m_text.at(i) : QChar();
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('{')) {
                const int end = m_text.indexOf(QLatin1Char('}'), m_pos);
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else if (c == QLatin1Char('/') && Peek(1) == QLatin1Char('/')) {
                const int end = m_text.indexOf(QLatin1Char('\n'), m_pos);
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else {
                break;
            }
        }
    }

    // A keyword operator (div, mod, and ...) at the cursor, not followed by a name character.
    bool TakeWord(const char* word)
    {
        SkipBlanks();
        const QLatin1String w(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        if (IsIdentPart(Peek(w.size())))
            return false;
        m_pos += w.size();
        return true;
    }

    bool TakeSymbol(const char* symbol)
    {
        SkipBlanks();
        const QLatin1String s(symbol);
        if (m_text.mid(m_pos, s.size()) != s)
            return false;
        m_pos += s.size();
        return true;
    }

    NodePtr MakeBinary(ScriptNode::Op op, NodePtr left, NodePtr right, int position)
    {
        auto node = std::make_unique<ScriptNode>();
        node->kind = ScriptNode::Binary;
        node->op = op;
        node->position = position;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    NodePtr Expression()
    {
        NodePtr left = Simple();
        for (;;) {
            SkipBlanks();
            const int at = m_pos;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (TakeSymbol("<="))
                op = ScriptNode::LessEqual;
            else if (TakeSymbol(">="))
                op = ScriptNode::GreaterEqual;
            else if (TakeSymbol("<>"))
                op = ScriptNode::NotEqual;
            else if (TakeSymbol("="))
                op = ScriptNode::Equal;
            else if (TakeSymbol("<"))
                op = ScriptNode::Less;
            else if (TakeSymbol(">"))
                op = ScriptNode::Greater;
            else
                return left;
            left = MakeBinary(op, std::move(left), Simple(), at);
        }
    }

    NodePtr Simple()
    {
        NodePtr left = Term();
        for (;;) {
            SkipBlanks();
            const int at = m_pos;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (TakeSymbol("+"))
                op = ScriptNode::Add;
            else if (TakeSymbol("-"))
                op = ScriptNode::Subtract;
            else if (TakeWord("or"))
                op = ScriptNode::Or;
            else if (TakeWord("xor"))
                op = ScriptNode::Xor;
            else
                return left;
            left = MakeBinary(op, std::move(left), Term(), at);
        }
    }

    NodePtr Term()
    {
        NodePtr left = Factor();
        for (;;) {
            SkipBlanks();
            const int at = m_pos;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (TakeSymbol("*"))
                op = ScriptNode::Multiply;
            else if (Peek() == QLatin1Char('/') && Peek(1) != QLatin1Char('/') && TakeSymbol("/"))
                op = ScriptNode::Divide;
            else if (TakeWord("div"))
                op = ScriptNode::IntDivide;
            else if (TakeWord("mod"))
                op = ScriptNode::Modulo;
            else if (TakeWord("and"))
                op = ScriptNode::And;
            else if (TakeWord("shl"))
                op = ScriptNode::Shl;
            else if (TakeWord("shr"))
                op = ScriptNode::Shr;
            else
                return left;
            left = MakeBinary(op, std::move(left), Factor(), at);
        }
    }

    NodePtr Unary(ScriptNode::Op op, int at)
    {
        auto node = std::make_unique<ScriptNode>();
        node->kind = ScriptNode::Unary;
        node->op = op;
        node->position = at;
        node->children.push_back(Factor());
        return node;
    }

    NodePtr Literal(const ScriptValue& value, int at)
    {
        auto node = std::make_unique<ScriptNode>();
        node->kind = ScriptNode::Literal;
        node->value = value;
        node->position = at;
        return node;
    }

    NodePtr Factor()
    {
        SkipBlanks();
        const int at = m_pos;
        if (m_pos >= m_text.size())
            throw ScriptError(QStringLiteral("İfade eksik"), m_pos);
        const QChar c = Peek();
        if (TakeWord("not"))
            return Unary(ScriptNode::Not, at);
        if (c == QLatin1Char('-')) {
            ++m_pos;
            return Unary(ScriptNode::Negate, at);
        }
        if (c == QLatin1Char('+')) {
            ++m_pos;
            return Factor();
        }
        if (c == QLatin1Char('(')) {
            ++m_pos;
            NodePtr inner = Expression();
            if (!TakeSymbol(")"))
                throw ScriptError(QStringLiteral("')' bekleniyor"), m_pos);
            return inner;
        }
        if (c == QLatin1Char('<'))
            return ReferenceNode();
        if (c.isDigit() || c == QLatin1Char('$'))
            return Number();
        if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            return Text();
        if (IsIdentStart(c))
            return Identifier();
        throw ScriptError(QStringLiteral("Beklenmeyen karakter '%1'").arg(c), m_pos);
    }

    NodePtr Number()
    {
        const int at = m_pos;
        if (Peek() == QLatin1Char('$')) {
            ++m_pos;
            const int start = m_pos;
            while (m_pos < m_text.size() && isxdigit(m_text.at(m_pos).toLatin1()))
                ++m_pos;
            bool ok = false;
            const qint64 v = m_text.mid(start, m_pos - start).toLongLong(&ok, 16);
            if (!ok)
                throw ScriptError(QStringLiteral("Hatalı sayı"), at);
            return Literal(ScriptValue(v), at);
        }
        while (Peek().isDigit())
            ++m_pos;
        bool isFloat = false;
        if (Peek() == QLatin1Char('.') && Peek(1).isDigit()) {
            isFloat = true;
            ++m_pos;
            while (Peek().isDigit())
                ++m_pos;
        }
        if ((Peek() == QLatin1Char('e') || Peek() == QLatin1Char('E'))
            && (Peek(1).isDigit() || ((Peek(1) == QLatin1Char('-') || Peek(1) == QLatin1Char('+')) && Peek(2).isDigit()))) {
            isFloat = true;
            m_pos += 2;
            while (Peek().isDigit())
                ++m_pos;
        }
        const QString digits = m_text.mid(at, m_pos - at);
        bool ok = false;
        if (!isFloat) {
            const qint64 v = digits.toLongLong(&ok);
            if (ok)
                return Literal(ScriptValue(v), at);
        }
        const double d = digits.toDouble(&ok);
        if (!ok)
            throw ScriptError(QStringLiteral("Hatalı sayı"), at);
        return Literal(ScriptValue(d), at);
    }

    // 'It''s' and #13#10 pieces written next to each other form one text.
    NodePtr Text()
    {
        const int at = m_pos;
        QString text;
        for (;;) {
            if (Peek() == QLatin1Char('\'')) {
                ++m_pos;
                for (;;) {
                    if (m_pos >= m_text.size())
                        throw ScriptError(QStringLiteral("Kapanmamış metin"), at);
                    const QChar c = m_text.at(m_pos++);
                    if (c == QLatin1Char('\'')) {
                        if (Peek() == QLatin1Char('\'')) {
                            text += c;
                            ++m_pos;
                            continue;
                        }
                        break;
                    }
                    text += c;
                }
            } else if (Peek() == QLatin1Char('#')) {
                ++m_pos;
                const int start = m_pos;
                bool hex = false;
                if (Peek() == QLatin1Char('$')) {
                    hex = true;
                    ++m_pos;
                }
                while (m_pos < m_text.size() && (hex ? isxdigit(m_text.at(m_pos).toLatin1()) != 0 : m_text.at(m_pos).isDigit()))
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start + (hex ? 1 : 0), m_pos - start - (hex ? 1 : 0)).toUInt(&ok, hex ? 16 : 10);
                if (!ok)
                    throw ScriptError(QStringLiteral("Hatalı karakter kodu"), start);
                text += QChar(static_cast<char16_t>(code));
            } else {
                break;
            }
        }
        return Literal(ScriptValue(text), at);
    }

    QString Word()
    {
        const int start = m_pos;
        while (IsIdentPart(Peek()))
            ++m_pos;
        if (Peek() == QLatin1Char('#'))
            ++m_pos; // system names: Page#, TotalPages#, Line#
        return m_text.mid(start, m_pos - start);
    }

    QString QuotedName()
    {
        const int at = m_pos;
        ++m_pos; // opening "
        const int end = m_text.indexOf(QLatin1Char('"'), m_pos);
        if (end < 0)
            throw ScriptError(QStringLiteral("Kapanmamış alan adı"), at);
        const QString name = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        return name;
    }

    NodePtr Identifier()
    {
        const int at = m_pos;
        const QString word = Word();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Literal(ScriptValue(true), at);
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return Literal(ScriptValue(false), at);
        if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
            return Literal(ScriptValue(), at);
        auto node = std::make_unique<ScriptNode>();
        node->position = at;
        node->name = word;
        if (Peek() == QLatin1Char('.') && Peek(1) == QLatin1Char('"')) {
            ++m_pos;
            node->kind = ScriptNode::Field;
            node->member = QuotedName();
            return node;
        }
        SkipBlanks();
        if (Peek() == QLatin1Char('(')) {
            ++m_pos;
            node->kind = ScriptNode::Call;
            if (!TakeSymbol(")")) {
                do {
                    node->children.push_back(Expression());
                } while (TakeSymbol(","));
                if (!TakeSymbol(")"))
                    throw ScriptError(QStringLiteral("')' bekleniyor"), m_pos);
            }
            return node;
        }
        node->kind = ScriptNode::Name;
        return node;
    }

    // <Name> or <DATASET."FIELD"> where an operand is expected.
    NodePtr ReferenceNode()
    {
        const int at = m_pos;
        ++m_pos;
        int end = m_pos;
        bool quoted = false;
        while (end < m_text.size() && (quoted || m_text.at(end) != QLatin1Char('>'))) {
            if (m_text.at(end) == QLatin1Char('"'))
                quoted = !quoted;
            ++end;
        }
        if (end >= m_text.size())
            throw ScriptError(QStringLiteral("'>' bekleniyor"), at);
        const QString inner = m_text.mid(m_pos, end - m_pos).trimmed();
        m_pos = end + 1;
        auto node = std::make_unique<ScriptNode>();
        node->position = at;
        const int dot = inner.indexOf(QLatin1String(".\""));
        if (dot > 0 && inner.endsWith(QLatin1Char('"'))) {
            node->kind = ScriptNode::Field;
            node->name = inner.left(dot).trimmed();
            node->member = inner.mid(dot + 2, inner.size() - dot - 3);
        } else {
            if (inner.isEmpty())
                throw ScriptError(QStringLiteral("Boş başvuru"), at);
            node->kind = ScriptNode::Reference;
            node->name = inner;
        }
        return node;
    }
};

void Visit(ScriptNode& node, const std::function<void(ScriptNode&)>& visit)
{
    visit(node);
    for (auto& child : node.children)
        Visit(*child, visit);
}

[[noreturn]] void Fail(const QString& message, const ScriptNode& node)
{
    throw ScriptError(message, node.position);
}

bool BothIntegral(const ScriptValue& a, const ScriptValue& b)
{
    const auto integral = [](const ScriptValue& v) { return v.type() == ScriptValue::Integer || v.type() == ScriptValue::Bool; };
    return integral(a) && integral(b);
}

// A text that reads as a number takes part in arithmetic as that number.
bool NumericText(const ScriptValue& v, double* out)
{
    return v.type() == ScriptValue::String && ScriptValue::TryTextToFloat(v.ToString(), out);
}

int Compare(const ScriptValue& a, const ScriptValue& b)
{
    if (a.IsNull() || b.IsNull())
        return (a.IsNull() ? 0 : 1) - (b.IsNull() ? 0 : 1);
    if (a.type() == ScriptValue::String && b.type() == ScriptValue::String) {
        const int c = a.ToString().compare(b.ToString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    double x = 0, y = 0;
    const bool aText = a.type() == ScriptValue::String, bText = b.type() == ScriptValue::String;
    if ((aText && !NumericText(a, &x)) || (bText && !NumericText(b, &y))) {
        const int c = a.ToString().compare(b.ToString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (BothIntegral(a, b)) {
        const qint64 i = a.ToInt(), j = b.ToInt();
        return i < j ? -1 : (i > j ? 1 : 0);
    }
    x = a.ToFloat();
    y = b.ToFloat();
    return x < y ? -1 : (x > y ? 1 : 0);
}

ScriptValue Arithmetic(ScriptNode::Op op, const ScriptValue& a, const ScriptValue& b, const ScriptNode& node)
{
    if (op == ScriptNode::Add && (a.type() == ScriptValue::String || b.type() == ScriptValue::String)) {
        double x = 0, y = 0;
        const bool aNumber = a.IsNumeric() || NumericText(a, &x);
        const bool bNumber = b.IsNumeric() || NumericText(b, &y);
        if (!(aNumber && bNumber && (a.IsNumeric() || b.IsNumeric())))
            return ScriptValue(a.ToString() + b.ToString());
    }
    if (a.IsNull() || b.IsNull())
        return {};
    const bool dateLeft = a.type() == ScriptValue::DateTime, dateRight = b.type() == ScriptValue::DateTime;
    switch (op) {
    case ScriptNode::Add:
        if (dateLeft || dateRight)
            return ScriptValue::FromDays(a.ToFloat() + b.ToFloat());
        return BothIntegral(a, b) ? ScriptValue(a.ToInt() + b.ToInt()) : ScriptValue(a.ToFloat() + b.ToFloat());
    case ScriptNode::Subtract:
        if (dateLeft && !dateRight)
            return ScriptValue::FromDays(a.ToFloat() - b.ToFloat());
        return BothIntegral(a, b) ? ScriptValue(a.ToInt() - b.ToInt()) : ScriptValue(a.ToFloat() - b.ToFloat());
    case ScriptNode::Multiply:
        return BothIntegral(a, b) ? ScriptValue(a.ToInt() * b.ToInt()) : ScriptValue(a.ToFloat() * b.ToFloat());
    case ScriptNode::Divide: {
        const double d = b.ToFloat();
        if (d == 0)
            Fail(QStringLiteral("Sıfıra bölme"), node);
        return ScriptValue(a.ToFloat() / d);
    }
    case ScriptNode::IntDivide:
    case ScriptNode::Modulo: {
        const qint64 d = b.ToInt();
        if (d == 0)
            Fail(QStringLiteral("Sıfıra bölme"), node);
        return op == ScriptNode::IntDivide ? ScriptValue(a.ToInt() / d) : ScriptValue(a.ToInt() % d);
    }
    case ScriptNode::Shl:
        return ScriptValue(a.ToInt() << b.ToInt());
    case ScriptNode::Shr:
        return ScriptValue(static_cast<qint64>(static_cast<quint64>(a.ToInt()) >> b.ToInt()));
    default:
        break;
    }
    Fail(QStringLiteral("Desteklenmeyen işlem"), node);
}

ScriptValue EvaluateBinary(const ScriptNode& node, ScriptHost& host)
{
    const ScriptValue left = EvaluateNode(*node.children[0], host);
    switch (node.op) {
    case ScriptNode::And:
    case ScriptNode::Or:
    case ScriptNode::Xor: {
        if (left.type() == ScriptValue::Bool || left.IsNull()) {
            const bool l = left.ToBool();
            if (node.op == ScriptNode::And && !l)
                return ScriptValue(false);
            if (node.op == ScriptNode::Or && l)
                return ScriptValue(true);
            const bool r = EvaluateNode(*node.children[1], host).ToBool();
            return ScriptValue(node.op == ScriptNode::Xor ? l != r : r);
        }
        const qint64 l = left.ToInt(), r = EvaluateNode(*node.children[1], host).ToInt();
        return ScriptValue(node.op == ScriptNode::And ? (l & r) : node.op == ScriptNode::Or ? (l | r) : (l ^ r));
    }
    default:
        break;
    }
    const ScriptValue right = EvaluateNode(*node.children[1], host);
    switch (node.op) {
    case ScriptNode::Equal:
        return ScriptValue(Compare(left, right) == 0);
    case ScriptNode::NotEqual:
        return ScriptValue(Compare(left, right) != 0);
    case ScriptNode::Less:
        return ScriptValue(Compare(left, right) < 0);
    case ScriptNode::Greater:
        return ScriptValue(Compare(left, right) > 0);
    case ScriptNode::LessEqual:
        return ScriptValue(Compare(left, right) <= 0);
    case ScriptNode::GreaterEqual:
        return ScriptValue(Compare(left, right) >= 0);
    default:
        return Arithmetic(node.op, left, right, node);
    }
}

} // namespace

bool ScriptHost::GetValue(const ScriptNode&, ScriptValue&)
{
    return false;
}

bool ScriptHost::CallFunction(const ScriptNode&, const ScriptArgs&, ScriptValue&)
{
    return false;
}

ScriptValue ScriptArgs::Value(int index) const
{
    if (index < 0 || index >= Count())
        throw ScriptError(QStringLiteral("%1 için yeterli parametre yok").arg(m_call.name), m_call.position);
    return EvaluateNode(*m_call.children[index], m_host);
}

namespace {
ScriptValue EvaluateUnpositioned(const ScriptNode& node, ScriptHost& host);
}

// Conversion errors raised by values get the position of the operation they failed in.
ScriptValue EvaluateNode(const ScriptNode& node, ScriptHost& host)
{
    try {
        return EvaluateUnpositioned(node, host);
    } catch (const ScriptError& error) {
        if (error.Position() >= 0)
            throw;
        throw ScriptError(error.Message(), node.position);
    }
}

namespace {

ScriptValue EvaluateUnpositioned(const ScriptNode& node, ScriptHost& host)
{
    ScriptValue out;
    switch (node.kind) {
    case ScriptNode::Literal:
        return node.value;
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
    case ScriptNode::Call: {
        const ScriptArgs args(node, host);
        if (host.CallFunction(node, args, out) || CallStandardFunction(node.name, args, out))
            return out;
        Fail(QStringLiteral("Bilinmeyen işlev: %1").arg(node.name), node);
    }
    case ScriptNode::Unary: {
        const ScriptValue v = EvaluateNode(*node.children[0], host);
        if (v.IsNull())
            return v;
        if (node.op == ScriptNode::Not)
            return v.type() == ScriptValue::Bool ? ScriptValue(!v.ToBool()) : ScriptValue(~v.ToInt());
        if (v.type() == ScriptValue::Integer)
            return ScriptValue(-v.ToInt());
        return ScriptValue(-v.ToFloat());
    }
    case ScriptNode::Binary:
        return EvaluateBinary(node, host);
    }
    return out;
}

} // namespace

ScriptExpression ScriptExpression::Parse(const QString& text)
{
    ScriptExpression e;
    e.m_text = text;
    Parser parser(e.m_text);
    e.m_root = parser.ParseAll();
    return e;
}

ScriptValue ScriptExpression::Evaluate(ScriptHost& host) const
{
    return m_root ? EvaluateNode(*m_root, host) : ScriptValue();
}

void ScriptExpression::ForEachNode(const std::function<void(ScriptNode&)>& visit) const
{
    if (m_root)
        Visit(*m_root, visit);
}

} // namespace zd
