/*
 * Checks a page of characters that is filled by column and line and then sent to the printer port.
 * SetSize fixes the dimensions and Clear fills the lines with blanks, so both run before PutText;
 * Print then writes the lines through an open CYaziciPort and leaves the page as it was. Placement
 * is checked in the page's own lines, printing in the bytes reaching the pty, and refused
 * positions in the message boxes collected by sink.
 */
#include "printerfixture.h"

#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

#include <QMap>

using namespace zd;

namespace {

class YaziciSayfaTest : public PrinterFixture {
protected:
    void SetUp() override
    {
        PrinterFixture::SetUp();
        // SetSize takes lines before columns, the reverse of PutText, which takes the column
        // first: this page has 66 lines of 40 columns.
        page.SetSize(66, 40);
        page.Clear();
    }

    // The lines holding anything but blanks, without their trailing blanks.
    QMap<int, QString> Filled() const
    {
        QMap<int, QString> lines;
        // Lines count from 1 up to and including My(). A number absent from the result means that
        // line is blank.
        for (int y = 1; y <= page.My(); ++y) {
            QString line = page.Line(y);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            if (!line.isEmpty())
                lines.insert(y, line);
        }
        return lines;
    }

    CYaziciSayfa page;
};

TEST_F(YaziciSayfaTest, ClearedLinesAreTwoWiderThanThePage)
{
    EXPECT_EQ(page.Line(1), QString(42, QLatin1Char(' ')));
    EXPECT_EQ(page.Line(66), QString(42, QLatin1Char(' ')));
    EXPECT_TRUE(Filled().isEmpty());
}

TEST_F(YaziciSayfaTest, PlacingTexts)
{
    const QString fifty = QStringLiteral("0123456789").repeated(5);
    struct Place {
        int x;
        int y;
        QString text;
    };
    // Text ends one column before the width: from column 1 of 40, fifty characters leave 39, and
    // column 40 takes nothing, without a message. The line is judged before the column, so column
    // 50 on line -1 is ignored silently although 50 is beyond the page.
    struct Case {
        const char* name;
        QList<Place> places;
        QMap<int, QString> lines;
    } const cases[] = {
        {"two lines at one column", {{3, 5, QStringLiteral("AB\r\nCD")}}, {{5, QStringLiteral("  AB")}, {6, QStringLiteral("  CD")}}},
        {"overlap keeps the earlier text outside it",
         {{1, 1, QStringLiteral("AAAAAA")}, {3, 1, QStringLiteral("BB")}},
         {{1, QStringLiteral("AABBAA")}}},
        {"cut at the width", {{1, 2, fifty}}, {{2, fifty.left(39)}}},
        {"at the last column nothing", {{40, 2, QStringLiteral("X")}}, {}},
        {"column below 1 counts as 1", {{0, 3, QStringLiteral("X")}}, {{3, QStringLiteral("X")}}},
        {"an empty line ends the text", {{1, 1, QStringLiteral("A\r\n\r\nB")}}, {{1, QStringLiteral("A")}}},
        {"the last line takes one piece", {{1, 66, QStringLiteral("A\r\nB")}}, {{66, QStringLiteral("A")}}},
        {"the first (null) is removed", {{1, 1, QStringLiteral("Ad: (null)(null)x")}}, {{1, QStringLiteral("Ad: (null)x")}}},
        {"line 0 places nothing", {{1, 0, QStringLiteral("ABC")}}, {}},
        {"line below 0 places nothing", {{50, -1, QStringLiteral("ABC")}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.Clear();
        for (const Place& place : c.places)
            page.PutText(place.x, place.y, place.text);
        EXPECT_EQ(Filled(), c.lines);
        // Text overwrites blanks and never lengthens a line: 40 columns plus two stay 42.
        EXPECT_EQ(page.Line(1).size(), 42);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(YaziciSayfaTest, BeyondThePageEachTextShowsItsBox)
{
    // Column 41 is the first one past the width and brings a box, whereas column 40 is dropped in
    // silence.
    page.PutText(41, 1, QStringLiteral("ABC"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("ABC"), QStringLiteral("Geçersiz Pozisyon"),
                           QStringLiteral("Hata: Mx: 40 My: 66 x: 41 y: 1 ABC")}));
    EXPECT_EQ(sink.messages[0].buttons, CMessageButtons::Ok);
    page.PutText(1, 67, QStringLiteral("D"));
    page.PutText(50, 70, QStringLiteral("E"));
    // There is no "already reported" state: the two further texts add two boxes to the first.
    EXPECT_EQ(sink.messages.size(), 3);
    EXPECT_TRUE(Filled().isEmpty());
}

TEST_F(YaziciSayfaTest, SizeIsCapped)
{
    page.SetSize(200, 300);
    // The caps differ: 200 lines become 128 and 300 columns become 256, so a cleared line holds
    // 258 characters.
    EXPECT_EQ(page.My(), 128);
    EXPECT_EQ(page.Mx(), 256);
    page.Clear();
    EXPECT_EQ(page.Line(128).size(), 258);
}

TEST_F(YaziciSayfaTest, PrintSendsEveryLineWithoutTrailingBlanks)
{
    ProgramSettings().TurkceYazici = 1;
    page.SetSize(4, 10);
    page.Clear();
    page.PutText(2, 1, QStringLiteral("AB"));
    page.PutText(1, 3, QStringLiteral("Ç D"));
    CYaziciPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    page.Print(port, true);
    port.Close();
    EXPECT_EQ(Received().toHex(' '), QByteArray("1b 28 74 03 00 01 1f 00 20 41 42 0d 0a 0d 0a c7 20 44 0d 0a 0d 0a"));
    // Four page lines, four pauses: each line is a Write of its own.
    EXPECT_EQ(pauses.size(), 4);
    EXPECT_EQ(page.Line(1).trimmed(), QStringLiteral("AB")); // the page keeps what it held
}

TEST_F(YaziciSayfaTest, AnEmptyPageAdvancesOneLinePerPageLine)
{
    CYaziciPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    page.Print(port, false);
    port.Close();
    // Blank lines are sent as well, so the paper moves on by the full page length even when
    // nothing was placed.
    EXPECT_EQ(Received(), QByteArray("\r\n").repeated(66));
}

} // namespace
