/*
 * Checks that a spreadsheet object opens workbooks, reads and writes cells of the active sheet and
 * saves files that can be read back. The suite setup makes the source files once in a shared
 * temporary folder: LibreOffice converts a flat ODS text to .xlsx and .ods, and the program's own
 * writer makes the .xls. Tests open these sources or build files themselves, and save under other
 * names, so that the sources stay as they were. A test that needs LibreOffice calls RequireFixture
 * first and must then check whether it was skipped.
 */
#include "reports/spreadsheet/zdexcelio.h"

#include "platform/script/scriptvalue.h"
#include "reports/exports/workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A two-sheet workbook whose first sheet "Veri" holds text, number, date, formula with its
// value and Boolean in row 1. LibreOffice turns it into the ".xlsx" and
// ".ods" fixtures, so that they are files of another program.
const char* kFlatOds = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="N1"><number:day number:style="long"/><number:text>.</number:text>
   <number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/></number:date-style>
  <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Veri"><table:table-row>
   <table:table-cell office:value-type="string"><text:p>Şeker İçin</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="12.5"><text:p>12.5</text:p></table:table-cell>
   <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2024-03-15"><text:p>15.03.2024</text:p></table:table-cell>
   <table:table-cell table:formula="of:=[.B1]*2" office:value-type="float" office:value="25"><text:p>25</text:p></table:table-cell>
   <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
  </table:table-row></table:table>
  <table:table table:name="Bos"><table:table-row><table:table-cell office:value-type="string"><text:p>yanlış</text:p></table:table-cell></table:table-row></table:table>
 </office:spreadsheet></office:body></office:document>
)";

// Holds the shared folder and the path of LibreOffice in static members, because GoogleTest makes
// a new fixture object for each test while the converted files have to last for the whole suite.
class ExcelIOTest : public ::testing::Test {
protected:
    // Runs once before the first test, since starting LibreOffice is slow. When soffice is not
    // found its path stays empty, the conversions make no files, and RequireFixture later skips
    // the tests that need them.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QFile source(s_dir->filePath(QStringLiteral("kaynak.fods")));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(kFlatOds);
        // Closing writes out the buffer, so that LibreOffice finds the whole text in the file.
        source.close();
        for (const char* format : {"xlsx", "ods"})
            Soffice(QLatin1String(format), source.fileName());

        // The same row as in kFlatOds, except that the fourth cell is a plain 25 and not a
        // formula. It needs no LibreOffice, so a test can open kaynak.xls without RequireFixture.
        // At counts row then column from 0, while GetText takes column then row from 1: At(0, 1)
        // is the cell that GetText(2, 1) reads.
        Workbook biff;
        WorkbookSheet sheet;
        sheet.name = QStringLiteral("Veri");
        sheet.At(0, 0).value = QStringLiteral("Şeker İçin");
        sheet.At(0, 1).value = 12.5;
        sheet.At(0, 2).value = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
        sheet.At(0, 3).value = 25.0;
        sheet.At(0, 4).value = true;
        biff.sheets.push_back(sheet);
        QString error;
        QFile xls(s_dir->filePath(QStringLiteral("kaynak.xls")));
        ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
        xls.write(XlsWorkbook(biff, &error));
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // Runs LibreOffice headless in the test folder with its own profile: converts the file
    // to the filter, the result going beside it.
    static QString Soffice(const QString& filter, const QString& file)
    {
        QProcess process;
        process.setWorkingDirectory(s_dir->path());
        // Puts error output into the returned log too, which a test prints when the converted file
        // is missing.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // With a separate profile the run does not hand its work to a LibreOffice that the user
        // already has open.
        process.start(s_soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + s_dir->filePath(QStringLiteral("profil")),
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                             QStringLiteral("--outdir"), s_dir->path(), file});
        // Waits up to four minutes. A conversion that failed shows as a missing result file, which
        // the callers look for.
        process.waitForFinished(240000);
        return QString::fromUtf8(process.readAll());
    }
    static QString Path(const QString& name) { return s_dir->filePath(name); }
    // Skips without LibreOffice; a missing fixture is a fatal failure.
    void RequireFixture(const QString& name)
    {
        // The .xls is exempt because the program's own writer made it.
        if (s_soffice.isEmpty() && !name.endsWith(QStringLiteral(".xls")))
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(QFile::exists(Path(name))) << name.toStdString();
    }

    static QTemporaryDir* s_dir;
    static QString s_soffice;
};

QTemporaryDir* ExcelIOTest::s_dir = nullptr;
QString ExcelIOTest::s_soffice;

struct FormatCase {
    const char* name;
    bool formulasKept;  // the Excel 97 writer keeps a formula's value only
};
const FormatCase kFormats[] = {{"xlsx", true}, {"ods", true}, {"xls", false}};

