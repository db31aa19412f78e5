/*
 * Turns the content of a form definition, text or binary, into a DfmObject tree of objects,
 * properties and values. ParseFormFile picks the form from the first bytes; a binary definition is
 * cut out of its resource header before it is parsed, a text one is decoded to a QString first.
 * Both parsers are recursive descents over a single read position: Object reads properties and
 * child objects, Value reads a property's value and calls itself for nested ones. The depth they
 * pass down bounds the recursion, and damaged input ends in an EFormReadError rather than a
 * partial tree.
 */
#include "framework/forms/dfmtree.h"

#include "platform/text/codepage.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace zd {

namespace {

// A damaged definition must not nest without end or claim more than the file holds.
constexpr int kMaxDepth = 64;
// ParseFormFile checks this before any parsing; a file of exactly this size still passes.
constexpr qsizetype kMaxFormSize = 64 * 1024 * 1024;

// Declared noreturn so that callers can end a branch or a switch default with it and need no
// return value afterwards.
[[noreturn]] void Fail(const QString& why)
{
    throw EFormReadError(QStringLiteral("Form tanımı okunamadı: ") + why);
}

// --- text form ---------------------------------------------------------------------------

class TextParser {
public:
    explicit TextParser(QString text) : m_text(std::move(text)) {}

