#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace zd::skinsgen {

// One row of the skin table: its gallery number (-1 for the user skin data), its name
// and its palette.
struct SkinRow {
    int number = -1;
    QString name;
    QColor window, windowText, base, baseText, button, highlight, highlightText, header,
        headerText, border;
};

// Reads the ";"-separated skin table; throws std::runtime_error naming the bad line.
QList<SkinRow> ReadSkinTable(const QString& path);

// The template with every @NAME@ of the palette (and the colours derived from it)
// replaced; the first line names the skin.
QByteArray FillSkinTemplate(const QByteArray& skinTemplate, const SkinRow& row);

// A PNG picture of the skin's palette, size x size pixels.
QByteArray SkinPreview(const SkinRow& row, int size);

}  // namespace zd::skinsgen
