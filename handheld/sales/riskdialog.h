#pragma once

#include "handheld/core/handhelddialog.h"

class QLabel;

namespace zd {

class CRenkliEtiket;

// "Risk Bilgileri": the customer's limits, open account, cheque and bond risks and the credit
// still available; shows only.
class CRiskDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10049;
    static constexpr int kIdMusteri = 10220;
    static constexpr int kIdKrediLimiti = 10223;
    static constexpr int kIdAcikHesap = 10205;
    static constexpr int kIdCekRiski = 10230;
    static constexpr int kIdSenetRiski = 10233;
    static constexpr int kIdKullanilabilir = 10226;

    explicit CRiskDialog(QWidget* parent = nullptr);

    QString m_musteriDBIND;
    QString m_musteriTablosu = QStringLiteral("TumMusteriler"); // "Musteri" or "TumMusteriler"

protected:
    void OnInitDialog() override;

private:
    CRenkliEtiket* m_musteri;
    QLabel* m_krediLimiti;
    QLabel* m_acikHesap;
    QLabel* m_cekRiski;
    QLabel* m_senetRiski;
    CRenkliEtiket* m_kullanilabilir;
};

} // namespace zd
