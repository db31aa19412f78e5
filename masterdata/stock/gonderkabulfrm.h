#pragma once

#include "framework/forms/miniform.h"

#include <memory>

class QDateEdit;
class QPushButton;

namespace zd {

class TFormWorkTable;
class TQuery;

// A day's warehouse transfers against their acceptances, per stock, warehouse pair and
// people; "Analiz" reads the chosen day.
class TdepoGonderKabulAnalizFrm : public TminiForm {
    Q_OBJECT
public:
    explicit TdepoGonderKabulAnalizFrm(QWidget* parent = nullptr);
    ~TdepoGonderKabulAnalizFrm() override;

    // False (after the box) when the day could not be read.
    bool AnalizClick();

    QDateEdit* tarih;
    QPushButton* analizBtn;
    QPushButton* kapatBtn;
    TQuery* aQ;
    TcxGrid* cxGrid1;

private:
    std::unique_ptr<TFormWorkTable> FHareketler;
};

}  // namespace zd
