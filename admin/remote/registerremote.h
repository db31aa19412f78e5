#pragma once

namespace zd {

// Registers the remote connection record and the online-order package with the main
// window's form classes.
void RegisterRemoteForms();

}  // namespace zd
