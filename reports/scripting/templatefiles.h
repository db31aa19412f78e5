#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// The template scripts' folder: "TEMPLATES" of the program folder (its name's case
// ignored), with a trailing "/".
QString TemplateFolder();
// The names (without folder) of the "*.zdt" files there, sorted by name with case ignored.
QStringList ListTemplateFiles();

} // namespace zd
