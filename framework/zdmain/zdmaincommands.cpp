/*
 * Turns a ribbon click, a menu entry or a commander tag into one CommandEffect and carries it out.
 * Clicks enter through RunRibbonAction and tags through ExecuteCommand; both end in Perform, by
 * way of RunGroupCommand when a group's tag picks the variant. Perform asks CanRun whether this
 * build has the target, then checks the user's right, then acts on the effect's kind.
 * DisableCommandsNotHere asks the same CanRun, so a command is greyed out by the rule that would
 * refuse it. Negative tags leave this path and run a user command from its stored path.
 */
#include "framework/zdmain/zdmain.h"

#include "framework/commands/commander.h"
#include "framework/core/islemler.h"
#include "framework/core/tools.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/forms/miniform.h"
#include "framework/login/login.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/zdislemler.h"
#include "framework/zdmain/commandcatalogue.h"
#include "platform/report/report.h"
#include "platform/ui/ribbon.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>

namespace zd {

namespace {

constexpr int kFirstTemplateTag = -50000;  // below it a template, from it to -1 a program

// Drops the namespace by cutting after the last colon: in "zd::TdovizForm" that is index 3, so the
// name starts at 4. Without a colon lastIndexOf gives -1 and the whole name is kept.
QString BareClassName(const char* className)
{
    const QString name = QString::fromLatin1(className);
    return name.mid(name.lastIndexOf(u':') + 1);
}

}  // namespace

// The caller owns the table, but its callback holds this form and Images points at tbSmall, so it
// must not be used once the form is gone.
std::unique_ptr<TCommander> TzdMainForm::CreateCommander()
{
    auto table = std::make_unique<TZdCommander>();
    table->CreateCommands();
    table->Commands().AddCommand(QStringLiteral("Cikis"), QStringLiteral("Programı Sonlandır"), 9999, 12,
                                 QStringLiteral("Programdan Çıkış"));
    table->OnExecuteCommand = [this](int tag) { ExecuteCommand(tag); };
    table->Images = &tbSmall;
    return table;
}

// A menu entry runs under its parent's object name with its own tag, so both resolve to the same
// group. An entry with no data counts as tag 0. Names and tags are copied here; entries added to
// the menu later are not connected.
void TzdMainForm::ConnectRibbonAction(QAction* action, int tag)
{
    const QString name = action->objectName();
    connect(action, &QAction::triggered, this, [this, name, tag] { RunRibbonAction(name, tag); });
    if (QMenu* menu = action->menu())
        for (QAction* entry : menu->actions()) {
            const int entryTag = entry->data().toInt();
            connect(entry, &QAction::triggered, this, [this, name, entryTag] { RunRibbonAction(name, entryTag); });
        }
}

void TzdMainForm::RunRibbonAction(const QString& action, int tag)
{
    const CommandGroup group = ActionGroup(action);
    // Only a group looks at the tag; a single action has one effect whatever its tag.
    if (group != CommandGroup::None)
        RunGroupCommand(group, tag);
    else
        Perform(SingleCommandEffect(action));
}

// Brings up the ribbon tab that goes with the command, then performs its effect. An early return
// drops the command altogether, not just the tab change.
void TzdMainForm::RunGroupCommand(CommandGroup group, int tag)
{
    TRibbon& bar = *ribbon();
    // A caption with no tab leaves the active tab as it was.
    const auto activate = [&bar](const char* caption) {
        if (TRibbonTab* tab = bar.TabByCaption(QString::fromUtf8(caption)))
            bar.SetActiveTab(tab);
    };
    switch (group) {
    case CommandGroup::Cash: {
        TRibbonTab* cash = bar.TabByCaption(QStringLiteral("Kasa"));
        // Here a missing or hidden tab stops the command silently, while the other groups go on
        // without their tab.
        if (!cash || cash->Hidden())
            return;
        bar.SetActiveTab(cash);
        break;
    }
    case CommandGroup::Modules: {
        static const char* const tabs[] = {"Finansman", "Stok Kartları", "Bankalar", "Personel"};
        // The bound guards the array: tag 2 brings up "Bankalar", tag 4 changes no tab but still
        // reaches Perform.
        if (tag >= 0 && tag < 4)
            activate(tabs[tag]);
        break;
    }
    case CommandGroup::AccountLists:
        // Tested before the tab is touched, so a refused user's ribbon stays where it was.
        if (!(ActiveUser().RightList().ModulRight(1) & RightView)) {
            TZdIslemler::YetkiHatasi();
            return;
        }
        if (tag < 3)
            activate("Finansman");
        break;
    case CommandGroup::UserTables: {
        static const char* const actions[] = {"cmdCariUserTable", "cmdStokUserTable", "cmdPersonelUSerTable",
                                              "cmdBankaUserTable"};
        // The command obeys the enabled state of the matching action: tag 1 runs only while
        // cmdStokUserTable exists and is enabled. A tag outside 0 to 3 gives null and ends here.
        const QAction* action = tag >= 0 && tag < 4 ? Action(QLatin1String(actions[tag])) : nullptr;
        if (!action || !action->isEnabled())
            return;
        break;
    }
    default:
        break;
    }
    Perform(GroupCommandEffect(group, tag));
}

// Both running and disabling get a group's effect here, so they judge the same one.
CommandEffect TzdMainForm::GroupCommandEffect(CommandGroup group, int tag)
{
    return GroupEffect(group, tag);
}

// Tells only whether the build has what the effect needs; the user's rights are left to Perform.
// Kinds without a case, such as NewDocument and Quit, count as present.
bool TzdMainForm::CanRun(const CommandEffect& effect)
{
    switch (effect.kind) {
    case CommandEffect::Operation:
        return HasOperation(effect.name);
    case CommandEffect::Hosted:
    case CommandEffect::Modal:
        return IsFormClassRegistered(GetFormClass(effect.name));
    case CommandEffect::Step:
        return CanRunStep(effect.name);
    default:
        return true;
    }
}

void TzdMainForm::Perform(const CommandEffect& effect)
{
    if (!CanRun(effect)) {
        ShowNotInThisVersion(effect.name);
        return;
    }
    // A rightBit of 0 means no right is asked for. Otherwise the module's rights are a bit mask:
    // with rights 5, bit 4 passes and bit 2 is refused.
    if (effect.rightBit && !(ActiveUser().RightList().ModulRight(effect.rightModul) & effect.rightBit)) {
        if (effect.refuseAsOperation)
            TZdIslemler::YetkiHatasi();
        else
            ShowErrorBox(QStringLiteral("Yetki Hatası"),
                         QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun"));
        return;
    }
    switch (effect.kind) {
    case CommandEffect::Nothing:
        break;
    case CommandEffect::NewDocument:
        Islemler().YeniIslem(effect.number);
        break;
    case CommandEffect::Operation: {
        QVariantList arguments = effect.arguments;
        // Goes in front, so the effect's own arguments move up one place: {3} becomes {AppType,
        // 3}. The copy is needed because the effect is const.
        if (effect.withAppType)
            arguments.prepend(int(AppType));
        RunOperation(effect.name, arguments);
        break;
    }
    case CommandEffect::Hosted:
        ShowModule(effect.modul, effect.name);
        break;
    case CommandEffect::Modal:
        ShowModuleModal(effect.modul, effect.name, effect.passModule);
        break;
    case CommandEffect::Step:
        RunStep(effect);
        break;
    case CommandEffect::Quit:
        // The window's close event still runs and can turn the request down.
        close();
        break;
    }
}

// Names only the steps that depend on a form class or a hook. Any other name answers true, even
// one RunStep does not know, so a new step with such a need has to be added here too.
bool TzdMainForm::CanRunStep(const QString& name)
{
    if (name == QLatin1String("CariKartlar"))
        return IsFormClassRegistered(GetFormClass(QStringLiteral("TcariKartlarFrm")));
    if (name == QLatin1String("Dovizler"))
        return IsFormClassRegistered(GetFormClass(QStringLiteral("TdovizForm")));
    if (name == QLatin1String("RaporDizayn"))
        return bool(FormHooks().designReport);
    // An empty class name means there is no options form, so it is tested before the class is
    // looked up.
    if (name == QLatin1String("Secenekler"))
        return !GetOptionsFormClass().isEmpty() && IsFormClassRegistered(GetFormClass(GetOptionsFormClass()));
    if (name == QLatin1String("Hakkinda"))
        return !GetAboutFormClass().isEmpty() && IsFormClassRegistered(GetFormClass(GetAboutFormClass()));
    return true;
}

void TzdMainForm::RunStep(const CommandEffect& step)
{
    using Run = void (*)(TzdMainForm&, const CommandEffect&);
    // Built once and shared, so the entries capture nothing and get the form as an argument; that
    // also lets them convert to plain function pointers.
    static const QHash<QString, Run> steps = {
        {QStringLiteral("CariKartlar"), [](TzdMainForm& f, const CommandEffect& e) { f.HostCariKartlar(e.number); }},
        {QStringLiteral("Dovizler"),
         [](TzdMainForm& f, const CommandEffect&) {
             f.ShowModuleModal(6, QStringLiteral("TdovizForm"), true);
             f.UpdateKurlarCommand();
         }},
        {QStringLiteral("PosTeslimAl"), [](TzdMainForm& f, const CommandEffect&) { f.TakeBackPosDevice(); }},
        {QStringLiteral("DizaynYedekle"), [](TzdMainForm& f, const CommandEffect&) { f.BackupDesigns(); }},
        {QStringLiteral("DizaynYukle"), [](TzdMainForm& f, const CommandEffect&) { f.RestoreDesigns(); }},
        {QStringLiteral("RaporDizayn"), [](TzdMainForm& f, const CommandEffect&) { f.DesignReport(); }},
        {QStringLiteral("KullaniciRaporu"), [](TzdMainForm& f, const CommandEffect&) { f.RunUserReport(); }},
        {QStringLiteral("RibbonSakla"), [](TzdMainForm& f, const CommandEffect&) { f.SaveBarLayout(); }},
        {QStringLiteral("Secenekler"), [](TzdMainForm& f, const CommandEffect&) { f.ShowOptions(); }},
        {QStringLiteral("Hakkinda"),
         [](TzdMainForm& f, const CommandEffect&) { f.ShowModuleModal(-1, f.GetAboutFormClass(), false); }},
    };
    // For an unknown name value() gives a null pointer, and the step does nothing.
    if (const Run run = steps.value(step.name))
        run(*this, step);
}

void TzdMainForm::HostCariKartlar(int cardType)
{
    // A new list every time, even over one of its class: the card type differs.
    QWidget* form = CreateFormOfClass(GetFormClass(QStringLiteral("TcariKartlarFrm")), this);
    // Set first, so the card type is already on the form when the hook and HostForm receive it.
    form->setProperty("CardType", cardType);
    if (MainHooks().giveListModule)
        MainHooks().giveListModule(*form, 1);
    HostForm(form);
}

// Calls the designReport hook without testing it: CanRunStep has done so on the way through
// Perform, and another caller must do the same.
void TzdMainForm::DesignReport()
{
    TReport& report = DataMod()->report();
    // The report is the data module's own, not a new one, so it is cleared before the variables go
    // in.
    report.Clear();
    // A new layout can be previewed with these.
    for (const char* name : {"BELGENO", "FISLEMNO", "KARTNO"})
        DataMod()->AddVariableToReport(QLatin1String(name), 1);
    FormHooks().designReport(report);
}

void TzdMainForm::RunUserReport()
{
    QString fileName;
    if (SelectOpenFile(fileName, QStringLiteral("FR3"),
                       QStringLiteral("Rapor Dosyaları (*.Fr3)|*.Fr3|Tüm Dosyalar (*.*)|*.*")))
        DataMod()->PreviewReportName(fileName, false, false);
}

// Nothing opens unless AdminLogin succeeds. That the options form exists has been settled by
// CanRunStep.
void TzdMainForm::ShowOptions()
{
    if (AdminLogin())
        ShowModuleModal(-1, GetOptionsFormClass(), false);
}

// Compares the exact class, so a form derived from it does not match, and formClass must come
// without a namespace. False when no form is hosted.
bool TzdMainForm::HostedFormIs(const QString& formClass) const
{
    return CurrentForm() && BareClassName(CurrentForm()->metaObject()->className()) == formClass;
}

// Only ever disables, so an action switched off for another reason stays off. The ribbon's actions
// and their menus must exist by now.
void TzdMainForm::DisableCommandsNotHere()
{
    for (const RibbonCommand& command : RibbonTable()) {
        QAction* action = Action(command.action);
        if (!action)
            continue;
        const CommandGroup group = ActionGroup(command.action);
        // Resolves the effect just as RunRibbonAction does, so in a group each tag is judged by
        // itself.
        const auto runs = [&](int tag) {
            return CanRun(group != CommandGroup::None ? GroupCommandEffect(group, tag)
                                                      : SingleCommandEffect(command.action));
        };
        if (!runs(command.tag))
            action->setEnabled(false);
        if (QMenu* menu = action->menu())
            for (QAction* entry : menu->actions())
                if (!runs(entry->data().toInt()))
                    entry->setEnabled(false);
    }
    // This action stands for tag 0 of the Modules group, so it follows that effect.
    if (!CanRun(GroupCommandEffect(CommandGroup::Modules, 0)))
        cmdModulCariKartlar->setEnabled(false);
    if (!CanRun(SingleCommandEffect(QStringLiteral("cmdOptions"))))
        cmdOptions->setEnabled(false);
}

void TzdMainForm::ExecuteCommand(int tag)
{
    if (tag < 0) {
        RunUserCommand(tag);
        return;
    }
    const CatalogueTarget target = CatalogueCommand(tag);
    if (target.effect.kind == CommandEffect::Quit) {
        // Posted first: the window may be gone afterwards.
        PostRestorePosition(QApplication::activeWindow(), tag);
        Perform(target.effect);
        return;
    }
    // A target without an action name has no ribbon counterpart to obey, and only Perform's own
    // checks apply.
    const QAction* action = target.action.isEmpty() ? nullptr : Action(target.action);
    // The catalogue runs what the ribbon runs, and nothing while the ribbon cannot.
    if (!action || action->isEnabled()) {
        if (target.group != CommandGroup::None)
            RunGroupCommand(target.group, target.groupTag);
        else
            Perform(target.effect);
    }
    // Reached even when the command was skipped. The active window is asked for after the run, so
    // it may be one the command opened.
    PostRestorePosition(QApplication::activeWindow(), tag);
}

// An unknown tag, or no commander yet, does nothing.
void TzdMainForm::RunUserCommand(int tag)
{
    const PCommand command = FCommander ? FCommander->CommandByTag(tag) : nullptr;
    if (!command)
        return;
    const QString& path = command->Aciklama;
    // The limit itself is still a program: -50000 is opened by the shell, -50001 is handled as a
    // template.
    if (tag >= kFirstTemplateTag) {
        ShellOpen(this, path);
        return;
    }
    const MainWindowHooks& hooks = MainHooks();
    // The script form has the first try, and true from it ends the command. Otherwise the path
    // goes to the template thread; with neither hook set nothing happens.
    if (hooks.executeScriptForm && hooks.executeScriptForm(path, -1, -1))
        return;
    if (hooks.executeTemplateInThread)
        hooks.executeTemplateInThread(path);
}

}  // namespace zd
