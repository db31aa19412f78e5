/*
 * Shows a frameless start-up window whose text moves on with each call of Step. The messages are
 * fetched once in the constructor, and FStep counts the calls. When the last message is shown, the
 * close timer starts, and its tick schedules the window's deletion.
 */
#include "framework/mainwindow/splash.h"

#include "framework/core/appservices.h"
#include "framework/messages/xmlinifile.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zd {

TsplashForm::TsplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      FImage(new QLabel(this)),
      FLabel(new QLabel(this)),
      FCloseTimer(3000, this)
{
    setObjectName(QStringLiteral("splashForm"));
    setFixedSize(512, 256);
    FImage->setObjectName(QStringLiteral("Image1"));
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setText(App().applicationTitle);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(40);
    titleFont.setBold(true);
    FImage->setFont(titleFont);
    FLabel->setObjectName(QStringLiteral("Label1"));
    FLabel->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(16);
    labelFont.setBold(true);
    FLabel->setFont(labelFont);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FImage, 1);
    layout->addWidget(FLabel);
    // Centres the window in the screen area left free by task bars; without a screen it stays
    // where it is.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FStrs << LanguageText(QStringLiteral("PROGRAMSTART")) << LanguageText(QStringLiteral("ANAFORMOLUSUYOR"))
          << LanguageText(QStringLiteral("KULLANICIOKUNUYOR")) << LanguageText(QStringLiteral("KUCUKRESIMLEROKUNUYOR"));
    FCloseTimer.OnTimer = [this] { CloseTimerTimer(); };
}

void TsplashForm::Step()
{
    // Further calls keep the last message on display.
    if (FStep < FStrs.size())
        FLabel->setText(FStrs[FStep]);
    // The start-up code is still running between steps, so without this the new text might not be
    // painted.
    QApplication::processEvents();
    ++FStep;
    // With four messages the fourth call raises FStep to 4 and starts the timer; the Enabled check
    // keeps later calls from starting it again.
    if (FStep >= FStrs.size() && !FCloseTimer.Enabled())
        FCloseTimer.SetEnabled(true);
}

QString TsplashForm::MessageText() const
{
    return FLabel->text();
}

void TsplashForm::CloseTimerTimer()
{
    FCloseTimer.SetEnabled(false);
    // Deletion waits for the event loop because this runs inside the callback of FCloseTimer, a
    // member of the window. The window must therefore have been created with new.
    deleteLater();
}

}  // namespace zd
