/*
 * Drives the splash window and the clock timer with a clock that is set by hand, so delays are
 * checked to the millisecond without waiting. In the timed tests a moment passes in two calls:
 * SetFixed moves the clock, then Check lets the timer compare against it. The splash needs a
 * third, RunDeferredDeletes, before its disappearance can be seen.
 */
#include "mainwindowfixture.h"

#include "framework/mainwindow/splash.h"
#include "framework/messages/xmlinifile.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QPointer>

namespace {

class SplashTest : public MainWindowTest {};

void RunDeferredDeletes()
{
    // No event loop runs in these tests, so an object released with deleteLater would stay alive.
    // A null receiver delivers the pending deletions of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SplashTest, ShowsItsFourTextsAndClosesThreeSecondsAfterTheLast)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0, 0));
    zd::Clock::SetFixed(start);
    // QPointer becomes null when the splash is destroyed, which is how the test sees that the
    // window has gone.
    QPointer<zd::TsplashForm> splash = new zd::TsplashForm;
    EXPECT_EQ(splash->size(), QSize(512, 256));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->MessageText().isEmpty());
    splash->show();

    const QStringList expected{QStringLiteral("Program Başlatılıyor"), QStringLiteral("Anaform Oluşturuluyor"),
                               QStringLiteral("Kullanıcı Bilgileri Alınıyor"),
                               QStringLiteral("Küçük Resimler Yükleniyor")};
    QStringList shown;
    for (int i = 0; i < expected.size(); ++i) {
        // Checked before each of the four steps, so only the fourth may start the timer.
        EXPECT_FALSE(splash->CloseTimer().Enabled()) << "before the last step";
        splash->Step();
        shown << splash->MessageText();
        if (i == 1)
            SaveScreenshot(*splash, QStringLiteral("splash"));
    }
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(splash->CloseTimer().Enabled());
    EXPECT_EQ(splash->CloseTimer().Interval(), 3000);

    struct Tick {
        int msAfterLastStep;
        bool gone;
    };
    // The clock stands at start during all the steps, so these offsets count from the last one: at
    // 2999 ms the window must still exist, at 3000 ms it must be gone.
    const Tick ticks[] = {{0, false}, {2999, false}, {3000, true}};
    for (const Tick& t : ticks) {
        zd::Clock::SetFixed(start.addMSecs(t.msAfterLastStep));
        splash->CloseTimer().Check();
        RunDeferredDeletes();
        EXPECT_EQ(splash.isNull(), t.gone) << t.msAfterLastStep;
        // Another round would call CloseTimer through a null pointer.
        if (splash.isNull())
            break;
    }
}

TEST_F(SplashTest, TextsComeFromTheLanguageFile)
{
    zd::TXMLConfig strings;
    auto form = MakeForm();
    const QString file = pathInProgramFolder(QStringLiteral("LANG/en.lng"));
    QDir().mkpath(pathInProgramFolder(QStringLiteral("LANG")));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Only PROGRAMSTART is given, so the second message must keep its built-in text.
    out.write("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n<Zandrel><STRINGS>"
              "<PROGRAMSTART Text=\"Starting\"/></STRINGS></Zandrel>\n");
    out.close();
    form->SetLanguageFile(file);
    zd::TsplashForm splash;
    EXPECT_EQ(splash.Messages().value(0), QStringLiteral("Starting"));
    EXPECT_EQ(splash.Messages().value(1), QStringLiteral("Anaform Oluşturuluyor"));
}

TEST(ClockTimerTest, FiresEveryIntervalOfTheClockWhileEnabled)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0, 0));
    zd::Clock::SetFixed(start);
    zd::ClockTimer timer(1000);
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    timer.Check();
    EXPECT_EQ(fired, 0) << "off";
    timer.SetEnabled(true);
    struct Tick {
        int ms;
        int fired;
    };
    // After firing at 1000 the next turn is due at 2000, so 1500 adds nothing.
    const Tick ticks[] = {{999, 0}, {1000, 1}, {1500, 1}, {2000, 2}};
    for (const Tick& t : ticks) {
        zd::Clock::SetFixed(start.addMSecs(t.ms));
        timer.Check();
        EXPECT_EQ(fired, t.fired) << t.ms;
    }
    timer.SetEnabled(false);
    zd::Clock::SetFixed(start.addMSecs(5000));
    timer.Check();
    EXPECT_EQ(fired, 2);
    zd::Clock::SetFixed(QDateTime());
}

}  // namespace
