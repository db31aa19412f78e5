/*
 * Turns a prepared report into a file of the chosen format. ExportReport is the entry: it refuses
 * a report without pages, then takes one of three routes. PDF is drawn by the report itself, JPEG
 * becomes one file per page, and the other formats are built in memory by Document and written in
 * one go. A failure is carried in a local reason, which reaches the caller only when the export
 * fails and an error pointer was given.
 */
#include "reports/exports/reportexport.h"

#include "platform/report/report.h"
#include "reports/exports/exportfile.h"
#include "reports/exports/exportwriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace zd {

namespace {

// FormatInfo indexes this table by the enum's numeric value, so the rows must stand in the order
// ExportFormat declares them. Xls is 2 there and third here; a format inserted in only one of the
// two places shifts those after it.
constexpr std::array<ExportFormatInfo, 17> kFormats{{
    {ExportFormat::Html, "html", "HTML"},
    {ExportFormat::XmlSpreadsheet, "xml", "XML Excel"},
    {ExportFormat::Xls, "xls", "Excel"},
    {ExportFormat::Jpeg, "jpg", "JPEG Resim"},
    {ExportFormat::Text, "txt", "Text"},
    {ExportFormat::Rtf, "rtf", "RTF"},
    {ExportFormat::Pdf, "pdf", "PDF"},
    {ExportFormat::Csv, "csv", "CSV"},
    {ExportFormat::Ods, "ods", "Open Ofis Calc"},
    {ExportFormat::Odt, "odt", "Open Ofis Text"},
    {ExportFormat::Dbf, "dbf", "DBF"},
    {ExportFormat::Pptx, "pptx", "Power Point"},
    {ExportFormat::Docx, "docx", "Microsoft Word"},
    {ExportFormat::Xlsx, "xlsx", "Microsoft Excel"},
    {ExportFormat::Biff, "xls", "BIFF Excel"},
    {ExportFormat::Html4, "html", "HTML4"},
    {ExportFormat::Html5, "html", "HTML5"},
}};

// Page n of a picture export: the chosen name for the first, base.n.ext after it.
QString PagePath(const QString& path, int page)
{
    if (page == 0)
        return path;
    // For "out/a.b.jpg" page 1 gives "out/a.b.2.jpg": only the last suffix is split off, and the
    // zero-based page is counted from one. A name without a suffix gets "jpg".
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    return info.dir().filePath(info.completeBaseName() + u'.' + QString::number(page + 1) + u'.' + suffix);
}

QByteArray Document(const PreparedReport& prepared, ExportFormat format, QString* error)
{
    switch (format) {
    case ExportFormat::Html: return HtmlTableDocument(prepared);
    case ExportFormat::Html4: return HtmlDivDocument(prepared, false);
    case ExportFormat::Html5: return HtmlDivDocument(prepared, true);
    case ExportFormat::XmlSpreadsheet: return SpreadsheetMlDocument(prepared);
    case ExportFormat::Xls:
    case ExportFormat::Biff: return BiffWorkbook(prepared, error);
    case ExportFormat::Text: return PlainTextDocument(prepared);
    case ExportFormat::Rtf: return RtfDocument(prepared);
    case ExportFormat::Csv: return CsvDocument(prepared);
    case ExportFormat::Ods: return OdsDocument(prepared, error);
    case ExportFormat::Odt: return OdtDocument(prepared, error);
    case ExportFormat::Dbf: return DbfDocument(prepared, error);
    case ExportFormat::Pptx: return PptxDocument(prepared, error);
    case ExportFormat::Docx: return DocxDocument(prepared, error);
    case ExportFormat::Xlsx: return XlsxDocument(prepared, error);
    case ExportFormat::Jpeg:
    case ExportFormat::Pdf: break;
    }
    // JPEG and PDF end here with no bytes, because ExportReport handles them before it calls this
    // function.
    return {};
}

}  // namespace

const ExportFormatInfo& FormatInfo(ExportFormat format)
{
    return kFormats[size_t(format)];
}

bool ExportReport(const TReport& report, ExportFormat format, const QString& path, QString* error)
{
    QString reason;
    const PreparedReport& prepared = report.Prepared();
    bool ok = false;
    if (prepared.pages.empty()) {
        reason = QStringLiteral("Raporda dışarı aktarılacak sayfa yok");
    } else if (format == ExportFormat::Pdf) {
        // The PDF writer reopens the file; made owner-only first, it stays so.
        ok = WriteOwnerOnlyFile(path, QByteArray(), &reason) && report.ExportToPdf(path);
        // The PDF export reports only true or false, so the reason is made here unless the
        // owner-only write has already given one.
        if (!ok && reason.isEmpty())
            reason = QStringLiteral("PDF dosyası yazılamadı: ") + path;
    } else if (format == ExportFormat::Jpeg) {
        // No pictures at all counts as failure. The loop stops at the first write that fails,
        // which keeps that write's reason.
        const QList<QByteArray> pictures = JpegPages(prepared, &reason);
        ok = !pictures.isEmpty();
        for (int i = 0; ok && i < pictures.size(); ++i)
            ok = WriteOwnerOnlyFile(PagePath(path, i), pictures[i], &reason);
    } else {
        // An empty result is the writers' sign of failure, so nothing is written to path then.
        const QByteArray bytes = Document(prepared, format, &reason);
        ok = !bytes.isEmpty() && WriteOwnerOnlyFile(path, bytes, &reason);
    }
    if (!ok && error)
        *error = reason;
    return ok;
}

}  // namespace zd
