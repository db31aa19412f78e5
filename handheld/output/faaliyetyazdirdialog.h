#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/faaliyetler.h"

class QLineEdit;

namespace zd {

// "Faaliyet Yazdır": the activities of the days on an 80-column table with the totals per
// kind, as often as the salesman presses "Yazdır". The port stays open until the dialog goes.
class CFaaliyetYazdirDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10033;
    static constexpr int kIdPort = 10184;
    static constexpr int kIdYazdir = 10275;

    CFaaliyetYazdirDialog(const CTarihAraligi& aralik, QWidget* parent = nullptr);

    const QString& Personel() const { return m_personel; }
    CYaziciPort& Yazici() { return m_yazici; }

    // Nothing is placed or sent while the port field is empty; with a printer type other than
    // 0 only the heading goes to the port (which sends nothing without a printer).
    void Yazdir();

protected:
    void OnInitDialog() override;

private:
    QLineEdit* m_port;
    CTarihAraligi m_aralik;
    QString m_personel;
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
