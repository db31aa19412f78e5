#pragma once

#include "platform/report/preparedreport.h"

#include <QImage>

class QPainter;

namespace zd {

// Paints a prepared page into `target` (device coordinates of the painter), scaled so
// the paper fills it: one routine for the preview, printers, PDF and images.
void PaintPreparedPage(QPainter& painter, const PreparedPage& page, const QRectF& target);

// The page as an image at `dpi` dots per inch on white.
QImage RenderPreparedPage(const PreparedPage& page, double dpi);

} // namespace zd
