// The handheld benchmarks' data file: made fresh from the one definition in a folder of the
// run and opened as the program's database, so Lumak and raw sqlite3 read the same file.
#pragma once

#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"

#include <QString>
#include <QTemporaryDir>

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
