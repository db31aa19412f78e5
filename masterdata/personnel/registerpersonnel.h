#pragma once

namespace zd {

// The personnel windows by their class names.
void RegisterPersonnel();

}  // namespace zd
