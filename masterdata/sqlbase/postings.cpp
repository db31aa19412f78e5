/*
 * Builds and runs the updates that move account balances, stock counters and document states.
 * Amounts are added to the stored value in the direction of sign, so a second call with the
 * opposite sign cancels the first. The private text builders serve both the parameterised and the
 * written-in forms, which keeps the two alike. The functions for stored documents read the saved
 * rows first and then hand them to the same posting functions. No transaction is opened here, so a
 * caller that needs the read and the updates to stand or fall together must hold one.
 */
#include "masterdata/sqlbase/postings.h"

#include "framework/data/basetable.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

namespace zd {

namespace {

// The direction goes into the text as an operator, which leaves the quantity a bare parameter or
// expression. A sign of 0 counts as plus.
QString Sign(int sign)
{
    return sign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
}

// The selling rate of the currency on the day; a missing rate, and a rate of zero that
// would divide by zero, count 1.
QString SatisKuru(const TBaseTable& d, const QString& dovizId, const QString& tarih)
{
    // The hint is empty for a dialect that writes none; the space is added only with a hint, so
    // the text keeps single spaces either way.
    const QString hint = d.WithIndex(QStringLiteral("TBLKURLAR_TARIH"));
    // MAX over no rows is NULL and NULLIF turns a 0 into NULL, so one Coalesce catches both cases.
    // Rates of 0 and 33.5 on the same day give 33.5, a lone 0 gives 1. MAX also keeps the subquery
    // to a single value when the day holds several rates.
    return QStringLiteral("Coalesce((Select MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR%1 WHERE DOVIZID = %2 AND TARIH = %3), 1)")
        .arg(hint.isEmpty() ? hint : u' ' + hint, dovizId, tarih);
}

// The amounts always follow a plus, so a reversal must arrive here as a negative amount: taking
// back 80 adds -80.
QString CariBakiyeUpdate(const TBaseTable& d, const QString& doviz, const QString& tl, const QString& kartNo)
{
    return QStringLiteral("UPDATE TBLCARI SET BAKIYE = %1 + %2, TLBAKIYE = %3 + %4 WHERE KARTNO = %5")
        .arg(d.WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")), doviz,
             d.WithIsNull(QStringLiteral("TLBAKIYE"), QStringLiteral("0")), tl, kartNo);
}

// Here the operator carries the direction, unlike in the account update. miktar follows it without
// brackets, so it must bind as one term: A * B works after a minus, while A + B would subtract A
// and add B.
QString StokSayacUpdate(const TBaseTable& d, StokSayac sayac, int sign, const QString& miktar, const QString& kartNo)
{
    const QString field = sayac == StokSayac::Giren ? QStringLiteral("GIREN") : QStringLiteral("CIKAN");
    return QStringLiteral("UPDATE TBLSTOKLAR\nSET %1 = %2%3%4 WHERE KARTNO = %5")
        .arg(field, d.WithIsNull(field, QStringLiteral("0")), Sign(sign), miktar, kartNo);
}

// Reads a NULL column as 0, so a missing amount moves nothing.
double Sayi(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

}  // namespace

void PostCariBakiye(Connection& conn, const TBaseTable& d, int cariId, double dovizTutari, double tlTutari, int sign)
{
    // The amount is rounded before the sign is applied, so posting and taking back use the same
    // figure with opposite signs.
    conn.Execute(CariBakiyeUpdate(d, QStringLiteral(":DOVIZ"), QStringLiteral(":TL"), QStringLiteral(":KARTNO")),
                 {{QStringLiteral("DOVIZ"), sign * RoundHalfAwayFromZero(dovizTutari, 2)},
                  {QStringLiteral("TL"), sign * RoundHalfAwayFromZero(tlTutari, 2)},
                  {QStringLiteral("KARTNO"), cariId}});
}

QString CariBakiyeText(const TBaseTable& d, int cariId, double dovizTutari, double tlTutari, int sign)
{
    // Rounds as the parameterised form does before the numbers become text, so a batch moves the
    // balances by the same amounts.
    return CariBakiyeUpdate(d, FloatToSQLStr(sign * RoundHalfAwayFromZero(dovizTutari, 2)),
                            FloatToSQLStr(sign * RoundHalfAwayFromZero(tlTutari, 2)), QString::number(cariId));
}

QString StokSayacSql(const TBaseTable& d, StokSayac sayac, int sign)
{
    return StokSayacUpdate(d, sayac, sign, QStringLiteral(":MIKTAR"), QStringLiteral(":KARTNO"));
}

QString StokSayacText(const TBaseTable& d, StokSayac sayac, int sign, const QString& miktar, int stokId)
{
    return StokSayacUpdate(d, sayac, sign, miktar, QString::number(stokId));
}

void PostStokSayaclari(Connection& conn, const TBaseTable& d, StokSayac sayac, int sign,
                       const QList<StokMiktari>& satirlar)
{
    // A document without lines ends here, before any statement is built.
    if (satirlar.isEmpty())
        return;
    QList<QVariantList> rows;
    rows.reserve(satirlar.size());
    // The values follow the order of the placeholders in StokSayacSql, :MIKTAR and then :KARTNO.
    // Lines of the same item are not merged; each one moves the counter in turn, so 24 and 3 make
    // 27.
    for (const StokMiktari& satir : satirlar)
        rows.append({satir.miktar, satir.stokId});
    conn.ExecuteArray(StokSayacSql(d, sayac, sign), rows);
}

void PostStoredCariBakiye(Connection& conn, const TBaseTable& d, const QString& baslikTablosu, int kartNo, int sign,
                          std::optional<int> cariId)
{
    // The index name is made from the table name, so the header table needs an index called table
    // name + _KARTNO wherever the builder writes hints. DELETED is not tested: a header already
    // marked is posted like any other, and the caller has to decide whether it should be.
    const ResultSet header = conn.Fetch(
        QStringLiteral("Select CARIID, CARIDOVIZTUTARI, TUTARI, KUR FROM %1 %2 WHERE KARTNO = :NO")
            .arg(baslikTablosu, d.WithIndex(baslikTablosu + QStringLiteral("_KARTNO"))),
        {{QStringLiteral("NO"), kartNo}});
    // A missing header posts nothing. The lira amount is TUTARI times KUR, so 100 at 2.5 moves
    // TLBAKIYE by 250, while BAKIYE moves by CARIDOVIZTUTARI. A NULL account reads as 0 and is
    // skipped, as is a cariId of 0 or less.
    for (const QVariantList& row : header.rows)
        if (const int account = cariId.value_or(row.value(0).toInt()); account > 0)
            PostCariBakiye(conn, d, account, Sayi(row.value(1)), Sayi(row.value(2)) * Sayi(row.value(3)), sign);
}

void PostStoredStokSayaclari(Connection& conn, const TBaseTable& d, const QString& hareketTablosu, int faturaId,
                             StokSayac sayac, int sign)
{
    // CARPAN turns the line's quantity into base units: 2 of a unit of 12 is 24. The outer join
    // keeps a line whose unit is not found; its product is NULL, which Sayi turns into 0 below.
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
    // The line's amount is in the bank account's currency: its lira value is TUTAR times the
    // bank's rate, the account's amount that divided by the account's rate.
    const QString dateFormat = d.ServerType() == ssMSSQL ? QStringLiteral("SET DATEFORMAT DMY ") : QString();
    // SQL Server reads a date text by the session's format, so without the prefix '05.03.2024'
    // could be taken for 3 May. One operator and one bank rate serve both columns. A line of 10
    // with a bank rate of 30 and an account rate of 33.3333 moves TLBAKIYE by 300 and BAKIYE by
    // 300 / 33.3333, rounded to 9.00.
    return dateFormat +
           QStringLiteral("UPDATE TBLCARI SET BAKIYE = %1%2ROUND(:TUTAR * %3 / %4, 2), TLBAKIYE = %5%2ROUND(:TLTUTAR * %3, 2) "
                          "WHERE KARTNO = :KARTNO")
               .arg(d.WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")), Sign(sign), bankaKuru, cariKuru,
                    d.WithIsNull(QStringLiteral("TLBAKIYE"), QStringLiteral("0")));
}

void PostHavaleSatirlari(Connection& conn, const TBaseTable& d, const QList<HavaleSatiri>& satirlar,
                         const QDate& tarih, int bankaDovizId, int sign)
{
    if (satirlar.isEmpty())
        return;
    QList<QVariantList> rows;
    rows.reserve(satirlar.size());
    // The same amount is given twice because the text names it :TUTAR in one column and :TLTUTAR
    // in the other; the account comes last, as in the WHERE.
    for (const HavaleSatiri& satir : satirlar)
        rows.append({satir.tutar, satir.tutar, satir.cariId});
    conn.ExecuteArray(HavaleSql(d, tarih, bankaDovizId, sign), rows);
}

void PostKayitliHavale(Connection& conn, const TBaseTable& d, const QString& tablo, int kartNo, int sign)
{
    const ResultSet header = conn.Fetch(
        QStringLiteral("Select H.TARIH, B.DOVIZID FROM %1 H LEFT OUTER JOIN TBLBANKALAR B ON B.KARTNO = H.BANKAID "
                       "WHERE H.KARTNO = :NO AND H.DELETED = 0")
            .arg(tablo),
        {{QStringLiteral("NO"), kartNo}});
    // A wire that is absent or already marked deleted has no header row here, so taking it back a
    // second time moves nothing.
    if (header.rows.empty())
        return;
    const QDate tarih = header.rows.front().value(0).toDateTime().date();
    // If the bank is not found the currency is NULL and becomes 0, which is then looked up in the
    // rates like any other number.
    const int bankaDovizId = header.rows.front().value(1).toInt();
    const ResultSet lines =
        conn.Fetch(QStringLiteral("Select D.CARIID, D.TUTAR FROM %1DETAY D %2 WHERE D.BASLIKID = :NO")
                       .arg(tablo, d.WithIndex(tablo + QStringLiteral("DETAY_BASLIKID"))),
                   {{QStringLiteral("NO"), kartNo}});
    QList<HavaleSatiri> satirlar;
    // A line without an account or without an amount is left out of the array.
    for (const QVariantList& row : lines.rows)
        if (!row.value(0).isNull() && !row.value(1).isNull())
            satirlar.append({row.value(0).toInt(), row.value(1).toDouble()});
    // The rates are looked up again for the stored date, so both directions use the same figures
    // as long as that day's rates stand.
    PostHavaleSatirlari(conn, d, satirlar, tarih, bankaDovizId, sign);
}

// The empty result says that the kind has no document; test for it before putting the name into a
// statement.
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

// The text goes into an IN list. Kind 9 gives "1, 9", so a line stored as kind 1 is found for a
// cheque handled as kind 9; kind 4 gives just "4".
QString AyniEvrakTurleri(int satirIslem)
{
    switch (satirIslem) {
    case 1: case 9: return QStringLiteral("1, 9");
    case 2: case 10: return QStringLiteral("2, 10");
    default: return QString::number(satirIslem);
    }
}

// The numbering is not that of EvrakTablosu: 3 has a table here and none there, while 9 and 10
// have one there and none here. The two functions cannot stand in for each other.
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

namespace {

// The voucher lines of the kinds with the document's own BASLIKID and PORTFOYNO together.
void SetKaynakSatiriDurum(Connection& conn, const QString& satirTablosu, const QString& tablo, int evrakId,
                          const QString& turler, int durum)
{
    // Both columns are needed to find the line. BASLIKID alone would change every line of the
    // listed kinds on the voucher; with PORTFOYNO, cheque P1 of voucher 40 leaves the line of P2
    // alone. A NULL in either column equals nothing in SQL, so such a document changes no line.
    conn.Execute(QStringLiteral("UPDATE %3 SET STATUS = :STATUS WHERE ISLEM IN (%2) AND "
                                "BASLIKID = (Select BASLIKID FROM %1 Where ID = :ID) AND "
                                "PORTFOYNO = (Select PORTFOYNO FROM %1 Where ID = :ID)")
                     .arg(tablo, turler, satirTablosu),
                 {{QStringLiteral("STATUS"), durum}, {QStringLiteral("ID"), evrakId}});
}

}  // namespace

void SetGirisSatiriDurum(Connection& conn, const QString& tablo, int evrakId, const QString& turler, int durum)
{
    SetKaynakSatiriDurum(conn, QStringLiteral("TBLCARIGIRISDETAY"), tablo, evrakId, turler, durum);
}

void SetSahsiSatiriDurum(Connection& conn, const QString& tablo, int evrakId, const QString& turler, int durum)
{
    SetKaynakSatiriDurum(conn, QStringLiteral("TBLCARICIKISDETAY"), tablo, evrakId, turler, durum);
}

void SetCikisSatiriDurum(Connection& conn, int evrakId, const QString& turler, int durum)
{
    // These lines hold the document's ID themselves, so no lookup is needed. The kinds must still
    // be given, because cheques and bonds sit in separate tables and may share the same ID.
    conn.Execute(QStringLiteral("UPDATE TBLCARICIKISDETAY SET STATUS = :STATUS WHERE ISLEM IN (%1) AND EVRAKID = :ID")
                     .arg(turler),
                 {{QStringLiteral("STATUS"), durum}, {QStringLiteral("ID"), evrakId}});
}

}  // namespace zd
