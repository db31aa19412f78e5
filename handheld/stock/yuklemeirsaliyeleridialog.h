#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

class CListeKontrol;

// "Yükleme İrsaliyeleri": the saved load notes by warehouse and date; "Yazdır" prints the
// selected one on the printer of the settings.
class CYuklemeIrsaliyeleri : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 108;
    static constexpr int kIdListe = 1020;
    static constexpr int kIdYazdir = 1019;

    explicit CYuklemeIrsaliyeleri(QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    CYaziciPort& Yazici() { return m_yazici; }

    // Nothing without a selected note.
    void Yazdir();

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
