// The script dialect, in one place.
//
// A script is an optional "program Name;", then sections in any order: "var" (names with
// a type, optionally "= value"), "const" (Name = constant expression), and procedures
// and functions; then an optional main block "begin ... end." Names are matched without
// regard to case (Turkish dotted and dotless i alike) and may hold Turkish letters.
// Routines may be called before they are declared; they do not nest.
//
// Types: Integer (and Byte, Word, SmallInt, LongInt, Cardinal, Int64: 32 bits, wrapping),
// Double (Real, Extended, Single, Currency), Boolean, String (Char, WideString ...),
// TDateTime (TDate, TTime: days since 30.12.1899 as a float), Variant, class names
// (TStringList, TFDQuery, the control classes, classes the host registers) and arrays:
// "array[1..10] of T" and "array of T" (SetLength, Length, Low, High).
//
// Parameters: value, "var" (written back to the caller), "const", defaults "B: Integer = 1".
// Functions return through Result or their own name; "exit" leaves a routine.
//
// Statements: := ; begin end; if then else; case of (values, lists a, b and ranges a..b,
// else); for := to / downto do; while do; repeat until; break; continue; exit;
// try except [on E: Exception do] end; try finally end; raise [expr]; with a, b do.
//
// Expressions with Pascal precedence: not, unary - and @; * / div mod and shl shr;
// + - or xor; = <> < > <= >= in. "and" and "or" stop early on Boolean operands.
// Texts '...' with '' for a quote and #13 / #$0D codes; s[i] counts from 1; "+" joins
// texts. [a, b..c] is a set or open array (x in [1, 3..5], Format('%d', [n])).
// Objects: obj.Method(args), obj.Property, obj.Items[i], obj[i] (default property),
// TClass.Create(...), obj.Free, FreeAndNil(obj), TClass(obj) as a type cast,
// obj.OnEvent := @Handler. Constants, variables, objects and routines come from the host.
// In report layouts <Name>, <DS."FIELD">, DS."FIELD" and Page# are the report's.
//
// Run-time errors (division by zero, nil or freed objects, indexes out of range, calls
// nested too deep, failing host routines) stop the script with their message and the
// position of the statement or expression that failed.

#include "platform/script/scriptlexer.h"
#include "platform/script/scriptruntime.h"

#include <QHash>

namespace zd {

namespace {

using NodePtr = std::unique_ptr<ScriptNode>;
using StatementPtr = std::unique_ptr<ScriptStatement>;

// Each Nest takes one level. A pair of parentheses takes two, one in Expression and one in Factor,
// so a lone expression can hold 99 nested pairs: 99 * 2 + 2 for the innermost operand = 200.
constexpr int kMaxNesting = 200;   // the parser's own recursion
// Counts Nest levels and Chain links together. A long a + b + c leans to the left, one level per
// operator; the parser builds it in a loop, but resolving, cloning and even destroying the tree
// descends through each level.
constexpr int kMaxTreeDepth = 1000; // what the passes over a parsed tree recurse through

// Words in folded form that cannot be used as names. BREAK, EXIT, ON, OUT and RESULT are not among
// them; they have a meaning only in the places that look for them. After a dot the reserved words
// are allowed too, see IdentifierOrWord.
const QSet<QString>& ReservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("AND"), QStringLiteral("ARRAY"), QStringLiteral("BEGIN"), QStringLiteral("CASE"),
        QStringLiteral("CONST"), QStringLiteral("DIV"), QStringLiteral("DO"), QStringLiteral("DOWNTO"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("EXCEPT"), QStringLiteral("FINALLY"),
        QStringLiteral("FOR"), QStringLiteral("FUNCTION"), QStringLiteral("IF"), QStringLiteral("IN"),
        QStringLiteral("MOD"), QStringLiteral("NOT"), QStringLiteral("OF"), QStringLiteral("OR"),
        QStringLiteral("PROCEDURE"), QStringLiteral("PROGRAM"), QStringLiteral("RAISE"), QStringLiteral("REPEAT"),
        QStringLiteral("SHL"), QStringLiteral("SHR"), QStringLiteral("THEN"), QStringLiteral("TO"),
        QStringLiteral("TRY"), QStringLiteral("UNTIL"), QStringLiteral("USES"), QStringLiteral("VAR"),
        QStringLiteral("WHILE"), QStringLiteral("WITH"), QStringLiteral("XOR"), QStringLiteral("TYPE"),
        QStringLiteral("CONSTRUCTOR"),
    };
    return words;
}

NodePtr MakeNode(ScriptNode::Kind kind, int position)
{
    auto n = std::make_unique<ScriptNode>();
    n->kind = kind;
    // The position is an offset into the parsed text; errors carry it until it is turned into line
    // and column.
    n->position = position;
    return n;
}

// A type by its name: a simple type or a class. Never parses: "array ..." is the parser's.
ScriptType NamedType(const QString& text, int position)
{
    using enum ScriptType::Kind;
    const QString folded = FoldScriptName(text);
    static const QHash<QString, ScriptType::Kind> kinds = {
        {QStringLiteral("INTEGER"), Integer}, {QStringLiteral("LONGINT"), Integer}, {QStringLiteral("CARDINAL"), Integer},
        {QStringLiteral("WORD"), Integer}, {QStringLiteral("BYTE"), Integer}, {QStringLiteral("SMALLINT"), Integer},
        {QStringLiteral("SHORTINT"), Integer}, {QStringLiteral("LONGWORD"), Integer}, {QStringLiteral("INT64"), Integer},
        {QStringLiteral("DOUBLE"), Float}, {QStringLiteral("REAL"), Float}, {QStringLiteral("EXTENDED"), Float},
        {QStringLiteral("SINGLE"), Float}, {QStringLiteral("CURRENCY"), Float},
        {QStringLiteral("BOOLEAN"), Bool},
        {QStringLiteral("STRING"), String}, {QStringLiteral("CHAR"), String}, {QStringLiteral("WIDESTRING"), String},
        {QStringLiteral("ANSISTRING"), String}, {QStringLiteral("UNICODESTRING"), String}, {QStringLiteral("WIDECHAR"), String},
        {QStringLiteral("TEXT"), String},
        {QStringLiteral("TDATETIME"), DateTime}, {QStringLiteral("TDATE"), DateTime}, {QStringLiteral("TTIME"), DateTime},
        {QStringLiteral("DATE"), DateTime},
        {QStringLiteral("VARIANT"), Variant}, {QStringLiteral("OLEVARIANT"), Variant}, {QStringLiteral("POINTER"), Variant},
    };
    ScriptType t;
    // The table is asked before the test for a leading T, because TDATE, TTIME and TEXT begin with
    // T as well and would otherwise become class names.
    if (const auto it = kinds.constFind(folded); it != kinds.constEnd()) {
        t.kind = *it;
        return t;
    }
    // What is left must look like a class: TFoo passes, Foo throws. Whether the class exists is
    // not tested here.
    if (folded.isEmpty() || !(folded.startsWith(QLatin1Char('T')) || folded == QLatin1String("EXCEPTION")))
        throw ScriptError(QStringLiteral("Bilinmeyen tür: '%1'").arg(text), position);
    // A class type; the class need not be known yet (the host may register it later).
    t.kind = Object;
    t.className = text;
    return t;
}

// Whether the text's first word is "array" (not merely a name beginning so, as ArrayOfInt).
bool StartsWithArrayWord(const QString& text)
{
    try {
        ScriptLexer lexer(text);
        return lexer.Next().IsWord("ARRAY");
    } catch (const ScriptError&) {
        // A text the lexer cannot read is no array; the caller goes on to NamedType, which reports
        // it as an unknown type.
        return false;
    }
}

// The scope of one routine while its body is resolved.
struct RoutineScope {
    // Not owned; the routine belongs to the ScriptState.
    ScriptRoutine* routine = nullptr;
    // Folded name to index into routine->slotTypes: the parameters from 0, then the result, then
    // the local variables.
    QHash<QString, int> locals;
    // Folded name to value. The resolver copies the value into the tree as a literal, so a local
    // constant takes no slot.
    QHash<QString, ScriptValue> constants;
};

// A routine as parsed, before its names are resolved.
struct ParsedRoutine {
    // Stays good after the routine has moved into state.routines, because moving a unique_ptr
    // leaves the object where it is.
    ScriptRoutine* routine;
    RoutineScope scope;
};

// A recursive descent parser with one token of lookahead. On entry to a parsing method m_token is
// its first token, on return the first one after it. The trees keep names as written; Resolver
// gives them meaning later. The state is null for host declarations and single expressions, and
// named constants are then not looked up.
class Parser {
public:
    explicit Parser(const QString& text, ScriptState* state = nullptr) : m_lexer(text), m_state(state) { Advance(); }

