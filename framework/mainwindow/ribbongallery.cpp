/*
 * Shows captioned groups of picture items in one list widget. FGroups is the model and the list
 * rows are rebuilt from it after each change, unless an update bracket is open. Each row carries
 * its group and item index as data, which is how a click finds its way back through SelectItem to
 * OnItemClick.
 */
#include "framework/mainwindow/ribbongallery.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace zd {

namespace {
// Data roles that tie a list row to its place in FGroups.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
}  // namespace

TRibbonGallery::TRibbonGallery(QWidget* parent)
    : QWidget(parent), FView(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    FView->setObjectName(QStringLiteral("galleryItems"));
    FView->setIconSize(QSize(16, 16));
    // Columns of items across the ribbon, as a ribbon gallery lays them out.
    FView->setFlow(QListView::TopToBottom);
    FView->setWrapping(true);
    FView->setResizeMode(QListView::Adjust);
    FView->setSpacing(1);
    setMinimumHeight(84);
    connect(FView, &QListWidget::itemClicked, this, &TRibbonGallery::Clicked);
}

void TRibbonGallery::BeginUpdate()
{
    ++FUpdateCount;
}

void TRibbonGallery::EndUpdate()
{
    // Brackets may nest and only the outermost end rebuilds; an EndUpdate without a begin is
    // ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Rebuild();
}

void TRibbonGallery::Clear()
{
    FGroups.clear();
    // The old indexes would point into groups that are gone.
    FSelected = {-1, -1};
    Rebuild();
}

int TRibbonGallery::AddGroup(const QString& caption)
{
    FGroups.append({caption, {}});
    Rebuild();
    return int(FGroups.size()) - 1;
}

void TRibbonGallery::AddItem(int group, const Item& item)
{
    // The group must be an index returned by AddGroup since the last Clear; it is not checked
    // here.
    FGroups[group].items.append(item);
    Rebuild();
}

void TRibbonGallery::SelectItem(int group, int index)
{
    // Stored apart from the list's current row, so the selection survives a rebuild and can be set
    // while an update is open.
    FSelected = {group, index};
    for (int row = 0; row < FView->count(); ++row) {
        QListWidgetItem* entry = FView->item(row);
        if (entry->data(kGroupRole).toInt() == group && entry->data(kIndexRole).toInt() == index)
            FView->setCurrentItem(entry);
    }
    // With a handler set, both indexes must name an existing item.
    if (OnItemClick)
        OnItemClick(FGroups[group].items[index]);
}

void TRibbonGallery::Rebuild()
{
    if (FUpdateCount > 0)
        return;
    // This deletes the row objects, so no QListWidgetItem pointer may be kept across a rebuild.
    FView->clear();
    for (int g = 0; g < FGroups.size(); ++g) {
        auto* header = new QListWidgetItem(FGroups[g].caption, FView);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        // Without the selectable flag a caption cannot become the selection, though it still
        // reports clicks.
        header->setFlags(Qt::ItemIsEnabled);
        header->setData(kGroupRole, g);
        // Item indexes start at 0, so -1 marks a caption row and Clicked ignores it.
        header->setData(kIndexRole, -1);
        for (int i = 0; i < FGroups[g].items.size(); ++i) {
            const Item& item = FGroups[g].items[i];
            auto* entry = new QListWidgetItem(item.glyph, item.caption, FView);
            entry->setData(kGroupRole, g);
            entry->setData(kIndexRole, i);
            // Clearing the list lost its current row; this restores it without running
            // OnItemClick.
            if (FSelected == qMakePair(g, i))
                FView->setCurrentItem(entry);
        }
    }
}

void TRibbonGallery::Clicked(QListWidgetItem* row)
{
    const int index = row->data(kIndexRole).toInt();
    if (index >= 0)
        SelectItem(row->data(kGroupRole).toInt(), index);
}

}  // namespace zd
