#pragma once

namespace zd {

// The finance list and the portfolio windows, opened by the document operations by class.
void RegisterLists();

}  // namespace zd
