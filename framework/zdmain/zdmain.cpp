/*
 * Builds the office main window and keeps it in step with the company logged in. The constructor
 * makes the fixed actions, the side panel and the status bar, FormCreate sets the data module and
 * builds the ribbon, and FormShow fills the menus, favourites and texts that need the login.
 * Actions are found by name in one table, and their picture numbers wait in another until the icon
 * sets are loaded. Menus, lists and keys lead to commands by tag, which the commander looks up.
 * Changing the company reopens the connection and refreshes the texts that name it.
 */
#include "framework/zdmain/zdmain.h"

#include "framework/commands/commander.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/launcher.h"
#include "framework/data/basetable.h"
#include "framework/data/dm.h"
#include "framework/login/languagelist.h"
#include "framework/login/zdlogin.h"
#include "framework/mainwindow/clocktimer.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/mainwindow/registry.h"
#include "framework/messages/glyphs.h"
#include "framework/records/attachments.h"
#include "framework/reportlists/raporlist.h"
#include "framework/skinsaccess/dllhelper.h"
#include "framework/zdmain/programdefaults.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/report/reportpreview.h"
#include "platform/text/paths.h"
#include "platform/ui/navbar.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/treelist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

const QString kGenel = QStringLiteral("GENEL");
const QString kServer = QStringLiteral("SERVER");
const QString kBackupProgram = QStringLiteral("zdYedek.Exe");
const QString kBarsState = QStringLiteral("State");
// Serves as the default of the stored setting and also as the age for a forced check while the
// reminder is off.
constexpr int kDefaultBackupDays = 3;

// The hourglass for the length of a step.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so a set needs its own restore. The destructor does
    // that on an early return or an exception as well.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// NewAction stores its result in FActions while the members are being initialised, so FActions has
// to be declared ahead of these actions in the class. As they are already known by name,
// BuildRibbon reuses them when its table lists them.
TzdMainForm::TzdMainForm(QWidget* parent)
    : TBaseMainForm(parent)
    , cmdDBName(NewAction(QStringLiteral("cmdDBName"), QString()))
    , cmdFirmaDegistir(NewAction(QStringLiteral("cmdFirmaDegistir"), QString()))
    , cmdUSers(NewAction(QStringLiteral("cmdUSers"), QString()))
    , cmdCikis(NewAction(QStringLiteral("cmdCikis"), QStringLiteral("Çıkış")))
    , cmdHakkinda(NewAction(QStringLiteral("cmdHakkinda"), QStringLiteral("Program Hakkında")))
    , cmdOptions(NewAction(QStringLiteral("cmdOptions"), QStringLiteral("Seçenekler")))
    , cmdModulCariKartlar(NewAction(QStringLiteral("cmdModulCariKartlar"), QStringLiteral("Cari Kartlar")))
    , QuickPopup(new QMenu(this))
    , FBackupTimer(new ClockTimer(1000, this))
    , FStatusTextPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("zdMainForm"));
    cmdFirmaDegistir->setToolTip(QStringLiteral("Firma Değiştir"));
    connect(cmdFirmaDegistir, &QAction::triggered, this, [this] { FirmaDegistir(); });
    connect(cmdDBName, &QAction::triggered, this, [this] { CheckBackup(true); });
    connect(cmdUSers, &QAction::triggered, this,
            [this] { ShowModuleModal(-1, QStringLiteral("TaktifUsersFrm"), false); });
    connect(cmdCikis, &QAction::triggered, this, &QWidget::close);
    connect(cmdModulCariKartlar, &QAction::triggered, this, [this] { RunGroupCommand(CommandGroup::Modules, 0); });
    connect(cmdOptions, &QAction::triggered, this,
            [this] { Perform(SingleCommandEffect(QStringLiteral("cmdOptions"))); });
    connect(cmdHakkinda, &QAction::triggered, this,
            [this] { Perform(SingleCommandEffect(QStringLiteral("cmdHakkinda"))); });
    // These are only picture numbers; the icons themselves are set in SetCommandPictures, once the
    // icon sets are loaded.
    FPictures.insert(cmdCikis, 12);
    FPictures.insert(cmdOptions, 18);
    FPictures.insert(cmdHakkinda, 19);
    FPictures.insert(cmdModulCariKartlar, 3);
    QuickPopup->setObjectName(QStringLiteral("QuickPopup"));
    // Switches itself off first, so one enabling gives one check. FormShow enables it, which puts
    // the backup question about a second after the window appears instead of in the middle of
    // showing it.
    FBackupTimer->OnTimer = [this] {
        FBackupTimer->SetEnabled(false);
        CheckBackup(false);
    };
    BuildSidePanel();
    BuildQuickMenuBar();

    // Panel 1 is a text panel, panel 2 the buttons of the database, the company and the
    // connections, each shown with its caption only.
    statusBar()->addWidget(FStatusTextPanel);
    auto* buttons = new QToolBar(statusBar());
    buttons->setObjectName(QStringLiteral("dxBarStatus"));
    buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->setMinimumWidth(269);
    buttons->setMovable(false);
    buttons->addAction(cmdDBName);
    buttons->addAction(cmdFirmaDegistir);
    buttons->addAction(cmdUSers);
    statusBar()->addPermanentWidget(buttons);
    // Maximised is a request to the window manager; without one the window still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Runs before the user has logged in, so what depends on the company is set here for a start and
