/*
 * Writes the stored designs to a text file and brings them back from one. Each direction finishes
 * its risky reading first: BackupDesigns has the whole text before it opens the file, and
 * RestoreDesigns has parsed the whole file before it touches the database.
 */
#include "framework/zdmain/zdmain.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/zdmain/designbackup.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QSaveFile>

namespace zd {

void TzdMainForm::BackupDesigns()
{
    QString fileName;
    if (!SelectSaveFile(fileName, QStringLiteral("dat"), QStringLiteral("Dizayn")))
        return;
    QString text;
    try {
        text = DesignBackupText(*DataMod(), *CreateTableBuilder());
    } catch (const DbError&) {
        return;  // reported by the data module; a partial backup would wipe designs on restore
    }
    // Writes to a temporary file that replaces the chosen one only at commit, so a failed write
    // leaves an older backup of that name intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        ShowErrorBox(QStringLiteral("Dizayn Yedeklenemedi"), fileName + QStringLiteral("\r\n\r\n") + file.errorString());
}

void TzdMainForm::RestoreDesigns()
{
    if (!AskYesNo(QStringLiteral("Danışma"),
                  QStringLiteral("Bu işlem eski dizaynların yenilenmesi içindir.\r\n\r\nEmin misiniz?")))
        return;
    QString fileName;
    if (!SelectOpenFile(fileName, QStringLiteral("dat"), FileFilterText(QStringLiteral("dat"), QStringLiteral("Dizayn"))))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Dizayn Yüklenemedi"), fileName + QStringLiteral("\r\n\r\n") + file.errorString());
        return;
    }
    QStringList statements;
    if (!ParseDesignBackup(QString::fromUtf8(file.readAll()), statements)) {
        ShowErrorBox(QStringLiteral("Dizayn Yüklenemedi"),
                     fileName + QStringLiteral("\r\n\r\nBu dosya bir dizayn yedeği değil; dizaynlar değiştirilmedi."));
        return;
    }
    // A valid backup can hold no statements; then the database is left alone.
    if (statements.isEmpty())
        return;
    try {
        // A database error is shown to the user here and goes no further.
        RestoreDesignBackup(DataMod()->conn(), statements);
    } catch (const DbError& error) {
        ApplicationEventsException(QString::fromUtf8(error.what()));
    }
}

}  // namespace zd
