#pragma once

#include "platform/report/preparedreport.h"

#include <QByteArray>
#include <QList>

namespace zd {

// One routine per file format over the prepared pages; each gives the file's bytes,
// empty (with the reason) when it cannot be made.
QByteArray HtmlTableDocument(const PreparedReport& prepared);
QByteArray HtmlDivDocument(const PreparedReport& prepared, bool html5);
QByteArray SpreadsheetMlDocument(const PreparedReport& prepared);
QByteArray PlainTextDocument(const PreparedReport& prepared);  // cp1254
QByteArray CsvDocument(const PreparedReport& prepared);        // cp1254
QByteArray RtfDocument(const PreparedReport& prepared);
QByteArray DbfDocument(const PreparedReport& prepared, QString* error);
QByteArray BiffWorkbook(const PreparedReport& prepared, QString* error);
QByteArray OdsDocument(const PreparedReport& prepared, QString* error);
QByteArray OdtDocument(const PreparedReport& prepared, QString* error);
QByteArray XlsxDocument(const PreparedReport& prepared, QString* error);
QByteArray DocxDocument(const PreparedReport& prepared, QString* error);
QByteArray PptxDocument(const PreparedReport& prepared, QString* error);
QList<QByteArray> JpegPages(const PreparedReport& prepared, QString* error);

}  // namespace zd
