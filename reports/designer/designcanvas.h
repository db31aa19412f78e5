#pragma once

#include "platform/report/reportobjects.h"

#include <QHash>
#include <QWidget>
#include <optional>

namespace zd {

class DesignDocument;

// One page of the layout on paper of its size: rulers, margins, the bands stacked in
// print order under their title strips, their objects, the selection with its handles.
// Objects are drawn on a band with the palette's tool, selected by click or rubber band
// (Shift adds), moved and sized with the mouse (snapped to the grid) or the arrow keys.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr double kGrid = 8;      // layout pixels
    static constexpr double kTitle = 16;    // the band's title strip
    static constexpr int kRuler = 20;       // screen pixels
    static inline const QString kFieldMime = QStringLiteral("application/x-zd-report-field");

    DesignCanvas(DesignDocument& doc, ReportPage& page, QWidget* parent = nullptr);

    ReportPage& Page() const { return m_page; }
    void SetZoom(double zoom);

    const QList<ReportObject*>& Selection() const { return m_selection; }
    void SetSelection(const QList<ReportObject*>& objects);
    // The band of the selection, or the band picked by its title; nullptr: the page.
    ReportBand* SelectedBand() const { return m_band; }
    void SelectBand(ReportBand* band);
    // The next press on a band draws an object of this kind.
    void SetTool(std::optional<ObjectKind> tool) { m_tool = tool; }

    // Where things are, in widget coordinates: for tests and the tree.
    QRectF BandBody(const ReportBand* band) const;
    QRectF ObjectRect(const ReportObject* object) const;
    QPoint WidgetPoint(const ReportBand* band, QPointF inBand) const;

    // After an edit: forgets items the layout no longer holds and repaints.
    void Sync();
    QSize sizeHint() const override;

signals:
    void SelectionChanged();
    void ObjectDrawn(zd::ReportObject* object);
    void TextEditRequested(zd::ReportMemo* memo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum Drag { NoDrag, Move, Resize, Rubber, Draw, BandHeight };
    struct Place {
        ReportBand* band;
        QRectF title; // page coordinates
        QRectF body;
    };

    QList<Place> Places() const;
    const Place* PlaceOf(const ReportBand* band, const QList<Place>& places) const;
    QPointF ToPage(QPointF widget) const;
    QPointF Origin() const;
    double PageHeight() const;
    static double Snap(double v) { return std::round(v / kGrid) * kGrid; }
    ReportObject* ObjectAt(QPointF page, ReportBand** band = nullptr) const;
    int HandleAt(QPointF page, ReportObject** object) const;
    QList<QRectF> Handles(const QRectF& rect) const;
    void PaintRulers(QPainter& p);
    void PaintBand(QPainter& p, const Place& place);
    void FinishDrag(QPointF page);

    DesignDocument& m_doc;
    ReportPage& m_page;
    double m_zoom = 1;
    QList<ReportObject*> m_selection;
    ReportBand* m_band = nullptr;
    std::optional<ObjectKind> m_tool;

    Drag m_drag = NoDrag;
    QPointF m_press; // page coordinates
    QHash<ReportObject*, QRectF> m_start;
    int m_handle = -1;
    ReportBand* m_dragBand = nullptr;
    double m_startHeight = 0;
    QRectF m_rubber; // page coordinates
};

// Draws an object as the designer shows it (memo texts as written) into `rect`.
void PaintDesignObject(QPainter& p, const ReportObject& object, const QRectF& rect);

} // namespace zd
