#pragma once

namespace zd {

// The small card lists and editors and the grid dialogs by their class names.
void RegisterCards();

}  // namespace zd
