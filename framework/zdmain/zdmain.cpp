#include "framework/zdmain/zdmain.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/data/basetable.h"
#include "framework/data/dm.h"
#include "framework/login/languagelist.h"
#include "framework/login/zdlogin.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/records/attachments.h"
#include "framework/reportlists/raporlist.h"
#include "framework/skinsaccess/dllhelper.h"
#include "framework/zdmain/programdefaults.h"
#include "platform/db/dberror.h"
#include "platform/text/paths.h"

#include <QAction>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace zd {

namespace {

const QString kGenel = QStringLiteral("GENEL");

// The hourglass for the length of a step.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TzdMainForm::TzdMainForm(QWidget* parent)
    : TBaseMainForm(parent)
    , cmdDBName(new QAction(this))
    , cmdFirmaDegistir(new QAction(this))
    , cmdUSers(new QAction(this))
    , FStatusTextPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("zdMainForm"));
    cmdDBName->setObjectName(QStringLiteral("cmdDBName"));
    cmdFirmaDegistir->setObjectName(QStringLiteral("cmdFirmaDegistir"));
    cmdUSers->setObjectName(QStringLiteral("cmdUSers"));
    cmdFirmaDegistir->setToolTip(QStringLiteral("Firma Değiştir"));
    connect(cmdFirmaDegistir, &QAction::triggered, this, [this] { FirmaDegistir(); });

    // Panel 1 is a text panel, panel 2 the buttons of the database, the company and the
    // connections, each shown with its caption only.
    statusBar()->addWidget(FStatusTextPanel);
    auto* buttons = new QToolBar(statusBar());
    buttons->setObjectName(QStringLiteral("dxBarStatus"));
    buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->setMinimumWidth(269);
    buttons->addAction(cmdDBName);
    buttons->addAction(cmdFirmaDegistir);
    buttons->addAction(cmdUSers);
    statusBar()->addPermanentWidget(buttons);
    // Maximised is a request to the window manager; without one the window still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TzdMainForm::FormCreate()
{
    TBaseMainForm::FormCreate();
    SetAppName(QStringLiteral("BRUMELKA"));
    AppType = appSevkiyat;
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
    DefaultParaBirimi = store.ReadString(kGenel, QStringLiteral("DEFAULTPB"), QStringLiteral("TL"));
    DefaultKDV = store.ReadInteger(kGenel, QStringLiteral("DEFAULTKDV"), 8);
    InstallReportListHooks();
}

QString TzdMainForm::GetOptionsFileName()
{
    return OptionsFileName();
}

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

QString TzdMainForm::MainCaption()
{
    return App().applicationTitle + QStringLiteral(" ( ") + Options().Firma() + QStringLiteral(" - ")
         + Options().Donem() + QStringLiteral(" )");
}

void TzdMainForm::FormShow()
{
    const WaitCursor wait;
    TBaseMainForm::FormShow();
    DataMod()->sReportdir = WithTrailingSeparator(ReportsDir());
    SetDLLName(QString::fromLatin1(kSkinsDLLName));
    LoadIconSets();
    BuildSkinGallery(SkinGallery(), &Skinimg16, &Skinimg48);
    SelectSkin(SkinGallery(), Options().SkinName());
    setWindowTitle(MainCaption());
    UpdateUserBelgeTableName();
    UpdateCompanyTexts();
}

void TzdMainForm::LoadIconSets()
{
    TDLLHelper helper;
    helper.SetDLLName(SkinsLibraryPath(DLLName()));
    const std::pair<TImageList*, const char*> groups[] = {
        {&Skinimg48, "SKIN48"},         {&Skinimg16, "SKIN16"}, {&tbSmall, "TBSMALL"},
        {&tbLarge, "TBLARGE"},          {&DBNavNormal, "DBNAVNORMAL"}, {&DBNAVHot, "DBNAVHOT"},
        {&DBNavDisabled, "DBNAVDISABLED"},
    };
    for (const auto& [list, group] : groups)
        helper.LoadImageListFromIcon(*list, QString::fromLatin1(group));
    DBNavigatorImageListNormal32 = &DBNavNormal;
    DBNavigatorImageListHot32 = &DBNAVHot;
    DBNavigatorImageListDisabled32 = &DBNavDisabled;
    MainImages16 = &tbSmall;
    MainImages32 = &tbLarge;
}

void TzdMainForm::UpdateUserBelgeTableName()
{
    // A period name that is not plain reaches no database; its connection reports why.
    try {
        UserBelgeTableName = zd::UserBelgeTableName(*CreateTableBuilder(), Options().FirmaDatabase());
    } catch (const DbError&) {
        UserBelgeTableName.clear();
    }
}

void TzdMainForm::UpdateCompanyTexts()
{
    const QString database = Options().FirmaDatabase();
    cmdDBName->setText(database);
    cmdUSers->setText(QString::number(ActiveConnectionCount(database)));
    cmdFirmaDegistir->setText(Options().Firma() + u'/' + Options().Donem());
}

void TzdMainForm::FirmaDegistir()
{
    if (!RunProgramLogin(true))
        return;
    DataMod()->conn().Close();
    DataMod()->conn().Open();
    UpdateUserBelgeTableName();
    setWindowTitle(MainCaption());
    UpdateCompanyTexts();
}

void TzdMainForm::resizeEvent(QResizeEvent* event)
{
    TBaseMainForm::resizeEvent(event);
    FStatusTextPanel->setFixedWidth(qMax(0, event->size().width() - 660));
}

}  // namespace zd