    // ---- tokens ----
    void Advance() { m_token = m_lexer.Next(); }
    const ScriptToken& Token() const { return m_token; }
    bool AtEnd() const { return m_token.kind == ScriptToken::End; }
    bool IsSymbol(const char* s) const { return m_token.Is(s); }
    bool IsWord(const char* w) const { return m_token.IsWord(w); }
    bool TakeSymbol(const char* s)
    {
        // The Take methods consume a token only when it matches, so callers can try one
        // alternative after another without having to go back.
        if (!m_token.Is(s))
            return false;
        Advance();
        return true;
    }
    bool TakeWord(const char* w)
    {
        if (!m_token.IsWord(w))
            return false;
        Advance();
        return true;
    }
    [[noreturn]] void Expected(const QString& what) const
    {
        const QString found = m_token.kind == ScriptToken::End ? QStringLiteral("metnin sonu") : QStringLiteral("'%1'").arg(m_token.text);
        throw ScriptError(QStringLiteral("%1 bekleniyor, %2 bulundu").arg(what, found), m_token.position);
    }
    void ExpectSymbol(const char* s)
    {
        if (!TakeSymbol(s))
            Expected(QStringLiteral("'%1'").arg(QLatin1String(s)));
    }
    void ExpectWord(const char* w)
    {
        if (!TakeWord(w))
            Expected(QStringLiteral("'%1'").arg(QString::fromLatin1(w).toLower()));
    }
    QString Identifier()
    {
        // Reserved words are compared in folded form, while the name returned keeps its spelling
        // for messages.
        if (m_token.kind != ScriptToken::Identifier || ReservedWords().contains(m_token.folded))
            Expected(QStringLiteral("Tanımlayıcı"));
        const QString name = m_token.text;
        Advance();
        return name;
    }

    // Lives as long as one recursive parsing method and counts it in both limits. Since the
    // destructor gives the level back, parts standing side by side do not add up.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser)
        {
            if (++p.m_nesting > kMaxNesting)
                throw ScriptError(QStringLiteral("İç içe yapılar çok derin"), p.m_token.position);
            // A level of the parser is usually a level of the tree as well, so it also counts
            // towards the depth.
            p.Deepen();
        }
        ~Nest()
        {
            --p.m_nesting;
            --p.m_depth;
        }
    };

    // Each link of a chain (a + b + c, a[1].B(2), with a, b do) puts the tree one level
    // deeper without the parser recursing; the resolver and the interpreter recurse there.
    struct Chain {
        Parser& p;
        int links = 0;
        explicit Chain(Parser& parser) : p(parser) {}
        void Link()
        {
            p.Deepen();
            ++links;
        }
        // Returns the links together when the chain's method ends. Until then they count for the
        // operands parsed inside the loop, because those hang below the chain.
        ~Chain() { p.m_depth -= links; }
    };

    void Deepen()
    {
        // The limit itself is still allowed: level 1000 passes and 1001 throws at the token just
        // reached.
        if (++m_depth > kMaxTreeDepth)
            throw ScriptError(QStringLiteral("İfade çok uzun"), m_token.position);
    }

    // ---- expressions ----
    NodePtr Expression()
    {
        Nest nest(*this);
        // Comparisons bind weakest: Expression is built from Simple, Simple from Term, Term from
        // Factor. As in Pascal, a = 1 and b = 2 therefore reads as (a = (1 and b)) = 2, and
        // scripts need parentheses around each comparison.
        NodePtr left = Simple();
        Chain chain(*this);
        for (;;) {
            // Remembered before the operator is consumed, so an error in the operation points at
            // the operator and not at an operand.
            const int at = m_token.position;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (IsSymbol("="))
                op = ScriptNode::Equal;
            else if (IsSymbol("<>"))
                op = ScriptNode::NotEqual;
            else if (IsSymbol("<"))
                op = ScriptNode::Less;
            else if (IsSymbol(">"))
                op = ScriptNode::Greater;
            else if (IsSymbol("<="))
                op = ScriptNode::LessEqual;
            else if (IsSymbol(">="))
                op = ScriptNode::GreaterEqual;
            else if (IsWord("IN"))
                op = ScriptNode::In;
            else
                return left;
            chain.Link();
            Advance();
            left = Binary(op, std::move(left), Simple(), at);
        }
    }

    // Takes over both operands; children[0] is the left one and children[1] the right one. Ranges
    // a..b are built with it too.
    NodePtr Binary(ScriptNode::Op op, NodePtr left, NodePtr right, int at)
    {
        NodePtr n = MakeNode(ScriptNode::Binary, at);
        n->op = op;
        n->children.push_back(std::move(left));
        n->children.push_back(std::move(right));
        return n;
    }

    NodePtr Simple()
    {
        NodePtr left = Term();
        Chain chain(*this);
        for (;;) {
            const int at = m_token.position;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (IsSymbol("+"))
                op = ScriptNode::Add;
            else if (IsSymbol("-"))
                op = ScriptNode::Subtract;
            else if (IsWord("OR"))
                op = ScriptNode::Or;
            else if (IsWord("XOR"))
                op = ScriptNode::Xor;
            else
                return left;
            chain.Link();
            Advance();
            // The tree so far becomes the left operand, which groups from the left: 10 - 3 - 2 is
            // (10 - 3) - 2 = 5.
            left = Binary(op, std::move(left), Term(), at);
        }
    }

    NodePtr Term()
    {
        NodePtr left = Factor();
        // AND, SHL and SHR stand at the level of multiplication, above + and OR: a or b and c is a
        // or (b and c).
        Chain chain(*this);
        for (;;) {
            const int at = m_token.position;
            ScriptNode::Op op = ScriptNode::NoOp;
            if (IsSymbol("*"))
                op = ScriptNode::Multiply;
            else if (IsSymbol("/"))
                op = ScriptNode::Divide;
            else if (IsWord("DIV"))
                op = ScriptNode::IntDivide;
            else if (IsWord("MOD"))
                op = ScriptNode::Modulo;
            else if (IsWord("AND"))
                op = ScriptNode::And;
            else if (IsWord("SHL"))
                op = ScriptNode::Shl;
            else if (IsWord("SHR"))
                op = ScriptNode::Shr;
            else
                return left;
            chain.Link();
            Advance();
            left = Binary(op, std::move(left), Factor(), at);
        }
    }

    NodePtr Unary(ScriptNode::Op op, int at)
    {
        NodePtr n = MakeNode(ScriptNode::Unary, at);
        n->op = op;
        // The operand is a single Factor including its postfix parts: -a[1] negates the element,
        // -2 * 3 is (-2) * 3, and not a = b is (not a) = b.
        n->children.push_back(Factor());
        return n;
    }

    NodePtr Literal(const ScriptValue& v, int at)
    {
        NodePtr n = MakeNode(ScriptNode::Literal, at);
        n->value = v;
        return n;
    }

