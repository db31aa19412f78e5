/*
 * Works out whether a database needs a backup reminder and what it says, without running a query
 * or showing a dialog itself. The last backup comes either from the SQL Server query built here or
 * from a time kept in the options, and both paths end in the same text, dd.MM.yyyy or "-".
 * BackupReminder parses that text and builds the message, and BackupReminderAnswer then turns the
 * pressed button into a fixed answer code.
 */
#include "framework/mainwindow/backupcheck.h"

#include "framework/core/readerwriter.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

const QString kSection = QStringLiteral("YEDEK");
const QString kStoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// LastBackupText writes this form and BackupReminder parses it back, so it must also match what
// CONVERT style 104 yields in BackupQueryText, for example 05.03.2024.
const QString kShownFormat = QStringLiteral("dd.MM.yyyy");
// Does not parse as a date, which is how BackupReminder recognises a database that was never
// backed up.
const QString kNone = QStringLiteral("-");

}  // namespace

QString BackupQueryText(const QString& database)
{
    // The outer join keeps a database that has no backup rows: its MAX is null and becomes '-'. A
    // name the server does not list gives no row at all.
    return QStringLiteral("SELECT sdb.Name AS DatabaseName,  COALESCE(CONVERT(VARCHAR(12), "
                          "MAX(bus.backup_finish_date), 104), '-') AS LBT  FROM sys.sysdatabases sdb  "
                          "LEFT OUTER JOIN msdb.dbo.backupset bus ON bus.database_name = sdb.name  "
                          "WHERE sdb.Name = ")
           + QuotedStr(database) + QStringLiteral(" GROUP BY sdb.Name");
}

QString ActiveConnectionQueryText(const QString& database, const QString& programName)
{
    return QStringLiteral("SELECT  COUNT(dbid) as NOC  FROM sys.sysprocesses p  WHERE dbid > 0 AND "
                          "DB_NAME(dbid) = ")
           + QuotedStr(database) + QStringLiteral(" AND program_name = ") + QuotedStr(programName);
}

std::optional<QDateTime> ReadLastBackupTime(TBaseReaderWriter& options, const QString& database)
{
    // An absent entry reads as the empty default, which does not parse and so counts as no backup.
    const QDateTime finished =
        QDateTime::fromString(options.ReadString(kSection, database, QString()), kStoredFormat);
    if (!finished.isValid())
        return std::nullopt;
    return finished;
}

bool WriteLastBackupTime(TBaseReaderWriter& options, const QString& database, const QDateTime& finished)
{
    return options.WriteString(kSection, database, finished.toString(kStoredFormat));
}

QString LastBackupText(const std::optional<QDateTime>& finished)
{
    return finished ? finished->date().toString(kShownFormat) : kNone;
}

std::optional<MessageRequest> BackupReminder(const QString& database, const QString& lastBackup,
                                             const QDate& today, int days, bool showInfo,
                                             const QString& backupProgram)
{
    const QDate last = QDate::fromString(lastBackup, kShownFormat);
    QString status;
    bool warn = true;
    if (!last.isValid()) {
        status = QStringLiteral("HİÇ YEDEK ALINMAMIŞ");
    } else {
        // With days = 7, a backup of 01.03.2024 gives n = 7 on 08.03.2024 and warns; one day
        // earlier n is 6 and a message appears only with showInfo. A backup date after today makes
        // n negative.
        const qint64 n = last.daysTo(today);
        warn = n >= days;
        status = QStringLiteral("EN SON ") + lastBackup + QStringLiteral(" TARİHİNDE YEDEKLENMİŞ\n\n(")
                 + QString::number(n) + QStringLiteral(" GÜNDÜR YEDEK ALINMAMIŞ) ");
    }
    if (!warn && !showInfo)
        return std::nullopt;

    // The order matters, because the index of the pressed button is what BackupReminderAnswer
    // interprets.
    QStringList buttons{QStringLiteral("Şimdi Yedekle")};
    if (!backupProgram.isEmpty())
        buttons << QStringLiteral("Yedek Programını Aç");
    buttons << QStringLiteral("Kapat");
    const QString start = QStringLiteral("Kulladığınız Firmaya Ait\n\n") + database;
    if (warn)
        return StandardMessageRequest(QStringLiteral("Database Yedek Alma Uyarısı"), QStringLiteral("UYARI"),
                                      glyph::kWarning,
                                      start + QStringLiteral(" Veritabanı \r\n \r\n") + status
                                          + QStringLiteral("\r\n\r\nYEDEK ALMANIZ ÖNERİLİR\r \r \r\r\r\n"),
                                      buttons);
    return StandardMessageRequest(QStringLiteral("Database Yedek Bilgisi"), QStringLiteral("BİLGİ"),
                                  glyph::kInformation,
                                  start + QStringLiteral(" Veritabanı enson\r\n \r\n") + lastBackup
                                      + QStringLiteral("\r\n \r\nTarihinde Yedeklenmiş\r\n"),
                                  buttons);
}

int BackupReminderAnswer(const MessageRequest& reminder, int pressed)
{
    // Without a backup program "Kapat" sits at index 1, the place of "Yedek Programını Aç" among
    // three buttons, so it is moved to 2.
    if (reminder.buttons.size() == 2 && pressed == 1)
        return 2;
    return pressed;
}

}  // namespace zd
