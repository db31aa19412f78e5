#pragma once

#include "framework/core/servertype.h"

#include <QString>

namespace zd {

class TBaseReaderWriter;

// The connection of an installation as [SERVER] of the options file keeps it.
struct TServerSection {
    sserverType serverType = ssMSSQL;
    QString server;    // SQL Server only
    QString user;      // SQL Server only
    QString password;  // SQL Server only; stored protected
    QString database;  // the main database (SQLite: its name in the program folder)
};

// Writes the section: for SQL Server USER, PASSWORD (protected, never in clear), SERVER,
// DATABASE and SERVERTYPE 0; for SQLite DATABASE and SERVERTYPE 2. False when a value
// could not be written.
bool WriteServerSection(TBaseReaderWriter& options, const TServerSection& section);

}  // namespace zd
