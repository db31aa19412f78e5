/*
 * Defines the work tables for label printing and the statements that fill and read them. Units
 * enter the label table by barcode, by a list of unit numbers or by a list of cards; EtiketGridSQL
 * shows them with the current card data, and EtiketFeedYaz turns the rows and their counts into a
 * feed with one row per label. A separate table lists the cards whose price changed in a period.
 * The Define functions only describe fields, so the tables must have been created before any of
 * the inserts run.
 */
#include "masterdata/stock/etiket.h"

#include "framework/data/basetable.h"
#include "masterdata/stock/satisfiyat.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"

namespace zd {

void DefineEtiketStokTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    const QString zero = QStringLiteral("'0'");
    f.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    f.AddField(QStringLiteral("EKLE"), ftBoolean, fkData, 0, 0, zero, true, true);
    f.AddField(QStringLiteral("BIRIMID"), ftInteger, fkData, 0, 0, zero, true, true);
    // The inserts in this file write only EKLE, BIRIMID and, in two of the three cases, ADET. The
    // code, name, barcode and price shown in the grid come from the joined unit and card, not from
    // these columns.
    for (const char* name : {"STOKKODU", "CINSI", "BARKOD"})
        f.AddField(QLatin1String(name), ftString, fkData, 64, 0, zero, true, true);
    f.AddField(QStringLiteral("SATISFIYATI1"), ftFloat, fkData, 0, 0, zero, true, true);
    f.AddField(QStringLiteral("ADET"), ftInteger, fkData, 0, 0, QString(), true, true);
}

// The unit number is the whole row and is meant to repeat: three labels of a unit are three equal
// rows.
void DefineEtiketFeedTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    f.AddField(QStringLiteral("BIRIMID"), ftInteger, fkData, 0, 0, QStringLiteral("'0'"), true, true);
}

void DefineFiyatTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    f.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    f.AddField(QStringLiteral("KARTNO"), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("SEC"), ftSmallint, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("STOKKODU"), ftString, fkData, 32, 0, QString(), true, true);
    f.AddField(QStringLiteral("CINSI"), ftString, fkData, 64, 0, QString(), true, true);
}

QString EtiketGridSQL(const QString& table)
{
    // The joins start from the work table, so a row is still listed when its unit or card is not
    // found, with those columns null.
    return QStringLiteral("SELECT E.ID, EKLE, S.STOKKODU, S.CINSI, B.SATISFIYATI1, B.BIRIMADI, B.BARKOD, E.ADET, E.BIRIMID\nFROM ")
           + table + QStringLiteral(" E\nLEFT OUTER JOIN TBLBIRIMLEREX B ON E.BIRIMID = B.KARTNO\n"
                                    "LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO\nORDER BY S.CINSI, B.BIRIMADI");
}

// True when at least one row was added. False covers two cases, a barcode no unit has and one
// whose units are already in the table. If several units share the barcode, each one not yet
// listed gets a row.
bool EtiketBarkodEkle(Connection& conn, const TBaseTable& d, const QString& table, const QString& barkod, int adet)
{
    return conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(EKLE, BIRIMID, ADET) SELECT 0, KARTNO, :ADET FROM TBLBIRIMLEREX ")
                            + d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO"))
                            + QStringLiteral(" WHERE BARKOD = :BARKOD AND KARTNO NOT IN (SELECT BIRIMID FROM ") + table
                            + QStringLiteral(")"),
                        {{QStringLiteral("ADET"), adet}, {QStringLiteral("BARKOD"), barkod}})
           > 0;
}

// Offers the units of live cards that are not yet in the label table. The column named ID is the
// unit's KARTNO, the number EtiketBirimleriEkle searches by.
QString EtiketStokSecSQL(const TBaseTable& d, const QString& table)
{
    return QStringLiteral("SELECT TBLBIRIMLEREX.KARTNO AS ID, TBLSTOKLAR.CINSI, TBLSTOKLAR.STOKKODU, TBLBIRIMLEREX.BIRIMADI, "
                          "TBLBIRIMLEREX.BARKOD, TBLBIRIMLEREX.SATISFIYATI1 FROM TBLBIRIMLEREX LEFT OUTER JOIN TBLSTOKLAR ")
           + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO"))
           + QStringLiteral(" ON TBLSTOKLAR.KARTNO = TBLBIRIMLEREX.STOKID WHERE TBLSTOKLAR.DELETED = 0 AND TBLBIRIMLEREX.KARTNO "
                            "NOT IN (SELECT BIRIMID FROM ")
           + table + QStringLiteral(") ORDER BY CINSI, TBLBIRIMLEREX.BIRIMADI");
}

