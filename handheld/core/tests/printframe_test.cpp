/*
 * Checks what a print frame sends around a document: Begin opens the port and writes the start
 * text, the caller writes the body, and End finishes and closes the port. The bytes are read back
 * from the pseudo-terminal that SetUp maps to COM4. Without a printer Begin still succeeds but
 * nothing is sent; a port that fails to open makes it return false.
 */
#include "printerfixture.h"

#include "handheld/core/printframe.h"
#include "handheld/core/yaziciport.h"

using namespace zd;

namespace {

class PrintFrameTest : public PrinterFixture {
protected:
    void SetUp() override
    {
        PrinterFixture::SetUp();
        MapPort(QStringLiteral("COM4"));
    }
};

TEST_F(PrintFrameTest, OpensTheFieldsPortAndSendsTheTexts)
{
    ProgramSettings().TurkceYazici = 1;
    CYaziciPort port;
    CPrintFrame frame(port, {true, QString(), true, true, QStringLiteral(" ABC \r\n"), QStringLiteral("*x\r\n")});
    ASSERT_TRUE(frame.Begin());
    EXPECT_TRUE(port.IsOpen());
    port.Write(QStringLiteral("body"));
    frame.End();
    EXPECT_FALSE(port.IsOpen());
    // After eight leading bytes come 41 42 43 0d 0a, the trimmed start text, then 62 6f 64 79 for
    // the body. The end text adds nothing because it starts with an asterisk.
    EXPECT_EQ(Received().toHex(' '), QByteArray("1b 28 74 03 00 01 1f 00 41 42 43 0d 0a 62 6f 64 79"));
    EXPECT_TRUE(port.IsPrintComplete());
}

TEST_F(PrintFrameTest, TextsAsSent)
{
    // Trimming also removes the line end, so CR LF is put back unless nothing is left. The
    // asterisk is looked for after trimming, so " *x" is dropped too.
    struct Case {
        const char* text;
        bool trim;
        const char* sent;
    } const cases[] = {
        {" ABC ", true, "ABC\r\n"},   {"ABC\r\n", false, "ABC\r\n"}, {"*x", true, ""},
        {" *x\r\n", true, ""},        {"*x\r\n", false, ""},         {"\r\n", true, ""},
        {"", false, ""},              {" A\r\n", false, " A\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintFrame::SentText(QString::fromLatin1(c.text), c.trim), QString::fromLatin1(c.sent)) << c.text;
}

TEST_F(PrintFrameTest, WithoutPrinterNothingIsOpenedOrSent)
{
    CYaziciPort port;
    CPrintFrame frame(port, {false, QStringLiteral("COM4"), true, false, QStringLiteral("Start\r\n"), QStringLiteral("End\r\n")});
    EXPECT_TRUE(frame.Begin());
    EXPECT_FALSE(port.IsOpen());
    frame.End();
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(PrintFrameTest, APortThatCannotBeOpenedLeavesThePrintIncomplete)
{
    CYaziciPort port;
    CPrintFrame frame(port, {true, QStringLiteral("LPT1"), false, false, QStringLiteral("Start\r\n"), QString()});
    EXPECT_FALSE(frame.Begin());
    frame.End();
    EXPECT_FALSE(port.IsPrintComplete());
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Yazıcı Portu Açılamadı...")});
    EXPECT_TRUE(Received().isEmpty());
}

} // namespace
