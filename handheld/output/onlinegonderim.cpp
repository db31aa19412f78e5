/*
 * Transfers local records to the online server so that a repeated run does not store one twice.
 * Calistir connects, logs in, opens the server's database and goes through the steps. Adim builds
 * the records of one step from a local query and then sends them one by one through Gonder and
 * Aktar. Aktar stores a key together with the record in one server transaction and marks the
 * record locally only after the commit. A failure ends its step and sets m_eksik, which turns the
 * result of the run into Eksik, but later steps still run.
 */
#include "handheld/output/onlinegonderim.h"

#include "exchange/online/socketlayer.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/settings.h"
#include "handheld/core/sleeper.h"
#include "handheld/core/utilities.h"
#include "handheld/output/onlinedeger.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinekayitlari.h"
#include "handheld/output/onlinelogin.h"
#include "handheld/output/onlinesonuc.h"

namespace zd {

namespace {

const QString kLogModul = QStringLiteral("Online");
const QString kLogIslem = QStringLiteral("Gönderim");

QString Field(const CLocalQuery& query, const char* column)
{
    return query.GetText(query.FieldIndex(QString::fromLatin1(column)));
}

// A record's status: the pattern with the row's column in it.
std::function<QString(const CLocalQuery&)> RowStatus(const QString& pattern, const char* column)
{
    // The lambda keeps the bare column pointer, so the argument must outlive it; the callers pass
    // string literals.
    return [pattern, column](const CLocalQuery& row) { return pattern.arg(Field(row, column)); };
}

} // namespace

COnlineGonderim::COnlineGonderim(COnlineIstemci& istemci, COnlineAyarlari ayarlar, Durum durum)
    : m_istemci(istemci)
    , m_ayarlar(std::move(ayarlar))
    , m_durum(std::move(durum))
{
}

COnlineGonderimSonucu COnlineGonderim::Calistir(const QString& adres, const QString& port,
                                                const COnlineGonderimSecimi& secim)
{
    // The object may be run again, so the mark of an earlier run is cleared.
    m_eksik = false;
    m_durum(QStringLiteral("Socket Açılıyor"));
    SocketStartup();
    COnlineGonderimSonucu sonuc = Baglan(adres, port);
    // From Baglan this value means only that the database is open and the steps can start. It
    // remains the final result unless m_eksik gets set.
    if (sonuc == COnlineGonderimSonucu::Tamamlandi) {
        try {
            Adimlar(secim);
        } catch (const CLocalDatabaseError&) {
            m_eksik = true; // the layer has shown it; what was marked stays marked
        }
        if (m_eksik)
            sonuc = COnlineGonderimSonucu::Eksik;
        m_durum(m_eksik ? QStringLiteral("Gönderim Tamamlandı, Gönderilemeyen Kayıtlar Var...")
                        : QStringLiteral("Gönderim Tamamlandı..."));
        m_istemci.CloseDatabase();
    }
    // Baglan leaves the connection open when the login or the database fails, so it is closed here
    // for these cases too.
    if (m_istemci.IsConnected())
        m_istemci.Disconnect();
    return sonuc;
}

COnlineGonderimSonucu COnlineGonderim::Baglan(const QString& adres, const QString& port)
{
    m_durum(QStringLiteral("Server'e Bağlanıyor"));
    const quint16 portNo = OnlinePort(port);
    // Port 0 stands for an unusable text and counts as a connection error without a call to the
    // client.
    if (portNo == 0 || !m_istemci.Open(adres, portNo)) {
        m_durum(QStringLiteral("Bağlantı Hatası"));
        return COnlineGonderimSonucu::BaglantiHatasi;
    }
    m_durum(QStringLiteral("Yetki Kontrolü Yapılıyor"));
    if (!LoginOnline(m_istemci)) {
        m_durum(QStringLiteral("Yetki Hatası"));
        return COnlineGonderimSonucu::YetkiHatasi;
    }
    m_durum(QStringLiteral("Server Version: %1").arg(m_istemci.GetVersion()));
    if (!m_istemci.OpenDatabase(OnlineDatabasePath(m_ayarlar.appPath))) {
        m_durum(QStringLiteral("Data Dosyası Bulunamadı..."));
        return COnlineGonderimSonucu::DataDosyasiYok;
    }
    return COnlineGonderimSonucu::Tamamlandi;
}

void COnlineGonderim::Adimlar(const COnlineGonderimSecimi& secim)
{
    {
        // The inner block ends this query before the steps begin. The value goes into the key of
        // each record sent in this run.
        const CLocalQuery ayar = LocalDatabase().ExecQuery(QStringLiteral("Select YuklemeID From AYARLAR"));
        m_yuklemeId = ayar.GetText(0);
    }
    const QString plasiyer = m_ayarlar.plasiyer;
    // New customers and stocks go first, whatever was ticked. The result of Adim is not used here,
    // so a failed step does not hold back the ones after it.
    Adim(QStringLiteral("TumMusteriler"), kYeniMusterilerSql, YeniMusteriKaydi);
    Adim(QStringLiteral("TumStoklar"), kYeniStoklarSql, YeniStokKaydi);
    if (secim.faturalar) {
        Adim(QStringLiteral("Fatura"), kFaturalarSql, [&](const CLocalQuery& row) { return FaturaKaydi(row, plasiyer); },
             RowStatus(QStringLiteral("%1 Nolu Fatura Gönderiliyor..."), "FaturaNo"));
    }
    if (secim.tahsilatlar) {
        m_durum(QStringLiteral("Tahsilatlar Okunuyor"));
        Adim(QStringLiteral("Tahsilat"), kTahsilatlarSql,
             [&](const CLocalQuery& row) { return TahsilatKaydi(row, plasiyer); },
             RowStatus(QStringLiteral("%1 Tarihli Tahsilat Gönderiliyor..."), "Tarih"));
    }
    if (secim.harcamalar) {
        m_durum(QStringLiteral("Harcamalar Okunuyor"));
        Adim(QStringLiteral("HARCAMA"), kHarcamalarSql, [&](const CLocalQuery& row) { return HarcamaKaydi(row, plasiyer); },
             RowStatus(QStringLiteral("%1 Tarihli Harcama Gönderiliyor..."), "Tarih"));
    }
    if (secim.ziyaretler) {
        m_durum(QStringLiteral("Ziyaretler Okunuyor"));
        // The same value has to reach the select and the record builder, since it decides the form
        // of both.
        const bool islemZamani = secim.ziyaretIslemZamani;
        Adim(QStringLiteral("Ziyaret"), ZiyaretlerSql(islemZamani),
             [&](const CLocalQuery& row) { return ZiyaretKaydi(row, plasiyer, islemZamani); },
             RowStatus(QStringLiteral("%1 Tarihli Ziyaret Gönderiliyor..."), "Tarih"));
    }
    if (secim.depoHareketleri) {
        m_durum(QStringLiteral("Depo Hareket Fişleri Gönderiliyor..."));
        // The acceptances go even when a movement failed.
        Adim(QStringLiteral("HAREKETBASLIK"), kDepoHareketleriSql,
             [&](const CLocalQuery& row) { return DepoHareketKaydi(row, plasiyer); });
        Adim(QStringLiteral("DEPOGONDERBASLIK"), kDepoKabulleriSql,
             [&](const CLocalQuery& row) { return DepoKabulKaydi(row, plasiyer); });
    }
}

// Works in two passes: first it builds all records, then it sends them in the order of the query.
// Sending stops at the first failure: if the third of five records fails, the first two stay sent
// and marked, and the last two are not tried in this run.
bool COnlineGonderim::Adim(const QString& tablo, const QString& kaynak, const Kurucu& kurucu,
                           const DurumMetni& durumMetni)
{
    struct Hazir {
        COnlineKayit kayit;
        QString durum;
    };
    // Collecting the records first lets the local query end before sending starts, so no cursor is
    // open when Isaretle writes to the database.
    QList<Hazir> hazirlar;
    {
        CLocalQuery rows = LocalDatabase().ExecQuery(kaynak);
        for (; !rows.Eof(); rows.NextRow()) {
            Hazir hazir;
            try {
                hazir.kayit = kurucu(rows);
            } catch (const COnlineDegerHatasi& hata) {
                // A record that cannot be built keeps its place in the list, with just enough in
                // it for the log. The records before it are still sent, and the step stops when
                // its turn comes.
                hazir.kayit.tablo = tablo;
                hazir.kayit.id = Field(rows, "ID");
                hazir.kayit.hataliSutun = hata.Column();
            }
            if (durumMetni)
                hazir.durum = durumMetni(rows);
            hazirlar.append(std::move(hazir));
        }
    }
    for (const Hazir& hazir : std::as_const(hazirlar)) {
        if (!hazir.durum.isEmpty())
            m_durum(hazir.durum);
        if (!Gonder(hazir.kayit))
            return false;
    }
    return true;
}

bool COnlineGonderim::Gonder(const COnlineKayit& kayit)
{
    // A bad value can show up in two places, while the record was built or when its key and
    // literals are made here. Both end in the same log entry, which names the table, the record
    // and the column.
    QString sutun = kayit.hataliSutun;
    if (sutun.isEmpty()) {
        try {
            return Aktar(kayit, OnlineKayitAnahtari(kayit, m_yuklemeId, m_ayarlar.plasiyer));
        } catch (const COnlineDegerHatasi& hata) {
            sutun = hata.Column();
        }
    }
    WriteLog(kLogModul, kLogIslem,
             QStringLiteral("%1 %2 gönderilemedi: %3 yazılamıyor").arg(kayit.tablo, kayit.id, sutun));
    return Hata();
}

// Sends one record at most once. If the connection breaks after the server's commit but before the
// local mark, the next run finds the key on the server, sends nothing and only makes up the mark.
bool COnlineGonderim::Aktar(const COnlineKayit& kayit, const QString& anahtar)
{
    const QString anahtarMetni = OnlineMetinOf(anahtar, QStringLiteral("ANAHTAR"));
    COnlineSonuc sayi;
    m_istemci.Query(QStringLiteral("Select Count(*) From ONLINEALINAN Where ANAHTAR = %1").arg(anahtarMetni), sayi);
    // A count returns a row even for an empty table, so no row means that the query itself failed.
    if (!sayi.First())
        return Hata();
    if (sayi.GetField(0) != QLatin1String("0")) {
        // The server took it in an earlier run whose reply was lost.
        Isaretle(kayit);
        return true;
    }
    // The whole list, literals included, is built before the first command goes out, so a refused
    // value throws while no transaction is open on the server. The key row lies inside the
    // transaction and therefore stands or falls with the record's data.
    QStringList komutlar = {QStringLiteral("BEGIN IMMEDIATE"),
                            QStringLiteral("Insert Into ONLINEALINAN (ANAHTAR, TABLO, ZAMAN) Values (%1, %2, %3)")
                                .arg(anahtarMetni, OnlineMetinOf(kayit.tablo, QStringLiteral("TABLO")),
                                     OnlineMetinOf(GetDateTimeText(), QStringLiteral("ZAMAN")))};
    komutlar += kayit.komutlar;
    komutlar.append(QStringLiteral("COMMIT"));
    for (const QString& komut : std::as_const(komutlar)) {
        if (!m_istemci.Execute(komut)) {
            // A rollback can be sent only over a live connection. If the reply to COMMIT was lost,
            // it stays open here whether the server stored the record; the key check of the next
            // run settles it.
            if (m_istemci.IsConnected())
                m_istemci.Execute(QStringLiteral("ROLLBACK"));
            return Hata();
        }
    }
    // Marking earlier would lose the record if the commit failed, because it would count as sent.
    Isaretle(kayit);
    // The pauses come after the commit, so that none holds the server's write lock.
    HandheldSleep(kayit.bekleme);
    return true;
}

void COnlineGonderim::Isaretle(const COnlineKayit& kayit)
{
    // The marks of one record are written in one transaction. If a statement throws, Commit is not
    // reached, and since the server already holds the key, a later run can repeat the marking
    // alone.
    CLocalTransaction transaction;
    for (const COnlineIsaret& isaret : kayit.isaretler)
        LocalDatabase().ExecDML(isaret.sql, isaret.parametreler);
    transaction.Commit();
}

// Returns false so that a caller can report the failure and leave in one statement. The status
// text is soon replaced by the next step or the closing message; m_eksik is what lasts until the
// end of the run.
bool COnlineGonderim::Hata()
{
    m_eksik = true;
    m_durum(QStringLiteral("SQL Gönderme Hatası"));
    return false;
}

} // namespace zd
