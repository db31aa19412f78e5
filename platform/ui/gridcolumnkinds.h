#pragma once

#include "platform/ui/gridmodel.h"

#include <QVariant>

class QWidget;

namespace zd {

// The cells of the column kinds that show more than a text: a fixed list of texts, a
// picture kept as JPEG bytes and a long text over several lines. The grid's model and
// cell editor ask here first; false leaves the cell to them.
bool IsOwnColumnKind(const GridColumn& column);

// Display, decoration, size and alignment of a stored value; false for any other role.
bool ColumnKindData(const GridColumn& column, const QVariant& value, int role, QVariant* result);
// A picture is only shown; the other kinds edit as their field allows.
bool ColumnKindEditable(const GridColumn& column);
// The text exports and the search see.
QString ColumnKindText(const GridColumn& column, const QVariant& value);

QWidget* CreateColumnKindEditor(const GridColumn& column, QWidget* parent);
void SetColumnKindEditorData(QWidget* editor, const QVariant& value);
QVariant ColumnKindEditorValue(QWidget* editor);

// The picture of stored bytes scaled into the box, keeping its proportions; null for
// bytes that are no picture.
QPixmap ScaledPicture(const QVariant& bytes, const QSize& box);

}  // namespace zd
