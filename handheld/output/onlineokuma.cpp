/*
 * Copies the chosen kinds of office data from the server into the local database. Oku opens one
 * local transaction and runs the selected steps in a fixed order; most steps ask through Cagir,
 * which returns one text answer, and the helpers split it and check its numbers before anything is
 * written. An answer that does not parse normally skips its record, while a closed client throws
 * and ends the whole read. Steps that fetch lists pass the last id they hold back to the server
 * and stop when the ids no longer advance.
 */
#include "handheld/output/onlineokuma.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/output/onlineayarlari.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinesonuc.h"
#include "platform/text/numbertext.h"
#include "platform/text/sqltext.h"

#include <QVariantList>

namespace zd {

namespace {

// Thrown when a call finds the client closed: the read stops and writes nothing.
struct CBaglantiKesildi {};

// Gives none instead of 0 for a text that is not a number, so a malformed answer leaves the stored
// balance, quantity or price alone and does not zero it.
std::optional<double> Sayi(const QString& text)
{
    double value = 0;
    return TryStrToFloat(text.trimmed(), &value) ? std::optional<double>(value) : std::nullopt;
}

// A text argument of a call, quoted; none for a text that cannot enter SQL.
std::optional<QString> Metin(const QString& text)
{
    if (!SqlTextRefusal(text).isEmpty())
        return std::nullopt;
    return QuotedStr(text);
}

// The answer's first `count` fields at their places; the ones it lacks are empty.
QStringList Alanlar(const QString& cevap, int count)
{
    QStringList alanlar = cevap.split(QLatin1Char(';')).mid(0, count);
    while (alanlar.size() < count)
        alanlar.append(QStringLiteral(""));
    return alanlar;
}

// Selects the parser in SayiAlani: Tamsayi goes through OnlineInteger, Sayi through the
// floating-point conversion.
enum class CAlanTipi { Tamsayi, Sayi };

// A numeric field as it is written: `bos` when empty, none when it is not a number of its kind.
std::optional<QVariant> SayiAlani(const QString& alan, CAlanTipi tip, const QVariant& bos)
{
    // A blank field is a valid result, even when `bos` is a null QVariant; callers must tell that
    // null value apart from none, which rejects the record.
    if (alan.trimmed().isEmpty())
        return bos;
    if (tip == CAlanTipi::Tamsayi) {
        const std::optional<qint64> value = OnlineInteger(alan);
        return value ? std::optional<QVariant>(QVariant(*value)) : std::nullopt;
    }
    const std::optional<double> value = Sayi(alan);
    return value ? std::optional<QVariant>(QVariant(*value)) : std::nullopt;
}

// The numeric fields at `positions` of `alanlar`, in that order; none when one is not a number.
std::optional<QVariantList> SayiAlanlari(const QStringList& alanlar, const QList<QPair<int, CAlanTipi>>& positions,
                                         const QVariant& bos)
{
    QVariantList values;
    for (const auto& [position, tip] : positions) {
        const std::optional<QVariant> value = SayiAlani(alanlar.value(position), tip, bos);
        if (!value)
            return std::nullopt;
        values.append(*value);
    }
    return values;
}

// Copies the whole result into memory, so the query is finished before the caller goes on. Callers
// update the very tables they list, such as TumStoklar, and would otherwise write under an open
// read.
QList<QStringList> Satirlar(CLocalDatabase& db, const QString& sql)
{
    QList<QStringList> rows;
    for (CLocalQuery query = db.ExecQuery(sql); !query.Eof(); query.NextRow()) {
        QStringList row;
        for (int column = 0; column < query.ColumnCount(); ++column)
            row.append(query.GetText(column));
        rows.append(row);
    }
    return rows;
}

// The marker is compared as exact text. No row and an empty answer count as the end too, so the
// loops that ask for the next record cannot spin on them.
bool IsEnd(const std::optional<QString>& cevap, const QString& marker)
{
    return !cevap || cevap->isEmpty() || *cevap == marker;
}

} // namespace

// Looks at the first AYARLAR row of LocalDatabase(); without a row the flag is false.
bool ReadNetsisFlag()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select VERSION From AYARLAR"));
    return !query.Eof() && query.GetText(0).compare(QLatin1String("NETSIS"), Qt::CaseInsensitive) == 0;
}

