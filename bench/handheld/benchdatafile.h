// The handheld benchmarks' data file: made fresh from the one definition in a folder of the
// run and opened as the program's database, so Lumak and raw sqlite3 read the same file.
#pragma once

#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>

inline QString BenchDataFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("Zandrel.lum"));
}

inline void CreateAndOpenBenchDataFile()
{
    zd::CreateDataFile(BenchDataFile(), QStringLiteral("TL"), zd::DataFileContent::TablesAndIndexes);
    zd::LocalDatabase().Open(BenchDataFile());
}

// A prepared statement of the raw sqlite3 side, run to its end and reset for the next binding.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Run()
    {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_reset(stmt);
    }
};
