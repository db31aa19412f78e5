/*
 * Checks the copying of layouts, the choice of the report folder and the shipped layouts
 * themselves. The first two work on small text files in a temporary program folder, since copying
 * does not look into a layout; the last loads the real ones through the report engine.
 */
#include "reports/builtin/shippedlayouts.h"

#include "platform/report/report.h"
#include "testsupport/programfolderfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zd;

namespace {

using ShippedLayoutsTest = ProgramFolderTest;

QString Read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, so comparing with expected content also
    // proves that it exists.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void Write(const QString& path, const QByteArray& text)
{
    // Makes the folder first, so a test can write into one that is not there yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST_F(ShippedLayoutsTest, OnlyTheLayoutsTheReportFolderLacksAreCopied)
{
    const QString shipped = pathInProgramFolder("layouts");
    const QString reports = pathInProgramFolder("RAPOR");
    Write(shipped + "/Cariler.fr3", "yeni cariler");
    Write(shipped + "/DepoDurumu.fr3", "yeni depo");
    Write(shipped + "/BANKAODEMETALIMATI.FR3", "yeni banka");
    // Differs from the shipped DepoDurumu.fr3 in case alone, in both name and extension, and must
    // still count as present.
    Write(reports + "/depodurumu.FR3", "kullanıcının depo raporu");

    QString error;
    // The names come in order without regard to case, with the one already held left out.
    EXPECT_EQ(CopyShippedLayouts(shipped, reports, &error), QStringList({"BANKAODEMETALIMATI.FR3", "Cariler.fr3"}));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Read(reports + "/depodurumu.FR3"), "kullanıcının depo raporu");
    EXPECT_FALSE(QFile::exists(reports + "/DepoDurumu.fr3"));
    EXPECT_EQ(Read(reports + "/Cariler.fr3"), "yeni cariler");

    Write(reports + "/Cariler.fr3", "değiştirilmiş");
    EXPECT_TRUE(CopyShippedLayouts(shipped, reports).isEmpty()) << "a second set-up copies nothing again";
    EXPECT_EQ(Read(reports + "/Cariler.fr3"), "değiştirilmiş");
}

TEST_F(ShippedLayoutsTest, TheReportFolderComesFromTheOptions)
{
    // No options file has been written yet, so this is the default.
    EXPECT_EQ(ReportFolderOfOptions(), programFolder() + "/RAPOR");
    // The stored path has a backslash; the result must come back with forward slashes.
    Write(pathInProgramFolder("Zandrel.Dat"), "[GENEL]\r\nRAPORDIZINI=" + programFolder().toUtf8() + "\\Raporlarim\r\n");
    EXPECT_EQ(ReportFolderOfOptions(), programFolder() + "/Raporlarim");
}

TEST_F(ShippedLayoutsTest, EveryShippedLayoutLoadsWithoutNotes)
{
    const QDir folder(QStringLiteral(ZD_BUILTIN_LAYOUTS));
    const QStringList names = folder.entryList({"*.fr3"}, QDir::Files);
    // Adding or removing a shipped layout means changing this number.
    EXPECT_EQ(names.size(), 31);
    for (const QString& name : names) {
        TReport report;
        EXPECT_TRUE(report.LoadFromFile(folder.filePath(name))) << name.toStdString();
        EXPECT_TRUE(report.Notes().isEmpty()) << name.toStdString() << ": " << report.Notes().join("; ").toStdString();
        EXPECT_FALSE(report.Pages().empty()) << name.toStdString();
    }
}

}  // namespace