    DfmObject Root()
    {
        // The root sits at depth 0, so with a limit of 64 an object at depth 64 is still read and
        // one at depth 65 fails.
        DfmObject root = Object(0);
        SkipBlanks();
        // Blanks and line ends may follow the closing "end"; other text there is an error, so a
        // second root object is not silently dropped.
        if (m_pos < m_text.size())
            Fail(QStringLiteral("satır %1: nesne sonundan sonra fazladan metin").arg(m_line));
        return root;
    }

private:
    // The one place that counts lines. This stays correct because the other readers do not step
    // over a line end: a quoted string that meets one fails, and names and numbers stop before it.
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace()) {
            if (m_text[m_pos] == u'\n')
                ++m_line;
            ++m_pos;
        }
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos >= m_text.size();
    }
    // Moves past blanks but not past the character it returns. At the end of the text it returns a
    // null QChar, which matches no symbol, so loops waiting for a closing bracket must fail in
    // their body instead of running on.
    QChar Peek()
    {
        SkipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    [[noreturn]] void Expected(const QString& what)
    {
        Fail(QStringLiteral("satır %1: %2 bekleniyordu").arg(m_line).arg(what));
    }
    void Expect(QChar symbol)
    {
        if (Peek() != symbol)
            Expected(QStringLiteral("\"%1\"").arg(symbol));
        ++m_pos;
    }
    // The dot counts as part of a name, so a property such as Font.Name is read as one identifier
    // and stays one property.
    static bool IdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }
    QString Identifier()
    {
        SkipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && IdentChar(m_text[m_pos]))
            ++m_pos;
        if (start == m_pos)
            Expected(QStringLiteral("bir ad"));
        return m_text.mid(start, m_pos - start);
    }
    bool IsKeyword(const QString& word, const char* keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }
    // The next word without consuming it.
    QString PeekWord()
    {
        SkipBlanks();
        qsizetype end = m_pos;
        while (end < m_text.size() && IdentChar(m_text[end]))
            ++end;
        return m_text.mid(m_pos, end - m_pos);
    }

    DfmObject Object(int depth)
    {
        // Checked on entry, before anything is read, so that deep nesting ends in an error message
        // and not in an exhausted stack.
        if (depth > kMaxDepth)
            Fail(QStringLiteral("nesneler çok derin iç içe"));
        DfmObject object;
        const QString kind = Identifier();
        if (IsKeyword(kind, "inherited"))
            object.inherited = true;
        else if (IsKeyword(kind, "inline"))
            object.inlined = true;
        else if (!IsKeyword(kind, "object"))
            Expected(QStringLiteral("\"object\""));
        const QString first = Identifier();
        // With a colon the first word is the object's name and the second its class; without one
        // the single word is the class and the name stays empty. "object Button1: TButton" gives
        // both, "object TButton" the class alone.
        if (Peek() == u':') {
            ++m_pos;
            object.name = first;
            object.className = Identifier();
        } else {
            object.className = first;
        }
        if (Peek() == u'[') {
            ++m_pos;
            // The bracketed number is the child position, read through the general value reader so
            // that signs and hexadecimal notation work here too.
            object.childPos = int(IntegerValue().integer);
            Expect(u']');
        }
        for (;;) {
            if (AtEnd())
                Expected(QStringLiteral("\"end\""));
            // The word is only peeked at, because it decides who reads it: "end" is consumed here,
            // an object keyword by Object, and anything else is a property name for Property.
            // Properties and children may therefore come in any order.
            const QString word = PeekWord();
            if (IsKeyword(word, "end")) {
                m_pos += word.size();
                return object;
            }
            if (IsKeyword(word, "object") || IsKeyword(word, "inherited") || IsKeyword(word, "inline")) {
                object.children << Object(depth + 1);
                continue;
            }
            object.properties << Property(depth);
        }
    }

    DfmProperty Property(int depth)
    {
        DfmProperty property;
        property.name = Identifier();
        Expect(u'=');
        // The value starts at the depth of its object, so nested objects and nested values share
        // one limit.
        property.value = Value(depth);
        return property;
    }

    DfmValue IntegerValue()
    {
        // Starting at the deepest level allowed lets a plain number through, while an element
        // inside a list or collection would already exceed the limit and fail.
        DfmValue value = Value(kMaxDepth);
        if (value.kind != DfmValue::Integer)
            Expected(QStringLiteral("bir tam sayı"));
        return value;
    }

    // Expects the position on a sign, a digit or a dollar sign, which Value has checked.
    // Hexadecimal digits that are missing or overflow 64 bits leave ok false and end in the error
    // below.
    DfmValue Number()
    {
        const qsizetype start = m_pos;
        if (m_text[m_pos] == u'-' || m_text[m_pos] == u'+')
            ++m_pos;
        DfmValue value;
        bool ok = false;
        if (m_pos < m_text.size() && m_text[m_pos] == u'$') {
            ++m_pos;
            const qsizetype digits = m_pos;
            while (m_pos < m_text.size() && isxdigit(m_text[m_pos].toLatin1()))
                ++m_pos;
            value.kind = DfmValue::Integer;
            value.integer = m_text.mid(digits, m_pos - digits).toLongLong(&ok, 16);
            // The hexadecimal digits are converted without the sign in front of the dollar sign,
            // so it is applied here: -$10 is read as 16 and becomes -16. The decimal branch keeps
            // the sign in the converted text.
            if (m_text[start] == u'-')
                value.integer = -value.integer;
        } else {
            bool isFloat = false;
            // A sign belongs to the number only directly after an exponent letter: 1e-5 is one
            // number, while 1-5 stops after the 1. Looking one character back stays in range
            // because the first character of an unsigned number is a digit.
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.' || m_text[m_pos] == u'e'
                                             || m_text[m_pos] == u'E'
                                             || ((m_text[m_pos] == u'-' || m_text[m_pos] == u'+')
                                                 && (m_text[m_pos - 1] == u'e' || m_text[m_pos - 1] == u'E')))) {
                // A dot or an exponent makes the value a Float even when it is whole: 10 is an
                // Integer, 10.0 and 1e1 are Floats.
                isFloat = isFloat || !m_text[m_pos].isDigit();
                ++m_pos;
            }
            const QString number = m_text.mid(start, m_pos - start);
            if (isFloat) {
                value.kind = DfmValue::Float;
                value.number = number.toDouble(&ok);
            } else {
                value.kind = DfmValue::Integer;
                value.integer = number.toLongLong(&ok);
            }
        }
        if (!ok)
            Expected(QStringLiteral("bir sayı"));
        return value;
    }

    // Joins quoted runs and character codes that touch each other: 'It''s'#13#10'new' becomes
    // It's, a carriage return, a line feed and new. Blanks end the part, so the caller decides
    // whether a plus sign continues the string.
    QString StringPart()
    {
        QString text;
        for (;;) {
            if (m_pos < m_text.size() && m_text[m_pos] == u'\'') {
                ++m_pos;
                for (;;) {
                    if (m_pos >= m_text.size() || m_text[m_pos] == u'\n')
                        Fail(QStringLiteral("satır %1: kapanmamış metin").arg(m_line));
                    if (m_text[m_pos] == u'\'') {
                        // Two quotes in a row stand for one quote inside the string; a single one
                        // closes the run.
                        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\'') {
                            text += u'\'';
                            m_pos += 2;
                            continue;
                        }
                        ++m_pos;
                        break;
                    }
                    text += m_text[m_pos++];
                }
            } else if (m_pos < m_text.size() && m_text[m_pos] == u'#') {
                ++m_pos;
                const qsizetype start = m_pos;
                while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok);
                // A code must fit one UTF-16 unit, so a character above 65535 has to be written as
                // two codes, one for each surrogate.
                if (!ok || code > 0xFFFF)
                    Expected(QStringLiteral("bir karakter kodu"));
                text += QChar(char16_t(code));
            } else {
                return text;
            }
        }
    }

    DfmValue Value(int depth)
    {
        if (depth > kMaxDepth)
            Fail(QStringLiteral("değerler çok derin iç içe"));
        const QChar c = Peek();
        DfmValue value;
        if (c.isNull())
            Expected(QStringLiteral("bir değer"));
        if (c.isDigit() || c == u'-' || c == u'+' || c == u'$')
            return Number();
        if (c == u'\'' || c == u'#') {
            value.kind = DfmValue::String;
            value.text = StringPart();
            // Strings split over several lines are joined by a plus sign. Without it the next
            // string is a separate value, so the list ('a' 'b') has two elements and ('a' + 'b')
            // has one.
            while (Peek() == u'+') {
                ++m_pos;
                SkipBlanks();
                if (Peek() != u'\'' && Peek() != u'#')
                    Expected(QStringLiteral("bir metin"));
                value.text += StringPart();
            }
            return value;
        }
        if (c == u'[') {
            ++m_pos;
            value.kind = DfmValue::Set;
            while (Peek() != u']') {
                value.set << Identifier();
                if (Peek() == u',')
                    ++m_pos;
                else if (Peek() != u']')
                    Expected(QStringLiteral("\"]\""));
            }
            ++m_pos;
            return value;
        }
        if (c == u'(') {
            ++m_pos;
            value.kind = DfmValue::List;
            // Elements are separated by blanks alone. At the end of the text the nested Value
            // fails on the null character, which ends the loop.
            while (Peek() != u')')
                value.list << Value(depth + 1);
            ++m_pos;
            return value;
        }
        if (c == u'<') {
            ++m_pos;
            value.kind = DfmValue::Collection;
            while (Peek() != u'>') {
                if (!IsKeyword(Identifier(), "item"))
                    Expected(QStringLiteral("\"item\""));
                QList<DfmProperty> item;
                while (!IsKeyword(PeekWord(), "end")) {
                    if (AtEnd())
                        Expected(QStringLiteral("\"end\""));
                    item << Property(depth + 1);
                }
                // Steps over the "end" that PeekWord matched without consuming; that call also
                // skipped the blanks before it, so the position is on its first letter.
                m_pos += 3;
                value.items << item;
            }
            ++m_pos;
            return value;
        }
        if (c == u'{') {
            ++m_pos;
            QByteArray hex;
            // Peek skips blanks before each digit, so the hexadecimal data may be spread over many
            // lines. The digits are gathered first and converted together, because a pair may be
            // split by a line break.
            while (Peek() != u'}') {
                if (AtEnd())
                    Expected(QStringLiteral("\"}\""));
                const char digit = m_text[m_pos++].toLatin1();
                if (!isxdigit(digit))
                    Expected(QStringLiteral("onaltılık bir rakam"));
                hex += digit;
            }
            ++m_pos;
            // Two digits make one byte; an odd count means a digit was lost, and is refused before
            // the conversion.
            if (hex.size() % 2)
                Expected(QStringLiteral("çift sayıda onaltılık rakam"));
            value.kind = DfmValue::Binary;
            value.binary = QByteArray::fromHex(hex);
            return value;
        }
        const QString word = Identifier();
        if (IsKeyword(word, "true") || IsKeyword(word, "false")) {
            value.kind = DfmValue::Boolean;
            // Words other than true, false and nil are kept as identifiers, such as the name of a
            // constant or of another component. For nil the value stays as constructed.
            value.boolean = IsKeyword(word, "true");
        } else if (!IsKeyword(word, "nil")) {
            value.kind = DfmValue::Ident;
            value.text = word;
        }
        return value;
    }

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// --- binary form -------------------------------------------------------------------------

