/*
 * Checks the expression parser and evaluator against small host tables, and the conversions of
 * ScriptValue on their own. The fixture fills a TableHost before each of its tests, and Eval then
 * parses a text, evaluates it against that host and returns the result as text. Further tests look
 * at what the text form hides: the result type, the error position, and whether a parsed
 * expression can be reused with new values or with bindings put on its nodes.
 */
#include "platform/script/scriptexpression.h"
#include "platform/text/clock.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Answers <Var>, Var and DS."F" from small tables, case-insensitively like a report does.
class TableHost : public ScriptHost {
public:
    QHash<QString, ScriptValue> names;
    QHash<QString, ScriptValue> fields; // "DS.F" upper-cased
    int lookups = 0;

    bool GetValue(const ScriptNode& node, ScriptValue& out) override
    {
        ++lookups;
        // A field joins both parts, so StokQ."Fiyat" looks up STOKQ.FIYAT. Entries must be
        // inserted in upper case to be found.
        const QString key = node.kind == ScriptNode::Field ? (node.name + QLatin1Char('.') + node.member).toUpper()
                                                           : node.name.toUpper();
        const auto& table = node.kind == ScriptNode::Field ? fields : names;
        // Presence is tested apart from the value, because BOS is a known name whose value is
        // Null.
        if (!table.contains(key))
            return false;
        out = table.value(key);
        return true;
    }
};

struct TextCase {
    const char* expression;
    const char* expected;
};

class ExpressionTest : public ::testing::Test {
protected:
    TableHost host;
    void SetUp() override
    {
        host.names.insert(QStringLiteral("BELGENO"), ScriptValue(42));
        host.names.insert(QStringLiteral("AYADI"), ScriptValue(QStringLiteral("OCAK")));
        host.names.insert(QStringLiteral("BOS"), ScriptValue());
        host.fields.insert(QStringLiteral("STOKQ.FIYAT"), ScriptValue(12.5));
        host.fields.insert(QStringLiteral("STOKQ.ADI"), ScriptValue(QStringLiteral("Çay")));
    }
    // Comparing text loses the type: a Float 7 and an Integer 7 both read "7".
    QString Eval(const char* text) { return ScriptExpression::Parse(QString::fromUtf8(text)).Evaluate(host).ToString(); }
};

TEST_F(ExpressionTest, EvaluatesWithPascalRulesAndHostNames)
{
    // Some results follow from the operand types. 6 and 3 works on bits (110 and 011 give 010, so
    // 2), '10' + 5 adds because the text is a number, and 'Sayfa ' + 5 joins because it is not. A
    // Null operand makes the sum Null, shown as empty text. Floats come out with a decimal comma,
    // as in 3,5.
    const TextCase cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 div 2", "3"},
        {"7 mod 4", "3"},
        {"7 / 2", "3,5"},
        {"-2 * 3", "-6"},
        {"2 - 3 - 4", "-5"},
        {"'It''s' + ' ' + 'ok'", "It's ok"},
        {"'a'#65'b'", "aAb"},
        {"1 < 2", "True"},
        {"not (1 = 1)", "False"},
        {"(1 < 2) and (3 > 4)", "False"},
        {"(1 < 2) or (3 > 4)", "True"},
        {"6 and 3", "2"},
        {"1 shl 4", "16"},
        {"'abc' < 'abd'", "True"},
        {"<BelgeNo> + 1", "43"},
        {"belgeno * 2", "84"},
        {"<AyAdi>", "OCAK"},
        {"<StokQ.\"Fiyat\"> * 2", "25"},
        {"StokQ.\"ADI\" + ' Kg'", "Çay Kg"},
        {"<BelgeNo><50", "True"},
        {"IntToStr(<BelgeNo>) + '/' + '2024'", "42/2024"},
        {"Copy('Zandrel', 2, 3)", "and"},
        {"Length('şeker')", "5"},
        {"Pos('r', 'Zandrel')", "5"},
        {"IIF(<BelgeNo> > 40, 'büyük', 'küçük')", "büyük"},
        {"FormatFloat('#,#0.#0', 1234.5)", "1.234,50"},
        {"formatfloat('#,#0', 1234567)", "1.234.567"},
        {"AnsiUpperCase('istanbul')", "İSTANBUL"},
        {"UpperCase('istanbul')", "ISTANBUL"},
        {"'10' + 5", "15"},
        {"'Sayfa ' + 5", "Sayfa 5"},
        {"<Bos> + 1", ""},
        {"<Bos> = null", "True"},
        {"$FF", "255"},
        {"1.5e2", "150"},
        {"Round(2.5)", "3"},
        {"Trunc(-2.7)", "-2"},
        {"0.1 + 0.2", "0,3"},
        {"{yorum} 1 + // satır\n 1", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.expression), QString::fromUtf8(c.expected)) << c.expression;
}