    NodePtr Factor()
    {
        Nest nest(*this);
        const int at = m_token.position;
        switch (m_token.kind) {
        case ScriptToken::End:
            throw ScriptError(QStringLiteral("İfade eksik"), at);
        case ScriptToken::Number: {
            NodePtr n = Literal(m_token.number, at);
            Advance();
            // A number takes no index, call or member, so it skips Postfix; a text goes through
            // it, which allows 'abc'[1].
            return n;
        }
        case ScriptToken::Text: {
            NodePtr n = Literal(ScriptValue(m_token.text), at);
            Advance();
            return Postfix(std::move(n));
        }
        case ScriptToken::QuotedName:
            // Does not return, so the case cannot run on into the next one.
            Expected(QStringLiteral("İfade"));
        case ScriptToken::Identifier:
            break;
        case ScriptToken::Symbol:
            if (TakeSymbol("(")) {
                NodePtr inner = Expression();
                ExpectSymbol(")");
                return Postfix(std::move(inner));
            }
            if (TakeSymbol("-"))
                return Unary(ScriptNode::Negate, at);
            if (TakeSymbol("+"))
                return Factor();
            if (TakeSymbol("@")) {
                NodePtr n = MakeNode(ScriptNode::AddressOf, at);
                // Only a plain name may follow @. It is looked up after the whole text has been
                // parsed, so the handler may be declared further down.
                n->name = Identifier();
                return n;
            }
            if (TakeSymbol("["))
                return SetLiteral(at);
            if (IsSymbol("<")) {
                // Where an operand is due, "<" opens a reference; as a comparison it is met in
                // Expression, after a left operand. The lexer reads the text between the brackets
                // as a whole, and Advance then fetches the token after the closing one.
                const QString inner = m_lexer.ReadReference(at);
                Advance();
                return Reference(inner, at);
            }
            Expected(QStringLiteral("İfade"));
        }
        if (TakeWord("NOT"))
            return Unary(ScriptNode::Not, at);
        // A copy, since Advance replaces m_token while the word is still needed.
        const ScriptToken word = m_token;
        // TRUE, FALSE, NIL and NULL are not reserved words; testing them before a Name node is
        // made lets them always mean the literal here.
        if (word.folded == QLatin1String("TRUE") || word.folded == QLatin1String("FALSE")) {
            Advance();
            return Literal(ScriptValue(word.folded == QLatin1String("TRUE")), at);
        }
        if (word.folded == QLatin1String("NIL") || word.folded == QLatin1String("NULL")) {
            Advance();
            return Literal(ScriptValue(), at);
        }
        NodePtr n = MakeNode(ScriptNode::Name, at);
        n->name = Identifier();
        if (IsSymbol(".") ) {
            // DS."FIELD" of report datasets
            const int dot = m_token.position;
            Advance();
            // Only the token after the dot tells a dataset field from an ordinary member. The name
            // node is reused: name keeps the dataset, member takes the field.
            if (m_token.kind == ScriptToken::QuotedName) {
                n->kind = ScriptNode::Field;
                n->member = m_token.text;
                Advance();
                return n;
            }
            return Postfix(MemberOf(std::move(n), dot));
        }
        return Postfix(std::move(n));
    }

    NodePtr MemberOf(NodePtr base, int at)
    {
        NodePtr m = MakeNode(ScriptNode::Member, at);
        m->member = IdentifierOrWord();
        m->folded = FoldScriptName(m->member);
        // Folded once here, so later lookups of the member need not fold the name again.
        m->children.push_back(std::move(base));
        return m;
    }

    // Member names may be words that are reserved elsewhere (Query.Open, Form.Type).
    QString IdentifierOrWord()
    {
        if (m_token.kind != ScriptToken::Identifier)
            Expected(QStringLiteral("Üye adı"));
        const QString name = m_token.text;
        Advance();
        return name;
    }

    void Arguments(ScriptNode& n, const char* closing)
    {
        // An empty list is accepted, as in F(). The arguments are appended after whatever children
        // the node already has.
        if (TakeSymbol(closing))
            return;
        do {
            n.children.push_back(Expression());
        } while (TakeSymbol(","));
        ExpectSymbol(closing);
    }

    NodePtr Postfix(NodePtr n)
    {
        // Takes calls, indexes and members one after another, each wrapping or extending the tree
        // so far: a.B(1)[2] becomes an Index over a Member with its argument.
        Chain chain(*this);
        for (;;) {
            const int at = m_token.position;
            if (IsSymbol("(")) {
                if (n->kind == ScriptNode::Name) {
                    chain.Link();
                    Advance();
                    // The name node itself becomes the call, and its children are just the
                    // arguments.
                    n->kind = ScriptNode::Call;
                    Arguments(*n, ")");
                } else if (n->kind == ScriptNode::Member && !n->call) {
                    chain.Link();
                    Advance();
                    // A member keeps its object as children[0], so its arguments begin at
                    // children[1].
                    n->call = true;
                    Arguments(*n, ")");
                } else {
                    // A second argument list, as in F(1)(2), is left unread; the caller then
                    // reports the "(" as unexpected.
                    return n;
                }
            } else if (IsSymbol("[")) {
                chain.Link();
                Advance();
                // Tested here because Arguments would take an empty list for a valid one.
                if (IsSymbol("]"))
                    Expected(QStringLiteral("İndis"));
                NodePtr index = MakeNode(ScriptNode::Index, at);
                // The indexed value is children[0] and the indexes follow, so a[1, 2] is one node
                // with three children, while a[1][2] is two nodes.
                index->children.push_back(std::move(n));
                Arguments(*index, "]");
                n = std::move(index);
            } else if (IsSymbol(".")) {
                chain.Link();
                Advance();
                n = MemberOf(std::move(n), at);
            } else {
                return n;
            }
        }
    }

    NodePtr SetLiteral(int at)
    {
        NodePtr n = MakeNode(ScriptNode::SetLiteral, at);
        // Empty brackets are valid and give a node without children.
        if (TakeSymbol("]"))
            return n;
        do {
            NodePtr first = Expression();
            const int dots = m_token.position;
            // A range becomes one child of its own: [1, 3..5] has two children, the literal 1 and
            // a Range over 3 and 5.
            if (TakeSymbol(".."))
                first = Binary(ScriptNode::Range, std::move(first), Expression(), dots);
            n->children.push_back(std::move(first));
        } while (TakeSymbol(","));
        ExpectSymbol("]");
        return n;
    }

    NodePtr Reference(const QString& inner, int at)
    {
        NodePtr n = MakeNode(ScriptNode::Reference, at);
        const int dot = inner.indexOf(QLatin1String(".\""));
        // Splits at the first ."; in Stoklar."GRUP" that is position 7 of 14 characters, so name
        // is Stoklar and member is the 14 - 7 - 3 = 4 characters from position 9, GRUP. Other
        // texts stay one reference with the whole inner text as its name.
        if (dot > 0 && inner.endsWith(QLatin1Char('"'))) {
            n->kind = ScriptNode::Field;
            n->name = inner.left(dot).trimmed();
            n->member = inner.mid(dot + 2, inner.size() - dot - 3);
        } else {
            if (inner.isEmpty())
                throw ScriptError(QStringLiteral("Boş başvuru"), at);
            n->name = inner;
        }
        return n;
    }

