/*
 * Reads a text file that assigns icon names to numbered slots, and loads the named icons from a
 * theme directory. In ReadIconMap a table line opens the table that the following slot lines fill,
 * while group lines refer to tables by name. ThemeIcon finds one PNG by name and size, scales it
 * if necessary, applies the effect and hands it to PngBytes. Problems found on the way are thrown
 * as std::runtime_error through Fail, so a partly read map is not returned.
 */
#include "skins/generator/iconset.h"

#include "skins/generator/resourcewriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <stdexcept>

namespace zd::skinsgen {

namespace {

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QImage ApplyEffect(QImage image, const QString& effect)
{
    if (effect.isEmpty())
        return image;
    // ARGB32 gives 32-bit pixels that fit the QRgb cast, with colours not premultiplied by alpha,
    // so colour and alpha can be changed independently.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if (effect == u"hot") {
                // Moves a channel 35 percent of the way to white: 100 becomes 154, and 255 stays
                // 255.
                auto lift = [](int v) { return v + (255 - v) * 35 / 100; };
                line[x] = qRgba(lift(qRed(c)), lift(qGreen(c)), lift(qBlue(c)), qAlpha(c));
            } else {
                // Squeezes grey into 96 to 223, and full alpha 255 drops to 153. Any effect other
                // than hot lands here; ReadIconMap admits only hot and disabled.
                const int grey = qGray(c) / 2 + 96;
                line[x] = qRgba(grey, grey, grey, qAlpha(c) * 60 / 100);
            }
        }
    }
    return image;
}

}  // namespace

IconMap ReadIconMap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail("cannot read " + path);
    IconMap map;
    SlotTable* table = nullptr;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        QString line = QString::fromUtf8(file.readLine());
        // Without a # indexOf gives -1, and left() then returns the whole line.
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString where = QStringLiteral("%1 line %2: ").arg(path).arg(lineNo);
        bool ok = true;
        if (f[0] == u"group") {
            if (f.size() < 5 || f.size() > 6)
                Fail(where + "group NAME SIZE COUNT TABLE [hot|disabled] expected");
            IconGroup group{f[1], f[2].toInt(&ok), 0, f[4], f.value(5)};
            // The count is parsed only if the size was valid; otherwise the second toInt would set
            // ok again and hide the first error.
            group.count = ok ? f[3].toInt(&ok) : 0;
            if (!ok || (!group.effect.isEmpty() && group.effect != u"hot" && group.effect != u"disabled"))
                Fail(where + "bad group");
            map.groups.append(group);
        } else if (f[0] == u"table") {
            if (f.size() != 3)
                Fail(where + "table NAME DEFAULT expected");
            // A repeated table name reopens the same table and replaces its default icon. Entries
            // are added only here, where the pointer is also renewed.
            table = &map.tables[f[1]];
            table->defaultIcon = f[2];
        } else {
            // A misspelt keyword also ends up here, fails as a number and is reported as a bad
            // slot line.
            const int slot = f[0].toInt(&ok);
            if (!table || f.size() != 2 || !ok || slot < 0)
                Fail(where + "slot line \"N icon\" inside a table expected");
            if (table->icons.contains(slot))
                Fail(where + "slot listed twice");
            table->icons.insert(slot, f[1]);
        }
    }
    // Checked after the last line, so a group may stand before its table in the file.
    for (const IconGroup& group : map.groups)
        if (!map.tables.contains(group.table))
            Fail(path + ": group " + group.name + " names no table " + group.table);
    return map;
}

QByteArray ThemeIcon(const QString& themeDir, const QString& icon, int size, const QString& effect)
{
    const QDir sizeDir(QStringLiteral("%1/%2x%2").arg(themeDir).arg(size));
    const QStringList contexts = sizeDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Contexts are tried in name order and the first one holding the icon wins. A missing size
    // directory gives an empty list and ends in the failure below.
    for (const QString& context : contexts) {
        const QString file = sizeDir.filePath(context + u'/' + icon + QStringLiteral(".png"));
        if (!QFile::exists(file))
            continue;
        QImage image(file);
        if (image.isNull())
            Fail("cannot read " + file);
        if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return PngBytes(ApplyEffect(image, effect));
    }
    Fail(QStringLiteral("icon %1 (%2 px) not found in %3; is tango-icon-theme installed?")
             .arg(icon).arg(size).arg(themeDir));
}

}  // namespace zd::skinsgen
