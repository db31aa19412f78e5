#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/output/faaliyetler.h"

namespace zd {

class CListeKontrol;

// "Günlük Faaliyetler": every document and collection of the chosen days, one row each with
// its amount under its kind; "Yazdır" prints the same days.
class CFaaliyetDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10032;
    static constexpr int kIdStatic = 10147;
    static constexpr int kIdListe = 10151;
    static constexpr int kIdYazdir = 10275;

    CFaaliyetDialog(const QDateTime& ilk, const QDateTime& son, QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    const CTarihAraligi& Aralik() const { return m_aralik; }

    // Runs "Faaliyet Yazdır" for the days of the list.
    void Yazdir();

protected:
    void OnInitDialog() override;

private:
    CListeKontrol* m_liste;
    CTarihAraligi m_aralik;
};

} // namespace zd
