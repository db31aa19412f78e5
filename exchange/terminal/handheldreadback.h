#pragma once

#include "exchange/terminal/handheldbatch.h"

#include <QString>
#include <QStringList>

namespace zd {

class Connection;
class TBaseTable;

struct THandheldReadBackOptions {
    QString sqlFile;       // the batch is saved here (owner-only, replacing it) when set
    bool execute = true;   // run the batch on the period database
};

struct THandheldReadBackResult {
    bool executed = false;
    int rowCount = 0;             // handheld rows turned into office rows
    QStringList withoutAccount;   // documents and collections stored without an account
};

// Reads the handheld file back into the period database: the batch is built and run in one
// transaction on the period connection, so a failure anywhere leaves the database as it was.
// Raises THandheldBatchError for what the file or the office lacks, the database's error for
// a failing statement, and a runtime error when the SQL file cannot be written.
THandheldReadBackResult ReadHandheldBack(Connection& period, const TBaseTable& builder, const QString& dataFile,
                                         const THandheldReadBackOptions& options,
                                         const THandheldBatchContext& context,
                                         const THandheldBatch::Progress& progress = {});

// The modules the rows of the file go to, for the rights check before reading.
QList<int> HandheldTargetModules(const QString& dataFile);

}  // namespace zd
