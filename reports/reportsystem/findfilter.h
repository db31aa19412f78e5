#pragma once

#include "platform/ui/gridfilter.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zd {

// The filter a grid page's find panel gives: for each (caption, value) row with a value,
// the view's column of that caption (case ignored; none: the row is skipped) gets one
// group of its '+'-separated alternatives: ">=", ">", "<=", "<>" (not like), "<" compare
// with the rest, anything else must be contained. Groups are AND-joined; the filter is on
// when it has a criterion.
TGridFilter FindPanelFilter(const TGridTableView& view, const QList<QPair<QString, QString>>& rows);

}  // namespace zd
