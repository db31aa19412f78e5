#pragma once

#include "handheld/sales/faturasatiri.h"
#include "handheld/sales/faturatoplamlari.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

// The bulk add of a document's lines: the products listed by code or name with what the
// vehicle still holds for this document and the customer's price, and the quantities typed
// next to them turned into lines. Works without a screen; the dialog shows its rows.
class CTopluUrunEkleme {
public:
    static constexpr int kKolonMiktar = 0;
    static constexpr int kKolonStokKodu = 1;
    static constexpr int kKolonCinsi = 2;
    static constexpr int kKolonDepo = 3;
    static constexpr int kKolonFiat = 4;

    enum class CSira { StokKodu, Cinsi };

    // The document's type, its customer and the customer's ISKONTO as text.
    void SetBelge(int faturaTipi, const QString& musteriDBIND, const QString& musteriIskonto);

    // The customer's ODEMEPLANI from the customer table of the type; -1 when empty or missing.
    void ReadOdemePlani();
    int OdemePlani() const { return m_odemePlani; }

    // What the document holds already, in base units, and what each add puts on it.
    void AddBelgeMiktari(const QString& stokKodu, double toplamAdet);

    // The products whose code (or name) begins with the text, in that order: per row the
    // list's texts, the quantity empty. The row's record is Kayit(its index).
    QList<QStringList> Listele(CSira sira, const QString& metin);
    const FaturaSatirKaydi& Kayit(int index) const { return m_kayitlar.at(index); }
    int KayitSayisi() const { return int(m_kayitlar.size()); }

    // Whether a quantity above what the vehicle holds is cut to it: on sales invoices, waybills
    // and stock receipts unless negative sales are allowed (or there is no settings row).
    bool IsMiktarSinirli() const;
    // Turns the row's typed quantity into a line; the texts then show what is left and an
    // empty quantity. False, and the texts unchanged, when nothing was added.
    bool Ekle(int kayit, QStringList& metinler, bool sinirli);
    const CUrunSatirDizisi& YeniSatirlar() const { return m_yeniSatirlar; }

private:
    int m_faturaTipi = 0;
    QString m_musteriDBIND = QStringLiteral("-1");
    QString m_musteriIskonto = QStringLiteral("0");
    int m_odemePlani = -1;
    CBelgeMiktarlari m_miktarlar;
    CUrunSatirDizisi m_yeniSatirlar;
    QList<FaturaSatirKaydi> m_kayitlar;
};

} // namespace zd
