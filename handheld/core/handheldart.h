#pragma once

#include <QPixmap>

namespace zd {

// The program's own pictures by resource id: icons 128 to 134 and the background picture 140.
// A null pixmap for an id it does not hold.
QPixmap HandheldPixmap(int id);

} // namespace zd
