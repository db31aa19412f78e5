/*
 * Builds the SQL of both counts for SQL Server and SQLite and runs it in transactions. A count
 * passes through the work table: it is cleared and filled, DEPO takes the book stock at the moment
 * and SAYIM the count, and saving inserts SAYIM minus DEPO into TBLSAYIM or TBLHALISAYIM. The text
 * builders only return statements; the Load, Fill, Refresh, Compute and Save functions execute
 * them in the order they need. The work table has to be created before these functions run.
 */
#include "admin/counts/sayimsql.h"

#include "admin/counts/sayimlist.h"
#include "framework/data/basetable.h"
#include "framework/data/recompute.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"

#include <QSet>

namespace zd {

namespace {

bool Mssql(const TBaseTable& d)
{
    return d.ServerType() == ssMSSQL;
}

// What the suite's T-SQL puts before a statement that reads date texts.
QString DateFormat(const TBaseTable& d, const char* text = "Set DateFormat DMY ")
{
    return Mssql(d) ? QString::fromLatin1(text) : QString();
}

QString Moment(const TBaseTable& d, const QDateTime& moment)
{
    return QuotedStr(d.DateToStr(moment, true));
}

// The card's book stock in the warehouse up to the moment, in base units, as a row of the
// work table is inserted. SQLite evaluates it once per row over the whole stock view, so
// there the rows go in with 0 and one grouped read of the view fills them (SayimDepoTexts).
QString BookStock(const TBaseTable& d, const QString& card, int depo, const QDateTime& moment)
{
    // The inner null checks keep a row with one empty side in the sums; the outer one gives 0 for
    // a card without movements, where SUM yields NULL.
    return d.WithIsNull(QStringLiteral("(SELECT SUM(%1) - SUM(%2) FROM STOKDURUMU WHERE STOKKARTNO = %3 AND DEPOID = %4 "
                                       "AND KAYITTARIHI <= %5)")
                            .arg(d.WithIsNull("GIREN", "0"), d.WithIsNull("CIKAN", "0"), card, QString::number(depo),
                                 Moment(d, moment)),
                        QStringLiteral("0"));
}

QString InlineBookStock(const TBaseTable& d, const QString& card, int depo, const QDateTime& moment)
{
    return Mssql(d) ? BookStock(d, card, depo, moment) : QStringLiteral("0");
}

QString SameVariant(const QString& alias, const QString& table)
{
    // Plain equality on the four IDs: a variant with a NULL ID matches no stock row and so shows a
    // stock of 0.
    QStringList parts;
    for (const char* column : {"KALITEID", "DESENID", "EBATID", "RENKID"})
        parts << QStringLiteral("%1.%3 = %2.%3").arg(alias, table, QLatin1String(column));
    return parts.join(QStringLiteral(" AND "));
}

}  // namespace

TCountTable CountTable(const TBaseTable& d, const QString& instanceName)
{
    // A # table belongs to its session, so instanceName is not used here. On SQLite it keeps the
    // tables of several windows apart.
    if (Mssql(d))
        return {QStringLiteral("#SAYIM"), QStringLiteral("#SAYIM")};
    // Statements address the table as "temp.X", while its columns are qualified with the bare "X".
    return {QStringLiteral("temp.") + instanceName, instanceName};
}

QString CountDropText(const TBaseTable& d, const TCountTable& t)
{
    return Mssql(d) ? QStringLiteral("Drop Table #SAYIM") : QStringLiteral("Drop Table if Exists ") + t.name;
}

QString CountClearText(const TBaseTable& d, const TCountTable& t)
{
    return (Mssql(d) ? QStringLiteral("TRUNCATE TABLE ") : QStringLiteral("DELETE FROM ")) + t.name;
}

// ---------------------------------------------------------------- stock count

QString SayimCreateText(const TBaseTable& d, const TCountTable& t)
{
    if (Mssql(d))
        return QStringLiteral("Create Table #SAYIM(BARKOD VARCHAR(64), STOKID INT, DEPO Decimal(18, 4), SAYIM Decimal(18, 4))");
    // The bare alias is enough here, as Temp already puts the table into the temp schema.
    return QStringLiteral("Create Temp Table %1(BARKOD VARCHAR(64) COLLATE TURKISH_CI, STOKID INT, DEPO Decimal(18, 4), "
                          "SAYIM Decimal(18, 4))")
        .arg(t.alias);
}

QString SayimInsertText(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment)
{
    // The inner join makes a barcode without a unit insert no row. The count is turned into base
    // units here: 2 of a unit with CARPAN 12 become 24.
    return DateFormat(d) + "INSERT INTO " + t.name + "(BARKOD, STOKID, DEPO, SAYIM) Select B.BARKOD, S.KARTNO, "
           + InlineBookStock(d, "S.KARTNO", depo, moment) + ", :MIKTAR * B.CARPAN FROM TBLBIRIMLEREX B "
           + d.WithIndex("TBLBIRIMLEREX_BARKOD") + " INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE B.BARKOD = :BARKOD";
}

QString SayimUncountedText(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment)
{
    // Has to run after the file's lines are in, since NOT IN looks at the cards already there. One
    // NULL STOKID would make NOT IN true for no card; both inserts take STOKID from
    // TBLSTOKLAR.KARTNO.
    return DateFormat(d) + "INSERT INTO " + t.name + "(BARKOD, STOKID, DEPO, SAYIM) Select B.BARKOD, S.KARTNO, "
           + InlineBookStock(d, "S.KARTNO", depo, moment)
           + ", 0 FROM TBLSTOKLAR S LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.ANABIRIM WHERE S.DELETED = 0 AND "
             "S.KARTNO NOT IN (SELECT STOKID FROM "
           + t.name + ")";
}

QStringList SayimDepoTexts(const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment)
{
    // The second statement reaches only cards with movements in this warehouse. Without the reset,
    // a card with 10 in the previous warehouse and none in this one would keep 10.
    return {"UPDATE " + t.name + " SET DEPO = 0",
            DateFormat(d) + "UPDATE " + t.name + " SET DEPO = K.DEPO FROM (SELECT STOKKARTNO, SUM("
                + d.WithIsNull("GIREN", "0") + ") - SUM(" + d.WithIsNull("CIKAN", "0")
                + ") AS DEPO FROM STOKDURUMU WHERE DEPOID = " + QString::number(depo) + " AND KAYITTARIHI <= "
                + Moment(d, moment) + " GROUP BY STOKKARTNO) K WHERE K.STOKKARTNO = " + t.alias + ".STOKID"};
}

QString SayimSelectText(const TCountTable& t)
{
    // Several lines of a card add up, while DEPO, the same on each of them, is a grouping column
    // and is subtracted once: counts of 3, 24 and 1.5 with a stock of 0 give FARK 28.5. SaveSayim
    // reads these columns by position, so their order must not change alone.
    return "Select S.KARTNO AS STOKID, S.STOKKODU, S.CINSI, B.KARTNO AS BIRIMEX, B.CARPAN, T.DEPO, SUM(T.SAYIM) AS SAYIM, "
           "SUM(T.SAYIM) - T.DEPO AS FARK FROM "
           + t.name
           + " T INNER JOIN TBLSTOKLAR S ON S.KARTNO = T.STOKID LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.ANABIRIM "
             "GROUP BY S.KARTNO, S.STOKKODU, S.CINSI, B.KARTNO, B.CARPAN, T.DEPO ORDER BY S.STOKKODU";
}

QString SayimSaveText(const TBaseTable& d, const QDate& date, int depo)
{
    return DateFormat(d, "SET DATEFORMAT DMY ") + "INSERT INTO TBLSAYIM(TARIH, BIRIMID, MIKTAR, DEPOID)  Select "
           + QuotedStr(d.DateToStr(QDateTime(date, QTime(0, 0)), false)) + ", :BIRIMID, :MIKTAR, " + QString::number(depo);
}

void LoadSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const TSayimList& lines, bool onlyCounted,
               int depo, const QDateTime& moment)
{
    // The values stand in the order in which :MIKTAR and :BARKOD occur in the insert text, not in
    // the order of the file.
    QList<QVariantList> rows;
    rows.reserve(lines.Count());
    for (int i = 0; i < lines.Count(); ++i)
        rows << QVariantList{lines.Items(i).Miktar, lines.Items(i).Barkod};
    TransactionScope scope(conn);
    // Clearing belongs to the same transaction as the inserts, so that a failing load does not
    // leave a half-filled table.
    conn.Execute(CountClearText(d, t));
    if (!rows.isEmpty())
        conn.ExecuteArray(SayimInsertText(d, t, depo, moment), rows);
    if (!onlyCounted)
        conn.Execute(SayimUncountedText(d, t, depo, moment));
    // On SQLite the rows went in with DEPO 0; the stock is read once after the last insert, so
    // that the uncounted cards get theirs too.
    if (!Mssql(d))
        RefreshSayimDepo(conn, d, t, depo, moment);
    scope.Commit();
}

