#pragma once

#include "handheld/core/handhelddialog.h"

namespace zd {

class CSayiEdit;

// "Günlük Döviz Kurları": the day's USD and EUR rates, written into the settings row on "Tamam".
class CKurlarDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10042;
    static constexpr int kIdDolar = 10169;
    static constexpr int kIdEuro = 10171;

    explicit CKurlarDialog(QWidget* parent = nullptr);

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CSayiEdit* m_dolar;
    CSayiEdit* m_euro;
};

} // namespace zd
