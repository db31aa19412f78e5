#pragma once

#include "framework/forms/formhooks.h"

#include <QString>

namespace zd {

class TCommonMainForm;
class TcxGrid;
class TDataSet;

// The form root's user-field, user-table and attachment operations served by the record
// services on the main window's data module. Only the desktop program has them.
FormRootHooks RecordHooks();

// The attachments table of the open period for the main window's server; empty when the
// main window has attachments off or there is no main window.
QString AttachmentsTableName();

// The three buttons of an attachment grid (load a file, show it, save it to a file),
// made once below the grid; each runs on the grid's dataset.
void AddAttachmentButtons(TcxGrid& grid);

}  // namespace zd
