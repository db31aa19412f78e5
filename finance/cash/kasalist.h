#pragma once

#include "framework/forms/minilistform.h"

namespace zd {

// "Kasa Tanımları": the live cash boxes; a delete marks the box deleted, its movements stay.
class TkasaListForm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TkasaListForm(QWidget* parent = nullptr);

    bool DeleteRecordData(const QVariant& keyValue) override;
};

// "Kasa İşlem Tanımları": the live kinds of manual movements, under the module its opener
// passes; a delete marks the kind deleted.
class TkasaIslemleriList : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TkasaIslemleriList(QWidget* parent = nullptr);

    bool DeleteRecordData(const QVariant& keyValue) override;
};

}  // namespace zd