void EtiketBirimleriEkle(Connection& conn, const QString& table, const QString& ids, int adet)
{
    const std::optional<QString> list = WholeNumberList(ids, QStringLiteral("Etiket Yazdır"));
    // An absent or an empty list ends the call, since IN () is not valid SQL. The numbers go into
    // the text itself because an IN list cannot be passed as one parameter.
    if (!list || list->isEmpty())
        return;
    conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(EKLE, BIRIMID, ADET) SELECT 0, KARTNO, :ADET FROM TBLBIRIMLEREX "
                                                                         "WHERE KARTNO NOT IN (SELECT BIRIMID FROM ")
                     + table + QStringLiteral(") AND KARTNO IN (") + *list + QStringLiteral(")"),
                 {{QStringLiteral("ADET"), adet}});
}

// Takes card numbers, not unit numbers: a card with three units adds three rows. ADET is not
// written, and EtiketFeedInsertSQL counts a row without a count as one label.
void EtiketStoklariEkle(Connection& conn, const TBaseTable& d, const QString& table, const QString& kartNos)
{
    const std::optional<QString> list = WholeNumberList(kartNos, QStringLiteral("Fiyatı Değişen Ürünler"));
    if (!list || list->isEmpty())
        return;
    conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(EKLE, BIRIMID) SELECT 0, KARTNO FROM TBLBIRIMLEREX ")
                 + d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) + QStringLiteral(" WHERE STOKID IN (") + *list
                 + QStringLiteral(")"));
}

// Repeats each unit as often as its count says: unit 7 with count 2 and unit 9 with an empty count
// give SELECT 7, SELECT 7 and SELECT 9. UNION ALL is needed because a plain UNION would merge the
// equal rows into one label.
QString EtiketFeedInsertSQL(const QString& feedTable, const QList<TEtiketSatir>& rows)
{
    QStringList selects;
    for (const TEtiketSatir& row : rows) {
        const bool empty = !row.adet.isValid() || row.adet.isNull() || row.adet.toString().trimmed().isEmpty();
        // Only a missing or blank count becomes 1; a count of 0 or less adds no label for that
        // row.
        const int count = empty ? 1 : row.adet.toInt();
        for (int i = 0; i < count; ++i)
            selects << QStringLiteral(" SELECT ") + QString::number(row.birimId);
    }
    // The empty text tells EtiketFeedYaz that there is nothing to insert.
    if (selects.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO ") + feedTable + QStringLiteral(" ") + selects.join(QStringLiteral(" UNION ALL \r"));
}

void EtiketFeedYaz(Connection& conn, const QString& feedTable, const QList<TEtiketSatir>& rows)
{
    // The feed is emptied and refilled in one transaction, and Commit is reached only when both
    // steps went through. With no labels to print the old rows are still removed and the feed
    // stays empty.
    TransactionScope scope(conn);
    conn.Execute(QStringLiteral("DELETE FROM ") + feedTable);
    if (const QString insert = EtiketFeedInsertSQL(feedTable, rows); !insert.isEmpty())
        conn.Execute(insert);
    scope.Commit();
}

QString FiyatDegisenListeleSQL(const TBaseTable& d, const QString& table, int fiyatGrubu, const QDateTime& ilk,
                               const QDateTime& son)
{
    // Each price level has its own change date: level 2 reads SATF2DTARIH, and a level of 9 is
    // held to 4.
    const QString column = QStringLiteral("SATF%1DTARIH").arg(qBound(1, fiyatGrubu, 4));
    // The dates are written into the statement as quoted text, so SQL Server is first told to read
    // them day first. Both ends of the period are included.
    const QString prefix = d.ServerType() == ssMSSQL ? QStringLiteral(" Set DateFormat DMY ") : QString();
    return prefix + QStringLiteral(" INSERT INTO ") + table + QStringLiteral("(SEC, KARTNO, STOKKODU, CINSI) "
                                                                             " Select 0, KARTNO, STOKKODU, CINSI from TBLSTOKLAR WHERE ")
           + column + QStringLiteral(" >= ") + QuotedStr(d.DateToStr(ilk, true)) + QStringLiteral(" AND ") + column
           + QStringLiteral(" <= ") + QuotedStr(d.DateToStr(son, true));
}

}  // namespace zd
