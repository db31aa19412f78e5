#pragma once

#include <QString>

class QWidget;

namespace zd {

class TDeviceFolder;

enum class DeviceCopyDirection { ToDevice, FromDevice };

struct DeviceCopyOptions {
    int stallTimeoutMs = 5000;  // fails when no byte moved for this long
    QWidget* progressParent = nullptr;
};

// Copies between a desktop file and a device file off the calling thread, under the
// progress window, while the caller's events keep running. The target is written under a
// temporary name beside it and renamed at the end, so a failed copy leaves the old target
// as it was. Missing folders of the target are made. False with the reason on failure.
bool CopyDeviceFile(TDeviceFolder& device, DeviceCopyDirection direction, const QString& devicePath,
                    const QString& desktopFile, QString* error, const DeviceCopyOptions& options = {});

}  // namespace zd
