#pragma once

#include <QTreeWidget>

namespace zd {

class TReport;

// The datasets' fields, the variables and the system values of a layout, each item
// holding the text it puts into a memo ([UserName."FIELD"], [NAME], [Date]); fields are
// dragged onto a band as memos bound to them.
class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(QWidget* parent = nullptr);
    void Fill(const TReport& report);
    static QString InsertText(const QTreeWidgetItem* item);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

} // namespace zd
