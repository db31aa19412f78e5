/*
 * Edits a report's layout in a dialog with one canvas tab per page, a tree of names, an inspector
 * and tabs for data and script. Changes go through m_doc, mostly by the edits functions, and its
 * Changed signal leads to DocumentChanged, which brings the views back in line with the report.
 * Selection takes a separate path: the canvas in front decides what SelectionChanged hands to the
 * inspector. The views hold raw pointers into the layout, so Open and NewLayout must ask about
 * changes, call DropLayout, replace the content and then reset the document, in that order.
 */
#include "reports/designer/reportdesigner.h"

#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reports/designer/datapage.h"
#include "reports/designer/datatree.h"
#include "reports/designer/designcanvas.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"
#include "reports/designer/designinspector.h"
#include "reports/designer/memoeditor.h"
#include "reports/designer/scriptpage.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kItemRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;

// Where a new band goes among the others: the order the engine prints them in.
int BandRank(ReportBand::Type type)
{
    // Indexed by the band type's value, in the same order as kBandKeys. GroupHeader, at index 5,
    // ranks 3 and so comes before MasterData with 4; ReportSummary, at index 8, ranks 7 and comes
    // before PageFooter with 8.
    static const int ranks[] = {0, 1, 2, 4, 5, 3, 6, 8, 7};
    return ranks[type];
}

// Indexed by band type. The keys serve twice: as the tail of the menu actions' names and as the
// base of a new band's name.
const char* const kBandKeys[] = {"ReportTitle", "PageHeader", "ColumnHeader", "MasterData", "DetailData",
                                 "GroupHeader", "GroupFooter", "PageFooter", "ReportSummary"};

// The page's tab goes at once; the canvas itself when control is back in the event loop.
void RemovePageTab(QTabWidget& tabs, DesignCanvas* canvas)
{
    // A scroll area puts its widget inside a viewport, so the tab's own widget is two parents up
    // from the canvas.
    QWidget* scroll = canvas->parentWidget()->parentWidget();
    tabs.removeTab(tabs.indexOf(scroll));
    scroll->hide();
    scroll->setParent(nullptr);
    // Deletion is deferred because this can run inside a call that began in the canvas itself,
    // such as an edit made there. The canvas goes along with the scroll area as its child.
    scroll->deleteLater();
}

const QString kFilter = FileFilterText(QStringLiteral("fr3"), QStringLiteral("Rapor"));

} // namespace

