/*
 * Runs the life of a main window: it creates and publishes the services the program shares, hosts
 * one module window at a time in its panel, and takes everything down in a fixed order. FormCreate
 * must follow construction, because it calls virtual methods and fills the members that later
 * calls use. The App() fields and the main form pointer only borrow objects this window owns, so
 * the destructor withdraws them. Module windows pass a rights check before they are created, and
 * closing saves the options once the user has confirmed.
 */
#include "framework/mainwindow/commonmain.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/islemler.h"
#include "framework/core/launcher.h"
#include "framework/core/logfile.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/mainwindow/zdapplication.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/toolkittexts.h"
#include "framework/messages/xmlinifile.h"
#include "framework/skinsaccess/dllhelper.h"
#include "platform/text/paths.h"
#include "platform/ui/ribbon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <malloc.h>

namespace zd {

namespace {

// Not owning. It is set at the start of FormCreate, so MainForm() still gives null while the
// constructor runs.
TCommonMainForm* g_mainForm = nullptr;

const QString kGenel = QStringLiteral("GENEL");

}  // namespace

TCommonMainForm* MainForm()
{
    return g_mainForm;
}

TCommonMainForm::TCommonMainForm(QWidget* parent)
    : QMainWindow(parent),
      FRibbon(new TRibbon(this)),
      FFormPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("MainForm"));
    FRibbon->setObjectName(QStringLiteral("dxRibbon1"));
    setMenuWidget(FRibbon);

    FFormPanel->setObjectName(QStringLiteral("formPanel"));
    auto* panelLayout = new QVBoxLayout(FFormPanel);
    // Without margins the hosted window fills the whole panel.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(FFormPanel);

    statusBar()->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TCommonMainForm::SetStatusText(const QString& text)
{
    // The label is created with the first text and found again by its object name, so StatusText
    // must look for the same name.
    auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("statusTextLabel"));
    if (!label) {
        label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("statusTextLabel"));
        statusBar()->insertWidget(0, label, 1);
    }
    label->setText(text);
}

QString TCommonMainForm::StatusText() const
{
    const auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("statusTextLabel"));
    return label ? label->text() : QString();
}

TCommonMainForm::~TCommonMainForm()
{
    // The hosted window goes first, while the options, user and data module it may use still
    // exist. Left to Qt's child cleanup, it would be deleted only after this class's members were
    // gone.
    delete FCurrentForm.data();
    FIslemler.reset();
    // The shared pointer is cleared only if it still refers to this window's object, so services
    // published by another main window stay in place.
    if (App().options == FOptions.get())
        App().options = nullptr;
    FOptions.reset();
    if (App().activeUser == FActiveUser.get())
        App().activeUser = nullptr;
    FActiveUser.reset();
    // The global language strings point into FLangStrings and must be released before it is freed.
    SetLanguageStrings(nullptr);
    FLangForms.reset();
    FLangStrings.reset();
    FDataMod.reset();
    if (App().log == FLog.get())
        App().log = nullptr;
    // The stored function captures this window and would otherwise call into a destroyed object.
    App().isLogEnabled = nullptr;
    if (g_mainForm == this)
        g_mainForm = nullptr;
    // Within a destructor the virtual call reaches this class's version, not a descendant's
    // override.
    TrimWorkingSet();
}

