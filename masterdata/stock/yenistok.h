#pragma once

#include "framework/forms/minidialog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zd {

class TQuery;
struct TYeniStok;

// A stock card with one unit made from a barcode a document line does not know; the
// local catalogue may fill it. OK writes both rows or, on failure, neither and stays open.
class TyeniStokFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TyeniStokFrm(QWidget* parent = nullptr);

    QString FBarkod;
    // Offers the catalogue's product of the barcode; run once the window is on screen.
    void CheckCatalogue();
    TYeniStok Values() const;

    QLineEdit* stokKodu;
    QLineEdit* cinsi;
    QLineEdit* Barkod;
    QDoubleSpinBox* KDV;
    QCheckBox* KDVDCB;
    QDoubleSpinBox* Fiyat1;
    QLineEdit* grup;
    QLineEdit* AltGrup;
    QLineEdit* birimAdi;
    QComboBox* kdvLB;
    TQuery* kdvQ;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void kdvLBChange();
};

// True when the card was added (the dialog closed with OK).
bool ShowYeniStok(const QString& barkod);

}  // namespace zd
