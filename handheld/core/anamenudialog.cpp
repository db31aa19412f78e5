/*
 * Builds the main window in two stages: the constructor creates the buttons, text lines and
 * picture, then OnInitDialog gives the buttons their icons and menus, starts the clock and reads
 * the settings. RemoveMenuItems deletes the menu entries that the settings or the edition's gates
 * refuse, and greys those left whose command has no handler. Button clicks go through OnCommand to
 * RunMenuCommand, while each timer tick rewrites the clock and salesman lines. Menus must be
 * attached before entries are removed, since entries are found through the buttons.
 */
#include "handheld/core/anamenudialog.h"

#include "handheld/core/deviceprofile.h"
#include "handheld/core/featuregates.h"
#include "handheld/core/handheldart.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuresources.h"
#include "handheld/core/printftext.h"
#include "platform/text/clock.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace zd {

namespace {

constexpr int kProgramIcon = 128;
constexpr int kPicture = 140;
constexpr int kIconSize = 32;
constexpr int kPictureGap = 16;

// Menu items the edition level may take away, by the gate that keeps them.
struct GatedCommand {
    int gate;
    int command;
};
// One gate may stand in several rows: gate 9 keeps both 32787 and 32805, so closing it removes
// both entries.
const GatedCommand kGatedCommands[] = {
    {21, 32835},
    {9, 32787}, {11, 32789}, {12, 32790}, {13, 32791}, {15, 32793},
    {16, 32795}, {17, 32796}, {18, 32797}, {20, 2151},
    {3, 32779}, {4, 32780}, {5, 32781}, {6, 32782}, {7, 32783}, {8, 32784},
    {0, 32776}, {1, 32777}, {2, 32778},
    {9, 32805}, {11, 32807}, {12, 32808}, {13, 32809},
    {15, 32814},
    {16, 32816}, {17, 32817},
};
// Both commands also hang on gate 16 in the table above. A second removal of the same command does
// nothing, because its search finds no entry.
const int kRootDisiTahsilatCommands[] = {32816, 32795};
const int kRootDisiSiparisCommands[] = {32814, 32793};
constexpr int kGateHarcama = 18;
constexpr int kGateZiyaret = 19;

// The six buttons of the template: position in dialog units, icon and menu (0: a command of its own).
struct ButtonDef {
    int id;
    const char* text;
    int x;
    int y;
    int icon;
    int menu;
};
const ButtonDef kButtons[] = {
    {CAnaMenuDialog::kIdSatis, "Satis", 7, 7, 131, kMenuSatis},
    {CAnaMenuDialog::kIdTahsilat, "Tahsilat", 59, 7, 133, kMenuTahsilat},
    {CAnaMenuDialog::kIdSiparis, "Siparis", 111, 7, 132, kMenuSiparis},
    {CAnaMenuDialog::kIdHarcama, "Harcama", 7, 47, 129, 0},
    {CAnaMenuDialog::kIdZiyaret, "Ziyaret", 59, 47, 134, 0},
    {CAnaMenuDialog::kIdRaporlar, "Raporlar", 111, 47, 130, kMenuRaporlar},
};
// Columns start 52 units apart, which leaves 7 between buttons (52 - 45), and rows 40 apart, which
// leaves 4 (40 - 36). The second row ends at 47 + 36 = 83, just above the first text line at 86.
constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 36;

QString ClockLine(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // An invalid date or time shows -1 in each of its fields, where Qt itself would give 0 for the
    // parts of an invalid date.
    const auto part = [](bool valid, int value) { return valid ? value : -1; };
    return HandheldFormat(QStringLiteral("Tarih: %02d.%02d.%4d Saat: %02d:%02d:%02d"), part(date.isValid(), date.day()),
                          part(date.isValid(), date.month()), part(date.isValid(), date.year()),
                          part(time.isValid(), time.hour()), part(time.isValid(), time.minute()),
                          part(time.isValid(), time.second()));
}

// Works down through submenus: an entry that opens one keeps its state, and an end entry is
// enabled just when MenuCommands holds the number in its data.
void EnableHandledItems(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            EnableHandledItems(*submenu);
        else
            action->setEnabled(MenuCommands().contains(action->data().toInt()));
    }
}

} // namespace

CAnaMenuDialog::CAnaMenuDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Zandrel Ferunmak"), parent)
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    for (const ButtonDef& def : kButtons) {
        auto* button = AddControl(def.id, new CMenuButonu(this));
        button->setText(QString::fromUtf8(def.text));
        button->setGeometry(FromDialogUnits(def.x, def.y, kButtonWidth, kButtonHeight));
        connect(button, &QPushButton::clicked, this, [this, id = def.id] { OnCommand(id); });
        m_buttons.append(button);
    }
    m_saat = AddLine(kIdSaat, 8, 86, 148);
    m_plasiyer = AddLine(kIdPlasiyer, 8, 96, 148);
    m_sabit = AddLine(kIdSabit, 8, 106, 138);
    m_sabit->setText(QStringLiteral("Lumak %1").arg(QStringLiteral(ZD_VERSION)));
    m_picture = HandheldPixmap(kPicture);
    m_timer.setInterval(kClockMs);
    connect(&m_timer, &QTimer::timeout, this, &CAnaMenuDialog::OnTimer);
}

