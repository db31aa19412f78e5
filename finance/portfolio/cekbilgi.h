#pragma once

#include "finance/portfolio/siradialog.h"
#include "framework/operations/selectrecords.h"

class QLineEdit;

namespace zd {

// "Çek Bilgileri": one cheque. A received cheque names its bank as free text; an own
// cheque is drawn on one of the company's bank cards, which gives branch and account.
class TcekBilgi : public TsiraEvrakDialog {
    Q_OBJECT
public:
    explicit TcekBilgi(QWidget* parent = nullptr);

    void Setcek(const TCekBilgisi& cek);
    const TCekBilgisi& Cek() const { return FCek; }

    QComboBox* Banka;
    QComboBox* bankaLCB;
    QLineEdit* Sube;
    QLineEdit* Hesap;
    QLabel* cekSayisi;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    void AmountChanged() override;

private:
    void BankaCardChosen();

    TCekBilgisi FCek;
};

// A stored cheque by row ID, read-only.
void ShowCekBilgi(int id, bool sahsi);
// The cheque dialog on the record; on OK the record and the series hold what was entered.
bool EditCekBilgi(TCekBilgisi& cek, TSiraliEvrak& evraklar, bool showSira);

}  // namespace zd