void TCommonMainForm::FormCreate()
{
    // Set before the other steps so that code they call can already reach the window through
    // MainForm().
    g_mainForm = this;
    // Under another kind of application object the title in App() stays as it was.
    if (auto* application = qobject_cast<TZdApplication*>(QCoreApplication::instance()))
        App().applicationTitle = application->Title();

    FLog = std::make_unique<TLogFile>(ProgramLogFileName());
    FIslemler = CreateIslemler();
    // Comes after the log is created, because FillAppServices publishes its pointer, and before
    // the options are loaded, so that loading already finds the log and the user.
    FillAppServices();
    // The store type is read here, so SetReaderWriterType has to be called before FormCreate to
    // take effect.
    LoadOptions();
    // Widgets show and read numbers with "," as decimal and "." as thousands separator;
    // SQL text and stored values never go through the locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Overwrites any earlier SetDLLName; a descendant with another library sets it after this
    // method.
    FDLLName = QString::fromLatin1(kSkinsDLLName);
    TBaseReaderWriter& store = *Options().ReaderWriter();
    FSaveFormTexts = store.ReadBool(kGenel, QStringLiteral("FORMSAKLA"), false);

    FLangForms = std::make_unique<TXMLForms>();
    FLangStrings = std::make_unique<TXMLConfig>();
    // Registered while still empty; a language file chosen below is loaded into the same object,
    // so the registration stays valid.
    SetLanguageStrings(FLangStrings.get());
    const QString language = store.ReadString(kGenel, QStringLiteral("DIL"), QString());
    // With no language stored, no file is set and the built-in texts remain.
    if (!language.isEmpty())
        SetLanguageFile(FindFileIgnoringCase(ProgramFilePath(QStringLiteral("LANG")), CleanFileName(language)));

    // Falls back to the RAPOR folder beside the program, and replaces a folder set before
    // FormCreate.
    FReportsDir = FromStoredPath(
        store.ReadString(kGenel, QStringLiteral("RAPORDIZINI"), ProgramFilePath(QStringLiteral("RAPOR"))));
}

void TCommonMainForm::FillAppServices()
{
    App().log = FLog.get();
    // ActiveUser() creates the user on this first call, so the shared pointer is not null even
    // before a login.
    App().activeUser = &ActiveUser();
    // Goes through the virtual method on each call, so a descendant's IsLogEnabled decides at that
    // moment.
    App().isLogEnabled = [this] { return IsLogEnabled(); };
}

TAppOptions& TCommonMainForm::Options()
{
    if (!FOptions)
        LoadOptions();
    return *FOptions;
}

TActiveUser& TCommonMainForm::ActiveUser()
{
    if (!FActiveUser)
        FActiveUser = std::make_unique<TActiveUser>();
    return *FActiveUser;
}

void TCommonMainForm::LoadOptions()
{
    // A repeated load replaces the object, so references obtained earlier from Options() or its
    // reader must not be kept across it.
    FOptions = std::make_unique<TAppOptions>(FReaderWriterType);
    FOptions->SetValue(GetOptionsFileName());
    FOptions->Load();
    App().options = FOptions.get();
}

void TCommonMainForm::LoadIconSets()
{
    TDLLHelper helper;
    // Needs the library name that FormCreate sets, so the icons cannot be loaded before it.
    helper.SetDLLName(SkinsLibraryPath(DLLName()));
    const std::pair<TImageList*, const char*> groups[] = {
        {&Skinimg48, "SKIN48"},         {&Skinimg16, "SKIN16"}, {&tbSmall, "TBSMALL"},
        {&tbLarge, "TBLARGE"},          {&DBNavNormal, "DBNAVNORMAL"}, {&DBNAVHot, "DBNAVHOT"},
        {&DBNavDisabled, "DBNAVDISABLED"},
    };
    for (const auto& [list, group] : groups)
        helper.LoadImageListFromIcon(*list, QString::fromLatin1(group));
    // The shared pointers refer to members of this window and are valid only as long as it lives.
    DBNavigatorImageListNormal32 = &DBNavNormal;
    DBNavigatorImageListHot32 = &DBNAVHot;
    DBNavigatorImageListDisabled32 = &DBNavDisabled;
    MainImages16 = &tbSmall;
    MainImages32 = &tbLarge;
}

void TCommonMainForm::LoadSkinFromLibrary(const QString& skinName)
{
    if (skinName.isEmpty())
        return;
    const QString library = SkinsLibraryPath(FDLLName);
    if (!QFileInfo(library).isFile())
        return;
    TDLLHelper helper;
    helper.SetDLLName(library);
    // The current skin changes only after a style sheet was really obtained and applied, so after
    // a failed load CurrentSkin still names the one on screen.
    if (const std::optional<QString> styleSheet = helper.LoadSkinStyleSheet(skinName)) {
        qApp->setStyleSheet(*styleSheet);
        FCurrentSkin = skinName;
    }
}

