/*
 * Adapts the shared main window to one edition by overriding its hooks for names, registry root,
 * ribbon and report window. RibbonTable decides which commands exist; FormCreate and
 * HideEditionCommands then hide or disable some of them by action name, so those names must match
 * the table.
 */
#include "framework/zdmain/main.h"

#include "platform/ui/ribbon.h"

#include <QAction>
#include <QGroupBox>

namespace zd {

TMainForm::TMainForm(QWidget* parent) : TzdMainForm(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("ZANDREL"));
    optionsPanel->setTitle(QStringLiteral("BRUMELKA Seçenekleri "));
}

void TMainForm::FormCreate()
{
    // The base comes first so that the name and AppType set here are the ones that remain.
    TzdMainForm::FormCreate();
    SetAppName(QStringLiteral("ZANDREL"));
    AppType = appFerunmak;
    // Currencies and daily rates, invoice closing and protocols are not offered here.
    for (const char* name : {"cmdDovizler", "cmdKurlar", "cmdReadKur", "cmdSatisFaturasiKapat",
                             "cmdAlisFaturasiKapat", "cmdSatisProtokolleri", "cmdAlisProtokolleri"})
        Action(QLatin1String(name))->setVisible(false);
    // Same title as the one ZandrelRibbonTable gives the Sevkiyat rows; keep the two equal.
    ribbon()->AddTab(QStringLiteral("Ferunmak"))->SetHidden(true);
}

QString TMainForm::GetRegistryRoot()
{
    return QStringLiteral("Software\\Zandrel\\Ferunmak");
}

QList<RibbonCommand> TMainForm::RibbonTable()
{
    return ZandrelRibbonTable();
}

QString TMainForm::GetTerminalFolderName()
{
    return QStringLiteral("ZANDREL");
}

QString TMainForm::GetTerminalProgramName()
{
    return QStringLiteral("Zandrel.Exe");
}

CommandEffect TMainForm::GroupCommandEffect(CommandGroup group, int tag)
{
    CommandEffect effect = TzdMainForm::GroupCommandEffect(group, tag);
    // Only the name changes; kind, module and the other fields stay as the base chose them.
    if (group == CommandGroup::Reports && tag == 0)
        effect.name = QStringLiteral("TmainRaporFrm");
    return effect;
}

void TMainForm::HideEditionCommands()
{
    for (const char* name : {"cmdPersonelIzin", "cmdRaporluPersonel", "cmdPersonelBordro"})
        DisableAction(Action(QLatin1String(name)));
    HideOrderCommands();
}

void TMainForm::AfterShow()
{
    TerminalDataFile = QStringLiteral("ZANDREL.LUM");
    HideEditionCommands();
}

}  // namespace zd
