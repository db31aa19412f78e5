#pragma once

#include "framework/commands/stdconst.h"
#include "framework/mainwindow/basemain.h"
#include "framework/zdmain/commandeffects.h"
#include "framework/zdmain/ribbontable.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace zd {

class ClockTimer;
class TCommander;
class TNavBar;
class TcxTreeList;

// The office program's main window: the ribbon built from its command table, the side
// panel with the menu tree, the favourites and the current information, the quick menu
// in the status bar, the icon sets and the skin from the skins library, the company and
// period in its caption and status bar, the backup reminder and the company change.
class TzdMainForm : public TBaseMainForm {
    Q_OBJECT
    // Before the actions: the constructor registers them here.
    QHash<QString, QAction*> FActions;
    QHash<QAction*, int> FPictures;  // picture number of each command

public:
    explicit TzdMainForm(QWidget* parent = nullptr);
    ~TzdMainForm() override;

    void FormCreate() override;

    TTerminalAppType AppType = appSevkiyat;
    QString TerminalRoot;
    QString TerminalDataFile;

    QString GetOptionsFileName() override;
    bool ConfirmExit() override;
    bool IsLogEnabled() override;
    void RefreshUserTableCommands() override;
    void PrintBelge(int islemNo, int recordId) override;

    // Title, company and period, as the caption shows them after the login.
    QString MainCaption();
    // The login again on top of the window; on OK the period database of the new choice.
    void FirmaDegistir();

    // The ribbon's commands, tabs and groups in order; a descendant edits it.
    virtual QList<RibbonCommand> RibbonTable();
    // A ribbon action by its object name; none for a name the table lacks.
    QAction* Action(const QString& name) const;

    // Keeps the data module's shared report in the preview of the report viewer in front.
    virtual void ActiveFormChanged(QWidget* activeWindow);
    virtual void LoadFavoriteCommands();
    // Drops the user commands and reads the favourites (and their user commands) again.
    void ReloadFavoriteCommands();
    // Runs one command of the catalogue by its tag, then tells the active window (a
    // built-in command only); user commands have negative tags.
    virtual void ExecuteCommand(int tag);
    // The built-in catalogue with "Cikis"; its commands run through ExecuteCommand.
    virtual std::unique_ptr<TCommander> CreateCommander();

    // The ribbon handler of a group with a tag, and what it runs for the tag.
    void RunGroupCommand(CommandGroup group, int tag);
    virtual CommandEffect GroupCommandEffect(CommandGroup group, int tag);
    // Checks the effect's right, then runs it; what is not in this build says so.
    void Perform(const CommandEffect& effect);
    // Whatever the effect needs is there: its window class, its routine, its hook.
    bool CanRun(const CommandEffect& effect);
    // An operation by name: a method of the document operations or a routine of
    // OperationHooks(). One not in this build says so and answers false.
    virtual bool RunOperation(const QString& name, const QVariantList& arguments);
    virtual bool HasOperation(const QString& name) const;
    std::unique_ptr<TIslemler> CreateIslemler() override;

    // "POS Cihaz Teslim Al": a device handed to an account comes back.
    void TakeBackPosDevice();
    struct PosDevice {
        int id = 0;
        QString cihazNo;
        int zimmetCari = 0;
        QString firmaKodu;
        QString firmaAdi;
    };
    // The device picked among several; -1 when none was.
    virtual int PickPosDevice(const QList<PosDevice>& devices);
    // "Dizayn Yedekle" and "Dizayn Yükle".
    void BackupDesigns();
    void RestoreDesigns();
    // The class name of the about window; empty: none.
    virtual QString GetAboutFormClass();
    virtual QString GetOptionsFormClass();
    virtual int VadesiGecenFaturaSayisi();
    virtual void ShowVadesiGecenFaturalar();
    virtual void ShowGunlukSevkiyat();
    virtual void UpdateVadesiGecenLabel();
    virtual QString GetTerminalFolderName();
    // The handheld program's file in the program folder's "Terminal" folder and on the device.
    virtual QString GetTerminalProgramName();
    // "Programı Yükle": the handheld program onto the device.
    void InstallTerminalProgram();

    // A new shared SQL statement object that the caller frees; none without master data.
    std::unique_ptr<QObject> NewSQLBase();
    void CheckBackup(bool force);
    void RunBackupProgram();
    // The user menu file replaces the menu table when it loads whole; otherwise the
    // built-in menu stays and the error box names the file and the reason.
    void LoadUserMenu(const QString& fileName);
    void UpdateKurlarCommand();
    void HideOrderCommands();
    // The bar layout under GetRegistryRoot() + "\BARS".
    void SaveBarLayout();
    void RestoreBarLayout();
    // Swallows a mouse wheel turned while a combo box's inner edit has the focus.
    bool AppMessage(QEvent* event);

    TCommander* Commander() const { return FCommander.get(); }
    TCommander* PopupCommander() const { return FPopupCommander.get(); }
    QObject* ProductDM() const { return FProductDM.get(); }
    ClockTimer& BackupTimer() const { return *FBackupTimer; }

    QAction* cmdDBName;
    QAction* cmdFirmaDegistir;
    QAction* cmdUSers;
    QAction* cmdCikis;
    QAction* cmdHakkinda;
    QAction* cmdOptions;
    QAction* cmdModulCariKartlar;
    QMenu* QuickPopup;
    QToolBar* dxBarQuickMenu;
    QComboBox* cmdEdit;
    QAction* cmdEditButton;
    QWidget* menuPanel;
    QSplitter* menuSplitter;
    TNavBar* navBar;
    TcxTreeList* zdMenuTree;
    TcxTreeList* favoriCmdTreeList;
    QLabel* lblVadesiGecen;
    QLabel* lblEksikHali;
    QLabel* lblGunlukSevkiyat;
    QGroupBox* optionsPanel;
    QCheckBox* cbHizliMenuVisible;
    QCheckBox* cbAskForQuit;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The changes of a descendant edition once the window is shown.
    virtual void AfterShow() {}

private:
    void BuildRibbon();
    void ConnectRibbonAction(QAction* action, int tag);
    void RunRibbonAction(const QString& action, int tag);
    // Disables the ribbon commands and drop-down entries whose effect cannot run.
    void DisableCommandsNotHere();
    void RunStep(const CommandEffect& step);
    bool CanRunStep(const QString& name);
    void HostCariKartlar(int cardType);
    void RunUserCommand(int tag);
    void DesignReport();
    void RunUserReport();
    void ShowOptions();
    bool HostedFormIs(const QString& formClass) const;
    void BuildApplicationMenu();
    void BuildSidePanel();
    void BuildQuickMenuBar();
    void SetCommandPictures();
    void SetHizliMenuVisible(bool visible);
    void UpdateUserBelgeTableName();
    void UpdateCompanyTexts();
    QAction* NewAction(const QString& name, const QString& caption);
    QAction* KeepAction(QAction* action);  // owned, named and reachable by Action()

    std::unique_ptr<TCommander> FCommander;
    std::unique_ptr<TCommander> FPopupCommander;
    std::unique_ptr<QObject> FProductDM;
    ClockTimer* FBackupTimer;
    QWidget* FStatusTextPanel;
    QMetaObject::Connection FFocusConnection;
};

}  // namespace zd
