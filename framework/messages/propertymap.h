#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace zd {

// Language files and form definitions name properties as the suite always did
// (Caption, Hint, Text); this is the one table that maps them onto Qt properties:
// Caption -> text / title / windowTitle, Hint -> toolTip, Text -> text.
// Empty when the object has none of them.
QByteArray QtPropertyName(const QObject& object, const QString& name);

bool HasProperty(const QObject& object, const char* name);

// A row of a vertical grid carries its caption in this property (declared or dynamic).
inline constexpr char kRowCaptionProperty[] = "rowCaption";

}  // namespace zd