// again in FormShow.
void TzdMainForm::FormCreate()
{
    TBaseMainForm::FormCreate();
    SetAppName(QStringLiteral("BRUMELKA"));
    AppType = appSevkiyat;
    // The data module must be in place before the viewer hook is copied into it. The copy does not
    // follow later changes, so the hook has to be set before the window is made.
    SetDataMod(std::make_unique<TmainDM>());
    // Reports previewed inside the program open in its viewer window.
    DataMod()->ShowReportViewer = MainHooks().showReportViewer;
    HaveUserFields = true;
    HaveUserTables = true;
    HaveUserBelge = true;
    UserFieldsTableName = QStringLiteral("TBLKULLANICITANIMLIALANLAR");
    UserFieldsIndexName = QStringLiteral("TBLKULLANICITANIMLIALANLAR_MODULID");
    UserFieldsDataTableName = QStringLiteral("TBLKULLANICITANIMLIDEGERLER");
    UserFieldsDataIndexName = QStringLiteral("TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO");
    UpdateUserBelgeTableName();
    LanguageFolder();
    TBaseReaderWriter& store = *Options().ReaderWriter();
    // The two defaults for new entries are TL and 8, used when the options file has no such keys.
    DefaultParaBirimi = store.ReadString(kGenel, QStringLiteral("DEFAULTPB"), QStringLiteral("TL"));
    DefaultKDV = store.ReadInteger(kGenel, QStringLiteral("DEFAULTKDV"), 8);
    InstallReportListHooks();
    // Installed on the application, so the filter sees the events of other widgets too. The wheel
    // rule and the Enter key of the favourites tree depend on that, as the tree has no filter of
    // its own.
    qApp->installEventFilter(this);
    BuildRibbon();
    RestoreBarLayout();
}

// Both the filter and the glyph source point back to this window, and the application outlives it.
// Left in place, they would be called on a destroyed object.
TzdMainForm::~TzdMainForm()
{
    qApp->removeEventFilter(this);
    SetGlyphSource(nullptr);
}

// Makes an action outside the ribbon table. It gets no picture and no command here, so the caller
// connects it and adds a picture number if it should have one.
QAction* TzdMainForm::NewAction(const QString& name, const QString& caption)
{
    return KeepAction(NewRibbonAction(this, RibbonCommand{QString(), QString(), name, caption}));
}

// The object name is the key, so it must be set before this call, and a second action of the same
// name would take the place of the first in the table.
QAction* TzdMainForm::KeepAction(QAction* action)
{
    // Shortcuts work while the ribbon is hidden too.
    addAction(action);
    FActions.insert(action->objectName(), action);
    return action;
}

// An unknown name gives null, so callers test the result before using an action that may not be in
// the ribbon table.
QAction* TzdMainForm::Action(const QString& name) const
{
    return FActions.value(name);
}

QList<RibbonCommand> TzdMainForm::RibbonTable()
{
    return ZdRibbonTable();
}

