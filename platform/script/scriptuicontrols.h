#pragma once

#include "platform/script/scriptobject.h"

#include <memory>

namespace zd {

class TcxGrid;

// Adds the suite's own controls to the control registry (grid, vertical grid, tree list,
// check and radio groups, button edit) with their script classes. Idempotent; call it
// on the window thread before the first script form or script that names them.
void RegisterUiScriptControls();

// The object of a grid's table view, so that a form can add it under the name its
// definition gives the view.
std::shared_ptr<ScriptObject> GridViewObject(TcxGrid* grid);

} // namespace zd
