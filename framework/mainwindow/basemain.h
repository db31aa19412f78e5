#pragma once

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/ribbongallery.h"

class QAction;

namespace zd {

// The base of the office program's main windows: the shared main window with the skin
// gallery, the backup reminder, the connection count, the audit-log viewers, the open
// dialog and the disabling of commands.
class TBaseMainForm : public TCommonMainForm {
    Q_OBJECT
public:
    explicit TBaseMainForm(QWidget* parent = nullptr);

    // The skin gallery; the ribbon holds it.
    TRibbonGallery& SkinGallery() { return *FSkinGallery; }

    // The skin of that number in the skin table; other numbers do nothing.
    void ApplySkinByIndex(int n);
    // The groups "Renkler" and "Microsoft Ofis Renkleri" with their skins in gallery
    // order; pictures from the lists at the skin number when given.
    void BuildSkinGallery(TRibbonGallery& gallery, const TImageList* smallImages, const TImageList* largeImages);
    // Stores the item's caption as the options' skin and applies its skin.
    void SkinGalleryItemClick(const TRibbonGallery::Item& item);
    // Selects (and so applies) the first item whose caption is the name, Turkish case
    // ignored; skin 0 when none is.
    void SelectSkin(TRibbonGallery& gallery, const QString& name);

    // The backup reminder for a database: the dialog's answer (0 back up now, 1 open the
    // backup program, 2 close), or -2 when nothing was shown.
    int CheckDatabaseBackup(const QString& database, int days, bool showInfo, const QString& backupProgram);
    // The connections of this program on the database.
    int ActiveConnectionCount(const QString& database);

    // The audit log of a module, or of one record, when the active user has the view
    // right of the rights module (-1: always).
    void ShowModuleLog(int rightModul, int modul);
    void ShowRecordLog(int rightModul, int modul, int recordNo);

    // An open dialog: the given filter, else one built from the extension, else all files.
    bool SelectOpenFile(QString& fileName, const QString& extension, const QString& filter);
    // Disabled, hidden and without its handler.
    void DisableAction(QAction* action);

private:
    TRibbonGallery* FSkinGallery;
};

}  // namespace zd
