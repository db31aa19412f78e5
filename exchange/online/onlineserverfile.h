#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// The tables of the online server's file, defined by the handheld data file's definition.
const QStringList& OnlineServerTables();
bool IsOnlineServerTable(const QString& name); // ASCII case ignored

// "Online/Online.lum" in the folder, both names found without regard to case.
QString OnlineServerFilePath(const QString& folder);

// Creates the file (owner-only) when it is missing and adds the tables and columns an older
// file lacks, all in one transaction, then the print queue ONLINEYAZDIR. Throws DataFileError.
void EnsureOnlineServerFile(const QString& folder);

} // namespace zd