    // ---- types and headings ----
    ScriptType Type()
    {
        Nest nest(*this);
        const int at = m_token.position;
        if (TakeWord("ARRAY")) {
            ScriptType t;
            t.kind = ScriptType::Array;
            if (TakeSymbol("[")) {
                std::vector<std::pair<int, int>> bounds;
                do {
                    const int lo = ConstantInt();
                    ExpectSymbol("..");
                    const int hi = ConstantInt();
                    // The bounds may be equal or negative, but not reversed. The difference is
                    // taken in 64 bits, because subtracting two ints of opposite sign could
                    // overflow; array[1..10000001] just passes.
                    if (hi < lo || static_cast<qint64>(hi) - lo > 10000000)
                        throw ScriptError(QStringLiteral("Dizi sınırları hatalı"), at);
                    bounds.emplace_back(lo, hi);
                } while (TakeSymbol(","));
                ExpectSymbol("]");
                ExpectWord("OF");
                ScriptType element = Type();
                // array[a..b, c..d] of T is an array of arrays
                for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
                    ScriptType level;
                    level.kind = ScriptType::Array;
                    level.low = it->first;
                    level.high = it->second;
                    // Stores a copy of the element type, which is why element can be overwritten
                    // with the new level right after.
                    level.element = std::make_shared<ScriptType>(element);
                    element = level;
                }
                return element;
            }
            ExpectWord("OF");
            // An array without bounds is marked dynamic; its length is not part of the type.
            t.dynamic = true;
            if (TakeWord("CONST"))
                t.element = std::make_shared<ScriptType>();
            else
                t.element = std::make_shared<ScriptType>(Type());
            return t;
        }
        const QString name = Identifier();
        return NamedType(name, at);
    }

    // Array bounds: integer constant expressions (1..N).
    int ConstantInt()
    {
        const int at = m_token.position;
        NodePtr node = Simple();
        // With a state, constants declared earlier can be used as in 1..N; a host declaration has
        // no state and must spell its bounds out.
        const ScriptValue v = m_state ? ConstantValueIn(*m_state, *node) : ConstantValue(*node);
        if (v.type() != ScriptValue::Integer)
            throw ScriptError(QStringLiteral("Tamsayı sabit bekleniyor"), at);
        return v.IntValue();
    }

    // One parameter with its parsed type. "A, B: Integer" yields two of these.
    struct ParamGroup {
        ScriptParam param;
        ScriptType type;
        NodePtr defaultValue;
    };

    std::vector<ParamGroup> Params(const char* closing)
    {
        std::vector<ParamGroup> params;
        // With a closing symbol the list ends in front of it and the caller consumes it; with null
        // the whole text is the list. An empty list and a semicolon after the last parameter are
        // both accepted.
        while (!AtEnd() && !(closing && IsSymbol(closing))) {
            bool isVar = false;
            if (TakeWord("VAR") || TakeWord("OUT"))
                isVar = true;
            else
                TakeWord("CONST");
            QStringList names{Identifier()};
            while (TakeSymbol(","))
                names << Identifier();
            ScriptType type;
            QString typeName = QStringLiteral("Variant");
            if (TakeSymbol(":")) {
                const int from = m_token.position;
                type = Type();
                // The type name is the source text between the start of the type and the next
                // token, so "array of Integer" is kept as written.
                typeName = m_lexer.Text().mid(from, m_token.position - from).trimmed();
            }
            NodePtr def;
            if (TakeSymbol("="))
                def = Expression();
            for (const QString& n : names) {
                ParamGroup g;
                // Names that share a type also share its default: in "A, B: Integer = 1" both
                // parameters become optional.
                g.param = ScriptParam{n, typeName, isVar, def != nullptr, {}};
                g.type = type;
                if (def)
                    g.param.defaultValue = ConstantValue(*def);
                params.push_back(std::move(g));
            }
            if (!TakeSymbol(";"))
                break;
        }
        return params;
    }

    struct Heading {
        ScriptSignature signature;
        // Runs parallel to signature.params; Routine uses the same index for both.
        std::vector<ScriptType> types;
        ScriptType resultType;
    };

    Heading RoutineHeading()
    {
        Heading h;
        TakeWord("CLASS");
        if (TakeWord("FUNCTION"))
            h.signature.isFunction = true;
        else if (!TakeWord("PROCEDURE") && !TakeWord("CONSTRUCTOR"))
            Expected(QStringLiteral("'procedure' ya da 'function'"));
        h.signature.name = Identifier();
        if (TakeSymbol("(")) {
            for (ParamGroup& g : Params(")")) {
                h.signature.params.push_back(g.param);
                h.types.push_back(g.type);
            }
            ExpectSymbol(")");
        }
        if (TakeSymbol(":")) {
            // A result type makes a function of any heading, whatever word it began with.
            h.signature.isFunction = true;
            const int from = m_token.position;
            h.resultType = Type();
            h.signature.resultType = m_lexer.Text().mid(from, m_token.position - from).trimmed();
        } else if (h.signature.isFunction) {
            // A function without a result type is declared as returning Variant.
            h.signature.resultType = QStringLiteral("Variant");
        }
        // Optional, so that a host may write its declarations without the semicolon.
        TakeSymbol(";");
        return h;
    }

    // A default value or constant: a literal, possibly negated, or a constant expression.
    ScriptValue ConstantValue(const ScriptNode& node)
    {
        // An empty host for the evaluation, since a constant must not depend on the names of a
        // report.
        ScriptHost none;
        try {
            return EvaluateNode(node, none);
        } catch (const ScriptError&) {
            // Whatever went wrong in the evaluation, the script writer gets one message, placed at
            // the start node of the expression.
            throw ScriptError(QStringLiteral("Sabit ifade bekleniyor"), node.position);
        }
    }

    // ---- statements ----
    StatementPtr Statement()
    {
        Nest nest(*this);
        auto s = std::make_unique<ScriptStatement>();
        s->position = m_token.position;
        if (IsWord("BEGIN")) {
            Advance();
            s->kind = ScriptStatement::Compound;
            StatementList(s->body, "END");
            ExpectWord("END");
        } else if (TakeWord("IF")) {
            s->kind = ScriptStatement::If;
            s->value = Expression();
            ExpectWord("THEN");
            // body[0] is the "then" part and body[1], when there is one, the "else" part. An
            // "else" goes to the nearest "if", because the inner statement is parsed first and
            // takes it.
            s->body.push_back(OptionalStatement());
            if (TakeWord("ELSE"))
                s->body.push_back(OptionalStatement());
        } else if (TakeWord("WHILE")) {
            s->kind = ScriptStatement::While;
            s->value = Expression();
            ExpectWord("DO");
            s->body.push_back(OptionalStatement());
        } else if (TakeWord("REPEAT")) {
            s->kind = ScriptStatement::Repeat;
            // The statements are wrapped into one compound, so a repeat loop has its body in
            // body[0] like the other loops.
            auto block = std::make_unique<ScriptStatement>();
            block->kind = ScriptStatement::Compound;
            block->position = s->position;
            StatementList(block->body, "UNTIL");
            ExpectWord("UNTIL");
            s->body.push_back(std::move(block));
            s->value = Expression();
        } else if (TakeWord("FOR")) {
            s->kind = ScriptStatement::For;
            // The loop variable is built as a bare name, which rules out a[i] or obj.X as counters
            // at this point.
            s->target = MakeNode(ScriptNode::Name, m_token.position);
            s->target->name = Identifier();
            ExpectSymbol(":=");
            s->value = Expression();
            if (TakeWord("DOWNTO"))
                s->downTo = true;
            else
                ExpectWord("TO");
            s->limit = Expression();
            ExpectWord("DO");
            s->body.push_back(OptionalStatement());
        } else if (TakeWord("CASE")) {
            CaseStatement(*s);
        } else if (TakeWord("TRY")) {
            TryStatement(*s);
        } else if (TakeWord("RAISE")) {
            s->kind = ScriptStatement::Raise;
            // A bare "raise" is recognised by what may follow a statement; value then stays null.
            if (!IsSymbol(";") && !IsWord("END") && !IsWord("EXCEPT") && !IsWord("FINALLY") && !IsWord("ELSE")
                && !IsWord("UNTIL") && !AtEnd())
                s->value = Expression();
        } else if (TakeWord("WITH")) {
            // with a, b do S is with a do with b do S
            s->kind = ScriptStatement::With;
            s->target = Expression();
            // Each further object becomes a With nested in the one before, and the body goes into
            // the last. The links are counted because this loop deepens the tree without
            // recursing.
            ScriptStatement* innermost = s.get();
            Chain chain(*this);
            while (IsSymbol(",")) {
                chain.Link();
                Advance();
                auto inner = std::make_unique<ScriptStatement>();
                inner->kind = ScriptStatement::With;
                inner->position = m_token.position;
                inner->target = Expression();
                ScriptStatement* next = inner.get();
                innermost->body.push_back(std::move(inner));
                innermost = next;
            }
            ExpectWord("DO");
            innermost->body.push_back(OptionalStatement());
        } else if (IsWord("BREAK") || IsWord("CONTINUE")) {
            s->kind = IsWord("BREAK") ? ScriptStatement::Break : ScriptStatement::Continue;
            Advance();
        } else if (IsWord("EXIT")) {
            s->kind = ScriptStatement::Exit;
            Advance();
            // Exit may carry a value or empty parentheses. The resolver checks whether the routine
            // is a function.
            if (TakeSymbol("(")) {
                if (!IsSymbol(")"))
                    s->value = Expression();
                ExpectSymbol(")");
            }
        } else if (IsSymbol(";") || IsWord("END") || IsWord("UNTIL") || IsWord("EXCEPT") || IsWord("FINALLY")
                   || IsWord("ELSE")) {
            // The token is not consumed: it belongs to the enclosing construct. This allows "begin
            // end", a semicolon before "end" and "if a then else b".
            s->kind = ScriptStatement::Empty;
        } else {
            // The left side is parsed as an ordinary expression, and ":=" decides afterwards. x =
            // 5 used as a statement therefore becomes a Call over a comparison, which the resolver
            // refuses.
            NodePtr target = Expression();
            if (TakeSymbol(":=")) {
                s->kind = ScriptStatement::Assign;
                s->target = std::move(target);
                s->value = Expression();
            } else {
                s->kind = ScriptStatement::Call;
                s->value = std::move(target);
            }
        }
        return s;
    }

    StatementPtr OptionalStatement() { return Statement(); }

    void StatementList(std::vector<StatementPtr>& list, const char* endWord, const char* endWord2 = nullptr)
    {
        for (;;) {
            // Reads at least one statement, an Empty one if need be, and leaves the end word to
            // the caller. At the end of the text Statement throws, so an unclosed block cannot
            // loop forever.
            list.push_back(Statement());
            if (TakeSymbol(";"))
                continue;
            if (IsWord(endWord) || (endWord2 && IsWord(endWord2)))
                return;
            Expected(QStringLiteral("';'"));
        }
    }

    void CaseStatement(ScriptStatement& s)
    {
        s.kind = ScriptStatement::Case;
        s.value = Expression();
        ExpectWord("OF");
        // The labels of a branch are values or ranges separated by commas. A branch without a
        // semicolon after it must be the last one before "else" or "end".
        while (!IsWord("ELSE") && !IsWord("END")) {
            ScriptStatement::CaseBranch branch;
            do {
                NodePtr label = Expression();
                const int dots = m_token.position;
                if (TakeSymbol(".."))
                    label = Binary(ScriptNode::Range, std::move(label), Expression(), dots);
                branch.labels.push_back(std::move(label));
            } while (TakeSymbol(","));
            ExpectSymbol(":");
            branch.body = Statement();
            s.branches.push_back(std::move(branch));
            if (!TakeSymbol(";"))
                break;
        }
        if (TakeWord("ELSE")) {
            // The statements after "else" go into one compound in s.body; without an "else" s.body
            // stays empty.
            auto otherwise = std::make_unique<ScriptStatement>();
            otherwise->kind = ScriptStatement::Compound;
            otherwise->position = m_token.position;
            StatementList(otherwise->body, "END");
            s.body.push_back(std::move(otherwise));
        }
        ExpectWord("END");
    }

    void TryStatement(ScriptStatement& s)
    {
        auto block = std::make_unique<ScriptStatement>();
        block->kind = ScriptStatement::Compound;
        block->position = s.position;
        // The word that ends the list decides the kind of statement, so both are accepted here.
        // body[0] is the protected block and body[1] the handler.
        StatementList(block->body, "EXCEPT", "FINALLY");
        s.body.push_back(std::move(block));
        auto handler = std::make_unique<ScriptStatement>();
        handler->kind = ScriptStatement::Compound;
        handler->position = m_token.position;
        if (TakeWord("FINALLY")) {
            s.kind = ScriptStatement::TryFinally;
            StatementList(handler->body, "END");
        } else {
            ExpectWord("EXCEPT");
            s.kind = ScriptStatement::TryExcept;
            if (TakeWord("ON")) {
                // on E: Exception do S [else S]: every error is an Exception
                QString name = Identifier();
                // In "on E: Exception" the first word is the variable. In "on Exception" it was
                // the type, so the name is cleared and no variable will be made.
                if (TakeSymbol(":"))
                    Identifier();
                else
                    name.clear();
                ExpectWord("DO");
                handler->target = MakeNode(ScriptNode::Name, handler->position);
                handler->target->name = name;
                handler->body.push_back(Statement());
                TakeSymbol(";");
                if (TakeWord("ELSE"))
                    StatementList(handler->body, "END");
            } else {
                StatementList(handler->body, "END");
            }
        }
        s.body.push_back(std::move(handler));
        ExpectWord("END");
    }

    // ---- the program ----
    void Program(ScriptState& state, std::vector<ParsedRoutine>& parsed)
    {
        // Parses the whole text and leaves the routines in parsed for the resolver. Since no name
        // is looked up in a body until then, routines may call each other in any order.
        if (TakeWord("PROGRAM")) {
            Identifier();
            ExpectSymbol(";");
        }
        for (;;) {
            if (TakeWord("VAR")) {
                VarSection(state, nullptr);
            } else if (TakeWord("CONST")) {
                ConstSection(state, nullptr);
            } else if (IsWord("PROCEDURE") || IsWord("FUNCTION")) {
                parsed.push_back(Routine(state));
            } else if (IsWord("USES") || IsWord("TYPE")) {
                throw ScriptError(QStringLiteral("'%1' desteklenmiyor").arg(m_token.text.toLower()), m_token.position);
            } else {
                break;
            }
        }
        // Built even when the text has no main block, with an empty body, so that state.main is
        // set after each successful parse.
        auto main = std::make_unique<ScriptRoutine>();
        main->name = QStringLiteral("main");
        main->owner = &state;
        main->position = m_token.position;
        auto body = std::make_unique<ScriptStatement>();
        body->kind = ScriptStatement::Compound;
        body->position = m_token.position;
        if (IsWord("BEGIN")) {
            Advance();
            StatementList(body->body, "END");
            ExpectWord("END");
            if (!TakeSymbol("."))
                Expected(QStringLiteral("'.'"));
        }
        // Text after the final dot, or after the last section when there is no main block, is an
        // error.
        if (!AtEnd())
            Expected(QStringLiteral("Metnin sonu"));
        main->body = std::move(body);
        state.main = std::move(main);
    }

    void VarSection(ScriptState& state, RoutineScope* scope)
    {
        // One section holds several declarations; it ends at the first token that cannot be a
        // name, such as "begin" or "procedure". A null scope means script-wide variables,
        // otherwise they are locals of that routine.
        do {
            const int at = m_token.position;
            QStringList names{Identifier()};
            while (TakeSymbol(","))
                names << Identifier();
            ExpectSymbol(":");
            const ScriptType type = Type();
            NodePtr init;
            if (TakeSymbol("="))
                init = Expression();
            ExpectSymbol(";");
            for (const QString& name : names) {
                const QString key = FoldScriptName(name);
                if (scope) {
                    if (scope->locals.contains(key))
                        throw ScriptError(QStringLiteral("'%1' yeniden tanımlandı").arg(name), at);
                    // The slot number is the size before the type is appended, so names and types
                    // stay in step.
                    scope->locals.insert(key, static_cast<int>(scope->routine->slotTypes.size()));
                    scope->routine->slotTypes.push_back(type);
                    if (init)
                        throw ScriptError(QStringLiteral("Yerel değişkene ilk değer verilemez"), at);
                    continue;
                }
                if (state.declared.contains(key))
                    throw ScriptError(QStringLiteral("'%1' yeniden tanımlandı").arg(name), at);
                // The host's variable keeps its own type and value; the declaration in the script
                // adds nothing, and an initial value written there is not used.
                if (const auto own = state.installed.constFind(key);
                    own != state.installed.constEnd() && own->kind == ScriptSymbol::Variable)
                    continue; // the host's variable of that name is the script's
                state.declaredVars.push_back(GlobalVar{name, type, init ? Coerce(ConstantValue(*init), type, at) : DefaultValue(type)});
                ScriptSymbol symbol;
                symbol.kind = ScriptSymbol::Variable;
                // Points into declaredVars, and name nodes take the pointer over when they are
                // resolved, so adding further variables must not move the earlier ones.
                symbol.variable = &state.declaredVars.back();
                state.declared.insert(key, symbol);
            }
        } while (m_token.kind == ScriptToken::Identifier && !ReservedWords().contains(m_token.folded));
    }

    void ConstSection(ScriptState& state, RoutineScope* scope)
    {
        do {
            const int at = m_token.position;
            const QString name = Identifier();
            ScriptType type;
            bool typed = false;
            if (TakeSymbol(":")) {
                type = Type();
                typed = true;
            }
            ExpectSymbol("=");
            NodePtr value = Expression();
            ExpectSymbol(";");
            ScriptSymbol symbol;
            symbol.kind = ScriptSymbol::Constant;
            // Evaluated while parsing, so the value is at hand for array bounds further down.
            symbol.constant = ConstantValueIn(state, *value);
            if (typed)
                symbol.constant = Coerce(symbol.constant, type, at);
            const QString key = FoldScriptName(name);
            if (scope) {
                scope->constants.insert(key, symbol.constant);
                continue;
            }
            if (state.declared.contains(key))
                throw ScriptError(QStringLiteral("'%1' yeniden tanımlandı").arg(name), at);
            state.declared.insert(key, symbol);
        } while (m_token.kind == ScriptToken::Identifier && !ReservedWords().contains(m_token.folded));
    }

    // Constants may use constants declared before them and the standard functions.
    ScriptValue ConstantValueIn(ScriptState& state, ScriptNode& node)
    {
        // Replaces names of known constants by their values inside the tree. Names left over reach
        // the evaluation in ConstantValue.
        VisitNodes(node, [&](ScriptNode& n) {
            if (n.kind != ScriptNode::Name)
                return;
            if (const ScriptSymbol* s = state.Find(FoldScriptName(n.name)); s && s->kind == ScriptSymbol::Constant) {
                n.kind = ScriptNode::Literal;
                n.value = s->constant;
            }
        });
        return ConstantValue(node);
    }

    ParsedRoutine Routine(ScriptState& state)
    {
        const int at = m_token.position;
        Heading h = RoutineHeading();
        auto routine = std::make_unique<ScriptRoutine>();
        routine->name = h.signature.name;
        routine->params = h.signature.params;
        routine->isFunction = h.signature.isFunction;
        routine->owner = &state;
        routine->position = at;
        ParsedRoutine parsed{routine.get(), {}};
        parsed.scope.routine = routine.get();
        for (size_t i = 0; i < h.signature.params.size(); ++i) {
            const QString key = FoldScriptName(h.signature.params[i].name);
            if (parsed.scope.locals.contains(key))
                throw ScriptError(QStringLiteral("'%1' yeniden tanımlandı").arg(h.signature.params[i].name), at);
            parsed.scope.locals.insert(key, static_cast<int>(i));
            routine->slotTypes.push_back(h.types[i]);
        }
        if (routine->isFunction) {
            routine->resultSlot = static_cast<int>(routine->slotTypes.size());
            routine->slotTypes.push_back(h.resultType);
            // Result is an ordinary entry in locals, so declaring a local variable of that name is
            // refused as a duplicate.
            parsed.scope.locals.insert(QStringLiteral("RESULT"), routine->resultSlot);
        }
        for (;;) {
            if (TakeWord("VAR"))
                VarSection(state, &parsed.scope);
            else if (TakeWord("CONST"))
                ConstSection(state, &parsed.scope);
            else
                break;
        }
        if (!IsWord("BEGIN"))
            Expected(QStringLiteral("'begin'"));
        routine->body = Statement();
        ExpectSymbol(";");
        const QString key = FoldScriptName(routine->name);
        if (state.declared.contains(key))
            throw ScriptError(QStringLiteral("'%1' yeniden tanımlandı").arg(routine->name), at);
        ScriptSymbol symbol;
        symbol.kind = ScriptSymbol::Routine;
        symbol.routine = routine.get();
        // Declared under its folded name, so two routines whose names differ only in case clash.
        // The symbol points at the routine, which state.routines comes to own in the next line.
        state.declared.insert(key, symbol);
        state.routines.push_back(std::move(routine));
        return parsed;
    }

    // Levels of Nest open at the moment.
    int m_nesting = 0;
    // Depth of the tree at the current token: open Nest levels plus the links of open chains.
    int m_depth = 0;

