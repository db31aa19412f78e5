#pragma once

#include "platform/report/report.h"
#include "platform/ui/gridmodel.h"

#include <memory>

namespace zd {

// Copies the records a grid shows (or a pivot grid's summary rows) into an in-memory table.
class TCxGridDatasetGenerator {
public:
    TGridTableView* FcxGrid = nullptr;
    TPivotGrid* FcxPivotGrid = nullptr;

    void CreateData(ReportMemTable* memTable);
};

// Builds a printable layout from what a grid shows: column labels, one value text per
// column, group headers and footers with sums and counts, the grand total, and a page
// footer; a pivot grid becomes a cross-tab.
class TCxGridToFastReport {
public:
    TCxGridToFastReport();
    ~TCxGridToFastReport();
    TCxGridToFastReport(const TCxGridToFastReport&) = delete;
    TCxGridToFastReport& operator=(const TCxGridToFastReport&) = delete;

    void CreateReport();

    double FYPos = 0;
    TPivotGrid* FcxPivotGrid = nullptr;
    TGridTableView* FcxGrid = nullptr;
    std::unique_ptr<ReportMemTable> FMemTable; // "ZDMASTERDATATABLE"
    ReportPage* FPage = nullptr;
    TReport* FReport = nullptr;                 // the caller's
    std::unique_ptr<ReportDatasetLink> FDataSource; // "ZDMASTERDATASOURCE", user name "ZDGRIDDATA"
    // The support text printed in parentheses in the page footer.
    QString FSupportText = QStringLiteral("www.zandrel.com.tr");

    static QColor GroupColor(int level);
    static QString FieldReference(const QString& field); // ZDGRIDDATA."FIELD"

private:
    void CreateGridLayout(ReportBand* pageHeader);
    void CreateCrossTab(ReportBand* pageHeader);
    void CreatePageFooter();
};

} // namespace zd
