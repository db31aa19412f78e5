/*
 * Drives the main menu dialog against a prepared settings row and compares its labels, geometry,
 * popup commands and error messages with fixed expectations. A test writes the row with Ayarlar,
 * sets handlers or the clock where it needs them, and then builds the dialog with Shown, as the
 * menus depend on what is there at that moment. AllCommands flattens the popups to command
 * numbers, which are checked against kEveryCommand less the items a setting takes off. Choose
 * plays a user who opens a popup and picks an item.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/anamenudialog.h"
#include "handheld/core/handheldart.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/menucommands.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace zd;

namespace {

// Commands of a menu and its submenus, in order; submenus as their title in brackets.
QStringList Entries(const QMenu& menu)
{
    // Walks depth first, so a submenu's commands follow its title directly. An action without data
    // would come out as 0.
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            entries << QLatin1Char('[') + action->text() + QLatin1Char(']');
            entries << Entries(*action->menu());
        } else {
            entries << QString::number(action->data().toInt());
        }
    }
    return entries;
}

QStringList AllCommands(const CAnaMenuDialog& dialog)
{
    QStringList all;
    // These four buttons have popups. The bracketed titles are dropped, so that a test compares
    // command numbers whatever submenu they stand in.
    for (int id : {CAnaMenuDialog::kIdSatis, CAnaMenuDialog::kIdTahsilat, CAnaMenuDialog::kIdSiparis,
                   CAnaMenuDialog::kIdRaporlar}) {
        for (const QString& entry : Entries(*dialog.Button(id)->Menu())) {
            if (!entry.startsWith(QLatin1Char('[')))
                all << entry;
        }
    }
    return all;
}

QStringList Without(QStringList list, const QStringList& removed)
{
    // The list is a copy, so kEveryCommand stays whole; a number listed in two menus would lose
    // both entries.
    for (const QString& item : removed)
        list.removeAll(item);
    return list;
}

// In menu order, because the tests compare whole lists: an item that moved fails just like one
// that is missing.
const QStringList kEveryCommand = {
    "10283", "32805", "32811", "32821", "32807", "32808", "32809",                   // Satış
    "32815", "32829", "32816", "32817",                                              // Tahsilat
    "32813", "32814",                                                                // Sipariş
    "2149",  "2150",  "32820", "2151",  "32835", "32837", "32776", "32777", "32826", // Raporlar
    "32832", "32828", "32778", "32779", "32780", "32781", "32782", "32783", "32784", "32801",
    "32802", "32787", "32804", "32789", "32790", "32791", "32822", "32793", "10288", "32830",
    "32795", "32796", "2153",  "32800", "32825", "2152",  "32797", "32823"};

class AnaMenuDialogTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // The handler table is shared by the process, so it is saved before the core handlers go
        // in and before a test replaces any.
        savedCommands = MenuCommands();
        RegisterCoreMenuCommands();
    }
    void TearDown() override
    {
        // Without this a throwing handler or the fixed time of one test would reach the next.
        MenuCommands() = savedCommands;
        Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }
    // A settings row that keeps every item the flags decide on.
    static void Ayarlar(int module, int programData = 2)
    {
        // The modules the tests pass, 0, 4 and 5, keep their value in ModulSeviyesiOf; 2 and 3
        // would be swapped. PROGRAMDATA 2 sets just the online bit.
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ROOTDISITAHSILAT, ROOTDISISIPARIS, OzelKod1, PROGRAMDATA, "
                                    "MODULE) Values (1, 1, ?, ?, ?)"),
                     {QStringLiteral("Ahmet Çelik"), programData, module});
    }
    CAnaMenuDialog& Shown()
    {
        dialog = std::make_unique<CAnaMenuDialog>();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
    QString Line(int id) const { return dialog->Control<QLabel>(id)->text(); }
    // Clicks the menu button and chooses the command from its popup, which is passed to `look` first.
    void Choose(int button, int command, const std::function<void(QMenu&)>& look = {})
    {
        // Queued before the click, because the click opens the popup and its event loop runs until
        // the popup closes; the timer fires inside that loop and finds the popup active.
        QTimer::singleShot(0, [this, command, look] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            if (look)
                look(*popup);
            // A command with no action of that name, such as 0, chooses nothing and the popup is
            // just closed.
            if (QAction* action = popup->findChild<QAction*>(QString::number(command)))
                action->trigger();
            // Triggering an action from code does not close its menu, and an open popup would hold
            // up the click.
            popup->close();
        });
        QTest::mouseClick(dialog->Button(button), Qt::LeftButton);
    }

    QHash<int, CMenuCommand> savedCommands;
    std::unique_ptr<CAnaMenuDialog> dialog;
};

TEST_F(AnaMenuDialogTest, ClockAndSalesmanAppearAtTheFirstTick)
{
    Ayarlar(4);
    // Day, month, hour, minute and second have one digit, so the expected line also proves the
    // padding with zeros.
    Clock::SetFixed(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 3)));
    CAnaMenuDialog& menu = Shown();
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Zandrel Ferunmak"));
    EXPECT_EQ(menu.size(), QSize(240, 320));
    EXPECT_TRUE(Line(CAnaMenuDialog::kIdSaat).isEmpty());
    EXPECT_TRUE(Line(CAnaMenuDialog::kIdPlasiyer).isEmpty());
    EXPECT_TRUE(Line(CAnaMenuDialog::kIdSabit).startsWith(QStringLiteral("Lumak ")));
    // Called directly, so the test need not wait for the real timer.
    menu.OnTimer();
    EXPECT_EQ(Line(CAnaMenuDialog::kIdSaat), QStringLiteral("Tarih: 07.03.2014 Saat: 09:05:03"));
    EXPECT_EQ(Line(CAnaMenuDialog::kIdPlasiyer), QStringLiteral("Plasiyer Adı: Ahmet Çelik"));
    EXPECT_EQ(menu.Button(CAnaMenuDialog::kIdSatis)->text(), QStringLiteral("Satış"));
}

TEST_F(AnaMenuDialogTest, ButtonsStandAtTheTemplatePositions)
{
    Ayarlar(4);
    CAnaMenuDialog& menu = Shown();
    struct Case {
        int id;
        QRect geometry;
    };
    // Button columns start 78 apart (10, 88, 166) and rows 65 apart (11, 76), which leaves gaps of
    // 11 and 7 between buttons of 67 x 58.
    const Case cases[] = {
        {CAnaMenuDialog::kIdSatis, {10, 11, 67, 58}},     {CAnaMenuDialog::kIdTahsilat, {88, 11, 67, 58}},
        {CAnaMenuDialog::kIdSiparis, {166, 11, 67, 58}},  {CAnaMenuDialog::kIdHarcama, {10, 76, 67, 58}},
        {CAnaMenuDialog::kIdZiyaret, {88, 76, 67, 58}},   {CAnaMenuDialog::kIdRaporlar, {166, 76, 67, 58}},
        {CAnaMenuDialog::kIdSaat, {12, 139, 222, 13}},    {CAnaMenuDialog::kIdSabit, {12, 172, 207, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu.findChild<QWidget*>(QString::number(c.id))->geometry(), c.geometry) << c.id;
    const QPixmap picture = HandheldPixmap(140);
    ASSERT_FALSE(picture.isNull());
    // Centred across the 240 wide screen and 16 below the lower edge of kIdSabit, which is 172 +
    // 13 = 185, so its top is at 201.
    EXPECT_EQ(menu.PicturePosition(), QPoint((240 - picture.width()) / 2, 172 + 13 + 16));
    const QImage shown = menu.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 300), QColor(Qt::white));
    const QColor hover = CMenuButonu::HoverColor(menu.Button(CAnaMenuDialog::kIdSatis)->palette().color(QPalette::Button));
    EXPECT_EQ(menu.Button(CAnaMenuDialog::kIdSatis)->Color(CMenuButonu::BackIn), hover);
}

TEST_F(AnaMenuDialogTest, ModuleZeroTakesTheStockAndActivityItems)
{
    Ayarlar(0);
    CAnaMenuDialog& menu = Shown();
    EXPECT_FALSE(menu.Button(CAnaMenuDialog::kIdHarcama)->isEnabled());
    EXPECT_FALSE(menu.Button(CAnaMenuDialog::kIdZiyaret)->isEnabled());
    EXPECT_TRUE(menu.Button(CAnaMenuDialog::kIdSiparis)->isEnabled());
    const QStringList all = AllCommands(menu);
    for (const char* gone : {"32776", "32777", "32778", "32779", "32780", "32781", "32782", "32783", "32784"})
        EXPECT_FALSE(all.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(all.contains(QStringLiteral("32813"))); // "Normal Sipariş"
    EXPECT_EQ(Entries(*menu.Button(CAnaMenuDialog::kIdSiparis)->Menu()), QStringList{"32813"});
}

TEST_F(AnaMenuDialogTest, ModuleFiveTakesExactlyTolkAndBothEntriesOfExpiredAndCoupons)
{
    Ayarlar(5);
    CAnaMenuDialog& menu = Shown();
    // 32808 and 32809 stand under Satış, 32790 and 32791 under Raporlar, so the module has to act
    // in both popups.
    EXPECT_EQ(AllCommands(menu), Without(kEveryCommand, {"32783", "32790", "32808", "32791", "32809"}));
}

TEST_F(AnaMenuDialogTest, FlagsTakeOffRouteAndOnlineItems)
{
    // Off-route collection is 0 and PROGRAMDATA 1 lacks the online bit; together they cost four
    // commands.
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ROOTDISITAHSILAT, ROOTDISISIPARIS, PROGRAMDATA, MODULE) "
                                "Values (0, 1, 1, 4)"));
    CAnaMenuDialog& menu = Shown();
    EXPECT_EQ(AllCommands(menu), Without(kEveryCommand, {"32816", "32795", "2149", "2150"}));
    const QStringList raporlar = Entries(*menu.Button(CAnaMenuDialog::kIdRaporlar)->Menu());
    // 2149 and 2150 led this popup, so with them gone the submenu moves up to first place.
    EXPECT_EQ(raporlar.first(), QStringLiteral("[Müşteriler]"));
}

TEST_F(AnaMenuDialogTest, WithoutSettingsRowOnlyTheUngatedItemsStay)
{
    CAnaMenuDialog& menu = Shown();
    EXPECT_TRUE(Line(CAnaMenuDialog::kIdPlasiyer).isEmpty());
    menu.OnTimer();
    // Without a name the line stays empty after the tick too, rather than showing the bare prefix.
    EXPECT_TRUE(Line(CAnaMenuDialog::kIdPlasiyer).isEmpty());
    EXPECT_EQ(Entries(*menu.Button(CAnaMenuDialog::kIdSiparis)->Menu()), QStringList{"32813"});
    EXPECT_FALSE(AllCommands(menu).contains(QStringLiteral("32835"))); // gate 21, wherever it stands
}

TEST_F(AnaMenuDialogTest, ItemsWithoutHandlerAreDisabledAndDoviKurlariOpensTheRates)
{
    Ayarlar(4);
    CAnaMenuDialog& menu = Shown();
    QMenu* raporlar = menu.Button(CAnaMenuDialog::kIdRaporlar)->Menu();
    EXPECT_TRUE(raporlar->findChild<QAction*>(QStringLiteral("2152"))->isEnabled());
    EXPECT_TRUE(raporlar->findChild<QAction*>(QStringLiteral("32823"))->isEnabled());
    EXPECT_FALSE(menu.Button(CAnaMenuDialog::kIdSatis)->Menu()->findChild<QAction*>(QStringLiteral("10283"))->isEnabled());

    // Answers the rates dialog in place of a user; the sink notes its number, 10042, which proves
    // that 2152 opened it.
    sink.dialogScripts.append([](QDialog& rates) {
        rates.reject();
        return int(QDialog::Rejected);
    });
    Choose(CAnaMenuDialog::kIdRaporlar, 2152);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10042")});
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(AnaMenuDialogTest, RaisingHandlerLeavesTheMenuOpen)
{
    Ayarlar(4);
    // Handlers go in before the dialog is built, since an item without one is disabled; insert
    // replaces the core handler of 2152.
    MenuCommands().insert(2152, [](QWidget*) { throw std::runtime_error("bozuk adım"); });
    MenuCommands().insert(CAnaMenuDialog::kIdZiyaret, [](QWidget*) {
        ExecLocalSQL(QStringLiteral("Insert Into YokBoyleTablo Values (1)"));
    });
    CAnaMenuDialog& menu = Shown();
    Choose(CAnaMenuDialog::kIdRaporlar, 2152);
    EXPECT_TRUE(menu.isVisible());
    // An ordinary exception gets one message from the menu, with the exception's text on the
    // second line.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("İşlem tamamlanamadı.\nbozuk adım"));

    sink.messages.clear();
    ASSERT_TRUE(menu.Button(CAnaMenuDialog::kIdZiyaret)->isEnabled());
    QTest::mouseClick(menu.Button(CAnaMenuDialog::kIdZiyaret), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    ASSERT_EQ(sink.messages.size(), 1); // the database layer's own message only
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("SQLITE_ERROR[1]:")));
}

TEST_F(AnaMenuDialogTest, Screenshots)
{
    Ayarlar(4);
    Clock::SetFixed(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 3)));
    CAnaMenuDialog& menu = Shown();
    menu.OnTimer();
    EXPECT_FALSE(SaveScreenshot(menu, QStringLiteral("anamenu")).isEmpty());

    // The popup drawn where it opens, moved onto the device's 240 x 320 screen as a popup is.
    QImage withPopup = menu.grab().toImage();
    // The popup is a window of its own, so grabbing the menu does not include it and it is painted
    // on here. Command 0 picks nothing.
    Choose(CAnaMenuDialog::kIdRaporlar, 0, [&](QMenu& popup) {
        QPoint at = menu.mapFromGlobal(popup.pos());
        // Keeps the popup on the screen: one 150 wide opening at x 166 moves to 240 - 150 = 90,
        // and one wider than the screen starts at 0.
        at.setX(std::max(0, std::min(at.x(), menu.width() - popup.width())));
        at.setY(std::max(0, std::min(at.y(), menu.height() - popup.height())));
        QPainter painter(&withPopup);
        painter.drawPixmap(at, popup.grab());
    });
    QLabel shot;
    shot.setPixmap(QPixmap::fromImage(withPopup));
    shot.resize(withPopup.size());
    EXPECT_FALSE(SaveScreenshot(shot, QStringLiteral("anamenu-raporlar")).isEmpty());
}

} // namespace
