#pragma once

#include "reports/designer/designdocument.h"

#include <QList>
#include <QRectF>
#include <utility>

namespace zd {

// The structural edits of a layout, each one command of the document's undo stack.
// Removed items stay alive inside their command, so undo puts the same items back.
namespace edits {

void InsertObject(DesignDocument& doc, ReportBand& band, std::unique_ptr<ReportObject> object);
void RemoveObjects(DesignDocument& doc, const QList<ReportObject*>& objects);
// Each object to its new rectangle; `text` names the step in the undo list.
void SetRects(DesignDocument& doc, const QString& text, const QList<std::pair<ReportObject*, QRectF>>& rects);
// Brought to front (drawn last) or sent to back, keeping their own order.
void Restack(DesignDocument& doc, const QList<ReportObject*>& objects, bool toFront);

void InsertBand(DesignDocument& doc, ReportPage& page, int index, std::unique_ptr<ReportBand> band);
void RemoveBand(DesignDocument& doc, ReportPage& page, ReportBand* band);
void MoveBand(DesignDocument& doc, ReportPage& page, ReportBand* band, int step);

void InsertPage(DesignDocument& doc, std::unique_ptr<ReportPage> page);
void RemovePage(DesignDocument& doc, ReportPage* page);

void InsertDataset(DesignDocument& doc, std::unique_ptr<ReportDataset> dataset);
void RemoveDataset(DesignDocument& doc, ReportDataset* dataset);

// A value of the layout from `before` to `after` through `set`.
void SetValue(DesignDocument& doc, const QString& text, std::function<void(const QVariant&)> set, const QVariant& before,
              const QVariant& after);

} // namespace edits

// The alignments of a selection, the first object the reference.
enum class Alignment { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre, SameWidth, SameHeight, SpreadAcross,
                       SpreadDown };
QList<std::pair<ReportObject*, QRectF>> Aligned(const QList<ReportObject*>& objects, Alignment alignment);

} // namespace zd
