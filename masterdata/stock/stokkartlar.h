#pragma once

#include "framework/lists/baselistform.h"

class QMenu;

namespace zd {

class TBaseTable;
class TcxEditorRow;

// "Stok Kartları": the live cards of the trading types with the selected one's details, its
// stock in main units and its movements with the running quantity. Cards are edited with
// the stock card editor; one with movements is never deleted.
class TstokKartlariFrm : public TBaseListForm {
    Q_OBJECT
public:
    explicit TstokKartlariFrm(QWidget* parent = nullptr);

    void DeleteRecord() override;
    void ReFreshTables() override;
    void ActionList1Update() override;

    // The commands of "Araçlar" on the selected card.
    void ShowDepoEnvanter();
    void ShowFiatAnaliz();
    void ShowStokCariIliskisi();

    TcxGrid* stokGrid;
    QMenu* araclarMenu = nullptr;
    QMenu* hareketlerMenu = nullptr;
    QAction* cmdDepoEnvanter;
    QAction* cmdFiatAnaliz;
    QAction* cmdStokCariIliskisi;

protected:
    void FormShow() override;

private:
    void BuildMasterRows();
    void BuildQueries() override;
    void OpenMaster();
    void OpenMovements();
    void ShowSelectedCard();

    TcxEditorRow* depoRow = nullptr;
};

// The statements of the list in the dialect of the builder.
QString StokKartlariListSQL();
QString StokKartDetaySQL(const TBaseTable& d);

}  // namespace zd
