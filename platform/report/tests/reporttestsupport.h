#pragma once

#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <QString>
#include <QStringList>

namespace zd::test {

// A real SQLite file with STOK (120 rows in three groups), FATURA and FATURAHAREKET.
class SampleDatabase {
public:
    explicit SampleDatabase(const QString& path);
    Connection connection;
};

// The grouped list built in code: page header, group header and footer with a sum,
// master data over the STOK query on `connection`, page footer "[Page#] / [TotalPages#]".
void BuildGroupedList(TReport& report, Connection* connection);

// The texts of the prepared items in page order, one list per page.
QList<QStringList> PageTexts(const TReport& report);

// pdftotext -layout of the file, pages separated by form feeds.
QString PdfText(const QString& pdf);

} // namespace zd::test