private:
    ScriptLexer m_lexer;
    ScriptState* m_state;
    ScriptToken m_token;
};

// Copies a tree including what the resolver has already filled in: slot, target and fallback. A
// new field of ScriptNode that matters at run time has to be added here, or copies made inside
// "with" lose it.
NodePtr Clone(const ScriptNode& n)
{
    auto c = std::make_unique<ScriptNode>();
    c->kind = n.kind;
    c->op = n.op;
    c->name = n.name;
    c->member = n.member;
    c->value = n.value;
    c->position = n.position;
    c->binding = n.binding;
    c->folded = n.folded;
    c->call = n.call;
    c->slot = n.slot;
    c->target = n.target;
    for (const auto& child : n.children)
        c->children.push_back(Clone(*child));
    if (n.fallback)
        c->fallback = Clone(*n.fallback);
    return c;
}

// Meant for resolved nodes: a constant has become a Literal by then and is refused. Name,
// Reference and Field remain for the host to assign; a member with an argument list is a call and
// cannot be a target.
bool Assignable(const ScriptNode& n)
{
    switch (n.kind) {
    case ScriptNode::Local:
    case ScriptNode::Global:
    case ScriptNode::Index:
    case ScriptNode::Name:
    case ScriptNode::Reference:
    case ScriptNode::Field:
        return true;
    case ScriptNode::Member:
    case ScriptNode::WithMember:
        return !n.call;
    default:
        return false;
    }
}

