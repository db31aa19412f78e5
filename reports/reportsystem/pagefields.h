#pragma once

#include <QList>
#include <QString>

namespace zd {

// One entry of a page's field list: "NAME" or "NAME:flag", flag "1" visible, another
// flag hidden; the caption at the same position of the caption list, else the entry.
struct TPageField {
    QString column;
    QString caption;
    bool visible = true;
};

// Both lists split at ';' with empty parts kept; one entry per part of Fields.
QList<TPageField> ParsePageFields(const QString& Fields, const QString& Captions);

}  // namespace zd