TEST_F(ExpressionTest, ValueTypesFollowTheOperands)
{
    // Division with / gives a Float even when it comes out whole, as 4 / 2 does, and adding a day
    // to Date keeps it a DateTime.
    const auto type = [&](const char* text) { return ScriptExpression::Parse(QString::fromUtf8(text)).Evaluate(host).type(); };
    EXPECT_EQ(type("1 + 2"), ScriptValue::Integer);
    EXPECT_EQ(type("1 + 2.0"), ScriptValue::Float);
    EXPECT_EQ(type("4 / 2"), ScriptValue::Float);
    EXPECT_EQ(type("'a' + 'b'"), ScriptValue::String);
    EXPECT_EQ(type("1 = 1"), ScriptValue::Bool);
    EXPECT_EQ(type("Date + 1"), ScriptValue::DateTime);
    EXPECT_EQ(type("nil"), ScriptValue::Null);
}

TEST_F(ExpressionTest, ReportsErrorsWithTheirPosition)
{
    // Positions count from 0. An expression that ends too early reports the end of the text ("1 +"
    // gives 3), an unclosed quote reports where it opened, and a failing operation reports its
    // operator ("10 div 0" gives 3).
    const struct {
        const char* text;
        int position;
    } cases[] = {
        {"1 +", 3}, {"(1 + 2", 6}, {"'open", 0}, {"1 2", 2}, {"<Eksik", 0}, {"Bilinmez + 1", 0}, {"10 div 0", 3},
        {"Nesne(1)", 0}, {"'abc' * 2", 6}, {"'abc'[]", 6}, {"Ad[1][]", 6},
    };
    for (const auto& c : cases) {
        try {
            // Parsing and evaluation share the try block because some cases, such as the division
            // by zero, parse well and fail when evaluated.
            ScriptExpression::Parse(QString::fromUtf8(c.text)).Evaluate(host);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Position(), c.position) << c.text << ": " << e.Message().toStdString();
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST_F(ExpressionTest, ParsedOnceEvaluatedManyTimesWithCurrentValues)
{
    const ScriptExpression e = ScriptExpression::Parse(QStringLiteral("<BelgeNo> * 10"));
    for (int i = 0; i < 5; ++i) {
        // The name is replaced after parsing, so results of 0, 10, 20, 30 and 40 show that the
        // value is fetched again on each evaluation.
        host.names[QStringLiteral("BELGENO")] = ScriptValue(i);
        EXPECT_EQ(e.Evaluate(host).ToInt(), i * 10);
    }
}

TEST_F(ExpressionTest, HostMayCacheBindingsOnNodes)
{
    const ScriptExpression e = ScriptExpression::Parse(QStringLiteral("<A> + B + C.\"D\""));
    QStringList seen;
    e.ForEachNode([&](ScriptNode& n) {
        // Operator nodes are skipped; numbering them as well would shift the bindings that the sum
        // below depends on.
        if (n.kind == ScriptNode::Reference || n.kind == ScriptNode::Name || n.kind == ScriptNode::Field) {
            seen << n.name + (n.member.isEmpty() ? QString() : QLatin1Char('.') + n.member);
            n.binding = static_cast<int>(seen.size());
        }
    });
    // The nodes are expected from left to right, with C."D" visited as one field, so they get the
    // bindings 1, 2 and 3.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C.D")}));
    struct BindingHost : ScriptHost {
        bool GetValue(const ScriptNode& n, ScriptValue& out) override
        {
            out = ScriptValue(n.binding * 100);
            return true;
        }
    } bound;
    // The host answers from the binding alone: 100 + 200 + 300 = 600. The names are in no table,
    // so the numbers must have stayed on the nodes.
    EXPECT_EQ(e.Evaluate(bound).ToInt(), 600);
}

TEST_F(ExpressionTest, IifEvaluatesOnlyTheChosenBranch)
{
    // 1 div 0 raises when it is evaluated, so getting a result at all shows that the other branch
    // was not run.
    EXPECT_EQ(Eval("IIF(1 = 1, 'ok', 1 div 0)"), QStringLiteral("ok"));
}

TEST(ScriptValueTest, DateTimesCountDaysFrom30December1899)
{
    EXPECT_DOUBLE_EQ(ScriptValue::DaysFromDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // 1 January is two days after the starting day and noon adds half a day, hence 2.5.
    EXPECT_DOUBLE_EQ(ScriptValue::DaysFromDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_DOUBLE_EQ(ScriptValue::DaysFromDateTime(QDateTime(QDate(2024, 1, 5), QTime(0, 0))), 45296.0);
    EXPECT_EQ(ScriptValue::DateTimeFromDays(45296.75), QDateTime(QDate(2024, 1, 5), QTime(18, 0)));
    EXPECT_EQ(ScriptValue::FromDays(45296).ToString(), QStringLiteral("05.01.2024"));
    EXPECT_EQ(ScriptValue::FromDays(45296.5).ToString(), QStringLiteral("05.01.2024 12:00:00"));
    EXPECT_EQ(ScriptValue::FromVariant(QVariant(QDate(2024, 1, 5))).ToDays(), 45296.0);
}

TEST(ScriptValueTest, DateAndTimeComeFromTheSuiteClock)
{
    // The fixed time is static state that would outlast this test, so the last line replaces it
    // with an invalid QDateTime.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    // A plain host without tables is enough, since Date, Now and time do not come from the host's
    // names.
    ScriptHost none;
    EXPECT_EQ(ScriptExpression::Parse(QStringLiteral("Date")).Evaluate(none).ToString(), QStringLiteral("01.03.2024"));
    EXPECT_EQ(ScriptExpression::Parse(QStringLiteral("DateToStr(Now)")).Evaluate(none).ToString(), QStringLiteral("01.03.2024"));
    EXPECT_EQ(ScriptExpression::Parse(QStringLiteral("TimeToStr(time)")).Evaluate(none).ToString(), QStringLiteral("09:30:00"));
    Clock::SetFixed(QDateTime());
}

TEST(ScriptValueTest, ConversionsOfText)
{
    EXPECT_DOUBLE_EQ(ScriptValue(QStringLiteral("12,5")).ToFloat(), 12.5);
    EXPECT_DOUBLE_EQ(ScriptValue(QStringLiteral(" 12.5 ")).ToFloat(), 12.5);
    EXPECT_EQ(ScriptValue(QStringLiteral("17")).ToInt(), 17);
    EXPECT_THROW(ScriptValue(QStringLiteral("on iki")).ToFloat(), ScriptError);
    // 1e20 lies beyond the range written in plain decimals, so its exponent remains; -0.25 lies
    // within it and gets the decimal comma.
    EXPECT_EQ(ScriptValue(1e20).ToString(), QStringLiteral("1E+20"));
    EXPECT_EQ(ScriptValue(-0.25).ToString(), QStringLiteral("-0,25"));
}

} // namespace