QLabel* CAnaMenuDialog::AddLine(int id, int x, int y, int width)
{
    auto* label = AddControl(id, new QLabel(this));
    label->setGeometry(FromDialogUnits(x, y, width, 8));
    return label;
}

void CAnaMenuDialog::OnInitDialog()
{
    const QIcon icon(HandheldPixmap(kProgramIcon));
    setWindowIcon(icon);
    // The first tick comes a second later through the event loop; the two lines it fills have no
    // text before that.
    m_timer.start();
    for (const ButtonDef& def : kButtons) {
        CMenuButonu* button = Button(def.id);
        button->SetIcon(def.icon, kIconSize, kIconSize);
        button->SetFlat(true);
        button->SetAlign(CMenuButonu::IconAbove);
        if (def.menu != 0)
            button->SetMenu(def.menu, this);
        const QColor hover = CMenuButonu::HoverColor(button->palette().color(QPalette::Button));
        button->SetColor(CMenuButonu::BackIn, hover);
    }
    Button(kIdSatis)->setText(QStringLiteral("Satış"));
    const CMenuSettings settings = ReadMenuSettings();
    m_plasiyerLine = settings.plasiyerLine;
    RemoveMenuItems(settings);
}

void CAnaMenuDialog::RemoveMenuItems(const CMenuSettings& settings)
{
    if (!settings.rootDisiTahsilat) {
        for (int command : kRootDisiTahsilatCommands)
            RemoveCommand(command);
    }
    if (!settings.rootDisiSiparis) {
        for (int command : kRootDisiSiparisCommands)
            RemoveCommand(command);
    }
    if (!settings.online) {
        RemoveCommand(kCmdBilgileriGonder);
        RemoveCommand(kCmdBilgileriOku);
        // OnInitDialog has already attached the reports menu, so it exists here. Its first entry
        // goes only if it opens a submenu; deleting a QMenu also takes its entry out of the parent
        // menu.
        QMenu* raporlar = Button(kIdRaporlar)->Menu();
        const QList<QAction*> items = raporlar->actions();
        if (!items.isEmpty() && items.first()->menu())
            delete items.first()->menu();
    }
    for (const GatedCommand& gated : kGatedCommands) {
        if (!IsMenuFeatureAllowed(gated.gate))
            RemoveCommand(gated.command);
    }
    for (CMenuButonu* button : m_buttons) {
        if (button->Menu())
            EnableHandledItems(*button->Menu());
    }
    // A button without a handler would do nothing.
    Button(kIdHarcama)->setEnabled(IsMenuFeatureAllowed(kGateHarcama) && MenuCommands().contains(kIdHarcama));
    Button(kIdZiyaret)->setEnabled(IsMenuFeatureAllowed(kGateZiyaret) && MenuCommands().contains(kIdZiyaret));
}

void CAnaMenuDialog::RemoveCommand(int command)
{
    // Entries are found by object name, which must be the command number in decimal, such as
    // "32795". The search is recursive and so reaches submenus, and it returns a separate list, so
    // deleting an action does not upset the loop.
    const QString name = QString::number(command);
    for (CMenuButonu* button : m_buttons) {
        if (!button->Menu())
            continue;
        for (QAction* action : button->Menu()->findChildren<QAction*>(name)) {
            if (auto* menu = qobject_cast<QMenu*>(action->parent()))
                menu->removeAction(action);
            delete action;
        }
    }
}

void CAnaMenuDialog::OnCommand(int command)
{
    RunMenuCommand(command, this);
}

void CAnaMenuDialog::OnTimer()
{
    m_saat->setText(ClockLine(Clock::Now()));
    m_plasiyer->setText(m_plasiyerLine);
}

QPoint CAnaMenuDialog::PicturePosition() const
{
    const QRect fixed = m_sabit->geometry();
    // Centred, but kept from starting left of the window: with a picture 200 wide, a window of 300
    // gives x = 50 and one of 180 gives 0.
    const int x = std::max(0, (width() - m_picture.width()) / 2);
    int y = fixed.top() + fixed.height() + kPictureGap;
    if (y < 0)
        y = fixed.top() + 1;
    return QPoint(x, y);
}

void CAnaMenuDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(PicturePosition(), m_picture);
}

} // namespace zd