TReportDesigner::TReportDesigner(TReport& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_doc(std::make_unique<DesignDocument>(report)), m_tabs(new QTabWidget(this)),
      m_inspector(new DesignInspector(*m_doc, this)), m_dataPage(new DataPage(*m_doc, this)),
      m_scriptPage(new ScriptPage(*m_doc, this)), m_tree(new QTreeWidget(this)), m_fields(new DataTree(this)),
      m_find(new QLineEdit(this)), m_zoom(new QComboBox(this))
{
    setObjectName(QStringLiteral("TReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The designer counts on at least one page: InsertBand falls back to the first canvas without
    // testing for one.
    if (m_report.Pages().empty())
        m_report.AddPage(QStringLiteral("Sayfa1"));
    m_tabs->setObjectName(QStringLiteral("designTabs"));
    m_tree->setObjectName(QStringLiteral("layoutTree"));
    m_tree->setHeaderHidden(true);
    m_fields->setObjectName(QStringLiteral("dataTree"));
    m_find->setObjectName(QStringLiteral("findName"));
    m_find->setPlaceholderText(QStringLiteral("Ada göre seç"));
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    m_inspector->setObjectName(QStringLiteral("inspector"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("designBar"));
    auto* palette = new QToolBar(this);
    palette->setObjectName(QStringLiteral("palette"));
    // Must come before the loops below, which fetch the actions by name.
    BuildActions();
    // An empty name stands for a separator.
    for (const char* name : {"actNew", "actOpen", "actSave", "actSaveAs", "actPreview", "", "actUndo", "actRedo", "", "actCut",
                             "actCopy", "actPaste", "actDelete", ""}) {
        if (*name)
            bar->addAction(Action(QLatin1String(name)));
        else
            bar->addSeparator();
    }
    BuildBandMenu(bar);
    for (const char* name : {"actBandUp", "actBandDown", "actBandDelete", "actAddPage", "actDeletePage", "", "actAlignLeft",
                             "actAlignRight", "actAlignTop", "actAlignBottom", "actAlignHCentre", "actAlignVCentre",
                             "actSameWidth", "actSameHeight", "actSpreadAcross", "actSpreadDown", "actFront", "actBack"}) {
        if (*name)
            bar->addAction(Action(QLatin1String(name)));
        else
            bar->addSeparator();
    }
    for (double zoom : {0.5, 0.75, 1.0, 1.5, 2.0})
        m_zoom->addItem(QStringLiteral("%") + QString::number(qRound(zoom * 100)), zoom);
    // Index 2 is the factor 1.0, shown as %100. It is set before RebuildPages, which gives the
    // current zoom to new canvases.
    m_zoom->setCurrentIndex(2);
    bar->addWidget(m_zoom);
    BuildPalette(palette);

    auto* left = new QSplitter(Qt::Vertical, this);
    auto* treeBox = new QWidget(left);
    auto* treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(m_find);
    treeLayout->addWidget(m_tree);
    left->addWidget(treeBox);
    left->addWidget(m_fields);
    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(m_tabs);
    split->addWidget(m_inspector);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 700, 280});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar);
    layout->addWidget(palette);
    layout->addWidget(split, 1);

    // These two tabs go in first, and RebuildPages then puts the pages between them: data stays at
    // index 0, the first page lands at 1 and the script stays last.
    m_tabs->addTab(m_dataPage, QStringLiteral("Veri"));
    m_tabs->addTab(m_scriptPage, QStringLiteral("Kod"));
    RebuildPages();
    m_tabs->setCurrentIndex(1);

    connect(m_doc.get(), &DesignDocument::Changed, this, &TReportDesigner::DocumentChanged);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // Leaving the script tab commits what was typed there, before the other views are used.
        m_scriptPage->Commit();
        SelectionChanged();
    });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] {
        for (DesignCanvas* canvas : m_canvases)
            canvas->SetZoom(m_zoom->currentData().toDouble());
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Rows read "kind: name", and the part after the last separator is the name. A page's row
        // has no separator, so its whole text is taken.
        if (!m_filling)
            SelectByName(item->text(0).section(QStringLiteral(": "), -1));
    });
    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        if (!SelectByName(m_find->text().trimmed()))
            ShowMsg(QStringLiteral("Bilgi"), QStringLiteral("Bulunamadı"),
                    QStringLiteral("\"%1\" adında nesne ya da bant yok.").arg(m_find->text().trimmed()), glyph::kInformation);
    });
    connect(m_inspector, &DesignInspector::ButtonClicked, this, &TReportDesigner::InspectorButton);
    connect(m_dataPage, &DataPage::DatasetsChanged, this, [this] { m_fields->Fill(m_report); });
    // Nothing has sent Changed yet, so the views get their first content here by the same calls
    // that DocumentChanged makes later.
    m_fields->Fill(m_report);
    RebuildTree();
    SelectionChanged();
    UpdateTitle();
    resize(1200, 800);
}

// The undo stack reports its clearing while it goes; nothing here listens any more.
TReportDesigner::~TReportDesigner()
{
    // The destructor's body runs before the members are destroyed, so the connection is gone by
    // the time m_doc takes its undo stack down.
    m_doc->disconnect(this);
}

// Creates an action, files it in m_actions under its name and attaches it to the dialog, which
// lets its shortcut work anywhere in this window. Names must be unique, since the rest of the
// class finds actions by them.
QAction* TReportDesigner::AddAction(const QString& name, const QString& caption, const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(action);
    m_actions.insert(name, action);
    return action;
}

