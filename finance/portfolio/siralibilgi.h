#pragma once

#include "finance/portfolio/portfoydialog.h"

class QRadioButton;
class QSpinBox;

namespace zd {

// "Sıralı Evrak Bilgileri": the series of the cheque or bond being entered. The amount of
// each document and the total follow each other by plain division and multiplication.
class TSiraliBilgi : public TportfoyDialog {
    Q_OBJECT
public:
    explicit TSiraliBilgi(QWidget* parent = nullptr);

    void SetEvrak(const TSiraliEvrak& evrak);
    TSiraliEvrak GetEvrak() const;

    QDateEdit* BaslamaVade;
    TcxCalcEdit* Tutar;
    TcxCalcEdit* ToplamTutar;
    QComboBox* ParaBirimi;
    QSpinBox* VadeAralik;
    QRadioButton* GunRadio;
    QRadioButton* ayRadio;
    QSpinBox* evrakSayisi;

protected:
    void FormShow() override;

private:
    void TutarEdited();
    void ToplamEdited();
    void SayiChanged();

    TSiraliEvrak FEvrak;
    double FTutar = 0;
    double FToplam = 0;
};

// The series dialog on the record; true on OK, and then the record holds what was entered.
bool ShowSiraliBilgi(TSiraliEvrak& evrak);

}  // namespace zd
