/*
 * Checks how the coloured label paints and reacts by grabbing pixels from a real window and
 * watching its signal. SetUp puts one label on a window of a distinctive colour, and the tests
 * change it through chained setters and look for exact colours in the grabbed image. The
 * gradient's bands are also checked as plain numbers, and blinking is followed in real time.
 */
#include "handheld/core/renklietiket.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class RenkliEtiketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QPalette pal = window.palette();
        // A colour unlike the default palette, so that a transparent label can be told from one
        // that paints its own background.
        pal.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        window.resize(240, 120);
        // The window owns the label and deletes it.
        label = new CRenkliEtiket(&window);
        // The label's notifications carry this name as a number, so it has to be numeric.
        label->setObjectName(QStringLiteral("10220"));
        label->setGeometry(10, 10, 200, 30);
        // Wide, heavy letters give pixels fully covered by the text colour; thin ones could be
        // smoothed into blends that match no exact colour.
        label->setText(QStringLiteral("MMMMMMMM"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The colours of the label's pixels, as the window shows them.
    QSet<QRgb> Colours()
    {
        // Grabs from the window and not from the label, so that the parent's background shows
        // where the label paints none.
        const QImage image = window.grab(label->geometry()).toImage();
        QSet<QRgb> seen;
        // The alpha is forced to opaque because QColor::rgb() gives opaque values, and the two are
        // compared as whole numbers.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) | 0xFF000000u);
        return seen;
    }
    // The corner lies outside the text, so it shows the background alone.
    QRgb Corner() { return window.grab(label->geometry()).toImage().pixel(0, 0) | 0xFF000000u; }

    QWidget window;
    CRenkliEtiket* label = nullptr;
};

TEST_F(RenkliEtiketTest, PlainLabelPaintsWindowTextOnButtonFace)
{
    EXPECT_EQ(Corner(), label->palette().color(QPalette::Button).rgb());
    EXPECT_TRUE(Colours().contains(label->palette().color(QPalette::WindowText).rgb()));
    EXPECT_EQ(label->font(), window.font());
}

TEST_F(RenkliEtiketTest, TransparentBoldLabelShowsTheParentUnderBoldText)
{
    label->SetTransparent(true).SetFontBold(true).SetTextColor(QColor(255, 255, 0));
    EXPECT_EQ(Corner(), QColor(0x30, 0x60, 0x90).rgb());
    EXPECT_TRUE(Colours().contains(QColor(255, 255, 0).rgb()));
    EXPECT_EQ(label->font().weight(), QFont::Bold);
}

TEST_F(RenkliEtiketTest, GradientHasAtMostAHundredBandsReachingTheRightEdge)
{
    struct Case {
        int width;
        int bands;
    };
    // There is one band for each pixel up to 100, so 37 gives 37 and 333 gives 100. Width 0 still
    // gives one band, ending at 1.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{37, 37}, Case{100, 100}, Case{333, 100}}) {
        const QList<CGradientBand> bands = CRenkliEtiket::GradientBands(c.width, QColor(0, 0, 0), QColor(200, 100, 50));
        ASSERT_EQ(bands.size(), c.bands) << c.width;
        EXPECT_EQ(bands.first().left, 0);
        EXPECT_EQ(bands.last().right, std::max(c.width, 1));
        for (qsizetype i = 1; i < bands.size(); ++i)
            EXPECT_EQ(bands[i].left, bands[i - 1].right); // no gap, no overlap
        EXPECT_EQ(bands.first().color, QColor(0, 0, 0));
        // A single band has only the start colour, so the end colour is expected from two bands
        // on.
        if (c.bands > 1) {
            EXPECT_EQ(bands.last().color, QColor(200, 100, 50));
        }
    }
    const QList<CGradientBand> five = CRenkliEtiket::GradientBands(5, QColor(0, 0, 0), QColor(200, 100, 40));
    // The third of five bands lies halfway, 2 of 4 steps, so 200, 100 and 40 become 100, 50 and
    // 20.
    EXPECT_EQ(five[2].color, QColor(100, 50, 20));
}

TEST_F(RenkliEtiketTest, GradientReplacesTheSolidBackground)
{
    label->SetBkColor(QColor(10, 20, 30));
    EXPECT_EQ(Corner(), QColor(10, 20, 30).rgb());
    label->SetBkColor(QColor(255, 0, 0), QColor(0, 0, 255), 1);
    const QImage image = window.grab(label->geometry()).toImage();
    // The first and last columns carry the pure end colours, and nothing remains of the solid
    // colour set before.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(0, 0, 255));
}

TEST_F(RenkliEtiketTest, BlinkingTextHidesAndShowsEveryHalfSecond)
{
    label->SetTextColor(QColor(0, 128, 0)).FlashText(true);
    ASSERT_TRUE(label->IsBlinking());
    EXPECT_TRUE(label->IsTextShown());
    // Polls while the event loop runs, which the blinking needs, and allows well over the half
    // second so that a slow machine does not fail it.
    QTRY_VERIFY_WITH_TIMEOUT(!label->IsTextShown(), 1500);
    EXPECT_FALSE(Colours().contains(QColor(0, 128, 0).rgb()));
    QTRY_VERIFY_WITH_TIMEOUT(label->IsTextShown(), 1500);
    label->FlashText(false);
    EXPECT_FALSE(label->IsBlinking());
    // Stopping must leave the text visible, whatever phase the blinking was in.
    EXPECT_TRUE(label->IsTextShown());
    EXPECT_TRUE(Colours().contains(QColor(0, 128, 0).rgb()));
}

TEST_F(RenkliEtiketTest, PressSendsLabelClickWithItsIdUnlessNotifyIsOff)
{
    QSignalSpy spy(label, &CRenkliEtiket::notify);
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), LKN_LABELCLICK);
    // The second argument is the label's object name read as a number.
    EXPECT_EQ(spy[0][1].toInt(), 10220);
    // A mail link with notify on still reports its press, so the count goes to 2.
    label->SetMailLink(true, true);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(spy.size(), 2);
    EXPECT_EQ(label->LinkMode(), CRenkliEtiket::LinkMail);
    label->SetLink(true, false);
    // With notify off the label lets mouse events through to what lies behind it.
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(spy.size(), 2);
}

TEST_F(RenkliEtiketTest, ThreeDCopyIsDrawnInItsColour)
{
    label->SetTextColor(QColor(0, 0, 0)).SetFont3D(true, 1).SetText3DHiliteColor(QColor(250, 10, 10));
    EXPECT_TRUE(Colours().contains(QColor(250, 10, 10).rgb()));
    label->SetFont3D(false);
    // The text is the same, so the colour could only have come from the extra copy.
    EXPECT_FALSE(Colours().contains(QColor(250, 10, 10).rgb()));
}

} // namespace
