#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/sales/tahsilatmakbuzu.h"

class QLineEdit;

namespace zd {

// "Yazdır": the receipt of a saved collection, printed on the port of the field at every press.
class CTahsilatYazdirDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10020;
    static constexpr int kIdPort = 10184;
    static constexpr int kIdYazdir = 10275;

    CTahsilatYazdirDialog(int tahsilatId, QWidget* parent = nullptr);

    void OnYazdir();

protected:
    void OnInitDialog() override;

private:
    QLineEdit* m_port;
    int m_tahsilatId;
    CTahsilatDizayni m_dizayn;
    CYaziciSayfa m_sayfa;
    CYaziciPort m_yazici;
};

} // namespace zd
