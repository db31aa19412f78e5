#pragma once

namespace zd {

// The account windows by class name and the card editor's launcher among the operations.
void RegisterAccounts();

}  // namespace zd
