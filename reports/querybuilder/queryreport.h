#pragma once

#include <QString>

namespace zd {

class Connection;
class TReport;

// Lays out a plain list of the statement's rows in the report: a title, the date, one
// header memo and one value memo per field side by side, and a page footer; the query
// "KullaniciQ" (user name "Alanlar") is opened on the connection to learn the fields.
// Raises the data layer's error of the statement.
void BuildQueryReport(TReport& report, Connection& connection, const QString& sql);

// What other windows' quick lists change of that layout.
struct QueryReportLayout {
    QString title;
    QString footer;
    // Columns only while their left edge stays within the header's 800 (at most eight).
    bool columnsWithinHeader = false;
    // An empty statement leaves the query closed and lays out no columns.
    bool skipEmptySql = false;
};
void BuildQueryReport(TReport& report, Connection& connection, const QString& sql, const QueryReportLayout& layout);

}  // namespace zd
