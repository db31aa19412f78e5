/*
 * Turns the items of a prepared page into painter calls, for whatever device the painter is on.
 * The page's layout pixels are mapped to the target by one scale taken from the widths, and each
 * item is then drawn in list order, so later items cover earlier ones. Fonts need a second
 * correction, because their point sizes are also multiplied by the density of the device.
 * Rendering to an image goes through the same painting path after giving the image its size and
 * density.
 */
#include "platform/report/reportpainter.h"
#include "platform/report/barcode.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

namespace zd {

namespace {

// Both are multiplied by the scale at use, so a text keeps the same share of its rectangle at any
// zoom.
constexpr double kGapX = 2, kGapY = 1; // inner margins of a text, layout pixels

// Holds the mapping and the font cache for one page. It borrows the painter and leaves pens,
// brushes and fonts changed behind it; PaintPreparedPage saves and restores the painter around its
// use.
class PagePainter {
public:
    // The page width must be above zero, since it divides here. The target's height plays no part:
    // a page 800 wide in a target 1200 wide gives a scale of 1.5 both across and down.
    PagePainter(QPainter& painter, const QRectF& target, double pageWidth)
        : m_p(painter), m_origin(target.topLeft()), m_scale(target.width() / pageWidth),
          m_dpi(painter.device() ? painter.device()->logicalDpiY() : 96)
    {
    }

    void Paint(const PreparedItem& item)
    {
        // From here on the rectangle is in the painter's coordinates, while pen widths, margins
        // and radii of the item still need the scale.
        const QRectF r = Map(item.rect);
        switch (item.kind) {
        case PreparedItem::Text:
            if (item.fill.isValid())
                m_p.fillRect(r, item.fill);
            DrawText(item, r);
            // The frame comes after the fill and the text so that neither covers its lines.
            DrawFrame(item.frame, r);
            break;
        case PreparedItem::Line:
            // The floor of 0.5 keeps thin lines visible on a much reduced page. The flat cap ends
            // the line exactly at its end points.
            m_p.setPen(QPen(item.color, std::max(0.5, item.penWidth * m_scale), Qt::SolidLine, Qt::FlatCap));
            // The rectangle's diagonal serves for all directions: with a height of zero it is a
            // horizontal line, with a width of zero a vertical one.
            m_p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PreparedItem::Box:
            DrawBox(item, r);
            DrawFrame(item.frame, r);
            break;
        case PreparedItem::Gradient: {
            // For gradients the shape number carries a Qt::Orientation. Vertical runs from the top
            // edge to the bottom edge, anything else from left to right; the fill is the starting
            // colour and the item's colour the final one.
            QLinearGradient g(r.topLeft(), item.shape == Qt::Vertical ? r.bottomLeft() : r.topRight());
            g.setColorAt(0, item.fill);
            g.setColorAt(1, item.color);
            m_p.fillRect(r, g);
            DrawFrame(item.frame, r);
            break;
        }
        case PreparedItem::Image:
            DrawImage(item, r);
            DrawFrame(item.frame, r);
            break;
        case PreparedItem::CheckBox:
            DrawCheck(item, r);
            break;
        case PreparedItem::Barcode:
            DrawBarcode(item, r);
            break;
        case PreparedItem::RichText:
            DrawRichText(item, r);
            DrawFrame(item.frame, r);
            break;
        case PreparedItem::Picture:
            // The recorded picture is replayed with its origin at the item's corner and scaled
            // like the page. Saving and restoring keeps that transform from shifting the frame and
            // the items after it.
            if (item.picture) {
                m_p.save();
                m_p.translate(r.topLeft());
                m_p.scale(m_scale, m_scale);
                m_p.drawPicture(0, 0, *item.picture);
                m_p.restore();
            }
            DrawFrame(item.frame, r);
            break;
        }
    }

private:
    QPainter& m_p;
    QPointF m_origin;
    double m_scale;
    double m_dpi;
    // Address of the style m_font was made for; it is compared, not read, so a style must stay in
    // place while the page is painted.
    const TextStyle* m_lastStyle = nullptr;
    QFont m_font;

