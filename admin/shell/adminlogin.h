#pragma once

namespace zd {

// The administration program's login: the login dialog without an owner, admitting only
// the administrator of the options file; true when it closed with OK.
bool RunAdminLogin();

}  // namespace zd
