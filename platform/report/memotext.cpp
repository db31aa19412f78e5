/*
 * Compiles memo text into segments and later fills them in for printing. Compile walks the text
 * once, cuts out each [ ] field with MatchingBracket, parses it, and passes the literal text
 * between fields to AddLiteral, which turns style tags into style bits. A segment is either a
 * literal or an index into the list of expressions. Expand joins the segments, asks the caller for
 * the text of each expression, and records where styled runs fall.
 */
#include "platform/report/memotext.h"

namespace zd {

// Expects `open` to be at a "[". Brackets inside quotes do not count: in [A["x]"] + 1] the depth
// goes 1, 2, 1, 0 and the result is 12, the last character. An unclosed quote hides the rest,
// giving -1.
int MatchingBracket(const QString& text, int open)
{
    int depth = 0;
    QChar quote;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && --depth == 0)
            return i;
    }
    return -1;
}

namespace {

struct Tag {
    const char* text;
    quint8 bit;
    bool closing;
};
constexpr Tag kTags[] = {
    {"<b>", TextRun::Bold, false}, {"</b>", TextRun::Bold, true},
    {"<i>", TextRun::Italic, false}, {"</i>", TextRun::Italic, true},
    {"<u>", TextRun::Underline, false}, {"</u>", TextRun::Underline, true},
};

// Splits literal text at the markup tags, keeping the style in force after each piece.
void AddLiteral(std::vector<CompiledText::Segment>& out, const QString& text, bool markup, quint8& style)
{
    if (!markup) {
        if (!text.isEmpty())
            out.push_back({text, -1, style});
        return;
    }
    QString piece;
    for (int i = 0; i < text.size();) {
        bool tagged = false;
        if (text.at(i) == QLatin1Char('<')) {
            for (const Tag& tag : kTags) {
                const QLatin1String t(tag.text);
                if (text.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0) {
                    if (!piece.isEmpty())
                        out.push_back({piece, -1, style});
                    piece.clear();
                    // Each style is one bit, set or cleared on its own without counting, so one
                    // closing tag ends the style however often it was opened. `style` belongs to
                    // the caller and lives on across fields, so a field between two tags is styled
                    // too.
                    style = tag.closing ? static_cast<quint8>(style & ~tag.bit) : static_cast<quint8>(style | tag.bit);
                    i += t.size();
                    tagged = true;
                    break;
                }
            }
        }
        if (!tagged)
            piece += text.at(i++);
    }
    if (!piece.isEmpty())
        out.push_back({piece, -1, style});
}

} // namespace

CompiledText CompiledText::Compile(const QString& text, bool markup, QStringList* notes, const QString& owner)
{
    CompiledText result;
    quint8 style = 0;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('[')) {
            const int close = MatchingBracket(text, i);
            if (close > i) {
                try {
                    // Parsed before the pending literal is flushed: if this throws, nothing has
                    // been added yet and the text simply goes on growing.
                    ScriptExpression e = ScriptExpression::Parse(text.mid(i + 1, close - i - 1));
                    AddLiteral(result.m_segments, literal, markup, style);
                    literal.clear();
                    result.m_segments.push_back({QString(), static_cast<int>(result.m_expressions.size()), style});
                    result.m_expressions.push_back(std::move(e));
                    i = close + 1;
                    continue;
                } catch (const ScriptError& error) {
                    if (notes)
                        notes->append(QStringLiteral("%1: [%2] ifadesi okunamadı (%3), metin olarak basılacak")
                                          .arg(owner, text.mid(i + 1, close - i - 1), error.Message()));
                }
            }
        }
        // After a failed field only its "[" is taken as text, so a valid field nested inside it is
        // still found.
        literal += text.at(i++);
    }
    AddLiteral(result.m_segments, literal, markup, style);
    return result;
}

void CompiledText::Expand(const std::function<QString(int)>& value, QString& text, std::vector<TextRun>& runs) const
{
    text.clear();
    runs.clear();
    for (const Segment& s : m_segments) {
        const int start = static_cast<int>(text.size());
        text += s.expression >= 0 ? value(s.expression) : s.literal;
        const int length = static_cast<int>(text.size()) - start;
        if (s.style == 0 || length == 0)
            continue;
        // Touching runs of one style are joined: a bold "A: " followed by a bold value "12" gives
        // one run from 0 with length 5. Runs stay in text order and do not overlap.
        if (!runs.empty() && runs.back().style == s.style && runs.back().start + runs.back().length == start)
            runs.back().length += length;
        else
            runs.push_back({start, length, s.style});
    }
}

} // namespace zd
