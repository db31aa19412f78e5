/*
 * Drives a CMenuButonu in a small real window with enter and leave events and mouse clicks, and
 * judges it by its return values, its state, its grabbed pixels and the commands that reach its
 * owner. SetMenu ties a menu and an Owner to the button; a click opens the popup, and the entry
 * chosen there arrives in Owner::OnCommand. The click returns once the popup is closed, so a test
 * that acts on the open popup sets a timer before it clicks.
 */
#include "handheld/core/menubutonu.h"
#include "handheld/core/menuresources.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Keeps the commands in a list, so a test sees how often one came as well as which.
struct Owner : CCommandTarget {
    void OnCommand(int command) override { commands.append(command); }
    QList<int> commands;
};

class MenuButonuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(240, 320);
        // The window is the parent and deletes the button with itself, so the plain pointer needs
        // no delete.
        button = new CMenuButonu(&window);
        button->setGeometry(10, 11, 67, 58);
        button->setText(QStringLiteral("Satış"));
        button->setFocusPolicy(Qt::NoFocus); // the focus has colours of its own
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // grab paints the button anew, so the pixel shows the state at this moment without waiting for
    // a paint event.
    QColor PixelAt(const QPoint& point) { return button->grab().toImage().pixelColor(point); }

    QWidget window;
    CMenuButonu* button = nullptr;
    Owner owner;
};

TEST_F(MenuButonuTest, HoverColourIsTheFaceLighterClampedPerChannel)
{
    struct Case {
        QColor face;
        QColor hover;
    };
    // Each channel gains 0x1E and stops at 0xFF. 0xD4 becomes 0xF2 and 0xE1 reaches 0xFF exactly,
    // while 0xEF would give 0x10D and is held at 0xFF.
    const Case cases[] = {
        {QColor(0xD4, 0xD0, 0xC8), QColor(0xF2, 0xEE, 0xE6)},
        {QColor(0xEF, 0xEF, 0xEF), QColor(0xFF, 0xFF, 0xFF)}, // light faces would carry into the next channel
        {QColor(0xE1, 0x10, 0xFF), QColor(0xFF, 0x2E, 0xFF)},
        {QColor(0, 0, 0), QColor(0x1E, 0x1E, 0x1E)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMenuButonu::HoverColor(c.face), c.hover) << c.face.name().toStdString();
}

TEST_F(MenuButonuTest, RefusesUnknownPlacementsAndColourIndexes)
{
    // Each setter answers 0 when it took the value and a number of its own when it refused: 4 for
    // the placement, 3 for a colour index outside 0 to 5, 1 for an unknown menu.
    EXPECT_EQ(button->SetAlign(3), 4);
    EXPECT_EQ(button->SetColor(6, Qt::red), 3);
    EXPECT_EQ(button->SetColor(-1, Qt::red), 3);
    EXPECT_EQ(button->SetColor(5, Qt::red), 0);
    EXPECT_EQ(button->Color(5), QColor(Qt::red));
    EXPECT_EQ(button->SetAlign(CMenuButonu::IconAbove), 0);
    EXPECT_EQ(button->SetMenu(4711, &owner), 1);
    EXPECT_EQ(button->Menu(), nullptr);
    // The number 0 is accepted, unlike 4711.
    EXPECT_EQ(button->SetMenu(0, &owner), 0);
}

TEST_F(MenuButonuTest, HoverPaintsColourZeroUntilThePointerLeaves)
{
    button->SetColor(CMenuButonu::BackIn, QColor(0x20, 0xA0, 0x20));
    button->SetColor(CMenuButonu::BackOut, QColor(0xC0, 0xC0, 0xC0));
    // A point near the left edge where the background shows, so its pixel follows BackOut and
    // BackIn and not the caption's colour.
    const QPoint inside(5, 30);
    EXPECT_EQ(PixelAt(inside), QColor(0xC0, 0xC0, 0xC0));
    // The events are sent straight to the button, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->IsHovering());
    EXPECT_EQ(PixelAt(inside), QColor(0x20, 0xA0, 0x20));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHovering());
    EXPECT_EQ(PixelAt(inside), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(MenuButonuTest, ADisabledButtonDoesNotHover)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(button->IsHovering());
    button->setEnabled(false);
    EXPECT_FALSE(button->IsHovering()); // disabling ends it
    // An enter event that still arrives while the button is disabled must not bring the state
    // back.
    QApplication::sendEvent(button, &enter);
    EXPECT_FALSE(button->IsHovering());
}

TEST_F(MenuButonuTest, ClickShowsTheMenuUnderItselfAndSendsTheChosenCommand)
{
    ASSERT_EQ(button->SetMenu(kMenuRaporlar, &owner), 0);
    QPoint shownAt;
    bool pressedWhileOpen = false;
    // The timer fires inside the loop of the open popup. What it finds is kept in the locals and
    // checked after the click has returned.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        shownAt = popup->pos();
        pressedWhileOpen = button->IsMenuOpen();
        // An entry carries its command number as object name, and findChild also looks through the
        // submenus.
        QAction* action = popup->findChild<QAction*>(QStringLiteral("32800")); // in "Stok Raporları"
        ASSERT_NE(action, nullptr);
        // trigger does not close the popup, so close has to follow or the click would not return.
        action->trigger();
        popup->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The popup's top left corner lies on the button's bottom left one, both in screen
    // coordinates.
    EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_TRUE(pressedWhileOpen);
    EXPECT_FALSE(button->IsMenuOpen());
    EXPECT_EQ(owner.commands, QList<int>{32800});
}

TEST_F(MenuButonuTest, ClosingTheMenuSendsNothing)
{
    ASSERT_EQ(button->SetMenu(kMenuSatis, &owner), 0);
    QTimer::singleShot(0, [] { QApplication::activePopupWidget()->close(); });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(owner.commands.isEmpty());
}

TEST_F(MenuButonuTest, ADisabledButtonShowsItsCaptionEmbossed)
{
    button->SetColor(CMenuButonu::ForeOut, QColor(0, 0, 255));
    const QImage enabled = button->grab().toImage();
    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    // Text is smoothed, so its pixels only come near its colour.
    const auto shows = [](const QImage& image, const QColor& colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The differences of the three channels are added up. Against pure blue, (40, 40,
                // 255) gives 80 and counts as near, while a grey of 192 gives 447 and does not.
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue()) < 90)
                    return true;
            }
        }
        return false;
    };
    const QPalette& pal = button->palette();
    EXPECT_TRUE(shows(enabled, QColor(0, 0, 255)));
    // The caption's own blue has to be gone, with the palette's dark colour in its place.
    EXPECT_FALSE(shows(disabled, QColor(0, 0, 255)));
    EXPECT_TRUE(shows(disabled, pal.color(QPalette::Dark)));
}

} // namespace
