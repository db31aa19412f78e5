/*
 * Checks the ribbon and the navigation bar as real widgets: tests add tabs, groups and actions,
 * show the window, then read positions, visibility, texts and pictures from the buttons. The
 * actions are the common source of state, so many checks change an action and expect its button,
 * group or tab to follow. Ribbon tests share one window, and their actions write to ran when
 * triggered, which records both number and order. The navigation bar's picture tests look at the
 * drawn pixels instead of asking for an icon.
 */
#include "platform/ui/imagelist.h"
#include "platform/ui/navbar.h"
#include "platform/ui/ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QTabBar>
#include <QTest>

using namespace zd;

namespace {

class RibbonTest : public ::testing::Test {
protected:
    RibbonTest()
    {
        window.resize(900, 300);
        // The window is the ribbon's parent and deletes it, so the plain pointer needs no cleanup.
        ribbon = new TRibbon(&window);
        ribbon->resize(900, 130);
    }

    QAction* Action(const QString& text)
    {
        auto* action = new QAction(text, &window);
        // The text is copied when the action is made, so ran receives the original caption even if
        // a test renames the action later.
        connect(action, &QAction::triggered, [this, text] { ran << text; });
        return action;
    }

    static void connect(QAction* action, void (QAction::*signal)(bool), std::function<void()> f)
    {
        // The action serves as the context object too, so the connection ends with it. The
        // signal's bool is dropped because the function takes no argument.
        QObject::connect(action, signal, action, std::move(f));
    }

    // "L:caption" or "S:caption@column,row" for each button of the group, laid out.
    QStringList Layout(TRibbonGroup* group)
    {
        // Positions are final only after the window is shown and the pending layout events have
        // run.
        window.show();
        QApplication::processEvents();
        QStringList result;
        QList<int> columns;
        // Columns are recognised by their distinct x positions, sorted from left to right, so a
        // large button counts as a column of its own. The result names the column of a small
        // button but not its row; a test that cares about the row compares y.
        for (TRibbonButton* b : group->Buttons()) {
            if (!columns.contains(b->x()))
                columns << b->x();
        }
        std::sort(columns.begin(), columns.end());
        for (TRibbonButton* b : group->Buttons()) {
            const QString text = b->Action()->text();
            if (b->ButtonKind() == TRibbonButton::Kind::Large)
                result << QStringLiteral("L:") + text;
            else
                result << QStringLiteral("S:%1@%2").arg(text).arg(columns.indexOf(b->x()));
        }
        return result;
    }

