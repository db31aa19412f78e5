// Draws the handheld program's icons and background picture as PNG files and writes the Qt
// resource file that lists them. Run at build time: drawart <output folder>.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

// Side of a square icon in pixels. The glyphs below give their coordinates directly in this 0 to
// 32 space, so a new size would mean redrawing them.
constexpr int kIcon = 32;

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the corners outside the rounded
    // shapes would show garbage.
    image.fill(Qt::transparent);
    return image;
}

// A rounded tile in the icon's colour, lighter at the top; the glyph is drawn on it in white.
QImage Tile(const QColor& color, const std::function<void(QPainter&)>& glyph)
{
    QImage image = Blank(kIcon, kIcon);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kIcon);
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(fill);
    // The half-pixel inset puts the one-pixel border exactly on the outermost pixels; on whole
    // coordinates it would be smeared over two and partly cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, kIcon - 1, kIcon - 1), 6, 6);
    // Each glyph starts with this white pen and no fill, and must set a brush itself for its solid
    // parts.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return image;
}

// Draws a van facing right, with all measures as fractions of the box so that one shape serves
// both the icon and the large picture. It leaves the painter without a pen and with a grey brush,
// so a caller that draws on must set its own.
void Van(QPainter& p, const QRectF& box, const QColor& body, const QColor& window)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal x = box.left();
    const qreal y = box.top();
    QPainterPath path;
    path.moveTo(x, y + h * 0.75);
    path.lineTo(x, y + h * 0.1);
    path.lineTo(x + w * 0.62, y + h * 0.1);
    // The cargo body ends at 62% of the width; from here the lower cab runs to 85% and its front
    // slopes down to the full width.
    path.lineTo(x + w * 0.62, y + h * 0.3);
    path.lineTo(x + w * 0.85, y + h * 0.3);
    path.lineTo(x + w, y + h * 0.52);
    path.lineTo(x + w, y + h * 0.75);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(window);
    p.drawRect(QRectF(x + w * 0.67, y + h * 0.36, w * 0.15, h * 0.14));
    p.setBrush(QColor(40, 40, 40));
    const qreal r = h * 0.14;
    for (qreal cx : {x + w * 0.2, x + w * 0.78})
        p.drawEllipse(QPointF(cx, y + h * 0.78), r, r);
    // The hubs need their own pass after the dark tyres, as they lie on top of them in another
    // colour.
    p.setBrush(QColor(200, 200, 200));
    for (qreal cx : {x + w * 0.2, x + w * 0.78})
        p.drawEllipse(QPointF(cx, y + h * 0.78), r * 0.45, r * 0.45);
}

QImage ProgramIcon()
{
    // The window takes the tile's own blue, so it looks like a hole in the white body.
    return Tile(QColor(0x1F, 0x5F, 0xB4), [](QPainter& p) { Van(p, QRectF(4, 7, 24, 19), Qt::white, QColor(0x1F, 0x5F, 0xB4)); });
}

QImage Harcama()
{
    return Tile(QColor(0xE0, 0x7B, 0x1A), [](QPainter& p) {
        p.drawRoundedRect(QRectF(6, 10, 20, 15), 2, 2);
        p.drawLine(QPointF(8, 10), QPointF(20, 6));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(19, 15, 7, 5), 1.5, 1.5);
    });
}

QImage Raporlar()
{
    return Tile(QColor(0x6A, 0x3F, 0xA8), [](QPainter& p) {
        p.drawLine(QPointF(7, 25), QPointF(25, 25));
        // Without a pen the bars keep their exact width of 4. All three stand on y = 24 (16 + 8, 9
        // + 15, 13 + 11), where the two-pixel base line around y = 25 begins.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 16, 4, 8));
        p.drawRect(QRectF(14.5, 9, 4, 15));
        p.drawRect(QRectF(20, 13, 4, 11));
    });
}

QImage Satis()
{
    return Tile(QColor(0x2E, 0x8B, 0x3A), [](QPainter& p) {
        QPainterPath cart;
        cart.moveTo(5, 8);
        cart.lineTo(9, 8);
        cart.lineTo(12, 20);
        cart.lineTo(24, 20);
        cart.lineTo(26, 12);
        cart.lineTo(10.5, 12);
        // Drawn while there is still no brush: QPainter would otherwise fill the open path as if
        // it were closed.
        p.drawPath(cart);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13.5, 24.5), 1.6, 1.6);
        p.drawEllipse(QPointF(22.5, 24.5), 1.6, 1.6);
    });
}

