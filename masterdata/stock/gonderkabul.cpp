/*
 * Builds and runs the SQL that compares goods sent between warehouses with goods accepted on one
 * day. Sent and accepted document lines go into one work table, each with the other side's person
 * and quantity set to zero. Two updates then copy the missing person from the matching opposite
 * rows, so that the final select can group both sides into one row and take the difference. The
 * same steps serve a self-contained batch text and a direct fill over a connection.
 */
#include "masterdata/stock/gonderkabul.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"

namespace zd {
namespace {

// Turns "temp.X" into "X" so that it can qualify a column, as in X.STOKID; other names come back
// as they are.
QString BareName(const QString& table) { return table.startsWith(QLatin1String("temp.")) ? table.mid(5) : table; }

// One SELECT for either side: accepted decides which person and quantity columns are filled and
// which get 0. The quantity is converted by the unit's factor, so 5 of a unit with factor 12 count
// as 60; a unit that is not found counts with factor 1. The date column takes the given day, not
// the document's own time, so later grouping by TARIH does not split the rows.
QString LinesOf(const TBaseTable& d, const char* header, const char* lines, bool accepted, const QString& tarih)
{
    const QString quantity = QStringLiteral("H.MIKTARI * ") + d.WithIsNull(QStringLiteral("U.CARPAN"), QStringLiteral("1"));
    return QStringLiteral("SELECT H.STOKID, %1, %2, %3, B.DEPOID, B.GIRDEPOID, H.BIRIMID, %4, %5 FROM %6 H "
                          "INNER JOIN %7 B ON B.KARTNO = H.FATURAID LEFT OUTER JOIN TBLBIRIMLEREX U ON U.KARTNO = H.BIRIMID "
                          "WHERE %8 = 0 AND %9 = %10")
        .arg(tarih, accepted ? QStringLiteral("0") : QStringLiteral("B.PERSONELID"),
             accepted ? QStringLiteral("B.PERSONELID") : QStringLiteral("0"), accepted ? QStringLiteral("0.0") : quantity,
             accepted ? quantity : QStringLiteral("0.0"), QLatin1String(lines), QLatin1String(header),
             d.WithIsNull(QStringLiteral("B.DELETED"), QStringLiteral("0")), d.DateFieldToStr(QStringLiteral("B.TARIH")),
             d.DateFieldToStr(tarih));
}

// Fills a person left at zero from the first row with the same stock and the same two warehouses
// that has one, and keeps 0 when there is none. Without this, a sending of 10 and its acceptance
// of 8 would name different persons and stay two rows instead of one with a difference of 2.
QString FillPerson(const TBaseTable& d, const QString& table, const char* person)
{
    const QString t = BareName(table);
    const QString p = QLatin1String(person);
    const QString first = d.LimitedSelect(QStringLiteral("SELECT %1 FROM %2 H WHERE H.STOKID = %3.STOKID AND H.CIKISDEPO = %3.CIKISDEPO "
                                                         "AND H.GIRISDEPO = %3.GIRISDEPO AND H.%1 > 0")
                                              .arg(p, table, t),
                                          1);
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 < 1").arg(table, p, d.WithIsNull(u'(' + first + u')', QStringLiteral("0")));
}

// A null name, as for a person number with no personnel record, is shown as the fixed "unknown"
// text.
QString PersonName(const TBaseTable& d, const char* alias)
{
    const QString a = QLatin1String(alias);
    return d.WithIsNull(d.ConcatText({a + QStringLiteral(".AD"), QStringLiteral("' '"), a + QStringLiteral(".SOYAD")}),
                        QStringLiteral("'BİLİNMİYOR'"));
}

}  // namespace

void DefineHareketlerTable(TBaseTable& d)
{
    TBaseFieldList& f = d.FieldList();
    f.Reset();
    f.AddField(QStringLiteral("TARIH"), ftDateTime, fkData, 0, 0, QString(), true, true);
    for (const char* name : {"GONDEREN", "KABULEDEN", "CIKISDEPO", "GIRISDEPO", "BIRIMID"})
        f.AddField(QLatin1String(name), ftInteger, fkData, 0, 0, QString(), true, true);
    for (const char* name : {"GONDERILEN", "KABULEDILEN"})
        f.AddField(QLatin1String(name), ftBCD, fkData, 18, 4, QString(), true, true);
    f.AddField(QStringLiteral("STOKID"), ftInteger, fkData, 0, 0, QString(), true, true);
}

// The first step must run first, as the updates only work on rows already in the table. The insert
// names its columns, so the table's own column order does not matter. UNION ALL keeps identical
// lines; a plain UNION would merge two equal lines and lose a quantity.
QStringList GonderKabulFillSteps(const TBaseTable& d, const QString& table, const QString& tarih)
{
    return {
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral("(STOKID, TARIH, GONDEREN, KABULEDEN, CIKISDEPO, GIRISDEPO, BIRIMID, GONDERILEN, KABULEDILEN) ")
            + LinesOf(d, "TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET", false, tarih) + QStringLiteral(" UNION ALL ")
            + LinesOf(d, "TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET", true, tarih),
        FillPerson(d, table, "KABULEDEN"),
        FillPerson(d, table, "GONDEREN"),
    };
}

// The inner select sums by day, stock, persons and warehouses; the outer one adds warehouse names
// and the status. Sent 10 and accepted 8 leave 2, "EKSİK"; accepted 12 gives -2, "FAZLA"; equal
// sums give "TAM". The outer joins keep movements whose stock, person or warehouse record is
// absent.
QString GonderKabulSelect(const TBaseTable& d, const QString& table)
{
    return QStringLiteral(
               "SELECT A.TARIH, CD.KOD AS CIKISDEPOKOD, CD.ACIKLAMA AS CIKISDEPO, GD.KOD AS GIRISDEPOKOD, GD.ACIKLAMA AS GIRISDEPO, "
               "A.STOKKODU, A.CINSI, A.GONDEREN, A.KABULEDEN, A.GONDERILEN, A.KABULEDILEN, A.GONDERILEN - A.KABULEDILEN AS FARK, "
               "CASE WHEN A.GONDERILEN - A.KABULEDILEN = 0 THEN 'TAM' WHEN A.GONDERILEN - A.KABULEDILEN < 0 THEN 'FAZLA' "
               "ELSE 'EKSİK' END AS DURUM FROM (SELECT H.TARIH, H.CIKISDEPO, H.GIRISDEPO, S.STOKKODU, S.CINSI, ")
           + PersonName(d, "GP") + QStringLiteral(" AS GONDEREN, ") + PersonName(d, "KP")
           + QStringLiteral(" AS KABULEDEN, SUM(H.GONDERILEN) AS GONDERILEN, SUM(H.KABULEDILEN) AS KABULEDILEN FROM ") + table
           + QStringLiteral(" H LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID LEFT OUTER JOIN TBLPERSONEL GP ON GP.KARTNO = "
                            "H.GONDEREN LEFT OUTER JOIN TBLPERSONEL KP ON KP.KARTNO = H.KABULEDEN GROUP BY H.TARIH, S.STOKKODU, "
                            "S.CINSI, GP.AD, GP.SOYAD, KP.AD, KP.SOYAD, H.CIKISDEPO, H.GIRISDEPO) A LEFT OUTER JOIN TBLDEPOLAR CD "
                            "ON CD.KARTNO = A.CIKISDEPO LEFT OUTER JOIN TBLDEPOLAR GD ON GD.KARTNO = A.GIRISDEPO "
                            "ORDER BY A.STOKKODU, CIKISDEPO, GIRISDEPO");
}

// Written for SQL Server: the parameter appears once and is copied into @Tarih, which the fill
// steps then use. The table is dropped at the end, so the batch can run again on the same
// connection.
QString GonderKabulBatchText()
{
    TMSSQLTable d;
    d.SetTableName(QStringLiteral("HAREKETLER"));
    d.SetTempTable(true);
    DefineHareketlerTable(d);
    d.CreateTableSQL(false);
    const QString table = d.FullTableName();
    QStringList batch{QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare @Tarih DateTime"),
                      QStringLiteral("Set @Tarih = :TARIH"), d.Text()};
    batch << GonderKabulFillSteps(d, table, QStringLiteral("@Tarih")) << GonderKabulSelect(d, table)
          << QStringLiteral("Drop Table ") + table;
    return batch.join(QStringLiteral("\r\n"));
}

// Refills an existing table for one day, with the old rows removed first so that repeated calls do
// not add up. Commit comes after the last step, so deletion and filling belong to one transaction.
void GonderKabulDoldur(Connection& conn, const TBaseTable& d, const QString& table, const QDate& tarih)
{
    const SqlParams day{{QStringLiteral("TARIH"), tarih.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}};
    TransactionScope scope(conn);
    conn.Execute(QStringLiteral("DELETE FROM ") + table);
    const QStringList steps = GonderKabulFillSteps(d, table, QStringLiteral(":TARIH"));
    // Only the insert contains :TARIH; the two person updates after it take no parameter.
    conn.Execute(steps.first(), day);
    for (int i = 1; i < steps.size(); ++i)
        conn.Execute(steps[i]);
    scope.Commit();
}

}  // namespace zd
