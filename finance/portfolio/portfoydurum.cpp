/*
 * Collects the document states a save relies on and the moves it wants, then checks and writes
 * them in one go. Bekle and Tasi only fill the two member lists. Uygula reads every expected
 * document first and throws on a mismatch; only then does it write the new states, to the
 * documents and to the voucher lines their trail selects.
 */
#include "finance/portfolio/portfoydurum.h"

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"

namespace zd {

namespace {

// Card vouchers and own card payments follow their lines as cheques and bonds do.
QString DurumTablosu(int islem)
{
    switch (islem) {
    case 3: return QStringLiteral("TBLVISAGIRIS");
    case 6: return QStringLiteral("TBLSAHSIVISA");
    default: return EvrakTablosu(islem);
    }
}

}  // namespace

TEvrakDurumuDegismis::TEvrakDurumuDegismis(const QString& portfoyNo)
    : std::runtime_error(QStringLiteral("%1 numaralı evrak başka bir işlemde kullanılmış.").arg(portfoyNo).toStdString()),
      m_portfoyNo(portfoyNo)
{
}

QString TEvrakDurumuDegismis::Title()
{
    return QStringLiteral("Evrak Durumu Değişmiş");
}

QString TEvrakDurumuDegismis::Text() const
{
    return m_portfoyNo + QStringLiteral(" numaralı evrak başka bir işlemde kullanılmış.\r\n\r\nBelge saklanamaz.");
}

// Keyed by table rather than kind, so kinds stored in one table share an entry.
void TPortfoyDurumlari::Bekle(int islem, int evrakId, const QList<int>& durumlar)
{
    const QPair<QString, int> key{DurumTablosu(islem), evrakId};
    auto it = m_beklenen.find(key);
    if (it == m_beklenen.end()) {
        m_beklenen.insert(key, durumlar);
        return;
    }
    // Only states allowed by both calls remain: {1, 2} then {2, 3} leaves {2}, while {1} then {2}
    // leaves none and makes Uygula throw.
    QList<int> ortak;
    for (int durum : durumlar)
        if (it->contains(durum))
            ortak << durum;
    *it = ortak;
}

// Adds no expectation of its own; a check needs a separate Bekle.
void TPortfoyDurumlari::Tasi(int islem, int evrakId, int durum, TDurumIzi iz)
{
    m_tasimalar.append({islem, evrakId, durum, iz});
}

void TPortfoyDurumlari::Uygula(Connection& conn, const TBaseTable& table) const
{
    for (auto it = m_beklenen.cbegin(); it != m_beklenen.cend(); ++it) {
        const ResultSet row = conn.Fetch(QStringLiteral("Select STATUS, PORTFOYNO From ") + it.key().first +
                                             table.WithReadLock() + QStringLiteral(" Where ID = :ID"),
                                         {{QStringLiteral("ID"), it.key().second}});
        // With no row there is no PORTFOYNO to name, so the message carries the ID.
        if (row.rows.empty())
            throw TEvrakDurumuDegismis(QString::number(it.key().second));
        const QVariantList& values = row.rows.front();
        if (!it->contains(values.value(0).toInt()))
            throw TEvrakDurumuDegismis(values.value(1).toString());
    }
    for (const Tasima& tasima : m_tasimalar) {
        const QString tablo = DurumTablosu(tasima.islem);
        const QString turler = AyniEvrakTurleri(tasima.islem);
        SetEvrakDurum(conn, tablo, tasima.evrakId, tasima.durum);
        const bool sahsi = tasima.islem == 4 || tasima.islem == 5 || tasima.islem == 6;
        // Kind 1 reaches its lines with either trail, by a different call for each. Kind 4 does so
        // with Cikis only; with Giris just the document itself changes.
        if (tasima.iz == TDurumIzi::Giris && !sahsi)
            SetGirisSatiriDurum(conn, tablo, tasima.evrakId, turler, tasima.durum);
        else if (tasima.iz == TDurumIzi::Cikis && sahsi)
            SetSahsiSatiriDurum(conn, tablo, tasima.evrakId, turler, tasima.durum);
        else if (tasima.iz == TDurumIzi::Cikis)
            SetCikisSatiriDurum(conn, tasima.evrakId, turler, tasima.durum);
    }
}

}  // namespace zd
