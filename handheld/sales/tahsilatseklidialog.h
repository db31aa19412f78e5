/*
 * Declares the dialog that asks for a payment kind and hands it back through Sekli() once
 * accepted.
 */
#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/sales/tahsilatsatiri.h"

namespace zd {

// "Tahsilat Şekli": cash, cheque, bond or, where the feature allows it, card.
class CTahsilatSekliDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10010;
    static constexpr int kIdNakit = 10180;
    static constexpr int kIdCek = 10183;
    static constexpr int kIdSenet = 10191;
    static constexpr int kIdVisa = 10197;
    // This and the next constant are the pair OnInitDialog passes to the feature check for the
    // card button.
    static constexpr int kVisaOzelligi = 14;
    static constexpr int kTahsilatBelgeTipi = 22;

    explicit CTahsilatSekliDialog(QWidget* parent = nullptr);
    // Stays at cash until accept() has run, so after a cancelled dialog it tells nothing about the
    // choice.
    TahsilatSekli Sekli() const { return m_sekli; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    TahsilatSekli m_sekli = kSekliNakit;
};

} // namespace zd
