#pragma once

#include "finance/lists/portfoylist.h"

namespace zd {

// The company's own cheques, bonds and card payments still outstanding, by FPortfoyType,
// with the bank each is drawn on.
class TsahsiEvraklarFrm : public TportfoyListBase {
    Q_OBJECT
public:
    explicit TsahsiEvraklarFrm(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace zd
