/*
 * Remembers a folder's permissions, restricts them, and puts them back on destruction; whether
 * writing is really refused is found out by trying to create a file.
 */
#include "testsupport/unwritablefolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

UnwritableFolder::UnwritableFolder(const QString& folder)
    : m_folder(folder), m_permissions(QFile::permissions(folder))
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (geteuid() == 0)
        m_droppedRoot = seteuid(kNobody) == 0;
}

UnwritableFolder::~UnwritableFolder()
{
    // Root must come back first, since nobody may not change the permissions of a folder it does
    // not own.
    if (m_droppedRoot)
        (void)seteuid(0);
    QFile::setPermissions(m_folder, m_permissions);
}

bool UnwritableFolder::Active() const
{
    QTemporaryFile probe(m_folder + QStringLiteral("/probe"));
    return !probe.open();
}
