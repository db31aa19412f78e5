/*
 * Shows one prepared page at a time in a scroll area, and wraps that preview in a dialog with a
 * toolbar. Changes of page, zoom or size end in UpdateView, which hands the page and the zoom in
 * effect to the page widget, resizes it and repaints. The page change signal keeps the dialog's
 * page label current. Prepared pages and the report are borrowed, so they must outlive their
 * display or be replaced through SetPrepared or SetReport first.
 */
#include "platform/report/reportpreview.h"
#include "platform/report/report.h"
#include "platform/report/reportpainter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zd {

// Draws the paper with its shadow and the page on it. It works out nothing about fitting:
// UpdateView sets the page, the zoom and the widget's size together.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}
    // Points into the prepared report's page list, so it goes stale if that list is changed
    // without a new UpdateView.
    const PreparedPage* page = nullptr;
    double zoom = 1.0;

    QSize PageSize() const
    {
        return page ? QSize(qRound(page->width * zoom), qRound(page->height * zoom)) : QSize(0, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 250));
        if (!page)
            return;
        const QSize size = PageSize();
        // The paper is centred across, which matters when the widget is wider than the page, and
        // stays at a fixed distance from the top.
        const QRect paper(QPoint((width() - size.width()) / 2, kMargin), size);
        p.fillRect(paper.translated(3, 3), QColor(160, 160, 160));
        p.fillRect(paper, Qt::white);
        PaintPreparedPage(p, *page, paper);
    }

public:
    static constexpr int kMargin = 10;
};

TReportPreview::TReportPreview(QWidget* parent) : QWidget(parent)
{
    auto* splitter = new QSplitter(this);
    m_outline = new QTreeWidget(splitter);
    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->header()->hide();
    m_outline->hide();
    m_scroll = new QScrollArea(splitter);
    m_view = new PageView(m_scroll);
    // The scroll area takes ownership of the view but leaves its size alone, so UpdateView has to
    // resize it.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // Extra width goes to the pages, and the outline keeps its own.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The page is switched first, because both the zoom and the scroll range depend on the
        // page shown. The entry's y is in layout pixels: 300 at zoom 1.5 scrolls to 450.
        SetPage(item->data(0, Qt::UserRole).toInt());
        m_scroll->verticalScrollBar()->setValue(qRound(item->data(0, Qt::UserRole + 1).toDouble() * Zoom()));
    });
}

void TReportPreview::SetPrepared(const PreparedReport* prepared)
{
    m_prepared = prepared;
    // Reset before the view is updated, as the old index could lie past the end of the new pages.
    m_page = 0;
    FillOutline();
    UpdateView();
    // Sent even when the index was 0 before, since the page count may have changed.
    emit PageChanged(m_page);
}

int TReportPreview::PageCount() const
{
    return m_prepared ? static_cast<int>(m_prepared->pages.size()) : 0;
}

void TReportPreview::SetPage(int page)
{
    // Next and previous rely on this clamp: with 5 pages, asking for index 5 gives 4. Without
    // pages the result is 0. A request that changes nothing sends no signal.
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    UpdateView();
    emit PageChanged(m_page);
}

// In the fitting modes the zoom is worked out afresh from the viewport at each call and m_zoom is
// left alone. Without pages there is nothing to fit, so m_zoom is returned.
double TReportPreview::Zoom() const
{
    if (!m_prepared || m_prepared->pages.empty() || m_mode == FixedZoom)
        return m_zoom;
    const PreparedPage& page = m_prepared->pages[m_page];
    // The margin is taken off both sides: a viewport of 820 leaves 800, which gives zoom 1 for a
    // page 800 wide. The minimum of 50 keeps the zoom above zero in a tiny window.
    const double width = std::max(50, m_scroll->viewport()->width() - 2 * PageView::kMargin) / page.width;
    if (m_mode == PageWidth)
        return width;
    // The smaller ratio is the one at which both width and height fit.
    return std::min(width, std::max(50, m_scroll->viewport()->height() - 2 * PageView::kMargin) / page.height);
}

void TReportPreview::SetZoom(double zoom)
{
    // An explicit zoom ends any fitting mode, otherwise Zoom() would ignore the value.
    m_mode = FixedZoom;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    UpdateView();
}

void TReportPreview::SetZoomMode(ZoomMode mode)
{
    // Going back to FixedZoom brings back the last value given to SetZoom.
    m_mode = mode;
    UpdateView();
}

void TReportPreview::SetOutlineVisible(bool visible)
{
    m_outline->setVisible(visible);
}

bool TReportPreview::OutlineVisible() const
{
    // isVisible() would be false until the window itself is shown; isHidden() tells the outline's
    // own setting.
    return !m_outline->isHidden();
}

void TReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fitting zooms and the centring depend on the viewport, so they are renewed with each
    // resize.
    UpdateView();
}

