#pragma once

namespace zd {

// The opening-balance editors by their class names.
void RegisterOpeningForms();

}  // namespace zd
