#pragma once

#include "handheld/core/porteditdialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

// "Faaliyet Özeti": the port dialog whose "Tamam" prints the day's summary on a page of
// 45 × 30 and leaves the dialog open for another copy; "İptal" closes it.
class CFaaliyetOzet : public CPortEditDialog {
    Q_OBJECT
public:
    explicit CFaaliyetOzet(QWidget* parent = nullptr);

    CYaziciPort& Yazici() { return m_yazici; }

protected:
    // Nothing is placed or sent while the port is empty.
    void OnOk() override;

private:
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
