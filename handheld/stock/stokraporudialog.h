#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

#include <QList>
#include <QStringList>

class QPushButton;

namespace zd {

class CListeDeposu;
class CListeKontrol;

// A list of the vehicle's stock with "Yazdır", which asks for the printer port and prints the
// list's texts on it, and "Kapat".
class CStokRaporuDialog : public CHandheldDialog {
    Q_OBJECT
public:
    using CYazdirma = void (*)(const CListeDeposu& liste, CYaziciPort& yazici, CYaziciSayfa& sayfa);

    CListeKontrol* Liste() const { return m_liste; }
    CYaziciPort& Yazici() { return m_yazici; }

    // Nothing happens when the port dialog is not confirmed or its port is left empty; a port
    // that does not open is reported by the port and the page is still composed.
    void Yazdir();

protected:
    CStokRaporuDialog(int templateId, const QString& caption, int listeId, int yazdirId, CYazdirma yazdirma,
                      QWidget* parent);

    // The buttons in the order they stand under the list.
    void AddButtons(const QList<QPushButton*>& buttons);
    QPushButton* KapatButton() const { return m_kapat; }
    QPushButton* YazdirButton() const { return m_yazdir; }

    // Appends the rows; when they cannot be read the layer has told the user and the list stays empty.
    void Doldur(QList<QStringList> (*satirlar)());

private:
    CListeKontrol* m_liste;
    QPushButton* m_kapat;
    QPushButton* m_yazdir;
    CYazdirma m_yazdirma;
    CYaziciPort m_yazici;
    CYaziciSayfa m_sayfa;
};

} // namespace zd
