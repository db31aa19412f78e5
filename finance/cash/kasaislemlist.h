#pragma once

#include "finance/cash/kasasql.h"
#include "framework/lists/baselistform.h"

namespace zd {

class TcxEditorRow;
class TcxGrid;
class TcxVerticalGrid;

// "Kasa İşlemleri", the cash book: for one day, optionally one cash box, currency and kind
// of money, what the boxes held before the day ("Devir"), what moved on the day ("Bugün")
// and what they hold ("Kasa Toplamı"), the money per kind and currency up to the day and
// every movement of the day. Movements open in their own editors; only manual movements
// are deleted here.
class TkasaIslemListFrm : public TBaseListForm {
    Q_OBJECT
public:
    explicit TkasaIslemListFrm(QWidget* parent = nullptr);

    void ShowDetailDocument() override;
    void CancelDetailDocument() override;
    bool DeleteRecordData(const QVariant& keyValue) override;
    void ReFreshTables() override { RefreshKasaHareketleri(); }
    void ActionList1Update() override;

    // The filter the rows hold; the date is invalid while "Tarih" is empty.
    TKasaFiltre Filtre() const;
    void SetTarih(const QDate& tarih);
    void RefreshKasaHareketleri();
    // 1: the day typed in the date dialog; 2: one of the days movements have.
    void TarihButtonClick(int button);
    void OnKasaDate(int days);
    // 0 the cash boxes, 1 the kinds of movements, 2 a new movement.
    void OnKasa(int tag);

    TcxVerticalGrid* cxVerticalGrid1;
    TcxEditorRow* kasaRow;
    TcxEditorRow* tarihRow;
    TcxEditorRow* pbRow;
    TcxEditorRow* islemRow;
    TcxEditorRow* devredenRow;
    TcxEditorRow* bugunRow;
    TcxEditorRow* toplamRow;
    TcxGrid* toplamGrid;
    TQuery* toplamQ;
    TQuery* kasaQ;
    TQuery* pbQ;
    QAction* cmdKasaTanimlari;
    QAction* cmdKasaIslemleri;
    QAction* cmdYeniKasaIslemi;
    QAction* cmdPrevDate;
    QAction* cmdNextDate;
    QAction* cmdTarihGir;
    QAction* cmdTarihSec;

protected:
    void FormShow() override;

private:
    void BuildFilterRows();
    void OpenLists();
    // The key of the list row whose text the row shows; the "all" value when none.
    static int KeyOfRow(const TcxEditorRow* row, const QList<int>& keys, int all);
    void FilterValueChanged(TcxEditorRow* row);

    QList<int> FKasaKeys;
    QList<int> FPbKeys;
    bool FShown = false;
};

}  // namespace zd
