#pragma once

#include "handheld/core/menuflows.h"

#include <QList>
#include <QString>
#include <variant>

namespace zd {

// The detail records of a collection's lines; dates are texts as the date fields show them.
struct NakitSatiri {
    QString ParaBirimi = QStringLiteral("TL");
    double Tutari = 0.0;
};

struct CekSatiri {
    QString CiroEden, CekNosu, Banka, Sube, BankaHesapNo, KesideTarihi, KesideYeri, KesideEden, Vade;
    QString PARABIRIMI = QStringLiteral("TL");
    double Tutari = 0.0;
};

struct SenetSatiri {
    QString CiroEden, SenetNosu, VergiDairesi, VergiNosu, Adres1, Adres2, KesideTarihi, KesideYeri, KesideEden, Sehir,
        Vade;
    QString PARABIRIMI = QStringLiteral("TL");
    double Tutari = 0.0;
};

// A card line has no currency of its own: it is always in TL.
struct VisaSatiri {
    QString Banka, KartAdi, BelgeNo, Tarih, KartNosu, KartSonKullanmaTarihi, OnayKodu;
    double Tutari = 0.0;
    int TaksitSayisi = 1;
};

enum TahsilatSekli { kSekliNakit = 0, kSekliCek = 1, kSekliSenet = 2, kSekliVisa = 3 };

using TahsilatDetayi = std::variant<NakitSatiri, CekSatiri, SenetSatiri, VisaSatiri>;

struct TahsilatSatiri {
    int SiraNo = 0; // names the line while it lives in the array
    TahsilatDetayi Detay;

    TahsilatSekli Sekli() const { return static_cast<TahsilatSekli>(Detay.index()); }
    QString ParaBirimi() const;
    double Tutari() const;
};

// The lines of one collection in list order; a line is removed by its SiraNo.
class CTahsilatSatirDizisi {
public:
    const TahsilatSatiri& Add(const TahsilatDetayi& detay);
    void Remove(int siraNo);
    void Clear() { m_satirlar.clear(); }
    const TahsilatSatiri* Find(int siraNo) const;
    const QList<TahsilatSatiri>& Satirlar() const { return m_satirlar; }
    int Count() const { return int(m_satirlar.size()); }

private:
    QList<TahsilatSatiri> m_satirlar;
    int m_sonSiraNo = 0; // never reused, so a removed line's number names no other line
};

// The rate of a currency text to TL: the USD or EUR rate, 1 for any other text.
double KurOf(const QString& paraBirimi, const CBelgeDoviz& doviz);
// The line's amount in the collection's currency.
double SatirTutari(const TahsilatSatiri& satir, const CBelgeDoviz& doviz);

} // namespace zd
