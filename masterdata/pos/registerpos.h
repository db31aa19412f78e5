#pragma once

namespace zd {

// The POS device windows by their class names and the hand-over command.
void RegisterPos();

}  // namespace zd
