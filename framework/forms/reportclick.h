#pragma once

#include <Qt>

namespace zd {

class ReportObject;

// A click on a view of a shown report: with Ctrl and Shift held on a text view, asks for
// its new caption and sets it. True when the view changed (the report is then modified).
bool ReportViewClick(ReportObject* view, Qt::KeyboardModifiers modifiers);

} // namespace zd
