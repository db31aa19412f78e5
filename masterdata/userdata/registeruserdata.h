#pragma once

namespace zd {

// The user-defined field and user-table windows by class name, and the hooks that open them.
void RegisterUserData();

}  // namespace zd