// The client and the database are kept as references and must outlive this object; the depot id is
// copied.
COnlineOkuma::COnlineOkuma(COnlineIstemci& istemci, CLocalDatabase& db, bool netsis, const QString& depoId,
                           CDurum durum)
    : m_istemci(istemci)
    , m_db(db)
    , m_netsis(netsis)
    , m_depoId(depoId)
    , m_durum(std::move(durum))
{
}

// Commit is reached only after every selected step has returned. A throw from a step leaves the
// try block first, which destroys `islem` uncommitted, and then lands in one of the two handlers,
// so both failures end in false. With no step selected, an empty transaction is committed and the
// result is true.
bool COnlineOkuma::Oku(const COnlineOkumaAdimlari& adimlar)
{
    try {
        CLocalTransaction islem(m_db);
        if (adimlar.bakiyeler)
            Bakiyeler();
        if (adimlar.envanterler)
            Envanterler();
        if (adimlar.fiatlar)
            Fiatlar();
        if (adimlar.depoHareketleri)
            DepoHareketleri();
        if (adimlar.siparisler)
            Siparisler();
        if (adimlar.seriNumaralari)
            SeriNumaralari();
        islem.Commit();
        return true;
    } catch (const CBaglantiKesildi&) {
    } catch (const CLocalDatabaseError&) {
        // shown already; the transaction took every write of the read back
    }
    return false;
}

std::optional<QString> COnlineOkuma::Cagir(const QString& fonksiyon, const QStringList& argumanlar)
{
    COnlineSonuc sonuc;
    m_istemci.Query(QStringLiteral("Select %1(%2)").arg(fonksiyon, argumanlar.join(QStringLiteral(", "))), sonuc);
    // Must come before the result is looked at: a lost connection would otherwise pass for a
    // missing row, which callers treat as a skipped record or the end of a list, and the partial
    // read would be committed.
    BaglantiyiDenetle();
    if (!sonuc.First() || sonuc.ColumnCount() < 1)
        return std::nullopt;
    return sonuc.GetField(0);
}

void COnlineOkuma::BaglantiyiDenetle() const
{
    if (!m_istemci.IsConnected())
        throw CBaglantiKesildi{};
}

