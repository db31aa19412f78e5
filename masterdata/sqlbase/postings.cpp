#include "masterdata/sqlbase/postings.h"

#include "framework/data/basetable.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

namespace zd {

namespace {

QString Sign(int sign)
{
    return sign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
}

// A rate of zero would divide by zero: it counts as missing.
QString SatisKuru(const TBaseTable& d, const QString& dovizId, const QString& tarih)
{
    return d.WithIsNull(
        QStringLiteral("(Select MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR Where DOVIZID = %1 AND TARIH = %2)").arg(dovizId, tarih),
        QStringLiteral("1"));
}

double Sayi(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

}  // namespace

void PostCariBakiye(Connection& conn, const TBaseTable& d, int cariId, double dovizTutari, double tlTutari, int sign)
{
    conn.Execute(QStringLiteral("UPDATE TBLCARI SET BAKIYE = %1 + :DOVIZ, TLBAKIYE = %2 + :TL WHERE KARTNO = :KARTNO")
                     .arg(d.WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")),
                          d.WithIsNull(QStringLiteral("TLBAKIYE"), QStringLiteral("0"))),
                 {{QStringLiteral("DOVIZ"), sign * RoundHalfAwayFromZero(dovizTutari, 2)},
                  {QStringLiteral("TL"), sign * RoundHalfAwayFromZero(tlTutari, 2)},
                  {QStringLiteral("KARTNO"), cariId}});
}

QString StokSayacSql(const TBaseTable& d, StokSayac sayac, int sign)
{
    const QString field = sayac == StokSayac::Giren ? QStringLiteral("GIREN") : QStringLiteral("CIKAN");
    return QStringLiteral("UPDATE TBLSTOKLAR\nSET %1 = %2%3:MIKTAR WHERE KARTNO = :KARTNO")
        .arg(field, d.WithIsNull(field, QStringLiteral("0")), Sign(sign));
}

void PostStokSayaclari(Connection& conn, const TBaseTable& d, StokSayac sayac, int sign,
                       const QList<StokMiktari>& satirlar)
{
    if (satirlar.isEmpty())
        return;
    QList<QVariantList> rows;
    rows.reserve(satirlar.size());
    for (const StokMiktari& satir : satirlar)
        rows.append({satir.miktar, satir.stokId});
    conn.ExecuteArray(StokSayacSql(d, sayac, sign), rows);
}

void PostStoredCariBakiye(Connection& conn, const TBaseTable& d, const QString& baslikTablosu, int kartNo, int sign)
{
    const ResultSet header = conn.Fetch(
        QStringLiteral("Select CARIID, CARIDOVIZTUTARI, TUTARI, KUR FROM %1 %2 WHERE KARTNO = :NO")
            .arg(baslikTablosu, d.WithIndex(baslikTablosu + QStringLiteral("_KARTNO"))),
        {{QStringLiteral("NO"), kartNo}});
    for (const QVariantList& row : header.rows)
        if (const int cariId = row.value(0).toInt(); cariId > 0)
            PostCariBakiye(conn, d, cariId, Sayi(row.value(1)), Sayi(row.value(2)) * Sayi(row.value(3)), sign);
}

void PostStoredStokSayaclari(Connection& conn, const TBaseTable& d, const QString& hareketTablosu, int faturaId,
                             StokSayac sayac, int sign)
{
    const ResultSet lines = conn.Fetch(
        QStringLiteral("Select H.STOKID, B.CARPAN * H.MIKTARI AS MIKTARI FROM %1 H %2 LEFT OUTER JOIN TBLBIRIMLEREX B %3 "
                       "ON B.KARTNO = H.BIRIMID WHERE H.FATURAID = :NO")
            .arg(hareketTablosu, d.WithIndex(hareketTablosu + QStringLiteral("_FATURAID")),
                 d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO"))),
        {{QStringLiteral("NO"), faturaId}});
    QList<StokMiktari> satirlar;
    satirlar.reserve(int(lines.rows.size()));
    for (const QVariantList& row : lines.rows)
        satirlar.append({row.value(0).toInt(), Sayi(row.value(1))});
    PostStokSayaclari(conn, d, sayac, sign, satirlar);
}

QString HavaleSql(const TBaseTable& d, const QDate& tarih, int bankaDovizId, int sign)
{
    const QString gun = KurGunuText(d, tarih);
    const QString cariKuru = SatisKuru(d, QStringLiteral("TBLCARI.DOVIZID"), gun);
    const QString bankaKuru = SatisKuru(d, QString::number(bankaDovizId), gun);
    return QStringLiteral("UPDATE TBLCARI SET BAKIYE = %1%2ROUND(:TUTAR * %3 / %4, 2), TLBAKIYE = %5%2ROUND(:TLTUTAR * %3, 2) "
                          "WHERE KARTNO = :KARTNO")
        .arg(d.WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")), Sign(sign), cariKuru, bankaKuru,
             d.WithIsNull(QStringLiteral("TLBAKIYE"), QStringLiteral("0")));
}

void PostHavaleSatirlari(Connection& conn, const TBaseTable& d, const QList<HavaleSatiri>& satirlar,
                         const QDate& tarih, int bankaDovizId, int sign)
{
    if (satirlar.isEmpty())
        return;
    QList<QVariantList> rows;
    rows.reserve(satirlar.size());
    for (const HavaleSatiri& satir : satirlar)
        rows.append({satir.tutar, satir.tutar, satir.cariId});
    conn.ExecuteArray(HavaleSql(d, tarih, bankaDovizId, sign), rows);
}

QString EvrakTablosu(int satirIslem)
{
    switch (satirIslem) {
    case 1: case 9: return QStringLiteral("TBLCEKGIRIS");
    case 2: case 10: return QStringLiteral("TBLSENETGIRIS");
    case 4: return QStringLiteral("TBLSAHSICEK");
    case 5: return QStringLiteral("TBLSAHSISENET");
    default: return QString();
    }
}

QString AyniEvrakTurleri(int satirIslem)
{
    switch (satirIslem) {
    case 1: case 9: return QStringLiteral("1, 9");
    case 2: case 10: return QStringLiteral("2, 10");
    default: return QString::number(satirIslem);
    }
}

QString BankaEvrakTablosu(int satirIslem)
{
    switch (satirIslem) {
    case 1: return QStringLiteral("TBLCEKGIRIS");
    case 2: return QStringLiteral("TBLSENETGIRIS");
    case 3: return QStringLiteral("TBLVISAGIRIS");
    default: return QString();
    }
}

void SetEvrakDurum(Connection& conn, const QString& tablo, int evrakId, int durum)
{
    conn.Execute(QStringLiteral("UPDATE %1 SET STATUS = :STATUS WHERE ID = :ID").arg(tablo),
                 {{QStringLiteral("STATUS"), durum}, {QStringLiteral("ID"), evrakId}});
}

void SetGirisSatiriDurum(Connection& conn, const QString& tablo, int evrakId, const QString& turler, int durum)
{
    conn.Execute(QStringLiteral("UPDATE TBLCARIGIRISDETAY SET STATUS = :STATUS WHERE ISLEM IN (%2) AND "
                                "BASLIKID = (Select BASLIKID FROM %1 Where ID = :ID) AND "
                                "PORTFOYNO = (Select PORTFOYNO FROM %1 Where ID = :ID)")
                     .arg(tablo, turler),
                 {{QStringLiteral("STATUS"), durum}, {QStringLiteral("ID"), evrakId}});
}

void SetCikisSatiriDurum(Connection& conn, int evrakId, const QString& turler, int durum)
{
    conn.Execute(QStringLiteral("UPDATE TBLCARICIKISDETAY SET STATUS = :STATUS WHERE ISLEM IN (%1) AND EVRAKID = :ID")
                     .arg(turler),
                 {{QStringLiteral("STATUS"), durum}, {QStringLiteral("ID"), evrakId}});
}

}  // namespace zd
