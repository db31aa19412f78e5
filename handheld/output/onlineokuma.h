#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zd {

class CLocalDatabase;
class COnlineIstemci;

// The kinds of office data a read brings, one tick box each.
struct COnlineOkumaAdimlari {
    bool bakiyeler = false;
    bool envanterler = false;
    bool fiatlar = false;
    bool depoHareketleri = false;
    bool siparisler = false;
    bool seriNumaralari = false;
};

// True when AYARLAR.VERSION is "NETSIS" (letter case ignored): the server then knows customers
// and stocks by their codes.
bool ReadNetsisFlag();

// The read's steps over a client logged in with the server's file open: every value comes from a
// server function, every local write is bound. The whole read is one local transaction, so a
// connection lost half-way or a local statement that fails leaves the data file as it was.
class COnlineOkuma {
public:
    using CDurum = std::function<void(const QString& text)>;

    // `depoId` is the settings' depot id, which the depot transfers are asked for.
    COnlineOkuma(COnlineIstemci& istemci, CLocalDatabase& db, bool netsis, const QString& depoId, CDurum durum);

    // True when everything read was written.
    bool Oku(const COnlineOkumaAdimlari& adimlar);

private:
    // The answer of the function; none when its query brought no row. Throws when the call lost
    // the connection.
    std::optional<QString> Cagir(const QString& fonksiyon, const QStringList& argumanlar);
    void BaglantiyiDenetle() const;
    // The argument that names a customer or stock: its code for NETSIS, else its DBIND; none
    // when it cannot be one.
    std::optional<QString> KodVeyaDbind(const QString& kod, const QString& dbind) const;
    void Durum(const QString& text) const;

    void Bakiyeler();
    void Envanterler();
    void Fiatlar();
    void DepoHareketleri();
    void Siparisler();
    void Siparis(qint64 id);
    void SiparisSatirlari(qint64 id, qint64 baslikId);
    void SeriNumaralari();

    COnlineIstemci& m_istemci;
    CLocalDatabase& m_db;
    bool m_netsis;
    QString m_depoId;
    CDurum m_durum;
};

} // namespace zd
