/*
 * Holds the fixed table of skins and serves it in two ways: one entry by number, and the gallery's
 * groups as lists of numbers. A skin's number is its position in kRows, and the group lists refer
 * to those same positions. Both results are built on the first call and then stay unchanged for
 * the rest of the program. A change to the table therefore has to be carried into the group lists
 * as well.
 */
#include "framework/mainwindow/skintable.h"

#include <array>

namespace zd {

const QString kSkinGroupColours = QStringLiteral("Renkler");
const QString kSkinGroupOfficeColours = QStringLiteral("Microsoft Ofis Renkleri");

namespace {

// The raw form of an entry, plain enough for a constexpr table; office chooses between the two
// group captions.
struct Row {
    const char* name;
    const char* caption;
    bool office;
};

// The order is the numbering: a row inserted in the middle would shift every later skin number.
// The row count must match kSkinCount, as missing rows would be filled with null names and
// captions.
constexpr std::array<Row, kSkinCount> kRows{{
    {"Liquidsky", "Likid Gökyüzü", false},
    {"LondonLiquidSky", "Londra Likid Gökyüzü", false},
    {"Moneytwins", "İkiz Paralar", false},
    {"Springtime", "Bahar Vakti", false},
    {"StarDust", "Yıldız Tozu", false},
    {"GlassOceans", "Okyanus Penceresi", false},
    {"iMaginary", "Hayal", false},
    {"DarkSide", "Karanlık Kesim", false},
    {"McSkin", "Macintosh", false},
    {"Summer2008", "2008 Yazı", false},
    {"Valentine", "Sevgililer Günü", false},
    {"XMas2008Blue", "Mavi Yılbaşı", false},
    {"Black", "Siyah", false},
    {"Blue", "Mavi", false},
    {"Caramel", "Karamel", false},
    {"Silver", "Gümüş", false},
    {"Pumpkin", "Kabak", false},
    {"Lilian", "Lilian", false},
    {"Coffee", "Kahve", false},
    {"Foggy", "Sisli", false},
    {"Seven", "Windows 7", false},
    {"Sharp", "Sharp", false},
    {"DarkRoom", "Karanlık Oda", false},
    {"Office2007Black", "Ofis 2007 Siyah", true},
    {"Office2007Green", "Ofis 2007 Yeşil", true},
    {"Office2007Blue", "Ofis 2007 Mavi", true},
    {"Office2007Pink", "Ofis 2007 Pembe", true},
    {"Office2007Silver", "Ofis 2007 Gümüş", true},
    {"Office2010Black", "Ofis 2010 Siyah", true},
    {"Office2010Blue", "Ofis 2010 Mavi", true},
    {"Office2010Silver", "Ofis 2010 Gümüş", true},
    {"VS2010", "Visual Studio 2010", false},
    {"WhitePrint", "Beyaz Yazı", false},
    {"TheAsphaltWorld", "Asfalt Dünyası", false},
    {"HighContrast", "Yüksek Constrast", false},
    {"BluePrint", "Mavi Yazı", false},
    {"DevExpressDarkStyle", "DevExpress Koyu", false},
    {"SevenClassic", "Windows 7 Klasik", false},
    {"DevExpressStyle", "DevExpress Stil", false},
    {"SharpPlus", "Sharp Plus", false},
    {"Office2013DarkGray", "Ofis 2013 Koyu Yeşil", true},
    {"Office2013LightGray", "Ofis 2013 Açık Yeşil", true},
    {"Office2013White", "Ofis 2013 Beyaz", true},
    {"Metropolis", "Metropolis", false},
    {"MetropolisDark", "Metropolis Koyu", false},
    {"Office2016Colorful", "Ofis 2016 Renkli", true},
    {"Office2016Dark", "Ofis 2013 Koyu", true},
    {"VisualStudio2013Blue", "Visual Studio 2013 Mavi", false},
    {"VisualStudio2013Dark", "Visual Studio 2013 Koyu", false},
    {"VisualStudio2013Light", "Visual Studio 2013 Parlak", false},
}};

QList<SkinEntry> BuildEntries()
{
    QList<SkinEntry> entries;
    for (int i = 0; i < kSkinCount; ++i) {
        const Row& row = kRows[size_t(i)];
        // The names are plain ASCII, but the captions hold Turkish letters and need the UTF-8
        // conversion.
        entries.append({i, QString::fromLatin1(row.name), QString::fromUtf8(row.caption),
                        row.office ? kSkinGroupOfficeColours : kSkinGroupColours});
    }
    return entries;
}

// Both ends are included: Range(40, 42) would give 40, 41, 42. A first above last gives an empty
// list.
QList<int> Range(int first, int last)
{
    QList<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.append(i);
    return numbers;
}

}  // namespace

const SkinEntry* SkinByNumber(int number)
{
    // Built at the first call rather than at load, because the entries copy the group captions,
    // which are themselves initialised at load. The list never changes afterwards, so the returned
    // pointers stay valid while the program runs.
    static const QList<SkinEntry> entries = BuildEntries();
    if (number < 0 || number >= entries.size())
        return nullptr;
    return &entries[number];
}

const QList<SkinGroup>& SkinGalleryGroups()
{
    // The lists set the gallery order, which departs from the numbering: 31 and 47 to 49 follow
    // 22, before 32. Together they name each of the 50 skins once, 37 in the first group and 13 in
    // the second, and agree with the office flags in kRows.
    static const QList<SkinGroup> groups{
        {kSkinGroupColours, Range(0, 22) + QList<int>{31, 47, 48, 49} + Range(32, 39) + QList<int>{43, 44}},
        {kSkinGroupOfficeColours, Range(23, 30) + QList<int>{40, 41, 42, 45, 46}},
    };
    return groups;
}

}  // namespace zd
