#pragma once

#include "masterdata/userdata/worktabledialog.h"

namespace zd {

// The extra fields of one module: number, name and caption of each, edited in a work
// table and written back on OK in one transaction.
class TkullaniciAlanlarFrm : public TworkTableDialog {
    Q_OBJECT
public:
    explicit TkullaniciAlanlarFrm(QWidget* parent = nullptr);

    int FModulID = -1;
    QString FTableName;  // the definitions table

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void LoadDefinitions();
    bool SaveDefinitions();
};

// Nothing for a negative module.
void ShowKullaniciAlanlari(int ModulID);

}  // namespace zd
