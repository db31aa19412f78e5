#pragma once

#include "framework/forms/minidialog.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QVBoxLayout;

namespace zd {

// Which list of line kinds the chooser offers.
enum TEvrakTipi {
    etGiris, etCikis, etGirisIade, etCikisIade, etGirisTahsil, etCikisTahsil, etTakas, etZimmet,
    etBankaTahsil, etBankaOdeme, etKumasDokumaGiris, etKumasBoyamaGiris, etKumasBoyamaCikis, etKarmaFatura
};

// The options of a list, position 0 first; none for a value outside the table.
QStringList EvrakTipiOptions(int evrakTipi);
// The fabric documents' lists offer stock kinds rather than payment kinds.
bool IsStokTipiList(int evrakTipi);

// "Belge Tipi": the caller names the list, shows the dialog and on OK reads the chosen
// position (EvrakTipiRB's item index).
class TbelgeTipi : public TminiDialog {
    Q_OBJECT
public:
    explicit TbelgeTipi(QWidget* parent = nullptr);

    TEvrakTipi EvrakTipi() const { return FEvrakTipi; }
    void SetEvrakTipi(TEvrakTipi evrakTipi) { FEvrakTipi = evrakTipi; }
    // The checked option's position; -1 when the list is empty.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QStringList Items() const;

    QGroupBox* EvrakTipiRB;
    QAction* cmdCancel;

protected:
    void FormShow() override;

private:
    void FillOptions();

    TEvrakTipi FEvrakTipi = etGiris;
    QButtonGroup* FButtons;
    QVBoxLayout* FOptionsLayout;
};

// Shows the chooser for the list; the chosen position, -1 when cancelled or empty.
int ChooseEvrakTipi(TEvrakTipi evrakTipi);

}  // namespace zd
