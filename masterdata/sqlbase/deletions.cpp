/*
 * Takes stored documents out of the books. The Delete methods each fill a Silme with the header
 * table, its key, an audit module and up to two callbacks, and hand it to Run, which alone decides
 * the order of refusal, question, transaction and header update. The callbacks work out what to
 * take back from the stored header and lines, then post it or reset document states through the
 * posting functions on the same connection. The free functions build a TBelgeSilici on the main
 * window's data module for one call, and RegisterDeletions puts these routines into the operation
 * hooks.
 */
#include "masterdata/sqlbase/deletions.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/sqlbase/belgetanimlari.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace zd {

namespace {

constexpr int kIkonHata = 140;
constexpr int kLogSilme = 3;
const char* const kKapatmada = "Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!";

// Answers true so that a test can be written as "condition && Reddet(...)": the box appears only
// when the condition holds, and the result is already the "refused" that Run expects.
bool Reddet(const QString& baslik, const QString& aciklama, const QString& metin)
{
    ShowMessageBox(baslik, aciklama, kIkonHata, metin);
    return true;
}

// The text is decoded as UTF-8, so a literal passed here must be stored in that encoding or its
// Turkish letters come out wrong.
bool HataliIslem(const char* metin)
{
    return Reddet(QStringLiteral("Hata"), QStringLiteral("Hatalı İşlem"), QString::fromUtf8(metin));
}

double Sayi(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// Throws instead of answering null because the callers need a reference. The free functions call
// it before Run starts, so this DbError goes to their caller and is not shown by Run's handlers.
TBaseDataModule& MainDataModule()
{
    TBaseDataModule* dm = MainForm() ? MainForm()->DataMod() : nullptr;
    if (!dm)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok"));
    return *dm;
}

// An empty name means an unknown operation, which DeleteBankaHareket turns into false before
// anything is asked. The name is also the stem of the line table: 20 gives TBLBANKAGELENHAVALE,
// and the closing test reads TBLBANKAGELENHAVALEDETAY.
QString BankaTablosu(int islem)
{
    switch (islem) {
    case 13: return QStringLiteral("TBLBANKANAKITGIRIS");
    case 14: return QStringLiteral("TBLBANKANAKITCIKIS");
    case 20: return QStringLiteral("TBLBANKAGELENHAVALE");
    case 21: return QStringLiteral("TBLBANKAGIDENHAVALE");
    case 22: return QStringLiteral("TBLBANKATAHSILAT");
    case 23: return QStringLiteral("TBLBANKAODEME");
    case 92: return QStringLiteral("TBLBANKAVIRMAN");
    case 163: return QStringLiteral("TBLBANKATAKAS");
    default: return QString();
    }
}

}  // namespace

// turler goes into the SQL text as an IN list such as "1, 2, 8", so it has to come from constants
// in the code; empty reads lines of every kind. Without oldStatus the column is not selected, and
// eskiDurum stays an invalid QVariant, for which isNull() is also true.
QList<TBelgeSilici::EvrakSatiri> TBelgeSilici::EvrakSatirlari(const QString& satirTablosu, int kartNo,
                                                              const QString& turler, bool oldStatus)
{
    // The index name is derived from the table, for example TBLCARICIKISDETAY_BASLIKID, so a line
    // table read through here has to follow that naming.
    QString sql = QStringLiteral("Select ISLEM, EVRAKID%1 FROM %2 %3 WHERE BASLIKID = :NO")
                      .arg(oldStatus ? QStringLiteral(", OLDSTATUS") : QString(), satirTablosu,
                           m_d->WithIndex(satirTablosu + QStringLiteral("_BASLIKID")));
    if (!turler.isEmpty())
        sql += QStringLiteral(" AND ISLEM IN (%1)").arg(turler);
    QList<EvrakSatiri> satirlar;
    for (const QVariantList& row : m_conn.Fetch(sql, {{QStringLiteral("NO"), kartNo}}).rows)
        satirlar.append({row.value(0).toInt(), row.value(1).toInt(), oldStatus ? row.value(2) : QVariant()});
    return satirlar;
}

// Module and connection are held by reference, so the data module must outlive this object.
// Without a main window the SQL builder is made from the module's server type, so the class does
// not depend on a window.
TBelgeSilici::TBelgeSilici(TBaseDataModule& dm)
    : m_dm(dm), m_conn(dm.conn()),
      m_d(MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(dm.ServerType()))
{
}

// Defined here because the header only forward declares TBaseTable, and the unique_ptr needs the
// complete type to destroy it.
TBelgeSilici::~TBelgeSilici() = default;

// False covers refusal, a "no" to the question, a header already gone and an error alike; the user
// has been told the reason by then, so callers need no message of their own. Only a completed
// Commit answers true.
bool TBelgeSilici::Run(const Silme& silme)
{
    // Spares the user a question about a document that cannot go. The answer may be out of date
    // once the question is closed, so it does not replace the test inside the transaction.
    if (silme.reddet && silme.reddet())
        return false;
    if (silme.sor && !(MainForm() ? MainForm()->ConfirmDelete() : ConfirmDelete()))
        return false;
    try {
        // Opened only after the question, so that no transaction waits for the user's answer to
        // it. Every return before Commit leaves the deletion undone.
        TransactionScope scope(m_conn);
        // Another station may have deleted it since the question; its effects went with it.
        if (!Canli(silme)) {
            HataliIslem("Belge bulunamadı veya daha önce silinmiş");
            return false;
        }
        // Catches what another station recorded while the question was on screen, such as an
        // invoice closing made with this document.
        if (silme.reddet && silme.reddet())
            return false;
        // Runs before the header is touched, because the callbacks read the stored header and
        // lines to find the amounts and states to take back.
        if (silme.geriAl)
            silme.geriAl();
        // Table and key names are joined into the text and only the number is bound, so both names
        // must be constants from the code. Deleting card 57 of TBLCARICIKIS runs "UPDATE
        // TBLCARICIKIS SET DELETED = 1 WHERE KARTNO = :NO" with NO = 57; the line rows stay as
        // they are.
        const QString where = QStringLiteral(" WHERE %1 = :NO").arg(silme.anahtar);
        m_conn.Execute((silme.satirSil ? QStringLiteral("DELETE FROM ") + silme.tablo
                                       : QStringLiteral("UPDATE ") + silme.tablo + QStringLiteral(" SET DELETED = 1")) +
                           where,
                       {{QStringLiteral("NO"), silme.no}});
        // A negative module means no audit row from here. Writing it before Commit keeps the log
        // from naming a deletion that was rolled back.
        if (silme.auditModul >= 0)
            m_dm.SaveLog(silme.auditModul, silme.no, kLogSilme);
        scope.Commit();
        return true;
    } catch (const DbError& error) {
        ShowError(QStringLiteral("Hata"), error.Message());
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
    return false;
}

// A NULL DELETED counts as 0, so a header whose flag was never set is live. For a row that is
// removed outright the flag is not asked at all: its existence is the whole test.
bool TBelgeSilici::Canli(const Silme& silme)
{
    QString sql = QStringLiteral("Select COUNT(*) FROM %1%2 WHERE %3 = :NO")
                      .arg(silme.tablo, m_d->WithReadLock(), silme.anahtar);
    if (!silme.satirSil)
        sql += QStringLiteral(" AND ") + m_d->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) +
               QStringLiteral(" = 0");
    const ResultSet result = m_conn.Fetch(sql, {{QStringLiteral("NO"), silme.no}});
    return !result.rows.empty() && result.rows.front().value(0).toInt() > 0;
}

// sign is the direction of the reversing posting, not of the original one: +1 for TBLCARIGIRIS, -1
// for TBLCARICIKIS. The amounts are found from the table and card number, so the stored document
// must still hold what was posted.
void TBelgeSilici::BakiyeGeriAl(const QString& tablo, int kartNo, int sign)
{
    PostStoredCariBakiye(m_conn, *m_d, tablo, kartNo, sign);
}

// sayac travels as an int because deletions.h does not declare StokSayac; callers must pass a cast
// StokSayac value, which is turned back here.
void TBelgeSilici::StokGeriAl(const QString& hareketTablosu, int kartNo, int sayac, int sign)
{
    PostStoredStokSayaclari(m_conn, *m_d, hareketTablosu, kartNo, StokSayac(sayac), sign);
}

void TBelgeSilici::HavaleGeriAl(const QString& tablo, int kartNo, int sign)
{
    PostKayitliHavale(m_conn, *m_d, tablo, kartNo, sign);
}

// Each document of a settlement's lines goes back to the state it had before (OLDSTATUS,
// 3 when missing), with the lines that brought it in and gave it away.
void TBelgeSilici::TahsilatGeriAl(const QString& satirTablosu, int kartNo)
{
    for (const auto& [islem, evrakId, eskiDurum] : EvrakSatirlari(satirTablosu, kartNo, QString(), true)) {
        const QString tablo = EvrakTablosu(islem);
        // Lines whose kind has no document table have no state to restore.
        if (tablo.isEmpty())
            continue;
        const int durum = eskiDurum.isNull() ? pdCiro : eskiDurum.toInt();
        const QString turler = AyniEvrakTurleri(islem);
        SetEvrakDurum(m_conn, tablo, evrakId, durum);
        // Kinds 4 and 5 get no update of an incoming line, only of the outgoing one.
        // DeleteCariCikisIade makes the same exception, so the two have to change together.
        if (islem != 4 && islem != 5)
            SetGirisSatiriDurum(m_conn, tablo, evrakId, turler, durum);
        SetCikisSatiriDurum(m_conn, evrakId, turler, durum);
    }
}

// The documents a bank document moved go back to the state it found them in.
void TBelgeSilici::PortfoyGeriAl(const QString& satirTablosu, int kartNo, int eksikDurum, bool bankaSatiri)
{
    // bankaSatiri tells how to read ISLEM: bank lines and account lines find their document table
    // through different functions, so a wrong flag would reach the wrong table. eksikDurum is used
    // only where OLDSTATUS is NULL.
    for (const auto& [islem, evrakId, eskiDurum] : EvrakSatirlari(satirTablosu, kartNo, QString(), true)) {
        const QString tablo = bankaSatiri ? BankaEvrakTablosu(islem) : EvrakTablosu(islem);
        if (tablo.isEmpty())
            continue;
        const int durum = eskiDurum.isNull() ? eksikDurum : eskiDurum.toInt();
        SetEvrakDurum(m_conn, tablo, evrakId, durum);
        // Bank lines carry the incoming line along, the others the outgoing one. A bank line of
        // kind 3 changes the document alone, and the second test keeps it from falling into the
        // outgoing branch.
        if (bankaSatiri && islem != 3)
            SetGirisSatiriDurum(m_conn, tablo, evrakId, AyniEvrakTurleri(islem), durum);
        else if (!bankaSatiri)
            SetCikisSatiriDurum(m_conn, evrakId, AyniEvrakTurleri(islem), durum);
    }
}

// The received cheques and bonds of the lines go back into the portfolio with the
// collection lines that brought them in.
void TBelgeSilici::PortfoydenCikanlariGeriAl(const QString& satirTablosu, int kartNo)
{
    // The target state is fixed, so OLDSTATUS is not read. There is no check for an empty table
    // name either: a kind added to this list must be one that EvrakTablosu knows.
    for (const EvrakSatiri& satir : EvrakSatirlari(satirTablosu, kartNo, QStringLiteral("1, 2, 9, 10"))) {
        const QString tablo = EvrakTablosu(satir.islem);
        SetEvrakDurum(m_conn, tablo, satir.evrakId, pdPortfoyde);
        SetGirisSatiriDurum(m_conn, tablo, satir.evrakId, AyniEvrakTurleri(satir.islem), pdPortfoyde);
    }
}

// The steps come from the definition of the operation, so a new kind of document is described
// there. An operation without a definition answers false with no message.
bool TBelgeSilici::DeleteBelge(int kartNo, int islem)
{
    const std::optional<BelgeSilmeTanimi> tanim = BelgeSilmeTanimiOf(islem);
    if (!tanim)
        return false;
    Silme silme(tanim->BaslikTablosu(), kartNo, tanim->auditModul);
    if (tanim->KapatmaTesti())
        silme.reddet = [=] {
            return GetFaturaKapatCount(tanim->kapatIslem, tanim->kapatBelgeTipi, kartNo) >= 1 && HataliIslem(kKapatmada);
        };
    // With sadeceBaslik the callback stays empty and only the header is marked.
    if (!tanim->sadeceBaslik)
        silme.geriAl = [=, this] {
            // bakiye is itself the sign to post now; 0 means the document never moved a balance.
            if (tanim->bakiye != 0)
                BakiyeGeriAl(tanim->BaslikTablosu(), kartNo, tanim->bakiye);
            using S = BelgeSilmeTanimi::Stok;
            // The first half of each name picks the counter and the second the sign: CikanEksi
            // posts Cikan with -1, GirenArti posts Giren with +1.
            switch (tanim->stok) {
            case S::Yok: break;
            case S::CikanEksi: StokGeriAl(tanim->HareketTablosu(), kartNo, int(StokSayac::Cikan), -1); break;
            case S::CikanArti: StokGeriAl(tanim->HareketTablosu(), kartNo, int(StokSayac::Cikan), +1); break;
            case S::GirenEksi: StokGeriAl(tanim->HareketTablosu(), kartNo, int(StokSayac::Giren), -1); break;
            case S::GirenArti: StokGeriAl(tanim->HareketTablosu(), kartNo, int(StokSayac::Giren), +1); break;
            case S::GirisTipineGore: {
                // Here the counter depends on the movement type stored in the header, so it has to
                // be looked up. GIRIS = 1 picks Giren; another value, NULL or a missing definition
                // picks Cikan. The sign is -1 for both.
                const ResultSet giris = m_conn.Fetch(
                    QStringLiteral("SELECT GIRIS FROM TBLSTOKHAREKETTANIMLAR  WHERE ID = (SELECT ISLEMTIPI FROM "
                                   "TBLSTOKHAREKETBASLIK WHERE KARTNO = %1)")
                        .arg(kartNo));
                const bool girisTipi = !giris.rows.empty() && giris.rows.front().value(0).toInt() == 1;
                StokGeriAl(tanim->HareketTablosu(), kartNo, int(girisTipi ? StokSayac::Giren : StokSayac::Cikan), -1);
                break;
            }
            }
        };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariGiris(int kartNo)
{
    Silme silme(QStringLiteral("TBLCARIGIRIS"), kartNo, 9);
    // A line blocks when its kind is neither 0 nor 7 and its STATUS is not 0, with NULL read as 0:
    // kind 1 with STATUS NULL passes, kind 1 with STATUS 3 refuses.
    silme.reddet = [=, this] {
        if (GetDetayCount(QStringLiteral("TBLCARIGIRISDETAY"), kartNo,
                          QStringLiteral("NOT ISLEM IN(0, 7) AND ") +
                              m_d->WithIsNull(QStringLiteral("STATUS"), QStringLiteral("0")) +
                              QStringLiteral(" <> 0")) >= 1)
            return HataliIslem("Cari Girişteki Evraklar İşlem Görmüş\r\n\r\nSilinemez!");
        return GetFaturaKapatCount(-1, 4, kartNo) >= 1 &&
               Reddet(QStringLiteral("Bilgi"), QStringLiteral("Bilgi"), QString::fromUtf8(kKapatmada));
    };
    silme.geriAl = [=, this] { BakiyeGeriAl(QStringLiteral("TBLCARIGIRIS"), kartNo, +1); };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariCikis(int kartNo)
{
    Silme silme(QStringLiteral("TBLCARICIKIS"), kartNo, 10);
    // Only the listed states block here, so a line with STATUS 0, 3 or NULL lets the deletion go
    // on.
    silme.reddet = [=] {
        if (GetDetayCount(QStringLiteral("TBLCARICIKISDETAY"), kartNo,
                          QStringLiteral("NOT ISLEM IN(0, 7) AND STATUS IN(1, 2, 4, 7)")) >= 1)
            return HataliIslem("Cari Çıkıştaki Evraklar İşlem Görmüş\r\n\r\nSilinemez!");
        return GetFaturaKapatCount(-1, 5, kartNo) >= 1 &&
               Reddet(QStringLiteral("Bilgi"), QStringLiteral("Bilgi"), QString::fromUtf8(kKapatmada));
    };
    silme.geriAl = [=, this] {
        PortfoydenCikanlariGeriAl(QStringLiteral("TBLCARICIKISDETAY"), kartNo);
        BakiyeGeriAl(QStringLiteral("TBLCARICIKIS"), kartNo, -1);
    };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariGirisIade(int kartNo)
{
    Silme silme(QStringLiteral("TBLCARIGIRISIADE"), kartNo, 23);
    // No refusal test is set, so only the question or an already deleted header stops this one
    // before anything is taken back.
    silme.geriAl = [=, this] {
        BakiyeGeriAl(QStringLiteral("TBLCARIGIRISIADE"), kartNo, -1);
        PortfoydenCikanlariGeriAl(QStringLiteral("TBLCARIGIRISIADEDETAY"), kartNo);
    };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariCikisIade(int kartNo)
{
    Silme silme(QStringLiteral("TBLCARICIKISIADE"), kartNo, 25);
    // States 0 and 4 pass. A NULL STATUS passes too, since NOT IN is not true for NULL in SQL and
    // the line is not counted.
    silme.reddet = [=] {
        return GetDetayCount(QStringLiteral("TBLCARICIKISIADEDETAY"), kartNo,
                             QStringLiteral("NOT ISLEM IN(0, 7) AND STATUS NOT IN(0, 4)")) >= 1 &&
               HataliIslem("Cari Çıkıştaki Evraklar İşlem Görmüş\r\n\r\nSilinemez!");
    };
    silme.geriAl = [=, this] {
        // Deleting the return puts its documents back to pdCiro, the state of having been given
        // away. Unlike PortfoydenCikanlariGeriAl, the list includes kinds 4 and 5.
        for (const EvrakSatiri& satir : EvrakSatirlari(QStringLiteral("TBLCARICIKISIADEDETAY"), kartNo,
                                                       QStringLiteral("1, 2, 4, 5, 9, 10"))) {
            const int islem = satir.islem;
            const int evrakId = satir.evrakId;
            const QString tablo = EvrakTablosu(islem);
            SetEvrakDurum(m_conn, tablo, evrakId, pdCiro);
            if (islem != 4 && islem != 5)
                SetGirisSatiriDurum(m_conn, tablo, evrakId, AyniEvrakTurleri(islem), pdCiro);
            SetCikisSatiriDurum(m_conn, evrakId, AyniEvrakTurleri(islem), pdCiro);
        }
        BakiyeGeriAl(QStringLiteral("TBLCARICIKISIADE"), kartNo, +1);
    };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariCikisTahsilat(int kartNo, bool soruVeKayit)
{
    Silme silme(QStringLiteral("TBLCARICIKISTAHSIL"), kartNo, soruVeKayit ? 24 : -1, soruVeKayit);
    silme.geriAl = [=, this] { TahsilatGeriAl(QStringLiteral("TBLCARICIKISTAHSILDETAY"), kartNo); };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariGirisTahsil(int kartNo, bool soruVeKayit)
{
    Silme silme(QStringLiteral("TBLCARIGIRISTAHSIL"), kartNo, soruVeKayit ? 22 : -1, soruVeKayit);
    silme.geriAl = [=, this] {
        for (const EvrakSatiri& satir :
             EvrakSatirlari(QStringLiteral("TBLCARIGIRISTAHSILDETAY"), kartNo, QStringLiteral("1, 2, 8"))) {
            const int islem = satir.islem;
            const int evrakId = satir.evrakId;
            // For kind 8 EVRAKID is the ID of a TBLCARIGIRISDETAY line, not of a document in a
            // table of its own. Back at STATUS 0, the line no longer blocks DeleteCariGiris.
            if (islem == 8) {
                m_conn.Execute(QStringLiteral("UPDATE TBLCARIGIRISDETAY SET STATUS = 0 WHERE ISLEM = 8 AND ID = :ID"),
                               {{QStringLiteral("ID"), evrakId}});
                continue;
            }
            const QString tablo = EvrakTablosu(islem);
            SetEvrakDurum(m_conn, tablo, evrakId, pdPortfoyde);
            SetGirisSatiriDurum(m_conn, tablo, evrakId, QString::number(islem), pdPortfoyde);
        }
    };
    return Run(silme);
}

bool TBelgeSilici::DeleteCariVirman(int kartNo)
{
    Silme silme(QStringLiteral("TBLCARIVIRMAN"), kartNo, 80);
    // A transfer has two sides, so the header's posting and those of the lines carry opposite
    // signs. Each line names its own account and is posted singly: TUTAR 100 with KUR 1.5 posts
    // 100 and 150 to CARIID. A NULL in either field counts as 0.
    silme.geriAl = [=, this] {
        BakiyeGeriAl(QStringLiteral("TBLCARIVIRMAN"), kartNo, -1);
        const ResultSet lines =
            m_conn.Fetch(QStringLiteral("Select CARIID, TUTAR, KUR FROM TBLCARIVIRMANDETAY WHERE BASLIKID = :NO"),
                         {{QStringLiteral("NO"), kartNo}});
        for (const QVariantList& row : lines.rows)
            PostCariBakiye(m_conn, *m_d, row.value(0).toInt(), Sayi(row.value(1)),
                           Sayi(row.value(1)) * Sayi(row.value(2)), +1);
    };
    return Run(silme);
}

bool TBelgeSilici::DeleteBankaHareket(int islem, int kartNo)
{
    const QString tablo = BankaTablosu(islem);
    if (tablo.isEmpty())
        return false;
    Silme silme(tablo, kartNo, islem == 22 ? 41 : -1);
    switch (islem) {
    case 20:
    case 21: {
        // A line an invoice closing pays with stays, on either side.
        const int kapatTipi = islem == 20 ? 12 : 13;
        // The closing rows hold the IDs of the lines, not the header's number, so the count goes
        // through the line table. For operation 20 that is KAPATBELGETIPI 12 with the IDs from
        // TBLBANKAGELENHAVALEDETAY.
        silme.reddet = [=, this] {
            const ResultSet count = m_conn.Fetch(
                QStringLiteral("Select COUNT(*) AS SAYAC FROM TBLFATURAKAPAT %1 Where KAPATBELGETIPI = %2 AND "
                               "KAPATBELGENO IN (Select ID FROM %3DETAY Where BASLIKID = :NO)")
                    .arg(m_d->WithIndex(QStringLiteral("TBLFATURAKAPAT_INDEX")), QString::number(kapatTipi), tablo),
                {{QStringLiteral("NO"), kartNo}});
            return !count.rows.empty() && count.rows.front().value(0).toInt() >= 1 &&
                   HataliIslem("Bu Evrak Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!");
        };
        silme.geriAl = [=, this] { HavaleGeriAl(tablo, kartNo, islem == 20 ? +1 : -1); };
        break;
    }
    case 22:
        silme.geriAl = [=, this] {
            for (const EvrakSatiri& satir : EvrakSatirlari(QStringLiteral("TBLBANKATAHSILATDETAY"), kartNo)) {
                const int satirIslem = satir.islem;
                const int evrakId = satir.evrakId;
                // PortfoyGeriAl reads this column when the TBLBANKATAKAS document is deleted
                // later, so the value written here decides the state its documents get then.
                m_conn.Execute(
                    QStringLiteral("UPDATE TBLBANKATAKASDETAY SET OLDSTATUS = 7 WHERE ISLEM = :ISLEM AND EVRAKID = :ID"),
                    {{QStringLiteral("ISLEM"), satirIslem}, {QStringLiteral("ID"), evrakId}});
                const QString evrakTablosu = BankaEvrakTablosu(satirIslem);
                // Kind 3 goes back to the portfolio and the other kinds to clearing; no earlier
                // state is read from the collection lines.
                if (!evrakTablosu.isEmpty())
                    SetEvrakDurum(m_conn, evrakTablosu, evrakId, satirIslem == 3 ? pdPortfoyde : pdTakasta);
            }
        };
        break;
    case 23:
        silme.geriAl = [=, this] { PortfoyGeriAl(QStringLiteral("TBLBANKAODEMEDETAY"), kartNo, pdCiro, false); };
        break;
    case 163:
        silme.geriAl = [=, this] { PortfoyGeriAl(QStringLiteral("TBLBANKATAKASDETAY"), kartNo, pdPortfoyde, true); };
        break;
    // Operations 13, 14 and 92 come here: they have no refusal test and nothing to take back, so
    // Run asks and marks the header.
    default:
        break;
    }
    return Run(silme);
}

// Keyed by ID and removed outright, so no row is left with a DELETED flag. There are no callbacks
// and no audit row.
bool TBelgeSilici::DeletePersonelHareket(int id)
{
    Silme silme(QStringLiteral("TBLPERSONELHAREKET"), id, -1);
    silme.anahtar = QStringLiteral("ID");
    silme.satirSil = true;
    return Run(silme);
}

// The temporary lives until the call returns, which covers the whole of Run. The data module is
// looked up anew on each call, so no connection is kept between deletions.
bool DeleteCariCikis(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariCikis(kartNo); }
bool DeleteCariGiris(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariGiris(kartNo); }
bool DeleteCariCikisIade(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariCikisIade(kartNo); }
bool DeleteCariGirisIade(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariGirisIade(kartNo); }
bool DeleteCariCikisTahsilat(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariCikisTahsilat(kartNo); }
bool DeleteCariGirisTahsil(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariGirisTahsil(kartNo); }
bool DeleteCariVirman(int kartNo) { return TBelgeSilici(MainDataModule()).DeleteCariVirman(kartNo); }
bool DeleteBelge(int kartNo, int islem) { return TBelgeSilici(MainDataModule()).DeleteBelge(kartNo, islem); }
bool DeleteBankaHareket(int islem, int kartNo) { return TBelgeSilici(MainDataModule()).DeleteBankaHareket(islem, kartNo); }
bool DeletePersonelHareket(int id) { return TBelgeSilici(MainDataModule()).DeletePersonelHareket(id); }

// r must stay a reference: the assignments are meant for the shared hooks, and a copy would lose
// them. Run this before an operation deletes through the hooks.
void RegisterDeletions()
{
    OperationRoutines& r = OperationHooks();
    r.DeleteCariCikis = DeleteCariCikis;
    r.DeleteCariGiris = DeleteCariGiris;
    r.DeleteCariCikisIade = DeleteCariCikisIade;
    r.DeleteCariGirisIade = DeleteCariGirisIade;
    // Through the document operations nobody asked before: the routine asks and logs.
    r.DeleteCariCikisTahsilat = [](int id) { return TBelgeSilici(MainDataModule()).DeleteCariCikisTahsilat(id, true); };
    r.DeleteCariGirisTahsil = [](int id) { return TBelgeSilici(MainDataModule()).DeleteCariGirisTahsil(id, true); };
    r.DeleteCariVirman = DeleteCariVirman;
    r.DeleteBelge = DeleteBelge;
    r.DeleteBankaHareket = DeleteBankaHareket;
    r.DeletePersonelHareket = DeletePersonelHareket;
}

}  // namespace zd
