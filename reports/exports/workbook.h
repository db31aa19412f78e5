#pragma once

#include "reports/exports/textcells.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace zd {

// One cell: its value (text, double, bool or QDateTime; invalid when empty) and, for a
// formula, the formula in A1 form without its "=", the value being the one last computed.
struct WorkbookCell {
    QVariant value;
    QString formula;
    bool IsEmpty() const { return !value.isValid() && formula.isEmpty(); }
};

struct WorkbookSheet {
    QString name;
    std::vector<double> columnWidths;  // layout pixels; columns without one get the default
    std::vector<std::vector<WorkbookCell>> rows;

    int ColumnCount() const;
    // The cell at (row, column), counted from 0; null outside the filled part.
    const WorkbookCell* Find(int row, int column) const;
    // The cell, the sheet growing to hold it.
    WorkbookCell& At(int row, int column);
};

// The typed cells that both the report exports and the script's workbook write.
struct Workbook {
    std::vector<WorkbookSheet> sheets;
    int activeSheet = 0;
};

// The texts of a report's table as a sheet of text cells.
WorkbookSheet SheetOf(const TextTable& table, const QString& name);

// A formula between Excel's A1 form ("SUM(A1:B2,3)") and OpenDocument's ("SUM([.A1:.B2];3)").
QString OdfFormula(const QString& a1);
QString A1Formula(const QString& odf);

// The file's bytes, empty (with the reason) when it cannot be made. The Excel 97 form keeps
// a formula's computed value only; styles are not written beyond what a date needs.
QByteArray XlsxWorkbook(const Workbook& workbook, QString* error);
QByteArray OdsWorkbook(const Workbook& workbook, QString* error);
QByteArray XlsWorkbook(const Workbook& workbook, QString* error);

}  // namespace zd
