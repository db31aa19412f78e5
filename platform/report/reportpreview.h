#pragma once

#include "platform/report/preparedreport.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QComboBox;
class QAction;

namespace zd {

class TReport;
class PageView;

// Shows prepared pages one at a time with zoom and the outline beside them; the
// engine's preview window and the report viewer windows use it.
class TReportPreview : public QWidget {
    Q_OBJECT
public:
    enum ZoomMode { FixedZoom, PageWidth, WholePage };

    explicit TReportPreview(QWidget* parent = nullptr);

    void SetPrepared(const PreparedReport* prepared); // nullptr empties the preview
    int PageCount() const;
    int CurrentPage() const { return m_page; }
    void SetPage(int page);
    void NextPage() { SetPage(m_page + 1); }
    void PriorPage() { SetPage(m_page - 1); }

    double Zoom() const; // the zoom in effect, also in the fitting modes
    void SetZoom(double zoom);
    ZoomMode Mode() const { return m_mode; }
    void SetZoomMode(ZoomMode mode);

    void SetOutlineVisible(bool visible);
    bool OutlineVisible() const;
    QTreeWidget* Outline() const { return m_outline; }

signals:
    void PageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillOutline();
    void AddOutlineNodes(const OutlineNode& node, QTreeWidgetItem* parent);
    void UpdateView();

    const PreparedReport* m_prepared = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_mode = PageWidth;
    QTreeWidget* m_outline;
    QScrollArea* m_scroll;
    PageView* m_view;
};

// The engine's own modal preview: paging, zoom, outline, print and PDF.
class TReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TReportPreviewWindow(QWidget* parent = nullptr);
    void SetReport(TReport* report, bool outlineVisible);
    TReportPreview* Preview() const { return m_preview; }

private:
    void UpdatePageLabel();
    void SaveAsPdf();

    TReport* m_report = nullptr;
    TReportPreview* m_preview;
    QLabel* m_pageLabel;
    QComboBox* m_zoom;
    QAction* m_outlineAction;
};

} // namespace zd
