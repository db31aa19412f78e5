#pragma once

#include "masterdata/userdata/worktabledialog.h"
#include "masterdata/userdata/usercolumns.h"

namespace zd {

// The columns of a card table's user table: added, renamed, retyped and deleted in a work
// table, and on OK the table created or altered in one transaction.
class TkullaniciTablofrm : public TworkTableDialog {
    Q_OBJECT
public:
    explicit TkullaniciTablofrm(QWidget* parent = nullptr);

    int FModulID = -1;
    QString FTableName;  // the card table T; its user table is T + "USERTABLE"
    QAction* cmdDelete;

    // Asks first; a column added in this dialog goes, a stored one is marked and leaves the grid.
    void DeleteColumn();
    // Every row of the work table, the deleted ones too.
    QList<TUserColumn> WorkColumns();

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void LoadColumns();
    bool SaveColumns();
    bool Run(Connection& conn, const QString& statement);
};

// Nothing for a negative module.
void ShowKullaniciTablolari(int ModulID, const QString& TableName);

}  // namespace zd
