#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zd {

// Lines of a text file for outside programs and devices: cp1254, CR LF after every line
// (the last too), no byte-order mark.
QByteArray TextLinesBytes(const QStringList& lines);

// Writes the lines owner-only through a temporary file beside the target that replaces
// it at the end, so that a failing write leaves an existing file whole. False with the
// reason in error.
bool WriteTextLines(const QString& fileName, const QStringList& lines, QString* error);

}  // namespace zd
