#pragma once

namespace zd {

// Puts the read-only viewers of cheques, bonds and card payments into the operation hooks.
void RegisterPortfolio();

}  // namespace zd
