#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>

class QDateEdit;
class QLabel;

namespace zd {

class TcxButtonEdit;

// Asks for one current account and a date range before a report runs. OK stays disabled
// until an account is chosen; the two dates are passed on as the user left them.
class TmusteriTarihFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TmusteriTarihFrm(QWidget* parent = nullptr);

    int MusteriID() const { return FMusteriID; }
    // The account picker; a cancelled pick keeps the earlier choice.
    void stokEditPropertiesButtonClick();

    QLabel* lblDate1;
    QDateEdit* date1;
    QLabel* lblDate2;
    QDateEdit* date2;
    QLabel* lblFirma;
    TcxButtonEdit* stokEdit;

private:
    int FMusteriID = -1;
};

// True when the user confirmed with an account; only then are the outputs written.
bool ReadMusteriTarih(int& musteriID, QDate& Tarih1, QDate& Tarih2);

}  // namespace zd
