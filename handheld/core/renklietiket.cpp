/*
 * Draws a label with its own colours, gradient, blinking, rotation and doubled text. The setters
 * store their state, most of them ask for a repaint through Redraw, and they return the label so
 * that calls can be chained. paintEvent builds the whole picture from that state: background,
 * text, then frame. Blinking is driven by one timer that flips m_blinkPhase, and a left click
 * leaves as the notify signal.
 */
#include "handheld/core/renklietiket.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace zd {

namespace {

constexpr int kBlinkMs = 500;
constexpr int kMaxBands = 100;

int Step(int from, int to, int index, int count)
{
    // Linear from the first colour to the last, which index count - 1 hits exactly: 0 to 255 in
    // three steps gives 0, 127, 255. A single band takes the first colour and avoids dividing by
    // zero.
    return count <= 1 ? from : from + (to - from) * index / (count - 1);
}

} // namespace

CRenkliEtiket::CRenkliEtiket(QWidget* parent)
    : QLabel(parent)
    , m_textColor(palette().color(QPalette::WindowText))
{
}

QList<CGradientBand> CRenkliEtiket::GradientBands(int width, const QColor& from, const QColor& to)
{
    // Up to 100 pixels each band is one pixel wide; wider labels share 100 bands. A width of 0
    // still gives one band.
    const int count = std::clamp(width, 1, kMaxBands);
    QList<CGradientBand> bands;
    bands.reserve(count);
    for (int i = 0; i < count; ++i) {
        CGradientBand band;
        // Multiplying before dividing spreads the remainder and makes each band start where the
        // last one ended: at width 250 band 1 covers 2 up to 5, band 2 starts at 5.
        band.left = width * i / count;
        band.right = i == count - 1 ? std::max(width, 1) : width * (i + 1) / count;
        band.color = QColor(Step(from.red(), to.red(), i, count), Step(from.green(), to.green(), i, count),
                            Step(from.blue(), to.blue(), i, count));
        bands.append(band);
    }
    return bands;
}

