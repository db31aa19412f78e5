#pragma once

#include "handheld/core/handhelddialog.h"

class QComboBox;

namespace zd {

class CSayiEdit;

// "Fatura Ödeme / İskontoları": payment days, the two sub-discounts (as amounts and as
// percentages of the base), the currency and rates of a document; taken back on "Tamam".
class COdemeIskontoDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10009;
    static constexpr int kIdOpsiyon = 10182;
    static constexpr int kIdIskonto1 = 10264;
    static constexpr int kIdYuzde1 = 10268;
    static constexpr int kIdIskonto2 = 10266;
    static constexpr int kIdYuzde2 = 10269;
    static constexpr int kIdParaBirimi = 10173;
    static constexpr int kIdDolar = 10169;
    static constexpr int kIdEuro = 10171;

    explicit COdemeIskontoDialog(QWidget* parent = nullptr);

    QString m_doviz = QStringLiteral("TL");
    int m_opsiyonGun = 0;
    double m_bazTutar = 0.0; // the total before the two sub-discounts
    double m_iskonto1 = 0.0;
    double m_iskonto2 = 0.0;
    double m_dolarKuru = 1.0;
    double m_euroKuru = 1.0;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Recalc();

    CSayiEdit* m_opsiyon;
    CSayiEdit* m_tutar1;
    CSayiEdit* m_yuzde1;
    CSayiEdit* m_tutar2;
    CSayiEdit* m_yuzde2;
    QComboBox* m_paraBirimi;
    CSayiEdit* m_dolar;
    CSayiEdit* m_euro;
};

} // namespace zd
