/*
 * Holds the SQL and arithmetic behind the sale price proposals, without any user interface. A card
 * list is first checked by WholeNumberList, then StokFiyatlariBuildSteps turns it into statements
 * that fill a work table, and StokFiyatlariGridSQL reads that table for display. UygulaKarOrani
 * changes margins and prices in the work table only, while YazSatisFiyatlari is the one step that
 * writes to the real unit table. The two price functions repeat the margin arithmetic of the SQL
 * for single rows, so a change of formula has to be made in both places.
 */
#include "masterdata/stock/satisfiyat.h"

#include "framework/core/logfile.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

#include <QRegularExpression>

namespace zd {

// An empty list and a rejected one are different results: the first is an empty string, which
// later means every card, the second is nullopt. Callers must test for nullopt before using the
// value. " 12, 007" becomes "12,7", while "1,,2" is refused because the empty part holds no digit.
std::optional<QString> WholeNumberList(const QString& list, const QString& caller)
{
    // At most 18 digits are accepted, so toLongLong below cannot overflow.
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d{1,18}\\s*$"));
    if (list.trimmed().isEmpty())
        return QString();
    QStringList parts;
    for (const QString& part : list.split(QLatin1Char(','))) {
        if (!number.match(part).hasMatch()) {
            ProgramLog().Add(QStringLiteral("Hata: "),
                             QStringLiteral("%1: kart listesi yalnız tam sayılardan oluşmalı, reddedildi: %2").arg(caller, list));
            return std::nullopt;
        }
        parts << QString::number(part.trimmed().toLongLong());
    }
    return parts.join(QLatin1Char(','));
}

// KARORANI keeps the card's own margin and YKARORANI the one being proposed or edited. Keeping
// both lets UygulaKarOrani still tell which cards came without a margin after YKARORANI has
// changed.
void DefineStokFiyatlariTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    f.AddField(QStringLiteral("INDEXID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    f.AddField(QStringLiteral("STOKID"), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("BIRIMID"), ftInteger, fkData, 0, 0, QString(), true, true);
    for (const char* name : {"ALISFIYATI", "KARORANI", "YKARORANI", "SATISFIYATI"})
        f.AddField(QLatin1String(name), ftFloat, fkData, 0, 0, QString(), true, true);
    for (const char* name : {"STOKKODU", "CINSI", "BIRIMADI"})
        f.AddField(QLatin1String(name), ftString, fkData, 64, 0, QString(), true, true);
    for (const char* name : {"ORSATISFIYATI", "SIMDIKIORAN"})
        f.AddField(QLatin1String(name), ftFloat, fkData, 0, 0, QString(), true, true);
}

// The statements must run in the order returned, since each uses columns set by earlier ones:
// rows, then cost and unit, then the proposed price from the cost, then the present price of that
// unit, then the present margin from both. kartNoList is put into the SQL unchanged and so must
// come from WholeNumberList.
QStringList StokFiyatlariBuildSteps(const TBaseTable& d, const QString& table, const QString& kartNoList)
{
    // Column references name the table without its schema, as correlated subqueries need.
    const QString t = table.startsWith(QLatin1String("temp.")) ? table.mid(5) : table;
    // BIRIMID starts as the card's main unit and is replaced by the next statement where a
    // purchase is found. A missing margin is stored as 0.
    QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral("(STOKID, BIRIMID, KARORANI, YKARORANI) SELECT KARTNO, ANABIRIM, ")
                     + d.WithIsNull(QStringLiteral("KARORANI"), QStringLiteral("0")) + QStringLiteral(", ")
                     + d.WithIsNull(QStringLiteral("KARORANI"), QStringLiteral("0")) + QStringLiteral(" FROM TBLSTOKLAR ")
                     + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO"));
    if (!kartNoList.isEmpty())
        insert += QStringLiteral(" WHERE KARTNO IN(") + kartNoList + QStringLiteral(")");
    // Cost with VAT: a MALIYET of 50 with a KDV of 20 gives 50 * 1.20 = 60.
    const QString cost = d.LimitedSelect(QStringLiteral("SELECT MALIYET * ((100.00 + KDV) / 100.00) FROM TBLSTOKLAR WHERE KARTNO = ")
                                             + t + QStringLiteral(".STOKID"), 1);
    // The latest invoice holding this card, by invoice date. With two invoices on the same date
    // the ordering does not decide which one is taken.
    const QString latest = d.LimitedSelect(QStringLiteral("SELECT KARTNO FROM TBLALFATBASLIK WHERE KARTNO IN "
                                                          "(SELECT FATURAID FROM TBLALFATHAREKET WHERE STOKID = ")
                                               + t + QStringLiteral(".STOKID) ORDER BY TBLALFATBASLIK.TARIH DESC"), 1);
    // A card never bought has no invoice, so this yields NULL and the update below falls back to
    // ANABIRIM.
    const QString unit = d.LimitedSelect(QStringLiteral("SELECT BIRIMID FROM TBLALFATHAREKET WHERE STOKID = ") + t
                                             + QStringLiteral(".STOKID AND FATURAID = (") + latest + QStringLiteral(")"), 1);
    // With cost 60 and margin 25 the proposed price is 60 + 60 * 25 / 100 = 75; without a positive
    // margin and cost it stays NULL. The present margin for a price of 75 is 100 / (60 / 15) = 25.
    // A price at, below or within 0.001 of the cost gives 0, which also keeps the division away
    // from zero.
    return {
        insert,
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ALISFIYATI = ") + d.WithIsNull(u'(' + cost + u')', QStringLiteral("0"))
            + QStringLiteral(", BIRIMID = ")
            + d.WithIsNull(u'(' + unit + u')', QStringLiteral("(SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = ") + t + QStringLiteral(".STOKID)")),
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET SATISFIYATI = ALISFIYATI + (ALISFIYATI * YKARORANI) / 100 WHERE ")
            + d.WithIsNull(QStringLiteral("YKARORANI"), QStringLiteral("0")) + QStringLiteral(" > 0 AND ALISFIYATI > 0"),
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ORSATISFIYATI = (SELECT SATISFIYATI1 FROM TBLBIRIMLEREX ")
            + d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) + QStringLiteral(" WHERE KARTNO = ") + t + QStringLiteral(".BIRIMID)"),
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET SIMDIKIORAN = CASE WHEN ORSATISFIYATI - ALISFIYATI <= 0.001 THEN 0 "
                                                           "WHEN ALISFIYATI > 0 THEN 100 / (ALISFIYATI / (ORSATISFIYATI - ALISFIYATI)) ELSE 0 END"),
    };
}

// A missing proposed price is read as 0, the value YazSatisFiyatlari skips. Others are rounded to
// one decimal, so 74.96 is shown, and later saved, as 75.
QString StokFiyatlariGridSQL(const TBaseTable& d, const QString& table, int alFatKartNo)
{
    const bool fatura = alFatKartNo > 0;
    QString sql = QStringLiteral("SELECT INDEXID, T.BIRIMID, S.STOKKODU, S.CINSI, B.BIRIMADI, T.ALISFIYATI, T.YKARORANI, ")
                  + d.WithIsNull(QStringLiteral("Round(T.SATISFIYATI, 1)"), QStringLiteral("0"))
                  + QStringLiteral(" AS SATISFIYATI, ORSATISFIYATI, SIMDIKIORAN\nFROM ") + (fatura ? QStringLiteral(" ") : QString()) + table
                  + QStringLiteral(" T\n");
    if (fatura)
        sql += QStringLiteral("LEFT OUTER JOIN TBLALFATHAREKET H ") + d.WithIndex(QStringLiteral("TBLALFATHAREKET_FATURAID"))
               + QStringLiteral(" ON H.STOKID = T.STOKID\n");
    sql += QStringLiteral("LEFT OUTER JOIN TBLSTOKLAR S ") + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO"))
           + QStringLiteral(" ON S.KARTNO = T.STOKID\nLEFT OUTER JOIN TBLBIRIMLEREX B ") + d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO"))
           + QStringLiteral(" ON B.KARTNO = T.BIRIMID");
    // The filter on H turns the left join into a strict one: cards without a line on this invoice
    // drop out, and the rest follow the invoice's line order.
    if (fatura)
        sql += QStringLiteral("\nWHERE H.FATURAID = ") + QString::number(alFatKartNo) + QStringLiteral("\nORDER BY H.SIRANO");
    return sql;
}

double FiyatFromKarOrani(double alisFiyati, double karOrani) { return alisFiyati * karOrani / 100 + alisFiyati; }

// Cost 60 and price 75 give a gain of 15, 60 / 15 = 4 and 100 / 4 = 25; a price of 45 gives -25.
// Equal values return 0 before the division by the gain.
double KarOraniFromFiyat(double alisFiyati, double satisFiyati)
{
    if (alisFiyati <= 0.01)
        return 100;
    const float alis = float(alisFiyati);
    const float kar = float(satisFiyati) - alis;
    return kar == 0 ? 0.0 : double(100.0f / (alis / kar));
}

// Rows are chosen by the card's own KARORANI, not by YKARORANI, so applying a second margin
// replaces the first. The price update then covers every row with a positive margin and cost,
// including cards with margins of their own. Both statements commit together, so margins and
// prices cannot part.
void UygulaKarOrani(Connection& conn, const QString& table, double karOrani)
{
    TransactionScope scope(conn);
    conn.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET YKARORANI = :ORAN WHERE COALESCE(KARORANI, 0) = 0"),
                 {{QStringLiteral("ORAN"), RoundHalfAwayFromZero(karOrani, 3)}});
    conn.Execute(QStringLiteral("UPDATE ") + table
                 + QStringLiteral(" SET SATISFIYATI = ALISFIYATI + (ALISFIYATI * YKARORANI) / 100 "
                                  "WHERE COALESCE(YKARORANI, 0) > 0 AND ALISFIYATI > 0"));
    scope.Commit();
}

void YazSatisFiyatlari(Connection& conn, const QList<TBirimFiyat>& rows)
{
    QList<QVariantList> values;
    // Each pair is in the order of the placeholders, price first and unit second. A price of 0
    // means no proposal and must not overwrite the stored one.
    for (const TBirimFiyat& row : rows)
        if (row.fiyat != 0)
            values << QVariantList{row.fiyat, row.birimId};
    if (values.isEmpty())
        return;
    TransactionScope scope(conn);
    conn.ExecuteArray(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = ? WHERE KARTNO = ?"), values);
    scope.Commit();
}

}  // namespace zd
