/*
 * Exports a sample report to real files in a temporary directory and reads them back with
 * independent readers: Qt's HTML, XML and image classes, pdftotext, LibreOffice, and small CSV and
 * dBase parsers written here. The fixture prepares a report of several pages, Export writes it and
 * checks the permissions, ReadBack turns the file into text, and ExpectReportTexts looks for the
 * title and the first and last rows. Two tests skip the fixture and feed hand-placed items
 * straight to the writers, to check column alignment and size limits.
 */
#include "reports/exports/reportexport.h"
#include "reports/exports/exportwriters.h"
#include "reports/exports/tests/samplereport.h"

#include "platform/report/report.h"
#include "platform/text/codepage.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

using namespace zd;
using namespace zd::test;

namespace {

// Enough rows to run over more than one page, which SetUp asserts. The last row's number is also
// what ExpectReportTexts searches for, so a lost last page shows up.
constexpr int kRows = 90;

// Read and write for the owner, nothing for group and others.
bool OwnerOnly(const QString& path)
{
    // Both owner bits must be set, while a single bit for group or others is enough to fail.
    const QFileDevice::Permissions p = QFile::permissions(path);
    return p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther | QFileDevice::ExeOther));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the text checks that follow fail rather than
    // this helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PdfToText(const QString& pdf)
{
    QProcess process;
    // The "-" sends the text to standard output instead of a file. If the tool cannot start or
    // prints nothing, the result is empty and the caller's text checks fail.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "a;b;"c;d"" -> a | b | c;d
QStringList CsvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A doubled quote inside a quoted field stands for one quote: the second is added and the
        // index moves past it, so "a""b" in quotes reads as a"b. This must be tested before the
        // single quote, which would otherwise close the field.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
            field += line[++i];
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            fields << std::exchange(field, QString());
        else
            field += c;
    }
    // The last field has no semicolon after it, so it is added here. An empty line therefore gives
    // one empty field.
    return fields << field;
}

// dBase III records as lists of trimmed fields.
QList<QStringList> DbfRecords(const QByteArray& dbf)
{
    // Numbers in the header are little-endian. The bytes go through uchar first, since a plain
    // char of 0x80 or more could be sign-extended.
    auto u16 = [&](int at) { return int(uchar(dbf[at])) | int(uchar(dbf[at + 1])) << 8; };
    const int count = u16(4) | u16(6) << 16;
    const int headerSize = u16(8), recordSize = u16(10);
    QList<int> widths;
    // Field descriptors are 32 bytes each, start at byte 32 and hold the field's width at offset
    // 16. The header ends with a one-byte terminator, hence the minus one: with two fields it is
    // 32 + 64 + 1 = 97 bytes, and the loop visits 32 and 64.
    for (int at = 32; at < headerSize - 1; at += 32)
        widths << uchar(dbf[at + 16]);
    QList<QStringList> records;
    for (int r = 0; r < count; ++r) {
        // Each record begins with a one-byte deletion flag, which the added one steps over. The
        // fields follow without separators, so their widths alone tell where each starts.
        int at = headerSize + r * recordSize + 1;
        QStringList fields;
        for (int width : widths) {
            fields << DecodeText(dbf.mid(at, width), CodePage::Cp1254).trimmed();
            at += width;
        }
        records << fields;
    }
    return records;
}

