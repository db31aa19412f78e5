#pragma once

#include <QString>

#include <atomic>

namespace zd {

// A handheld as this machine sees it: a folder (the device's mount point or a folder the
// synchronisation keeps in step with it). Device paths use "/" and lie below the folder.
class TDeviceFolder {
public:
    explicit TDeviceFolder(QString root);
    virtual ~TDeviceFolder() = default;

    const QString& Root() const { return m_root; }
    // The file of this machine the device path names; empty when the path would leave the
    // folder ("..", or a path that is empty once cleaned).
    QString LocalPath(const QString& devicePath) const;
    // Why the device cannot take a copy now; empty when it can.
    virtual QString CheckReady() const;
    // Called on the copy thread before each chunk is written, with the bytes copied so far;
    // false fails the copy. cancelled turns true when the copy has been given up.
    virtual bool BeforeChunk(qint64 copied, const std::atomic_bool& cancelled);

private:
    QString m_root;
};

// The folder of the handheld program and its data file on the device: the device's root
// folder ("/Flash Disk", "/Storage Card/") and the edition's folder name below it.
QString DeviceProgramFolder(const QString& root, const QString& folderName);

}  // namespace zd