// Turns the names of a parsed script into slotTypes, variables, routines and classes.
class Resolver {
public:
    explicit Resolver(ScriptState& state) : m_state(state) {}

    // Resolves one body in place. The scope is kept as a pointer because new slots are added to
    // its routine on the way.
    void Routine(RoutineScope& scope)
    {
        m_scope = &scope;
        Statement(*scope.routine->body);
    }

private:
    ScriptState& m_state;
    RoutineScope* m_scope = nullptr;
    // Slots of the "with" objects around the current statement, the innermost last.
    std::vector<int> m_withSlots;
    // Folded name and slot of the exception variables in view, the innermost last.
    std::vector<std::pair<QString, int>> m_handlerNames; // on E: Exception
    // Number of loops around the current statement; break and continue need at least one.
    int m_loops = 0;

    [[noreturn]] static void Fail(const QString& message, int position) { throw ScriptError(message, position); }

    // Adds an unnamed slot. Slots are not reused, so nested or consecutive "with" statements each
    // have their own.
    int NewSlot(const ScriptType& type = ScriptType())
    {
        m_scope->routine->slotTypes.push_back(type);
        return static_cast<int>(m_scope->routine->slotTypes.size()) - 1;
    }

    // The pointer for a local leads into slotTypes, which NewSlot extends, so use it at once. Null
    // means that the type is not known here.
    const ScriptType* TypeOf(const ScriptNode& n) const
    {
        if (n.kind == ScriptNode::Local)
            return &m_scope->routine->slotTypes[static_cast<size_t>(n.slot)];
        if (n.kind == ScriptNode::Global)
            return &static_cast<GlobalVar*>(n.target)->type;
        return nullptr;
    }

    static bool SameVariable(const ScriptNode& a, const ScriptNode& b)
    {
        return a.kind == b.kind && ((a.kind == ScriptNode::Local && a.slot == b.slot)
                                    || (a.kind == ScriptNode::Global && a.target == b.target));
    }

    void Loop(ScriptStatement& body)
    {
        ++m_loops;
        Statement(body);
        --m_loops;
    }