    QWidget window;
    TRibbon* ribbon;
    QStringList ran;
};

TEST_F(RibbonTest, TwoLargeButtonsThenSmallOnesThreeToAColumnWithoutGaps)
{
    TRibbonTab* tab = ribbon->AddTab("Faturalar");
    TRibbonGroup* group = tab->AddGroup("Ürün Satışları");
    QList<QAction*> actions;
    for (const char* text : {"A", "B", "C", "D", "E", "F"}) {
        actions << Action(text);
        group->AddAction(actions.back());
    }
    // A and B are large and take columns 0 and 1. C, D and E fill column 2, and F starts column 3.
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:B", "S:C@2", "S:D@2", "S:E@2", "S:F@3"}));
    EXPECT_LT(group->Buttons()[2]->y(), group->Buttons()[3]->y());

    // With B hidden its button leaves the list, C moves up to become the second large one, and D,
    // E and F fit into one column.
    actions[1]->setVisible(false);
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:C", "S:D@2", "S:E@2", "S:F@2"})) << "no gap where B was";
    actions[1]->setVisible(true);
    EXPECT_EQ(Layout(group).size(), 6);

    actions[0]->setText("Satış Faturası");
    actions[0]->setToolTip("Yeni Satış Faturası");
    actions[0]->setEnabled(false);
    TRibbonButton* first = group->Buttons()[0];
    // The blank in a large button's caption becomes a line break on the button, while the action
    // keeps its text in one line.
    EXPECT_EQ(first->text(), QStringLiteral("Satış\nFaturası")) << "large captions on two lines";
    EXPECT_EQ(first->toolTip(), QStringLiteral("Yeni Satış Faturası"));
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(group->Buttons()[3]->text(), QStringLiteral("D"));
}

// A group of large buttons only, with group lines between them; the tab shows at once.
TEST_F(RibbonTest, GroupLinesAndMoreLargeButtons)
{
    TRibbonTab* tab = ribbon->AddTab("YÖNETİM");
    TRibbonGroup* group = tab->AddGroup("Araçlar");
    group->AddAction(Action("A"));
    group->AddAction(Action("B"));
    group->AddSeparator();
    group->AddAction(Action("C"));
    group->AddAction(Action("D"));
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:B", "S:C@2", "S:D@2"}));
    // The line is looked up afresh on each call, so the check does not depend on one widget
    // surviving a new layout.
    const auto line = [&] { return group->findChild<QFrame*>("RibbonGroupLine"); };
    ASSERT_NE(line(), nullptr);
    EXPECT_LT(group->Buttons()[1]->x(), line()->x());
    EXPECT_LT(line()->x(), group->Buttons()[2]->x());

    group->SetLargeCount(4);
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:B", "L:C", "L:D"}));
    // Laying the group out again must not leave an old line behind next to the new one.
    EXPECT_EQ(group->findChildren<QFrame*>("RibbonGroupLine").size(), 1);
    EXPECT_GT(ribbon->TabBar()->height(), 0);
}

TEST_F(RibbonTest, EmptyGroupsAndTabsAreNotShown)
{
    TRibbonTab* full = ribbon->AddTab("Dolu");
    TRibbonTab* empty = ribbon->AddTab("Boş");
    TRibbonGroup* shown = full->AddGroup("Görünen");
    TRibbonGroup* hiddenGroup = full->AddGroup("Gizli");
    QAction* a = Action("A");
    QAction* b = Action("B");
    shown->AddAction(a);
    hiddenGroup->AddAction(b);
    // A group that has neither an action nor a control does not make its tab visible.
    empty->AddGroup("Hiç");
    window.show();
    EXPECT_EQ(ribbon->VisibleTabs(), QList<TRibbonTab*>{full});

    // Hiding the one action of a group hides that group; hiding the last visible action of the
    // tab, as done below, hides the tab as well.
    b->setVisible(false);
    EXPECT_FALSE(hiddenGroup->isVisible());
    EXPECT_TRUE(shown->isVisible());
    a->setVisible(false);
    EXPECT_TRUE(ribbon->VisibleTabs().isEmpty()) << "a tab whose every command is hidden";
    a->setVisible(true);
    full->SetHidden(true);
    EXPECT_TRUE(ribbon->VisibleTabs().isEmpty());
    full->SetHidden(false);
    full->SetCaption("Yeni Ad");
    EXPECT_EQ(ribbon->TabBar()->tabText(0), QStringLiteral("Yeni Ad"));

    auto* control = new QWidget;
    // The tab returns without having received an action, since a control counts as content.
    empty->GroupByCaption("Hiç")->SetControl(control);
    EXPECT_EQ(ribbon->VisibleTabs().size(), 2) << "a control fills its group";
}

TEST_F(RibbonTest, KeysPressButtonsAndSubmenusDropDown)
{
    TRibbonGroup* group = ribbon->AddTab("Sekme")->AddGroup("Grup");
    QAction* plain = Action("Düz");
    QAction* withMenu = Action("Alt Menülü");
    auto* menu = new QMenu(&window);
    QAction* entry = menu->addAction("Giriş");
    connect(entry, &QAction::triggered, [this] { ran << "Giriş"; });
    withMenu->setMenu(menu);
    plain->setShortcut(QKeySequence("Ctrl+K"));
    group->AddAction(plain);
    group->AddAction(withMenu);
    window.show();
    TRibbonButton* button = group->Buttons()[0];
    button->setFocus();
    // Return and Space must each run the action once, so ran holds exactly two entries.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(ran, (QStringList{"Düz", "Düz"}));
    EXPECT_EQ(plain->shortcut(), QKeySequence("Ctrl+K"));
    TRibbonButton* dropper = group->Buttons()[1];
    EXPECT_EQ(dropper->menu(), menu);
    // With InstantPopup a press opens the menu at once and does not trigger the button's own
    // action.
    EXPECT_EQ(dropper->popupMode(), QToolButton::InstantPopup);
}

TEST_F(RibbonTest, ModesHideTheRibbonOrDropTheBandDown)
{
    TRibbonTab* tab = ribbon->AddTab("Sekme");
    QAction* a = Action("A");
    tab->AddGroup("Grup")->AddAction(a);
    QAction* quick = Action("Hızlı");
    ribbon->AddQuickAccess(quick);
    window.show();
    ASSERT_EQ(ribbon->QuickAccessButtons().size(), 1);
    ribbon->QuickAccessButtons()[0]->click();
    EXPECT_EQ(ran, QStringList{"Hızlı"});

    // The band's top-level window tells where it lives: inside the main window in full mode, in a
    // window of its own when just the tabs are shown.
    EXPECT_EQ(ribbon->Band()->window(), &window);
    ribbon->SetMode(TRibbon::ShowMode::Hidden);
    EXPECT_FALSE(ribbon->isVisible());
    ribbon->SetMode(TRibbon::ShowMode::TabsOnly);
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_NE(ribbon->Band()->window(), &window);
    EXPECT_FALSE(ribbon->Band()->isVisible()) << "only the top row";
    ribbon->DropDown(tab);
    EXPECT_TRUE(ribbon->Band()->isVisible());
    // The command is triggered through its action and not by a click in the band, so closing must
    // follow the action itself.
    a->trigger();
    EXPECT_FALSE(ribbon->Band()->isVisible()) << "a chosen command closes the band";
    // Full mode has to put the band back into the main window and show it again, even after it was
    // dropped down and closed.
    ribbon->SetMode(TRibbon::ShowMode::Full);
    EXPECT_EQ(ribbon->Band()->window(), &window);
    EXPECT_TRUE(ribbon->Band()->isVisible());
}

TEST(NavBarTest, GroupsExpandAndCollapseAndLinksRunTheirActions)
{
    TNavBar bar;
    const int menu = bar.AddGroup("Menü");
    const int links = bar.AddGroup("Kayıtlar");
    auto* control = new QWidget;
    bar.SetControl(menu, control);
    QAction action("Yeni");
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&runs] { ++runs; });
    bar.AddLink(links, &action);
    bar.show();
    EXPECT_EQ(bar.GroupCaption(links), QStringLiteral("Kayıtlar"));
    EXPECT_TRUE(control->isVisible());
    bar.GroupHeader(menu)->click();
    EXPECT_FALSE(bar.Expanded(menu));
    EXPECT_FALSE(control->isVisible());
    bar.SetExpanded(menu, true);
    // The header's checked state must follow an expansion set by code, not just one made by a
    // click.
    EXPECT_TRUE(bar.GroupHeader(menu)->isChecked());
    EXPECT_TRUE(control->isVisible());
    ASSERT_EQ(bar.Links(links).size(), 1);
    bar.Links(links)[0]->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bar.Links(links)[0]->text(), QStringLiteral("Yeni"));
}