CRenkliEtiket& CRenkliEtiket::SetBkColor(const QColor& color, const QColor& second, int mode)
{
    m_fillMode = mode;
    if (mode == 0) {
        m_background = color;
    } else {
        m_gradientFrom = color;
        m_gradientTo = second;
        // With a gradient there is no single background colour, so BackgroundColor falls back to
        // the palette's button colour.
        m_background.reset();
    }
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetTextColor(const QColor& color)
{
    m_textColor = color;
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetText(const QString& text)
{
    setText(text);
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetFontBold(bool on)
{
    QFont f = font();
    f.setWeight(on ? QFont::Bold : QFont::Normal);
    return SetFont(f);
}

CRenkliEtiket& CRenkliEtiket::SetFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    return SetFont(f);
}

CRenkliEtiket& CRenkliEtiket::SetFontUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    return SetFont(f);
}

CRenkliEtiket& CRenkliEtiket::SetFontItalic(bool on)
{
    QFont f = font();
    f.setItalic(on);
    return SetFont(f);
}

CRenkliEtiket& CRenkliEtiket::SetFontSize(int points)
{
    QFont f = font();
    // Qt takes only point sizes above zero; for others the present size stays.
    if (points > 0)
        f.setPointSize(points);
    return SetFont(f);
}

CRenkliEtiket& CRenkliEtiket::SetFont(const QFont& font)
{
    setFont(font);
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetSunken(bool on)
{
    // The whole frame style is replaced, so SetSunken and SetBorder share one frame: the last call
    // wins, and switching either off removes the other's frame too.
    setFrameStyle(on ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    setLineWidth(1);
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetBorder(bool on)
{
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetTransparent(bool on)
{
    m_transparent = on;
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::FlashText(bool on)
{
    SetFlash(FlashTextMode, on);
    return *this;
}

CRenkliEtiket& CRenkliEtiket::FlashBackground(bool on)
{
    SetFlash(FlashBackgroundMode, on);
    return *this;
}

// Text and background flashing share one mode and one timer. Starting one replaces the other, and
// switching either off stops whichever is running. The phase goes back to true each time, so
// blinking starts from the same half and no label stays stuck in the other.
void CRenkliEtiket::SetFlash(int mode, bool on)
{
    m_blinkPhase = true;
    if (on) {
        m_flashMode = mode;
        m_blinkTimer.start(kBlinkMs, this);
    } else {
        m_flashMode = FlashNone;
        m_blinkTimer.stop();
    }
    Redraw();
}

CRenkliEtiket& CRenkliEtiket::SetLink(bool on, bool notify)
{
    // Shared with SetMailLink: the last call decides the kind of link, and on = false clears
    // either kind.
    m_linkMode = on ? LinkUrl : LinkNone;
    SetNotify(notify);
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetMailLink(bool on, bool notify)
{
    m_linkMode = on ? LinkMail : LinkNone;
    SetNotify(notify);
    return *this;
}

void CRenkliEtiket::SetNotify(bool notify)
{
    // Without the notify style the pointer passes through to what lies under the label.
    setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
}

CRenkliEtiket& CRenkliEtiket::SetLinkCursor(const QCursor& cursor)
{
    setCursor(cursor);
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetLinkText(const QString& text)
{
    m_linkText = text;
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetFont3D(bool on, int direction)
{
    m_font3D = on;
    m_direction3D = direction;
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetRotationAngle(int degrees, bool on)
{
    // Off is stored as angle 0, which PaintContent draws without turning the painter.
    m_rotation = on ? degrees : 0;
    Redraw();
    return *this;
}

CRenkliEtiket& CRenkliEtiket::SetText3DHiliteColor(const QColor& color)
{
    m_color3D = color;
    Redraw();
    return *this;
}

// The parent's area under the label is repainted as well, because a transparent label does not
// fill its own background and old text would remain visible.
void CRenkliEtiket::Redraw()
{
    update();
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
}

QColor CRenkliEtiket::BackgroundColor() const
{
    return m_background.value_or(palette().color(QPalette::Button));
}

void CRenkliEtiket::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame comes last, since the background fills the whole widget and would cover it.
    PaintContent(painter);
    drawFrame(&painter);
}

void CRenkliEtiket::PaintContent(QPainter& painter)
{
    const QRect area = rect();
    if (!m_transparent) {
        if (m_fillMode != 0) {
            for (const CGradientBand& band : GradientBands(area.width(), m_gradientFrom, m_gradientTo))
                painter.fillRect(QRect(band.left, 0, band.right - band.left, area.height()), band.color);
        } else {
            painter.fillRect(area, BackgroundColor());
        }
    }
    // In the hidden phase the text is still drawn, but in the background colour.
    const QColor textColor = IsTextShown() ? m_textColor : BackgroundColor();

    int flags = int(alignment()) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // The text stays inside the frame, while the background above uses the full rect.
    QRect textRect = contentsRect();
    painter.setFont(font());
    if (m_rotation != 0) {
        // Counter-clockwise about the centre, as a font's escapement turns it.
        painter.translate(textRect.center());
        // QPainter turns clockwise for positive angles, hence the minus sign.
        painter.rotate(-m_rotation);
        // The origin now lies at the label's centre, so the text rectangle must be centred on it.
        textRect.moveCenter(QPoint(0, 0));
    }
    painter.setPen(textColor);
    painter.drawText(textRect, flags, text());
    if (m_font3D) {
        // The second copy lies over the first, one pixel down and right for a nonzero direction,
        // else up and left. On a rotated label the shift turns with the text.
        const int offset = m_direction3D != 0 ? 1 : -1;
        painter.setPen(m_color3D);
        painter.drawText(textRect.translated(offset, offset), flags, text());
    }
}

void CRenkliEtiket::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit notify(LKN_LABELCLICK, objectName().toInt());
    QLabel::mousePressEvent(event);
}

void CRenkliEtiket::timerEvent(QTimerEvent* event)
{
    // Timers other than the blink timer belong to the base class and must be passed on.
    if (event->timerId() != m_blinkTimer.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    // At 500 ms a phase, a full blink takes one second.
    m_blinkPhase = !m_blinkPhase;
    Redraw();
}

} // namespace zd
