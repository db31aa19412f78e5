/*
 * Copies single files between desktop and handheld; both directions run through one helper that
 * gets the device, copies and reports a failure. The device comes from a factory in a shared
 * binding and is made anew for each copy. BindDeviceTransferAtLoad only stores a hook; the factory
 * is set when that hook runs, and without a factory a copy fails as not connected.
 */
#include "framework/operations/terminalcopy.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "platform/device/devicecopy.h"
#include "platform/device/devicefolder.h"

namespace zd {

namespace {

bool Copy(DeviceCopyDirection direction, const QString& deviceFile, const QString& desktopFile)
{
    // Stays the logged reason when there is no factory or it gives no device; CopyDeviceFile gets
    // its address to report a reason of its own.
    QString reason = QStringLiteral("Cihaz bağlanmamış");
    std::unique_ptr<TDeviceFolder> device = DeviceTransfer().device ? DeviceTransfer().device() : nullptr;
    DeviceCopyOptions options;
    options.progressParent = MainForm();
    if (device && CopyDeviceFile(*device, direction, deviceFile, desktopFile, &reason, options))
        return true;
    ProgramLog().Add(QStringLiteral("Hata: "), reason);
    ShowErrorBox(QStringLiteral("Bağlantı Hatası"),
                 QStringLiteral("Terminal Bağlantısında Hata Var\r\n\r\nKontrol Edip Tekrar Deneyin\r\n\r\n"));
    return false;
}

}  // namespace

DeviceTransferBinding& DeviceTransfer()
{
    // Built on first use and shared afterwards, so a factory set through the reference serves
    // later copies.
    static DeviceTransferBinding binding;
    return binding;
}

bool CopyFileToTerminal(const QString& deviceFile, const QString& desktopFile)
{
    return Copy(DeviceCopyDirection::ToDevice, deviceFile, desktopFile);
}

bool CopyFileFromTerminal(const QString& deviceFile, const QString& desktopFile)
{
    return Copy(DeviceCopyDirection::FromDevice, deviceFile, desktopFile);
}

void BindDeviceTransferAtLoad()
{
    LoadHooks().bindDeviceTransfer = [] {
        // Read at every copy, so a changed setting takes effect at once.
        DeviceTransfer().device = [] {
            TAppOptions* options = App().options;
            const QString folder = options ? options->ReaderWriter()->ReadString(QStringLiteral("Terminal"),
                                                                                 QStringLiteral("CIHAZDIZINI"), QString())
                                           : QString();
            return std::make_unique<TDeviceFolder>(folder);
        };
    };
}

}  // namespace zd
