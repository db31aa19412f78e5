#pragma once

#include "admin/openings/periodgriddialog.h"
#include "platform/db/query.h"

namespace zd {

// The openings of one module straight on TBLDEVIR: every posted row is stored at once and
// a new row belongs to the module. One button, "Kapat".
class TdevirTableDialog : public TperiodGridDialog {
    Q_OBJECT
public:
    TQuery devirQ;
    TQuery listQ;

protected:
    TdevirTableDialog(QWidget* parent, int modul, const QString& selectText);
};

// The opening amounts of the bank accounts (module 3).
class TbankaDevirFrm : public TdevirTableDialog {
    Q_OBJECT
public:
    explicit TbankaDevirFrm(QWidget* parent = nullptr);
};

// The opening amounts of the cash boxes (module 35), each in a currency.
class TkasaDevirFrm : public TdevirTableDialog {
    Q_OBJECT
public:
    explicit TkasaDevirFrm(QWidget* parent = nullptr);

    TQuery dovizQ;
};

}  // namespace zd
