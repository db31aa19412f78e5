/*
 * Keeps files as rows of a separate attachments database and moves their bytes between that table
 * and the disk. The qualified name from UserBelgeTableName is passed around as belgeTable, and its
 * first part names the database, which on SQLite must be attached before the table is used.
 * OpenAttachments attaches it itself, whereas DeleteAttachments relies on its caller for that. The
 * dataset opened this way feeds the add, save and show functions, which work on its current row.
 * Table and database names are checked before they enter SQL text, since identifiers cannot be
 * bound as parameters.
 */
#include "framework/records/attachments.h"

#include "framework/core/launcher.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/records/sqlnames.h"
#include "platform/db/databasename.h"
#include "platform/db/ownerfile.h"
#include "platform/db/query.h"
#include "platform/text/paths.h"

#include <QFile>
#include <QFileInfo>

namespace zd {
namespace {

const QString kTable = QStringLiteral("TBLEKLIBELGELER");

// The part before the first dot: X1BELGELER.dbo.TBLEKLIBELGELER gives X1BELGELER, and so does the
// two-part SQLite form.
QString BelgeDatabaseOf(const QString& belgeTable) { return belgeTable.section(u'.', 0, 0); }

// A file name takes at most 255 bytes here, while a name stored on Windows counts its
// characters: a long Turkish name is shortened before its extension.
QString FitFileName(const QString& name)
{
    // Counted in UTF-8: 200 letters like "ş" take 400 bytes and do not fit, although the name has
    // only 200 characters.
    constexpr qsizetype kMaxBytes = 255;
    if (name.toUtf8().size() <= kMaxBytes) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // An ending counts as the extension only up to 16 characters with its dot, and not when the
    // dot comes first. That keeps it far below the limit, so the loop can always reach a fitting
    // name.
    const QString suffix = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    QString base = name.left(name.size() - suffix.size());
    // The size is measured again after each cut because characters differ in bytes. A surrogate
    // pair is removed whole; half of one would not be valid text.
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > kMaxBytes)
        base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
    return base + suffix;
}

void WriteFailed(const QString& fileName, const QString& reason)
{
    ShowErrorBox(QStringLiteral("Dosya Yazılamadı"), fileName + QStringLiteral("\r\n") + reason);
}

}  // namespace

QString UserBelgeTableName(const TBaseTable& builder, const QString& periodDatabase)
{
    ValidateDatabaseName(periodDatabase);
    return builder.OtherDatabaseTable(periodDatabase + QStringLiteral("BELGELER"), kTable);
}

bool AttachBelgeDatabase(TBaseDataModule& dataModule, const QString& belgeTable)
{
    CheckSqlName(belgeTable);
    return AttachOtherDatabase(dataModule, BelgeDatabaseOf(belgeTable));
}

bool AttachOtherDatabase(TBaseDataModule& dataModule, const QString& name)
{
    ValidateDatabaseName(name);
    // The server type is known once the connection is open.
    dataModule.conn().Open();
    if (dataModule.ServerType() != ssSQLite) return true;
    // SQLite's own schema names would read the period database's own tables.
    for (const char* schema : {"main", "temp"})
        if (name.compare(QLatin1String(schema), Qt::CaseInsensitive) == 0)
            throw DbError(QStringLiteral("\"%1\" SQLite'ın kendi şema adıdır, veritabanı adı olarak kullanılamaz").arg(name));
    Connection& conn = dataModule.conn();
    // Column 1 of the result is the schema name. SQLite compares these names without regard to
    // case, and attaching a second time under a name in use would fail.
    for (const QVariantList& row : conn.Fetch(QStringLiteral("PRAGMA database_list")).rows)
        if (row.value(1).toString().compare(name, Qt::CaseInsensitive) == 0) return true;
    const QString file = SqliteDatabaseFile(name);
    // ATTACH would create an empty file where the administration program made none.
    if (!QFileInfo::exists(file)) return false;
    // The path is a value and can be bound, so quotes or spaces in it do no harm; the schema name
    // has to be part of the text.
    conn.Execute(QStringLiteral("ATTACH DATABASE :FILE AS ") + name, {{QStringLiteral("FILE"), file}});
    return true;
}