// Hands the table to the builder with two callbacks, one for actions and one for embedded widgets.
void TzdMainForm::BuildRibbon()
{
    TRibbon& bar = *ribbon();
    BuildRibbonFromTable(
        bar, RibbonTable(),
        [this](const RibbonCommand& command) {
            // An action listed in several places is made once, and its picture and tag come from
            // the first row that names it. Actions made in the constructor are found here and keep
            // their own connections.
            QAction* action = Action(command.action);
            if (!action) {
                action = KeepAction(NewRibbonAction(this, command));
                FPictures.insert(action, command.image);
                ConnectRibbonAction(action, command.tag);
            }
            return action;
        },
        [this](const RibbonCommand& command) -> QWidget* {
            // The skin gallery is the one entry shown as a widget; null tells the builder to use
            // the plain action.
            return command.action == kSkinGalleryAction ? &SkinGallery() : nullptr;
        });
    // Has to follow the building of the table, which makes the last three of these actions. One
    // that the table lacks is null and is left out.
    for (QAction* module : {cmdModulCariKartlar, Action(QStringLiteral("cmdStokKartlari")),
                            Action(QStringLiteral("cmdBankalar")), Action(QStringLiteral("cmdPersonel"))})
        if (module)
            bar.AddQuickAccess(module);
    bar.ApplicationButton()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Cleared first, so that showing the window again does not list the entries twice. FPopupCommander
// must exist by now, as it fills the group menus.
void TzdMainForm::BuildApplicationMenu()
{
    QMenu& menu = *ribbon()->ApplicationMenu();
    menu.clear();
    QMenu* modules = menu.addMenu(QStringLiteral("Modüller"));
    // Takes its entries from the quick access bar, so the two stay alike without a second list of
    // modules.
    for (TRibbonButton* button : ribbon()->QuickAccessButtons())
        modules->addAction(button->Action());
    // The first text is the caption in the menu and the second the group of commands behind it.
    // They may differ: "Stok ve Depo" is filled from the group "Stok Kartları".
    const std::pair<const char*, const char*> groupMenus[] = {
        {"Faturalar", "Faturalar"},
        {"Stok ve Depo", "Stok Kartları"},
        {"Cari Hareketler", "Cari Hareketler"},
        {"Kasa İşlemleri", "Kasa"},
        {"Banka İşlemleri", "Banka Kartları"},
    };
    for (const auto& [caption, group] : groupMenus)
        FPopupCommander->CreatedxBarPopupMenuGroup(menu.addMenu(QString::fromUtf8(caption)), QString::fromUtf8(group));
    if (QAction* reports = Action(QStringLiteral("cmdRaporlar")))
        menu.addAction(reports);
    menu.addSeparator();
    menu.addAction(cmdCikis);
    // Without a form class there is nothing to open, so the entry is shown but disabled.
    cmdHakkinda->setEnabled(!GetAboutFormClass().isEmpty());
    menu.addAction(cmdHakkinda);
    menu.addAction(cmdOptions);
}

// Lays the navigation panel and the former central widget side by side in a splitter.
void TzdMainForm::BuildSidePanel()
{
    menuPanel = new QWidget(this);
    menuPanel->setObjectName(QStringLiteral("menuPanel"));
    auto* layout = new QVBoxLayout(menuPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    navBar = new TNavBar(menuPanel);
    layout->addWidget(navBar);

    zdMenuTree = new TcxTreeList;
    zdMenuTree->setObjectName(QStringLiteral("zdMenuTree"));
    favoriCmdTreeList = new TcxTreeList;
    favoriCmdTreeList->setObjectName(QStringLiteral("favoriCmdTreeList"));
    favoriCmdTreeList->SetColumns({QStringLiteral("Komut"), QStringLiteral("Yol")});
    favoriCmdTreeList->setHeaderHidden(true);
    favoriCmdTreeList->setRootIsDecorated(false);
    // The node's value is the command tag, so double-clicking runs the command through the same
    // way as a menu entry.
    connect(favoriCmdTreeList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { ExecuteCommand(TcxTreeList::NodeValue(node).toInt()); });

    auto* info = new QWidget;
    auto* infoLayout = new QVBoxLayout(info);
    lblVadesiGecen = new QLabel(QStringLiteral("Ödenmeyen Fatura Sayısı"), info);
    lblEksikHali = new QLabel(QStringLiteral("Depodaki Eksik Halılar"), info);
    lblGunlukSevkiyat = new QLabel(QStringLiteral("Bugün Sevkedilmesi Gereken Siparişler"), info);
    for (QLabel* label : {lblVadesiGecen, lblEksikHali, lblGunlukSevkiyat}) {
        label->setWordWrap(true);
        infoLayout->addWidget(label);
    }
    lblGunlukSevkiyat->setCursor(Qt::PointingHandCursor);
    lblVadesiGecen->installEventFilter(this);
    lblGunlukSevkiyat->installEventFilter(this);

    navBar->SetControl(navBar->AddGroup(QStringLiteral("Menü")), zdMenuTree);
    navBar->SetControl(navBar->AddGroup(QStringLiteral("Favori İşlemler")), favoriCmdTreeList);
    navBar->SetControl(navBar->AddGroup(QStringLiteral("Güncel Bilgiler")), info);

    menuSplitter = new QSplitter(Qt::Horizontal, this);
    menuSplitter->setObjectName(QStringLiteral("menuSplitter"));
    menuSplitter->setChildrenCollapsible(false);
    // takeCentralWidget gives the widget up without deleting it. Setting the splitter as central
    // widget straight away would delete the old one together with the hosted forms.
    QWidget* hostPanel = takeCentralWidget();
    menuSplitter->addWidget(menuPanel);
    menuSplitter->addWidget(hostPanel);
    // Pane 1, the host of the forms, takes the extra width when the window grows, while the menu
    // keeps about its 220 pixels.
    menuSplitter->setStretchFactor(1, 1);
    menuSplitter->setSizes({220, 800});
    setCentralWidget(menuSplitter);

    // Shown by no menu: the keys are set in the options dialog.
    optionsPanel = new QGroupBox(QStringLiteral("Seçenekler"), this);
    optionsPanel->setObjectName(QStringLiteral("optionsPanel"));
    auto* options = new QVBoxLayout(optionsPanel);
    cbHizliMenuVisible = new QCheckBox(QStringLiteral("Hızlı Menü Daima Gözükür"), optionsPanel);
    cbHizliMenuVisible->setObjectName(QStringLiteral("cbHizliMenuVisible"));
    cbAskForQuit = new QCheckBox(QStringLiteral("Çıkarken Daima Sor"), optionsPanel);
    cbAskForQuit->setObjectName(QStringLiteral("cbAskForQuit"));
    options->addWidget(cbHizliMenuVisible);
    options->addWidget(cbAskForQuit);
    optionsPanel->hide();
    connect(cbHizliMenuVisible, &QCheckBox::toggled, this, &TzdMainForm::SetHizliMenuVisible);
}

void TzdMainForm::SetHizliMenuVisible(bool visible)
{
    menuPanel->setVisible(visible);
    // Handle 1 lies between the two panes. It is hidden with the panel, so no loose grip is left
    // at the edge, and the count is tested because that handle needs a second pane.
    if (menuSplitter->count() > 1)
        menuSplitter->handle(1)->setVisible(visible);
}

void TzdMainForm::BuildQuickMenuBar()
{
    // Panel 0 of the status bar, so that the quick menu stays when the ribbon is hidden.
    dxBarQuickMenu = new QToolBar(statusBar());
    dxBarQuickMenu->setObjectName(QStringLiteral("dxBarQuickMenu"));
    dxBarQuickMenu->setIconSize(QSize(16, 16));
    dxBarQuickMenu->setMovable(false);
    // The menu is still empty here; FormShow fills it once there is a commander.
    QAction* quick = NewAction(QStringLiteral("cmdHizliMenu"), QStringLiteral("Hızlı Menü"));
    FPictures.insert(quick, 284);
    quick->setMenu(QuickPopup);
    dxBarQuickMenu->addAction(quick);
    // The action has only a menu and no handler, so the button opens the menu on a simple click.
    if (auto* button = qobject_cast<QToolButton*>(dxBarQuickMenu->widgetForAction(quick))) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    cmdEdit = new QComboBox(dxBarQuickMenu);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setEditable(true);
    cmdEdit->setMinimumWidth(150);
    cmdEdit->setToolTip(QStringLiteral("Komut"));
    dxBarQuickMenu->addWidget(cmdEdit);
    // The box's button opens the command list.
    cmdEditButton = NewAction(QStringLiteral("cmdEditButton"), QStringLiteral("Komutlar Listesi"));
    FPictures.insert(cmdEditButton, 197);
    // Looked up at the time of the click, because this bar is built in the constructor and
    // cmdKomutlar comes with the ribbon in FormCreate.
    connect(cmdEditButton, &QAction::triggered, this, [this] {
        if (QAction* list = Action(QStringLiteral("cmdKomutlar")))
            list->trigger();
    });
    dxBarQuickMenu->addAction(cmdEditButton);
    statusBar()->addWidget(dxBarQuickMenu);
}

QString TzdMainForm::GetOptionsFileName()
{
    return OptionsFileName();
}

// Without the key the answer is to ask. Only a stored false lets the program end without the base
// class's question.
bool TzdMainForm::ConfirmExit()
{
    if (!Options().ReaderWriter()->ReadBool(kGenel, QStringLiteral("ASKFOREXIT"), true))
        return true;
    return TBaseMainForm::ConfirmExit();
}

bool TzdMainForm::IsLogEnabled()
{
    return true;
}

// For company "Birinci Firma" and period 2023 this gives "BRUMELKA ( Birinci Firma - 2023 )".
QString TzdMainForm::MainCaption()
{
    return App().applicationTitle + QStringLiteral(" ( ") + Options().Firma() + QStringLiteral(" - ")
         + Options().Donem() + QStringLiteral(" )");
}

// Fills what needs the logged-in options. The order matters: the commander comes before the menus,
// the icon sets before the pictures, and the menus before the user's own commands.
void TzdMainForm::FormShow()
{
    const WaitCursor wait;
    TBaseMainForm::FormShow();
    TBaseReaderWriter& store = *Options().ReaderWriter();
    // Two tables are kept apart: the first may be replaced by a menu file and takes in the user's
    // commands, while the second stays as built, so the group menus of the application button do
    // not depend on either.
    FCommander = CreateCommander();
    FPopupCommander = CreateCommander();
    if (store.ReadBool(kGenel, QStringLiteral("USERMENU"), false))
        LoadUserMenu(store.ReadString(kGenel, QStringLiteral("USERMENUFILE"), QStringLiteral("MAINMENU.MNU")));
    DataMod()->sReportdir = WithTrailingSeparator(ReportsDir());
    SetDLLName(QString::fromLatin1(kSkinsDLLName));
    // The pictures are taken from the sets loaded here, so SetCommandPictures has to follow.
    LoadIconSets();
    SetCommandPictures();
    ribbon()->ApplicationButton()->setText(AppName());
    BuildSkinGallery(SkinGallery(), &Skinimg16, &Skinimg48);
    SelectSkin(SkinGallery(), Options().SkinName());
    // The three views are filled after a menu file may have replaced the commander, and before the
    // favourites add the user's own commands to it.
    FCommander->CreatedxBarPopupMenu(QuickPopup);
    FCommander->CreateCxTreeMenu(zdMenuTree, false);
    FCommander->CreatedxBarMRUEdit(cmdEdit);
    BuildApplicationMenu();
    LoadFavoriteCommands();
    ribbon()->SetActiveTab(ribbon()->TabByCaption(QStringLiteral("Finansman")));
    setWindowTitle(MainCaption());
    // setChecked sends toggled only when the state changes. With a stored false the box is already
    // unchecked and nothing is sent, so SetHizliMenuVisible is called directly below.
    cbHizliMenuVisible->setChecked(store.ReadBool(kGenel, QStringLiteral("HIZLIMENU"), true));
    cbAskForQuit->setChecked(store.ReadBool(kGenel, QStringLiteral("ASKFOREXIT"), true));
    SetHizliMenuVisible(cbHizliMenuVisible->isChecked());
    // Groups count from 0, so this opens the favourites, the second group.
    navBar->SetExpanded(1, true);
    UpdateVadesiGecenLabel();
    TerminalRoot = store.ReadString(QStringLiteral("Terminal"), QStringLiteral("AnaDizin"), QStringLiteral("/Flash Disk"));
    TerminalDataFile = QStringLiteral("Sevkiyat.LUM");
    // 1 hides the ribbon and 2 leaves its tabs; 0, a missing key or an unknown number shows it in
    // full.
    switch (store.ReadInteger(kGenel, QStringLiteral("RIBBON"), 0)) {
    case 1:
        ribbon()->SetMode(TRibbon::ShowMode::Hidden);
        break;
    case 2:
        ribbon()->SetMode(TRibbon::ShowMode::TabsOnly);
        break;
    default:
        ribbon()->SetMode(TRibbon::ShowMode::Full);
    }
    // FormCreate ran before the login, so the commands and the names that depend on the company's
    // database are worked out now.
    RefreshUserTableCommands();
    UpdateUserBelgeTableName();
    UpdateCompanyTexts();
    if (MainHooks().createProductDM)
        FProductDM = MainHooks().createProductDM(*DataMod());
    FBackupTimer->SetEnabled(true);
    // The window can be shown more than once. Without this test a further show would add another
    // connection and run ActiveFormChanged twice for one change of focus.
    if (!FFocusConnection)
        FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                                   [this] { ActiveFormChanged(QApplication::activeWindow()); });
    AfterShow();
}

// Replaces the built-in commands by those of a file. A file that does not exist changes nothing
// and gives no message, while an unreadable one is reported.
void TzdMainForm::LoadUserMenu(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    // Read into a fresh table: a file that fails leaves the built-in menu whole.
    std::unique_ptr<TCommander> table = CreateCommander();
    table->Reset();
    try {
        table->LoadFromXML(fileName);
    } catch (const EConvertError& error) {
        ShowErrorBox(QStringLiteral("Menü Dosyası Okunamadı"),
                     QStringLiteral("%1\r\n\r\n%2").arg(QFileInfo(fileName).absoluteFilePath(), error.Message()));
        return;
    }
    // Reached only after a complete load. The old table is destroyed here, so this has to run
    // before the menus are filled from the commander.
    FCommander = std::move(table);
}

// Gives an action both sizes in one icon, and Qt picks the one that fits where it is drawn.
void TzdMainForm::SetCommandPictures()
{
    for (auto it = FPictures.cbegin(); it != FPictures.cend(); ++it) {
        QIcon icon;
        icon.addPixmap(tbSmall.Image(it.value()));
        icon.addPixmap(tbLarge.Image(it.value()));
        it.key()->setIcon(icon);
    }
    ribbon()->ApplicationButton()->setIcon(tbSmall.Icon(7));
    // Up to 16 pixels the small set is used, above that the large one: 16 gives the small picture,
    // 24 or 48 the large. The lambda holds this window, so the destructor takes it back.
    SetGlyphSource([this](int index, int size) { return (size > 16 ? tbLarge : tbSmall).Image(index); });
}

// The old user commands have to go first, or reading again would add them a second time. As the
// counter also starts afresh, the tags match the new order of the list.
void TzdMainForm::ReloadFavoriteCommands()
{
    FCommander->Commands().RemoveUserCommands();
    LoadFavoriteCommands();
}

// Reads the user's rows, adds his own commands to the commander and lists them beside the built-in
// ones. The tree is emptied at the start, so a failure leaves it empty and not with old entries.
void TzdMainForm::LoadFavoriteCommands()
{
    favoriCmdTreeList->clear();
    const QString mainDatabase = Options().Database();
    QString table;
    try {
        // The favourites are in the main database while the query runs on the company's
        // connection, so that database must be attached first. Throwing here sends a failed attach
        // to the same message as the other database errors.
        if (!AttachOtherDatabase(*DataMod(), mainDatabase))
            throw DbError(QStringLiteral("Ana veritabanı bulunamadı: %1").arg(mainDatabase));
        table = CreateTableBuilder()->OtherDatabaseTable(mainDatabase, QStringLiteral("TBLFAVORIMENU"));
    } catch (const DbError& error) {
        ShowErrorBox(QStringLiteral("Favori Komutlar Okunamadı"), QString::fromUtf8(error.what()));
        return;
    }
    TQuery query(&DataMod()->conn());
    query.SetSQLText(QStringLiteral("Select CMDID, KOMUT, PRGPATH from ") + table
                     + QStringLiteral(" WHERE USERID = :USERID ORDER BY SIRANO"));
    // The user comes from the login, so a user sees only his own rows.
    query.ParamByName(QStringLiteral("USERID")) = Options().UserID();
    try {
        DataMod()->openQuery(query.SQLText(), &query);
    } catch (const DbError&) {
        return;  // reported by the data module
    }
    int userCommands = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const int cmdId = query.FieldByName(QStringLiteral("CMDID")).AsInteger();
        // Rows with CMDID -1, 35 and -2 get the tags -1, 35 and -50002: the built-in command keeps
        // its number, and the counter stands at 2 for the last row. Tags follow SIRANO, so they
        // can change when the list is edited and should not be stored.
        int tag = cmdId;
        if (cmdId < 0) {
            // One counter numbers every user command; templates count on from -50000.
            ++userCommands;
            tag = cmdId == -2 ? -50000 - userCommands : -userCommands;
            // Adding the command makes the lookup below find it like a built-in one. The picture
            // is 17 for CMDID -1 and 6 for the other negative numbers.
            FCommander->Commands().AddCommand(QString(), query.FieldByName(QStringLiteral("KOMUT")).AsString(), tag,
                                              cmdId == -1 ? 17 : 6,
                                              query.FieldByName(QStringLiteral("PRGPATH")).AsString());
        }
        // A stored number that the current menu does not know gives null and is passed over, for
        // example after a menu file has replaced the built-in commands.
        const PCommand command = FCommander->CommandByTag(tag);
        if (!command)
            continue;
        // The second column, the path, is filled for user commands and stays empty for built-in
        // ones.
        QStringList texts{command->Caption};
        if (tag < 0)
            texts << command->Aciklama;
        favoriCmdTreeList->AddNode(nullptr, texts, tag)->setIcon(0, tbSmall.Icon(command->ImageIndex));
    }
    favoriCmdTreeList->resizeColumnToContents(0);
    query.Close();
}

