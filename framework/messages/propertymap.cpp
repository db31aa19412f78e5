/*
 * Finds the Qt property that stands for Caption, Hint or Text on a given object, trying the
 * candidates of the matching row in order and taking the first that exists.
 */
#include "framework/messages/propertymap.h"

#include <QMetaObject>
#include <QObject>
#include <array>
#include <initializer_list>

namespace zd {

namespace {

struct PropertyRow {
    const char* name;
    std::initializer_list<const char*> qtNames;  // the first one the object has
};

// The order matters: every QWidget has windowTitle, so placed earlier it would win over the text
// of a button or the title of a group box.
const std::array<PropertyRow, 3> kProperties{{
    {"Caption", {"text", "title", "windowTitle"}},
    {"Hint", {"toolTip"}},
    {"Text", {"text"}},
}};

}  // namespace

bool HasProperty(const QObject& object, const char* name)
{
    return object.metaObject()->indexOfProperty(name) >= 0 || object.dynamicPropertyNames().contains(name);
}

QByteArray QtPropertyName(const QObject& object, const QString& name)
{
    for (const PropertyRow& row : kProperties) {
        // The comparison is case-sensitive, so "caption" matches no row.
        if (name != QLatin1String(row.name))
            continue;
        for (const char* qtName : row.qtNames) {
            if (HasProperty(object, qtName))
                return qtName;
        }
        return {};
    }
    return {};
}

}  // namespace zd
