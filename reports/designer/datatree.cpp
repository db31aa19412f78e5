/*
 * Builds a three-branch tree from a report and turns a dragged leaf into a mime payload. Fill
 * stores the text to insert in a data role of the items it makes, InsertText reads that role back,
 * and mimeData hands it on as UTF-8 in the format that DesignCanvas::dropEvent decodes.
 */
#include "reports/designer/datatree.h"

#include "platform/report/report.h"
#include "reports/designer/designcanvas.h"

#include <QMimeData>

namespace zd {

namespace {

constexpr int kInsertRole = Qt::UserRole + 1;

QTreeWidgetItem* Item(QTreeWidgetItem* parent, const QString& caption, const QString& insert)
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kInsertRole, insert);
    // An empty insert text marks a heading, which must not start a drag.
    if (insert.isEmpty())
        item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    return item;
}

} // namespace

DataTree::DataTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void DataTree::Fill(const TReport& report)
{
    // Deletes the old items, so item pointers kept from an earlier Fill are invalid afterwards.
    clear();
    auto* data = new QTreeWidgetItem(this, {QStringLiteral("Veri Kümeleri")});
    for (const QList<ReportDataset*>* list : {&report.Datasets(), &report.GlobalDatasets()}) {
        for (const ReportDataset* ds : *list) {
            QTreeWidgetItem* dsItem = Item(data, ds->UserName(), QString());
            for (const QString& field : ds->FieldNames())
                Item(dsItem, field, QStringLiteral("[%1.\"%2\"]").arg(ds->UserName(), field));
        }
    }
    auto* variables = new QTreeWidgetItem(this, {QStringLiteral("Değişkenler")});
    for (const QString& name : report.Variables().Names())
        Item(variables, name, QStringLiteral("[%1]").arg(name));
    auto* system = new QTreeWidgetItem(this, {QStringLiteral("Sistem Değerleri")});
    for (const char* name : {"Date", "Time", "Page#", "TotalPages#"})
        Item(system, QLatin1String(name), QStringLiteral("[%1]").arg(QLatin1String(name)));
    // The three branches are created without Item(), so their drag flag is cleared separately
    // here.
    for (QTreeWidgetItem* top : {data, variables, system})
        top->setFlags(top->flags() & ~Qt::ItemIsDragEnabled);
    expandAll();
}

QString DataTree::InsertText(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kInsertRole).toString() : QString();
}

QStringList DataTree::mimeTypes() const
{
    return {DesignCanvas::kFieldMime};
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    const QString text = items.isEmpty() ? QString() : InsertText(items.first());
    // Returning null makes the Qt view start no drag at all. Only the first item of the list is
    // carried.
    if (text.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(DesignCanvas::kFieldMime, text.toUtf8());
    mime->setText(text);
    return mime;
}

} // namespace zd
