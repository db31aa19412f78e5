#pragma once

namespace zd {

// Registers the users list and its editor with the main window's form classes.
void RegisterUserForms();

}  // namespace zd
