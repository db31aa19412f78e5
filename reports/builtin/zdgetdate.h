#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;

namespace zd {

class TQuery;

// A date range (or one date) with one employee of the live staff list. OK stays disabled
// while no employee is chosen.
class TzdGetDateForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TzdGetDateForm(QWidget* parent = nullptr);
    ~TzdGetDateForm() override;

    // Range: "Başlangıç Tarihi" and "Bitiş Tarihi"; single: "Tarih" with the second hidden.
    void SetDateRange(bool range);
    int PersonelKartNo() const;
    QString PersonelAdi() const;

    QLabel* lbl1;
    QDateEdit* date1;
    QLabel* lbl2;
    QDateEdit* date2;
    QLabel* lblPersonel;
    QComboBox* personelCB;

private:
    std::unique_ptr<TQuery> personelQ;
};

// True on OK: the two dates, the employee's KARTNO and name as listed.
bool InputPersonelDateRange(const QString& header, QDate& start, QDate& end, QString& personelAdi, int& personelKartNo);

}  // namespace zd