void RefreshSayimDepo(Connection& conn, const TBaseTable& d, const TCountTable& t, int depo, const QDateTime& moment)
{
    TransactionScope scope(conn);
    // The order matters: the reset to 0 first, then the grouped stock.
    for (const QString& text : SayimDepoTexts(d, t, depo, moment))
        conn.Execute(text);
    scope.Commit();
}

void SaveSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, int depo, const QDate& date)
{
    TransactionScope scope(conn);
    QList<QVariantList> rows;
    QList<int> cards;
    for (const QVariantList& row : conn.Fetch(SayimSelectText(t)).rows) {
        // Positions in SayimSelectText: 0 STOKID, 3 BIRIMEX, 4 CARPAN, 7 FARK.
        const double fark = row.value(7).toDouble();
        if (fark == 0)
            continue;
        // TBLSAYIM holds the quantity in the unit it names, the view multiplies it back.
        const double carpan = row.value(4).toDouble();
        // Counted 30 against a stock of 6 with CARPAN 12: 24 / 12 stores 2. A card without a main
        // unit row has a NULL CARPAN, read as 0, and keeps its difference undivided.
        rows << QVariantList{row.value(3), carpan > 0 ? fark / carpan : fark};
        cards << row.value(0).toInt();
    }
    // Without differences neither table is touched. The counters are recomputed after the insert,
    // so that they include it, and in its transaction, so that a failure there takes the posted
    // rows back as well.
    if (!rows.isEmpty()) {
        conn.ExecuteArray(SayimSaveText(d, date, depo), rows);
        RecomputeStokSayaclari(conn, d, cards);
    }
    scope.Commit();
}

