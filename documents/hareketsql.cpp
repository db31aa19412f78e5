/*
 * Builds the SQL text and display text that the document editors share. The functions keep no
 * state and run nothing themselves: callers pass the values and execute the returned statement.
 * TBaseTable supplies the pieces that depend on the database, such as null handling, safe
 * division, concatenation and date text.
 */
#include "documents/hareketsql.h"

#include "framework/data/basetable.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

#include <QStringList>
#include <cmath>

namespace zd {

// With 2 decimals the result is "#,#0.#0", with 1 it is "#,#0.0". The early return also keeps the
// repeat count from going negative.
QString DecimalsFormat(int decimals)
{
    if (decimals < 1)
        return QStringLiteral("#,#0");
    return QStringLiteral("#,#0.") + QString(decimals - 1, QLatin1Char('#')) + QLatin1Char('0');
}

// Only an exact zero gives "0.00", whatever the decimals. The sign is carried by the letter alone,
// so 150 and -150 show the same amount, the first with B and the second with A.
QString BakiyeText(double balance, int decimals)
{
    if (balance == 0)
        return QStringLiteral("0.00");
    return FormatFloat(DecimalsFormat(decimals), std::fabs(balance)) +
           (balance > 0 ? QStringLiteral(" B") : QStringLiteral(" A"));
}

QString SpecialAccountText(int kartNo)
{
    switch (kartNo) {
    case -1: return QStringLiteral("PEŞİN");
    case -2: return QStringLiteral("AÇILIŞ");
    case -3: return QStringLiteral("DEVİR");
    default: return QString();
    }
}

// There is no WHERE, so every line of the table is recomputed from TLTUTARI. A rate of 32.4567 is
// written as 32.457 before the division.
QString CurrencyColumnsUpdate(const TBaseTable& builder, const QString& detayTable, double cariKur, double kur)
{
    return QStringLiteral("UPDATE ") + detayTable + QStringLiteral(" SET CARIDOVIZTUTARI = ") +
           builder.SafeDivide(QStringLiteral("TLTUTARI"), FloatToSQLText(cariKur, 3)) +
           QStringLiteral(",BELGEDOVIZTUTARI = ") + builder.SafeDivide(QStringLiteral("TLTUTARI"), FloatToSQLText(kur, 3));
}

// A row whose DELETED is null counts as live. Excluding kartNo keeps a document from matching
// itself when it is saved again.
QString BelgeNoCountSQL(const TBaseTable& builder, const QString& mainTable, const QString& belgeNo, int kartNo)
{
    return QStringLiteral("SELECT COUNT(*) AS SAYAC FROM ") + mainTable + QStringLiteral(" WHERE BELGENO = ") +
           QuotedStr(belgeNo) + QStringLiteral(" AND KARTNO <> ") + QString::number(kartNo) + QStringLiteral(" AND ") +
           builder.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0");
}

QString NewHeaderInsert(const TBaseTable& builder, const QString& baslikTable, const TNewHeaderValues& values)
{
    const QString personel = QString::number(values.personelId);
    // The name is read by a subquery, so it comes out null when no staff card has this number.
    const QString salesman = QStringLiteral("(SELECT ") +
                             builder.ConcatText({QStringLiteral("AD"), QStringLiteral("' '"), QStringLiteral("SOYAD")}) +
                             QStringLiteral(" FROM TBLPERSONEL WHERE KARTNO = ") + personel + QStringLiteral(")");
    // The values are matched to the columns by position alone: a new one must go in the same place
    // here and in the column list below.
    const QStringList items{
        QuotedStr(values.firmaKodu),
        QuotedStr(values.firmaAdi),
        QuotedStr(values.firmaUnvani),
        QuotedStr(values.paraBirimi),
        personel,
        salesman,
        values.belgeNoLiteral,
        QuotedStr(builder.DateToStr(QDateTime(Clock::Today(), QTime(0, 0)), false)),
        QString::number(values.cariId),
        QString::number(values.dovizId),
        FloatToSQLText(values.kur, 4),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QuotedStr(builder.DateToStr(Clock::Now(), true)),
        QStringLiteral("0"),
    };
    // The date is written without a time and KAYITTARIHI with one.
    return QStringLiteral("Insert Into ") + baslikTable +
           QStringLiteral("(FIRMAKODU, FIRMAADI, FIRMAUNVANI, PARABIRIMI, PERSONELID, PERSONELADI, BELGENO, TARIH, "
                          "CARIID, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, KAYITTARIHI, DELETED) SELECT ") +
           items.join(QStringLiteral(", "));
}

}  // namespace zd

namespace zd {

// The statement updates every row, so the table must hold just the one new header. extra is joined
// directly after the last assignment and must therefore be empty or start with a comma.
QString NewFaturaDefaultsUpdate(const TBaseTable& builder, const QString& baslikTable, const QDate& vade, int gun,
                                const QString& bakiyeText, const QString& extra)
{
    return QStringLiteral("UPDATE ") + baslikTable + QStringLiteral(" SET ") + QStringLiteral(" DEPOID = 1, ") +
           QStringLiteral(" DEPOADI = (SELECT KOD FROM TBLDEPOLAR WHERE KARTNO = 1 AND DELETED = 0), ") +
           QStringLiteral(" VADE = ") + QuotedStr(builder.DateToStr(QDateTime(vade, QTime(0, 0)), false)) + u',' +
           QStringLiteral(" GUN = ") + QString::number(gun) + u',' + QStringLiteral(" BAKIYE = ") + QuotedStr(bakiyeText) +
           u',' + QStringLiteral(" ALTISKONTO1 = 0, ALTISKONTO2 = 0, ALTISKONTO1Y = 0, ALTISKONTO2Y = 0, SATIRISKONTOSU = 0, KDV = 0") +
           extra;
}

// The casts make text of the two numbers before joining, so 2 and 10 read "2/10". UNION ALL needs
// the same four columns in the same order on both sides.
QString TevkifatOranlariSQL(const TBaseTable& builder)
{
    return QStringLiteral("SELECT 0 AS ID, 1 AS PAY, 1 AS PAYDA, '' AS ORAN UNION ALL SELECT ID, PAY, PAYDA, ") +
           builder.ConcatText({QStringLiteral("CAST(PAY AS VARCHAR(10))"), QStringLiteral("'/'"),
                               QStringLiteral("CAST(PAYDA AS VARCHAR(10))")}) +
           QStringLiteral(" FROM TBLTEVKIFATORANLARI");
}

}  // namespace zd
