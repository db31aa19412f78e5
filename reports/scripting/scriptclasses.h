#pragma once

namespace zd {

// The classes the library adds for free-standing scripts beyond the landed controls: the
// clock, the combo box's Properties with its Items, the button's OnClick with the button
// index (0), and TZDExcelIO. Once per program, on the window thread.
void RegisterLibraryScriptClasses();

}  // namespace zd
