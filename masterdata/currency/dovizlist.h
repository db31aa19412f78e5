#pragma once

#include "framework/forms/minilistform.h"

namespace zd {

// "Dövizler": the live currency cards; a delete only marks the card deleted.
class TdovizForm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TdovizForm(QWidget* parent = nullptr);

protected:
    bool DeleteRecordData(const QVariant& keyValue) override;
};

}  // namespace zd
