/*
 * Builds the administration window from one command table. The object name of an action picks its
 * window class, which decides whether the command is enabled and, for most commands, what a click
 * opens; users and companies go through OnAraclar by tag instead. FormCreate sets the names and
 * paths, and FormShow adds the data module, reports folder and icons.
 */
#include "admin/shell/adminmain.h"

#include "admin/shell/datamod.h"
#include "framework/core/appoptions.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "platform/text/paths.h"
#include "platform/ui/ribbon.h"

#include <QAction>
#include <QToolButton>
#include <QDialog>
#include <memory>

namespace zd {

namespace {

const QString kTab = QStringLiteral("YÖNETİM");
const QString kBar = QStringLiteral("Yönetimsel Araçlar");

// The window class each command opens.
QString ClassOf(const QString& action)
{
    // The keys must match the action names of AdminRibbonTable letter for letter, Turkish letters
    // included; an unknown name gives an empty class name.
    static const QMap<QString, QString> classes{
        {QStringLiteral("cmdFirmalar"), kFirmalarClass},
        {QStringLiteral("cmdKullanıcılar"), kKullaniciListClass},
        {QStringLiteral("cmdVeriTabani"), kVtMainClass},
        {QStringLiteral("cmdRemoteConn"), kRemoteConnClass},
        {QStringLiteral("cmdOnlineSipariş"), kOnlineSiparisClass},
        {QStringLiteral("cmdDevir"), kFirmaDevirClass},
    };
    return classes.value(action);
}

}  // namespace

QList<RibbonCommand> AdminRibbonTable()
{
    const auto command = [](const char* action, const char* caption, int image, int tag, bool beginGroup) {
        return RibbonCommand{kTab, kBar, QString::fromUtf8(action), QString::fromUtf8(caption), image, tag, {},
                             beginGroup};
    };
    // OnAraclar tells users and companies apart by the tags 1 and 2; the other rows carry 0 and
    // are opened by name. The true flags start a new group, splitting the bar into three, two and
    // one commands.
    return {command("cmdFirmalar", "Firmalar", 0, 2, false),
            command("cmdKullanıcılar", "Kullanıcılar", 1, 1, false),
            command("cmdVeriTabani", "Veri Tabanı", 2, 0, false),
            command("cmdRemoteConn", "Uzak Bağlantı", 3, 0, true),
            command("cmdOnlineSipariş", "Online Sipariş", 4, 0, false),
            command("cmdDevir", "Firma Devir", 5, 0, true)};
}

TmainForm::TmainForm(QWidget* parent) : TCommonMainForm(parent)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("YÖNETİMSEL ARAÇLAR"));
    const QList<RibbonCommand> table = AdminRibbonTable();
    // FormShow pairs FCommands[i] with row i of the table, so the actions must be collected in
    // table order.
    BuildRibbonFromTable(*ribbon(), table, [this](const RibbonCommand& command) {
        QAction* action = NewRibbonAction(this, command);
        FCommands << action;
        return action;
    });
    TRibbonTab* tab = ribbon()->TabByCaption(kTab);
    tab->GroupByCaption(kBar)->SetLargeCount(table.size());
    ribbon()->SetActiveTab(tab);
    for (QAction* action : std::as_const(FCommands)) {
        // The handlers capture the name by value because they run long after this loop variable is
        // gone.
        const QString name = action->objectName();
        if (name == u"cmdFirmalar" || name == u"cmdKullanıcılar")
            connect(action, &QAction::triggered, this, [this, action] { OnAraclar(action); });
        else
            connect(action, &QAction::triggered, this, [this, name] { ShowModuleModal(-1, ClassOf(name), false); });
    }
}

QAction* TmainForm::Command(const QString& name) const
{
    for (QAction* action : FCommands)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void TmainForm::FormCreate()
{
    TCommonMainForm::FormCreate();
    SetFormRootEdition(FormRootEdition::Administration);
    SetAppName(QStringLiteral("VIRAZIV"));
    // AppName() is part of the path, so SetAppName has to come first; the file is VIRAZIV.CHM
    // beside the program.
    SetHelpFileName(Options().Exedir() + AppName() + QStringLiteral(".CHM"));
    UpdateCommands();
}

QString TmainForm::GetOptionsFileName()
{
    return ProgramFilePath(QStringLiteral("ZANDREL.Dat"));
}

void TmainForm::FormShow()
{
    // Made on the first show and kept on later ones, and in place before the base class's FormShow
    // runs.
    if (!DataMod())
        SetDataMod(std::make_unique<TDataMod>(this));
    TCommonMainForm::FormShow();
    SetReportsDir(Options().Exedir() + QStringLiteral("Reports"));
    DataMod()->sReportdir = ReportsDir() + QLatin1Char('/');
    SetDLLName(QStringLiteral("Zandrel.DLL"));
    // Must precede the loop below, which takes its icons from tbLarge.
    LoadIconSets();
    ribbon()->ApplicationButton()->setText(AppName());
    for (qsizetype i = 0; i < FCommands.size(); ++i)
        FCommands[i]->setIcon(tbLarge.Icon(AdminRibbonTable()[i].image));
    UpdateCommands();
}

void TmainForm::UpdateCommands()
{
    // Registration is looked up anew on each call, so a class registered after FormCreate still
    // counts at the next show.
    for (QAction* action : std::as_const(FCommands))
        action->setEnabled(IsFormClassRegistered(ClassOf(action->objectName())));
}

void TmainForm::OnAraclar(QAction* action)
{
    switch (action->data().toInt()) {
    case 1:
        ShowModule(-1, kKullaniciListClass);
        break;
    case 2: {
        // The unique_ptr destroys the window at the end of the case although it also has an owner;
        // Qt then takes it off the owner's children. A window that is no QDialog is dropped
        // unshown.
        const std::unique_ptr<QWidget> form(CreateFormOfClass(kFirmalarClass, this));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            Presenter().RunDialog(*dialog);
        break;
    }
    default:
        break;
    }
}

}  // namespace zd
