#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zd {

// Exports hold customer data: every file is the owner's alone, also one that existed.
bool WriteOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error);

// A zip archive built in memory (libzip); entries in order, the first stored
// uncompressed when storeFirst (the "mimetype" of OpenDocument files). Empty on failure.
QByteArray ZipArchive(const QList<QPair<QString, QByteArray>>& entries, bool storeFirst, QString* error);

}  // namespace zd
