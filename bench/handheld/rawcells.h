// What the raw sqlite3 halves of the handheld benchmarks write: a number as the C library
// formats it and a column's text.
#pragma once

#include <QString>
#include <cstdio>
#include <sqlite3.h>

inline QString Cell(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

inline QString Text(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}
