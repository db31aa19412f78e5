/*
 * Checks the command table through its public calls: lookups, the views built from it and the
 * loading of menu files. The tests fill a table, build a tree, popup or combo box from it, act on
 * the widget as a user would, and compare either the view's texts or the tags that reached the
 * execute event. Fixture collects those tags in order, and MenuText flattens a menu to one line so
 * that a whole popup can be compared at once. Several views are built twice on the same widget to
 * show that a rebuild replaces what was there.
 */
#include "framework/commands/commander.h"
#include "framework/commands/stdconst.h"
#include "platform/ui/treelist.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace zd;

namespace {

// A table whose execute event records the tags it gets.
struct Fixture {
    TCommander table;
    QList<int> ran;

    Fixture()
    {
        // The lambda keeps a pointer to this fixture, which holds because TCommander can't be
        // copied and so neither can the fixture.
        table.OnExecuteCommand = [this](int tag) { ran << tag; };
    }
};

// A menu's entries as texts: captions, "|" for a separator, "[caption: ...]" for a submenu.
QString MenuText(const QMenu& menu)
{
    QStringList parts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            parts << QStringLiteral("|");
        else if (action->menu())
            parts << QStringLiteral("[%1: %2]").arg(action->text(), MenuText(*action->menu()));
        else
            parts << action->text();
    }
    // A command without a caption adds an empty part, which shows as two spaces in a row: the
    // texts "Eski", "" and "[Üst: Bir İki]" join to "Eski  [Üst: Bir İki]".
    return parts.join(u' ');
}

