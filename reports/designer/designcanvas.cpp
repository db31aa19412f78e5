/*
 * Paints one report page for editing and turns mouse, keyboard and drop input into edits of the
 * document. Places() computes the band stack afresh from the page, and painting, hit testing and
 * sizing share it, so they agree on positions. A press picks a mode in m_drag, moves preview the
 * result, and FinishDrag puts the old geometry back before it hands the new one to the edits
 * functions. Coordinates come in three kinds: widget pixels, page pixels (origin and zoom removed)
 * and band-relative pixels, in which object rectangles are stored. The canvas holds raw pointers
 * to objects and bands, so Sync() has to follow edits that remove them.
 */
#include "reports/designer/designcanvas.h"

#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace zd {

namespace {

constexpr double kGap = 12;       // screen pixels around the paper
constexpr double kBandGap = 4;    // layout pixels between bands
constexpr double kHandle = 6;     // screen pixels
constexpr double kEdge = 3;       // screen pixels: how near the band's bottom its height handle is
// In layout pixels: the size of the memo made from a dropped field, and of an object drawn with a
// mere click.
const QSizeF kDefaultSize(94.5, 18.9);

QColor TitleColour(ReportBand::Type type)
{
    switch (type) {
    case ReportBand::MasterData:
    case ReportBand::DetailData: return QColor(0xC8, 0xDC, 0xF0);
    case ReportBand::GroupHeader:
    case ReportBand::GroupFooter: return QColor(0xD8, 0xEC, 0xC8);
    default: return QColor(0xE8, 0xE0, 0xC8);
    }
}

void PaintFrame(QPainter& p, const ReportObject& o, const QRectF& r)
{
    if (!o.frame.Any())
        return;
    p.setPen(QPen(o.frame.color, o.frame.width));
    if (o.frame.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (o.frame.right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void PaintLabel(QPainter& p, const QRectF& r, const QString& text)
{
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawRect(r);
    p.setPen(Qt::darkGray);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

// `r` is in the painter's current coordinates. The painter's state is saved and restored around
// the drawing, so a caller can paint objects one after another without resetting pen, font or
// transform.
void PaintDesignObject(QPainter& p, const ReportObject& o, const QRectF& r)
{
    p.save();
    if (o.fill.isValid())
        p.fillRect(r, o.fill);
    switch (o.Kind()) {
    case ObjectKind::Memo: {
        const auto& m = static_cast<const ReportMemo&>(o);
        QFont font = m.font;
        // Converts points to layout pixels at 96 per inch, so text scales with the page rather
        // than with the screen: 10 pt gives 13.33, rounded to 13. The lower bound matters because
        // Qt rejects pixel sizes of zero or less, and pointSizeF() is -1 for a font that was set
        // in pixels.
        font.setPixelSize(std::max(1, qRound(m.font.pointSizeF() * 96.0 / 72.0)));
        p.setFont(font);
        p.setPen(m.textColor);
        p.drawText(r.adjusted(2, 1, -2, -1), static_cast<int>(m.alignment) | (m.wordWrap ? Qt::TextWordWrap : 0), m.text);
        if (!m.frame.Any()) {
            // A pen of width 0 is cosmetic in Qt: it stays one screen pixel wide at any zoom. The
            // outline makes a memo without a frame visible in the designer.
            p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0, Qt::DotLine));
            p.drawRect(r);
        }
        break;
    }
    case ObjectKind::Line: {
        const auto& l = static_cast<const ReportLine&>(o);
        p.setPen(QPen(l.color, l.penWidth));
        // A line that is not diagonal follows the longer side of its rectangle, along the top or
        // the left edge. A 94.5 by 0 rectangle is therefore horizontal, and a square one is too.
        if (l.diagonal)
            p.drawLine(r.topLeft(), r.bottomRight());
        else if (r.width() >= r.height())
            p.drawLine(r.topLeft(), r.topRight());
        else
            p.drawLine(r.topLeft(), r.bottomLeft());
        break;
    }
    case ObjectKind::Shape: {
        const auto& s = static_cast<const ReportShape&>(o);
        p.setPen(s.lineColor.isValid() ? QPen(s.lineColor, s.lineWidth) : QPen(Qt::NoPen));
        if (s.shape == ReportShape::Ellipse)
            p.drawEllipse(r);
        else if (s.shape == ReportShape::RoundRectangle)
            p.drawRoundedRect(r, 6, 6);
        else
            p.drawRect(r);
        break;
    }
    case ObjectKind::Gradient: {
        const auto& g = static_cast<const ReportGradient&>(o);
        QLinearGradient gradient(r.topLeft(), g.orientation == Qt::Vertical ? r.bottomLeft() : r.topRight());
        gradient.setColorAt(0, g.beginColor);
        gradient.setColorAt(1, g.endColor);
        p.fillRect(r, gradient);
        break;
    }
    case ObjectKind::Picture: {
        const auto& pic = static_cast<const ReportPicture&>(o);
        if (pic.image.isNull())
            PaintLabel(p, r, ObjectKindText(o.Kind()));
        else
            p.drawImage(r, pic.image);
        break;
    }
    case ObjectKind::CheckBox: {
        const auto& c = static_cast<const ReportCheckBox&>(o);
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.topLeft(), QSizeF(side, side));
        p.setPen(Qt::black);
        p.drawRect(box);
        // Expressions are not evaluated here, so a box bound to one is drawn ticked whatever its
        // stored state.
        if (c.checked || !c.expression.isEmpty()) {
            p.setPen(QPen(c.checkColor, 2));
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
        }
        break;
    }
    case ObjectKind::Barcode: {
        const auto& b = static_cast<const ReportBarcode&>(o);
        // A placeholder pattern of bars 2 wide at every 4 pixels; it does not encode the text. The
        // lower quarter stays free for the caption.
        for (double x = r.left(); x < r.right(); x += 4)
            p.fillRect(QRectF(x, r.top(), 2, r.height() * 0.75), b.color);
        if (b.showText) {
            p.setPen(b.color);
            p.drawText(r, Qt::AlignBottom | Qt::AlignHCenter, b.text);
        }
        break;
    }
    case ObjectKind::RichText: {
        QTextDocument text;
        text.setHtml(static_cast<const ReportRichText&>(o).html);
        text.setTextWidth(r.width());
        // The document draws from its own origin, so the painter is moved to the object.
        // drawContents also clips to the given rectangle, which cuts off text that is too long.
        p.translate(r.topLeft());
        text.drawContents(&p, QRectF(QPointF(), r.size()));
        break;
    }
    case ObjectKind::Chart:
        PaintLabel(p, r, ObjectKindText(o.Kind()) + QLatin1Char('\n') + static_cast<const ReportChart&>(o).title);
        break;
    case ObjectKind::CrossTab:
        PaintLabel(p, r, ObjectKindText(o.Kind()) + QLatin1Char('\n') + static_cast<const ReportCrossTab&>(o).dataset);
        break;
    case ObjectKind::Unsupported:
        PaintLabel(p, r, static_cast<const ReportUnsupported&>(o).typeName + QLatin1Char(' ') + o.name);
        break;
    }
    // Undoes the translation and clipping of the rich text case, so that the frame is drawn with
    // `r` in the caller's coordinates. Coming last, the frame lies over the contents.
    p.restore();
    p.save();
    PaintFrame(p, o, r);
    p.restore();
}

DesignCanvas::DesignCanvas(DesignDocument& doc, ReportPage& page, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_page(page)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // paintEvent fills the whole widget itself, so Qt can skip erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void DesignCanvas::SetZoom(double zoom)
{
    // The lower bound also keeps the zoom away from zero, as hit testing and handle sizes divide
    // by it.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    resize(sizeHint());
    update();
}

void DesignCanvas::SetSelection(const QList<ReportObject*>& objects)
{
    m_selection = objects;
    // The object added last decides the current band. An empty list leaves m_band as it was;
    // SelectBand is the call that changes it without objects.
    if (!objects.isEmpty())
        m_band = BandOf(m_doc.Report(), objects.last());
    update();
    emit SelectionChanged();
}

void DesignCanvas::SelectBand(ReportBand* band)
{
    m_selection.clear();
    m_band = band;
    update();
    emit SelectionChanged();
}

void DesignCanvas::Sync()
{
    const TReport& report = m_doc.Report();
    // Objects are only removed below, so comparing the sizes is enough to tell whether the
    // selection changed.
    const qsizetype before = m_selection.size();
    m_selection.removeIf([&](ReportObject* o) { return PageOf(report, BandOf(report, o)) != &m_page; });
    const bool bandGone = m_band && PageOf(report, m_band) != &m_page;
    if (bandGone)
        m_band = nullptr;
    // An edit may have changed band heights, and with them the height the canvas needs.
    resize(sizeHint());
    update();
    if (bandGone || before != m_selection.size())
        emit SelectionChanged();
}

QPointF DesignCanvas::Origin() const
{
    // Rulers and gap are not scaled, so the paper starts at (32, 32) in widget pixels at any zoom.
    return QPointF(kRuler + kGap, kRuler + kGap);
}

// Stacks the bands from the top margin down. If the first title starts at y and its band is 100
// high, the title covers y to y+16, the body y+16 to y+116, and the next title starts at y+120.
// The result is a snapshot: it has to be taken again after a height or the band list changes.
QList<DesignCanvas::Place> DesignCanvas::Places() const
{
    QList<Place> places;
    double y = m_page.marginTop * kPixelsPerMm;
    const double x = m_page.marginLeft * kPixelsPerMm;
    const double width = m_page.PrintableWidthPx();
    for (const auto& band : m_page.bands) {
        const QRectF title(x, y, width, kTitle);
        const QRectF body(x, y + kTitle, width, band->height);
        places << Place{band.get(), title, body};
        y = body.bottom() + kBandGap;
    }
    return places;
}

// The result points into the caller's list, which has to outlive it. That is why callers keep
// Places() in a named variable instead of passing a temporary.
const DesignCanvas::Place* DesignCanvas::PlaceOf(const ReportBand* band, const QList<Place>& places) const
{
    for (const Place& place : places)
        if (place.band == band)
            return &place;
    return nullptr;
}

double DesignCanvas::PageHeight() const
{
    const QList<Place> places = Places();
    // The titles and gaps take space too, so the stack can be taller than the paper. The drawn
    // sheet then grows to hold the last band and the bottom margin.
    const double used = places.isEmpty() ? 0 : places.last().body.bottom() + m_page.marginBottom * kPixelsPerMm;
    return std::max(m_page.PaperHeightPx(), used);
}

QSize DesignCanvas::sizeHint() const
{
    return QSize(qCeil(Origin().x() + m_page.PaperWidthPx() * m_zoom + kGap), qCeil(Origin().y() + PageHeight() * m_zoom + kGap));
}

QPointF DesignCanvas::ToPage(QPointF widget) const
{
    // The inverse of the translate and scale in paintEvent. At zoom 2 the widget point (132, 52)
    // becomes (50, 10) on the page.
    return (widget - Origin()) / m_zoom;
}

QRectF DesignCanvas::BandBody(const ReportBand* band) const
{
    const QList<Place> places = Places();
    const Place* place = PlaceOf(band, places);
    // A band that is not on this page gives an empty rectangle at (0, 0). ObjectRect and
    // WidgetPoint build on it without checking, so they need a band of this page.
    if (!place)
        return {};
    return QRectF(Origin() + place->body.topLeft() * m_zoom, place->body.size() * m_zoom);
}

QRectF DesignCanvas::ObjectRect(const ReportObject* object) const
{
    const QRectF body = BandBody(BandOf(m_doc.Report(), object));
    return QRectF(body.topLeft() + object->Rect().topLeft() * m_zoom, object->Rect().size() * m_zoom);
}

QPoint DesignCanvas::WidgetPoint(const ReportBand* band, QPointF inBand) const
{
    return (BandBody(band).topLeft() + inBand * m_zoom).toPoint();
}

// Finds the object under a page point. `bandOut` is set as soon as a band's body is hit, even when
// no object is there, and is left untouched otherwise; the drag and drop handlers use it for the
// band alone.
ReportObject* DesignCanvas::ObjectAt(QPointF page, ReportBand** bandOut) const
{
    // Two screen pixels of tolerance at any zoom. It lets the mouse hit a line of zero height,
    // whose own rectangle contains no point.
    const double slack = 2 / m_zoom;
    for (const Place& place : Places()) {
        if (!place.body.adjusted(0, 0, 0, slack).contains(page))
            continue;
        if (bandOut)
            *bandOut = place.band;
        const QPointF inBand = page - place.body.topLeft();
        // Objects are painted in list order, so searching backwards finds the topmost one first.
        for (auto it = place.band->objects.rbegin(); it != place.band->objects.rend(); ++it)
            if ((*it)->Rect().adjusted(-slack, -slack, slack, slack).contains(inBand))
                return it->get();
        return nullptr;
    }
    return nullptr;
}

QList<QRectF> DesignCanvas::Handles(const QRectF& r) const
{
    const double s = kHandle / m_zoom;
    // Clockwise from the top left corner: 0 to 2 along the top, 3 right, 4 to 6 along the bottom,
    // 7 left. The resize case in mouseMoveEvent relies on these indices.
    const QPointF points[] = {r.topLeft(), QPointF(r.center().x(), r.top()), r.topRight(), QPointF(r.right(), r.center().y()),
                              r.bottomRight(), QPointF(r.center().x(), r.bottom()), r.bottomLeft(), QPointF(r.left(), r.center().y())};
    QList<QRectF> handles;
    for (const QPointF& point : points)
        handles << QRectF(point - QPointF(s / 2, s / 2), QSizeF(s, s));
    return handles;
}

// Returns the index within Handles() and sets `object` to its owner. Where handles of several
// objects overlap, the one selected earlier wins. With no hit the result is -1 and `object` is not
// written.
int DesignCanvas::HandleAt(QPointF page, ReportObject** object) const
{
    const QList<Place> places = Places();
    for (ReportObject* o : m_selection) {
        const Place* place = PlaceOf(BandOf(m_doc.Report(), o), places);
        if (!place)
            continue;
        const QList<QRectF> handles = Handles(o->Rect().translated(place->body.topLeft()));
        for (int i = 0; i < handles.size(); ++i) {
            if (handles[i].contains(page)) {
                *object = o;
                return i;
            }
        }
    }
    return -1;
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x90, 0x98, 0xA4));
    // The rulers are laid out in widget pixels, so they are painted before the painter is moved
    // and scaled. Everything after that is in page coordinates.
    PaintRulers(p);
    p.translate(Origin());
    p.scale(m_zoom, m_zoom);
    const QRectF paper(0, 0, m_page.PaperWidthPx(), PageHeight());
    // A shadow of three screen pixels, drawn first so that the paper covers the rest of it.
    p.fillRect(paper.translated(3 / m_zoom, 3 / m_zoom), QColor(0x60, 0x60, 0x60));
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xFF), 0, Qt::DashLine));
    p.drawRect(paper.adjusted(m_page.marginLeft * kPixelsPerMm, m_page.marginTop * kPixelsPerMm,
                              -m_page.marginRight * kPixelsPerMm, -m_page.marginBottom * kPixelsPerMm));
    for (const Place& place : Places())
        PaintBand(p, place);
    if (m_drag == Rubber || m_drag == Draw) {
        p.setPen(QPen(Qt::blue, 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_rubber);
    }
}

