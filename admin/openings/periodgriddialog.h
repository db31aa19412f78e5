#pragma once

#include "framework/forms/minidialog.h"
#include "platform/ui/gridmodel.h"

class QVBoxLayout;

namespace zd {

class Connection;
class TQuery;
class TcxGrid;

// A dialog of the administration tools that works on the period database the data
// module's connection stands on, with a grid filling its client area under whatever the
// window puts above it.
class TperiodGridDialog : public TminiDialog {
    Q_OBJECT
public:
    TcxGrid* cxGrid1;

    // The data module's connection; raises without a data module.
    Connection& Conn() const;

protected:
    explicit TperiodGridDialog(QWidget* parent);
    // Opens a list dataset on the period connection.
    void OpenList(TQuery& list, const QString& sql);
    // Appends a bound column to the grid's view; the reference lasts until the next one.
    GridColumn& AddGridColumn(const char* field, const char* caption, int width);
    // The client area's layout, the grid last in it.
    QVBoxLayout* ClientLayout() const { return m_layout; }

private:
    QVBoxLayout* m_layout;
};

}  // namespace zd
