#pragma once

#include "admin/openings/devirworkdialog.h"
#include "framework/operations/selectrecords.h"

namespace zd {

// The stock openings: per card, warehouse, unit, batch, colour and package the quantity
// and the unit price with its currency.
class TstokDevirFrm : public TdevirWorkDialog {
    Q_OBJECT
public:
    explicit TstokDevirFrm(QWidget* parent = nullptr);

    TQuery renkQ;
    TQuery ambalajQ;
    TQuery depoQ;

    // The picked card, unit and currency into the focused row, posted at once.
    void ApplyStok(const TSelectStok& stok);
    void ApplyBirim(int birimId, const QString& birimAdi, const TSelectStok& stok);
    void ApplyDoviz(const TSelectID& doviz);

    // "..." of "Stok Kodu" and "Cinsi", of "Birim Adı" and of "PB".
    void cmdStokSecExecute();
    void cmdBirimSecExecute();
    void cmdDovizSecExecute();

protected:
    void SaveWork() override;
    QString SaveFailedRemark() const override;

private:
    // Puts the focused row in edit, sets the values and posts them.
    void SetRow(const QList<std::pair<const char*, QVariant>>& values);
    void SetPrice(int pb, const QString& symbol, double price, QList<std::pair<const char*, QVariant>>& values);
};

}  // namespace zd
