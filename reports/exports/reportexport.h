#pragma once

#include <QString>

namespace zd {

class TReport;

// The file formats the prepared pages of a report are written in.
enum class ExportFormat {
    Html, XmlSpreadsheet, Xls, Jpeg, Text, Rtf, Pdf, Csv, Ods, Odt, Dbf, Pptx, Docx, Xlsx, Biff, Html4, Html5
};

struct ExportFormatInfo {
    ExportFormat format;
    const char* extension;    // without the dot
    const char* description;  // of the file dialog's filter
};

const ExportFormatInfo& FormatInfo(ExportFormat format);

// Writes the prepared pages of the report into path, owner-only. JPEG writes one picture
// per page: the first at path, page n as path's base name + "." + n + ".jpg". False, with
// a Turkish reason, when the report has no pages, the format cannot hold it all or the
// file cannot be written.
bool ExportReport(const TReport& report, ExportFormat format, const QString& path, QString* error);

}  // namespace zd
