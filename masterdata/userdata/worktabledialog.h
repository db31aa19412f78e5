#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;
class TcxGrid;

// A dialog that edits the rows of a work table of its own in an appendable grid, where
// Enter moves on cell by cell; the work table is dropped when the dialog closes.
class TworkTableDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TworkTableDialog(QWidget* parent = nullptr);
    ~TworkTableDialog() override;

    TQuery* alanQ;
    TcxGrid* alanGrid;

    // The work table as statements name it; empty before it is made.
    const QString& WorkTable() const { return m_workTable; }

protected:
    void done(int result) override;
    // The work table of that name was made; statements name it so.
    void SetWorkTable(const QString& name, const QString& qualifiedName);

private:
    void DropWorkTable();

    QString m_workName;
    QString m_workTable;
};

}  // namespace zd
