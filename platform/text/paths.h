#pragma once

#include <QString>

namespace zd {

// The program folder: $ZANDREL_HOME when set, else the executable's folder. No trailing "/".
QString ProgramFolder();

// A path stored by older versions may use "\" as separator; read it with "/".
QString FromStoredPath(const QString& path);

// Appends "/" unless the path already ends with a separator.
QString WithTrailingSeparator(const QString& path);

// The existing file of that name in the folder, its name compared without regard to
// ASCII case; when none exists, folder + "/" + name (the name to create it under).
QString FindFileIgnoringCase(const QString& folder, const QString& name);

// FindFileIgnoringCase in the program folder.
QString ProgramFilePath(const QString& name);

// A file name from outside reduced to its last part with separators, "..", control and
// reserved characters removed; never empty (gives "dosya").
QString CleanFileName(const QString& name);

} // namespace zd
