#pragma once

#include <QString>

namespace zd {

class TCommander;

// Fills the report menu from the report folder tree: each subfolder not beginning with "."
// a group (image 15) walked before the folder's own "*.zdr" files, each a command (image
// 40, its path as description) tagged from 0 in walk order. Entries of a folder come by
// name, Turkish case ignored. A missing folder leaves the menu empty.
void ReadRaporFolderInto(TCommander& menu, const QString& folder);

}  // namespace zd
