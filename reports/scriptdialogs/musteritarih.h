#pragma once

#include "reports/scriptdialogs/daterangepick.h"

namespace zd {

// Asks for one current account and a date range before a report runs.
class TmusteriTarihFrm : public TDateRangePickDialog {
    Q_OBJECT
public:
    explicit TmusteriTarihFrm(QWidget* parent = nullptr);
    int MusteriID() const { return PickedID(); }
    // The account picker.
    void stokEditPropertiesButtonClick() override;
};

// True when the user confirmed with an account; only then are the outputs written.
bool ReadMusteriTarih(int& musteriID, QDate& Tarih1, QDate& Tarih2);

}  // namespace zd