// What a standard reader makes of each file: the texts in reading order.
QString ReadBack(ExportFormat format, const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    // CSV and DBF cells are joined with "|" and rows with a line break, so that a test can check
    // that two texts are neighbours in one row. Formats without a reader here give an empty text,
    // which would fail ExpectReportTexts; the office formats are checked through LibreOffice
    // instead.
    switch (format) {
    case ExportFormat::Pdf: return PdfToText(path);
    case ExportFormat::Html:
    case ExportFormat::Html4:
    case ExportFormat::Html5: {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(bytes));
        return document.toPlainText();
    }
    case ExportFormat::Text: return DecodeText(bytes, CodePage::Cp1254);
    case ExportFormat::Csv: {
        QStringList rows;
        // A line break within a cell is a bare \n, as PlainTextOf removes \r, so splitting at \r\n
        // cuts only between rows.
        for (const QString& line : DecodeText(bytes, CodePage::Cp1254).split(QStringLiteral("\r\n")))
            rows << CsvFields(line).join(u'|');
        return rows.join(u'\n');
    }
    case ExportFormat::Dbf: {
        QStringList rows;
        for (const QStringList& record : DbfRecords(bytes))
            rows << record.join(u'|');
        return rows.join(u'\n');
    }
    case ExportFormat::XmlSpreadsheet: {
        QXmlStreamReader xml(bytes);
        QStringList texts;
        // The text is taken from the Data elements alone. readElementText moves the reader to the
        // element's end, and the loop goes on from there.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("Data"))
                texts << xml.readElementText();
        // Malformed XML also ends the loop, so without this check a broken file could pass on the
        // texts read before the error.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return texts.join(u'\n');
    }
    default: return {};
    }
}

// A narrow table cell wraps its text: line breaks count as blanks.
void ExpectReportTexts(const QString& read, const char* format)
{
    const QString text = read.simplified();
    // The first and last rows are both looked for, so output that stops after the first page
    // fails. Only the first 400 characters are printed on failure.
    for (const QString& expected : {SampleTitle(), SampleCode(1), SampleName(1), SampleCode(kRows), SampleName(kRows)})
        EXPECT_TRUE(text.contains(expected)) << format << " lacks " << expected.toStdString() << " in:\n"
                                             << text.left(400).toStdString();
}

// A page of texts at the given places (layout pixels).
struct PlacedText {
    double left, top;
    const char* text;
};

// Builds one page of items that share a size of 100 by 20. The position is what matters to the
// grid: lefts of 0 and 120 become two columns, tops of 0 and 30 two rows. An empty list gives a
// page without items, which the limit tests fill themselves.
PreparedReport PageOf(std::initializer_list<PlacedText> texts)
{
    PreparedReport prepared;
    PreparedPage& page = prepared.pages.emplace_back();
    page.width = 794;
    page.height = 1123;
    for (const PlacedText& t : texts) {
        PreparedItem& item = page.items.emplace_back();
        item.rect = QRectF(t.left, t.top, 100, 20);
        item.text = QString::fromUtf8(t.text);
    }
    return prepared;
}

TEST(PlainTextDocument, AMultiLineCellKeepsTheNextColumnApartAndInLine)
{
    const struct {
        const char* name;
        PreparedReport page;
        QStringList lines;
    } cases[] = {
        {"two lines in the first column",
         PageOf({{0, 0, "Adres\nsatır iki"}, {120, 0, "Ankara"}, {0, 30, "Kısa"}, {120, 30, "İzmir"}}),
         {"Adres satır iki Ankara", "Kısa            İzmir"}},
        {"a long first line",
         PageOf({{0, 0, "uzun bir satır\nx"}, {120, 0, "B"}, {0, 30, "a"}, {120, 30, "C"}}),
         {"uzun bir satır x B", "a                C"}},
    };
    for (const auto& c : cases) {
        QStringList lines = DecodeText(PlainTextDocument(c.page), CodePage::Cp1254).split(QStringLiteral("\r\n"));
        // The document ends with a line break, so splitting leaves an empty last piece. Taking it
        // off both checks that ending and leaves just the lines to compare.
        ASSERT_EQ(lines.takeLast(), QString()) << c.name;
        EXPECT_EQ(lines.join(u'|').toStdString(), c.lines.join(u'|').toStdString()) << c.name;
    }
}

