/*
 * Checks the wire buffer byte by byte: what the writers put down, what the readers give back, how
 * capacity grows and how a message gets its length in front. Tests fill a buffer through the Put
 * calls, pushing raw bytes with PutByte where the field is malformed or is one PutString would not
 * write, then call Rewind so that reading starts at the first byte. Wire content is compared as
 * hex text, so a failed check prints the bytes themselves. Buffers are local to their test, so no
 * state passes from one to the next.
 */
#include "exchange/online/onlinesoket.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>

namespace zd {
namespace {

// Copies by Size() and not up to a zero, because the fields under test carry zero bytes inside.
QByteArray Bytes(const COnlineTampon& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The prefix holds the length bytes alone; the test adds the text and its closing zero itself.
struct StringCase {
    const char* name;
    int length; // -1: the absent string
    QByteArray prefix;
};

class PutStringTest : public ::testing::TestWithParam<StringCase> {};

// The prefix counts the closing zero too, which leaves 00 free to mean the absent string: empty
// text is 01, not 00.
TEST_P(PutStringTest, WritesPrefixTextAndZero)
{
    const StringCase& c = GetParam();
    const std::string text(c.length < 0 ? 0 : c.length, 'a');
    COnlineTampon buffer;
    buffer.PutString(c.length < 0 ? nullptr : text.c_str());
    QByteArray expected = c.prefix;
    // One byte more than the text is copied, which takes in the zero that c_str() guarantees. The
    // absent string has no such byte and is its prefix alone.
    if (c.length >= 0)
        expected += QByteArray(text.c_str(), c.length + 1);
    EXPECT_EQ(Bytes(buffer).toHex(), expected.toHex());

    buffer.Rewind();
    int length = -1;
    const char* read = buffer.GetString(&length);
    EXPECT_FALSE(buffer.Failed());
    EXPECT_EQ(buffer.Size(), expected.size());
    // Absent and empty must stay apart after the round trip: null for the first, a pointer to an
    // empty text for the second.
    if (c.length < 0) {
        EXPECT_EQ(read, nullptr);
    } else {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(std::string(read), text);
        EXPECT_EQ(length, c.length + 1);
    }
}

// The cases sit around the switch to the long form. 252 characters and the zero make 253, still
// one byte, fd. 253 characters make 254, which is written as ff and then 254 in four bytes, low
// byte first. 300 characters make 301, or 0x12D, hence 2d010000.
INSTANTIATE_TEST_SUITE_P(Fields, PutStringTest,
                         ::testing::Values(StringCase{"Absent", -1, Hex("00")}, StringCase{"Empty", 0, Hex("01")},
                                           StringCase{"Short", 3, Hex("04")}, StringCase{"Longest252", 252, Hex("fd")},
                                           StringCase{"Long253", 253, Hex("fffe000000")},
                                           StringCase{"Long300", 300, Hex("ff2d010000")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(COnlineTampon, FieldTotalsAreExact)
{
    COnlineTampon empty;
    empty.PutString("");
    EXPECT_EQ(Bytes(empty).toHex(), QByteArray("0100"));
    const std::string t252(252, 'x');
    const std::string t253(253, 'x');
    COnlineTampon a;
    a.PutString(t252.c_str());
    // One prefix byte, 252 characters and the zero: 254 in all. One character more costs four
    // further prefix bytes, so the next field is 259.
    EXPECT_EQ(a.Size(), 1 + 253);
    COnlineTampon b;
    b.PutString(t253.c_str());
    EXPECT_EQ(b.Size(), 5 + 254);
}

TEST(COnlineTampon, IntegersAreLittleEndianTwosComplement)
{
    COnlineTampon buffer;
    buffer.PutInt32(0x01020304);
    buffer.PutInt32(-2);
    buffer.PutByte(0xAB);
    // The low byte goes first: -2 is fffffffe and lands as feffffff.
    EXPECT_EQ(Bytes(buffer).toHex(), QByteArray("04030201feffffffab"));
    buffer.Rewind();
    EXPECT_EQ(buffer.GetInt32(), 0x01020304);
    EXPECT_EQ(buffer.GetInt32(), -2);
    // A byte with its top bit set must come back as 171, not as a negative number.
    EXPECT_EQ(buffer.GetByte(), 0xAB);
    EXPECT_FALSE(buffer.Failed());
}

// PutString changes to the long form at 254, but the reader must still take fe as a plain one-byte
// length. The field is therefore built by hand: 253 letters and the zero make the 254 it
// announces.
TEST(COnlineTampon, ReadsThePrefix254AsALength)
{
    std::string field(1, '\xFE');
    field += std::string(253, 'y');
    field += '\0';
    COnlineTampon buffer;
    for (char c : field)
        buffer.PutByte(static_cast<unsigned char>(c));
    buffer.Rewind();
    int length = 0;
    const char* text = buffer.GetString(&length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, 254);
    EXPECT_EQ(std::string(text).size(), 253u);
}

TEST(COnlineTampon, ReadersStopAtTheBytesHeld)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int reads; // 0 int32, 1 string, 2 list
    };
    // Claims against what is there: 0a announces 10 bytes with 2 left, ff00010000 announces 256
    // with 2 left, and 03 covers three letters none of which is a zero. The last list reads "a"
    // correctly, then meets a string of 5 with one byte left, and the whole list must come back
    // empty.
    const Case cases[] = {
        {"int32 of three bytes", Hex("010203"), 0},
        {"string longer than the rest", Hex("0a6162"), 1},
        {"long string longer than the rest", Hex("ff000100006162"), 1},
        {"string without its zero", Hex("03616263"), 1},
        {"list of 2^30 in 12 bytes", Hex("00000040") + Hex("0000000000000000"), 2},
        {"list of a negative count", Hex("ffffffff00"), 2},
        {"list whose last string is cut", Hex("02000000") + Hex("026100") + Hex("0500"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COnlineTampon buffer;
        for (char byte : c.bytes)
            buffer.PutByte(static_cast<unsigned char>(byte));
        buffer.Rewind();
        if (c.reads == 0) {
            EXPECT_EQ(buffer.GetInt32(), 0);
        } else if (c.reads == 1) {
            // Null is also the answer for an absent string, so only the Failed check below tells
            // the two apart.
            EXPECT_EQ(buffer.GetString(), nullptr);
        } else {
            const std::vector<const char*> list = buffer.GetStringList();
            EXPECT_TRUE(list.empty());
            EXPECT_EQ(list.capacity(), 0u); // nothing allocated for what the wire claimed
        }
        EXPECT_TRUE(buffer.Failed());
        // The inputs are at most 12 bytes long, so a capacity above 32 would mean that a reader
        // had made room for a claimed length.
        EXPECT_EQ(buffer.Capacity(), 32);
    }
}

// The list is a count followed by that many strings. An absent entry keeps its place as null, so
// later entries do not move up.
TEST(COnlineTampon, ReadsAListWithAbsentStrings)
{
    COnlineTampon buffer;
    buffer.PutInt32(3);
    buffer.PutString("Ad");
    buffer.PutString(nullptr);
    buffer.PutString("");
    buffer.Rewind();
    const std::vector<const char*> list = buffer.GetStringList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0], "Ad");
    EXPECT_EQ(list[1], nullptr);
    EXPECT_STREQ(list[2], "");
    EXPECT_FALSE(buffer.Failed());
}

TEST(COnlineTampon, GrowsBy32AndNeverShrinks)
{
    COnlineTampon buffer;
    EXPECT_EQ(buffer.Capacity(), 32);
    EXPECT_TRUE(buffer.Reserve(32));
    EXPECT_EQ(buffer.Capacity(), 32);
    // One byte over the first 32 takes a whole further step.
    EXPECT_TRUE(buffer.Reserve(33));
    EXPECT_EQ(buffer.Capacity(), 64);
    for (int i = 0; i < 40; ++i)
        buffer.PutByte(static_cast<unsigned char>(i));
    // Reserve counts from the bytes held: 100 wanted less 24 free leaves 76, rounded up to 96.
    EXPECT_TRUE(buffer.Reserve(100)); // 24 free: three steps of 32
    EXPECT_EQ(buffer.Capacity(), 64 + 3 * 32);
    EXPECT_EQ(buffer.Size(), 40);
    // The last byte written before the growth must survive the move to the larger block.
    EXPECT_EQ(buffer.Data()[39], 39);
    buffer.Rewind();
    buffer.PutByte(1);
    EXPECT_EQ(buffer.Capacity(), 160);
}

// 2^33 does not fit a 32-bit int, so the request must arrive as 64 bits and be refused, not wrap
// to a small number. The buffer keeps its 32 bytes and is marked failed.
TEST(COnlineTampon, AGrowthThatCannotBeHadFailsTheBuffer)
{
    COnlineTampon buffer;
    EXPECT_FALSE(buffer.Reserve(qint64(1) << 33));
    EXPECT_TRUE(buffer.Failed());
    EXPECT_EQ(buffer.Capacity(), 32);
}

TEST(COnlineSoket, FramesTheLengthBeforeThePayload)
{
    COnlineSoket message;
    for (unsigned char b : {0x08, 0x01, 0x02, 0x03, 0x04})
        message.PutByte(b);
    // Frame runs after the payload is complete. The length it puts in front counts the 5 payload
    // bytes and not its own 4, which gives 9 in total.
    message.Frame();
    EXPECT_EQ(Bytes(message).toHex(), QByteArray("050000000801020304"));
    EXPECT_EQ(message.Size(), 9);
}

} // namespace
} // namespace zd
