/*
 * Keeps a tree of text nodes, with the value of a node stored under Qt::UserRole in column 0,
 * where AddNode writes it and NodeValue and FindNode read it.
 */
#include "platform/ui/treelist.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

namespace zd {

TcxTreeList::TcxTreeList(QWidget* parent) : QTreeWidget(parent)
{
    // Lets the view measure one row for all, so nodes must not differ in height.
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setHeaderHidden(true);
}

void TcxTreeList::SetColumns(const QStringList& captions)
{
    setColumnCount(static_cast<int>(captions.size()));
    setHeaderLabels(captions);
    // The header appears from two captions on.
    setHeaderHidden(captions.size() <= 1);
}

QTreeWidgetItem* TcxTreeList::AddNode(QTreeWidgetItem* parent, const QStringList& texts, const QVariant& value)
{
    auto* node = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(this, texts);
    node->setData(0, Qt::UserRole, value);
    return node;
}

QVariant TcxTreeList::NodeValue(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole) : QVariant();
}

QTreeWidgetItem* TcxTreeList::FindNode(const QVariant& value) const
{
    // The iterator takes a non-const tree; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<TcxTreeList*>(this)); *it; ++it)
        if (NodeValue(*it) == value)
            return *it;
    return nullptr;
}

} // namespace zd
