/*
 * Declares the card payment window and the two functions that open it for viewing or editing.
 */
#pragma once

#include "finance/portfolio/portfoydialog.h"
#include "framework/operations/selectrecords.h"

class QLineEdit;
class QSpinBox;

namespace zd {

// "VİSA Bilgileri": one card payment, collected by one of the company's bank cards.
class TVISABilgi : public TportfoyDialog {
    Q_OBJECT
public:
    explicit TVISABilgi(QWidget* parent = nullptr);

    void SetVISA(const TVISABilgisi& visa);
    // Carries the user's changes only after cmdOKExecute has run; before that it is the record
    // SetVISA took.
    const TVISABilgisi& VISA() const { return FVISA; }

    QComboBox* banka;
    QComboBox* KartAdi;
    QLineEdit* KartNo;
    QDateEdit* SonKullanma;
    QLineEdit* BelgeNo;
    QDateEdit* IslemTarihi;
    QLineEdit* OnayKodu;
    TcxCalcEdit* Tutar;
    QSpinBox* TaksitSayisi;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    TVISABilgisi FVISA;
    // The amount behind Tutar, which cmdOKExecute stores.
    double FTutar = 0;
};

void ShowVISABilgi(int id, bool sahsi);
bool EditVISABilgi(TVISABilgisi& visa);

}  // namespace zd
