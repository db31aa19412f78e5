#pragma once

#include <QList>
#include <QString>

namespace zd {

// One skin of the skins library as the gallery offers it.
struct SkinEntry {
    int number;
    QString name;     // resource name in the skins library (compared without regard to case)
    QString caption;  // what the gallery shows and the options store
    QString group;
};

inline constexpr int kSkinCount = 50;

extern const QString kSkinGroupColours;        // "Renkler"
extern const QString kSkinGroupOfficeColours;  // "Microsoft Ofis Renkleri"

// The skin of number n; nullptr for a number outside the table.
const SkinEntry* SkinByNumber(int number);

// The gallery's groups in order, each with its skin numbers in gallery order.
struct SkinGroup {
    QString caption;
    QList<int> numbers;
};
const QList<SkinGroup>& SkinGalleryGroups();

}  // namespace zd
