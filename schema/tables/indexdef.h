#pragma once

#include <QList>
#include <QString>

namespace zd::schema {

// A named index: "Create Index " + name + " ON " + table + "(" + columns + ")", or
// "Create Unique Index" for a unique one.
struct IndexDef {
    QString name;
    QString table;
    QString columns; // comma-separated, as written in the statement
    bool unique = false;
};

QList<IndexDef> MainDatabaseIndexes();
QList<IndexDef> AttachmentIndexes();

} // namespace zd::schema