    QRectF Map(const QRectF& r) const
    {
        return QRectF(m_origin.x() + r.x() * m_scale, m_origin.y() + r.y() * m_scale, r.width() * m_scale, r.height() * m_scale);
    }

    // Layout fonts are in points at 96 pixels per inch; the device may have another density.
    QFont DeviceFont(const QFont& font) const
    {
        QFont f = font;
        // A point is 1/72 inch, so the device density already enlarges the text and has to be
        // divided out. A 10 point font at scale 1.5 on a 96 dpi screen becomes 15 points; at scale
        // 2 on a 192 dpi device it stays 10, which there covers twice the pixels.
        f.setPointSizeF(font.pointSizeF() * m_scale * 96.0 / m_dpi);
        return f;
    }

    // Neighbouring items often share a style, so the last converted font is kept and rebuilt only
    // when the style's address changes. The reference returned is to that one cached font and
    // changes with the next different style.
    const QFont& StyleFont(const TextStyle& style)
    {
        if (&style != m_lastStyle) {
            m_lastStyle = &style;
            m_font = DeviceFont(style.font);
        }
        return m_font;
    }

    void DrawFrame(const ReportFrame& frame, const QRectF& r)
    {
        if (!frame.Any())
            return;
        // Square caps extend each side by half the pen width, which closes the corners where two
        // sides meet.
        m_p.setPen(QPen(frame.color, std::max(0.5, frame.width * m_scale), Qt::SolidLine, Qt::SquareCap));
        if (frame.left)
            m_p.drawLine(r.topLeft(), r.bottomLeft());
        if (frame.top)
            m_p.drawLine(r.topLeft(), r.topRight());
        if (frame.right)
            m_p.drawLine(r.topRight(), r.bottomRight());
        if (frame.bottom)
            m_p.drawLine(r.bottomLeft(), r.bottomRight());
    }