// ---------------------------------------------------------------- carpet count

QString HaliSayimCreateText(const TBaseTable& d, const TCountTable& t)
{
    // The generated ID is the key by which the grid writes a typed count back, and the order in
    // which rows are listed.
    if (Mssql(d))
        return QStringLiteral("Create Table #SAYIM(ID INTEGER NOT NULL IDENTITY, KALITEID INT,  EBATID INT, DESENID INT, "
                              "RENKID INT,  DEPO Decimal(18, 4), SAYIM Decimal(18, 4)  PRIMARY KEY(ID))");
    return QStringLiteral("Create Temp Table %1(ID INTEGER PRIMARY KEY AUTOINCREMENT, KALITEID INT, EBATID INT, "
                          "DESENID INT, RENKID INT, DEPO Decimal(18, 4), SAYIM Decimal(18, 4))")
        .arg(t.alias);
}

// DISTINCT: a variant listed twice in the equivalent codes is counted and posted once.
QString HaliSayimFillText(const TCountTable& t, int kaliteId)
{
    QString text = "INSERT INTO " + t.name
                   + "(KALITEID, EBATID, DESENID, RENKID, DEPO, SAYIM)  Select DISTINCT KALITEID, EBATID, DESENID, "
                     "RENKID, 0, 0 from TBLMUADILKODLAR";
    // kaliteId 0 still filters; only a negative value leaves the condition out.
    if (kaliteId >= 0)
        text += QStringLiteral(" WHERE ") + "KALITEID = " + QString::number(kaliteId);
    return text;
}

