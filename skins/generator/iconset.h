#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace zd::skinsgen {

// One numbered icon group of the map: NAME0 .. NAME<count-1>, taken from a slot table.
struct IconGroup {
    QString name;
    int size = 16;
    int count = 0;
    QString table;
    QString effect;  // "", "hot" or "disabled"
};

// A slot table: the icon of each listed slot and the icon of the others. The icon "-"
// leaves the slot out, which ends the group for a reader.
struct SlotTable {
    QString defaultIcon;
    QMap<int, QString> icons;
    QString IconOf(int slot) const { return icons.value(slot, defaultIcon); }
};

struct IconMap {
    QList<IconGroup> groups;
    QMap<QString, SlotTable> tables;
};

// Reads the icon map; throws std::runtime_error naming the bad line.
IconMap ReadIconMap(const QString& path);

// The PNG of a theme icon at a size, with the group's effect; throws when the theme has
// no such icon at that size.
QByteArray ThemeIcon(const QString& themeDir, const QString& icon, int size, const QString& effect);

}  // namespace zd::skinsgen
