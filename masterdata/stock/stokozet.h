#pragma once

#include "framework/forms/minilistform.h"

class QMenu;

namespace zd {

class TBaseTable;

// "Stok Kartları (Özet)": every live card of every type with its totals in base units, its
// main unit, first prices and barcode. Cards are edited with the stock card editor; one
// with movements is never deleted.
class TstokOzetFrm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TstokOzetFrm(QWidget* parent = nullptr);

    void DeleteRecord() override;

    QMenu* hareketlerMenu;

protected:
    void FormShow() override;
    // Posted after the window shows and after the main window's commands: the rows again.
    void WMRestorePosition(int tag) override;
};

// The sub-menus "Faturalar" and "Stok Kartları" of the main window's command groups, added
// once to the menu "Hareketler" of both stock lists.
void AddStokHareketMenus(QMenu& menu);

// The summary's statement in the dialect of the builder.
QString StokOzetSQL(const TBaseTable& d);

}  // namespace zd