QStringList HaliSayimStockTexts(const TBaseTable& d, const TCountTable& t, const QDateTime& moment, bool fatura)
{
    // The moment occurs up to three times in the stock expression: SQL Server declares it once as
    // a variable, SQLite gets the quoted text at each place.
    const QString at = Mssql(d) ? QStringLiteral("@Tarih") : Moment(d, moment);
    QString depo = d.WithIsNull(QStringLiteral("(SELECT SUM(%1) - SUM(%2) FROM URETIMDEPODURUMU U WHERE %3 AND "
                                               "U.KAYITTARIHI <= %4)")
                                    .arg(d.WithIsNull("U.GIREN", "0"), d.WithIsNull("U.CIKAN", "0"),
                                         SameVariant("U", t.alias), at),
                                QStringLiteral("0"));
    // Two kinds of readings are taken off: those whose shipment is live and not invoiced, and
    // those with no shipment (BASLIKID below 1). With 5 pieces and one reading of each kind, DEPO
    // becomes 3; a reading of an invoiced shipment takes nothing off.
    if (fatura)
        depo += " - (SELECT COUNT(*) FROM TBLBARKODGIRISCIKIS R INNER JOIN TBLSEVKIYATEMRIBASLIK E ON E.KARTNO = "
                "R.BASLIKID WHERE R.BELGETIPI = 59 AND E.FATURAKESILDI = 0 AND E.DELETED = 0 AND R.TARIH <= "
                + at + " AND " + SameVariant("R", t.alias)
                + ") - (SELECT COUNT(*) FROM TBLBARKODGIRISCIKIS R WHERE R.BELGETIPI = 59 AND R.BASLIKID < 1 AND "
                  "R.TARIH <= "
                + at + " AND " + SameVariant("R", t.alias) + ")";
    const QString declare
        = Mssql(d) ? "Set DateFormat DMY Declare @Tarih DateTime Set @Tarih = " + Moment(d, moment) + " " : QString();
    // The order carries the result: counts go to 0, DEPO is computed, then SAYIM copies it. A
    // stock of 4 starts the count at 4; a stock of -3 is passed over by the last update and leaves
    // 0. The declaration shares one text with the update that uses it, because a T-SQL variable
    // lives only within its batch.
    return {"Update " + t.name + " SET SAYIM = 0", declare + "Update " + t.name + " SET DEPO = " + depo,
            "Update " + t.name + " SET SAYIM = DEPO WHERE DEPO > -1.0"};
}

QString HaliSayimSelectText(const TCountTable& t)
{
    return "Select T.ID, K.KOD AS KALITE, D.KOD AS DESEN, E.KOD AS EBAT, R.KOD AS RENK, T.DEPO, T.SAYIM FROM " + t.name
           + " T LEFT OUTER JOIN TBLKALITELER K ON K.ID = T.KALITEID LEFT OUTER JOIN TBLDESENLER D ON D.ID = T.DESENID "
             "LEFT OUTER JOIN TBLEBATLAR E ON E.ID = T.EBATID LEFT OUTER JOIN TBLRENKLER R ON R.ID = T.RENKID "
             "ORDER BY T.ID";
}

QString HaliSayimSaveText(const TBaseTable& d, const TCountTable& t, const QDateTime& moment)
{
    // A surplus is positive: 6 counted against a stock of 4 posts 2. Rows whose count equals the
    // stock are left out, so an untouched row with a stock of 0 or more posts nothing.
    return DateFormat(d, "SET DATEFORMAT DMY ")
           + "INSERT INTO TBLHALISAYIM(KALITEID, EBATID, DESENID, RENKID, MIKTAR, TARIH)  Select KALITEID, EBATID, "
             "DESENID, RENKID, SAYIM - DEPO AS FARK, "
           + Moment(d, moment) + " FROM " + t.name + "  WHERE DEPO - SAYIM <> 0";
}

void FillHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, int kaliteId, const QDateTime& moment,
                   bool fatura)
{
    TransactionScope scope(conn);
    conn.Execute(CountClearText(d, t));
    conn.Execute(HaliSayimFillText(t, kaliteId));
    // The rows must exist first, since the stock statements only update. The compute step opens a
    // scope of its own within this one.
    ComputeHaliSayim(conn, d, t, moment, fatura);
    scope.Commit();
}

void ComputeHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const QDateTime& moment, bool fatura)
{
    TransactionScope scope(conn);
    for (const QString& text : HaliSayimStockTexts(d, t, moment, fatura))
        conn.Execute(text);
    scope.Commit();
}

void SaveHaliSayim(Connection& conn, const TBaseTable& d, const TCountTable& t, const QDateTime& moment)
{
    TransactionScope scope(conn);
    conn.Execute(HaliSayimSaveText(d, t, moment));
    scope.Commit();
}

}  // namespace zd