void OpenAttachments(TBaseDataModule& dataModule, const TBaseTable& builder, const QString& belgeTable, int module,
                     int kartNo, TQuery& query)
{
    if (!AttachBelgeDatabase(dataModule, belgeTable))
        throw DbError(QStringLiteral("Ekli belgeler veritabanı bulunamadı: %1").arg(BelgeDatabaseOf(belgeTable)));
    query.SetKeyFields(QStringLiteral("ID"));
    // Both numbers are captured by value, because the handler stays with the query after this
    // function has returned.
    query.OnNewRecord = [module, kartNo](TDataSet& q) {
        q.FieldByName(QStringLiteral("MODULID")).SetValue(module);
        q.FieldByName(QStringLiteral("KARTNO")).SetValue(kartNo);
    };
    // The first arg fills %1 and %2 together; each later one takes the lowest marker left, so
    // module becomes %3 and kartNo %4.
    dataModule.openQuery(QStringLiteral("Select * from %1 %2 WHERE MODULID = %3 AND KARTNO = %4")
                             .arg(belgeTable, builder.WithIndex(QStringLiteral("TBLEKLIBELGELER_MODULIDKARTNO")))
                             .arg(module)
                             .arg(kartNo),
                         &query);
}

void DeleteAttachments(Connection& connection, const QString& belgeTable, int module, int kartNo)
{
    CheckSqlName(belgeTable);
    connection.Execute(
        QStringLiteral("DELETE FROM %1 WHERE MODULID = %2 AND KARTNO = %3").arg(belgeTable).arg(module).arg(kartNo));
}

bool AddAttachmentFile(TDataSet& attachments, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Dosya Okunamadı"), fileName + QStringLiteral("\r\n") + file.errorString());
        return false;
    }
    // The file is in memory before the row is touched, so a file that cannot be opened leaves the
    // dataset unchanged.
    const QByteArray bytes = file.readAll();
    // On an empty dataset the new row gets MODULID and KARTNO from the handler set in
    // OpenAttachments; otherwise the current attachment is overwritten.
    attachments.Edit();
    attachments.FieldByName(QStringLiteral("DOSYAADI")).SetValue(QFileInfo(fileName).fileName());
    attachments.FieldByName(QStringLiteral("BELGE")).SetValue(bytes);
    attachments.Post();
    return true;
}

bool SaveAttachmentFile(const TDataSet& attachments, const QString& fileName)
{
    if (WriteOwnerOnlyFile(fileName, attachments.FieldByName(QStringLiteral("BELGE")).AsBytes(), false)) return true;
    WriteFailed(fileName, QFile(fileName).errorString());
    return false;
}

QString ShowAttachment(const TDataSet& attachments)
{
    const QString folder = GetTempDir();
    if (folder.isEmpty()) {
        WriteFailed(QStringLiteral("Geçici klasör"), QStringLiteral("Geçici klasör oluşturulamadı"));
        return QString();
    }
    // A stored name is outside input: only its cleaned last part names the file.
    const QString fileName =
        folder + u'/' + FitFileName(CleanFileName(attachments.FieldByName(QStringLiteral("DOSYAADI")).AsString()));
    if (!SaveAttachmentFile(attachments, fileName)) return QString();
    // The file is left in place, since the program that opens it may still be reading after this
    // returns.
    CurrentLauncher().openFile(fileName);
    return fileName;
}

void AttachmentButtonClick(int button, TDataSet* attachments, const TAttachmentFileDialogs& dialogs)
{
    if (!attachments || !attachments->Active()) return;
    QString fileName;
    switch (button) {
    case 0:
        // A dialog function that was not supplied acts like a cancelled dialog. The result is not
        // needed, as AddAttachmentFile shows its own error.
        if (dialogs.selectOpenFile && dialogs.selectOpenFile(fileName)) AddAttachmentFile(*attachments, fileName);
        break;
    case 1:
        if (!attachments->IsEmpty()) ShowAttachment(*attachments);
        break;
    case 2: {
        if (attachments->IsEmpty()) break;
        // Taken from the stored name and without the dot: "scan.v2.pdf" offers "pdf" to the save
        // dialog.
        const QString extension = QFileInfo(attachments->FieldByName(QStringLiteral("DOSYAADI")).AsString()).suffix();
        if (dialogs.selectSaveFile && dialogs.selectSaveFile(fileName, extension))
            SaveAttachmentFile(*attachments, fileName);
        break;
    }
    default:
        break;
    }
}

}  // namespace zd