// The DBIND is parsed and printed again, so only a number's own digits reach the statement.
// Callers skip the record on none.
std::optional<QString> COnlineOkuma::KodVeyaDbind(const QString& kod, const QString& dbind) const
{
    if (m_netsis)
        return Metin(kod);
    const std::optional<qint64> value = OnlineInteger(dbind);
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

void COnlineOkuma::Durum(const QString& text) const
{
    if (m_durum)
        m_durum(text);
}

// Customers whose argument or answer is unusable keep their stored figures.
void COnlineOkuma::Bakiyeler()
{
    Durum(QStringLiteral("Bakiyeler Alınıyor"));
    for (const QStringList& musteri :
         Satirlar(m_db, QStringLiteral("Select Unvani, DBIND, FirmaKodu From TumMusteriler"))) {
        Durum(musteri[0]);
        const std::optional<QString> arguman = KodVeyaDbind(musteri[2], musteri[1]);
        if (!arguman)
            continue;
        const std::optional<QString> cevap = Cagir(QStringLiteral("ReadBakiye"), {*arguman});
        const std::optional<double> bakiye = cevap ? Sayi(*cevap) : std::nullopt;
        if (!bakiye)
            continue;
        // The row is found by its local DBIND even when the server was asked by code. Satis and
        // Tahsilat go to 0 in the same statement that stores the new balance, so the three never
        // disagree between the two tables.
        for (const char* tablo : {"Musteri", "TumMusteriler"})
            m_db.ExecDML(QStringLiteral("Update %1 Set Satis = 0, Tahsilat = 0, Bakiye = ? Where DBIND = ?")
                             .arg(QLatin1String(tablo)),
                         {*bakiye, musteri[1]});
    }
}

void COnlineOkuma::Envanterler()
{
    Durum(QStringLiteral("Envanterler Alınıyor"));
    QString depoMetni;
    qint64 depo = 0;
    {
        // The depot is kept both as text and as a number because the two kinds of server call
        // below want different forms. The inner scope ends the query before the updates start.
        CLocalQuery ayar = m_db.ExecQuery(QStringLiteral("Select DepoID From Ayarlar"));
        if (!ayar.Eof()) {
            depoMetni = ayar.GetText(0);
            depo = ayar.GetInt(0);
        }
    }
    for (const QStringList& stok : Satirlar(m_db, QStringLiteral("Select Cinsi, DBIND, StokKodu From TumStoklar"))) {
        Durum(stok[0]);
        QStringList argumanlar;
        if (m_netsis) {
            const std::optional<QString> kod = Metin(stok[2]);
            const std::optional<QString> depoKodu = Metin(depoMetni);
            if (!kod || !depoKodu)
                continue;
            argumanlar = {*kod, *depoKodu};
        } else {
            const std::optional<qint64> dbind = OnlineInteger(stok[1]);
            if (!dbind)
                continue;
            argumanlar = {QString::number(*dbind), QString::number(depo)};
        }
        // The argument order is fixed, stock first and depot second, in both branches.
        const std::optional<QString> cevap = Cagir(QStringLiteral("ReadEnvanter"), argumanlar);
        const std::optional<double> miktar = cevap ? Sayi(*cevap) : std::nullopt;
        if (!miktar)
            continue;
        for (const char* tablo : {"Stok", "TumStoklar"})
            m_db.ExecDML(QStringLiteral("Update %1 Set Yukleme = ? Where DBIND = ?").arg(QLatin1String(tablo)),
                         {*miktar, stok[1]});
    }
}

// Asks for the prices of each unit and stores them only when all four are numbers. The answer
// "10,9,8,7" fills SATISFIYATI to SATISFIYATI3 in that order; further parts are ignored.
void COnlineOkuma::Fiatlar()
{
    Durum(QStringLiteral("Fiatlar Alınıyor"));
    const QList<QStringList> birimler = Satirlar(
        m_db, QStringLiteral("Select Stok.Cinsi, Birim.DBIND, Stok.StokKodu, StokNo From TumBirimlerEx Birim Left Outer "
                             "Join TumStoklar Stok On Birim.StokNo= Stok.DBIND Order By Stok.Cinsi "));
    for (const QStringList& birim : birimler) {
        Durum(birim[0]);
        const std::optional<QString> arguman = KodVeyaDbind(birim[2], birim[1]);
        if (!arguman)
            continue;
        const std::optional<QString> cevap = Cagir(QStringLiteral("ReadFiat"), {*arguman});
        if (!cevap)
            continue;
        // Fewer than four prices say nothing of the missing ones: the unit keeps its prices.
        const QStringList parcalar = cevap->split(QLatin1Char(','));
        if (parcalar.size() < 4)
            continue;
        QVariantList fiatlar;
        // Stops at the first part that is not a number; the size check after the loop then drops
        // the unit, so a mix of new and old prices is never stored.
        for (int i = 0; i < 4; ++i) {
            const std::optional<double> fiat = Sayi(parcalar[i]);
            if (!fiat)
                break;
            fiatlar.append(*fiat);
        }
        if (fiatlar.size() < 4)
            continue;
        // With NETSIS the server is asked by stock code, so its answer holds for every unit of the
        // stock and is written by STOKNO. Otherwise, or when the unit has no StokNo, only the row
        // with this DBIND is updated.
        const bool stokNoIle = m_netsis && !birim[3].isEmpty();
        // Becomes the fifth bound value, the one for the Where clause, so it has to follow the
        // four prices.
        fiatlar.append(stokNoIle ? birim[3] : birim[1]);
        for (const char* tablo : {"TumBirimlerEx", "BirimlerEx"})
            m_db.ExecDML(QStringLiteral("Update %1 Set SATISFIYATI = ?, SATISFIYATI1 = ?, SATISFIYATI2 = ?, "
                                        "SATISFIYATI3 = ? Where %2 = ?")
                             .arg(QLatin1String(tablo), stokNoIle ? QLatin1String("STOKNO") : QLatin1String("DBIND")),
                         fiatlar);
    }
}

// Queries the server's tables directly for transfers into this depot that are not fully accepted:
// a line with MIKTAR 10 and KABULEDILEN 4 is listed, one with 10 and 10 is not. A depot id that is
// not an integer is asked for as 0.
void COnlineOkuma::DepoHareketleri()
{
    COnlineSonuc sonuc;
    m_istemci.Query(QStringLiteral("Select CIKISDEPO, BIRIMID, MIKTAR, KABULEDILEN From HareketBaslik Left Outer Join "
                                   "HAREKETDETAY On HAREKETDETAY.BASLIKID = HAREKETBASLIK.ID Where GIRISDEPO = %1 and "
                                   "ISLEM = 1 and Coalesce(KABULEDILEN, 0) < MIKTAR ")
                        .arg(OnlineInteger(m_depoId).value_or(0)),
                    sonuc);
    BaglantiyiDenetle();
    // The stored transfers are replaced only by a list the server gave.
    if (m_istemci.LastStatus() != 0 || m_istemci.LastCode() != 0 || sonuc.ColumnCount() < 4)
        return;
    // An accepted answer without rows still clears the table, since no transfer is then open.
    m_db.ExecDML(QStringLiteral("Delete From DEPOSEVK"));
    for (bool satir = sonuc.First(); satir; satir = sonuc.Next()) {
        const std::optional<qint64> cikisDepo = OnlineInteger(sonuc.GetField(0));
        const std::optional<qint64> birimId = OnlineInteger(sonuc.GetField(1));
        const std::optional<double> miktar = Sayi(sonuc.GetField(2));
        // An empty accepted quantity counts as 0, while text that is not a number drops the line.
        const std::optional<QVariant> kabulEdilen = SayiAlani(sonuc.GetField(3), CAlanTipi::Sayi, 0.0);
        if (!cikisDepo || !birimId || !miktar || !kabulEdilen)
            continue;
        // STOKID is looked up from the local units and becomes null when the unit is not known
        // here.
        m_db.ExecDML(QStringLiteral("Insert Into DEPOSEVK (GONDERENDEPO, STOKID, BIRIMID, MIKTAR, KABULEDILEN) Values "
                                    "(?, (Select STOKNO From TUMBIRIMLEREX Where DBIND = ?), ?, ?, ?)"),
                     {*cikisDepo, QString::number(*birimId), *birimId, *miktar, *kabulEdilen});
    }
}

// Walks the order ids with two counters, since ids below 1 run downwards and the others upwards.
// From 0 and 0, the answer "5;7;-2" reads all three orders and the next call passes 7 and -2.
// Within an answer ids must move away from 0: in "7;5" the 5 is passed over.
void COnlineOkuma::Siparisler()
{
    Durum(QStringLiteral("Siparişler Alınıyor"));
    qint64 enYuksek = 0;
    qint64 enDusuk = 0;
    for (;;) {
        const std::optional<QString> cevap = Cagir(
            QStringLiteral("ReadSiparisID"), {QString::number(enYuksek), QString::number(enDusuk)});
        if (IsEnd(cevap, QStringLiteral("0")))
            return;
        // Only ids beyond the counters are read: a server repeating itself ends the step.
        bool yeni = false;
        for (const QString& parca : cevap->split(QLatin1Char(';'))) {
            const std::optional<qint64> id = OnlineInteger(parca);
            if (!id || (*id < 1 ? *id >= enDusuk : *id <= enYuksek))
                continue;
            (*id < 1 ? enDusuk : enYuksek) = *id;
            yeni = true;
            Siparis(*id);
        }
        if (!yeni)
            return;
    }
}

// Replaces one stored order with the server's header and lines. All header numbers are checked
// before the deletes, so a malformed header leaves the stored order untouched.
void COnlineOkuma::Siparis(qint64 id)
{
    const std::optional<QString> cevap = Cagir(QStringLiteral("ReadSiparis"), {QString::number(id)});
    if (IsEnd(cevap, QStringLiteral("0")))
        return;
    // 1 MusteriID, 2 Tarih, 3 ALTISKONTO1, 4 ALTISKONTO2, 5 SiparisNo, 6 KDV, 7 Tutari, 8 ParaBirimi, 9 Kur
    const QStringList alanlar = Alanlar(*cevap, 9);
    // Results follow the order of this list, not the field numbers: s[0] MusteriID, s[1] and s[2]
    // the two discounts, s[3] KDV, s[4] Tutari, s[5] Kur. Empty fields are stored as null.
    const std::optional<QVariantList> sayilar = SayiAlanlari(
        alanlar, {{0, CAlanTipi::Tamsayi}, {2, CAlanTipi::Sayi}, {3, CAlanTipi::Sayi}, {5, CAlanTipi::Sayi},
                  {6, CAlanTipi::Sayi}, {8, CAlanTipi::Sayi}},
        QVariant());
    if (!sayilar)
        return;
    const QVariantList& s = *sayilar;
    // Lines refer to the header's local ID, not to the server's SIPARISID, so they have to go
    // while the header row is still there to be looked up.
    m_db.ExecDML(QStringLiteral("Delete From EskiSiparisSatir Where SiparisID In (Select ID From EskiSiparis Where "
                                "SIPARISID = ?)"),
                 {id});
    m_db.ExecDML(QStringLiteral("Delete From EskiSiparis Where SIPARISID = ?"), {id});
    m_db.ExecDML(QStringLiteral("Insert Into EskiSiparis (SiparisNo, MusteriID, Tarih, Tutari, ParaBirimi, Kur, "
                                "ALTISKONTO1, ALTISKONTO2, SIPARISID, KDV) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {alanlar[4], s[0], alanlar[1], s[4], alanlar[7], s[5], s[1], s[2], id, s[3]});
    qint64 baslikId = 0;
    {
        // Has to run directly after the header insert, because each line insert changes the last
        // row id.
        CLocalQuery baslik = m_db.ExecQuery(QStringLiteral("Select last_insert_rowid()"));
        baslikId = baslik.GetInt(0);
    }
    SiparisSatirlari(id, baslikId);
}

// Fetches one line per call, each time asking with the last line id seen; `id` is the server's
// order number and `baslikId` the local header row the lines are stored under.
void COnlineOkuma::SiparisSatirlari(qint64 id, qint64 baslikId)
{
    qint64 sonSatir = 0;
    for (;;) {
        const std::optional<QString> cevap =
            Cagir(QStringLiteral("ReadSiparisSatir"), {QString::number(id), QString::number(sonSatir)});
        if (IsEnd(cevap, QStringLiteral("0")))
            return;
        // 1 SatirID, 2 StokNo, 3 BirimEx, 4 Fiati, 5 Miktari, 6-9 Iskonto1-4, 10 Giden, 11 Kalan, 12 OpsiyonGun
        const QStringList alanlar = Alanlar(*cevap, 12);
        const std::optional<qint64> satirId = OnlineInteger(alanlar[0]);
        // Line ids have to rise: after 3 and 4, a second 4 ends the order and keeps the loop from
        // running forever.
        if (!satirId || *satirId <= sonSatir)
            return;
        // Moves on before the numbers are checked, so a malformed line is skipped and the next
        // call asks for the one after it.
        sonSatir = *satirId;
        // The list is arranged for the insert below, so BirimEx, field 3 of the answer, comes out
        // as s[5]. Empty fields become 0 here, not null as in the header.
        const std::optional<QVariantList> sayilar = SayiAlanlari(
            alanlar, {{1, CAlanTipi::Tamsayi}, {3, CAlanTipi::Sayi}, {4, CAlanTipi::Sayi}, {9, CAlanTipi::Sayi},
                      {10, CAlanTipi::Sayi}, {2, CAlanTipi::Tamsayi}, {5, CAlanTipi::Sayi}, {6, CAlanTipi::Sayi},
                      {7, CAlanTipi::Sayi}, {8, CAlanTipi::Sayi}, {11, CAlanTipi::Tamsayi}},
            0);
        if (!sayilar)
            continue;
        const QVariantList& s = *sayilar;
        m_db.ExecDML(QStringLiteral("Insert Into EskiSiparisSatir (SiparisID, StokNo, Fiati, Miktari, SatirID, Giden, "
                                    "Kalan, Sevkedilen, BirimEx, Iskonto1, Iskonto2, Iskonto3, Iskonto4, OpsiyonGun) "
                                    "Values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                     {baslikId, s[0], s[1], s[2], *satirId, s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10]});
    }
}

// Adds serial numbers to those already stored and deletes none. Without a settings row there is no
// depot to ask for, and the step ends.
void COnlineOkuma::SeriNumaralari()
{
    qint64 depo = 0;
    {
        CLocalQuery ayar = m_db.ExecQuery(QStringLiteral("Select DEPOID from AYARLAR"));
        if (ayar.Eof())
            return;
        depo = ayar.GetInt(0);
    }
    QList<qint64> stoklar;
    for (const QStringList& stok : Satirlar(m_db, QStringLiteral("Select DBIND From STOK Where STOKTIPI = 100"))) {
        if (const std::optional<qint64> dbind = OnlineInteger(stok[0]))
            stoklar.append(*dbind);
    }
    for (const qint64 stok : stoklar) {
        for (;;) {
            qint64 sonSatir = -1;
            {
                // Read again on every pass, because the inserts of the previous pass raised the
                // maximum. It is -1 for a stock with no stored serials.
                CLocalQuery son = m_db.ExecQuery(
                    QStringLiteral("select Coalesce(Max(SATIRDBIND), -1) From SERINO Where STOKDBIND = ?"), {stok});
                if (!son.Eof())
                    sonSatir = son.GetInt(0, -1);
            }
            const std::optional<QString> cevap = Cagir(
                QStringLiteral("ReadSeriNo"), {QString::number(stok), QString::number(sonSatir), QString::number(depo)});
            if (IsEnd(cevap, QStringLiteral("-1")))
                break;
            // Pairs of line id and serial number; the answer ends at a line id of -1. Only line
            // ids beyond the last one move on, so a server repeating itself ends the stock.
            const QStringList parcalar = cevap->split(QLatin1Char(';'));
            bool ileri = false;
            // With 40 as the last line, "41;A1;42;A2;-1" stores 41 and 42, and the next pass asks
            // after 42. A last part without a partner is left out by the bound.
            for (qsizetype i = 0; i + 1 < parcalar.size(); i += 2) {
                const std::optional<qint64> satir = OnlineInteger(parcalar[i]);
                if (!satir || *satir == -1)
                    break;
                if (*satir <= sonSatir)
                    continue;
                ileri = true;
                // `sonSatir` stays fixed during a pass, so a line id given twice in one answer
                // gets past the comparison above; the Not Exists condition keeps the second one
                // out.
                m_db.ExecDML(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, SATIRDBIND, STOKTA) Select ?, ?, ?, 1 "
                                            "Where Not Exists (Select 1 From SERINO Where STOKDBIND = ? And "
                                            "SATIRDBIND = ?)"),
                             {parcalar[i + 1], stok, *satir, stok, *satir});
            }
            if (!ileri)
                break;
        }
    }
}

} // namespace zd