void DesignCanvas::PaintRulers(QPainter& p)
{
    p.fillRect(QRect(0, 0, width(), kRuler), QColor(0xF4, 0xF4, 0xF4));
    p.fillRect(QRect(0, 0, kRuler, height()), QColor(0xF4, 0xF4, 0xF4));
    p.setPen(Qt::darkGray);
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    // Half a centimetre in screen pixels. Even ticks are longer and carry the centimetre number,
    // so tick 4 is labelled 2. The count starts at the paper's edge, not at the margin, and zero
    // has no label.
    const double step = kPixelsPerCm * m_zoom / 2;
    for (int i = 0; Origin().x() + i * step < width(); ++i) {
        const double x = Origin().x() + i * step;
        p.drawLine(QPointF(x, kRuler), QPointF(x, i % 2 ? kRuler - 4 : kRuler - 8));
        if (i % 2 == 0 && i > 0)
            p.drawText(QPointF(x + 2, 10), QString::number(i / 2));
    }
    for (int i = 0; Origin().y() + i * step < height(); ++i) {
        const double y = Origin().y() + i * step;
        p.drawLine(QPointF(kRuler, y), QPointF(i % 2 ? kRuler - 4 : kRuler - 8, y));
        if (i % 2 == 0 && i > 0)
            p.drawText(QPointF(2, y + 10), QString::number(i / 2));
    }
}

