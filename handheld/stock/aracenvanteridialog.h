#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

class CListeKontrol;

// "Araç Envanteri": what the vehicle carries, left, loaded and sold per stock, printable on
// the serial printer.
class CAracEnvanteriDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10012;
    static constexpr int kIdListe = 10280;
    static constexpr int kIdYazdir = 10270;

    explicit CAracEnvanteriDialog(QWidget* parent = nullptr);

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
