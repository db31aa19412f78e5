/*
 * Checks how the program folder is found, how stored paths are turned into local ones, how files
 * are matched without regard to case, and how a file name is reduced to a harmless last part. The
 * fixture's folder holds the real files that the lookups run on.
 */
#include "platform/text/paths.h"

#include "testsupport/programfolderfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class PathsTest : public ProgramFolderTest {
protected:
    // Creates an empty file, but no folders: those in the path must exist first.
    void touch(const QString& relative) const
    {
        QFile file(pathInProgramFolder(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    }
};

TEST_F(PathsTest, ProgramFolderIsTheHomeVariable)
{
    EXPECT_EQ(zd::ProgramFolder(), QDir::cleanPath(programFolder()));
    // A trailing slash in the variable must not reach the result, since callers append "/" and a
    // name.
    qputenv("ZANDREL_HOME", (programFolder() + "/").toUtf8());
    EXPECT_EQ(zd::ProgramFolder(), QDir::cleanPath(programFolder()));
}

TEST_F(PathsTest, WithoutTheHomeVariableItIsTheExecutablesFolder)
{
    qunsetenv("ZANDREL_HOME");
    EXPECT_EQ(zd::ProgramFolder(), QCoreApplication::applicationDirPath());
}

TEST(Paths, StoredPathsAndSeparators)
{
    EXPECT_EQ(zd::FromStoredPath("C:\\Zandrel\\RAPOR"), "C:/Zandrel/RAPOR");
    EXPECT_EQ(zd::FromStoredPath("RAPOR/Fatura.fr3"), "RAPOR/Fatura.fr3");
    EXPECT_EQ(zd::WithTrailingSeparator("/a/b"), "/a/b/");
    EXPECT_EQ(zd::WithTrailingSeparator("/a/b/"), "/a/b/");
    // A backslash already counts as a separator, so none is added. An empty path stays empty, as
    // "/" would turn it into the root.
    EXPECT_EQ(zd::WithTrailingSeparator("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(zd::WithTrailingSeparator(""), "");
}

TEST_F(PathsTest, FilesAreFoundIgnoringCase)
{
    touch("zandrel.dat");
    ASSERT_TRUE(QDir(programFolder()).mkpath("Rapor/Fatura"));
    touch("Rapor/Fatura/Satis.FR3");
    const QString folder = programFolder();
    EXPECT_EQ(zd::FindFileIgnoringCase(folder, "Zandrel.Dat"), folder + "/zandrel.dat");
    EXPECT_EQ(zd::ProgramFilePath("ZANDREL.DAT"), folder + "/zandrel.dat");
    EXPECT_EQ(zd::FindFileIgnoringCase(folder, "RAPOR\\fatura\\satis.fr3"), folder + "/Rapor/Fatura/Satis.FR3");
    // Without a match the name comes back as asked for, joined by a single slash.
    EXPECT_EQ(zd::FindFileIgnoringCase(folder + "/", "HATALI.SQL"), folder + "/HATALI.SQL");
    // Matching goes part by part: "rapor" is found as "Rapor", and from the missing "YENI" on the
    // spelling is kept.
    EXPECT_EQ(zd::FindFileIgnoringCase(folder, "rapor/YENI/a.txt"), folder + "/Rapor/YENI/a.txt");

    // Needs a case-sensitive file system; elsewhere this would reopen zandrel.dat.
    touch("Zandrel.Dat"); // the exact name wins over another spelling
    EXPECT_EQ(zd::FindFileIgnoringCase(folder, "Zandrel.Dat"), folder + "/Zandrel.Dat");
}

TEST(Paths, CleanFileNameKeepsOnlyASafeLastPart)
{
    // "dosya" stands in when nothing usable is left, as with "a/b/", whose last part is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"rapor.pdf", "rapor.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Windows\\system.ini", "system.ini"},
        {"..", "dosya"},
        {"", "dosya"},
        {"a/b/", "dosya"},
        {".hidden", "hidden"},
        {"bad<>:\"|?*name.txt", "badname.txt"},
        {"tab\tand\nnewline", "tabandnewline"},
        {"  trailing dot. ", "trailing dot"},
        {"Fatura Çıktısı.pdf", "Fatura Çıktısı.pdf"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(zd::CleanFileName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

} // namespace