// Goes through open, read, write, save and reopen for each format. The second object starts from
// the saved file alone, so what it reads must really have been written to disk.
TEST_F(ExcelIOTest, ReadsTheActiveSheetWritesACellAndReadsItBackInEachFormat)
{
    for (const FormatCase& format : kFormats) {
        SCOPED_TRACE(format.name);
        const QString suffix = QLatin1String(format.name);
        RequireFixture(QStringLiteral("kaynak.") + suffix);
        // The skip and the ASSERT in RequireFixture return only from that helper, so the test has
        // to leave by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        TZDExcelIO excel;
        excel.Open(Path(QStringLiteral("kaynak.") + suffix));
        EXPECT_EQ(excel.GetText(1, 1), QStringLiteral("Şeker İçin"));
        // The expected text is made by ScriptValue, so the check follows the number format scripts
        // see instead of fixing a decimal separator.
        EXPECT_EQ(excel.GetText(2, 1), ScriptValue(12.5).ToString());
        // A date has to come back as day, month and year, not as the serial number that
        // spreadsheets store.
        EXPECT_EQ(excel.GetText(3, 1), QStringLiteral("15.03.2024"));
        EXPECT_EQ(excel.GetText(4, 1), ScriptValue(25.0).ToString());
        // A2 lies just below the filled row and the other cell far outside it; both read as empty
        // text and raise nothing.
        EXPECT_EQ(excel.GetText(1, 2), QString());
        EXPECT_EQ(excel.GetText(100, 100), QString());
        // Writes to A2, a row the source does not have, so the sheet must grow.
        excel.SetText(1, 2, QStringLiteral("x"));
        const QString saved = Path(QStringLiteral("yazilan.") + suffix);
        excel.Save(saved);
        excel.Free();

        TZDExcelIO again;
        again.Open(saved);
        EXPECT_EQ(again.GetText(1, 2), QStringLiteral("x"));
        EXPECT_EQ(again.GetText(1, 1), QStringLiteral("Şeker İçin"));
        EXPECT_EQ(again.GetText(3, 1), QStringLiteral("15.03.2024"));
        EXPECT_EQ(again.GetText(4, 1), ScriptValue(25.0).ToString());
        // The mask keeps the two read bits for the group and for others; an empty result means
        // that neither may read the saved file.
        EXPECT_EQ(QFile::permissions(saved) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }
}

// LibreOffice acts as an independent reader here: a mistake shared by the program's own reader and
// writer would go unnoticed in the round trip above.
TEST_F(ExcelIOTest, LibreOfficeReadsTheSavedWorkbooksWithTheSameCells)
{
    RequireFixture(QStringLiteral("kaynak.xlsx"));
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const char* name : {"xlsx", "ods"}) {
        SCOPED_TRACE(name);
        const QString suffix = QLatin1String(name);
        TZDExcelIO excel;
        excel.Open(Path(QStringLiteral("kaynak.") + suffix));
        excel.SetText(1, 2, QStringLiteral("x"));
        // The format is part of the base name as well, giving lo_xlsx.xlsx and lo_ods.ods. Their
        // exports are then lo_xlsx-Veri.csv and lo_ods-Veri.csv; with one common base name the
        // second would overwrite the first.
        const QString saved = Path(QStringLiteral("lo_") + suffix + u'.' + suffix);
        excel.Save(saved);
        // Every sheet to its own CSV, UTF-8, cells as shown.
        const QString log =
            Soffice(QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"), saved);
        QFile csv(Path(QStringLiteral("lo_") + suffix + QStringLiteral("-Veri.csv")));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << log.toStdString();
        // The file ends with a line break, and skipping empty parts drops the empty entry after
        // it.
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // ASSERT, because the checks below index the first two lines.
        ASSERT_GE(lines.size(), 2);
        // Booleans are left out: each program shows them its own way.
        EXPECT_EQ(lines[0].trimmed().section(u',', 0, 3), QStringLiteral("Şeker İçin,12.5,15.03.2024,25"));
        // The second row may go on with commas for its empty cells, so only the first field is
        // compared.
        EXPECT_EQ(lines[1].trimmed().section(u',', 0, 0), QStringLiteral("x"));
    }
}

// The first cell of each sheet holds the sheet's own name, so reading it tells which sheet is in
// use.
TEST_F(ExcelIOTest, TheSheetTheFileMarksActiveIsTheOneReadAndWritten)
{
    Workbook workbook;
    for (const char* name : {"Bir", "Iki"}) {
        WorkbookSheet sheet;
        sheet.name = QLatin1String(name);
        sheet.At(0, 0).value = QLatin1String(name);
        workbook.sheets.push_back(sheet);
    }
    // Counted from 0, so 1 marks the second sheet, "Iki". A reader that simply took the first
    // sheet would return "Bir".
    workbook.activeSheet = 1;
    // Both writers have the same signature, so each suffix can be paired with a pointer to its
    // function.
    for (const auto& [suffix, writer] : {std::pair{"xlsx", &XlsxWorkbook}, std::pair{"ods", &OdsWorkbook}}) {
        SCOPED_TRACE(suffix);
        QString error;
        QFile file(Path(QStringLiteral("etkin.") + QLatin1String(suffix)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writer(workbook, &error));
        // Must come before Open, which reads the file by name and would otherwise miss bytes still
        // in the buffer.
        file.close();
        TZDExcelIO excel;
        excel.Open(file.fileName());
        EXPECT_EQ(excel.GetText(1, 1), QStringLiteral("Iki"));
        excel.SetText(2, 1, QStringLiteral("yeni"));
        // Saved again, the workbook still opens on the sheet that was active.
        const QString saved = Path(QStringLiteral("etkin2.") + QLatin1String(suffix));
        excel.Save(saved);
        TZDExcelIO again;
        again.Open(saved);
        EXPECT_EQ(again.GetText(2, 1), QStringLiteral("yeni"));
        EXPECT_EQ(again.GetText(1, 1), QStringLiteral("Iki"));
    }
}

// Reading without a workbook is harmless and gives empty text, but writing or saving would lose
// the caller's data silently and so raises a script error.
TEST_F(ExcelIOTest, WithoutAWorkbookReadsAreEmptyAndWritesRaise)
{
    TZDExcelIO excel;
    EXPECT_EQ(excel.GetText(1, 1), QString());
    EXPECT_THROW(excel.SetText(1, 1, QStringLiteral("x")), ScriptError);
    EXPECT_THROW(excel.Save(Path(QStringLiteral("bos.xlsx"))), ScriptError);
    excel.Open(Path(QStringLiteral("olmayan.xlsx")));  // a missing file is ignored
    EXPECT_FALSE(excel.HasWorkbook());
    excel.Free();
    // The second call finds nothing left to release and must do no harm.
    excel.Free();
}

// One object goes through all the failures in turn, which also shows that a refused file does not
// stop it from opening a good one afterwards.
TEST_F(ExcelIOTest, BadFilesAndBadTargetsRaiseAndAFailedSaveKeepsTheOldFile)
{
    const QString junk = Path(QStringLiteral("bozuk.xlsx"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bu bir çalışma kitabı değil");
    file.close();
    TZDExcelIO excel;
    // Caught by hand instead of with EXPECT_THROW, because the text of the message is checked as
    // well.
    try {
        excel.Open(junk);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Dosya bir çalışma kitabı değil"))) << e.Message().toStdString();
    }
    // This file is a sound spreadsheet that LibreOffice itself can read; it is refused for its
    // format, not for damage.
    EXPECT_THROW(excel.Open(Path(QStringLiteral("kaynak.fods"))), ScriptError);

    excel.Open(Path(QStringLiteral("kaynak.xls")));
    ASSERT_TRUE(excel.HasWorkbook());
    // The target folder does not exist, and the save raises instead of creating it.
    EXPECT_THROW(excel.Save(Path(QStringLiteral("yok/klasor/a.xlsx"))), ScriptError);
    // An extension without a writer raises too, and the next check makes sure that no empty file
    // was left behind.
    EXPECT_THROW(excel.Save(Path(QStringLiteral("a.csv"))), ScriptError);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.csv"))));
    // Columns count from 1, so column 0 is refused.
    EXPECT_THROW(excel.SetText(0, 1, QStringLiteral("x")), ScriptError);

    // A name without an extension gets .xlsx, even though this workbook was opened from an .xls
    // file.
    excel.Save(Path(QStringLiteral("uzantisiz")));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("uzantisiz.xlsx"))));

    // An existing file is replaced unasked; a save that cannot be made leaves it whole.
    const QString target = Path(QStringLiteral("hedef.xls"));
    excel.Save(target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Keeps the bytes of the good save, to compare with the file after the failed one.
    const QByteArray before = saved.readAll();
    saved.close();
    // An Excel 97 sheet ends at row 65536. Row 70000 is accepted in memory, so the error comes
    // from Save and not from SetText.
    excel.SetText(1, 70000, QStringLiteral("Excel 97 sayfasına sığmaz"));
    EXPECT_THROW(excel.Save(target), ScriptError);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    // Just the target itself may match: a failed save must not leave a partly written file with a
    // similar name beside it.
    EXPECT_EQ(QDir(s_dir->path()).entryList({QStringLiteral("hedef*")}, QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
