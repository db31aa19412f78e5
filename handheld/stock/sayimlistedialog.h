#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/stock/sayimsatiri.h"

#include <QList>

class QLabel;

namespace zd {

class CListeKontrol;

// A barcode voucher of the vehicle: the saved lines and the new readings as "Cinsi" and
// "Miktarı", the pieces read since opening, "Barkod Oku", optionally "Satır Sil", and a
// "Tamam" that saves the lines in one go.
class CSayimListeDialog : public CHandheldDialog {
    Q_OBJECT
public:
    struct Kimlikler {
        int templateId;
        int liste;
        int toplam;
        int barkodOku;
        int satirSil; // 0: the voucher has no "Satır Sil"
        const char* barkodOkuYazisi = "Barkod Oku";
        const char* satirSilYazisi = "Satır Sil";
    };

    CSayimListeDialog(const Kimlikler& kimlikler, const QString& caption, int okumaModu, CBirlestirme kural,
                      QWidget* parent);

    const QList<SayimSatiri>& Satirlar() const { return m_satirlar; }
    double ToplamParca() const { return m_toplamParca; }
    CListeKontrol* Liste() const { return m_liste; }

    void BarkodOku();
    void SatirSil();
    // Saves and closes; on a failure nothing is written and the lines stay on screen.
    void accept() override;

protected:
    // A row of controls above the list.
    void InsertAboveList(QWidget* widget);
    void OnInitDialog() override;
    virtual QList<SayimSatiri> LoadSatirlar() = 0;
    virtual void Kaydet(const QList<SayimSatiri>& satirlar) = 0;

private:
    void Add(const SayimSatiri& satir);
    void ShowToplam();

    int m_okumaModu;
    CBirlestirme m_kural;
    QList<SayimSatiri> m_satirlar; // one per list row, in order
    double m_toplamParca = 0.0;
    CListeKontrol* m_liste;
    QLabel* m_toplam;
};

} // namespace zd
