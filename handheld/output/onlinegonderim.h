#pragma once

#include "handheld/output/onlineayarlari.h"

#include <QString>
#include <functional>
#include <optional>

namespace zd {

class COnlineIstemci;
class CLocalQuery;
struct COnlineKayit;

// What a run sends beside the new customers and stocks, which always go.
struct COnlineGonderimSecimi {
    bool faturalar = false;
    bool tahsilatlar = false;
    bool harcamalar = false;
    bool ziyaretler = false;
    bool depoHareketleri = false;
    bool ziyaretIslemZamani = true; // the automatic send leaves the visit's time out
};

enum class COnlineGonderimSonucu { BaglantiHatasi, YetkiHatasi, DataDosyasiYok, Tamamlandi, Eksik };

// The send of both online dialogs: connects, logs in, opens the server's file and sends the
// ticked steps. Each record goes in one server transaction with its key in ONLINEALINAN, and is
// marked locally only after the commit; a record whose key the server already holds is marked
// and not sent again. Every status text goes to `durum`.
class COnlineGonderim {
public:
    using Durum = std::function<void(const QString&)>;

    COnlineGonderim(COnlineIstemci& istemci, COnlineAyarlari ayarlar, Durum durum);

    // From "Socket Açılıyor" to the disconnect; `port` as typed (digits).
    COnlineGonderimSonucu Calistir(const QString& adres, const QString& port, const COnlineGonderimSecimi& secim);

private:
    // Connects, logs in and opens the server's file: Tamamlandi when all of it went.
    COnlineGonderimSonucu Baglan(const QString& adres, const QString& port);
    void Adimlar(const COnlineGonderimSecimi& secim);
    using Kurucu = std::function<COnlineKayit(const CLocalQuery&)>;
    using DurumMetni = std::function<QString(const CLocalQuery&)>;
    // Builds the records of the rows first, then sends them in order; false when one failed,
    // which ends the step.
    bool Adim(const QString& tablo, const QString& kaynak, const Kurucu& kurucu, const DurumMetni& durumMetni = {});
    bool Gonder(const COnlineKayit& kayit);
    bool Aktar(const COnlineKayit& kayit, const QString& anahtar);
    void Isaretle(const COnlineKayit& kayit);
    bool Hata();

    COnlineIstemci& m_istemci;
    COnlineAyarlari m_ayarlar;
    Durum m_durum;
    QString m_yuklemeId;
    bool m_eksik = false;
};

} // namespace zd
