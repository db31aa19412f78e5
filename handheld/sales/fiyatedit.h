#pragma once

#include "handheld/core/sayiedit.h"

#include <functional>
#include <optional>

namespace zd {

// The price field of the line dialog: a number field that also takes "*" as its first
// character; left with a star text, the code after the star chooses a price list.
class CFiyatEdit : public CSayiEdit {
    Q_OBJECT
public:
    using YildizKodu = std::function<std::optional<double>(const QString& kod)>;

    explicit CFiyatEdit(QWidget* parent = nullptr) : CSayiEdit(parent) {}
    // Gives the price of the list the code chooses, or none to leave the text as typed.
    void SetYildizKodu(YildizKodu yildizKodu) { m_yildizKodu = std::move(yildizKodu); }

protected:
    bool IsCharAllowed(QChar c, int selectionStart) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    YildizKodu m_yildizKodu;
};

} // namespace zd
