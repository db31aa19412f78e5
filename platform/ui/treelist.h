#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

namespace zd {

// A tree of nodes with one or more columns of text; each node carries a value.
class TcxTreeList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TcxTreeList(QWidget* parent = nullptr);

    void SetColumns(const QStringList& captions);
    // Under the parent, or at the top when there is none.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QStringList& texts, const QVariant& value = QVariant());
    static QVariant NodeValue(const QTreeWidgetItem* node);
    // The first node (depth first) carrying the value, or none.
    QTreeWidgetItem* FindNode(const QVariant& value) const;
    QTreeWidgetItem* FocusedNode() const { return currentItem(); }
};

} // namespace zd
