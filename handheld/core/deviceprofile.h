#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zd {

// The screen the handheld dialogs are laid out for.
struct CDeviceProfile {
    QSize screen{240, 320}; // the full screen without the system bars
    QRect taskBar;          // the task bar, or a null rectangle when there is none
};

// The profile in use (240 × 320 without task bar unless set).
const CDeviceProfile& CurrentDeviceProfile();
void SetDeviceProfile(const CDeviceProfile& profile);

// Where a dialog goes: over the screen, below a task bar at the top or above one at the bottom.
QRect DialogArea(const CDeviceProfile& profile);

// A rectangle of a dialog template in pixels: 6 × 13 pixels for 4 × 8 dialog units, so
// 160 units are the 240-pixel width.
QRect FromDialogUnits(int x, int y, int width, int height);

// Sizes and places the dialog over DialogArea of the current profile.
void FitDialogToScreen(QWidget* dialog);

} // namespace zd
