/*
 * Checks how a field spec such as "Toplam (40,60,10,2)" is parsed, how its numbers shape a printed
 * value, and how caption and value land on a page. The parsing, value and placing tests work on
 * literal specs alone. The fixture-based tests insert layout rows into the local table, load them
 * by kind and read the specs back by column name. The specs stored in that table are strings in
 * the same notation as the literals of the first tests.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/dizayn.h"
#include "handheld/core/yazicisayfa.h"

#include <stdexcept>

using namespace zd;

namespace {

// Text before the parenthesis is the caption, trailing blank included, and text after the closing
// one is ignored. Missing numbers keep -1 and the last one 2, but an empty or unreadable number
// that is followed by another reads as 0: "(,5)" gives 0 and 5, while "()" leaves -1. A leading
// star or missing parentheses turn the field off and leave the defaults in place.
TEST(DizaynAlaniCozTest, SpecsAsTheyRead)
{
    struct Case {
        QString alanText;
        bool on;
        QString caption;
        int a, b, c, d;
    } const cases[] = {
        {QStringLiteral("Toplam (40,60,10,2)"), true, QStringLiteral("Toplam "), 40, 60, 10, 2},
        {QStringLiteral("Toplam (40,60,10)"), true, QStringLiteral("Toplam "), 40, 60, 10, 2},
        {QStringLiteral("Toplam ()"), true, QStringLiteral("Toplam "), -1, -1, -1, 2},
        {QStringLiteral("Toplam (,5)"), true, QStringLiteral("Toplam "), 0, 5, -1, 2},
        {QStringLiteral("Toplam(40,60)"), true, QStringLiteral("Toplam"), 40, 60, -1, 2},
        {QStringLiteral("Toplam(40,60,10,2)xyz"), true, QStringLiteral("Toplam"), 40, 60, 10, 2},
        {QStringLiteral("(5,3,4)"), true, QString(), 5, 3, 4, 2},
        {QStringLiteral("Tutar (x,2,8,3)"), true, QStringLiteral("Tutar "), 0, 2, 8, 3},
        {QStringLiteral("*Toplam(40,60,10,2)"), false, QString(), -1, -1, -1, 2},
        {QStringLiteral("Toplam 40,60,10"), false, QString(), -1, -1, -1, 2},
        {QString(), false, QString(), -1, -1, -1, 2},
        {QStringLiteral("*()"), false, QString(), -1, -1, -1, 2},
    };
    for (const Case& c : cases) {
        // Names the spec in the output, since the checks below share their lines across the whole
        // table.
        SCOPED_TRACE(c.alanText.toStdString());
        const CDizaynAlani alan = DizaynAlaniCoz(c.alanText);
        EXPECT_EQ(alan.on, c.on);
        EXPECT_EQ(alan.caption, c.caption);
        EXPECT_EQ(alan.a, c.a);
        EXPECT_EQ(alan.b, c.b);
        EXPECT_EQ(alan.c, c.c);
        EXPECT_EQ(alan.d, c.d);
    }
}

TEST(DizaynValueTest, ValuesCutAndFormattedByTheSpec)
{
    auto alanText = [](int c, int d) {
        CDizaynAlani alan;
        alan.on = true;
        alan.c = c;
        alan.d = d;
        return alan;
    };
    EXPECT_EQ(DizaynAmountValue(alanText(10, 2), 1234.5), QStringLiteral("   1234.50"));
    // "-7.000" already fills the 6 characters, so no blank is put in front.
    EXPECT_EQ(DizaynAmountValue(alanText(6, 3), -7), QStringLiteral("-7.000"));
    // The rounded text 123456.79 has 9 characters and the limit is 4 + 2 + 1 = 7, so the cut falls
    // right behind the point.
    EXPECT_EQ(DizaynAmountValue(alanText(4, 2), 123456.789), QStringLiteral("123456.")); // cut to c + d + 1
    // With -1 there is neither padding nor a cut.
    EXPECT_EQ(DizaynAmountValue(alanText(-1, 2), 1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(DizaynAmountValue(alanText(5, -3), 2.4), QStringLiteral("    2")); // decimals below 0 count as 0
    // A balance's suffix is cut with the amount, to c + d + 3.
    EXPECT_EQ(DizaynAmountValue(alanText(8, 2), 150, QStringLiteral(" A"), 3), QStringLiteral("  150.00 A"));
    // "123456.50 B" has 11 characters and the limit is 4 + 2 + 3 = 9, so the suffix goes and the
    // amount stays whole.
    EXPECT_EQ(DizaynAmountValue(alanText(4, 2), 123456.5, QStringLiteral(" B"), 3), QStringLiteral("123456.50"));
    EXPECT_EQ(DizaynTextValue(alanText(3, 2), QStringLiteral("ABCDEFGH")), QStringLiteral("ABC"));
    // 0 prints nothing, whereas -1 prints the text in full; the two must not be treated alike.
    EXPECT_EQ(DizaynTextValue(alanText(0, 2), QStringLiteral("ABCDEFGH")), QString());
    EXPECT_EQ(DizaynTextValue(alanText(-1, 2), QStringLiteral("ABCDEFGH")), QStringLiteral("ABCDEFGH"));
}

TEST(DizaynPlaceTest, FieldsOnThePage)
{
    // Stands ready before the fields are placed, so that the last check can tell that none of them
    // raised a message.
    CScriptedMessageSink sink;
    CYaziciSayfa page;
    page.SetSize(66, 40);
    page.Clear();
    PlaceDizaynAmount(page, QStringLiteral("Toplam (5,3,10,2)"), 1234.5);
    PlaceDizaynText(page, QStringLiteral("Ad (1,4)"), QStringLiteral("Çınar Gıda Ticaret"));
    PlaceDizaynText(page, QStringLiteral("(2,5,3)"), QStringLiteral("ABCDEF"));
    PlaceDizaynAmount(page, QStringLiteral("Ara Toplam ()"), 10);
    PlaceDizaynText(page, QStringLiteral("*Kod (1,6,10)"), QStringLiteral("X"));
    // The spec's caption ends in one blank, another blank separates it from the value, and the
    // value brings three of its own: five in all.
    EXPECT_EQ(page.Line(3).trimmed(), QStringLiteral("Toplam     1234.50"));
    // Columns count from 1 in the spec, so 5 is index 4 in the line.
    EXPECT_EQ(page.Line(3).indexOf(QLatin1Char('T')), 4);
    EXPECT_EQ(page.Line(4).trimmed(), QStringLiteral("Ad  Çınar Gıda Ticaret"));
    // Even without a caption the separating blank is put first: the field starts at index 1, the
    // letters at index 2. The whole line is compared, trailing blanks included.
    EXPECT_EQ(page.Line(5), QStringLiteral("  ABC") + QString(37, QLatin1Char(' ')));
    EXPECT_EQ(page.Line(6).trimmed(), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}

class FaturaDizaynTest : public DataFileFixture {};

TEST_F(FaturaDizaynTest, LoadsTheRowOfTheKindByColumnName)
{
    FaturaDizaynKaydi kayit;
    EXPECT_EQ(FaturaDizaynKaydi::AlanColumns().size(), 92);
    // Before any load the fields all read as off, so an unloaded record would print none of them.
    for (const QString& column : FaturaDizaynKaydi::AlanColumns())
        EXPECT_FALSE(DizaynAlaniCoz(kayit.Alan(column)).on) << column.toStdString();
    // The table is still empty here; a missing row is reported by the return value.
    EXPECT_FALSE(kayit.Load(DizaynTipi::Irsaliye));
    EXPECT_EQ(kayit.baslarkenYaz, QString());

    // Kind 1 is the row that Irsaliye loads. TOPLAM and BOSBIRAK are NULL on purpose, while
    // columns such as ARATOPLAM are left out, to tell an explicit NULL from a default.
    ExecLocalSQL(QStringLiteral("Insert Into FATURADIZAYN (DIZAYNTYPE, FIRMAKODU, SERINO, TOPLAM, BOSBIRAK, "
                                "BASLARKENYAZ, BITERKENYAZ) Values (?, ?, ?, NULL, NULL, ?, NULL)"),
                 {1, QStringLiteral("Kod (1,2,10)"), QStringLiteral("Seri (3,4)"), QStringLiteral("ABC")});
    ExecLocalSQL(QStringLiteral("Insert Into FATURADIZAYN (DIZAYNTYPE, FIRMAKODU, BOSBIRAK) Values (2, 'x', 3)"));
    ASSERT_TRUE(kayit.Load(DizaynTipi::Irsaliye));
    EXPECT_EQ(kayit.Alan(QStringLiteral("FIRMAKODU")), QStringLiteral("Kod (1,2,10)"));
    // Column names are matched without regard to case.
    EXPECT_EQ(kayit.Alan(QStringLiteral("serino")), QStringLiteral("Seri (3,4)"));
    // NULL reads as an empty spec, which parses as off; the columns left out of the Insert come
    // back with default specs instead.
    EXPECT_EQ(kayit.Alan(QStringLiteral("TOPLAM")), QString());
    EXPECT_EQ(kayit.Alan(QStringLiteral("ARATOPLAM")), QStringLiteral("Ara Toplam ()"));
    EXPECT_EQ(kayit.Alan(QStringLiteral("URUNADI")), QStringLiteral("*()"));
    EXPECT_EQ(kayit.BOSBIRAK, 0);
    // A line end is added to both texts, even where the column is NULL.
    EXPECT_EQ(kayit.baslarkenYaz, QStringLiteral("ABC\r\n"));
    EXPECT_EQ(kayit.biterkenYaz, QStringLiteral("\r\n"));

    EXPECT_FALSE(kayit.Load(DizaynTipi::Fatura)); // keeps the waybill's layout
    EXPECT_EQ(kayit.Alan(QStringLiteral("FIRMAKODU")), QStringLiteral("Kod (1,2,10)"));
    EXPECT_EQ(kayit.baslarkenYaz, QStringLiteral("ABC\r\n"));

    // A later successful load also replaces what the earlier row had set: SERINO goes from "Seri
    // (3,4)" to the default.
    ASSERT_TRUE(kayit.Load(DizaynTipi::StokFisi));
    EXPECT_EQ(kayit.BOSBIRAK, 3);
    EXPECT_EQ(kayit.Alan(QStringLiteral("FIRMAKODU")), QStringLiteral("x"));
    EXPECT_EQ(kayit.Alan(QStringLiteral("SERINO")), QStringLiteral("*()"));
}

// Columns of the row that hold no field spec, and a misspelt name, must throw rather than return
// an empty spec, which would pass for a field that is off.
TEST_F(FaturaDizaynTest, OnlyFieldColumnsHaveFields)
{
    FaturaDizaynKaydi kayit;
    for (const char* column : {"PORT", "DIZAYNTYPE", "BOSBIRAK", "BASLARKENYAZ", "BITERKENYAZ", "TOPLAMM"})
        EXPECT_THROW(kayit.Alan(QString::fromLatin1(column)), std::invalid_argument) << column;
}

} // namespace
