#pragma once

#include "reports/exports/workbook.h"

#include <QString>
#include <optional>

namespace zd {

// Cells of a spreadsheet workbook for scripts, column first. No spreadsheet program runs:
// the opened file is the active workbook, read into memory and written back whole by
// Save. Errors of SetText, Save and Open raise a ScriptError with a Turkish message;
// GetText never raises.
class TZDExcelIO {
public:
    TZDExcelIO() = default;  // Create: cannot fail

    // A missing file is ignored; an existing one must be a workbook (".xlsx", ".ods", ".xls").
    void Open(const QString& FName);
    // The whole workbook in the format of the name's extension (none: ".xlsx"); an existing
    // file is replaced unasked, through a temporary file so that a failed save keeps it whole.
    void Save(const QString& FName);
    // The cell of the active sheet as the script turns a value into text (dates "dd.mm.yyyy");
    // empty without a workbook, for an empty cell or a position outside the sheet.
    QString GetText(int Col, int Row) const;
    void SetText(int Col, int Row, const QString& Txt);
    // Drops the workbook; quiet when none was opened.
    void Free();

    bool HasWorkbook() const { return m_workbook.has_value(); }

private:
    WorkbookSheet& ActiveSheet();

    std::optional<Workbook> m_workbook;
};

}  // namespace zd
