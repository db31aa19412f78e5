/*
 * Cuts script text into tokens, one per call of Next. Next skips blanks and comments, then lets
 * the first character choose between building the token in place and handing over to ReadNumber or
 * ReadText. They all work through m_pos, which is left just behind what was read, so each call
 * continues where the last one stopped unless Reset moves it. The text is held by reference and
 * must outlive the lexer. Malformed input raises ScriptError with a position in that text.
 */
#include "platform/script/scriptlexer.h"

#include "platform/script/scriptobject.h"

namespace zd {

namespace {
bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
// The range check comes first because isxdigit is only defined for unsigned char values and EOF,
// and toLatin1 can give a negative char.
bool IsHex(QChar c) { return c.unicode() < 128 && isxdigit(c.toLatin1()); }
} // namespace

QChar ScriptLexer::Peek(int ahead) const
{
    const int i = m_pos + ahead;
    // Past the end this gives a null character, which is no letter, digit or symbol, so loops that
    // test Peek stop there without a bounds check.
    return i < m_text.size() ? m_text.at(i) : QChar();
}

void ScriptLexer::SkipBlanks()
{
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (c.isSpace()) {
            ++m_pos;
        } else if (c == QLatin1Char('{')) {
            const int end = m_text.indexOf(QLatin1Char('}'), m_pos);
            if (end < 0)
                throw ScriptError(QStringLiteral("Kapanmamış açıklama"), m_pos);
            m_pos = end + 1;
        } else if (c == QLatin1Char('(') && Peek(1) == QLatin1Char('*')) {
            // The search starts behind the opening pair, so the star in "(*)" cannot serve as the
            // closing one too.
            const int end = m_text.indexOf(QLatin1String("*)"), m_pos + 2);
            if (end < 0)
                throw ScriptError(QStringLiteral("Kapanmamış açıklama"), m_pos);
            m_pos = end + 2;
        } else if (c == QLatin1Char('/') && Peek(1) == QLatin1Char('/')) {
            const int end = m_text.indexOf(QLatin1Char('\n'), m_pos);
            // A line comment may end with the text itself; no newline is required.
            m_pos = end < 0 ? m_text.size() : end + 1;
        } else {
            break;
        }
    }
}

ScriptToken ScriptLexer::Next()
{
    SkipBlanks();
    ScriptToken t;
    t.position = m_pos;
    // At the end the token keeps its default kind End, and further calls give End again.
    if (m_pos >= m_text.size())
        return t;
    const QChar c = Peek();
    if (IsIdentStart(c)) {
        const int start = m_pos;
        // The "#" is added only when no digit or "$" follows: "Page#" is one name, but "S#13"
        // gives the name S and then the text #13.
        while (IsIdentPart(Peek()))
            ++m_pos;
        // system names of reports: Page#, TotalPages#, Line#
        if (Peek() == QLatin1Char('#') && !Peek(1).isDigit() && Peek(1) != QLatin1Char('$'))
            ++m_pos;
        t.kind = ScriptToken::Identifier;
        t.text = m_text.mid(start, m_pos - start);
        t.folded = FoldScriptName(t.text);
        return t;
    }
    // A "$" without a hex digit matches no branch and ends in the error at the bottom.
    if (c.isDigit() || (c == QLatin1Char('$') && IsHex(Peek(1))))
        return ReadNumber();
    if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
        return ReadText();
    if (c == QLatin1Char('"')) {
        const int end = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
        if (end < 0)
            throw ScriptError(QStringLiteral("Kapanmamış alan adı"), m_pos);
        t.kind = ScriptToken::QuotedName;
        t.text = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        return t;
    }
    // Pairs are tried before single characters, otherwise ":=" would come out as ":" and "=".
    static const char* const twoChar[] = {":=", "<=", ">=", "<>", ".."};
    for (const char* s : twoChar) {
        if (c == QLatin1Char(s[0]) && Peek(1) == QLatin1Char(s[1])) {
            t.kind = ScriptToken::Symbol;
            t.text = QString::fromLatin1(s);
            m_pos += 2;
            return t;
        }
    }
    static const QString single = QStringLiteral("+-*/=<>()[],;:.@^");
    if (single.contains(c)) {
        t.kind = ScriptToken::Symbol;
        t.text = QString(c);
        ++m_pos;
        return t;
    }
    throw ScriptError(QStringLiteral("Beklenmeyen karakter '%1'").arg(c), m_pos);
}

