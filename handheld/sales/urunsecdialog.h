#pragma once

#include "handheld/core/handhelddialog.h"

#include <QString>

class QLineEdit;

namespace zd {

class CListeKontrol;

// The product the search gives back, with the customer's protocol values where there are.
struct CUrunSecimi {
    int stokId = -1;
    int stokDBIND = -1;
    QString birimi;
    QString stokKodu;
    QString cinsi;
    double kdv = 0.0;
    double fiyat = 0.0;
    double iskonto1 = 0.0;
    double iskonto2 = 0.0;
    double iskonto3 = 0.0;
    double iskonto4 = 0.0; // a whole number
    int opsiyonGun = 0;
};

// "Ürün Detayı": lists the products whose code, else name, else one of the special codes
// begins with the typed text, with the customer's protocol price, and takes the chosen one.
class CUrunSecDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10006;
    static constexpr int kIdStokKodu = 10113;
    static constexpr int kIdCinsi = 10103;
    static constexpr int kIdOzelKod = 10279;
    static constexpr int kIdListele = 10091;
    static constexpr int kIdListe = 10116;

    explicit CUrunSecDialog(QWidget* parent = nullptr);

    void SetKupon(int kupon) { m_kupon = kupon; }
    void SetFaturaTipi(int faturaTipi) { m_faturaTipi = faturaTipi; }
    void SetMusteriDBIND(const QString& musteriDBIND) { m_musteriDBIND = musteriDBIND; }
    // Code and name always; the rest only when the product's row was found.
    const CUrunSecimi& Secim() const { return m_secim; }
    CListeKontrol* Liste() const { return m_liste; }

    void Listele();
    // Takes the first selected row; closes with OK whether or not its product was read.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QString Table() const;

    int m_kupon = 0;
    int m_faturaTipi = 0;
    QString m_musteriDBIND;
    CUrunSecimi m_secim;
    QLineEdit* m_stokKodu;
    QLineEdit* m_cinsi;
    QLineEdit* m_ozelKod;
    CListeKontrol* m_liste;
};

} // namespace zd