// An empty name means there is no such form, which disables the entry in BuildApplicationMenu.
QString TzdMainForm::GetAboutFormClass()
{
    return QString();
}

QString TzdMainForm::GetOptionsFormClass()
{
    return QStringLiteral("TZDOptionsFrm");
}

// With 0 the label shows its plain "none found" text and does not react to a click.
int TzdMainForm::VadesiGecenFaturaSayisi()
{
    return 0;
}

void TzdMainForm::ShowVadesiGecenFaturalar() {}

void TzdMainForm::ShowGunlukSevkiyat() {}

// The terminal program goes into this folder below the terminal's root: with the default root it
// ends up as /Flash Disk/BRUMELKA/Sevkiyat.Exe.
QString TzdMainForm::GetTerminalFolderName()
{
    return QStringLiteral("BRUMELKA");
}

QString TzdMainForm::GetTerminalProgramName()
{
    return QStringLiteral("Sevkiyat.Exe");
}

// Both branches set the same properties, text, tip, colour and cursor, so the label can change
// from one state to the other and back without traces of the former.
void TzdMainForm::UpdateVadesiGecenLabel()
{
    const int n = VadesiGecenFaturaSayisi();
    QFont font = lblVadesiGecen->font();
    font.setBold(n > 0);
    font.setUnderline(n > 0);
    lblVadesiGecen->setFont(font);
    if (n <= 0) {
        lblVadesiGecen->setText(QStringLiteral(" Vadesi Geçen Ödenmemis Fatura Bulunamadı"));
        lblVadesiGecen->setToolTip(QStringLiteral("Vadesi Geçen Ödenmemiş Fatura Bulunamadı"));
        lblVadesiGecen->setStyleSheet(QString());
        lblVadesiGecen->unsetCursor();
    } else {
        lblVadesiGecen->setText(QString::number(n) + QStringLiteral(" Adet Vadesi Geçen Ödenmemis Fatura"));
        lblVadesiGecen->setToolTip(QStringLiteral("Vadesi Geçen Ödenmemiş Faturaları Görmek İçin Tıklayın"));
        lblVadesiGecen->setStyleSheet(QStringLiteral("color: red;"));
        lblVadesiGecen->setCursor(Qt::PointingHandCursor);
    }
}

