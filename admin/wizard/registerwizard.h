#pragma once

namespace zd {

// Registers the set-up wizard with the main window's form classes.
void RegisterSetupWizard();

}  // namespace zd
