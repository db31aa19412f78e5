#pragma once

#include "reports/scriptdialogs/daterangepick.h"

namespace zd {

// A stock and a date range for a stock report.
class TstokRaporBilgiFrm : public TDateRangePickDialog {
    Q_OBJECT
public:
    explicit TstokRaporBilgiFrm(QWidget* parent = nullptr);
    int StokID() const { return PickedID(); }
    // The stock picker, adding a stock allowed.
    void stokEditPropertiesButtonClick() override;
};

// True only on OK with a stock: its KARTNO and the two dates.
bool InputStokDateRange(int& stokKartNo, QDate& start, QDate& end);

}  // namespace zd