QImage Siparis()
{
    return Tile(QColor(0x13, 0x86, 0x8C), [](QPainter& p) {
        p.drawRoundedRect(QRectF(8, 7, 16, 20), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(12.5, 5, 7, 4), 1, 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (qreal y : {13.0, 18.0, 23.0}) {
            // One tick mark per row; for y = 13 it runs from (10.5, 13) down to (11.8, 14.3) and
            // up to (14, 11.8).
            p.drawPolyline(QList<QPointF>{{10.5, y}, {11.8, y + 1.3}, {14, y - 1.2}});
            p.drawLine(QPointF(16, y), QPointF(21.5, y));
        }
    });
}

QImage Tahsilat()
{
    return Tile(QColor(0x3C, 0x7D, 0x22), [](QPainter& p) {
        p.drawRect(QRectF(4.5, 10, 23, 13));
        p.drawEllipse(QPointF(16, 16.5), 3.5, 3.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8.5, 16.5), 1.3, 1.3);
        p.drawEllipse(QPointF(23.5, 16.5), 1.3, 1.3);
    });
}

QImage Ziyaret()
{
    return Tile(QColor(0xC0, 0x39, 0x2B), [](QPainter& p) {
        QPainterPath pin;
        pin.moveTo(16, 27);
        pin.cubicTo(9, 18, 8.5, 15, 8.5, 12.5);
        // The negative sweep goes clockwise from the left side over the top. The arc begins at
        // (8.5, 12.5), just where the first curve ends, and the last curve mirrors that one about
        // x = 16.
        pin.arcTo(QRectF(8.5, 5, 15, 15), 180, -180);
        pin.cubicTo(23.5, 15, 23, 18, 16, 27);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPath(pin);
        p.setBrush(QColor(0xC0, 0x39, 0x2B));
        p.drawEllipse(QPointF(16, 12.5), 3, 3);
    });
}

// The background picture: a van on a road under the sky, in a rounded frame.
QImage Picture()
{
    constexpr int width = 200;
    constexpr int height = 100;
    QImage image = Blank(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 12, 12);
    // Keeps the scenery inside the rounded corners. What follows is painted from back to front, so
    // the order of the steps decides what covers what.
    p.setClipPath(frame);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x9C, 0xCF, 0xF5));
    sky.setColorAt(1, QColor(0xE6, 0xF4, 0xFD));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(QPointF(166, 24), 12, 12);
    p.setBrush(QColor(0x8C, 0xC8, 0x6E));
    QPainterPath hills;
    hills.moveTo(0, 70);
    hills.cubicTo(40, 40, 80, 48, 110, 62);
    hills.cubicTo(140, 46, 175, 44, width, 60);
    // The outline is carried down to the bottom edge so that the hills fill as one solid area; the
    // road then covers their foot.
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    hills.closeSubpath();
    p.drawPath(hills);
    p.setBrush(QColor(0x55, 0x5B, 0x63));
    p.drawRect(QRectF(0, 76, width, 24));
    p.setBrush(Qt::white);
    // Dashes of 14 with gaps of 14: seven of them, starting at x = 6, 34 and so on to 174.
    for (int x = 6; x < width; x += 28)
        p.drawRect(QRectF(x, 87, 14, 2.5));
    // The wheels reach y = 36 + 50 * 0.92 = 82, below the road's upper edge at 76, so the van
    // stands on the road.
    Van(p, QRectF(52, 36, 96, 50), QColor(0x1F, 0x5F, 0xB4), QColor(0xD8, 0xEC, 0xFA));
    // The frame line is centred on the clip's edge, so with clipping still on its outer half would
    // be lost.
    p.setClipping(false);
    p.setPen(QPen(QColor(0x1F, 0x5F, 0xB4), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform when it is built;
    // offscreen lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawart <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    // The numbers become the file names and must match those the program asks for: the main menu
    // uses 128 and 140 for its own pictures and 129 to 134 for its buttons.
    const std::pair<int, QImage> pictures[] = {
        {128, ProgramIcon()}, {129, Harcama()}, {130, Raporlar()}, {131, Satis()},
        {132, Siparis()},     {133, Tahsilat()}, {134, Ziyaret()}, {140, Picture()},
    };
    QFile qrc(out.filePath(QStringLiteral("handheldart.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/handheld\">\n";
    for (const auto& [id, image] : pictures) {
        const QString name = QStringLiteral("%1.png").arg(id);
        // The exit code 1 makes the failure visible to the build; the resource file is then left
        // without its closing tags.
        if (!image.save(out.filePath(name), "PNG"))
            return 1;
        list << "    <file>" << name << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    return 0;
}
