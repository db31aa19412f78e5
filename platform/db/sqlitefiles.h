#pragma once

#include <QString>

namespace zd {

// An SQLite database in WAL mode is its file plus "-wal" and "-shm"; these move together.
// Both answer false when the main file could not be handled.
bool RemoveSqliteDatabase(const QString& fileName);
// Copies the file and its "-wal" (the "-shm" index is rebuilt on open); stale companions
// of an earlier database at the target are removed first.
bool CopySqliteDatabase(const QString& source, const QString& target);

// A rebuild makes the new database in this file beside fileName; whatever a rebuild that
// was killed left there is the next rebuild's to remove.
QString SqliteRebuildFile(const QString& fileName);
// Puts the closed database of SqliteRebuildFile(fileName) in place of fileName with one
// rename. Both files are first made whole on their own (a write-ahead log folded in, a
// hot journal rolled back), so the old one's companions can go without losing a row and
// none of them is read into the new file; a kill at any point leaves one database whole.
// False, with fileName as it was, when the rebuilt file is missing or could not be moved.
bool ReplaceSqliteDatabase(const QString& fileName);

}  // namespace zd
