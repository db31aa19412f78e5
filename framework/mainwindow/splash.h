#pragma once

#include "framework/mainwindow/clocktimer.h"

#include <QStringList>
#include <QWidget>

class QLabel;

namespace zd {

// The start-up window: one message per step of the program's start, then it frees
// itself 3000 ms after the last one.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);

    // Shows the next message and lets pending window messages run; after the last
    // message the close timer starts.
    void Step();

    const QStringList& Messages() const { return FStrs; }
    QString MessageText() const;
    ClockTimer& CloseTimer() { return FCloseTimer; }

private:
    void CloseTimerTimer();

    int FStep = 0;
    QStringList FStrs;
    QLabel* FImage;
    QLabel* FLabel;
    ClockTimer FCloseTimer;
};

}  // namespace zd
