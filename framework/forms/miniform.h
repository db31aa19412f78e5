#pragma once

#include "platform/ui/cxgrid.h"

#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;

namespace zd {

class TActiveUser;
class TAppOptions;
class TBaseDataModule;
class TBaseTable;
class TCommonMainForm;
class TDataSet;
class TQuery;
class TReport;
class TcxVerticalGrid;

// Posted to a window after it shows, and by the main window after a command: the window
// restores its saved position (the old WM_USER+1).
class TRestorePositionEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    explicit TRestorePositionEvent(int tag = 0) : QEvent(kType), m_tag(tag) {}
    int Tag() const { return m_tag; }

private:
    int m_tag;
};
void PostRestorePosition(QWidget* window, int tag = 0);

// Ctrl, Shift and Alt held down together: a report command opens the designer instead.
bool DesignerKeysDown();

// Posted to a document editor after it shows: the header or the lines grid takes the
// focus (the old WM_USER+2).
class TFocusGridEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 2);
    TFocusGridEvent() : QEvent(kType) {}
};

// The root of the program's windows: the same keyboard behaviour (Enter moves on), the
// same grid context menus and exports, the report and template menus of the options file,
// saved grid layouts and window position, and the services windows call instead of the
// data module: SQL, temporary tables of their own, user fields and attachments.
//
// The steps that need the descendant's controls (grid menus, fonts) run when the window
// is first shown (FormCreate); everything else is ready after the constructor.
class TminiForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int HelpID READ HelpID WRITE SetHelpID)
    Q_PROPERTY(QString RegistryRoot READ RegistryRoot WRITE SetRegistryRoot)
public:
    explicit TminiForm(QWidget* parent = nullptr);
    ~TminiForm() override;

    TActiveUser* ActiveUser() const;
    TAppOptions* Options() const;
    int HelpID() const { return FHelpID; }
    void SetHelpID(int id) { FHelpID = id; }
    const QString& RegistryRoot() const { return FRegistryRoot; }
    void SetRegistryRoot(const QString& root) { FRegistryRoot = root; }
    // The key of the window's menus in the options file; the window's caption until set.
    QString IniCaption() const { return FIniCaption.value_or(windowTitle()); }
    void SetIniCaption(const QString& caption) { FIniCaption = caption; }

    virtual void ReportMenuClick(QAction* item);
    virtual void RunReport(const QString& fileName);
    virtual void BuildReportMenu();
    virtual void TemplateMenuClick(QAction* item);
    virtual void RunTemplate(const QString& fileName);
    virtual void BuildTemplateMenu();
    virtual TBaseDataModule* GetDataMod() const;
    virtual TCommonMainForm* GetMainForm() const;
    virtual void ShowLog();
    virtual void SetConnection(TQuery* dataSet);
    virtual bool ExecSQL(const QString& sql);
    // The full name of this window's own temporary table of that name.
    virtual QString GetTempTableName(const QString& name);
    virtual void ReservedHook(QMenu* popupMenu, int index);
    // Kind 0 KARTNO, 1 CARIID, 2 TARIH of the report query's row, 3 KARTNO of its detail;
    // 1 (and a log entry) when the query or the field is missing.
    virtual void GetReportValue(int kind, QVariant& value);
    virtual QString GetLayoutName() const;
    // Adds a column bound to each listed field the view lacks (";"-separated lists).
    virtual void AddGridColumns(TcxGrid* view, const QString& fields, const QString& captions);
    // Restores the saved position; document editors do nothing here.
    virtual void WMRestorePosition(int tag);

    // SQL text is always written with "." and no grouping; these keep the old calls' state.
    void SetSQLSeparators();
    void RestoreSeparators();
    bool SeparatorChanged() const { return FSeperatorChanged; }
    QChar ThousandSeparator() const { return FThousandSeparator; }
    QChar DecimalSeparator() const { return FDecimalSeparator; }

    void SetQuerySQL(const QString& sql, TQuery* query);
    void OpenSQL(const QString& sql, TQuery* query = nullptr);
    void DefineTempTableFrom(const QString& tempName, const QString& sql, TQuery* dataSet);
    void CreateTempTable();
    void DropTempTable(const QString& name);
    TBaseTable* Table() const { return FTable.get(); }

    void ZDLoadBitmap(int index, QPixmap& bitmap) const;
    void ZDLoadLargeBitmap(int index, QPixmap& bitmap) const;
    QAction* AddEditButtonWithCaption(QLineEdit* editor, const QString& caption, int imageIndex,
                                      const std::function<void()>& handler);
    QAction* AddEditButton(QLineEdit* editor, int imageIndex, const std::function<void()>& handler);
    void DisableAction(QAction* action);
    // Asks for a file and exports every row: 0 Excel, 1 XML, 2 text, 3 HTML; other kinds nothing.
    void ExportGrid(TcxGrid* grid, int kind);
    // The file for an export of that kind from the save-file dialog; false when the user
    // chose none or the kind is not one of the four.
    bool ChooseExportFile(int kind, QString& fileName, GridExportKind& format);
    // A printable layout of what the grid (or the pivot grid) shows, in the data module's
    // report, then its preview; with Ctrl, Shift and Alt held down the designer instead.
    void PrintGrid(TGridTableView* view, TPivotGrid* pivot);

    bool HasUserFields(int modul, TQuery* query);
    void LoadUserFields(int modul, TQuery* query, const QString& extraCondition, TcxVerticalGrid& grid);
    void ClearUserFields(TcxVerticalGrid& grid);
    void SaveUserFields(int modul, const QString& keyColumn, TcxVerticalGrid& grid, TQuery* query, const QVariant& key);
    bool GetUserFieldsSQL(int modul, QString& selectText, QString& captions, QString& fields);
    bool UserTableExists(const QString& tableName);
    void OpenUserTable(const QString& tableName, int kartNo, TcxGrid& grid, TDataSet& dataSet);
    void OpenAttachments(int modul, int kartNo, TcxGrid& grid, TQuery& query);

    // The grid menus, made once, connected to every grid of the window not yet connected.
    void BuildGridPopupMenu();
    void SaveGridLayout();
    void RestorePosition();
    void ScaleToScreen();

    // The report's variables and query parameters bound by name (case ignored).
    void BindReportValues(TReport& report);
    // "Software\Zandrel" + "\GRID\" + layout name + "\" + grid name.
    QString GridLayoutKey(const TcxGrid& grid) const;
    // The grid the last context menu was opened on.
    TcxGrid* PopupGrid() const { return FPopupGrid; }
    // A window with a sizeable border keeps its position; dialogs have a fixed one.
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool sizeable) { FSizeable = sizeable; }
    // The window's size and content scale for a screen: shrunk to it, scale 1 when it fits.
    static double ScreenScale(const QSize& window, const QSize& screen, QSize* fitted);
    void done(int result) override;

    // Named components every window inherits.
    QAction* cmdSonraki;
    QAction* cmdOnceki;
    QAction* cmdHelp;
    QAction* cmdShowLog;
    QAction* cmdSaveExcel;
    QAction* cmdSaveXML;
    QAction* cmdSaveText;
    QAction* cmdSaveHTML;
    QAction* cmdEditRaporList;
    QAction* cmdRunTemplate;
    QAction* cmdEditTemplateMenu;
    QAction* cmdMainMenu;
    QAction* dxBarmainMenuSablon;
    QAction* dxBarmainMenuRapor;
    QMenu* dxbSaveAs;
    QMenu* rbPopup;
    QMenu* printMenu;
    QMenu* templateMenu;
    QMenu* mainMenu;

