#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/listekontrol.h"
#include "handheld/sales/topluurunekleme.h"

class QLineEdit;

namespace zd {

// The bulk add's list: only the quantity column is typed into.
class CGirisListesi : public CListeKontrol {
    Q_OBJECT
public:
    using CListeKontrol::CListeKontrol;
    bool EditCell(int row, int column) override;
};

// Dialog 10037 "Toplu Ürün Ekle": products listed by code or name with the vehicle's stock and
// the customer's price; the quantities typed into the list become lines with "Ekle", which
// "Kapat" hands to the document and "İptal" drops.
class CUrunEkleDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10037;
    static constexpr int kIdStokKodu = 10160;
    static constexpr int kIdStokKoduListele = 10163;
    static constexpr int kIdCinsi = 10162;
    static constexpr int kIdCinsiListele = 10165;
    static constexpr int kIdListe = 10145;
    static constexpr int kIdEkle = 10265;

    explicit CUrunEkleDialog(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs: the document first, then what it already holds.
    void SetBelge(int faturaTipi, const QString& musteriDBIND, const QString& musteriIskonto);
    void AddBelgeMiktari(const QString& stokKodu, double toplamAdet);
    const CUrunSatirDizisi& YeniSatirlar() const { return m_ekleme.YeniSatirlar(); }
    int OdemePlani() const { return m_ekleme.OdemePlani(); }
    CGirisListesi* Liste() const { return m_liste; }

    void Listele(CTopluUrunEkleme::CSira sira);
    void OnEkle();

protected:
    void OnInitDialog() override;

private:
    CTopluUrunEkleme m_ekleme;
    QLineEdit* m_stokKodu;
    QLineEdit* m_cinsi;
    CGirisListesi* m_liste;
};

} // namespace zd
