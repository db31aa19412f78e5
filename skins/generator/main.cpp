// Builds the resource table of a skins library: one style sheet per skin of the skin
// table filled from the template, the skin pictures, and the numbered icon groups of
// the icon map taken from an icon theme.
//
//   zd_skins_gen SKINTABLE TEMPLATE ICONMAP THEMEDIR OUTPUT.cpp
#include "skins/generator/iconset.h"
#include "skins/generator/resourcewriter.h"
#include "skins/generator/skinsheet.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>

using namespace zd::skinsgen;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void AddSkins(ResourceWriter& out, const QString& tablePath, const QString& templatePath)
{
    const QByteArray skinTemplate = ReadFile(templatePath);
    for (const SkinRow& row : ReadSkinTable(tablePath)) {
        out.Add(QStringLiteral("DXSKINS"), row.name, FillSkinTemplate(skinTemplate, row));
        if (row.number >= 0) {
            out.Add(QStringLiteral("ICON"), QStringLiteral("SKIN48%1").arg(row.number), SkinPreview(row, 48));
            out.Add(QStringLiteral("ICON"), QStringLiteral("SKIN16%1").arg(row.number), SkinPreview(row, 16));
        } else {
            // The user skin data's palette is the picture of the default skin.
            out.Add(QStringLiteral("DXSKINS"), QStringLiteral("DEFAULTSKINICONLARGE"), SkinPreview(row, 48));
            out.Add(QStringLiteral("DXSKINS"), QStringLiteral("DEFAULTSKINICONSMALL"), SkinPreview(row, 16));
        }
    }
}

void AddIcons(ResourceWriter& out, const QString& mapPath, const QString& themeDir)
{
    const IconMap map = ReadIconMap(mapPath);
    for (const IconGroup& group : map.groups) {
        const SlotTable& table = map.tables[group.table];
        for (int slot = 0; slot < group.count; ++slot) {
            const QString icon = table.IconOf(slot);
            if (icon == u"-")
                continue;
            out.Add(QStringLiteral("ICON"), group.name + QString::number(slot),
                    ThemeIcon(themeDir, icon, group.size, group.effect));
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s SKINTABLE TEMPLATE ICONMAP THEMEDIR OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    try {
        ResourceWriter out;
        AddSkins(out, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        AddIcons(out, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        out.Write(QString::fromLocal8Bit(argv[5]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zd_skins_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
