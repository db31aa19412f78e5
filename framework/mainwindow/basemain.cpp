/*
 * Adds skin selection, the backup reminder, connection counting and access to the audit log to the
 * shared main window. A click in the skin gallery stores the caption in the options and applies
 * the skin by its number, while SelectSkin goes the other way, from a stored caption to a gallery
 * item. The two database checks branch on the server type: SQLite is answered from the options or
 * from Qt's own connections, other servers through the data module's shared temporary query.
 */
#include "framework/mainwindow/basemain.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/data/basedatamod.h"
#include "framework/data/dm.h"
#include "framework/mainwindow/backupcheck.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/mainwindow/skintable.h"
#include "framework/messages/presenter.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "platform/text/turkish.h"

#include <QAction>
#include <QFileInfo>
#include <QSqlDatabase>

namespace zd {

namespace {

// The open connections of this program on the SQLite file of the database.
int SqliteConnectionCount(const QString& database)
{
    QString file;
    try {
        // Made absolute so that a connection opened with a relative path still compares equal to
        // the database's file.
        file = QFileInfo(SqliteDatabaseFile(database)).absoluteFilePath();
    } catch (const std::exception&) {
        // A database whose file cannot be determined counts as having no connections, so callers
        // see no exception.
        return 0;
    }
    int count = 0;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection, which would distort the count.
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE")
            && QFileInfo(db.databaseName()).absoluteFilePath() == file)
            ++count;
    }
    return count;
}

}  // namespace

TBaseMainForm::TBaseMainForm(QWidget* parent)
    : TCommonMainForm(parent), FSkinGallery(new TRibbonGallery(this))
{
    FSkinGallery->setObjectName(QStringLiteral("SkinGallery"));
    // The descendant puts it into its ribbon.
    FSkinGallery->hide();
}

void TBaseMainForm::ApplySkinByIndex(int n)
{
    // A number outside the skin table yields null, and the current skin stays.
    if (const SkinEntry* skin = SkinByNumber(n))
        ApplySkin(skin->name);
}

void TBaseMainForm::BuildSkinGallery(TRibbonGallery& gallery, const TImageList* smallImages,
                                     const TImageList* largeImages)
{
    gallery.BeginUpdate();
    gallery.Clear();
    // Runs on across the groups, unlike the pictures, which are looked up by skin number. If the
    // first group held skins 5 and 3 and the second skin 8, the image indexes would be 0, 1, 2 and
    // the icons 5, 3, 8.
    int imageIndex = 0;
    for (const SkinGroup& group : SkinGalleryGroups()) {
        const int g = gallery.AddGroup(group.caption);
        for (const int number : group.numbers) {
            TRibbonGallery::Item item;
            // Each number in a gallery group must exist in the skin table, since the entry is used
            // without a null test.
            item.caption = SkinByNumber(number)->caption;
            item.tag = number;
            item.imageIndex = imageIndex++;
            if (smallImages)
                item.glyph = smallImages->Icon(number);
            if (largeImages)
                item.largeGlyph = largeImages->Icon(number);
            gallery.AddItem(g, item);
        }
    }
    // The handler holds this form, so the gallery must not deliver clicks after the form is gone.
    gallery.OnItemClick = [this](const TRibbonGallery::Item& item) { SkinGalleryItemClick(item); };
    gallery.EndUpdate();
}

void TBaseMainForm::SkinGalleryItemClick(const TRibbonGallery::Item& item)
{
    // The caption is stored, not the number or the table's name, because SelectSkin finds the item
    // again by caption.
    Options().SetSkinName(item.caption);
    ApplySkinByIndex(item.tag);
}

void TBaseMainForm::SelectSkin(TRibbonGallery& gallery, const QString& name)
{
    // Works in two passes: the caption is turned into a skin number, then the first item with that
    // number is selected. When no caption matches, the number stays 0, and a gallery without an
    // item 0 keeps its selection.
    const QList<TRibbonGallery::Group>& groups = gallery.Groups();
    int tag = 0;
    bool found = false;
    for (const TRibbonGallery::Group& group : groups) {
        for (const TRibbonGallery::Item& item : group.items) {
            // The found flag keeps the first match, since the loops run on over the remaining
            // items.
            if (!found && TurkishSameText(item.caption, name)) {
                tag = item.tag;
                found = true;
            }
        }
    }
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g].items.size(); ++i) {
            if (groups[g].items[i].tag == tag) {
                gallery.SelectItem(g, i);
                return;
            }
        }
    }
}

int TBaseMainForm::CheckDatabaseBackup(const QString& database, int days, bool showInfo,
                                       const QString& backupProgram)
{
    QString lastBackup;
    if (Options().ServerType() == ssSQLite) {
        lastBackup = LastBackupText(ReadLastBackupTime(*Options().ReaderWriter(), database));
    } else {
        // Without a data module nothing can be asked, and -2 tells the caller that no dialog
        // appeared, distinct from the answers 0 to 2.
        if (!DataMod())
            return -2;
        DataMod()->openQuery(BackupQueryText(database));
        // This is the data module's shared query, so the value is copied out before closeQ and
        // before anything else opens it.
        TQuery& query = DataMod()->tempQuery();
        // A database the server does not list has no backup either.
        lastBackup = query.IsEmpty() ? QStringLiteral("-") : query.FieldByName(QStringLiteral("LBT")).AsString();
        DataMod()->closeQ(&query);
    }
    const std::optional<MessageRequest> reminder =
        BackupReminder(database, lastBackup, Clock::Today(), days, showInfo, backupProgram);
    if (!reminder)
        return -2;
    // The raw button index depends on whether a backup program was given, so it is translated
    // before it is returned.
    return BackupReminderAnswer(*reminder, Presenter().Present(*reminder));
}

int TBaseMainForm::ActiveConnectionCount(const QString& database)
{
    // The SQLite count covers only connections within this process, while the server query also
    // sees other running copies whose program_name equals the application title.
    if (Options().ServerType() == ssSQLite)
        return SqliteConnectionCount(database);
    if (!DataMod())
        return 0;
    DataMod()->openQuery(ActiveConnectionQueryText(database, App().applicationTitle));
    TQuery& query = DataMod()->tempQuery();
    const int count = query.IsEmpty() ? 0 : query.FieldByName(QStringLiteral("NOC")).AsInteger();
    DataMod()->closeQ(&query);
    return count;
}

void TBaseMainForm::ShowModuleLog(int rightModul, int modul)
{
    // Without the right, or with no hook installed, the call silently does nothing.
    if (HasViewRight(rightModul) && MainHooks().showModuleLog)
        MainHooks().showModuleLog(modul);
}

void TBaseMainForm::ShowRecordLog(int rightModul, int modul, int recordNo)
{
    if (HasViewRight(rightModul) && MainHooks().showRecordLog)
        MainHooks().showRecordLog(modul, recordNo);
}

bool TBaseMainForm::SelectOpenFile(QString& fileName, const QString& extension, const QString& filter)
{
    return RunOpenFileDialog(this, fileName, extension,
                             filter.isEmpty() ? FileFilterText(extension, QString()) : filter);
}

void TBaseMainForm::DisableAction(QAction* action)
{
    action->setEnabled(false);
    action->setVisible(false);
    // Removes every receiver of triggered, so enabling and showing the action again does not bring
    // its command back; it would have to be connected anew.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
}

}  // namespace zd