    void Statement(ScriptStatement& s)
    {
        switch (s.kind) {
        case ScriptStatement::Empty:
            return;
        case ScriptStatement::Compound:
            for (auto& b : s.body)
                Statement(*b);
            return;
        case ScriptStatement::Assign:
        case ScriptStatement::Append:
            Target(s.target);
            Expr(s.value);
            if (!Assignable(*s.target))
                Fail(QStringLiteral("Sol taraf atanamaz"), s.target->position);
            // Tested on resolved nodes, so equal slot or target means the same variable. s := s +
            // x becomes Append with x alone. s := s + a + b reads as (s + a) + b, whose left side
            // is no variable, and stays an assignment; s := s + (a + b) is an Append.
            if (const ScriptType* t = TypeOf(*s.target); t && t->kind == ScriptType::String
                && s.value->kind == ScriptNode::Binary && s.value->op == ScriptNode::Add
                && SameVariable(*s.value->children[0], *s.target)) {
                // s := s + x appends in place
                s.kind = ScriptStatement::Append;
                // Taken out first, because assigning to s.value destroys the Add node that holds
                // it.
                NodePtr rest = std::move(s.value->children[1]);
                s.value = std::move(rest);
            }
            return;
        case ScriptStatement::Call:
            Expr(s.value);
            // Kinds that can do something when run by themselves. Name and Call appear here when
            // they were left to the host; a lone variable, literal or comparison is an error.
            switch (s.value->kind) {
            case ScriptNode::Routine:
            case ScriptNode::HostRoutine:
            case ScriptNode::Standard:
            case ScriptNode::Member:
            case ScriptNode::WithMember:
            case ScriptNode::Name:
            case ScriptNode::Call:
            case ScriptNode::Index:
                return;
            default:
                Fail(QStringLiteral("Deyim bekleniyor"), s.position);
            }
        case ScriptStatement::If:
            Expr(s.value);
            for (auto& b : s.body)
                Statement(*b);
            return;
        case ScriptStatement::While:
        case ScriptStatement::Repeat:
            Expr(s.value);
            Loop(*s.body[0]);
            return;
        case ScriptStatement::For:
            Expr(s.target);
            // A name the host would answer, a constant or a member cannot count the loop.
            if (s.target->kind != ScriptNode::Local && s.target->kind != ScriptNode::Global)
                Fail(QStringLiteral("Döngü değişkeni bekleniyor"), s.target->position);
            Expr(s.value);
            Expr(s.limit);
            Loop(*s.body[0]);
            return;
        case ScriptStatement::Case:
            Expr(s.value);
            for (auto& branch : s.branches) {
                for (auto& label : branch.labels)
                    Expr(label);
                Statement(*branch.body);
            }
            for (auto& b : s.body)
                Statement(*b);
            return;
        case ScriptStatement::Break:
        case ScriptStatement::Continue:
            if (m_loops == 0)
                Fail(QStringLiteral("'%1' döngü dışında").arg(s.kind == ScriptStatement::Break ? QStringLiteral("break") : QStringLiteral("continue")),
                     s.position);
            return;
        case ScriptStatement::Exit:
            if (s.value) {
                if (!m_scope->routine->isFunction)
                    Fail(QStringLiteral("Exit ile değer yalnızca işlevden döner"), s.position);
                Expr(s.value);
                // Exit(x) stores x in the same slot as Result, so both ways of returning a value
                // agree.
                s.slot = m_scope->routine->resultSlot;
            }
            return;
        case ScriptStatement::TryFinally:
            Statement(*s.body[0]);
            Statement(*s.body[1]);
            return;
        case ScriptStatement::TryExcept: {
            Statement(*s.body[0]);
            ScriptStatement& handler = *s.body[1];
            // The variable exists only for "on E: ..."; it gets a slot of type Exception, and its
            // name is in view just while the handler's body is resolved.
            const bool named = handler.target && !handler.target->name.isEmpty();
            if (named) {
                handler.slot = NewSlot(ScriptType::FromName(QStringLiteral("Exception")));
                m_handlerNames.emplace_back(FoldScriptName(handler.target->name), handler.slot);
            }
            for (auto& b : handler.body)
                Statement(*b);
            if (named)
                m_handlerNames.pop_back();
            return;
        }
        case ScriptStatement::Raise:
            if (s.value)
                Expr(s.value);
            return;
        case ScriptStatement::With:
            // The object is resolved before its slot is pushed, so it is looked up outside its own
            // "with". In "with a, b" the second object is resolved inside the first and may be a
            // member of a.
            Expr(s.target);
            s.slot = NewSlot();
            m_withSlots.push_back(s.slot);
            Statement(*s.body[0]);
            m_withSlots.pop_back();
            return;
        }
    }

    void Target(NodePtr& n)
    {
        // On the left side the function's own name means its result: F := 5 fills the Result slot.
        // Elsewhere F is a call of the function.
        if (n->kind == ScriptNode::Name && m_scope->routine->isFunction && m_withSlots.empty()
            && FoldScriptName(n->name) == FoldScriptName(m_scope->routine->name)) {
            n->kind = ScriptNode::Local;
            n->slot = m_scope->routine->resultSlot;
            return;
        }
        Expr(n);
    }

    void Expr(NodePtr& n)
    {
        switch (n->kind) {
        case ScriptNode::Literal:
            return;
        case ScriptNode::Name:
            Name(n, false, m_withSlots.size());
            return;
        case ScriptNode::Call:
            // Arguments come before the name, because Name may replace the node: a type cast
            // leaves only its argument, and a "with" copies the arguments.
            for (auto& c : n->children)
                Expr(c);
            Name(n, true, m_withSlots.size());
            return;
        case ScriptNode::Reference:
        case ScriptNode::Field:
            if (!m_state.host)
                Fail(QStringLiteral("Tanımlanmamış ad: '%1'").arg(n->name), n->position);
            // Records the node's address, so that ForEachHostNode can let the host bind it.
            m_state.hostNodes.push_back(n.get());
            return;
        case ScriptNode::AddressOf: {
            const ScriptSymbol* s = m_state.Find(FoldScriptName(n->name));
            // Only routines written in script can be event handlers; a host or standard routine is
            // refused.
            if (!s || s->kind != ScriptSymbol::Routine)
                Fail(QStringLiteral("'%1' betiğin bir yordamı değil").arg(n->name), n->position);
            n->target = s->routine;
            return;
        }
        default:
            // For operators, sets, indexes and members it is enough to resolve the children. The
            // member names themselves are not checked at compile time.
            for (auto& c : n->children)
                Expr(c);
            return;
        }
    }

    // With parameters (A; B = 1) one or two arguments pass, none or three fail. A routine named
    // without parentheses comes here with no arguments, so it must be callable that way.
    void CheckArgs(const std::vector<ScriptParam>& params, const ScriptNode& call, const QString& name)
    {
        const size_t given = call.children.size();
        if (given > params.size())
            Fail(QStringLiteral("'%1' için çok fazla parametre").arg(name), call.position);
        for (size_t i = 0; i < params.size(); ++i) {
            if (i >= given) {
                if (!params[i].hasDefault)
                    Fail(QStringLiteral("'%1' için yeterli parametre yok").arg(name), call.position);
            } else if (params[i].isVar && !Assignable(*call.children[i])) {
                Fail(QStringLiteral("'%1' parametresi için değişken gerekir").arg(params[i].name), call.children[i]->position);
            }
        }
    }