void DesignCanvas::PaintBand(QPainter& p, const Place& place)
{
    const ReportBand& band = *place.band;
    // The band is darkened while it is current, also through a selected object. The blue outline
    // below appears only when the band itself is what is selected.
    p.fillRect(place.title, &band == m_band ? TitleColour(band.type).darker(115) : TitleColour(band.type));
    if (&band == m_band && m_selection.isEmpty()) {
        p.setPen(QPen(Qt::blue, 0));
        p.drawRect(place.title.united(place.body));
    }
    QString title = BandTypeText(band.type) + QStringLiteral(": ") + band.name;
    if (band.IsData() && !band.dataset.isEmpty())
        title += QStringLiteral(" (") + band.dataset + QLatin1Char(')');
    if (band.type == ReportBand::GroupHeader && !band.condition.isEmpty())
        title += QStringLiteral(" ") + band.condition;
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(place.title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
    p.drawRect(place.body);
    // Marks the bottom edge, where mousePressEvent starts a height drag.
    p.fillRect(QRectF(place.body.left(), place.body.bottom() - 1, place.body.width(), 2), QColor(0x80, 0x80, 0xC0));
    p.save();
    // Object rectangles are relative to the band body, so from here they can be used as stored.
    p.translate(place.body.topLeft());
    for (const auto& o : band.objects)
        PaintDesignObject(p, *o, o->Rect());
    // A second pass, so that outlines and handles are not hidden by objects painted later. The
    // first selected object has blue handles because Move snaps to the grid by that one; the
    // others are dark cyan.
    for (const auto& o : band.objects) {
        if (!m_selection.contains(o.get()))
            continue;
        p.setPen(QPen(Qt::blue, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o->Rect());
        for (const QRectF& handle : Handles(o->Rect()))
            p.fillRect(handle, o.get() == m_selection.first() ? Qt::blue : Qt::darkCyan);
    }
    p.restore();
}

// Decides what a left press starts. The order of the tests matters: an armed tool comes first,
// then handles, which stick out over neighbouring objects, then objects, and last the band's
// bottom edge, title and body.
void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPointF page = ToPage(event->position());
    m_press = page;
    const QList<Place> places = Places();
    if (m_tool) {
        for (const Place& place : places) {
            if (place.body.contains(page)) {
                m_drag = Draw;
                m_dragBand = place.band;
                // Snaps relative to the band body, because object positions are stored that way:
                // 21 pixels into the band becomes 24. The result is converted back to page
                // coordinates for the rubber rectangle.
                m_press = QPointF(Snap(page.x() - place.body.left()), Snap(page.y() - place.body.top())) + place.body.topLeft();
                m_rubber = QRectF(m_press, m_press);
                return;
            }
        }
        // A press outside the band bodies does nothing and leaves the tool armed.
        return;
    }
    ReportObject* handleObject = nullptr;
    if ((m_handle = HandleAt(page, &handleObject)) >= 0) {
        m_drag = Resize;
    } else if (ReportBand* band = nullptr; ReportObject* object = ObjectAt(page, &band)) {
        QList<ReportObject*> selection = m_selection;
        if (event->modifiers() & Qt::ShiftModifier) {
            if (selection.contains(object))
                selection.removeAll(object);
            else
                selection << object;
        } else if (!selection.contains(object)) {
            selection = {object};
        }
        SetSelection(selection);
        // A Shift press that has just deselected the object must not start moving the rest.
        m_drag = selection.contains(object) ? Move : NoDrag;
    } else {
        for (const Place& place : places) {
            const double edge = kEdge / m_zoom;
            // Tested before the body, because the inner half of this strip lies within it.
            if (std::abs(page.y() - place.body.bottom()) <= edge && page.x() >= place.body.left() && page.x() <= place.body.right()) {
                m_drag = BandHeight;
                m_dragBand = place.band;
                m_startHeight = place.band->height;
                SelectBand(place.band);
                return;
            }
            if (place.title.contains(page)) {
                SelectBand(place.band);
                return;
            }
            if (place.body.contains(page)) {
                m_drag = Rubber;
                m_rubber = QRectF(page, page);
                // Selecting the band clears the object selection, so the rubber band starts
                // afresh; with Shift it adds to what is selected.
                if (!(event->modifiers() & Qt::ShiftModifier))
                    SelectBand(place.band);
                return;
            }
        }
        SelectBand(nullptr);
        return;
    }
    // Remembers where each object started. Moves are computed from these rectangles, not from the
    // previous mouse position, so rounding does not add up, and FinishDrag uses them to restore
    // the objects.
    m_start.clear();
    for (ReportObject* o : m_selection)
        m_start.insert(o, o->Rect());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF page = ToPage(event->position());
    const QPointF delta = page - m_press;
    switch (m_drag) {
    case Move: {
        // Only the first object is snapped and the others take the same shift, which keeps their
        // distances. If it starts at 10 and the mouse moves 5, 15 snaps to 16 and everything
        // shifts by 6.
        const QRectF first = m_start.value(m_selection.first());
        const double dx = Snap(first.left() + delta.x()) - first.left();
        const double dy = Snap(first.top() + delta.y()) - first.top();
        for (auto it = m_start.cbegin(); it != m_start.cend(); ++it)
            it.key()->SetRect(it->left() + dx, it->top() + dy, it->width(), it->height());
        break;
    }
    case Resize:
        for (auto it = m_start.cbegin(); it != m_start.cend(); ++it) {
            QRectF r = *it;
            // Each object applies the same mouse movement to its own edges, which snap separately.
            // A corner handle matches one horizontal and one vertical test. An edge stops at the
            // opposite one, so sizes reach zero but never turn negative.
            if (m_handle == 0 || m_handle == 6 || m_handle == 7)
                r.setLeft(std::min(Snap(r.left() + delta.x()), r.right()));
            if (m_handle >= 2 && m_handle <= 4)
                r.setRight(std::max(Snap(r.right() + delta.x()), r.left()));
            if (m_handle <= 2)
                r.setTop(std::min(Snap(r.top() + delta.y()), r.bottom()));
            if (m_handle >= 4 && m_handle <= 6)
                r.setBottom(std::max(Snap(r.bottom() + delta.y()), r.top()));
            it.key()->SetRect(r.left(), r.top(), r.width(), r.height());
        }
        break;
    case Rubber:
        m_rubber = QRectF(m_press, page).normalized();
        break;
    case Draw:
        m_rubber = QRectF(m_press, page).normalized();
        break;
    case BandHeight:
        // Written straight to the band as a preview, so the bands below move along and the widget
        // needs its new size at once.
        m_dragBand->height = std::max(0.0, Snap(m_startHeight + delta.y()));
        resize(sizeHint());
        break;
    case NoDrag:
        return;
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_drag != NoDrag)
        FinishDrag(ToPage(event->position()));
}

void DesignCanvas::FinishDrag(QPointF page)
{
    // Leaves the drag mode before edits and signals run, so that code called from them finds no
    // drag in progress.
    const Drag drag = std::exchange(m_drag, NoDrag);
    switch (drag) {
    case Move:
    case Resize: {
        QList<std::pair<ReportObject*, QRectF>> rects;
        // Collects the rectangles that changed and puts every object back where it started.
        // SetRects receives only the new values, so the objects have to hold the old ones when it
        // is called. A click without movement makes no edit.
        for (auto it = m_start.cbegin(); it != m_start.cend(); ++it) {
            if (it.key()->Rect() != *it)
                rects << std::pair{it.key(), it.key()->Rect()};
            it.key()->SetRect(it->left(), it->top(), it->width(), it->height());
        }
        if (!rects.isEmpty())
            edits::SetRects(m_doc, drag == Move ? QStringLiteral("Taşı") : QStringLiteral("Boyutlandır"), rects);
        break;
    }
    case Rubber: {
        QList<ReportObject*> selection = m_selection;
        // The stored object rectangles are moved to page coordinates to match m_rubber.
        // QRectF::intersects is false for a rectangle without width or height, so a plain click
        // adds nothing.
        for (const Place& place : Places())
            for (const auto& o : place.band->objects)
                if (m_rubber.intersects(o->Rect().translated(place.body.topLeft())) && !selection.contains(o.get()))
                    selection << o.get();
        if (selection != m_selection)
            SetSelection(selection);
        break;
    }
    case Draw: {
        const QList<Place> places = Places();
        const Place* place = PlaceOf(m_dragBand, places);
        // Both corners are on the band's grid. Normalizing allows drawing in any direction, and
        // the final shift turns page coordinates into the band-relative ones an object stores.
        QRectF r = QRectF(m_press, QPointF(Snap(page.x() - place->body.left()), Snap(page.y() - place->body.top())) + place->body.topLeft())
                       .normalized()
                       .translated(-place->body.topLeft());
        const ObjectKind kind = *m_tool;
        // Snapped sizes are multiples of 8, so this means both corners fell on the same grid
        // point. A drag of 80 by 0 is kept as drawn.
        if (r.width() < 4 && r.height() < 4)
            r.setSize(kind == ObjectKind::Line ? QSizeF(kDefaultSize.width(), 0) : kDefaultSize);
        std::unique_ptr<ReportObject> object = NewObject(kind);
        object->name = m_doc.NewName(ObjectNameBase(kind));
        object->SetRect(r.left(), r.top(), r.width(), r.height());
        // Ownership moves into InsertObject, so the plain pointer is taken first for the selection
        // and the signal. Selecting has to wait until after the insertion, since SetSelection
        // looks up the object's band in the report.
        ReportObject* raw = object.get();
        edits::InsertObject(m_doc, *m_dragBand, std::move(object));
        m_tool.reset();
        SetSelection({raw});
        emit ObjectDrawn(raw);
        break;
    }
    case BandHeight: {
        const double height = m_dragBand->height;
        // As with rectangles, the preview is undone first and the edit then sets the new height.
        // The lambda holds its own copy of the band pointer, because m_dragBand changes with the
        // next height or drawing drag.
        m_dragBand->height = m_startHeight;
        if (height != m_startHeight) {
            ReportBand* band = m_dragBand;
            edits::SetValue(m_doc, QStringLiteral("Bant Yüksekliği"), [band](const QVariant& v) { band->height = v.toDouble(); },
                            m_startHeight, height);
        }
        break;
    }
    case NoDrag:
        break;
    }
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    ReportObject* object = ObjectAt(ToPage(event->position()));
    if (object && object->Kind() == ObjectKind::Memo)
        emit TextEditRequested(static_cast<ReportMemo*>(object));
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The arrow key still counts as handled here, because it is not passed to the base class.
    if (m_selection.isEmpty())
        return;
    // Keys move by one layout pixel, or by 8 with Ctrl, relative to the current position without
    // snapping. With Shift they change the width and height instead, down to zero, and the top
    // left corner stays put.
    const double step = event->modifiers() & Qt::ControlModifier ? kGrid : 1;
    const bool size = event->modifiers() & Qt::ShiftModifier;
    QList<std::pair<ReportObject*, QRectF>> rects;
    for (ReportObject* o : m_selection) {
        QRectF r = o->Rect();
        if (size)
            r.setSize(QSizeF(std::max(0.0, r.width() + dx * step), std::max(0.0, r.height() + dy * step)));
        else
            r.translate(dx * step, dy * step);
        rects << std::pair{o, r};
    }
    edits::SetRects(m_doc, size ? QStringLiteral("Boyutlandır") : QStringLiteral("Taşı"), rects);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kFieldMime))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    ReportBand* band = nullptr;
    // Called only for the band; a field may be dropped on top of an existing object.
    ObjectAt(ToPage(event->position()), &band);
    if (band)
        event->acceptProposedAction();
    else
        event->ignore();
}

// A field dropped from the data tree becomes a memo bound to it where it fell.
void DesignCanvas::dropEvent(QDropEvent* event)
{
    const QPointF page = ToPage(event->position());
    ReportBand* band = nullptr;
    ObjectAt(page, &band);
    if (!band)
        return;
    const QList<Place> places = Places();
    // The band came from ObjectAt, which searches the same Places(), so PlaceOf finds it here.
    const QPointF at = page - PlaceOf(band, places)->body.topLeft();
    auto memo = std::make_unique<ReportMemo>();
    memo->name = m_doc.NewName(ObjectNameBase(ObjectKind::Memo));
    // Reads back the UTF-8 text that DataTree::mimeData stored. The memo's top left corner goes to
    // the grid point nearest to the drop.
    memo->text = QString::fromUtf8(event->mimeData()->data(kFieldMime));
    memo->SetRect(Snap(at.x()), Snap(at.y()), kDefaultSize.width(), kDefaultSize.height());
    ReportObject* raw = memo.get();
    edits::InsertObject(m_doc, *band, std::move(memo));
    SetSelection({raw});
    event->acceptProposedAction();
}

} // namespace zd
