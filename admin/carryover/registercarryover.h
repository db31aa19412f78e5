#pragma once

namespace zd {

// The carry-over dialog by its class name.
void RegisterCarryOverForms();

}  // namespace zd
