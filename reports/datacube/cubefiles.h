#pragma once

#include <QByteArray>
#include <QString>

namespace zd {

// The pivot layout file beside a cube's query file: the same name with the extension ".zdg".
QString CubeLayoutFileName(const QString& sqlFile);

// Writes the query text and the layout as a cube pair. Both go to temporary files beside
// their targets first and are renamed over the old ones only when both were written whole,
// so a failed save leaves the old pair as it was. False with the reason otherwise.
bool SaveCubeFiles(const QString& sqlFile, const QByteArray& sqlText, const QByteArray& layout, QString* error);

}  // namespace zd
