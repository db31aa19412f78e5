#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zd {

struct DataFileTable;

enum class DataFileContent {
    Tables,          // the shared file: every table, no index
    TablesAndIndexes // a route file
};

class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(const QString& message);
    QString Message() const;
};

// Creates the data file at `path` (a new file, or an empty one) from the one definition.
// `currencyCode` is the office program's default currency, the default of every currency
// column. All or nothing: on failure no table is left behind and DataFileError is thrown.
void CreateDataFile(const QString& path, const QString& currencyCode, DataFileContent content);

// Creates the file (owner-only) when it is missing, with the tables named, and adds the tables
// and columns an older file lacks; one transaction. Throws DataFileError.
void EnsureDataFileTables(const QString& path, const QStringList& tables, const QString& currencyCode);
// The same for tables defined by the caller (a file that holds more than the data file does).
void EnsureDataFileTables(const QString& path, const QList<DataFileTable>& tables, const QString& currencyCode);

} // namespace zd
