#pragma once

#include "platform/ui/gridmodel.h"

#include <QByteArray>
#include <QString>

namespace zd {

// The export formats of a grid. Excel is a SpreadsheetML 2003 workbook (what Excel and
// LibreOffice open under the extension "xls"); text is tab-separated in cp1254 with CR LF.
enum class GridExportKind { Excel, Xml, Text, Html };

// Every row the view passes, groups expanded: column captions, group rows, records,
// group footers and the footer summaries.
QByteArray GridExportBytes(const TGridTableView& view, GridExportKind kind);

// Writes the export to a file only its owner may read; false with the reason when it
// could not be written.
bool ExportGridToFile(const TGridTableView& view, GridExportKind kind, const QString& fileName,
                      QString* error = nullptr);

// A table of cells as a grid without columns shows it (a pivot grid's cells): each row's
// texts, and the number a numeric cell holds (invalid for the others).
struct GridCellTable {
    QList<QStringList> texts;
    QList<QList<QVariant>> numbers;
};
QByteArray GridCellsExportBytes(const GridCellTable& table, GridExportKind kind);
bool ExportGridCellsToFile(const GridCellTable& table, GridExportKind kind, const QString& fileName,
                           QString* error = nullptr);

} // namespace zd
