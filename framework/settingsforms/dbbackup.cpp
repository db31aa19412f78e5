/*
 * Makes a full backup of one database and builds the SQL texts and file name that go with it.
 * BackupDatabase opens its own connection and branches on the driver: SQLite is copied page by
 * page into a temporary file that is then renamed, while SQL Server gets a single statement and
 * writes the file itself. Failures from either path come back as false with a text in error, which
 * must point to a string.
 */
#include "framework/settingsforms/dbbackup.h"

#include "platform/db/ownerfile.h"
#include "platform/text/sqltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace zd {

namespace {

// Pages copied between two progress reports. A database of 1000 pages takes four steps and reports
// 256, 512, 768 and 1000.
constexpr int kPagesPerStep = 256;

QString SqliteError(sqlite3* db)
{
    // SQLite leaves the handle null when it cannot allocate it, so there is no connection to ask
    // for a message.
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "bellek yetersiz");
}

bool CopySqlite(sqlite3* source, const QString& temporary, const BackupProgress& progress, QString* error)
{
    sqlite3* target = nullptr;
    const QByteArray path = QFile::encodeName(temporary);
    // Opened without the create flag, so the file must exist already; BackupSqlite creates it
    // first, with its restricted access.
    if (sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = SqliteError(target);
        // A failed open can still leave a handle that has to be released; closing a null one does
        // nothing.
        sqlite3_close(target);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        *error = SqliteError(target);
        sqlite3_close(target);
        return false;
    }
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            // With 1000 pages in all and 744 remaining this reports 256 of 1000.
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        // Another connection holds a lock. The copy is still valid, so the step is repeated after
        // a short pause.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Has to come before the error code is read and the target closed: finishing releases the
    // backup and leaves its outcome on the target connection.
    sqlite3_backup_finish(backup);
    const bool done = rc == SQLITE_DONE && sqlite3_errcode(target) == SQLITE_OK;
    if (!done)
        *error = SqliteError(target);
    // A failed close is reported only after a good copy, so that it does not replace an earlier
    // error.
    if (sqlite3_close(target) != SQLITE_OK && done) {
        *error = QStringLiteral("Yedek dosyası kapatılamadı");
        return false;
    }
    return done;
}

bool BackupSqlite(Connection& connection, const QString& fileName, const BackupProgress& progress, QString* error)
{
    const QString temporary = fileName + QStringLiteral(".yedek");
    // Removes what an interrupted backup may have left under this name.
    QFile::remove(temporary);
    if (!WriteOwnerOnlyFile(temporary, QByteArray(), false)) {
        *error = QStringLiteral("Yedek dizinine yazılamıyor: %1").arg(QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()));
        return false;
    }
    QString reason;
    bool ok = CopySqlite(connection.SqliteHandle(), temporary, progress, &reason);
    // One rename, so a file of the same name stays whole until the new one is.
    ok = ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(fileName).constData()) == 0;
    if (!ok) {
        // The partial file is not kept. An empty reason means the copy itself worked and the
        // rename failed, hence the other text.
        QFile::remove(temporary);
        *error = QStringLiteral("Yedek alınamadı: %1").arg(reason.isEmpty() ? QStringLiteral("dosya yerine konamadı") : reason);
    }
    return ok;
}

}  // namespace

QString BackupFileName(const QString& folder, const QString& database, const QDateTime& at)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    // Folder C:/Yedek and database FIRMA give C:/Yedek/FIRMA_ and the time in 24-hour form. Two
    // backups within the same minute get the same name.
    return path + database + u'_' + at.toString(QStringLiteral("dd_MM_yyyy_HH_mm")) + QStringLiteral(".BAK");
}

QString SqlServerBackupText(const QString& database, const QString& fileName)
{
    QString name = database;
    // A closing bracket would end the identifier early, so it is doubled: A]B becomes [A]]B].
    name.replace(u']', QStringLiteral("]]"));
    return QStringLiteral("BACKUP DATABASE [") + name + QStringLiteral("] TO DISK = ") + QuotedStr(fileName)
         + QStringLiteral(" WITH FORMAT");
}

QString ActiveUsersQueryText(const QString& database)
{
    return QStringLiteral("SELECT  loginame as LN, hostname AS HN, status AS ST, program_name AS PN  FROM sys.sysprocesses p "
                          " WHERE dbid > 0 AND DB_NAME(dbid) = ")
         + QuotedStr(database) + QStringLiteral(" GROUP BY loginame, hostname, status, program_name");
}

bool BackupDatabase(const ConnectionSettings& settings, const QString& database, const QString& fileName,
                    const BackupProgress& progress, QString* error)
{
    // Exceptions end here and become an error text; the backup dialog runs this as a thread body,
    // where one that escaped would end the program.
    try {
        Connection connection;
        connection.Settings() = settings;
        connection.Open();
        if (settings.driver == DbDriver::SQLite)
            return BackupSqlite(connection, fileName, progress, error);
        // The statement below blocks until the server is done and reports no pages, so the total
        // stays unknown.
        if (progress)
            progress(0, 0);
        connection.Execute(SqlServerBackupText(database, fileName));
        return true;
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
        return false;
    }
}

}  // namespace zd
