#pragma once

#include "masterdata/personnel/personeledit.h"

class QComboBox;
class QListWidget;

namespace zd {

// "Plasiyer Kart Detayları": a personnel card of type 1 with the settings of the salesman's
// handheld on the "Yetkiler" tab. The personnel card's duty, department, salary and login
// fields are hidden; its trainings and items are neither loaded nor saved.
class TplasiyerEditFrm : public TpersonelEditFrm {
    Q_OBJECT
public:
    // The items of the SILME check list, bit 0 first.
    static const QStringList& SilmeItems();
    // The customer orders the device offers, in their order.
    static const QStringList& MusteriSiralamaItems();

    explicit TplasiyerEditFrm(QWidget* parent = nullptr);
    ~TplasiyerEditFrm() override;

    void LoadRecord() override;
    void SaveRecord() override;

    // The price group stored for the chosen "n. Fiat" item; 1 when none is chosen.
    int FiatGrubu() const;
    int SilmeMask() const;

    TQuery* kasaQ;
    QComboBox* fiatCB;
    QComboBox* prnCombo;
    QListWidget* evrakSilLB;
    QWidget* yetkilerPage;

private:
    void BuildYetkilerPage();
    void HideWithLabel(QWidget* control);
};

}  // namespace zd
