#pragma once

#include <QString>

namespace zd {

// An SQLite database in WAL mode is its file plus "-wal" and "-shm"; these move together.
// Both answer false when the main file could not be handled.
bool RemoveSqliteDatabase(const QString& fileName);
// Copies the file and its "-wal" (the "-shm" index is rebuilt on open); stale companions
// of an earlier database at the target are removed first.
bool CopySqliteDatabase(const QString& source, const QString& target);

}  // namespace zd