    // Gives a name its meaning. The order is: "with" members, exception variables, locals, local
    // constants, names of the script, host and parents, standard constants, standard functions,
    // registered classes, and last the host at run time. An earlier match hides the later ones.
    void Name(NodePtr& n, bool isCall, size_t withDepth)
    {
        const QString folded = FoldScriptName(n->name);
        if (withDepth > 0) {
            // A name inside "with" is first a member of the with object, else what it is outside.
            auto w = MakeNode(ScriptNode::WithMember, n->position);
            w->name = n->name;
            w->member = n->name;
            w->folded = folded;
            w->call = isCall;
            // withDepth counts the "with" objects still to be asked, from the inside out. Under
            // "with a, b do X" depth 2 asks b, its fallback at depth 1 asks a, and the fallback of
            // that is X outside both.
            w->slot = m_withSlots[withDepth - 1];
            // The member call and the fallback each need argument trees of their own, because a
            // node owns its children.
            for (const auto& c : n->children)
                w->children.push_back(Clone(*c));
            NodePtr outer = std::move(n);
            try {
                // A name unknown outside leaves fallback null, so a misspelt name inside "with"
                // shows up at run time and not at compile time.
                Name(outer, isCall, withDepth - 1);
                w->fallback = std::move(outer);
            } catch (const ScriptError&) {
                // only a member of the with object
            }
            n = std::move(w);
            return;
        }
        // Searched from the back, so an E of an inner handler hides an E of an outer one.
        for (auto it = m_handlerNames.rbegin(); it != m_handlerNames.rend(); ++it) {
            if (it->first == folded) {
                if (isCall)
                    Fail(QStringLiteral("'%1' bir yordam değil").arg(n->name), n->position);
                n->kind = ScriptNode::Local;
                n->slot = it->second;
                return;
            }
        }
        if (const auto local = m_scope->locals.constFind(folded); local != m_scope->locals.constEnd()) {
            if (isCall)
                Fail(QStringLiteral("'%1' bir yordam değil").arg(n->name), n->position);
            n->kind = ScriptNode::Local;
            n->slot = *local;
            return;
        }
        if (const auto c = m_scope->constants.constFind(folded); c != m_scope->constants.constEnd()) {
            if (isCall)
                Fail(QStringLiteral("'%1' bir yordam değil").arg(n->name), n->position);
            n->kind = ScriptNode::Literal;
            n->value = *c;
            return;
        }
        if (const ScriptSymbol* s = m_state.Find(folded)) {
            switch (s->kind) {
            case ScriptSymbol::Variable:
                if (isCall)
                    Fail(QStringLiteral("'%1' bir yordam değil").arg(n->name), n->position);
                n->kind = ScriptNode::Global;
                n->target = s->variable;
                return;
            case ScriptSymbol::Constant:
                if (isCall)
                    Fail(QStringLiteral("'%1' bir yordam değil").arg(n->name), n->position);
                n->kind = ScriptNode::Literal;
                n->value = s->constant;
                return;
            case ScriptSymbol::Routine:
                // The kind is changed after the check, so a failing call leaves the node as it
                // was.
                CheckArgs(s->routine->params, *n, n->name);
                n->kind = ScriptNode::Routine;
                n->target = s->routine;
                return;
            case ScriptSymbol::Host:
                CheckArgs(s->host->signature.params, *n, n->name);
                n->kind = ScriptNode::HostRoutine;
                n->target = s->host;
                return;
            case ScriptSymbol::Class:
                ClassName(n, s->cls, isCall);
                return;
            }
        }
        ScriptValue constant;
        if (FindStandardConstant(folded, constant)) {
            n->kind = ScriptNode::Literal;
            n->value = constant;
            return;
        }
        if (StandardFunction f = FindStandardFunction(n->name)) {
            n->kind = ScriptNode::Standard;
            // A function pointer kept in the untyped target; kind Standard tells that it must be
            // cast back to StandardFunction. The number of arguments is not checked here.
            n->target = reinterpret_cast<void*>(f);
            return;
        }
        if (const ScriptClass* cls = ScriptClassRegistry::Instance().Find(n->name)) {
            ClassName(n, cls, isCall);
            return;
        }
        if (m_state.host) {
            // The node keeps its kind, Name or Call, which marks it as left to the host.
            m_state.hostNodes.push_back(n.get());
            return;
        }
        Fail(QStringLiteral("Tanımlanmamış ad: '%1'").arg(n->name), n->position);
    }

    // TClass as a value is the class (TStringList.Create); TClass(x) is a type cast.
    void ClassName(NodePtr& n, const ScriptClass* cls, bool isCall)
    {
        if (isCall) {
            if (n->children.size() != 1)
                Fail(QStringLiteral("Tür dönüşümü tek parametre alır"), n->position);
            // The cast disappears: TButton(Sender).Caption becomes a member of Sender, with no
            // check of the class here. The argument was resolved before and is taken out first,
            // since the assignment below destroys the node that held it.
            NodePtr inner = std::move(n->children[0]);
            n = std::move(inner);
            return;
        }
        n->kind = ScriptNode::ClassRef;
        // target is an untyped pointer without const; the class is not to be changed through it.
        n->target = const_cast<ScriptClass*>(cls);
    }
};

} // namespace

// ---- entry points -----------------------------------------------------------------------

void CompileScript(ScriptState& state)
{
    // Cleared first, so an exception from the parser or the resolver leaves the script marked as
    // not compiled.
    state.compiled = false;
    ++state.generation;
    // Drops what the last compile made, in front of anything new. The installed tables stay
    // untouched, so the host need not add its names again.
    state.declared.clear();
    state.declaredVars.clear();
    state.routines.clear();
    state.main.reset();
    state.hostNodes.clear();
    Parser parser(state.text, &state);
    std::vector<ParsedRoutine> parsed;
    parser.Program(state, parsed);
    Resolver resolver(state);
    // Resolving starts after the whole text is parsed, when the routines and global variables are
    // declared, so a body may use names declared below it.
    for (ParsedRoutine& p : parsed)
        resolver.Routine(p.scope);
    // The main block is resolved as a routine without parameters or locals; its "with" objects and
    // exception variables still get slots in it.
    RoutineScope mainScope;
    mainScope.routine = state.main.get();
    resolver.Routine(mainScope);
    state.compiled = true;
}

std::unique_ptr<ScriptNode> ParseExpressionText(const QString& text)
{
    // Without a state nothing is resolved: names stay Name or Call nodes.
    Parser parser(text);
    NodePtr node = parser.Expression();
    // Expression stops at the first token it cannot use, so without this test "1 + 2 3" would pass
    // as 1 + 2.
    if (!parser.AtEnd())
        throw ScriptError(QStringLiteral("Beklenmeyen '%1'").arg(parser.Token().text), parser.Token().position);
    return node;
}

int ScriptSignature::RequiredCount() const
{
    int count = 0;
    // For "(A, B: Integer; C: Integer = 1)" the count is 2.
    for (const ScriptParam& p : params)
        if (!p.hasDefault)
            ++count;
    return count;
}

ScriptSignature ScriptSignature::Parse(const QString& declaration)
{
    Parser parser(declaration);
    ScriptSignature s = parser.RoutineHeading().signature;
    // Reads the heading alone; a body or anything else after it is an error. Its array bounds
    // cannot use the constants of a script.
    if (!parser.AtEnd())
        throw ScriptError(QStringLiteral("Bildirimin sonu bekleniyor"), parser.Token().position);
    return s;
}

std::vector<ScriptParam> ScriptSignature::ParseParams(const QString& params)
{
    Parser parser(params);
    std::vector<ScriptParam> result;
    // Null for the closing symbol: the list stands without parentheses and runs to the end of the
    // text. An empty text gives an empty result.
    for (auto& g : parser.Params(nullptr))
        result.push_back(g.param);
    if (!parser.AtEnd())
        throw ScriptError(QStringLiteral("Parametre listesi hatalı"), parser.Token().position);
    return result;
}

ScriptType ScriptType::FromName(const QString& name, int position)
{
    const QString text = name.trimmed();
    // Simple names go straight to NamedType; only a real "array" as the first word needs a parser,
    // so a name like ArrayOfInt is not mistaken for one.
    if (!StartsWithArrayWord(text))
        return NamedType(text, position);
    // "array of T" written by a host declaration; positions inside it mean nothing to a script
    try {
        Parser parser(text);
        const ScriptType t = parser.Type();
        // Text left over after the type, as in "array of Integer x", falls through to the error at
        // the end.
        if (parser.AtEnd())
            return t;
    } catch (const ScriptError& error) {
        // Keeps the message but takes the caller's position, because an offset within this short
        // text would point at a wrong place in the script.
        throw ScriptError(error.Message(), position);
    }
    throw ScriptError(QStringLiteral("Bilinmeyen tür: '%1'").arg(text), position);
}

} // namespace zd
