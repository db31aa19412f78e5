#pragma once

#include "framework/forms/minidialog.h"

class QDateEdit;
class QLabel;

namespace zd {

// "Kur Güncelle": fetches and stores the rates of every day between two dates.
class TreadKurForm : public TminiDialog {
    Q_OBJECT
public:
    explicit TreadKurForm(QWidget* parent = nullptr);

    QDateEdit* ilkTarih;
    QDateEdit* sonTarih;
    QLabel* durumLabel;

    void ReadKurlar();

protected:
    void cmdOKExecute() override;
};

}  // namespace zd
