#pragma once

#include "handheld/core/handhelddialog.h"

class QComboBox;

namespace zd {

class CSayiEdit;

// The currencies a document or collection may be entered in, as they are handed on.
void FillBelgeDovizleri(QComboBox* liste);
// Refuses (with a message) a rate of 0 or less: it would turn the prices of that currency into
// 0 lira and the document's total into a division by zero.
bool CheckKurlar(double dolarKuru, double euroKuru, QWidget* parent);

// "Belge Özellikleri": the currency and the two rates of a new document or collection; the
// day's rates are only shown, never written back.
class CBelgeOzellikleri : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10043;
    static constexpr int kIdParaBirimi = 10173;
    static constexpr int kIdDolar = 10169;
    static constexpr int kIdEuro = 10171;

    explicit CBelgeOzellikleri(QWidget* parent = nullptr);

    QString m_doviz = QStringLiteral("TL");
    double m_dolarKuru = 1.0;
    double m_euroKuru = 1.0;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QComboBox* m_paraBirimi;
    CSayiEdit* m_dolar;
    CSayiEdit* m_euro;
};

} // namespace zd
