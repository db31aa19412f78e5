#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// The layouts that come with the programs: the build puts them into the folder
// "layouts" beside the programs, and the set-up copies into the report folder the
// ones it lacks, so a layout a user changed is never replaced.

// The shipped layouts' folder beside the running program.
QString ShippedLayoutFolder();
// [GENEL] RAPORDIZINI of the options file, the program folder's "RAPOR" by default.
QString ReportFolderOfOptions();
// Copies every layout of the shipped folder that the report folder does not hold under
// any case of its name; gives back the names copied. error says why a copy failed.
QStringList CopyShippedLayouts(const QString& shippedFolder, const QString& reportFolder, QString* error = nullptr);

}  // namespace zd