protected:
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void cmdSonrakiExecute();
    void cmdOncekiExecute();
    void cmdHelpExecute();
    void cmdShowLogExecute();
    void cmdEditRaporListExecute();
    void cmdEditTemplateMenuExecute();
    void cmdRunTemplateExecute();
    void cmdMainMenuExecute();
    void OnCmdExport(QAction* action);
    void OnGridPrint();
    void UpdateHookedCommands();
    // The rows the report and template menus run over: the master's and the detail's current ones.
    void SetMenuDataSets(TDataSet* master, TDataSet* detail);

    TDataSet* FRaporMenuQ = nullptr;
    TDataSet* FTemplateMenuQ = nullptr;
    TDataSet* FTemplateMenuDetailQ = nullptr;
    TDataSet* FRaporMenuDetailQ = nullptr;
    TQuery* FBelgeQ = nullptr;
    std::unique_ptr<TBaseTable> FTable;
    bool FUseRaporMenu = false;
    bool FUseTemplateMenu = false;
    bool FUseScaleForm = false;
    int FHelpID = -1;
    std::optional<QString> FIniCaption;
    QString FRegistryRoot;
    bool FSeperatorChanged = false;
    QChar FThousandSeparator;
    QChar FDecimalSeparator;

private:
    void BuildFileMenu(QMenu* menu, const QString& section, int image, bool enabled,
                       void (TminiForm::*handler)(QAction*));
    void RestoreGridLayouts();
    void PopupFor(TcxGrid* grid, GridHitArea area, int column, const QPoint& globalPos);
    void BuildGridMenus();
    void SendKey(QWidget* target, int key, bool press, bool release);
    QString InstanceTableName(const QString& name) const;
    QString PositionSection() const { return objectName() + QStringLiteral("_POSDATA"); }

    bool m_created = false;
    bool m_closed = false;
    bool m_sendingKey = false;
    bool FSizeable = true;
    int m_instance;
    QPointer<TcxGrid> FPopupGrid;
    QList<QMenu*> m_gridMenus;  // header, footer, group box
    int m_popupColumn = -1;
};

} // namespace zd