// Serves the whole application, so the wheel rule comes first and can swallow an event before the
// widget gets it. Events that are not swallowed go on to the base class, also after a command has
// run.
bool TzdMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (AppMessage(event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblVadesiGecen && VadesiGecenFaturaSayisi() > 0)
            ShowVadesiGecenFaturalar();
        else if (watched == lblGunlukSevkiyat)
            ShowGunlukSevkiyat();
    }
    // Return and the keypad's Enter are two different keys in Qt. The node is tested because an
    // empty tree has no focused one.
    if (event->type() == QEvent::KeyRelease && watched == favoriCmdTreeList) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && favoriCmdTreeList->FocusedNode())
            ExecuteCommand(TcxTreeList::NodeValue(favoriCmdTreeList->FocusedNode()).toInt());
    }
    return TBaseMainForm::eventFilter(watched, event);
}

// Swallows the wheel while the cursor is in the edit field of a combo box, so that scrolling does
// not change the chosen entry. What counts is the widget with the focus, not the one under the
// mouse. With no focus the first cast gives null and the parent is not asked for.
bool TzdMainForm::AppMessage(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    QWidget* focused = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focused) && qobject_cast<QComboBox*>(focused->parentWidget());
}

// Decides which window the shared report belongs to after a change of focus. A window that takes
// the report keeps it, the report engine's own preview leaves it as it is, and with any other
// window it is detached.
void TzdMainForm::ActiveFormChanged(QWidget* activeWindow)
{
    const MainWindowHooks& hooks = MainHooks();
    // Gives false for a missing window or hook as well as for a window that does not want the
    // report, so the caller has one case to handle.
    const auto attach = [&hooks](QWidget* window) {
        return window && hooks.attachSharedReport && hooks.attachSharedReport(*window);
    };
    const auto detach = [&hooks] {
        if (hooks.detachSharedReport)
            hooks.detachSharedReport();
    };
    // The report engine's own preview keeps whatever the shared report shows.
    const auto enginePreview = [](QWidget* window) { return qobject_cast<TReportPreviewWindow*>(window) != nullptr; };
    // While the main window is active, the form it hosts counts in its place. With no active
    // window or no hosted form, the report is detached.
    QWidget* window = activeWindow == this ? CurrentForm() : activeWindow;
    if (!activeWindow || !window) {
        detach();
        return;
    }
    if (!attach(window) && !enginePreview(window))
        detach();
}

