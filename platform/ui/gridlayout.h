#pragma once

#include "platform/ui/gridfilter.h"
#include "platform/ui/gridmodel.h"

class QSettings;

namespace zd {

// What a grid keeps of its layout beyond the table view.
struct GridLayoutOptions {
    bool columnAutoWidth = false;
    bool showFooter = true;
    bool showGroupBox = true;
};

// Writes the view's columns (order, width, visibility, grouping), its footer and group
// summaries, its filter and the options into the settings' current group, replacing
// what was there.
void StoreGridLayout(QSettings& settings, const TGridTableView& view, const TGridFilter& filter,
                     const GridLayoutOptions& options);

// Applies a stored layout; false (nothing changed) when the group holds none. Columns are
// matched by their field (unbound ones by caption); a stored column the view lacks is
// skipped and a column the layout does not know keeps its place after the known ones.
bool RestoreGridLayout(QSettings& settings, TGridTableView& view, TGridFilter& filter, GridLayoutOptions& options);

} // namespace zd
