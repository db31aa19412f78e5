#pragma once

namespace zd {

// The bank document editors and their list into the form-class registry, under the names
// the document operations open them by.
void RegisterBank();

}  // namespace zd