// Enables the user table commands according to the tables the open database really has, so it has
// to run again when that set of tables changes.
void TzdMainForm::RefreshUserTableCommands()
{
    const char* const fields[] = {"cmdCariUserfields", "cmdStokUserFields", "cmdPersonelUserFields",
                                  "cmdBankaUserFields"};
    const std::pair<const char*, const char*> tables[] = {{"cmdCariUserTable", "TBLCARIUSERTABLE"},
                                                          {"cmdStokUserTable", "TBLSTOKLARUSERTABLE"},
                                                          {"cmdPersonelUSerTable", "TBLPERSONELUSERTABLE"},
                                                          {"cmdBankaUserTable", "TBLBANKALARUSERTABLE"}};
    if (!HaveUserFields)
        for (const char* name : fields)
            if (QAction* action = Action(QLatin1String(name)))
                DisableAction(action);
    QStringList names;
    // The names are read once for the four commands, and not at all when user tables are switched
    // off.
    if (HaveUserTables)
        DataMod()->ReadTableNames(names);
    for (const auto& [name, table] : tables)
        if (QAction* action = Action(QLatin1String(name))) {
            if (!HaveUserTables)
                DisableAction(action);
            else
                action->setEnabled(names.contains(QLatin1String(table), Qt::CaseInsensitive));
        }
    // Has to come last: the loop above can enable an action whose routine is missing, and this
    // disables it again.
    DisableCommandsNotHere();
}

