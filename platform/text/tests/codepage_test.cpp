/*
 * Pins the exact bytes that text becomes in two Turkish code pages and the text those bytes become
 * again. Expected values are written as bytes, so an error that encoding and decoding share cannot
 * cancel itself out in a round trip. The last test covers UTF-8 validation and the choice between
 * UTF-8 and cp1254 when the encoding is unknown.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

namespace {

const QString kTurkishLetters = QString::fromUtf8("ğüşıöçĞÜŞİÖÇ");

TEST(CodePage, TurkishLettersRoundTripWithTheirOwnBytes)
{
    // Both pages put the Turkish letters at the same bytes.
    const QByteArray expected("\xF0\xFC\xFE\xFD\xF6\xE7\xD0\xDC\xDE\xDD\xD6\xC7");
    for (const zd::CodePage page : {zd::CodePage::Cp1254, zd::CodePage::Iso8859_9}) {
        const QByteArray bytes = zd::EncodeText(kTurkishLetters, page);
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(zd::DecodeText(bytes, page), kTurkishLetters);
        EXPECT_TRUE(zd::CanEncode(kTurkishLetters, page));
    }
}

TEST(CodePage, TheUpperControlRangeDiffers)
{
    const QString euro = QString::fromUtf8("€ “a” – ™");
    // The literal is split after \x93 because the following "a" is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(zd::EncodeText(euro, zd::CodePage::Cp1254), QByteArray("\x80 \x93" "a\x94 \x96 \x99"));
    EXPECT_EQ(zd::DecodeText(QByteArray("\x80\x8A"), zd::CodePage::Cp1254), QString::fromUtf8("€Š"));
    EXPECT_TRUE(zd::CanEncode(euro, zd::CodePage::Cp1254));

    EXPECT_FALSE(zd::CanEncode(QString::fromUtf8("€"), zd::CodePage::Iso8859_9));
    // Five characters have no byte in this page and each gives one question mark, while the "a"
    // and the blanks stay in place.
    EXPECT_EQ(zd::EncodeText(euro, zd::CodePage::Iso8859_9), QByteArray("? ?a? ? ?"));
    // In this page the byte 0x80 is the control character U+0080, so it decodes to that and not to
    // a replacement character.
    EXPECT_EQ(zd::DecodeText(QByteArray("\x80"), zd::CodePage::Iso8859_9), QString(QChar(0x80)));
}

TEST(CodePage, CharactersOutsideThePageBecomeQuestionMarks)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"plain ASCII 123", "plain ASCII 123"},
        {"Ð", "?"},          // replaced by Ğ in both pages
        {"é ß", "\xE9 \xDF"}, // the Latin-1 letters stay
        {"日本", "??"},
        {"😀", "?"},          // one character outside the BMP is one '?'
    };
    for (const auto& c : cases) {
        for (const zd::CodePage page : {zd::CodePage::Cp1254, zd::CodePage::Iso8859_9})
            EXPECT_EQ(zd::EncodeText(QString::fromUtf8(c.text), page), QByteArray(c.bytes)) << c.text;
    }
    EXPECT_FALSE(zd::CanEncode(QString::fromUtf8("Ð"), zd::CodePage::Cp1254));
}

TEST(CodePage, EveryDefinedByteDecodesAndEncodesBack)
{
    for (const zd::CodePage page : {zd::CodePage::Cp1254, zd::CodePage::Iso8859_9}) {
        for (int b = 0; b < 256; ++b) {
            // Built by length rather than from a C string, so that the zero byte is tested as
            // well.
            const QByteArray byte(1, char(b));
            const QString text = zd::DecodeText(byte, page);
            ASSERT_EQ(text.size(), 1);
            // The replacement character stands for no particular byte, so there is nothing to
            // encode back.
            if (text[0] == QChar(0xFFFD))
                continue; // undefined in cp1254
            EXPECT_EQ(zd::EncodeText(text, page), byte) << b;
        }
    }
}

TEST(Utf8, ValidityAndTheCp1254Fallback)
{
    const struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"ascii", true},
        {QString::fromUtf8("ğüş €").toUtf8(), true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF0\xFC\xFE", false},   // cp1254 "ğüş"
        {"\xC0\xAF", false},       // overlong
        {"\xED\xA0\x80", false},   // surrogate
        {"\xE2\x82", false},       // cut short
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
    };
    // Hex keeps a failure message readable when the bytes are not valid text.
    for (const auto& c : cases)
        EXPECT_EQ(zd::IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().constData();

    EXPECT_EQ(zd::DecodeUtf8OrCp1254(QString::fromUtf8("Güneş").toUtf8()), QString::fromUtf8("Güneş"));
    // The three leading bytes are the UTF-8 byte order mark, which must not show up in the text.
    EXPECT_EQ(zd::DecodeUtf8OrCp1254("\xEF\xBB\xBFG\xC3\xBC"), QString::fromUtf8("Gü"));
    // 0xFC and 0xFE never occur in valid UTF-8, so the whole text is read as cp1254.
    EXPECT_EQ(zd::DecodeUtf8OrCp1254("G\xFCne\xFE"), QString::fromUtf8("Güneş"));
}

} // namespace
