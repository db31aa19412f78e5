#pragma once

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace zd {

// The backup file of the database taken at that moment: the folder with a separator added,
// the database name, "_", day_month_year_hour_minute and ".BAK". An empty folder gives the
// name alone (the server's default folder).
QString BackupFileName(const QString& folder, const QString& database, const QDateTime& at);

// SQL Server: the full backup with the database as a bracketed identifier and the file as
// a literal; WITH FORMAT overwrites a file of that name on the server.
QString SqlServerBackupText(const QString& database, const QString& fileName);
// SQL Server: one row per login, machine, status and program connected to the database.
QString ActiveUsersQueryText(const QString& database);

// Pages copied so far and of all; total 0 while it is not known.
using BackupProgress = std::function<void(int done, int total)>;

// Backs up the database of the settings into fileName on a connection of its own (so it may
// run on any thread). SQLite: a consistent copy through the backup API written to a
// temporary name beside the target, owner-only, and renamed over an older file only when
// complete; SQL Server: the BACKUP statement. False and the Turkish reason on failure, the
// older file then as it was.
bool BackupDatabase(const ConnectionSettings& settings, const QString& database, const QString& fileName,
                    const BackupProgress& progress, QString* error);

}  // namespace zd
