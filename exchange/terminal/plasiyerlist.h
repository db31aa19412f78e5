#pragma once

#include "masterdata/personnel/personellist.h"

namespace zd {

// "Plasiyer Tanımları": the personnel list over the salesmen only, edited with the salesman
// card.
class TplasiyerlerFrm : public TpersonelListFrm {
    Q_OBJECT
public:
    explicit TplasiyerlerFrm(QWidget* parent = nullptr);
};

}  // namespace zd