    // Takes one of two ways: plain text that needs no wrapping is placed directly by font metrics,
    // while styled runs, line breaks and wrapping go through a QTextLayout. Both measure with the
    // painter's device, so that the widths agree with what is drawn.
    void DrawText(const PreparedItem& item, const QRectF& r)
    {
        if (item.text.isEmpty() || !item.style)
            return;
        const TextStyle& style = *item.style;
        const QFont& font = StyleFont(style);
        // Alignment and wrapping work within these margins, but clipping below uses the full
        // rectangle.
        const QRectF inner = r.adjusted(kGapX * m_scale, kGapY * m_scale, -kGapX * m_scale, -kGapY * m_scale);
        const QFontMetricsF fm(font, m_p.device());
        const Qt::Alignment a = style.alignment;
        m_p.setPen(style.color);
        if (item.runs.empty() && !item.text.contains(QLatin1Char('\n'))) {
            const double width = fm.horizontalAdvance(item.text);
            // Without word wrap a line that is too wide also stays here and is clipped.
            if (width <= inner.width() || !style.wordWrap) {
                // one line: placed by hand, far cheaper than a text layout
                double x = inner.left();
                if (a & Qt::AlignRight)
                    x = inner.right() - width;
                else if (a & Qt::AlignHCenter)
                    x = inner.center().x() - width / 2;
                // drawText at a point takes the baseline, so the ascent is added to the top. For
                // centring, an inner height of 20 with ascent 12 and descent 4 puts the baseline
                // at 10 - 8 + 12 = 14, and the text covers 2 to 18.
                double y = inner.top() + fm.ascent();
                if (a & Qt::AlignBottom)
                    y = inner.bottom() - fm.descent();
                else if (a & Qt::AlignVCenter)
                    y = inner.center().y() - (fm.ascent() + fm.descent()) / 2 + fm.ascent();
                m_p.setFont(font);
                // Half a pixel of tolerance absorbs rounding in the metrics, so text that just
                // fits is spared the cost of a clip.
                const bool clip = width > inner.width() + 0.5;
                if (clip) {
                    m_p.save();
                    m_p.setClipRect(r);
                }
                m_p.drawText(QPointF(x, y), item.text);
                if (clip)
                    m_p.restore();
                return;
            }
        }
        QString text = item.text;
        // QTextLayout holds a single paragraph and breaks lines at a line separator, not at a
        // newline.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.remove(QLatin1Char('\r'));
        QTextLayout layout(text, font, m_p.device());
        QList<QTextLayout::FormatRange> formats;
        for (const TextRun& run : item.runs) {
            QTextLayout::FormatRange range;
            range.start = run.start;
            range.length = run.length;
            if (run.style & TextRun::Bold)
                range.format.setFontWeight(QFont::Bold);
            if (run.style & TextRun::Italic)
                range.format.setFontItalic(true);
            if (run.style & TextRun::Underline)
                range.format.setFontUnderline(true);
            formats << range;
        }
        layout.setFormats(formats);
        // The layout handles only the horizontal part of the alignment; the vertical part needs
        // the total height and is applied when drawing.
        QTextOption option(a & Qt::AlignHorizontal_Mask);
        // A word longer than the line is broken inside rather than left to run out of the
        // rectangle.
        option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the height is read, because it decides which
            // characters fall on the line. The heights add up to the position of the next line.
            line.setLineWidth(inner.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        double top = inner.top();
        // Text taller than the rectangle gets a top above it when aligned to the bottom or
        // centred, so the clip cuts its first lines as well.
        if (a & Qt::AlignBottom)
            top = inner.bottom() - height;
        else if (a & Qt::AlignVCenter)
            top = inner.center().y() - height / 2;
        const bool clip = height > inner.height() + 0.5 || layout.maximumWidth() > inner.width() + 0.5;
        if (clip) {
            m_p.save();
            m_p.setClipRect(r);
        }
        layout.draw(&m_p, QPointF(inner.left(), top));
        if (clip)
            m_p.restore();
    }

    void DrawBox(const PreparedItem& item, const QRectF& r)
    {
        // An invalid fill leaves the inside transparent and an invalid colour leaves out the
        // outline.
        m_p.setBrush(item.fill.isValid() ? QBrush(item.fill) : Qt::NoBrush);
        m_p.setPen(item.color.isValid() ? QPen(item.color, std::max(0.5, item.penWidth * m_scale)) : Qt::NoPen);
        // The numbers match the order of ReportShape::Shape: 1 is a rounded rectangle, 2 an
        // ellipse, and other values fall back to a plain rectangle.
        switch (item.shape) {
        case 1:
            m_p.drawRoundedRect(r, 6 * m_scale, 6 * m_scale);
            break;
        case 2:
            m_p.drawEllipse(r);
            break;
        default:
            m_p.drawRect(r);
            break;
        }
        m_p.setBrush(Qt::NoBrush);
    }

    void DrawImage(const PreparedItem& item, const QRectF& r)
    {
        if (item.image.isNull())
            return;
        QRectF target = r;
        // With the flag set the image keeps its proportions and is centred: 200 by 100 in a square
        // of 100 becomes 100 by 50, starting 25 below the top. Otherwise it is stretched over the
        // whole rectangle.
        if (item.flag) {
            const QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        m_p.drawImage(target, item.image);
    }

    void DrawCheck(const PreparedItem& item, const QRectF& r)
    {
        // The box is the largest centred square, so a wide or tall item doesn't distort the mark.
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        m_p.setPen(QPen(Qt::black, std::max(0.5, m_scale)));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(box);
        if (!item.flag)
            return;
        // The tick is drawn in fractions of the side. A side of 16 gives a pen of 2 and a stroke
        // from (3.2, 8) through (6.72, 12) to (13.12, 4).
        m_p.setPen(QPen(item.color, std::max(1.0, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF points[] = {box.topLeft() + QPointF(side * 0.2, side * 0.5), box.topLeft() + QPointF(side * 0.42, side * 0.75),
                                  box.topLeft() + QPointF(side * 0.82, side * 0.25)};
        m_p.drawPolyline(points, 3);
    }

    void DrawBarcode(const PreparedItem& item, const QRectF& r)
    {
        const BarcodeSymbol* symbol = item.barcode.get();
        // A symbol that could not be made shows its error text in red in place of the bars; a
        // missing symbol shows nothing. The size test also keeps zero out of the divisions below.
        if (!symbol || !symbol->error.isEmpty() || symbol->width <= 0 || symbol->height <= 0) {
            m_p.setPen(Qt::red);
            m_p.setFont(DeviceFont(QFont(QStringLiteral("Arial"), 7)));
            m_p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, symbol ? symbol->error : QString());
            return;
        }
        // Bars and captions are in the symbol's own units and stretched separately across and down
        // to fill the item. A symbol 100 wide in a rectangle of 250 has sx 2.5, so a bar at 10
        // with width 2 lands at 25 with width 5.
        const double sx = r.width() / symbol->width, sy = r.height() / symbol->height;
        m_p.save();
        // Smoothing would give the bars grey edges and blur narrow gaps. The restore after the
        // loop turns it back on for captions and later items.
        m_p.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF& bar : symbol->bars)
            m_p.fillRect(QRectF(r.left() + bar.x() * sx, r.top() + bar.y() * sy, bar.width() * sx, bar.height() * sy), item.color);
        m_p.restore();
        m_p.setPen(item.color);
        for (const auto& caption : symbol->captions) {
            QFont f(QStringLiteral("Arial"));
            // The caption's size is in symbol units: times sy gives device pixels, and 72 over the
            // density turns these into points. Size 10 at sy 2 on 96 dpi is 15 points. The floor
            // of 1 keeps the size positive, as setPointSizeF requires.
            f.setPointSizeF(std::max(1.0, caption.size * sy * 72.0 / m_dpi));
            m_p.setFont(f);
            const QFontMetricsF fm(f, m_p.device());
            const double w = fm.horizontalAdvance(caption.text);
            // A caption's x is its centre, hence the half width subtracted, and its y is the
            // baseline.
            m_p.drawText(QPointF(r.left() + caption.x * sx - w / 2, r.top() + caption.baseline * sy), caption.text);
        }
    }

    void DrawRichText(const PreparedItem& item, const QRectF& r)
    {
        // the document lays out at the device's density; the zoom of the page is a transform
        const double zoom = m_scale * 96.0 / m_dpi;
        QTextDocument doc;
        // The device is set before the content so that line breaks are measured with its density.
        doc.documentLayout()->setPaintDevice(m_p.device());
        doc.setDocumentMargin(kGapX * m_dpi / 96.0);
        doc.setHtml(item.text);
        // The width is divided by the zoom that the painter applies later, so lines break alike at
        // different zooms. At 96 dpi, a rectangle 300 wide at zoom 1.5 is laid out at 200.
        doc.setTextWidth(r.width() / zoom);
        m_p.save();
        // The clip must precede the transform, since r is in coordinates that are still
        // untransformed.
        m_p.setClipRect(r);
        m_p.translate(r.topLeft());
        m_p.scale(zoom, zoom);
        doc.drawContents(&m_p);
        m_p.restore();
    }
};

} // namespace

void PaintPreparedPage(QPainter& painter, const PreparedPage& page, const QRectF& target)
{
    // A page without a width has no scale, so nothing is painted.
    if (page.width <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PagePainter pagePainter(painter, target, page.width);
    for (const PreparedItem& item : page.items)
        pagePainter.Paint(item);
    painter.restore();
}

QImage RenderPreparedPage(const PreparedPage& page, double dpi)
{
    const double scale = dpi / 96.0;
    // An A4 page, 793.8 by 1122.66 layout pixels, has a scale of 3.125 at 300 dpi and becomes 2481
    // by 3508.
    QImage image(QSize(qRound(page.width * scale), qRound(page.height * scale)), QImage::Format_RGB32);
    // The density must be set before painting, because PagePainter reads it from the device to
    // size its fonts. Dots per inch over 0.0254 metres gives dots per metre: 300 becomes 11811.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined pixels, and the page painter draws only items, not the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPreparedPage(painter, page, QRectF(0, 0, image.width(), image.height()));
    return image;
}

} // namespace zd
