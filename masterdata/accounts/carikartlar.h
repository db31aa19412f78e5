#pragma once

#include "framework/lists/baselistform.h"
#include "masterdata/accounts/carikartlarsql.h"

class QMenu;
class QPushButton;

namespace zd {

class TcxEditorRow;

// "Cari Kartlar": the accounts of one kind with the selected one's details, its movements
// (as entered, in lira, by document currency and of its sub-accounts), its balances per
// currency, its pending and endorsed documents and, for subcontractors given work, the yarn
// they hold. Cards are edited with the card editor; the account's forms start from "Araçlar".
class TcariKartlarFrm : public TBaseListForm {
    Q_OBJECT
    Q_PROPERTY(int CardType READ CardType WRITE SetCardType)
public:
    enum Page {
        pgHesap, pgTLHesap, pgDoviz, pgAltHesap, pgTaksit, pgEvrak, pgCiro, pgTeklif, pgIplik
    };

    explicit TcariKartlarFrm(QWidget* parent = nullptr);

    int CardType() const { return FKartTipi; }
    void SetCardType(int cardType);
    TCariKarTip KartTipi() const { return FKartTipi; }
    QString GetFirmaTipleri() const { return CariKarTipListesi(FKartTipi); }
    QString GetEditDialogClass() const { return QStringLiteral("TcariKartEditDialog"); }

    QWidget* CreateEditDialog(const QString& formClass) override;
    void DeleteRecord() override;
    void ReFreshTables() override;
    void ActionList1Update() override;
    void ShowDetailDocument() override;
    TDataSet* GetDetailDataSet() override;
    TcxGrid* GetDetailGrid() override;

    // The commands of "Araçlar" and of the detail rows, on the selected card.
    void ShowHesapOzeti();
    void ShowCariStokIliskisi();
    void ShowFirmaKarlilik();
    void ShowHesapMutabakati();
    void ShowBankaOdemeTalimati();
    void ShowBabsFormu();
    void EvrakDetaylari();
    void RowButtonClicked(TcxEditorRow* row);

    // The header and status-bar text of the selected card: code, name, title and type.
    QString CardCaption() const;

    TcxGrid* cariGrid;
    TcxGrid* tlHesapGrid;
    TcxGrid* dovizHareketGrid;
    TcxGrid* dovizBakiyeGrid;
    TcxGrid* altHesapGrid;
    TcxGrid* taksitGrid;
    TcxGrid* evrakGrid;
    TcxGrid* ciroGrid;
    TcxGrid* teklifGrid;
    TcxGrid* birimGrid;
    TcxGrid* masrafGrid;
    TcxGrid* iplikGrid;
    TQuery* altHesapQ;
    TQuery* dovizBakiyeQ;
    TQuery* evrakQ;
    TQuery* ciroQ;
    TQuery* teklifQ;
    TQuery* birimQ;
    TQuery* masrafQ;
    TQuery* taksitQ;
    TQuery* fasoncuIplikQ;
    QMenu* araclarMenu = nullptr;
    QAction* cmdHesapOzeti;
    QAction* cmdCariStok;
    QAction* cmdFirmaKarlilik;
    QAction* cmdMutabakat;
    QAction* cmdBankaOdeme;
    QAction* cmdBabs;
    QAction* cmdEvrakDetaylari;
    QMenu* saklaMenu;

protected:
    void FormShow() override;

private:
    void BuildPages();
    void BuildMasterRows();
    void BuildQueries() override;
    void ApplyCardType();
    // The selected card's details, then everything that hangs on it.
    void OpenMaster();
    void OpenDetails();
    void ShowSelectedCard();
    void ExportPage(int kind);

    TCariKarTip FKartTipi = cktTumCariler;
    TcxEditorRow* bakiyeRow;
    TcxEditorRow* tlBakiyeRow;
};

// A balance as the detail rows show it: "0.00", "1.234,50 B" debit, "75,00 A" credit.
QString CariBakiyeText(double value);

}  // namespace zd
