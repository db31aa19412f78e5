#pragma once

#include <QFileDevice>
#include <QString>

// Makes a folder unwritable for a scope: its write permissions are taken away and, when
// the tests run as root (who writes anyway), the effective user is nobody until the end.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // False when the folder could still be written (nothing to test then).
    bool Active() const;

private:
    QString m_folder;
    QFileDevice::Permissions m_permissions;
    bool m_droppedRoot = false;
};
