#pragma once

#include "reports/designer/designproperties.h"

#include <QWidget>

namespace zd {

class DesignDocument;
class TcxVerticalGrid;
class TcxEditorRow;

// The properties of the selected object, band or page on a vertical grid, one category
// each; a changed value is an edit of the document (refused for a name in use).
class DesignInspector : public QWidget {
    Q_OBJECT
public:
    explicit DesignInspector(DesignDocument& doc, QWidget* parent = nullptr);

    void SetTarget(const DesignTarget& target);
    const DesignTarget& Target() const { return m_target; }
    TcxVerticalGrid& Grid() const { return *m_grid; }
    // The values read again from the layout (after an undo).
    void Refresh();

signals:
    // A row's button: the memo's text editor, the picture's file.
    void ButtonClicked(const QString& key);

private:
    void RowChanged(TcxEditorRow* row);

    DesignDocument& m_doc;
    TcxVerticalGrid* m_grid;
    DesignTarget m_target;
    QList<DesignProperty> m_properties;
    bool m_filling = false;
};

} // namespace zd
