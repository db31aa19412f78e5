#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/stock/sayimsatiri.h"
#include "handheld/stock/urunokuma.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zd {

// "Ürün Oku": products scanned, typed or picked in the product search, each with a quantity,
// collected into read lines until "Tamam".
class CSayimBarkodDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10045;
    static constexpr int kIdBarkod = 10069;
    static constexpr int kIdMiktar = 10090;
    static constexpr int kIdCinsi = 10073;
    static constexpr int kIdStokKodu = 10080;
    static constexpr int kIdBirim = 10083;
    static constexpr int kIdTekSayim = 10098;
    static constexpr int kIdUrunSec = 10111;
    static constexpr int kIdToplam = 10132;

    explicit CSayimBarkodDialog(QWidget* parent = nullptr);

    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    const OkunanUrunler& Okunanlar() const { return m_okunanlar; }

    // Takes the product of the barcode field (or the one the search chose) with the quantity.
    void AcceptUrun();
    // The product search; its product's first barcode is taken at once.
    void SelectUrun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowUrun(const QString& stokKodu, const QString& cinsi, const QString& birim);
    void NextReading();

    int m_mode = kOkumaAracStoku;
    OkunanUrunler m_okunanlar;
    CBulunanUrun m_secilen; // the search's product without barcode
    bool m_accepting = false;
    QLineEdit* m_barkod;
    QLineEdit* m_miktar;
    QLineEdit* m_cinsi;
    QLineEdit* m_stokKodu;
    QLineEdit* m_birim;
    QCheckBox* m_tekSayim;
    QLabel* m_toplam;
};

} // namespace zd
