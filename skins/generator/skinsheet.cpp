/*
 * Turns the text of a skin table into palettes, and each palette into a style sheet and a PNG
 * picture. ReadSkinTable checks and parses the whole table before it returns any row.
 * FillSkinTemplate and SkinPreview then each work from a single row and keep no state, so they may
 * be called in either order and repeatedly. Bad input ends in std::runtime_error instead of a
 * partial result.
 */
#include "skins/generator/skinsheet.h"

#include "skins/generator/resourcewriter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace zd::skinsgen {

namespace {

// Blends each channel linearly: share 0 gives a, share 1 gives b. With channels 0.2 and 0.6 and
// share 0.25 the result is 0.15 + 0.15 = 0.3. Alpha is not carried over, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(a.redF() * (1 - share) + b.redF() * share,
                            a.greenF() * (1 - share) + b.greenF() * share,
                            a.blueF() * (1 - share) + b.blueF() * share);
}

// The weights add up to 1, so the sum stays within 0..1. Pure green (0.587) counts as light, pure
// red (0.299) as dark.
bool IsDark(const QColor& c)
{
    return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF() < 0.5;
}

QColor ParseColour(const QString& text, int line)
{
    const QColor colour = QColor::fromString(text.trimmed());
    if (!colour.isValid())
        throw std::runtime_error(QStringLiteral("skin table line %1: bad colour \"%2\"")
                                     .arg(line).arg(text).toStdString());
    return colour;
}

}  // namespace

QList<SkinRow> ReadSkinTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QList<SkinRow> rows;
    int line = 0;
    while (!file.atEnd()) {
        // Counted before blank and "#" lines are skipped, so the number in an error is the real
        // line of the file.
        ++line;
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // Empty fields are kept by the split, so a trailing ";" makes a thirteenth field and the
        // line is refused.
        const QStringList f = text.split(u';');
        if (f.size() != 12)
            throw std::runtime_error(QStringLiteral("skin table line %1: 12 fields expected")
                                         .arg(line).toStdString());
        SkinRow row;
        bool ok = true;
        // For "-" the conversion is not run and ok stays true.
        row.number = f[0] == u"-" ? -1 : f[0].toInt(&ok);
        if (!ok || f[1].trimmed().isEmpty())
            throw std::runtime_error(QStringLiteral("skin table line %1: bad number or name")
                                         .arg(line).toStdString());
        row.name = f[1].trimmed();
        // This order is the column order of the table: field 2 is the window colour, field 11 the
        // border.
        QColor* colours[] = {&row.window, &row.windowText, &row.base, &row.baseText,
                             &row.button, &row.highlight, &row.highlightText, &row.header,
                             &row.headerText, &row.border};
        for (int i = 0; i < 10; ++i)
            *colours[i] = ParseColour(f[2 + i], line);
        rows.append(row);
    }
    return rows;
}

QByteArray FillSkinTemplate(const QByteArray& skinTemplate, const SkinRow& row)
{
    const QColor buttonText = IsDark(row.button) ? QColor(0xf5, 0xf5, 0xf5) : QColor(0x1a, 0x1a, 0x1a);
    const QColor buttonHover = Mix(row.button, row.highlight, 0.25);
    const std::pair<const char*, QColor> values[] = {
        {"@WINDOW@", row.window},
        {"@WINDOWTEXT@", row.windowText},
        {"@BASE@", row.base},
        {"@BASETEXT@", row.baseText},
        {"@ALTBASE@", Mix(row.base, row.window, 0.5)},
        {"@BUTTON@", row.button},
        {"@BUTTONTEXT@", buttonText},
        {"@BUTTONHOVER@", buttonHover},
        {"@HIGHLIGHT@", row.highlight},
        {"@HIGHLIGHTTEXT@", row.highlightText},
        {"@HEADER@", row.header},
        {"@HEADERTEXT@", row.headerText},
        {"@BORDER@", row.border},
        {"@DISABLEDTEXT@", Mix(row.windowText, row.window, 0.55)},
    };
    QByteArray sheet = skinTemplate;
    sheet.replace("@SKIN@", row.name.toUtf8());
    // The closing "@" belongs to each key, so "@BASE@" cannot match inside "@BASETEXT@" and the
    // order of the list does not matter. Colours go in as "#rrggbb".
    for (const auto& [key, colour] : values)
        sheet.replace(key, colour.name().toLatin1());
    // Any "@" still present is refused, so the template cannot use that character for anything
    // else.
    if (sheet.contains('@'))
        throw std::runtime_error("skin template has an unknown @NAME@");
    return sheet;
}

QByteArray SkinPreview(const SkinRow& row, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; the corners outside the rounded outline keep this
    // transparency.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = size;
        // The half-pixel inset lets a pen one pixel wide cover whole pixels: at size 16 the frame
        // runs from 0.5 to 15.5, the stroke from 0 to 16.
        const QRectF frame(0.5, 0.5, s - 1, s - 1);
        QPainterPath outline;
        outline.addRoundedRect(frame, s / 8, s / 8);
        p.setClipPath(outline);
        p.fillRect(frame, row.window);
        p.fillRect(QRectF(0, 0, s, s * 0.28), row.header);
        p.fillRect(QRectF(s * 0.14, s * 0.40, s * 0.72, s * 0.20), row.base);
        // Painted over the top of the base panel, so it must come after it: at size 48 the panel
        // spans 19.2 to 28.8 and this band ends at 23.04.
        p.fillRect(QRectF(s * 0.14, s * 0.40, s * 0.72, s * 0.08), row.highlight);
        p.fillRect(QRectF(s * 0.45, s * 0.70, s * 0.41, s * 0.17), row.button);
        // With the clip still on, the outer half of the border stroke would be cut away.
        p.setClipping(false);
        p.setPen(QPen(row.border, size >= 32 ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }
    return PngBytes(image);
}

}  // namespace zd::skinsgen
