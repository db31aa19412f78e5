/*
 * Stores manual cash movements and the income and expense entries of accounts, and finds the
 * document behind a line of the cash book. The statements come from the kasasql builders and run
 * here in one transaction with their audit row. An entry also moves the balances of its account: a
 * save takes back the effect of the stored row, writes the row, then posts the effect of what was
 * written. Both effects are read from the database, so their place before and after the statement
 * matters.
 */
#include "finance/cash/kasakayit.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/text/displayformat.h"

#include <algorithm>

namespace zd {

namespace {

// Runs a query whose one parameter is ID and gives its first row. No row gives an empty list,
// whose value() yields null at each position, so callers that must tell a missing row from zeros
// test isEmpty().
QVariantList Row(TBaseDataModule& dm, const QString& sql, int id)
{
    const ResultSet result = dm.conn().Fetch(sql, {{QStringLiteral("ID"), id}});
    return result.rows.empty() ? QVariantList() : result.rows.front();
}

// A value that does not convert by itself is read as text such as "2024-03-05 14:30:00"; the time
// is dropped. NULL ends as an invalid date.
QDate DateOf(const QVariant& value)
{
    QDateTime date = value.toDateTime();
    if (!date.isValid())
        date = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.date();
}

void Execute(TBaseDataModule& dm, const QString& sql)
{
    if (!dm.ExecQuery(sql))
        throw DbError(QStringLiteral("Kayıt yazılamadı"), sql);
}

// The entry's effect on its account as the row holds it: sign +1 posts, -1 takes back.
// An expense kind (TIP other than 0) raises the balances, an income kind lowers them.
void PostGelirGider(TBaseDataModule& dm, const TBaseTable& d, int id, int sign)
{
    // Reads the row as it stands at this moment: before an UPDATE it gives the old account and
    // amounts, after it the new ones. TUTAR * KUR is the amount in local currency, CARIDOVIZTUTARI
    // the one in the account's.
    const QVariantList row = Row(dm,
                                 QStringLiteral("SELECT G.CARIID, G.CARIDOVIZTUTARI, G.TUTAR * G.KUR, I.TIP "
                                                "FROM TBLCARIGELIRGIDER G LEFT OUTER JOIN TBLKASAISLEMLER I "
                                                "ON I.ID = G.ISLEM WHERE G.ID = :ID"),
                                 id);
    if (row.isEmpty())
        throw DbError(QStringLiteral("Cari gelir / gider kaydı bulunamadı: %1").arg(id));
    // Posting an income entry gives 1 * -1 = -1, taking it back -1 * -1 = +1, so the two cancel.
    const int direction = row.value(3).toInt() != 0 ? 1 : -1;
    PostCariBakiye(dm.conn(), d, row.value(0).toInt(), row.value(1).toDouble(), row.value(2).toDouble(),
                   sign * direction);
}

}  // namespace

double StoredKur(double kur)
{
    // A rate of 0 or 0.5 becomes 1; 32.12346 becomes 32.1235.
    return RoundHalfAwayFromZero(std::max(kur, 1.0), 4);
}

bool LoadKasaHareket(TBaseDataModule& dm, int id, TKasaHareket& h)
{
    // The positions read below follow this column list. Without a row, h stays untouched.
    const QVariantList row =
        Row(dm, QStringLiteral("Select TARIH, KASA, ISLEM, TUTAR, PARABIRIMI, ACIKLAMA from TBLKASAHAREKET WHERE ID = :ID"), id);
    if (row.isEmpty())
        return false;
    h.id = id;
    h.tarih = DateOf(row.value(0));
    h.kasa = row.value(1).toInt();
    h.islem = row.value(2).toInt();
    h.tutar = row.value(3).toDouble();
    h.paraBirimi = row.value(4).toInt();
    h.aciklama = row.value(5).toString();
    return true;
}

void SaveKasaHareket(TBaseDataModule& dm, const TBaseTable& d, TKasaHareket& h)
{
    const bool yeni = h.id < 1;
    TransactionScope scope(dm.conn());
    Execute(dm, yeni ? KasaHareketInsertSql(d, h) : KasaHareketUpdateSql(d, h));
    // Taken before SaveLog, because the insert of the audit row could replace the last ID.
    const int id = yeni ? int(dm.conn().LastInsertId()) : h.id;
    dm.SaveLog(kKasaHareketModul, id, yeni ? 1 : 2);
    scope.Commit();
    // Set after the commit, so a failed save leaves a new movement with its ID below 1 and the
    // next try inserts again.
    h.id = id;
}

void DeleteKasaHareket(TBaseDataModule& dm, int id)
{
    TransactionScope scope(dm.conn());
    Execute(dm, QStringLiteral("Delete From TBLKASAHAREKET WHERE ID = ") + QString::number(id));
    dm.SaveLog(kKasaHareketModul, id, 3);
    scope.Commit();
}

// The ID is that of a document's line, so for vouchers and bank cash the header is found through
// BASLIKID. Type 13 with a line under document 3 of bank 1 gives {13, 3, 1}.
TKasaBelgeAdresi KasaHareketBelgesi(TBaseDataModule& dm, int islemTipi, int id, int islem)
{
    const auto value = [&dm](const QString& sql) { return dm.GetDBValue(sql).toInt(); };
    const QString line = QString::number(id);
    switch (islemTipi) {
    case 0:
    case 1: {
        const QString table = islemTipi == 0 ? QStringLiteral("TBLCARICIKIS") : QStringLiteral("TBLCARIGIRIS");
        return {islemTipi, islem,
                value(QStringLiteral("Select CARIID From ") + table + QStringLiteral(" WHERE KARTNO =  (SELECT BASLIKID FROM ") +
                      table + QStringLiteral("DETAY WHERE ID = ") + line + u')')};
    }
    case 13:
    case 14: {
        const QString table = islemTipi == 13 ? QStringLiteral("TBLBANKANAKITGIRIS") : QStringLiteral("TBLBANKANAKITCIKIS");
        const int banka = value(QStringLiteral("Select BANKAID From ") + table +
                                QStringLiteral(" WHERE KARTNO = (SELECT BASLIKID FROM ") + table +
                                QStringLiteral("DETAY WHERE ID = ") + line + u')');
        return {islemTipi, value(QStringLiteral("SELECT BASLIKID FROM ") + table + QStringLiteral("DETAY WHERE ID = ") + line),
                banka};
    }
    default:
        return {islemTipi, id, islem};
    }
}

bool LoadCariGelirGider(TBaseDataModule& dm, int id, TCariGelirGider& g)
{
    const QVariantList row = Row(dm,
                                 QStringLiteral("Select TARIH, CARIID, ISLEM, TUTAR, PARABIRIMI, ACIKLAMA, KUR, "
                                                "CARIDOVIZTUTARI, KASA from TBLCARIGELIRGIDER WHERE ID = :ID"),
                                 id);
    if (row.isEmpty())
        return false;
    g.id = id;
    g.tarih = DateOf(row.value(0));
    g.cari = row.value(1).toInt();
    g.islem = row.value(2).toInt();
    g.tutar = row.value(3).toDouble();
    g.paraBirimi = row.value(4).toInt();
    g.aciklama = row.value(5).toString();
    g.kur = row.value(6).toDouble();
    g.cariDovizTutari = row.value(7).toDouble();
    g.kasa = row.value(8).toInt();
    return true;
}

double CariDovizTutari(TBaseDataModule& dm, const TCariGelirGider& g)
{
    // A missing account leaves the list empty, which reads as currency 0 and the buying rate.
    const QVariantList cari =
        Row(dm, QStringLiteral("Select DOVIZID, KURUYGULAMATIPI From TBLCARI WHERE KARTNO = :ID"), g.cari);
    TKurBilgisi kur;
    kur.Tarih = QDateTime(g.tarih, QTime(0, 0));
    GetKur(cari.value(0).toInt(), kur);
    double oran = cari.value(1).toInt() != 0 ? kur.Satis : kur.Alis;
    if (oran == 0)
        oran = 1;
    // 100 at a rate of 30 for an account whose currency stands at 40 gives 100 * 30 / 40 = 75.00.
    // StoredKur is applied here too, so the amount fits the rate the row will hold.
    return RoundHalfAwayFromZero(g.tutar * StoredKur(g.kur) / oran, 2);
}

void SaveCariGelirGider(TBaseDataModule& dm, const TBaseTable& d, TCariGelirGider& g)
{
    // Only the rate is adjusted here. cariDovizTutari is written as given, so the caller sets it
    // beforehand.
    g.kur = StoredKur(g.kur);
    const bool yeni = g.id < 1;
    TransactionScope scope(dm.conn());
    // Must come before the UPDATE: afterwards the old account and amounts are gone from the row,
    // and the balance could not be restored.
    if (!yeni)
        PostGelirGider(dm, d, g.id, -1);
    Execute(dm, yeni ? CariGelirGiderInsertSql(d, g) : CariGelirGiderUpdateSql(d, g));
    const int id = yeni ? int(dm.conn().LastInsertId()) : g.id;
    dm.SaveLog(kCariGelirGiderModul, id, yeni ? 1 : 2);
    PostGelirGider(dm, d, id, 1);
    scope.Commit();
    g.id = id;
}

}  // namespace zd
