#pragma once

#include "framework/forms/minilistform.h"

namespace zd {

struct SmallCardKind;

// The list of one small card type; its records open the type's editor, a delete runs the
// type's statement.
class TsmallCardListForm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TsmallCardListForm(const SmallCardKind& kind, QWidget* parent = nullptr);

    const SmallCardKind& Kind() const { return m_kind; }
    bool DeleteRecordData(const QVariant& keyValue) override;

private:
    const SmallCardKind& m_kind;
};

}  // namespace zd
