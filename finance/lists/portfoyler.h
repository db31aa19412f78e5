#pragma once

#include "finance/lists/portfoylist.h"

namespace zd {

// The portfolio: received cheques, bonds and card documents still held, or the open
// instalments or bank receipts, by FPortfoyType.
class TportfoylerFrm : public TportfoyListBase {
    Q_OBJECT
public:
    explicit TportfoylerFrm(QWidget* parent = nullptr);
    ~TportfoylerFrm() override;

protected:
    void FormShow() override;
};

}  // namespace zd
