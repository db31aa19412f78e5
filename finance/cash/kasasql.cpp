/*
 * Builds the SQL text of the cash book and of the statements that store movements and entries;
 * nothing is run here. The three cash book queries read KASAHAREKET, leave day ranges, null
 * handling and date text to the dialect object, and put its date format line first when it has
 * one. KasaFiltreSql supplies the shared conditions for the carried-forward sums and the day's
 * rows, while the totals take the cash box alone.
 */
#include "finance/cash/kasasql.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

#include <QStringList>

namespace zd {

namespace {

QString Num(int value) { return QString::number(value); }

// The day at midnight as a quoted literal, so rows written by these builders carry no time of day.
QString DateText(const TBaseTable& d, const QDate& day)
{
    return QuotedStr(d.DateToStr(QDateTime(day, QTime(0, 0)), false));
}

// The statement's lines, after the line the dialect needs first.
QString Lines(const TBaseTable& d, QStringList lines)
{
    if (const QString first = d.DateFormatLine(); !first.isEmpty())
        lines.prepend(first);
    return lines.join(u'\n');
}

}  // namespace

// Box 2 with kind 1 gives " AND KASA = 2 AND EVRAKTIPI IN(1, 4, 9) ". As the text is empty or
// starts with AND, it must follow an existing condition. The column names carry no alias, so a
// joined table with a column of the same name would make them ambiguous.
QString KasaFiltreSql(const TKasaFiltre& filtre)
{
    QString sql;
    if (filtre.kasa > 0)
        sql += QStringLiteral(" AND KASA = ") + Num(filtre.kasa);
    // 0 is a real currency here, so "all" is -1, unlike the cash box, where 0 means all.
    if (filtre.paraBirimi > -1)
        sql += QStringLiteral(" AND PARABIRIMI = ") + Num(filtre.paraBirimi);
    switch (filtre.evrakTipi) {
    case 0: sql += QStringLiteral(" AND EVRAKTIPI = 0"); break;
    case 1: sql += QStringLiteral(" AND EVRAKTIPI IN(1, 4, 9) "); break;
    case 2: sql += QStringLiteral(" AND EVRAKTIPI IN(2, 5, 10)"); break;
    case 3: sql += QStringLiteral(" AND EVRAKTIPI IN(3, 6)"); break;
    default: break;
    }
    return sql;
}

QString KasaDevirSql(const TBaseTable& d, const TKasaFiltre& filtre)
{
    const QString f = KasaFiltreSql(filtre);
    const QString sum = QStringLiteral("(Select SUM(CIKAN - GIREN) AS TOPLAM FROM KASAHAREKET WHERE ");
    QString sql = QStringLiteral("Select  ") + sum + d.DayCondition(QStringLiteral("TARIH"), TDayRange::Before, filtre.tarih) +
                  f + QStringLiteral(") AS DEVREDEN, ") + QStringLiteral(" ") + sum +
                  d.DayCondition(QStringLiteral("TARIH"), TDayRange::On, filtre.tarih) + f + QStringLiteral(") AS BUGUN");
    if (const QString first = d.DateFormatLine(); !first.isEmpty())
        sql.prepend(first + u' ');
    return sql;
}

// Works in two steps. The inner query sums per currency and EVRAKTIPI, the outer one merges the
// types that share a caption: 200 taken in as type 1 and 50 paid out as type 4 become one 'ÇEK'
// line of 150.
QString KasaToplamSql(const TBaseTable& d, const TKasaFiltre& filtre, const QString& localSymbol)
{
    QStringList lines = {
        QStringLiteral("SELECT EVRAK, SUM(TOPLAM) AS TOPLAM, PB FROM("),
        QStringLiteral("Select"),
        QStringLiteral("  CASE"),
        QStringLiteral("    WHEN EVRAKTIPI = 0 THEN 'NAKİT'"),
        QStringLiteral("    WHEN EVRAKTIPI IN(1, 4,  9) THEN 'ÇEK'"),
        QStringLiteral("    WHEN EVRAKTIPI IN(2, 5, 10) THEN 'SENET'"),
        QStringLiteral("    WHEN EVRAKTIPI IN(3, 6) THEN 'VISA'"),
        QStringLiteral("  END AS EVRAK,"),
        QStringLiteral("  SUM(GIREN - CIKAN) AS TOPLAM,"),
        QStringLiteral("  ") + d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) + QStringLiteral(" AS PB"),
        QStringLiteral("FROM KASAHAREKET H"),
        QStringLiteral("LEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = H.PARABIRIMI"),
        QStringLiteral("WHERE ") + d.DayCondition(QStringLiteral("TARIH"), TDayRange::UpTo, filtre.tarih),
    };
    if (filtre.kasa > 0)
        lines << QStringLiteral("AND KASA = ") + Num(filtre.kasa);
    // SEMBOL is grouped as well because the inner select shows it outside an aggregate.
    lines << QStringLiteral("GROUP BY H.PARABIRIMI, H.EVRAKTIPI, SEMBOL") << QStringLiteral(") AS A")
          << QStringLiteral("GROUP BY EVRAK, PB");
    return Lines(d, lines);
}

