#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

class CListeKontrol;

// "Yükleme Raporu": per stock what is left, loaded and sold, printable with totals.
class CYuklemeRaporu : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10051;
    static constexpr int kIdListe = 10225;
    static constexpr int kIdYazdir = 10083;

    explicit CYuklemeRaporu(QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    CYaziciPort& Yazici() { return m_yazici; }

    void Yazdir();

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
