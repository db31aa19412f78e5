#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>

class QDateEdit;
class QLabel;

namespace zd {

class TcxButtonEdit;

// A stock and a date range for a stock report. OK stays disabled until a stock is chosen.
class TstokRaporBilgiFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TstokRaporBilgiFrm(QWidget* parent = nullptr);

    int StokID() const { return FStokID; }
    // The stock picker (adding a stock allowed); a cancelled pick keeps the earlier choice.
    void stokEditPropertiesButtonClick();

    QLabel* lblDate1;
    QDateEdit* date1;
    QLabel* lblDate2;
    QDateEdit* date2;
    QLabel* lblStok;
    TcxButtonEdit* stokEdit;

private:
    int FStokID = 0;
};

// True only on OK with a stock: its KARTNO and the two dates.
bool InputStokDateRange(int& stokKartNo, QDate& start, QDate& end);

}  // namespace zd