QString WriteFile(const QTemporaryDir& dir, const QByteArray& text)
{
    // One fixed name per directory: a later case overwrites the file of the one before, and QFile
    // closes and flushes it when the function returns.
    const QString path = dir.filePath(QStringLiteral("MAINMENU.MNU"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

// Tags 6 and 7 and the names Bir and Cift occur twice, so a result shows which place was searched
// first. The top-level commands are added last and "Üst" still wins for tag 6, so level counts
// before the order of adding.
TEST(CommanderTest, SearchesTopLevelCommandsFirstThenGroupsDepthFirst)
{
    TCommander table;
    PCommandGroup a = table.AddGroup("Alfa", 1, "", false);
    a->Commands.AddCommand("Bir", "Bir", 5, 0, "");
    PCommandGroup inner = a->Groups.AddGroup("İç", 1, "", true);
    inner->Commands.AddCommand("Iki", "İç iki", 6, 0, "");
    inner->Commands.AddCommand("Cift", "İç çift", 7, 0, "");
    PCommandGroup b = table.AddGroup("beta", 1, "", false);
    b->Commands.AddCommand("Cift", "Beta çift", 7, 0, "");
    b->Commands.AddCommand("Bir", "Beta bir", 8, 0, "");
    table.Commands().AddCommand("Ust", "Üst", 6, 0, "");
    table.Commands().AddCommand("şube", "Şube", 9, 0, "");

    struct Case {
        const char* what;
        PCommand found;
        const char* caption;  // nullptr: none
    };
    // The lookups run while this array is built; the pointers belong to the table and are valid
    // until its Reset below.
    const Case cases[] = {
        {"tag 6: the top-level command before the nested one", table.CommandByTag(6), "Üst"},
        {"tag 7: the nested group of the first group before the second group", table.CommandByTag(7), "İç çift"},
        {"tag 8", table.CommandByTag(8), "Beta bir"},
        {"unknown tag", table.CommandByTag(99), nullptr},
        {"name in other ASCII case", table.CommandByName("cIFT"), "İç çift"},
        {"name repeated: the first in search order", table.CommandByName("BIR"), "Bir"},
        {"Turkish letters match only as written", table.CommandByName("ŞUBE"), nullptr},
        {"Turkish letters as written", table.CommandByName("şUBE"), "Şube"},
        {"unknown name", table.CommandByName("Yok"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.caption)
            EXPECT_EQ(c.found, nullptr);
        else if (c.found)
            EXPECT_EQ(c.found->Caption, QString::fromUtf8(c.caption));
        else
            ADD_FAILURE() << "not found";
    }
    EXPECT_EQ(table.GroupByName("BETA"), b);
    EXPECT_EQ(table.GroupByName("İç"), nullptr) << "only top-level groups";

    table.Reset();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Commands().Count(), 0);
    EXPECT_EQ(table.CommandByTag(6), nullptr);
}

TEST(CommanderTest, TreeRunsNodeTagsOnlyWithoutDescriptionColumns)
{
    Fixture f;
    PCommandGroup g = f.table.AddGroup("Cari", 3, "Cari İşlemler", false);
    g->Commands.AddCommand("Cariler", "Cari Kartlar", 66, 3, "Liste");
    g->Commands.AddCommand("Gizli", "Ağaçta Yok", 99, 3, "", false);
    g->Groups.AddGroup("Alt", 3, "", true)->Commands.AddCommand("Alt1", "Alt Komut", 5, 3, "");
    f.table.Commands().AddCommand("Cikis", "Programı Sonlandır", 9999, 12, "Programdan Çıkış");

    struct Case {
        bool descriptions;
        int columns;
        bool headers;
        QList<int> ran;  // double-click on the group, then on the command, then Enter on the command
    };
    // Without description columns a double-click on the group reports its -99999 as well, so an
    // execute handler must expect that number.
    const Case cases[] = {{false, 1, false, {-99999, 66, 66}}, {true, 3, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptions);
        f.ran.clear();
        TcxTreeList tree;
        f.table.CreateCxTreeMenu(&tree, c.descriptions);
        f.table.CreateCxTreeMenu(&tree, c.descriptions);  // built again: one handler still
        EXPECT_EQ(tree.columnCount(), c.columns);
        EXPECT_EQ(tree.isHeaderHidden(), !c.headers);
        // Two items, not four, after two builds: the tree is emptied before it is filled.
        ASSERT_EQ(tree.topLevelItemCount(), 2) << "groups, then top-level commands";
        QTreeWidgetItem* group = tree.topLevelItem(0);
        EXPECT_EQ(TcxTreeList::NodeValue(group).toInt(), -99999);
        EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Programı Sonlandır"));
        ASSERT_EQ(group->childCount(), 2) << "commands without InTree are left out";
        QTreeWidgetItem* command = group->child(0);
        EXPECT_EQ(group->child(1)->text(0), QStringLiteral("Alt"));
        EXPECT_EQ(TcxTreeList::NodeValue(group->child(1)->child(0)).toInt(), 5);
        if (c.descriptions) {
            EXPECT_EQ(group->text(1), QStringLiteral("Cari İşlemler"));
            EXPECT_EQ(command->text(1), QStringLiteral("Cariler"));
            EXPECT_EQ(command->text(2), QStringLiteral("Liste"));
        }
        // Emitting the signal by hand doesn't move the selection, so the current item is set
        // first, as a real click would.
        tree.setCurrentItem(group);
        emit tree.itemDoubleClicked(group, 0);
        tree.setCurrentItem(command);
        emit tree.itemDoubleClicked(command, 0);
        // The key is acted on at release. sendEvent delivers it at once, so the tree needs neither
        // focus nor an event loop.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&tree, &release);
        // A handler connected twice would show up here as doubled tags.
        EXPECT_EQ(f.ran, c.ran);
    }
}

TEST(CommanderTest, PopupsKeepTheSectionRules)
{
    struct Entry {
        const char* caption;
        bool inSubMenu;
    };
    struct Case {
        const char* what;
        QList<Entry> commands;
        QList<std::pair<const char*, bool>> subGroups;  // caption, inSubMenu; each holds one command "x"
        QString quick;
        QString group;
    };
    // The two texts differ where a command or sub-group lacks the flag. With B unflagged the quick
    // popup still lists A B C, while the group popup drops B and puts a separator in its place. In
    // the first case the two dashes between A and B ask for one section, and the last dash has no
    // entry after it, so nothing is drawn for it.
    const Case cases[] = {
        {"dash never shown, two in a row one separator",
         {{"A", true}, {"-", true}, {"-", true}, {"B", true}, {"-", true}},
         {},
         "[G: A | B]",
         "A | B"},
        {"a leading dash draws nothing", {{"-", true}, {"A", true}}, {}, "[G: A]", "A"},
        {"the middle command without the flag",
         {{"A", true}, {"B", false}, {"C", true}},
         {},
         "[G: A B C]",
         "A | C"},
        {"sub-groups without the flag left out of the group popup",
         {{"A", true}},
         {{"S1", true}, {"S2", false}},
         "[G: A [S1: x] [S2: x]]",
         "A [S1: x]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        PCommandGroup g = f.table.AddGroup("G", 0, "", false);
        int tag = 0;
        for (const Entry& e : c.commands)
            g->Commands.AddCommand("", e.caption, ++tag, 0, "", true, true, true, e.inSubMenu);
        for (const auto& [caption, flag] : c.subGroups)
            g->Groups.AddGroup(caption, 0, "", flag)->Commands.AddCommand("", "x", 50, 0, "");
        QMenu quick;
        f.table.CreatedxBarPopupMenu(&quick);
        f.table.CreatedxBarPopupMenu(&quick);  // rebuilt, not appended
        EXPECT_EQ(MenuText(quick), c.quick);
        QMenu group;
        // Finds "G" by another letter case. The unknown name further down leaves the menu as it
        // was, which is why the same text is expected twice.
        f.table.CreatedxBarPopupMenuGroup(&group, "g");
        EXPECT_EQ(MenuText(group), c.group);
        f.table.CreatedxBarPopupMenuGroup(&group, "none");
        EXPECT_EQ(MenuText(group), c.group);
    }

    Fixture f;
    f.table.AddGroup("G", 0, "", false)->Commands.AddCommand("", "A", 7, 0, "");
    f.table.Commands().AddCommand("", "Üst", 8, 0, "");
    QMenu quick;
    f.table.CreatedxBarPopupMenu(&quick);
    EXPECT_EQ(MenuText(quick), QStringLiteral("Üst [G: A]")) << "top-level commands before the groups";
    // Runs the nested command first, so {7, 8} proves that the tags follow the triggers and not
    // the menu order.
    quick.actions().at(1)->menu()->actions().at(0)->trigger();
    quick.actions().at(0)->trigger();
    EXPECT_EQ(f.ran, (QList<int>{7, 8}));
}

TEST(CommanderTest, TypeAheadRunsPickedOrConfirmedNamesOnly)
{
    Fixture f;
    f.table.Commands().AddCommand("Satis", "Satış", 2, 0, "");
    f.table.Commands().AddCommand("SatisIade", "Satış İade", 4, 0, "");
    f.table.Commands().AddCommand("", "Menü dosyasından", 77, 0, "");
    f.table.Commands().AddCommand("Gizli", "Kutuda yok", 5, 0, "", true, true, false);
    QComboBox box;
    // This call has to precede lineEdit(): a new QComboBox is not editable and has no line edit.
    f.table.CreatedxBarMRUEdit(&box);
    f.table.CreatedxBarMRUEdit(&box);
    EXPECT_EQ(box.count(), 3) << "unnamed entries kept, commands without InEdit left out";
    EXPECT_EQ(box.itemText(2), QString());

    // Typing passes through "Satis", itself a command with tag 2, and must not run it before
    // Enter.
    QTest::keyClicks(box.lineEdit(), "SatisIade");
    EXPECT_TRUE(f.ran.isEmpty()) << "no command on the way";
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.ran, QList<int>{4});

    f.ran.clear();
    box.lineEdit()->setText("satis");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.ran, QList<int>{2}) << "names compare without ASCII case";

    f.ran.clear();
    box.setCurrentIndex(2);
    // Qt sends activated on a user's choice and not from setCurrentIndex, so the pick is imitated
    // by hand. Entry 2 has an empty name and runs nothing.
    emit box.activated(2);
    box.lineEdit()->setText("Yok");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(f.ran.isEmpty()) << "an empty text or an unknown name runs nothing";

    box.setCurrentIndex(0);
    emit box.activated(0);
    EXPECT_EQ(f.ran, QList<int>{2});
}

TEST(CommanderTest, MenuFilesAppendGroupsAndCommands)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray xml;
        QString quick;           // the quick popup afterwards (the table held "Eski" before)
        QString group;           // group popup of "Üst"
        bool fails;
    };
    // Top-level commands precede groups, so "Eski" opens each expected quick text. In the third
    // case the command C has no caption, hence the two spaces. In the fourth the element with
    // IMAGE "x" stops the load, so "Üç" after it is missing while "Bir" remains.
    const Case cases[] = {
        {"root not BRUMELKA adds nothing",
         "<MENU><SUBMENU CAPTION=\"Üst\" IMAGE=\"1\"/></MENU>", "Eski", "", false},
        {"submenu in any letter case, three levels deep, all nested levels flagged",
         "<BRUMELKA><subMenu CAPTION=\"Üst\" IMAGE=\"1\"><Submenu CAPTION=\"İki\" IMAGE=\"2\">"
         "<SUBMENU CAPTION=\"Üç\" IMAGE=\"3\"><K TAG=\"3\" IMAGE=\"0\" CAPTION=\"Derin\"/></SUBMENU>"
         "</Submenu></subMenu></BRUMELKA>",
         "Eski [Üst: [İki: [Üç: Derin]]]", "[İki: [Üç: Derin]]", false},
        {"a command's children stand beside it; one under the root is top-level",
         "<BRUMELKA><SUBMENU CAPTION=\"Üst\" IMAGE=\"1\"><A TAG=\"1\" IMAGE=\"0\" CAPTION=\"Bir\">"
         "<B TAG=\"2\" IMAGE=\"0\" CAPTION=\"İki\"/></A></SUBMENU><C TAG=\"9\" IMAGE=\"0\"/></BRUMELKA>",
         "Eski  [Üst: Bir İki]", "Bir İki", false},
        {"a bad IMAGE keeps what came before",
         "<BRUMELKA><SUBMENU CAPTION=\"Üst\" IMAGE=\"1\"><A TAG=\"1\" IMAGE=\"0\" CAPTION=\"Bir\"/>"
         "<B TAG=\"2\" IMAGE=\"x\" CAPTION=\"İki\"/><C TAG=\"3\" IMAGE=\"0\" CAPTION=\"Üç\"/></SUBMENU></BRUMELKA>",
         "Eski [Üst: Bir]", "Bir", true},
        {"a missing TAG fails", "<BRUMELKA><A IMAGE=\"0\" CAPTION=\"Bir\"/></BRUMELKA>", "Eski", "", true},
        {"not XML fails", "<BRUMELKA><A", "Eski", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.table.Commands().AddCommand("Eski", "Eski", 1, 0, "");
        const QString path = WriteFile(dir, c.xml);
        if (c.fails)
            EXPECT_THROW(f.table.LoadFromXML(path), EConvertError);
        else
            EXPECT_NO_THROW(f.table.LoadFromXML(path));
        QMenu quick;
        f.table.CreatedxBarPopupMenu(&quick);
        EXPECT_EQ(MenuText(quick), c.quick);
        QMenu group;
        f.table.CreatedxBarPopupMenuGroup(&group, QStringLiteral("Üst"));
        // With no group named Üst the menu stays empty, which matches the empty expected text.
        EXPECT_EQ(MenuText(group), c.group);
    }

    Fixture f;
    // An element with TAG and IMAGE alone is enough to load. Its element name X doesn't become the
    // CommandName, which stays empty.
    f.table.LoadFromXML(WriteFile(dir, "<BRUMELKA><X TAG=\"12\" IMAGE=\"4\"/></BRUMELKA>"));
    ASSERT_EQ(f.table.Commands().Count(), 1);
    const TCommand& c = *f.table.Commands()[0];
    EXPECT_TRUE(c.CommandName.isEmpty() && c.Caption.isEmpty() && c.Aciklama.isEmpty());
    EXPECT_TRUE(c.InTree && c.InMenu && c.InEdit && c.inSubMenu);
    EXPECT_EQ(c.ImageIndex, 4);
    // A file that isn't there raises the same error type as bad content.
    EXPECT_THROW(f.table.LoadFromXML(dir.filePath("yok.mnu")), EConvertError);
}

}  // namespace
