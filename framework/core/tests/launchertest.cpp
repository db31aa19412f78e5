/*
 * Checks how ShellOpen and SelectFolder choose among the Launcher's calls without starting
 * anything on the desktop. The fixture installs a recording launcher for each test; the free
 * functions reach it through the current launcher, and tests compare the calls it noted, in order.
 */
#include "framework/core/launcher.h"
#include "framework/core/tools.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>

using namespace zd;

namespace {

class RecordingLauncher : public Launcher {
public:
    QStringList calls;
    // Left empty, it plays a dialog closed without a choice.
    QString folderAnswer;

    bool openUrl(const QUrl& url) override { calls << "url " + url.toString(); return true; }
    bool openFile(const QString& fileName) override { calls << "file " + fileName; return true; }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        calls << "program " + program + (arguments.isEmpty() ? QString() : " " + arguments.join(' '));
        return true;
    }
    QString selectFolder(QWidget*, const QString& caption, const QString&) override
    {
        calls << "folder " + caption;
        return folderAnswer;
    }
};

class LauncherTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetLauncher(&launcher);
    }
    void TearDown() override
    {
        // Takes the pointer back before the fixture, and the launcher inside it, is destroyed.
        SetLauncher(nullptr);
        ProgramFolderTest::TearDown();
    }
    RecordingLauncher launcher;
};

}  // namespace

TEST_F(LauncherTest, ShellOpenChoosesProgramDocumentOrAddress)
{
    const QString document = pathInProgramFolder("rapor.pdf");
    const QString program = pathInProgramFolder("zdYedek");
    for (const QString& name : {document, program}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The two files are both empty; the execute permission is what makes one of them a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ShellOpen(nullptr, document);
    ShellOpen(nullptr, program);
    ShellOpen(nullptr, "mailto:destek@example.com");
    ShellOpen(nullptr, "https://example.com/yardim");
    // "C:" has the shape of an address scheme, yet a drive path must go to openFile, even when no
    // such file exists.
    ShellOpen(nullptr, "C:\\Belgeler\\eski.txt");
    EXPECT_EQ(launcher.calls, (QStringList{"file " + document, "program " + program,
                                           "url mailto:destek@example.com", "url https://example.com/yardim",
                                           "file C:\\Belgeler\\eski.txt"}));
}

TEST_F(LauncherTest, SelectFolderTellsWhetherOneWasChosen)
{
    QString folder = "önceki";
    EXPECT_FALSE(SelectFolder("Yedek Dizini", folder));
    // Without a choice the caller's folder must stay as it was.
    EXPECT_EQ(folder, QStringLiteral("önceki"));
    launcher.folderAnswer = "/srv/yedek";
    EXPECT_TRUE(SelectFolder("Yedek Dizini", folder));
    EXPECT_EQ(folder, QStringLiteral("/srv/yedek"));
    EXPECT_EQ(launcher.calls, (QStringList{"folder Yedek Dizini", "folder Yedek Dizini"}));
}

TEST_F(LauncherTest, CurrentLauncherReturnsToTheDesktopOne)
{
    EXPECT_EQ(&CurrentLauncher(), &launcher);
    SetLauncher(nullptr);
    // Passing null must leave a usable launcher, since CurrentLauncher returns a reference.
    EXPECT_NE(&CurrentLauncher(), &launcher);
}