enum ValueType : quint8 {
    // The position in this list is the type byte in the stream, from vaNull as 0 to vaDouble as
    // 21, so entries must not be reordered or removed, and an insertion would shift all those
    // after it.
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaBinary, vaSet,
    vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString, vaInt64, vaUTF8String, vaDouble
};

// Reads a definition that starts with the TPF0 signature. It keeps a reference to the bytes, so
// they must outlive the parser; the tree it returns does not depend on the parser.
class BinaryParser {
public:
    explicit BinaryParser(const QByteArray& data) : m_data(data) {}

    DfmObject Root()
    {
        if (Bytes(4) != "TPF0")
            throw EFormReadError(QStringLiteral("Invalid stream format"));
        return Object(0);
    }

private:
    void Need(qsizetype count) const
    {
        // Compares with what is left instead of adding the count to the position, which could
        // overflow. Negative counts are refused too, since lengths in the stream are signed 32-bit
        // numbers.
        if (count < 0 || count > m_data.size() - m_pos)
            Fail(QStringLiteral("beklenmeyen dosya sonu"));
    }
    QByteArray Bytes(qsizetype count)
    {
        Need(count);
        const QByteArray bytes = m_data.mid(m_pos, count);
        m_pos += count;
        return bytes;
    }
    quint8 Byte()
    {
        Need(1);
        return quint8(m_data[m_pos++]);
    }
    template <class T> T Number()
    {
        Need(sizeof(T));
        T value;
        // Copied byte by byte because the position need not be aligned for T.
        std::memcpy(&value, m_data.constData() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return qFromLittleEndian(value);
    }
    quint8 PeekByte() const
    {
        Need(1);
        return quint8(m_data[m_pos]);
    }
    // One length byte precedes the text, so it holds at most 255 bytes. An empty result means a
    // zero byte was read, which is how sets end.
    QString ShortString() { return DecodeText(Bytes(Byte()), CodePage::Cp1254); }
    qint64 Length() { return Number<qint32>(); }

    // Reads the type byte and then the number of that width, sign-extended to 64 bits. The
    // position must therefore still be on the type byte.
    qint64 Integer()
    {
        switch (Byte()) {
        case vaInt8: return Number<qint8>();
        case vaInt16: return Number<qint16>();
        case vaInt32: return Number<qint32>();
        case vaInt64: return Number<qint64>();
        default: Fail(QStringLiteral("tam sayı bekleniyordu"));
        }
    }

    // Converts the 80-bit extended format: a 64-bit mantissa with an explicit leading bit, then
    // sign and exponent in 16 bits. For 1.0 the mantissa is 2^63 and the exponent 16383, so ldexp
    // scales 2^63 by 2^-63. The result is rounded to the precision of a double.
    double Extended()
    {
        const quint64 mantissa = Number<quint64>();
        const quint16 signExponent = Number<quint16>();
        const int exponent = signExponent & 0x7FFF;
        if (exponent == 0 && mantissa == 0)
            return 0.0;
        const double magnitude = std::ldexp(double(mantissa), exponent - 16383 - 63);
        return (signExponent & 0x8000) ? -magnitude : magnitude;
    }

    DfmObject Object(int depth)
    {
        if (depth > kMaxDepth)
            Fail(QStringLiteral("nesneler çok derin iç içe"));
        DfmObject object;
        // A first byte from F0 to FF is an optional prefix with flags in its low half; any other
        // value is already the length of the class name. F3, for example, means inherited (1) and
        // followed by a child position (2).
        if ((PeekByte() & 0xF0) == 0xF0) {
            const quint8 flags = Byte() & 0x0F;
            object.inherited = flags & 1;
            object.inlined = flags & 4;
            if (flags & 2)
                object.childPos = int(Integer());
        }
        // The class comes before the name here, the reverse of the text form.
        object.className = ShortString();
        object.name = ShortString();
        // A zero byte where a property name's length would stand ends the properties, and a second
        // one ends the children, so an object with neither still closes with two zero bytes.
        while (PeekByte() != 0) {
            DfmProperty property;
            property.name = ShortString();
            property.value = Value(depth);
            object.properties << property;
        }
        ++m_pos;
        while (PeekByte() != 0)
            object.children << Object(depth + 1);
        ++m_pos;
        return object;
    }

    DfmValue Value(int depth)
    {
        if (depth > kMaxDepth)
            Fail(QStringLiteral("değerler çok derin iç içe"));
        DfmValue value;
        // Only peeked at, because Integer reads the type byte itself; for the other types the byte
        // is stepped over after this switch.
        const quint8 type = PeekByte();
        switch (type) {
        case vaInt8: case vaInt16: case vaInt32: case vaInt64:
            value.kind = DfmValue::Integer;
            value.integer = Integer();
            return value;
        default:
            break;
        }
        ++m_pos;
        switch (type) {
        case vaNull: case vaNil:
            return value;
        case vaList:
            value.kind = DfmValue::List;
            // The vaNull byte closes the list, so a null value cannot be an element of it.
            while (PeekByte() != vaNull)
                value.list << Value(depth + 1);
            ++m_pos;
            return value;
        case vaExtended:
            value.kind = DfmValue::Float;
            value.number = Extended();
            return value;
        case vaSingle:
            value.kind = DfmValue::Float;
            value.number = double(Number<float>());
            return value;
        case vaDouble: case vaDate:
            value.kind = DfmValue::Float;
            value.number = Number<double>();
            return value;
        case vaCurrency:
            value.kind = DfmValue::Float;
            // Currency is stored as a 64-bit integer in ten-thousandths: 12345 becomes 1.2345.
            value.number = double(Number<qint64>()) / 10000.0;
            return value;
        case vaString:
            value.kind = DfmValue::String;
            value.text = ShortString();
            return value;
        case vaLString:
            value.kind = DfmValue::String;
            value.text = DecodeText(Bytes(Length()), CodePage::Cp1254);
            return value;
        case vaUTF8String:
            value.kind = DfmValue::String;
            value.text = QString::fromUtf8(Bytes(Length()));
            return value;
        case vaWString: {
            // The length counts 16-bit units, not bytes: 3 characters take 6 bytes. It is checked
            // against half of the remaining bytes before it is doubled.
            const qint64 chars = Length();
            if (chars < 0 || chars > (m_data.size() - m_pos) / 2)
                Fail(QStringLiteral("beklenmeyen dosya sonu"));
            const QByteArray bytes = Bytes(chars * 2);
            value.kind = DfmValue::String;
            for (qint64 i = 0; i < chars; ++i)
                value.text += QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
            return value;
        }
        case vaIdent:
            value.kind = DfmValue::Ident;
            value.text = ShortString();
            return value;
        case vaFalse: case vaTrue:
            value.kind = DfmValue::Boolean;
            value.boolean = type == vaTrue;
            return value;
        case vaBinary:
            value.kind = DfmValue::Binary;
            value.binary = Bytes(Length());
            return value;
        case vaSet:
            value.kind = DfmValue::Set;
            // The element names follow one another without a count, and an empty name ends the
            // set.
            for (QString element = ShortString(); !element.isEmpty(); element = ShortString())
                value.set << element;
            return value;
        case vaCollection:
            value.kind = DfmValue::Collection;
            while (PeekByte() != vaNull) {
                // An item may be preceded by an integer, which is read to move past it and then
                // discarded. The item itself opens with vaList and holds properties up to a zero
                // byte.
                if (PeekByte() == vaInt8 || PeekByte() == vaInt16 || PeekByte() == vaInt32)
                    Integer();
                if (Byte() != vaList)
                    Fail(QStringLiteral("koleksiyon öğesi bekleniyordu"));
                QList<DfmProperty> item;
                while (PeekByte() != 0) {
                    DfmProperty property;
                    property.name = ShortString();
                    property.value = Value(depth + 1);
                    item << property;
                }
                ++m_pos;
                value.items << item;
            }
            ++m_pos;
            return value;
        default:
            Fail(QStringLiteral("bilinmeyen değer türü %1").arg(type));
        }
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

// The resource header before a binary definition: the short header of a form file (FF,
// type, name, flags, size) or the empty header of a 32-bit resource file and the header
// of the resource after it. The definition's bytes, or "Invalid stream format".
QByteArray SkipResourceHeader(const QByteArray& content)
{
    const auto invalid = [] { return EFormReadError(QStringLiteral("Invalid stream format")); };
    qsizetype pos = 0;
    // Takes the position by reference, so a call checks what is left at that moment. It has to
    // come before the read it guards, since the reads below do not check the range.
    const auto need = [&](qsizetype count) {
        if (count > content.size() - pos)
            throw invalid();
    };
    if (quint8(content[0]) == 0xFF) {
        pos = 1;
        need(2);
        pos += 2;  // resource type
        need(1);
        // The resource name is either FF with a two-byte number, 3 bytes in all, or text closed by
        // a zero byte. With a name of four letters the whole header takes 1 + 2 + 5 + 2 + 4 = 14
        // bytes.
        if (quint8(content[pos]) == 0xFF) {
            need(3);
            pos += 3;
        } else {
            while (pos < content.size() && content[pos] != '\0')
                ++pos;
            // The loop also stops at the end of the content; this tells that case from a zero byte
            // that was found.
            need(1);
            ++pos;
        }
        need(6);
        pos += 2;  // memory flags
        const quint32 size = qFromLittleEndian<quint32>(content.constData() + pos);
        pos += 4;
        need(size);
        // Bytes after the stated size are left out, so data following the resource does not reach
        // the parser.
        return content.mid(pos, size);
    }
    static const QByteArray empty32 = QByteArray::fromHex("0000000020000000FFFF0000FFFF0000") + QByteArray(16, '\0');
    if (!content.startsWith(empty32))
        throw invalid();
    pos = empty32.size();
    need(8);
    const quint32 size = qFromLittleEndian<quint32>(content.constData() + pos);
    const quint32 headerSize = qFromLittleEndian<quint32>(content.constData() + pos + 4);
    // The header size includes the two size fields just read, and the position still stands before
    // them. A smaller value would place the definition inside its own header; a size of 32 puts it
    // 32 + 32 = 64 bytes into the file.
    if (headerSize < 8)
        throw invalid();
    need(headerSize);
    pos += headerSize;
    need(size);
    return content.mid(pos, size);
}

}  // namespace

DfmObject ParseTextForm(const QByteArray& text)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    // A UTF-8 byte order mark decides the encoding and is cut off, since the parser would not take
    // it for a blank; without the mark the text is read as code page 1254.
    const QString decoded = text.startsWith(bom) ? QString::fromUtf8(text.mid(bom.size()))
                                                 : DecodeText(text, CodePage::Cp1254);
    return TextParser(decoded).Root();
}

DfmObject ParseBinaryForm(const QByteArray& data)
{
    return BinaryParser(data).Root();
}

DfmObject ParseFormFile(const QByteArray& content)
{
    if (content.size() > kMaxFormSize)
        Fail(QStringLiteral("dosya çok büyük"));
    // The signature and first-word tests need these bytes; shorter content can still be tried as
    // text.
    if (content.size() >= 4) {
        const quint16 firstWord = qFromLittleEndian<quint16>(content.constData());
        if (quint8(content[0]) == 0xFF || content.startsWith("TPF0") || firstWord == 0)
            return ParseBinaryForm(SkipResourceHeader(content));
    }
    // Tested separately because the first byte of the mark is neither a blank nor an ASCII letter
    // and would not pass the text test below.
    if (content.startsWith("\xEF\xBB\xBF"))
        return ParseTextForm(content);
    // Empty content gets a zero character, which fails the text test and ends in the unsupported
    // format error.
    const char first = content.isEmpty() ? '\0' : content[0];
    // A text definition starts with a keyword or with blanks before it. The cast is needed because
    // isalpha is undefined for negative values, which bytes above 7F become where char is signed.
    if (isalpha(static_cast<unsigned char>(first)) || first == ' ' || first == '\t' || first == '\r' || first == '\n'
        || first == '\v')
        return ParseTextForm(content);
    throw EFormReadError(QStringLiteral("Unsupported resource format"));
}

}  // namespace zd
