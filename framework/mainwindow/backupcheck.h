#pragma once

#include "framework/messages/presenter.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace zd {

class TBaseReaderWriter;

// SQL Server: the date of the last finished backup of the database as dd.mm.yyyy, or "-"
// (column LBT).
QString BackupQueryText(const QString& database);
// SQL Server: the connections of the program on the database (column NOC).
QString ActiveConnectionQueryText(const QString& database, const QString& programName);

// SQLite keeps no backup history: the backup writes the finish time of the last backup
// of each database into the options, section [YEDEK], key the database name, as
// "yyyy-MM-dd HH:mm:ss".
std::optional<QDateTime> ReadLastBackupTime(TBaseReaderWriter& options, const QString& database);
bool WriteLastBackupTime(TBaseReaderWriter& options, const QString& database, const QDateTime& finished);
// The last backup as the reminder shows it: dd.mm.yyyy, or "-" for none.
QString LastBackupText(const std::optional<QDateTime>& finished);

// The reminder for a database whose last backup is lastBackup (dd.mm.yyyy or "-"): a
// warning when none was taken or the last one is at least `days` old, the information
// when showInfo is set, else nothing. Buttons "Şimdi Yedekle", ("Yedek Programını Aç"
// when a backup program is given), "Kapat".
std::optional<MessageRequest> BackupReminder(const QString& database, const QString& lastBackup,
                                             const QDate& today, int days, bool showInfo,
                                             const QString& backupProgram);

// The reminder's answer from the pressed button: 0 "Şimdi Yedekle", 1 "Yedek Programını
// Aç", 2 "Kapat" (also the second of two buttons).
int BackupReminderAnswer(const MessageRequest& reminder, int pressed);

}  // namespace zd