// Readers may take the columns by position, as the tests do: 3 is the date, 4 the box name, 8
// GIREN, 9 CIKAN, 10 the symbol, 11 the kind. A new column belongs at the end.
QString KasaDetaySql(const TBaseTable& d, const TKasaFiltre& filtre, const QString& localSymbol)
{
    QStringList lines = {
        QStringLiteral("Select H.ID, ISLEMTIPI, ISLEM, ") + d.DateFieldToStr(QStringLiteral("TARIH")) +
            QStringLiteral(" AS TARIH, K.KASAADI, H.ACIKLAMA,"),
        QStringLiteral("ISLEMADI, PARABIRIMI, GIREN, CIKAN, ") +
            d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) + QStringLiteral(" AS PB,"),
        QStringLiteral("CASE COALESCE(EVRAKTIPI, 0)"),
    };
    // Here each type has its own caption, where KasaToplamSql merges them. The captions hold
    // Turkish letters, hence fromUtf8 below.
    const std::pair<int, const char*> kinds[] = {{0, "NAKİT"},      {1, "ÇEK"},          {2, "SENET"},
                                                 {3, "VİSA"},       {4, "ŞAHSİ ÇEK"},    {5, "ŞAHSİ SENET"},
                                                 {6, "ŞAHSİ VİSA"}, {9, "CİRO ÇEK"},     {10, "CİRO SENET"}};
    for (const auto& [kind, caption] : kinds)
        lines << QStringLiteral("  WHEN %1 THEN '%2'").arg(kind).arg(QString::fromUtf8(caption));
    // The outer joins keep a movement whose box or currency has no row; a missing symbol then
    // falls back to the local one. ORDER BY sees the date text, which is equal for all rows of one
    // day, so KAYITTARIHI decides the order.
    lines << QStringLiteral("  ELSE ''") << QStringLiteral("END AS EVRAKTIPI") << QStringLiteral("from KASAHAREKET H")
          << QStringLiteral("LEFT OUTER JOIN TBLKASALAR K ON H.KASA = K.ID")
          << QStringLiteral("LEFT OUTER JOIN TBLDOVIZLER D ON H.PARABIRIMI = D.KARTNO")
          << QStringLiteral("WHERE ") + d.DayCondition(QStringLiteral("TARIH"), TDayRange::On, filtre.tarih) +
                 KasaFiltreSql(filtre)
          << QStringLiteral("ORDER BY TARIH, H.KAYITTARIHI");
    return Lines(d, lines);
}

// The values must keep the order of the column list, which starts with PARABIRIMI. No ID is given;
// SaveKasaHareket reads the new one from the connection.
QString KasaHareketInsertSql(const TBaseTable& d, const TKasaHareket& h)
{
    return QStringLiteral("INSERT INTO TBLKASAHAREKET(PARABIRIMI, TARIH, KASA, ISLEM, TUTAR, ACIKLAMA) VALUES( ") +
           QStringList{Num(h.paraBirimi), DateText(d, h.tarih), Num(h.kasa), Num(h.islem), FloatToSQLText(h.tutar, 2),
                       QuotedStr(h.aciklama, QStringLiteral("ACIKLAMA"))}
               .join(u',') +
           u')';
}

// Writes each field of the struct, so a caller changing one value loads the stored movement first
// or overwrites the rest with defaults.
QString KasaHareketUpdateSql(const TBaseTable& d, const TKasaHareket& h)
{
    return QStringLiteral("Update TBLKASAHAREKET SET  TARIH = ") + DateText(d, h.tarih) + QStringLiteral(", KASA = ") +
           Num(h.kasa) + QStringLiteral(", ISLEM = ") + Num(h.islem) + QStringLiteral(", PARABIRIMI = ") +
           Num(h.paraBirimi) + QStringLiteral(", TUTAR = ") + FloatToSQLText(h.tutar, 2) +
           QStringLiteral(", ACIKLAMA = ") + QuotedStr(h.aciklama, QStringLiteral("ACIKLAMA")) +
           QStringLiteral(" WHERE ID = ") + Num(h.id);
}

// The nine values stand in the order of the nine columns; a new field goes into both at the same
// place.
QString CariGelirGiderInsertSql(const TBaseTable& d, const TCariGelirGider& g)
{
    return QStringLiteral("INSERT INTO TBLCARIGELIRGIDER(TARIH, CARIID, ISLEM, TUTAR, PARABIRIMI,  ACIKLAMA, KUR, "
                          "CARIDOVIZTUTARI, KASA) VALUES( ") +
           QStringList{DateText(d, g.tarih),
                       Num(g.cari),
                       Num(g.islem),
                       FloatToSQLText(g.tutar, 2),
                       Num(g.paraBirimi),
                       QuotedStr(g.aciklama, QStringLiteral("ACIKLAMA")),
                       FloatToSQLText(g.kur, 4),
                       FloatToSQLText(g.cariDovizTutari, 2),
                       Num(g.kasa)}
               .join(u',') +
           u')';
}

// CARIID can change too, which is why SaveCariGelirGider takes the effect off the old account
// before running this.
QString CariGelirGiderUpdateSql(const TBaseTable& d, const TCariGelirGider& g)
{
    return QStringLiteral("Update TBLCARIGELIRGIDER SET  CARIID = ") + Num(g.cari) + QStringLiteral(", KUR = ") +
           FloatToSQLText(g.kur, 4) + QStringLiteral(", CARIDOVIZTUTARI = ") + FloatToSQLText(g.cariDovizTutari, 2) +
           QStringLiteral(", TARIH = ") + DateText(d, g.tarih) + QStringLiteral(", KASA = ") + Num(g.kasa) +
           QStringLiteral(", ISLEM = ") + Num(g.islem) + QStringLiteral(", PARABIRIMI = ") + Num(g.paraBirimi) +
           QStringLiteral(", TUTAR = ") + FloatToSQLText(g.tutar, 2) + QStringLiteral(", ACIKLAMA = ") +
           QuotedStr(g.aciklama, QStringLiteral("ACIKLAMA")) + QStringLiteral(" WHERE ID = ") + Num(g.id);
}

}  // namespace zd
