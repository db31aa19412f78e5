#pragma once

namespace zd {

// What the edition level (ProgramSettings().ModulSeviyesi) lets the program offer.

// A main menu feature by its code.
bool IsMenuFeatureAllowed(int code);
// A dialog feature by its code, for a document type (FaturaTipi).
bool IsModulFeatureAllowed(int code, int documentType);

} // namespace zd
