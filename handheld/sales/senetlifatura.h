#pragma once

#include "handheld/core/handhelddialog.h"

class QDateEdit;

namespace zd {

class CSayiEdit;

// "Senetli Fatura Bilgileri": the amount and due date of the promissory note printed with an
// invoice; the caller sets the members, and reads the amount and date text after OK.
class CSenetliFatura : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10054;
    static constexpr int kIdTutar = 10120;
    static constexpr int kIdVade = 10246;

    explicit CSenetliFatura(QWidget* parent = nullptr);

    int m_opsiyonGun = 0;
    double m_tutar = 0.0;
    QString m_tarih; // in: the invoice date; out: the due date, "dd-MM-yyyy"

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CSayiEdit* m_tutarEdit;
    QDateEdit* m_vade;
};

} // namespace zd