// What a format cannot hold is refused with the reason, never cut off in silence.
TEST(LimitedFormats, ARowOrColumnTooManyIsAnErrorNotALoss)
{
    // The items lie 10 pixels apart, more than the 4 that BuildTextTable still counts as one edge,
    // so each gets a column of its own. The rows below are spaced likewise.
    auto columns = [](int count) {
        PreparedReport prepared = PageOf({});
        for (int i = 0; i < count; ++i) {
            PreparedItem& item = prepared.pages[0].items.emplace_back();
            item.rect = QRectF(i * 10, 0, 10, 20);
            item.text = QStringLiteral("S%1").arg(i + 1);
        }
        return prepared;
    };
    auto rows = [](int count) {
        PreparedReport prepared = PageOf({});
        for (int i = 0; i < count; ++i) {
            PreparedItem& item = prepared.pages[0].items.emplace_back();
            item.rect = QRectF(0, i * 10, 100, 10);
            item.text = QStringLiteral("R%1").arg(i + 1);
        }
        return prepared;
    };
    const struct {
        const char* name;
        std::function<QByteArray(const PreparedReport&, QString*)> write;
        PreparedReport prepared;
        bool fits;
    } cases[] = {
        {"xls, 256 columns", BiffWorkbook, columns(256), true},
        {"xls, 257 columns", BiffWorkbook, columns(257), false},
        {"xls, 65537 rows", BiffWorkbook, rows(65537), false},
        {"dbf, 254 columns", DbfDocument, columns(254), true},
        {"dbf, 255 columns", DbfDocument, columns(255), false},
    };
    for (const auto& c : cases) {
        QString error;
        const QByteArray bytes = c.write(c.prepared, &error);
        // Bytes and message must agree: a table that fits gives bytes and no complaint about size,
        // one that does not gives no bytes and the Turkish "does not fit".
        EXPECT_EQ(!bytes.isEmpty(), c.fits) << c.name;
        EXPECT_EQ(error.contains(QStringLiteral("sığmıyor")), !c.fits) << c.name << ": " << error.toStdString();
    }
}

// Holds the sample report and a directory for its exports. Googletest builds a new fixture for
// each test, so no test sees another's files, and QTemporaryDir removes the directory at the end.
class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildSampleReport(m_report, kRows);
        // Exports read the prepared pages, so Prepare must succeed first. These are ASSERTs
        // because a fatal failure in SetUp keeps the test body from running on an unusable report.
        ASSERT_TRUE(m_report.Prepare()) << m_report.LastError().toStdString();
        // With a single page the checks for page order and one picture per page would prove
        // little.
        ASSERT_GE(m_report.Prepared().pages.size(), 2u);
    }

    // Exports under the given name and returns the full path. The checks are EXPECTs, so a failing
    // format is reported and the caller's loop still reaches the others.
    QString Export(ExportFormat format, const char* name)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QString error;
        EXPECT_TRUE(ExportReport(m_report, format, path, &error)) << name << ": " << error.toStdString();
        EXPECT_TRUE(OwnerOnly(path)) << name;
        return path;
    }

    TReport m_report;
    QTemporaryDir m_dir;
};

TEST_F(ReportExportTest, EachFileFormatReadsBackWithTheReportsTexts)
{
    const struct {
        ExportFormat format;
        const char* file;
    } cases[] = {
        {ExportFormat::Pdf, "rapor.pdf"},     {ExportFormat::Html, "rapor.html"},
        {ExportFormat::Html4, "rapor4.html"}, {ExportFormat::Html5, "rapor5.html"},
        {ExportFormat::Text, "rapor.txt"},    {ExportFormat::Csv, "rapor.csv"},
        {ExportFormat::Dbf, "rapor.dbf"},     {ExportFormat::XmlSpreadsheet, "rapor.xml"},
    };
    for (const auto& c : cases)
        ExpectReportTexts(ReadBack(c.format, Export(c.format, c.file)), c.file);

    // One row per report line, code and name side by side.
    const QString csv = ReadBack(ExportFormat::Csv, m_dir.filePath(QStringLiteral("rapor.csv")));
    // The joined text, "STK0007|Çağ Işık Ürün 7", is found only if code and name are neighbouring
    // cells of one row; finding each alone would not show that.
    EXPECT_TRUE(csv.contains(SampleCode(7) + u'|' + SampleName(7))) << csv.left(300).toStdString();
    const QString dbf = ReadBack(ExportFormat::Dbf, m_dir.filePath(QStringLiteral("rapor.dbf")));
    EXPECT_TRUE(dbf.contains(SampleCode(7) + u'|' + SampleName(7)));
}

