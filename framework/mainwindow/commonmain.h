#pragma once

#include "framework/core/readerwriter.h"
#include "platform/ui/imagelist.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>


namespace zd {

class TActiveUser;
class TAppOptions;
class TBaseDataModule;
class TBaseTable;
class TIslemler;
class TLogFile;
class TRibbon;
class TXMLConfig;
class TXMLForms;

// What the main windows of both desktop programs share: the options, the active user,
// the data module, the document operations and the language files for the whole run;
// windows opened after a rights check and list windows hosted inside; the program's
// message boxes and its log. The office program's main windows build on TBaseMainForm,
// the administration program's directly on this class.
//
// Creation runs in two parts so that the overrides of the descendants take part: the
// constructor lays out the window, FormCreate runs the creation steps. MakeMainForm
// does both.
class TCommonMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCommonMainForm(QWidget* parent = nullptr);
    ~TCommonMainForm() override;

    // The creation steps; a descendant runs the base's first, then its own.
    virtual void FormCreate();

    TAppOptions& Options();  // created and loaded on first use
    TActiveUser& ActiveUser();
    TBaseDataModule* DataMod() const { return FDataMod.get(); }  // none until a descendant makes it
    TIslemler& Islemler() { return *FIslemler; }
    sReaderWriterType ReaderWriterType() const { return FReaderWriterType; }
    void SetReaderWriterType(sReaderWriterType type) { FReaderWriterType = type; }

    const QString& ReportsDir() const { return FReportsDir; }
    void SetReportsDir(const QString& folder) { FReportsDir = folder; }
    const QString& AppName() const { return FAppName; }
    void SetAppName(const QString& name) { FAppName = name; }
    // HTML help file in the program folder; empty: no help.
    const QString& HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& name) { FHelpFileName = name; }
    // File name of the skins library in the program folder.
    const QString& DLLName() const { return FDLLName; }
    void SetDLLName(const QString& name) { FDLLName = name; }

    // The window hosted in formPanel, or none.
    QWidget* CurrentForm() const { return FCurrentForm; }

    // The image lists all windows use; a descendant points them at its lists.
    TImageList* MainImages16 = nullptr;
    TImageList* MainImages32 = nullptr;
    TImageList* DBNavigatorImageListNormal32 = nullptr;
    TImageList* DBNavigatorImageListHot32 = nullptr;
    TImageList* DBNavigatorImageListDisabled32 = nullptr;

    // User-defined fields, user-defined tables and attached documents, and the tables
    // they live in; set by the descendant.
    bool HaveUserFields = false;
    bool HaveUserTables = false;
    bool HaveUserBelge = false;
    QString UserFieldsTableName;
    QString UserFieldsIndexName;
    QString UserFieldsDataTableName;
    QString UserFieldsDataIndexName;
    QString UserBelgeTableName;

    TImageList tbSmall{16, 16};
    TImageList tbLarge{32, 32};
    TImageList Skinimg16{16, 16};
    TImageList Skinimg48{48, 48};
    TImageList DBNavNormal{32, 32};
    TImageList DBNAVHot{32, 32};
    TImageList DBNavDisabled{32, 32};

    TXMLForms& LangForms() { return *FLangForms; }
    TXMLConfig& LangStrings() { return *FLangStrings; }
    bool SaveFormTexts() const { return FSaveFormTexts; }
    TLogFile& Log() { return *FLog; }

    // The client panel that hosts list windows, and the ribbon above it ("dxRibbon1").
    QWidget* formPanel() const { return FFormPanel; }
    TRibbon* ribbon() const { return FRibbon; }
    // The text panel of the status bar (panel 1): what the hosted window says of its row.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    virtual void LoadOptions();
    // The seven image lists from the icon groups of the skins library (a fresh helper each
    // time), handed to the image properties above.
    void LoadIconSets();
    // The skin's style sheet from the skins library, applied to the application. A
    // missing library, or one that cannot be loaded, changes nothing; a skin the library
    // lacks raises EResNotFound.
    virtual void LoadSkinFromLibrary(const QString& skinName);
    virtual void ApplySkin(const QString& skinName);
    virtual std::unique_ptr<TIslemler> CreateIslemler();
    // Gives the memory the run no longer uses back to the system.
    virtual void TrimWorkingSet();
    virtual QString GetFormClass(const QString& formClass);
    virtual void RefreshUserTableCommands();
    // Hosts a window of the class (registered with RegisterFormClass) after checking the
    // view right of the module (-1: none needed); the same class again stays as it is.
    virtual void ShowModule(int modul, const QString& formClass);
    // Shows a dialog of the class modally after the same right check, then frees it.
    virtual void ShowModuleModal(int modul, const QString& formClass, bool passModule);
    virtual void PrintBelge(int islemNo, int recordId);
    virtual bool ConfirmDelete();
    virtual bool ConfirmExit();
    virtual QString GetRegistryRoot();
    // The options file; every main window names its own.
    virtual QString GetOptionsFileName() = 0;
    virtual QString GetSupportAddress();
    // A builder for the server type of the options; the caller owns it.
    virtual std::unique_ptr<TBaseTable> CreateTableBuilder();
    virtual bool IsLogEnabled();

    int ShowMessageBox(const QString& instruction, const QString& remark, int icon, const QString& content);
    void ShowErrorBox(const QString& remark, const QString& text);
    bool AskYesNo(const QString& remark, const QString& content);
    bool AskYesNoWarning(const QString& remark, const QString& content);
    // An error that no command caught: logged and shown.
    virtual void ApplicationEventsException(const QString& message);

    // Both language files at that file; an empty path means the built-in texts.
    void SetLanguageFile(const QString& path);
    // The toolkit's texts that the language file overrides.
    void TranslateToolkitStrings();
    void HostForm(QWidget* form);
    void ShowHelpContext(int context);
    bool SelectSaveFile(QString& fileName, const QString& extension, const QString& description);

    // The skin applied last, empty before any.
    const QString& CurrentSkin() const { return FCurrentSkin; }

protected:
    // The show steps; a descendant runs the base's first, then its own.
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void SetDataMod(std::unique_ptr<TBaseDataModule> dataModule);
    // Module -1, or the active user's right on the module has the view bit.
    bool HasViewRight(int modul);

private:
    void FillAppServices();
    // After the right check, a new window of the class; none when the right is missing
    // (the refusal shown) or a window of that class is hosted already.
    std::unique_ptr<QWidget> CreateModuleForm(int modul, const QString& formClass, const QString& refusal,
                                              QString& formClassName);

    std::unique_ptr<TLogFile> FLog;
    std::unique_ptr<TAppOptions> FOptions;
    std::unique_ptr<TActiveUser> FActiveUser;
    std::unique_ptr<TBaseDataModule> FDataMod;
    std::unique_ptr<TIslemler> FIslemler;
    std::unique_ptr<TXMLForms> FLangForms;
    std::unique_ptr<TXMLConfig> FLangStrings;
    sReaderWriterType FReaderWriterType = scIniFile;
    bool FSaveFormTexts = false;
    bool FClosed = false;
    QString FReportsDir;
    QString FAppName;
    QString FHelpFileName;
    QString FDLLName;
    QString FCurrentSkin;
    QPointer<QWidget> FCurrentForm;
    QString FCurrentFormClass;
    TRibbon* FRibbon;
    QWidget* FFormPanel;
};

// The program's main window, none while there is none.
TCommonMainForm* MainForm();

template <class T, class... Args>
std::unique_ptr<T> MakeMainForm(Args&&... args)
{
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->FormCreate();
    return form;
}

}  // namespace zd
