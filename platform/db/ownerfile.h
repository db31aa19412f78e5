#pragma once

#include <QByteArray>
#include <QString>

namespace zd {

// Writes (or appends to) a file that only its owner may read: dumps of failing SQL and
// traces hold customer data. An existing file is narrowed to owner-only too.
bool WriteOwnerOnlyFile(const QString& fileName, const QByteArray& data, bool append);

}  // namespace zd
