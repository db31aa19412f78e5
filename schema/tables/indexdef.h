#pragma once

#include <QList>
#include <QString>

namespace zd::schema {

// A named plain index: "Create Index " + name + " ON " + table + "(" + columns + ")".
struct IndexDef {
    QString name;
    QString table;
    QString columns; // comma-separated, as written in the statement
};

QList<IndexDef> MainDatabaseIndexes();
QList<IndexDef> AttachmentIndexes();

} // namespace zd::schema
