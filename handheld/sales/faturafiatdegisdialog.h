#pragma once

#include "handheld/core/handhelddialog.h"

#include <array>

class QLineEdit;

namespace zd {

class CSayiEdit;
struct FaturaSatirKaydi;

// "Ürün Fiat / Miktar Değişikliği": quantity, price and discounts of one document row, written
// into the row on "Tamam". The amount follows price and quantity; an amount typed gives the price.
class CFaturaFiatDegisDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10040;
    static constexpr int kIdStokKodu = 10113;
    static constexpr int kIdCinsi = 10103;
    static constexpr int kIdMiktar = 10108;
    static constexpr int kIdFiyat = 10106;
    static constexpr int kIdTutar = 10078;
    static constexpr int kIdIskonto1 = 10079; // to 10082

    explicit CFaturaFiatDegisDialog(QWidget* parent = nullptr);

    void SetSatir(FaturaSatirKaydi* satir) { m_satir = satir; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void OnKillFocus(int id);

    FaturaSatirKaydi* m_satir = nullptr;
    QLineEdit* m_stokKodu;
    QLineEdit* m_cinsi;
    CSayiEdit* m_miktar;
    CSayiEdit* m_fiyat;
    CSayiEdit* m_tutar;
    std::array<CSayiEdit*, 4> m_iskonto;
};

} // namespace zd
