#pragma once

namespace zd {

class TcxGrid;

// A user's right cards as rows of a grid over MODULID and YETKI: "Modül Adı" from the module
// catalogue, read only, and the four right bits as check boxes, each ticked and cleared on its
// own and posted at once while the grid is editable. The grid's dataset is set first; the
// module captions follow the rows it holds whenever it opens.
void AddRightsColumns(TcxGrid& grid);

}  // namespace zd