// Adds the children of a node, then theirs in turn. The root's own text is not shown: its children
// become top-level entries, for which the parent is null. The tree owns the items.
void TReportPreview::AddOutlineNodes(const OutlineNode& node, QTreeWidgetItem* parent)
{
    for (const auto& child : node.children) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_outline);
        item->setText(0, child->text);
        // The click handler reads the page index and the position from these two roles.
        item->setData(0, Qt::UserRole, child->page);
        item->setData(0, Qt::UserRole + 1, child->y);
        AddOutlineNodes(*child, item);
    }
}

void TReportPreview::FillOutline()
{
    m_outline->clear();
    if (m_prepared)
        AddOutlineNodes(m_prepared->outline, nullptr);
}

void TReportPreview::UpdateView()
{
    m_view->page = m_prepared && !m_prepared->pages.empty() ? &m_prepared->pages[m_page] : nullptr;
    m_view->zoom = Zoom();
    const QSize size = m_view->PageSize();
    // At least as wide as the viewport, so that a narrow page can be centred; a larger page makes
    // the scroll area scroll.
    m_view->resize(std::max(size.width() + 2 * PageView::kMargin, m_scroll->viewport()->width()),
                   size.height() + 2 * PageView::kMargin);
    // Needed besides the resize, because another page of the same size doesn't change the widget's
    // size.
    m_view->update();
}

TReportPreviewWindow::TReportPreviewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);
    m_preview = new TReportPreview(this);
    auto* bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Yazdır"), this, [this] {
        // The report is looked up at the click, so the action follows later SetReport calls and
        // does nothing without a report.
        if (m_report)
            m_report->PrintTo(QString(), true, this);
    })->setObjectName(QStringLiteral("cmdPrint"));
    bar->addAction(QStringLiteral("PDF olarak Sakla"), this, &TReportPreviewWindow::SaveAsPdf)->setObjectName(QStringLiteral("cmdSaveAsPDF"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Önceki Sayfa"), m_preview, &TReportPreview::PriorPage)->setObjectName(QStringLiteral("cmdPrevPage"));
    m_pageLabel = new QLabel(bar);
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral("Sonraki Sayfa"), m_preview, &TReportPreview::NextPage)->setObjectName(QStringLiteral("cmdNextPage"));
    bar->addSeparator();
    m_zoom = new QComboBox(bar);
    m_zoom->addItems({QStringLiteral("%25"), QStringLiteral("%50"), QStringLiteral("%75"), QStringLiteral("Tam Boy"),
                      QStringLiteral("%150"), QStringLiteral("%200"), QStringLiteral("Sayfa Genişliği"), QStringLiteral("Tüm Sayfa")});
    // Index 6 is the page width, the mode a new preview starts in. It is set before the signal is
    // connected, so no zoom change runs here.
    m_zoom->setCurrentIndex(6);
    bar->addWidget(m_zoom);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        // In the order of the first six entries of the list; index 6 and the last one choose the
        // fitting modes instead.
        static const double zooms[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
        if (index < 6)
            m_preview->SetZoom(zooms[index]);
        else
            m_preview->SetZoomMode(index == 6 ? TReportPreview::PageWidth : TReportPreview::WholePage);
    });
    auto* outline = bar->addAction(QStringLiteral("Başlıklar"));
    outline->setObjectName(QStringLiteral("cmdOutline"));
    outline->setCheckable(true);
    connect(outline, &QAction::toggled, m_preview, &TReportPreview::SetOutlineVisible);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_preview);
    connect(m_preview, &TReportPreview::PageChanged, this, &TReportPreviewWindow::UpdatePageLabel);
    m_outlineAction = outline;
}

void TReportPreviewWindow::SetReport(TReport* report, bool outlineVisible)
{
    m_report = report;
    m_preview->SetPrepared(report ? &report->Prepared() : nullptr);
    m_outlineAction->setChecked(outlineVisible);
    // Checking the action signals only when its state changes, so the outline is also set
    // directly.
    m_preview->SetOutlineVisible(outlineVisible);
    UpdatePageLabel();
}

void TReportPreviewWindow::UpdatePageLabel()
{
    // Shown counting from 1, or as 0 / 0 when there are no pages.
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_preview->PageCount() ? m_preview->CurrentPage() + 1 : 0).arg(m_preview->PageCount()));
}

void TReportPreviewWindow::SaveAsPdf()
{
    if (!m_report)
        return;
    QFileDialog dialog(this, QStringLiteral("PDF olarak Sakla"), QString(), QStringLiteral("PDF Dosyaları (*.pdf)"));
    // A QFileDialog opens files by default; this makes it ask for a name to save under.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Cancelling, or accepting without a file name, leaves without writing anything.
    if (m_report->RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_report->ExportToPdf(dialog.selectedFiles().constFirst());
}

} // namespace zd
