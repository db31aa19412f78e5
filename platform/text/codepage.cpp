/*
 * Converts text to and from two 8-bit code pages and decides whether bytes are well-formed UTF-8.
 * Bytes below 0x80 are the same in both pages, so the tables cover the upper half alone; a Codec
 * pairs such a table with its reverse lookup. Encoding and the encodability check share ByteFor,
 * and so agree on what a page can hold.
 */
#include "platform/text/codepage.h"

#include <array>
#include <QHash>

namespace zd {

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// Upper halves (0x80..0xFF); both are Latin-1 with the six Turkish letters in place of
// Ð ð Ý ý Þ þ; cp1254 fills 0x80..0x9F with the Windows punctuation.
using UpperHalf = std::array<char16_t, 128>;

UpperHalf Iso8859_9Table()
{
    UpperHalf table{};
    for (int i = 0; i < 128; ++i)
        table[i] = char16_t(0x80 + i);
    table[0xD0 - 0x80] = u'Ğ';
    table[0xDD - 0x80] = u'İ';
    table[0xDE - 0x80] = u'Ş';
    table[0xF0 - 0x80] = u'ğ';
    table[0xFD - 0x80] = u'ı';
    table[0xFE - 0x80] = u'ş';
    return table;
}

// Starts from the ISO table and replaces its first 32 entries, which leaves the Turkish letters
// from 0xD0 on in place.
UpperHalf Cp1254Table()
{
    static constexpr char16_t windows[32] = {
        0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, kUndefined, kUndefined,
        kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, kUndefined, 0x0178,
    };
    UpperHalf table = Iso8859_9Table();
    for (int i = 0; i < 32; ++i)
        table[i] = windows[i];
    return table;
}

struct Codec {
    UpperHalf toUnicode;
    QHash<char16_t, char> fromUnicode;

    explicit Codec(const UpperHalf& table) : toUnicode(table)
    {
        for (int i = 0; i < 128; ++i) {
            // Unassigned bytes get no reverse entry, otherwise U+FFFD in a text would be encoded
            // as one of them.
            if (table[i] != kUndefined)
                fromUnicode.insert(table[i], char(0x80 + i));
        }
    }
};

const Codec& CodecFor(CodePage page)
{
    // Built on first use and kept; C++ makes this initialization happen once even with several
    // threads.
    static const Codec cp1254(Cp1254Table());
    static const Codec iso8859_9(Iso8859_9Table());
    return page == CodePage::Cp1254 ? cp1254 : iso8859_9;
}

// The byte of one UTF-16 unit, or -1 when the code page cannot hold it.
int ByteFor(const Codec& codec, char16_t unit)
{
    if (unit < 0x80)
        return unit;
    const auto it = codec.fromUnicode.constFind(unit);
    // The cast keeps bytes from 0x80 up positive; where char is signed they would otherwise look
    // like the -1 for "not found".
    return it == codec.fromUnicode.constEnd() ? -1 : static_cast<unsigned char>(*it);
}

} // namespace

QByteArray EncodeText(const QString& text, CodePage page)
{
    const Codec& codec = CodecFor(page);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the BMP is one '?'
        // A surrogate left without its partner also becomes one '?'.
        const int byte = c.isSurrogate() ? -1 : ByteFor(codec, c.unicode());
        bytes.append(byte < 0 ? '?' : char(byte));
    }
    return bytes;
}

QString DecodeText(const QByteArray& bytes, CodePage page)
{
    const Codec& codec = CodecFor(page);
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        text.append(QChar(byte < 0x80 ? char16_t(byte) : codec.toUnicode[byte - 0x80]));
    }
    return text;
}

bool CanEncode(const QString& text, CodePage page)
{
    const Codec& codec = CodecFor(page);
    for (const QChar c : text) {
        if (c.isSurrogate() || ByteFor(codec, c.unicode()) < 0)
            return false;
    }
    return true;
}

// Each lead byte sets how many continuation bytes follow and the smallest code point that needs
// that length. An empty array is valid.
bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int continuation = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (end - p < continuation)
            return false;
        for (int i = 0; i < continuation; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (*p & 0x3F);
        }
        // Rejects overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0,
        // below the minimum 0x80, and ED A0 80 gives 0xD800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
    }
    return true;
}

QString DecodeUtf8OrCp1254(const QByteArray& bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // The strict check makes the choice: a cp1254 'ş' is byte 0xFE, which cannot start a UTF-8
    // sequence, so such a file falls back to cp1254.
    return IsValidUtf8(body) ? QString::fromUtf8(body) : DecodeText(body, CodePage::Cp1254);
}

} // namespace zd