void TCommonMainForm::ApplySkin(const QString& skinName)
{
    LoadSkinFromLibrary(skinName);
}

std::unique_ptr<TIslemler> TCommonMainForm::CreateIslemler()
{
    return std::make_unique<TIslemler>();
}

void TCommonMainForm::TrimWorkingSet()
{
    malloc_trim(0);
}

QString TCommonMainForm::GetFormClass(const QString& formClass)
{
    return formClass;
}

void TCommonMainForm::RefreshUserTableCommands()
{
}

bool TCommonMainForm::HasViewRight(int modul)
{
    // The test for -1 comes first, so modules without a rights entry never consult the user's
    // rights. For others the view bit alone decides, whatever further bits are set.
    return modul == -1 || (ActiveUser().RightList().ModulRight(modul) & RightView) != 0;
}

std::unique_ptr<QWidget> TCommonMainForm::CreateModuleForm(int modul, const QString& formClass,
                                                           const QString& refusal, QString& formClassName)
{
    if (!HasViewRight(modul)) {
        ShowErrorBox(QStringLiteral("Yetki Hatası"), refusal);
        return nullptr;
    }
    // The class is resolved before the comparison, because a descendant may map the requested name
    // to another one and the hosted window is remembered under the resolved name.
    formClassName = GetFormClass(formClass);
    // FCurrentForm becomes null when the hosted window is deleted elsewhere, so a leftover class
    // name does not block opening it again. The check also applies to ShowModuleModal: a class
    // that is already hosted is not opened as a dialog.
    if (FCurrentForm && FCurrentFormClass == formClassName)
        return nullptr;
    return std::unique_ptr<QWidget>(CreateFormOfClass(formClassName, this));
}

void TCommonMainForm::ShowModule(int modul, const QString& formClass)
{
    QString formClassName;
    std::unique_ptr<QWidget> form = CreateModuleForm(
        modul, formClass,
        QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\r\r\nLütfen Sistem Yöneticinize Başvurun\r\n"),
        formClassName);
    if (!form)
        return;
    // The window learns its module before it is hosted and shown.
    if (MainHooks().giveListModule)
        MainHooks().giveListModule(*form, modul);
    // Ownership passes from the pointer to the panel, which becomes the window's parent.
    HostForm(form.release());
    // Must follow HostForm, which clears the class name; set earlier, it would be lost and the
    // next call would build the same window again.
    FCurrentFormClass = formClassName;
}

void TCommonMainForm::ShowModuleModal(int modul, const QString& formClass, bool passModule)
{
    QString formClassName;
    std::unique_ptr<QWidget> form = CreateModuleForm(
        modul, formClass, QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun"),
        formClassName);
    if (!form)
        return;
    auto* dialog = qobject_cast<QDialog*>(form.get());
    // The class must be registered with a QDialog. On this exception, as on the normal return, the
    // pointer frees the window.
    if (!dialog)
        throw std::runtime_error(
            QStringLiteral("%1 bir iletişim penceresi değil").arg(formClassName).toStdString());
    if (passModule && MainHooks().giveModule)
        MainHooks().giveModule(*form, modul);
    Presenter().RunDialog(*dialog);
}

void TCommonMainForm::PrintBelge(int islemNo, int recordId)
{
    Q_UNUSED(islemNo);
    Q_UNUSED(recordId);
}

bool TCommonMainForm::ConfirmDelete()
{
    // The zd:: prefix selects the free function; without it the method would call itself without
    // end. The same holds for the other message methods here that share a name with a free
    // function.
    return zd::ConfirmDelete();
}

bool TCommonMainForm::ConfirmExit()
{
    return zd::ConfirmExit();
}

QString TCommonMainForm::GetRegistryRoot()
{
    return QStringLiteral("Software\\Zandrel");
}

