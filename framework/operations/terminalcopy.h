#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace zd {

class TDeviceFolder;

// The handheld the copies go to: bound at program load to the folder of the setting
// [Terminal] CIHAZDIZINI; tests put a device of their own in its place.
struct DeviceTransferBinding {
    std::function<std::unique_ptr<TDeviceFolder>()> device;
};
DeviceTransferBinding& DeviceTransfer();

// Copy a desktop file to a device path ("/Flash Disk/ZANDREL/ZANDREL.LUM") and back under
// the progress window. A failure shows "Bağlantı Hatası", is logged with its reason and
// answers false.
bool CopyFileToTerminal(const QString& deviceFile, const QString& desktopFile);
bool CopyFileFromTerminal(const QString& deviceFile, const QString& desktopFile);

// Puts the binding above into LoadHooks().bindDeviceTransfer, before the program loads.
void BindDeviceTransferAtLoad();

}  // namespace zd