// Two lists whose pictures are plain colours, so a rendered button tells which one it shows.
class NavBarImagesTest : public ::testing::Test {
protected:
    NavBarImagesTest()
    {
        for (QColor colour : kSmall)
            small.Add(Plain(colour, 16));
        for (QColor colour : kLarge)
            large.Add(Plain(colour, 32));
    }
    static QPixmap Plain(QColor colour, int size)
    {
        QPixmap picture(size, size);
        picture.fill(colour);
        return picture;
    }
    // Whether the button as drawn on screen holds a patch of that colour.
    static bool Shows(QToolButton* button, QColor colour)
    {
        // The button is drawn into an image and searched for one pixel of exactly this colour.
        // That works because the pictures are plain fills, whose inner pixels keep their colour
        // even if an edge is blended.
        const QImage drawn = button->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    // No colour occurs twice in the two lists, so a match identifies both the list and the number
    // of the picture.
    static constexpr QColor kSmall[] = {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 210)};
    static constexpr QColor kLarge[] = {QColor(120, 0, 120), QColor(0, 110, 110)};
    TImageList small{16, 16};
    TImageList large{32, 32};
};

TEST_F(NavBarImagesTest, LinksAndHeadersShowThePictureOfTheirNumber)
{
    struct Case {
        const char* name;
        bool listsFirst;  // the lists given before the groups and links are added
    };
    // Both orders must end alike: a bar that gets its lists late has to apply them to groups and
    // links already added.
    for (const Case c : {Case{"lists given first", true}, Case{"lists given afterwards", false}}) {
        SCOPED_TRACE(c.name);
        TNavBar bar;
        if (c.listsFirst)
            bar.SetImages(&small, &large);
        const int group = bar.AddGroup("Stok", 1);
        QAction pictured("Depo Durumu");
        QAction plain("Teklif");
        plain.setIcon(QIcon(Plain(QColor(230, 200, 0), 16)));
        bar.AddLink(group, &pictured, 2);
        bar.AddLink(group, &plain);
        if (!c.listsFirst)
            bar.SetImages(&small, &large);
        bar.show();
        QToolButton* header = bar.GroupHeader(group);
        QToolButton* link = bar.Links(group)[0];
        // Headers take their picture from the large list and links from the small one, each by
        // zero-based number: 1 is the second large colour, 2 the third small one.
        EXPECT_TRUE(Shows(header, kLarge[1]));
        EXPECT_EQ(header->iconSize(), QSize(32, 32));
        EXPECT_TRUE(Shows(link, kSmall[2]));
        EXPECT_FALSE(Shows(link, kSmall[0]));
        EXPECT_TRUE(Shows(bar.Links(group)[1], QColor(230, 200, 0))) << "a link without a number keeps its action's picture";
        // A changed action passes its new text to the link. The action has no icon of its own, so
        // copying that as well would wipe out the picture from the list.
        pictured.setText("Depo Durumu (Tümü)");
        EXPECT_EQ(link->text(), QStringLiteral("Depo Durumu (Tümü)"));
        EXPECT_TRUE(Shows(link, kSmall[2])) << "a changed action leaves the link its picture";
    }
}

TEST_F(NavBarImagesTest, ANumberOutsideTheListOrNoListShowsNoPicture)
{
    TNavBar bar;
    // The large list has two pictures and the small one three, so 7 here and 9 for the link lie
    // beyond their ends.
    const int group = bar.AddGroup("Finansman", 7);
    QAction action("Etiket Yazdır");
    bar.AddLink(group, &action, 9);
    bar.show();
    EXPECT_TRUE(bar.GroupHeader(group)->icon().isNull()) << "no list given yet";
    EXPECT_TRUE(bar.Links(group)[0]->icon().isNull());
    bar.SetImages(&small, &large);
    EXPECT_TRUE(bar.GroupHeader(group)->icon().isNull());
    EXPECT_TRUE(bar.Links(group)[0]->icon().isNull());
    // The bar returns the very addresses it was given, so it refers to the fixture's lists and
    // they must outlive it.
    EXPECT_EQ(bar.SmallImages(), &small);
    EXPECT_EQ(bar.LargeImages(), &large);
}

}  // namespace