void TzdMainForm::UpdateKurlarCommand()
{
    TQuery query(&DataMod()->conn());
    // One row in the currency table is enough to enable the rates command; with a count of 0 it is
    // disabled.
    DataMod()->ExecQuery(QStringLiteral("Select Count(*) AS DOVIZCNT From TBLDOVIZLER"), true, &query);
    if (QAction* rates = Action(QStringLiteral("cmdKurlar")))
        rates->setEnabled(query.FieldByName(QStringLiteral("DOVIZCNT")).AsInteger() > 0);
    query.Close();
    // Runs after setEnabled for the same reason as in RefreshUserTableCommands.
    DisableCommandsNotHere();
}

void TzdMainForm::HideOrderCommands()
{
    // Hiding the tab does not stop the actions, which are also added to the window and would still
    // answer to their shortcuts. They are therefore disabled one by one.
    if (TRibbonTab* orders = ribbon()->TabByCaption(QStringLiteral("Siparişler")))
        orders->SetHidden(true);
    for (const char* name : {"cmdAlinanSiparis", "cmdEskiAlinanSiparisler", "cmdBekleyenAlinanSiparisler",
                             "cmdIhtiyacListesi", "cmdVerilenSiparis", "cmdEskiVerilenSiparisler",
                             "cmdBekleyenVerilenSiparisler"})
        if (QAction* action = Action(QLatin1String(name)))
            DisableAction(action);
}

