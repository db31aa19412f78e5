#include "documents/registerdocuments.h"

namespace zd {

// Each concrete document window joins here as it is built; the editor base itself is
// never opened by name.
void RegisterDocumentForms() {}

}  // namespace zd
