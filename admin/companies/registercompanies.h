#pragma once

namespace zd {

// Registers the companies window with the main window's form classes.
void RegisterCompanyForms();

}  // namespace zd