void TzdMainForm::PrintBelge(int islemNo, int recordId)
{
    // Without the hook nothing is printed and no message is given.
    if (MainHooks().printBelge)
        MainHooks().printBelge(islemNo, recordId);
}

std::unique_ptr<QObject> TzdMainForm::NewSQLBase()
{
    // The caller owns the object and must be ready for null, which is the result without the hook.
    return MainHooks().newSQLBase ? MainHooks().newSQLBase() : nullptr;
}

// The timer and a change of company call this unforced, so a stored 0 or less keeps it quiet. The
// database button forces it. With 0 stored, a forced check measures against 3 days; with 7 stored,
// both kinds use 7.
void TzdMainForm::CheckBackup(bool force)
{
    const int stored = Options().ReaderWriter()->ReadInteger(kServer, QStringLiteral("DBYEDEKTIME"), kDefaultBackupDays);
    if (!force && stored <= 0)
        return;
    const QString database = Options().FirmaDatabase();
    if (database.isEmpty())
        return;
    // A forced check with the reminder off measures against the default age.
    const int days = stored > 0 ? stored : kDefaultBackupDays;
    // 0 opens the backup form and 1 starts the backup program; with another result nothing needs
    // to be done.
    switch (CheckDatabaseBackup(database, days, force, ProgramFilePath(kBackupProgram))) {
    case 0:
        ShowModuleModal(-1, QStringLiteral("TdbBackupFrm"), false);
        break;
    case 1:
        RunBackupProgram();
        break;
    default:
        break;
    }
}

void TzdMainForm::RunBackupProgram()
{
    const QString program = ProgramFilePath(kBackupProgram);
    // Tested before starting, so a missing program gives a message with its full path.
    if (QFileInfo::exists(program)) {
        CurrentLauncher().startProgram(program, {});
        return;
    }
    ShowMessageBox(QStringLiteral("Hata"), QStringLiteral("Hatalı Dosya"), 140,
                   QStringLiteral("Yedek Alma Programı\n \n") + program + QStringLiteral("\n \nBulunamadı"));
}

void TzdMainForm::SaveBarLayout()
{
    // Stored under the same key and value name that RestoreBarLayout reads, so the two must change
    // together.
    OpenRegistryKey(GetRegistryRoot() + QStringLiteral("\\BARS"))->setValue(kBarsState, saveState());
}

void TzdMainForm::RestoreBarLayout()
{
    // Qt finds the bars by their object names, so they must exist before this call and keep their
    // names between runs. With nothing stored the data is empty and the layout stays as built.
    restoreState(OpenRegistryKey(GetRegistryRoot() + QStringLiteral("\\BARS"))->value(kBarsState).toByteArray());
}

void TzdMainForm::UpdateUserBelgeTableName()
{
    // A period name that is not plain reaches no database; its connection reports why.
    try {
        // Inside the class the plain name means the member, so the free function of the same name
        // needs its namespace in front.
        UserBelgeTableName = zd::UserBelgeTableName(*CreateTableBuilder(), Options().FirmaDatabase());
    } catch (const DbError&) {
        // Cleared so that the name of the former company's table is not used for the new one.
        UserBelgeTableName.clear();
    }
}

// Gives the three buttons the database name, the number of its active connections and a text such
// as "Birinci Firma/2023". The number is taken once here and does not follow later connections.
void TzdMainForm::UpdateCompanyTexts()
{
    const QString database = Options().FirmaDatabase();
    cmdDBName->setText(database);
    cmdUSers->setText(QString::number(ActiveConnectionCount(database)));
    cmdFirmaDegistir->setText(Options().Firma() + u'/' + Options().Donem());
}

void TzdMainForm::FirmaDegistir()
{
    // If the login is cancelled, the window stays on the company it had, with its connection
    // untouched.
    if (!RunProgramLogin(true))
        return;
    // The connection is still open on the former period, so it is closed and opened again before
    // the hosted list is refreshed; otherwise the list would show the old rows.
    DataMod()->conn().Close();
    DataMod()->conn().Open();
    if (CurrentForm() && MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*CurrentForm());
    UpdateUserBelgeTableName();
    setWindowTitle(MainCaption());
    UpdateCompanyTexts();
    // Not forced, so changing the company respects a reminder that is switched off.
    CheckBackup(false);
}

void TzdMainForm::resizeEvent(QResizeEvent* event)
{
    TBaseMainForm::resizeEvent(event);
    // Leaves 660 pixels for the quick menu and the buttons: a window 1000 wide gives the panel
    // 340. Below 660 the difference would be negative, so it is held at 0.
    FStatusTextPanel->setFixedWidth(qMax(0, event->size().width() - 660));
}

}  // namespace zd
