/*
 * Keeps one screen profile for the whole program and turns it into dialog geometry.
 * FitDialogToScreen reads the profile when called, so a dialog fitted before SetDeviceProfile
 * keeps its old place.
 */
#include "handheld/core/deviceprofile.h"

#include <QWidget>

namespace zd {

namespace {

// Built on the first call, so it is ready even for code that runs during static initialisation.
CDeviceProfile& Profile()
{
    static CDeviceProfile profile;
    return profile;
}

} // namespace

const CDeviceProfile& CurrentDeviceProfile()
{
    return Profile();
}

void SetDeviceProfile(const CDeviceProfile& profile)
{
    Profile() = profile;
}

QRect DialogArea(const CDeviceProfile& profile)
{
    int width = profile.screen.width();
    int height = profile.screen.height();
    int top = 0;
    if (!profile.taskBar.isNull()) {
        width = profile.taskBar.x() + profile.taskBar.width();
        if (profile.taskBar.top() <= 0)
            top = profile.taskBar.y() + profile.taskBar.height();
        else
            height = profile.taskBar.top();
    }
    return QRect(0, top, width, height);
}

QRect FromDialogUnits(int x, int y, int width, int height)
{
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: 9
    // vertical units give 117 / 8 = 14 pixels.
    const auto horizontal = [](int units) { return units * 6 / 4; };
    const auto vertical = [](int units) { return units * 13 / 8; };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

void FitDialogToScreen(QWidget* dialog)
{
    const QRect area = DialogArea(CurrentDeviceProfile());
    dialog->resize(area.size());
    dialog->move(area.topLeft());
}

} // namespace zd
