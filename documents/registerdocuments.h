#pragma once

namespace zd {

// Registers the document windows by class name in the form-class registry.
void RegisterDocumentForms();

}  // namespace zd