TEST_F(ReportExportTest, JpegWritesOnePictureOfThePagesSizePerPage)
{
    const QString first = Export(ExportFormat::Jpeg, "sayfa.jpg");
    const auto& pages = m_report.Prepared().pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The first picture has the plain name and the second is sayfa.2.jpg, so index 1 maps to
        // number 2.
        const QString path = i == 0 ? first : m_dir.filePath(QStringLiteral("sayfa.%1.jpg").arg(i + 1));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << path.toStdString();
        EXPECT_EQ(reader.size(), QSize(qRound(pages[i].width), qRound(pages[i].height))) << path.toStdString();
        EXPECT_TRUE(OwnerOnly(path)) << path.toStdString();
    }
    // With three pages the names end at sayfa.3.jpg, so a sayfa.4.jpg would mean one picture too
    // many.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("sayfa.%1.jpg").arg(pages.size() + 1))));
}

// The office formats, each converted by LibreOffice itself, all in one run.
TEST_F(ReportExportTest, OfficeFormatsOpenInLibreOfficeWithTheReportsTexts)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const struct {
        ExportFormat format;
        const char* file;
    } cases[] = {
        {ExportFormat::Xls, "excel.xls"},  {ExportFormat::Biff, "biff.xls"},  {ExportFormat::Xlsx, "excel2007.xlsx"},
        {ExportFormat::Ods, "calc.ods"},  {ExportFormat::Rtf, "zengin.rtf"},  {ExportFormat::Docx, "word.docx"},
        {ExportFormat::Odt, "writer.odt"},  {ExportFormat::Pptx, "sunu.pptx"}, {ExportFormat::XmlSpreadsheet, "xmltablo.xml"},
    };
    QStringList files;
    for (const auto& c : cases)
        files << Export(c.format, c.file);
    const QString out = m_dir.filePath(QStringLiteral("pdf"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A profile inside the temporary directory keeps this run apart from the user's own
    // LibreOffice settings and from an instance that is already open.
    process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
                                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                       QStringLiteral("--outdir"), out} + files);
    ASSERT_TRUE(process.waitForFinished(240000)) << "soffice did not finish";
    // Standard output and error are merged, so a file that was not converted is reported with
    // whatever LibreOffice said about it.
    const QString log = QString::fromUtf8(process.readAll());
    for (const auto& c : cases) {
        const QString pdf = QDir(out).filePath(QFileInfo(QString::fromLatin1(c.file)).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFile::exists(pdf)) << c.file << " was not converted: " << log.toStdString();
        ExpectReportTexts(PdfToText(pdf), c.file);
    }
}

TEST_F(ReportExportTest, AReportWithoutPagesWritesNothing)
{
    // This report is never prepared, so it has no pages. The refusal must come before the file is
    // opened, which is why the path may not exist afterwards.
    TReport empty;
    const QString path = m_dir.filePath(QStringLiteral("bos.csv"));
    QString error;
    EXPECT_FALSE(ExportReport(empty, ExportFormat::Csv, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportExportTest, AnExistingFileBecomesTheOwnersAlone)
{
    const QString path = m_dir.filePath(QStringLiteral("eski.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    // The old file starts out readable by group and others, so the export has to narrow its
    // permissions rather than just create a new file with the right ones.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                    QFileDevice::ReadGroup);
    // PDF and CSV stand for the two ways of writing: the report's own PDF export and bytes built
    // in memory. The null error pointer also shows that a caller may do without the reason.
    for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Csv}) {
        ASSERT_TRUE(ExportReport(m_report, format, path, nullptr));
        EXPECT_TRUE(OwnerOnly(path)) << path.toStdString();
    }
}

}  // namespace
