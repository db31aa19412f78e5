#include "platform/ui/navbar.h"
#include "platform/ui/ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QTabBar>
#include <QTest>

using namespace zd;

namespace {

class RibbonTest : public ::testing::Test {
protected:
    RibbonTest()
    {
        window.resize(900, 300);
        ribbon = new TRibbon(&window);
        ribbon->resize(900, 130);
    }

    QAction* Action(const QString& text)
    {
        auto* action = new QAction(text, &window);
        connect(action, &QAction::triggered, [this, text] { ran << text; });
        return action;
    }

    static void connect(QAction* action, void (QAction::*signal)(bool), std::function<void()> f)
    {
        QObject::connect(action, signal, action, std::move(f));
    }

    // "L:caption" or "S:caption@column,row" for each button of the group, laid out.
    QStringList Layout(TRibbonGroup* group)
    {
        window.show();
        QApplication::processEvents();
        QStringList result;
        QList<int> columns;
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
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:B", "S:C@2", "S:D@2", "S:E@2", "S:F@3"}));
    EXPECT_LT(group->Buttons()[2]->y(), group->Buttons()[3]->y());

    actions[1]->setVisible(false);
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:C", "S:D@2", "S:E@2", "S:F@2"})) << "no gap where B was";
    actions[1]->setVisible(true);
    EXPECT_EQ(Layout(group).size(), 6);

    actions[0]->setText("Satış Faturası");
    actions[0]->setToolTip("Yeni Satış Faturası");
    actions[0]->setEnabled(false);
    TRibbonButton* first = group->Buttons()[0];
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
    const auto line = [&] { return group->findChild<QFrame*>("RibbonGroupLine"); };
    ASSERT_NE(line(), nullptr);
    EXPECT_LT(group->Buttons()[1]->x(), line()->x());
    EXPECT_LT(line()->x(), group->Buttons()[2]->x());

    group->SetLargeCount(4);
    EXPECT_EQ(Layout(group), (QStringList{"L:A", "L:B", "L:C", "L:D"}));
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
    empty->AddGroup("Hiç");
    window.show();
    EXPECT_EQ(ribbon->VisibleTabs(), QList<TRibbonTab*>{full});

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
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(ran, (QStringList{"Düz", "Düz"}));
    EXPECT_EQ(plain->shortcut(), QKeySequence("Ctrl+K"));
    TRibbonButton* dropper = group->Buttons()[1];
    EXPECT_EQ(dropper->menu(), menu);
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

    EXPECT_EQ(ribbon->Band()->window(), &window);
    ribbon->SetMode(TRibbon::ShowMode::Hidden);
    EXPECT_FALSE(ribbon->isVisible());
    ribbon->SetMode(TRibbon::ShowMode::TabsOnly);
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_NE(ribbon->Band()->window(), &window);
    EXPECT_FALSE(ribbon->Band()->isVisible()) << "only the top row";
    ribbon->DropDown(tab);
    EXPECT_TRUE(ribbon->Band()->isVisible());
    a->trigger();
    EXPECT_FALSE(ribbon->Band()->isVisible()) << "a chosen command closes the band";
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
    EXPECT_TRUE(bar.GroupHeader(menu)->isChecked());
    EXPECT_TRUE(control->isVisible());
    ASSERT_EQ(bar.Links(links).size(), 1);
    bar.Links(links)[0]->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bar.Links(links)[0]->text(), QStringLiteral("Yeni"));
}

}  // namespace
