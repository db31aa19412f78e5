#pragma once

#include "handheld/core/handhelddialog.h"

class QLineEdit;

namespace zd {

// "Özel Kodlar": the document's two special codes, taken back only on "Tamam".
class COzelKodlarDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10019;
    static constexpr int kIdOzelKod1 = 10186;
    static constexpr int kIdOzelKod2 = 10193;

    explicit COzelKodlarDialog(QWidget* parent = nullptr);

    QString m_ozelKod1;
    QString m_ozelKod2;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QLineEdit* m_kod1;
    QLineEdit* m_kod2;
};

} // namespace zd
