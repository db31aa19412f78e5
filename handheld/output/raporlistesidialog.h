#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/raporyazdirma.h"

#include <functional>

class QPushButton;

namespace zd {

class CListeKontrol;

// The report dialogs without a list: the labelled fields over a row of buttons.
void AlanlarVeDugmeler(QWidget* dialog, const QList<std::pair<QString, QWidget*>>& alanlar,
                       const QList<QPushButton*>& dugmeler);

// Appends the rows to the list; when they cannot be read the layer has told the user and the
// list stays empty: false then.
bool RaporListesiniDoldur(CListeKontrol& liste, const std::function<QList<QStringList>()>& satirlar);

// A report list with its totals, filled when the dialog opens, and "Yazdır", which asks for
// the printer port and prints the heading and the list's page of 66 × 80 on it, and "Kapat".
class CRaporListesiDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kIdYazdir = 10275;

    CListeKontrol* Liste() const { return m_liste; }
    const QList<double>& Toplamlar() const { return m_toplamlar; }

    // Nothing happens when the port dialog is not confirmed or its port is left empty; a port
    // that does not open is reported by the port, then the print as incomplete.
    void Yazdir();

protected:
    CRaporListesiDialog(int templateId, const QString& caption, int listeId, QWidget* parent);

    // The list over `alt` (when given) over "Yazdır" and "Kapat".
    void Yerlestir(QWidget* alt = nullptr);
    // Fills the list from the rows under a wait cursor; a database error has been shown by the
    // layer and leaves the list empty. False then.
    bool Doldur(const std::function<CRaporSonucu()>& satirlar);

    virtual CListeSayfasi Sayfa() const = 0;

private:
    CListeKontrol* m_liste;
    QPushButton* m_yazdir;
    QPushButton* m_kapat;
    QList<double> m_toplamlar;
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