QString TCommonMainForm::GetSupportAddress()
{
    return SupportAddress();
}

std::unique_ptr<TBaseTable> TCommonMainForm::CreateTableBuilder()
{
    return zd::CreateTableBuilder(Options().ServerType());
}

bool TCommonMainForm::IsLogEnabled()
{
    return false;
}

int TCommonMainForm::ShowMessageBox(const QString& instruction, const QString& remark, int icon,
                                    const QString& content)
{
    return zd::ShowMessageBox(instruction, remark, icon, content);
}

void TCommonMainForm::ShowErrorBox(const QString& remark, const QString& text)
{
    zd::ShowErrorBox(remark, text);
}

bool TCommonMainForm::AskYesNo(const QString& remark, const QString& content)
{
    return zd::AskYesNo(remark, content);
}

bool TCommonMainForm::AskYesNoWarning(const QString& remark, const QString& content)
{
    return zd::AskYesNoWarning(remark, content);
}

void TCommonMainForm::ApplicationEventsException(const QString& message)
{
    ShowApplicationError(message);
}

void TCommonMainForm::SetLanguageFile(const QString& path)
{
    // Both readers take the same file, one for form texts and one for single strings. Texts
    // already on screen are not changed here; FormShow applies them.
    FLangForms->SetFileName(path);
    FLangStrings->SetFileName(path);
}

void TCommonMainForm::TranslateToolkitStrings()
{
    ApplyToolkitOverrides(*FLangStrings);
}

void TCommonMainForm::HostForm(QWidget* form)
{
    form->hide();
    // The old window is deleted at once, so code running inside it must not touch it after calling
    // HostForm. Passing the window that is already hosted keeps it.
    if (FCurrentForm && FCurrentForm != form)
        delete FCurrentForm.data();
    // A window hosted directly has no known class, so a later ShowModule does not mistake it for
    // the requested one.
    FCurrentFormClass.clear();
    FFormPanel->show();
    // Inside the panel the window loses its frame and follows the panel's size.
    form->setParent(FFormPanel, Qt::Widget);
    FFormPanel->layout()->addWidget(form);
    FCurrentForm = form;
    form->show();
    form->setFocus();
}

void TCommonMainForm::ShowHelpContext(int context)
{
    if (FHelpFileName.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(ProgramFilePath(FHelpFileName));
    // The context number becomes the anchor in the help page: context 120 with help.html opens
    // help.html#120.
    url.setFragment(QString::number(context));
    CurrentLauncher().openUrl(url);
}

bool TCommonMainForm::SelectSaveFile(QString& fileName, const QString& extension, const QString& description)
{
    return RunSaveFileDialog(this, fileName, extension, FileFilterText(extension, description));
}

void TCommonMainForm::FormShow()
{
    TranslateToolkitStrings();
    FLangForms->LoadForm(*this);
    // Done at show time because a descendant makes the data module only after the base's creation
    // steps; without one there is nothing to connect.
    if (FDataMod)
        FDataMod->report().defaultConnection = &FDataMod->conn();
}

void TCommonMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and must not repeat the show steps. A show after the program itself hid the window does
    // repeat them.
    if (!event->spontaneous())
        FormShow();
}

void TCommonMainForm::closeEvent(QCloseEvent* event)
{
    // A further close event after a confirmed one passes without asking or saving again.
    if (FClosed) {
        event->accept();
        return;
    }
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    // Form texts and options are saved only after the confirmation, so a refused exit writes
    // nothing and leaves the window open.
    if (FSaveFormTexts)
        FLangForms->SaveForm(*this);
    Options().Save();
    FClosed = true;
    event->accept();
}

void TCommonMainForm::SetDataMod(std::unique_ptr<TBaseDataModule> dataModule)
{
    // Frees the previous data module, so pointers to it or its queries end here. Null is allowed
    // and leaves the window without one; the hook then is not called.
    FDataMod = std::move(dataModule);
    if (FDataMod && MainHooks().dataModuleMade)
        MainHooks().dataModuleMade(*FDataMod);
}

}  // namespace zd
