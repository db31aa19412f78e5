/*
 * Turns image numbers into pixmaps, using the installed source if there is one and the Qt style's
 * icons otherwise. The source is looked up at each request, so replacing it affects only later
 * pictures.
 */
#include "framework/messages/glyphs.h"

#include <QApplication>
#include <QStyle>

namespace zd {

namespace {

QStyle::StandardPixmap StandardIcon(int index)
{
    switch (index) {
    case glyph::kQuestion:
        return QStyle::SP_MessageBoxQuestion;
    case glyph::kWarning:
        return QStyle::SP_MessageBoxWarning;
    case glyph::kError:
    case glyph::kApplicationError:
        return QStyle::SP_MessageBoxCritical;
    // Numbers without a case land here, such as kFooterInfo (19).
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

GlyphSource& Source()
{
    static GlyphSource source;
    return source;
}

QPixmap Glyph(int index, int size)
{
    // Tested first, so a source is never asked for kNone.
    if (index < 0)
        return {};
    if (Source())
        return Source()(index, size);
    return QApplication::style()->standardIcon(StandardIcon(index)).pixmap(size, size);
}

}  // namespace

void SetGlyphSource(GlyphSource source)
{
    Source() = std::move(source);
}

QPixmap LargeGlyph(int index)
{
    return Glyph(index, 32);
}

QPixmap SmallGlyph(int index)
{
    return Glyph(index, 16);
}

}  // namespace zd
