#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

struct DataFileTable;

// The tables of the online server's file: those of the handheld data file that the handheld
// writes or reads there, each followed by the columns its statements write beyond the data
// file's own, and ONLINEALINAN, the key of every record received (ANAHTAR, unique), so that a
// record sent again after a lost reply is found and not stored twice.
const QList<DataFileTable>& OnlineServerTableDefinitions();
const QStringList& OnlineServerTables();
bool IsOnlineServerTable(const QString& name); // ASCII case ignored

// "Online/Online.lum" in the folder, both names found without regard to case.
QString OnlineServerFilePath(const QString& folder);

// Creates the file (owner-only) when it is missing and adds the tables and columns an older
// file lacks, all in one transaction. Throws DataFileError.
void EnsureOnlineServerFile(const QString& folder);

} // namespace zd