void TReportDesigner::BuildActions()
{
    connect(AddAction(QStringLiteral("actNew"), QStringLiteral("Yeni")), &QAction::triggered, this, &TReportDesigner::NewLayout);
    connect(AddAction(QStringLiteral("actOpen"), QStringLiteral("Aç"), QKeySequence::Open), &QAction::triggered, this, &TReportDesigner::Open);
    connect(AddAction(QStringLiteral("actSave"), QStringLiteral("Kaydet"), QKeySequence::Save), &QAction::triggered, this, &TReportDesigner::Save);
    connect(AddAction(QStringLiteral("actSaveAs"), QStringLiteral("Farklı Kaydet")), &QAction::triggered, this, &TReportDesigner::SaveAs);
    connect(AddAction(QStringLiteral("actPreview"), QStringLiteral("Önizleme"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &TReportDesigner::Preview);
    connect(AddAction(QStringLiteral("actUndo"), QStringLiteral("Geri Al"), QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered, this, [this] {
        // Committed first, so that the undo starts from the script as it now stands on its page.
        m_scriptPage->Commit();
        m_doc->UndoStack().undo();
    });
    connect(AddAction(QStringLiteral("actRedo"), QStringLiteral("Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y)), &QAction::triggered,
            this, [this] { m_doc->UndoStack().redo(); });
    connect(AddAction(QStringLiteral("actCut"), QStringLiteral("Kes"), QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this, [this] {
        // The copy has to come first, as the deletion clears the selection. With just a band
        // selected the copy would do nothing and the deletion would still remove the band;
        // SelectionChanged prevents this by enabling actCut only while objects are selected.
        CopySelection();
        DeleteSelection();
    });
    connect(AddAction(QStringLiteral("actCopy"), QStringLiteral("Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered,
            this, &TReportDesigner::CopySelection);
    connect(AddAction(QStringLiteral("actPaste"), QStringLiteral("Yapıştır"), QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered,
            this, &TReportDesigner::Paste);
    connect(AddAction(QStringLiteral("actDelete"), QStringLiteral("Sil"), QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
            &TReportDesigner::DeleteSelection);
    connect(AddAction(QStringLiteral("actBandUp"), QStringLiteral("Bandı Yukarı Taşı")), &QAction::triggered, this, [this] {
        if (DesignCanvas* c = Canvas(); c && c->SelectedBand())
            edits::MoveBand(*m_doc, c->Page(), c->SelectedBand(), -1);
    });
    connect(AddAction(QStringLiteral("actBandDown"), QStringLiteral("Bandı Aşağı Taşı")), &QAction::triggered, this, [this] {
        if (DesignCanvas* c = Canvas(); c && c->SelectedBand())
            edits::MoveBand(*m_doc, c->Page(), c->SelectedBand(), 1);
    });
    connect(AddAction(QStringLiteral("actBandDelete"), QStringLiteral("Bandı Sil")), &QAction::triggered, this, [this] {
        if (DesignCanvas* c = Canvas(); c && c->SelectedBand())
            edits::RemoveBand(*m_doc, c->Page(), c->SelectedBand());
    });
    connect(AddAction(QStringLiteral("actAddPage"), QStringLiteral("Sayfa Ekle")), &QAction::triggered, this, [this] {
        edits::InsertPage(*m_doc, std::make_unique<ReportPage>(m_doc->NewName(QStringLiteral("Sayfa"))));
        // The script page is last, so count() - 2 is the last page's tab: with three pages there
        // are five tabs, and the index is 3. The new tab must already exist here, which is the
        // work of RebuildPages during the edit.
        m_tabs->setCurrentIndex(m_tabs->count() - 2);
    });
    connect(AddAction(QStringLiteral("actDeletePage"), QStringLiteral("Sayfayı Sil")), &QAction::triggered, this, [this] {
        // The last remaining page cannot be deleted, which keeps m_canvases from running empty.
        if (DesignCanvas* c = Canvas(); c && m_report.Pages().size() > 1)
            edits::RemovePage(*m_doc, &c->Page());
    });
    const struct {
        const char* name;
        const char* caption;
        Alignment alignment;
    } aligns[] = {{"actAlignLeft", "Sola Hizala", Alignment::Left},
                  {"actAlignRight", "Sağa Hizala", Alignment::Right},
                  {"actAlignTop", "Üste Hizala", Alignment::Top},
                  {"actAlignBottom", "Alta Hizala", Alignment::Bottom},
                  {"actAlignHCentre", "Yatay Ortala", Alignment::HorizontalCentre},
                  {"actAlignVCentre", "Dikey Ortala", Alignment::VerticalCentre},
                  {"actSameWidth", "Aynı Genişlik", Alignment::SameWidth},
                  {"actSameHeight", "Aynı Yükseklik", Alignment::SameHeight},
                  {"actSpreadAcross", "Yatayda Eşit Dağıt", Alignment::SpreadAcross},
                  {"actSpreadDown", "Dikeyde Eşit Dağıt", Alignment::SpreadDown}};
    for (const auto& a : aligns)
        connect(AddAction(QLatin1String(a.name), QString::fromUtf8(a.caption)), &QAction::triggered, this,
                [this, alignment = a.alignment] { Align(static_cast<int>(alignment)); });
    connect(AddAction(QStringLiteral("actFront"), QStringLiteral("Öne Getir")), &QAction::triggered, this, [this] {
        if (DesignCanvas* c = Canvas(); c && !c->Selection().isEmpty())
            edits::Restack(*m_doc, c->Selection(), true);
    });
    connect(AddAction(QStringLiteral("actBack"), QStringLiteral("Arkaya Gönder")), &QAction::triggered, this, [this] {
        if (DesignCanvas* c = Canvas(); c && !c->Selection().isEmpty())
            edits::Restack(*m_doc, c->Selection(), false);
    });
}

void TReportDesigner::BuildBandMenu(QToolBar* bar)
{
    auto* menu = new QMenu(this);
    // Relies on the band types being consecutive values from ReportTitle to ReportSummary. The
    // resulting names, such as actBandPageHeader, share a prefix with actBandUp, actBandDown and
    // actBandDelete, so no band key may be Up, Down or Delete.
    for (int type = ReportBand::ReportTitle; type <= ReportBand::ReportSummary; ++type) {
        QAction* action = AddAction(QStringLiteral("actBand") + QLatin1String(kBandKeys[type]), BandTypeText(static_cast<ReportBand::Type>(type)));
        connect(action, &QAction::triggered, this, [this, type] { InsertBand(static_cast<ReportBand::Type>(type)); });
        menu->addAction(action);
    }
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("btnBands"));
    button->setText(QStringLiteral("Bant Ekle"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
}

void TReportDesigner::BuildPalette(QToolBar* bar)
{
    const struct {
        const char* name;
        ObjectKind kind;
    } tools[] = {{"toolMemo", ObjectKind::Memo},         {"toolLine", ObjectKind::Line},
                 {"toolShape", ObjectKind::Shape},       {"toolGradient", ObjectKind::Gradient},
                 {"toolPicture", ObjectKind::Picture},   {"toolCheckBox", ObjectKind::CheckBox},
                 {"toolBarcode", ObjectKind::Barcode},   {"toolRichText", ObjectKind::RichText},
                 {"toolChart", ObjectKind::Chart},       {"toolCrossTab", ObjectKind::CrossTab}};
    for (const auto& tool : tools) {
        QAction* action = AddAction(QLatin1String(tool.name), ObjectKindText(tool.kind));
        action->setCheckable(true);
        // The tools act as a group with at most one checked, but unlike a plain exclusive group
        // the checked one can be clicked off again; on is then false and the canvases get no tool.
        // The handler listens to triggered, which setChecked does not send, so unchecking the
        // others does not call it again.
        connect(action, &QAction::triggered, this, [this, action, kind = tool.kind](bool on) {
            for (const char* other : {"toolMemo", "toolLine", "toolShape", "toolGradient", "toolPicture", "toolCheckBox",
                                      "toolBarcode", "toolRichText", "toolChart", "toolCrossTab"})
                if (Action(QLatin1String(other)) != action)
                    Action(QLatin1String(other))->setChecked(false);
            // Set on the canvases of all pages, so the chosen tool is still there after a change
            // of tab.
            for (DesignCanvas* canvas : m_canvases)
                canvas->SetTool(on ? std::optional<ObjectKind>(kind) : std::nullopt);
        });
        bar->addAction(action);
    }
}

// The canvas in front, or null while the data or script tab is shown. Callers have to test for
// null, since the shortcuts also work on those tabs.
DesignCanvas* TReportDesigner::Canvas() const
{
    auto* scroll = qobject_cast<QScrollArea*>(m_tabs->currentWidget());
    return scroll ? qobject_cast<DesignCanvas*>(scroll->widget()) : nullptr;
}

DesignCanvas* TReportDesigner::CanvasOf(const ReportPage* page) const
{
    // Compares addresses and not names, so renaming a page does not part it from its canvas.
    for (DesignCanvas* canvas : m_canvases)
        if (&canvas->Page() == page)
            return canvas;
    return nullptr;
}

// One tab per page, between the data page and the script page.
void TReportDesigner::RebuildPages()
{
    // Works in two passes. The first removes the tabs of pages that have left the report and keeps
    // the other canvases, so their view state outlives an edit. The second walks the pages in
    // order, reuses or creates a canvas for each and refills m_canvases in page order.
    std::vector<DesignCanvas*> kept;
    for (DesignCanvas* canvas : m_canvases) {
        // Only the page's address is compared; its content is not read, as the page may already
        // have been taken out of the report.
        const bool present = std::any_of(m_report.Pages().begin(), m_report.Pages().end(),
                                         [canvas](const auto& page) { return page.get() == &canvas->Page(); });
        if (present) {
            kept.push_back(canvas);
            continue;
        }
        RemovePageTab(*m_tabs, canvas);
    }
    m_canvases.clear();
    for (size_t i = 0; i < m_report.Pages().size(); ++i) {
        ReportPage* page = m_report.Pages()[i].get();
        DesignCanvas* canvas = nullptr;
        for (DesignCanvas* c : kept)
            if (&c->Page() == page)
                canvas = c;
        if (!canvas) {
            auto* scroll = new QScrollArea(m_tabs);
            canvas = new DesignCanvas(*m_doc, *page);
            canvas->setObjectName(QStringLiteral("canvas_") + page->name);
            // A new canvas starts at the zoom now chosen, because the zoom box reaches existing
            // canvases only when it changes.
            canvas->SetZoom(m_zoom->currentData().isValid() ? m_zoom->currentData().toDouble() : 1.0);
            scroll->setWidget(canvas);
            scroll->setBackgroundRole(QPalette::Dark);
            // The data page holds tab 0, so page i belongs at i + 1. Going through the pages in
            // order means the tabs before it are already in place.
            m_tabs->insertTab(static_cast<int>(i) + 1, scroll, page->name);
            connect(canvas, &DesignCanvas::SelectionChanged, this, &TReportDesigner::SelectionChanged);
            connect(canvas, &DesignCanvas::TextEditRequested, this, &TReportDesigner::EditMemoText);
            connect(canvas, &DesignCanvas::ObjectDrawn, this, [this](ReportObject* object) {
                // A tool is good for one object: after drawing, the buttons are released and the
                // canvases lose the tool.
                for (const char* tool : {"toolMemo", "toolLine", "toolShape", "toolGradient", "toolPicture", "toolCheckBox",
                                         "toolBarcode", "toolRichText", "toolChart", "toolCrossTab"})
                    Action(QLatin1String(tool))->setChecked(false);
                for (DesignCanvas* c : m_canvases)
                    c->SetTool(std::nullopt);
                // A picture drawn on the page is empty at first, so the file is asked for straight
                // away. Cancelling there leaves the object in place.
                if (object->Kind() == ObjectKind::Picture)
                    LoadPicture(static_cast<ReportPicture*>(object));
            });
        }
        // Existing tabs get their text again as well, which is how a renamed page shows its new
        // name.
        const int tab = m_tabs->indexOf(canvas->parentWidget()->parentWidget());
        m_tabs->setTabText(tab, page->name);
        m_canvases.push_back(canvas);
    }
}

void TReportDesigner::RebuildTree()
{
    // Mutes the tree's click handler while the rows are being replaced.
    m_filling = true;
    m_tree->clear();
    for (const auto& page : m_report.Pages()) {
        auto* pageItem = new QTreeWidgetItem(m_tree, {page->name});
        pageItem->setData(0, kKindRole, 0);
        for (const auto& band : page->bands) {
            // The ": " before the name is what the click handler splits at, so both must use the
            // same separator.
            auto* bandItem = new QTreeWidgetItem(pageItem, {BandTypeText(band->type) + QStringLiteral(": ") + band->name});
            bandItem->setData(0, kKindRole, 1);
            for (const auto& o : band->objects)
                new QTreeWidgetItem(bandItem, {ObjectKindText(o->Kind()) + QStringLiteral(": ") + o->name});
        }
    }
    m_tree->expandAll();
    m_filling = false;
}

// Looks for an object first, then a band, then a page, and brings up the tab that holds it.
// Returns false for an empty or unknown name, which the search box reports to the user. The tab is
// switched before the selection is set, as SelectionChanged looks only at the canvas in front.
bool TReportDesigner::SelectByName(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (ReportObject* object = m_report.FindObject(name)) {
        DesignCanvas* canvas = CanvasOf(PageOf(m_report, BandOf(m_report, object)));
        m_tabs->setCurrentWidget(canvas->parentWidget()->parentWidget());
        canvas->SetSelection({object});
        return true;
    }
    if (ReportBand* band = m_report.FindBand(name)) {
        DesignCanvas* canvas = CanvasOf(PageOf(m_report, band));
        m_tabs->setCurrentWidget(canvas->parentWidget()->parentWidget());
        canvas->SelectBand(band);
        return true;
    }
    for (const auto& page : m_report.Pages()) {
        if (page->name.compare(name, Qt::CaseInsensitive) == 0) {
            DesignCanvas* canvas = CanvasOf(page.get());
            m_tabs->setCurrentWidget(canvas->parentWidget()->parentWidget());
            // With neither an object nor a band selected, SelectionChanged falls through to the
            // page itself.
            canvas->SelectBand(nullptr);
            return true;
        }
    }
    return false;
}

void TReportDesigner::DocumentChanged()
{
    // The pages come first, so that the steps after it deal only with canvases whose pages are
    // still in the report. The inspector is served near the end, once the canvases have been
    // synchronised.
    RebuildPages();
    for (DesignCanvas* canvas : m_canvases)
        canvas->Sync();
    RebuildTree();
    m_dataPage->Reload();
    m_scriptPage->Reload();
    m_fields->Fill(m_report);
    SelectionChanged();
    UpdateTitle();
}

// Chooses the inspector's target from the canvas in front: the first selected object, else the
// selected band, else the page. On the data and script tabs the target stays empty.
void TReportDesigner::SelectionChanged()
{
    DesignCanvas* canvas = Canvas();
    DesignTarget target;
    if (canvas) {
        if (!canvas->Selection().isEmpty())
            target = DesignTarget::Of(canvas->Selection().first());
        else if (canvas->SelectedBand())
            target = DesignTarget::Of(canvas->SelectedBand());
        else
            target = DesignTarget::Of(&canvas->Page());
    }
    // DocumentChanged comes through here after an edit, often with the same target, whose rows
    // then only need their values read again.
    if (target == m_inspector->Target())
        m_inspector->Refresh();
    else
        m_inspector->SetTarget(target);
    const bool objects = canvas && !canvas->Selection().isEmpty();
    // actDelete stays enabled without selected objects because it also removes a selected band;
    // DeleteSelection sorts out which applies.
    for (const char* name : {"actCut", "actCopy", "actDelete", "actFront", "actBack"})
        Action(QLatin1String(name))->setEnabled(objects || QLatin1String(name) == QLatin1String("actDelete"));
}

void TReportDesigner::UpdateTitle()
{
    // Shows the file name without its folder, followed by a star while there are unsaved changes.
    const QString file = m_report.fileName.isEmpty() ? QStringLiteral("Yeni Rapor") : QFileInfo(m_report.fileName).fileName();
    setWindowTitle(QStringLiteral("Rapor Tasarımı - ") + file + (m_doc->Modified() ? QStringLiteral(" *") : QString()));
    Action(QStringLiteral("actUndo"))->setEnabled(m_doc->UndoStack().canUndo());
    Action(QStringLiteral("actRedo"))->setEnabled(m_doc->UndoStack().canRedo());
}

void TReportDesigner::InsertBand(ReportBand::Type type)
{
    DesignCanvas* canvas = Canvas();
    // From the data or script tab the band goes onto the first page.
    if (!canvas)
        canvas = m_canvases.front();
    ReportPage& page = canvas->Page();
    auto band = std::make_unique<ReportBand>(type, m_doc->NewName(QLatin1String(kBandKeys[type])));
    band->height = Cm(0.8);
    // With exactly one dataset there is nothing to choose, so a data band is bound to it at once.
    // With none or several the field is left alone.
    if (band->IsData() && m_report.Datasets().size() == 1)
        band->dataset = m_report.Datasets().first()->UserName();
    int index = 0;
    // Goes past bands of lower or equal rank, so a band lands after others of its own type. With
    // title (0), master data (4) and page footer (8), a group header (3) gets index 1 and a second
    // master data band index 2. The scan stops at the first higher rank, even if bands moved by
    // hand leave lower ones behind it.
    while (index < static_cast<int>(page.bands.size()) && BandRank(page.bands[index]->type) <= BandRank(type))
        ++index;
    // Ownership moves into the edit on the next line; the plain pointer is kept to select the band
    // afterwards.
    ReportBand* raw = band.get();
    edits::InsertBand(*m_doc, page, index, std::move(band));
    canvas->SelectBand(raw);
}

void TReportDesigner::CopySelection()
{
    DesignCanvas* canvas = Canvas();
    if (!canvas || canvas->Selection().isEmpty())
        return;
    // Reached only with something to copy, so copying an empty selection keeps the earlier
    // content. The clipboard holds clones, which makes it independent of later edits; DropLayout
    // does not touch it, so objects can be carried from one layout to another.
    m_clipboard.clear();
    for (const ReportObject* o : canvas->Selection())
        m_clipboard.push_back(CloneObject(*o));
}

// Onto the band in front; copies keep their place unless it is taken, and get free names.
void TReportDesigner::Paste()
{
    DesignCanvas* canvas = Canvas();
    if (!canvas || m_clipboard.empty())
        return;
    ReportBand* band = canvas->SelectedBand();
    // Without a selected band the page's first band is used; a page without bands takes nothing.
    if (!band && !canvas->Page().bands.empty())
        band = canvas->Page().bands.front().get();
    if (!band)
        return;
    QList<ReportObject*> pasted;
    // The macro turns the whole paste into one undo step, however many objects it inserts.
    m_doc->BeginMacro(QStringLiteral("Yapıştır"));
    for (const auto& source : m_clipboard) {
        // Cloned once more, so the clipboard keeps its own objects and can be pasted again.
        std::unique_ptr<ReportObject> copy = CloneObject(*source);
        // Tested one by one after the previous copy has been inserted, so copies from the same
        // paste cannot end up sharing a name.
        if (m_doc->NameInUse(copy->name))
            copy->name = m_doc->NewName(ObjectNameBase(copy->Kind()));
        // Only an identical rectangle counts as taken; objects that merely overlap do not move the
        // copy. A moved copy goes one grid step right and down.
        const bool taken = std::any_of(band->objects.begin(), band->objects.end(),
                                       [&](const auto& o) { return o->Rect() == copy->Rect(); });
        if (taken)
            copy->SetRect(copy->left + DesignCanvas::kGrid, copy->top + DesignCanvas::kGrid, copy->width, copy->height);
        pasted << copy.get();
        edits::InsertObject(*m_doc, *band, std::move(copy));
    }
    m_doc->EndMacro();
    canvas->SetSelection(pasted);
}

void TReportDesigner::DeleteSelection()
{
    DesignCanvas* canvas = Canvas();
    if (!canvas)
        return;
    if (!canvas->Selection().isEmpty()) {
        // Copied into a list of its own, because the canvas's selection is cleared before the
        // objects are removed and must not go on pointing to them.
        const QList<ReportObject*> selection = canvas->Selection();
        canvas->SetSelection({});
        // Objects take precedence: the band is removed only when no object is selected.
        edits::RemoveObjects(*m_doc, selection);
    } else if (ReportBand* band = canvas->SelectedBand()) {
        edits::RemoveBand(*m_doc, canvas->Page(), band);
    }
}

void TReportDesigner::Align(int alignment)
{
    DesignCanvas* canvas = Canvas();
    if (!canvas)
        return;
    const auto rects = Aligned(canvas->Selection(), static_cast<Alignment>(alignment));
    // An empty result means nothing to align, and no undo step is made for it.
    if (!rects.isEmpty())
        edits::SetRects(*m_doc, QStringLiteral("Hizala"), rects);
}

void TReportDesigner::EditMemoText(ReportMemo* memo)
{
    TMemoEditor editor(m_report, memo->text, this);
    // The dialog works on a copy of the text, so cancelling needs no clean-up. Accepting unchanged
    // text makes no undo step and does not mark the report as modified.
    if (Presenter().RunDialog(editor) != QDialog::Accepted || editor.Text() == memo->text)
        return;
    // The setter holds the memo's address for as long as the undo step exists, which is one reason
    // why DropLayout clears the stack before the layout goes.
    edits::SetValue(*m_doc, QStringLiteral("Metin"), [memo](const QVariant& v) { memo->text = v.toString(); }, memo->text, editor.Text());
}

void TReportDesigner::LoadPicture(ReportPicture* picture)
{
    QString path;
    if (!RunOpenFileDialog(this, path, QString(), QStringLiteral("Resim Dosyaları(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Tüm Dosyalar(*.*)|*.*")))
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    // The file is decoded before anything is edited, so an unreadable one leaves the present
    // picture untouched.
    if (image.isNull()) {
        ShowError(QStringLiteral("Resim okunamadı"), path + QStringLiteral("\r\n") + reader.errorString());
        return;
    }
    // Both images are captured by value for redo and undo. QImage shares its data until it is
    // written to, so this does not duplicate the pixels.
    const QImage before = picture->image;
    m_doc->Edit(QStringLiteral("Resim"), [picture, image] { picture->image = image; }, [picture, before] { picture->image = before; });
}

void TReportDesigner::InspectorButton(const QString& key)
{
    const DesignTarget& target = m_inspector->Target();
    if (target.kind != DesignTarget::Object)
        return;
    // The target stored a ReportObject pointer as void*, so it must be cast back to exactly that
    // type. Only then may it go down to a memo or picture, after Kind() has confirmed which it is.
    auto* object = static_cast<ReportObject*>(target.item);
    if (key == QLatin1String("text") && object->Kind() == ObjectKind::Memo)
        EditMemoText(static_cast<ReportMemo*>(object));
    else if (key == QLatin1String("picture") && object->Kind() == ObjectKind::Picture)
        LoadPicture(static_cast<ReportPicture*>(object));
}

// Returns true only when the file was written. After a failure the document is not marked as
// saved, so the changes still count as unsaved and a close or open that asked for the save is
// called off.
bool TReportDesigner::SaveTo(const QString& path)
{
    m_scriptPage->Commit();
    if (!m_report.SaveToFile(path)) {
        ShowError(QStringLiteral("Rapor kaydedilemedi"), m_report.LastError() + QStringLiteral("\r\nDeğişiklikler tasarımda duruyor."));
        return false;
    }
    m_doc->MarkSaved();
    UpdateTitle();
    return true;
}

bool TReportDesigner::Save()
{
    // A report without a file name has to be given one first, so this can return false because the
    // user cancelled the file dialog.
    return m_report.fileName.isEmpty() ? SaveAs() : SaveTo(m_report.fileName);
}

bool TReportDesigner::SaveAs()
{
    QString path = m_report.fileName;
    if (!RunSaveFileDialog(this, path, QStringLiteral("fr3"), kFilter))
        return false;
    return SaveTo(path);
}

bool TReportDesigner::Open()
{
    m_scriptPage->Commit();
    // Asked before the file is chosen; a failed save or a cancel ends here with the layout
    // untouched.
    if (!AskToKeepChanges())
        return false;
    QString path = m_report.fileName;
    if (!RunOpenFileDialog(this, path, QStringLiteral("fr3"), kFilter))
        return false;
    // Read apart first: a file that is no layout leaves the open one as it is.
    TReport probe;
    if (!probe.LoadFromFile(path)) {
        ShowError(QStringLiteral("Rapor açılamadı"), probe.LastError());
        return false;
    }
    // Loading replaces the pages and objects, so views and undo steps must let go of them first.
    DropLayout();
    m_report.LoadFromFile(path);
    if (m_report.Pages().empty())
        m_report.AddPage(QStringLiteral("Sayfa1"));
    m_doc->Reset();
    m_tabs->setCurrentIndex(1);
    return true;
}

// Before the layout is replaced: nothing may point into it any more.
void TReportDesigner::DropLayout()
{
    // The inspector keeps a raw pointer to its target, so it is emptied first.
    m_inspector->SetTarget({});
    // Clearing the stack would otherwise reach DocumentChanged through m_doc and refresh the views
    // in the middle of the teardown.
    m_doc->blockSignals(true);
    m_doc->UndoStack().clear();
    m_doc->blockSignals(false);
    for (DesignCanvas* canvas : m_canvases)
        RemovePageTab(*m_tabs, canvas);
    // RebuildPages then finds no canvas to reuse and creates new ones for the new pages.
    m_canvases.clear();
}

void TReportDesigner::NewLayout()
{
    m_scriptPage->Commit();
    if (!AskToKeepChanges())
        return;
    // The same order as in Open: the views let go, the content is replaced, and the document is
    // reset once the report has its page.
    DropLayout();
    m_report.Clear();
    m_report.AddPage(QStringLiteral("Sayfa1"));
    m_doc->Reset();
    m_tabs->setCurrentIndex(1);
}

void TReportDesigner::Preview()
{
    m_scriptPage->Commit();
    // Prepares the report being designed, not a copy or the saved file, so unsaved changes show in
    // the preview.
    if (!m_report.Prepare()) {
        ShowError(QStringLiteral("Önizleme yapılamadı"), m_report.LastError());
        return;
    }
    TReportPreviewWindow window(this);
    window.setWindowTitle(QStringLiteral("Önizleme"));
    window.SetReport(&m_report, m_report.showOutline);
    Presenter().RunDialog(window);
}

// Returns true when the caller may go on and drop the present layout: nothing was modified, the
// changes were saved, or the user chose not to keep them.
bool TReportDesigner::AskToKeepChanges()
{
    if (!m_doc->Modified())
        return true;
    const int answer = Presenter().Present(StandardMessageRequest(
        QStringLiteral("Rapor değişti"), QStringLiteral("Değişiklikler kaydedilsin mi?"), glyph::kQuestion,
        QStringLiteral("Kaydedilmemiş değişiklikler var."), {QStringLiteral("Kaydet"), QStringLiteral("Kaydetme"), QStringLiteral("Vazgeç")}));
    // The answers are the buttons' positions: 0 saves, 1 discards, and anything else stops the
    // caller. Passing on the result of Save means that a cancelled file dialog or a failed write
    // stops it too.
    if (answer == 0)
        return Save();
    return answer == 1;
}

// Qt sends both the Escape key and the window's close button through reject, so this one place
// guards both ways out. Returning without the base call keeps the designer open.
void TReportDesigner::reject()
{
    // Committed before the question, so that script text just typed can count as a change.
    m_scriptPage->Commit();
    if (AskToKeepChanges())
        QDialog::reject();
}

} // namespace zd
