/*
 * Checks how a folder of report files turns into a command menu: subfolders become groups, .zdr
 * files become commands, and tags number the commands in the order of the walk. The tests lay out
 * empty files under ZEPO in the fixture's program folder, read that folder into a fresh
 * TCommander, and compare groups, captions and tags with the tree.
 */
#include "reports/reportsystem/raporfolder.h"

#include "framework/commands/commander.h"
#include "testsupport/programfolderfixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class RaporFolderTest : public ProgramFolderTest {
protected:
    void Touch(const QString& relative)
    {
        // Parent folders are made first because QFile::open does not create them.
        const QString path = pathInProgramFolder(QStringLiteral("ZEPO/") + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString Folder() { return pathInProgramFolder(QStringLiteral("ZEPO")); }
};

TEST_F(RaporFolderTest, SubfoldersComeFirstAndTagsFollowTheWalk)
{
    Touch(QStringLiteral("Ust.zdr"));
    Touch(QStringLiteral("Satış/satis2.zdr"));
    Touch(QStringLiteral("Satış/Satis1.ZDR"));
    Touch(QStringLiteral("Satış/notlar.txt"));
    // Neither the .txt file nor the dot folder may show up in the menu.
    Touch(QStringLiteral(".gizli/gizli.zdr"));
    TCommander menu;
    ReadRaporFolderInto(menu, Folder());

    ASSERT_EQ(menu.Count(), 1);
    const PCommandGroup satis = menu[0];
    EXPECT_EQ(satis->GroupName, QStringLiteral("Satış"));
    EXPECT_EQ(satis->ImageIndex, 15);
    ASSERT_EQ(satis->Commands.Count(), 2);
    // By name with case ignored, as the Windows listing gave them.
    EXPECT_EQ(satis->Commands[0]->Caption, QStringLiteral("Satis1"));
    EXPECT_EQ(satis->Commands[0]->Tag, 0);
    EXPECT_EQ(satis->Commands[1]->Caption, QStringLiteral("satis2"));
    EXPECT_EQ(satis->Commands[1]->Tag, 1);

    ASSERT_EQ(menu.Commands().Count(), 1);
    const PCommand top = menu.Commands()[0];
    EXPECT_EQ(top->Caption, QStringLiteral("Ust"));
    // Ust.zdr was created first but gets 2, since the two files in Satış took 0 and 1.
    EXPECT_EQ(top->Tag, 2);
    EXPECT_EQ(top->ImageIndex, 40);
    EXPECT_EQ(top->Aciklama, Folder() + QStringLiteral("/Ust.zdr"));
    EXPECT_EQ(menu.CommandByTag(1), satis->Commands[1]);
}

TEST_F(RaporFolderTest, ALinkBackUpTheTreeIsNotFollowedButALinkAsideIs)
{
    Touch(QStringLiteral("Satış/satis.zdr"));
    Touch(QStringLiteral("Diger/diger.zdr"));
    // geri points at ZEPO itself, so following it would never end; yan points at a sibling, so
    // diger.zdr is walked twice, as tags 0 and 1.
    ASSERT_TRUE(QFile::link(Folder(), Folder() + QStringLiteral("/Satış/geri")));
    ASSERT_TRUE(QFile::link(Folder() + QStringLiteral("/Diger"), Folder() + QStringLiteral("/Satış/yan")));
    TCommander menu;
    ReadRaporFolderInto(menu, Folder());

    QStringList walked;
    // Tags run from 0 without gaps, so the first null ends the list.
    for (int tag = 0; menu.CommandByTag(tag); ++tag)
        walked << QDir(Folder()).relativeFilePath(menu.CommandByTag(tag)->Aciklama);
    EXPECT_EQ(walked, (QStringList{"Diger/diger.zdr", "Satış/yan/diger.zdr", "Satış/satis.zdr"}));
    ASSERT_EQ(menu.Count(), 2);
    ASSERT_EQ(menu[1]->Groups.Count(), 1);
    EXPECT_EQ(menu[1]->Groups[0]->GroupName, QStringLiteral("yan"));
}

TEST_F(RaporFolderTest, MissingFolderGivesAnEmptyMenu)
{
    TCommander menu;
    ReadRaporFolderInto(menu, Folder());
    EXPECT_EQ(menu.Count(), 0);
    EXPECT_EQ(menu.Commands().Count(), 0);
}

}  // namespace
