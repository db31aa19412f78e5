#pragma once

namespace zd {

// The stock and carpet count dialogs by their class names.
void RegisterCountForms();

}  // namespace zd