ScriptToken ScriptLexer::ReadNumber()
{
    ScriptToken t;
    t.kind = ScriptToken::Number;
    t.position = m_pos;
    const int at = m_pos;
    if (Peek() == QLatin1Char('$')) {
        ++m_pos;
        const int start = m_pos;
        while (IsHex(Peek()))
            ++m_pos;
        bool ok = false;
        // Next has made sure of at least one digit. A value above $7FFFFFFFFFFFFFFF does not fit
        // and is an error, unlike a decimal number, which turns into a float.
        const qint64 v = m_text.mid(start, m_pos - start).toLongLong(&ok, 16);
        if (!ok)
            throw ScriptError(QStringLiteral("Hatalı sayı"), at);
        // $FFFFFFFF is -1 as a 32-bit integer
        t.number = v <= 0xFFFFFFFFLL ? ScriptValue(static_cast<int>(ScriptValue::Wrap(v))) : ScriptValue(v);
        return t;
    }
    while (Peek().isDigit())
        ++m_pos;
    bool isFloat = false;
    // The point needs a digit behind it, so "1..5" gives 1, ".." and 5.
    if (Peek() == QLatin1Char('.') && Peek(1).isDigit()) {
        isFloat = true;
        ++m_pos;
        while (Peek().isDigit())
            ++m_pos;
    }
    // Without digits the "e" is left alone: "2e" gives the number 2 and the name e.
    if ((Peek() == QLatin1Char('e') || Peek() == QLatin1Char('E'))
        && (Peek(1).isDigit() || ((Peek(1) == QLatin1Char('-') || Peek(1) == QLatin1Char('+')) && Peek(2).isDigit()))) {
        isFloat = true;
        // Skips the "e" and the character after it, a sign or the first digit; in "1e-5" the loop
        // then reads the 5.
        m_pos += 2;
        while (Peek().isDigit())
            ++m_pos;
    }
    const QString digits = m_text.mid(at, m_pos - at);
    bool ok = false;
    // Whole digits too large for 64 bits fall through to the float conversion, so
    // 9223372036854775808 becomes a double.
    if (!isFloat) {
        const qint64 v = digits.toLongLong(&ok);
        if (ok) {
            t.number = ScriptValue(v);
            return t;
        }
    }
    const double d = digits.toDouble(&ok);
    if (!ok)
        throw ScriptError(QStringLiteral("Hatalı sayı"), at);
    t.number = ScriptValue(d);
    return t;
}

ScriptToken ScriptLexer::ReadText()
{
    ScriptToken t;
    t.kind = ScriptToken::Text;
    t.position = m_pos;
    const int at = m_pos;
    QString text;
    // Adjacent pieces join into one token: 'a'#13'b' gives three characters. A blank between them
    // ends the text.
    for (;;) {
        if (Peek() == QLatin1Char('\'')) {
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    throw ScriptError(QStringLiteral("Kapanmamış metin"), at);
                const QChar c = m_text.at(m_pos++);
                if (c == QLatin1Char('\'')) {
                    // A doubled quote stands for one: 'It''s' gives It's.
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
            const bool hex = Peek() == QLatin1Char('$');
            if (hex)
                ++m_pos;
            while (m_pos < m_text.size() && (hex ? IsHex(m_text.at(m_pos)) : m_text.at(m_pos).isDigit()))
                ++m_pos;
            bool ok = false;
            // For "#$0D" start is at the "$", so one more character is skipped and "0D" gives 13.
            // A bare "#" leaves an empty string, which fails to convert.
            const uint code = m_text.mid(start + (hex ? 1 : 0), m_pos - start - (hex ? 1 : 0)).toUInt(&ok, hex ? 16 : 10);
            // The limit is what one UTF-16 unit can hold.
            if (!ok || code > 0xFFFF)
                throw ScriptError(QStringLiteral("Hatalı karakter kodu"), start);
            text += QChar(static_cast<char16_t>(code));
        } else {
            break;
        }
    }
    t.text = text;
    return t;
}

// Works from start, not m_pos, so the caller can reread text whose "<" was already taken as a
// symbol. A ">" inside double quotes does not count: <DS."A>B"> ends at the last one. If the
// closing ">" is missing, an error is raised and m_pos stays unchanged.
QString ScriptLexer::ReadReference(int start)
{
    int end = start + 1;
    bool quoted = false;
    while (end < m_text.size() && (quoted || m_text.at(end) != QLatin1Char('>'))) {
        if (m_text.at(end) == QLatin1Char('"'))
            quoted = !quoted;
        ++end;
    }
    if (end >= m_text.size())
        throw ScriptError(QStringLiteral("'>' bekleniyor"), start);
    m_pos = end + 1;
    return m_text.mid(start + 1, end - start - 1).trimmed();
}

} // namespace zd
