/*
 * Computes the cost of stock cards and writes rows of the bulk price grid. Maliyetlendir reads one
 * price per card through MaliyetOkumaSQL, turns it into a cost with MaliyetDegeri and updates the
 * cards in blocks. TopluFiyatSatirYaz takes back a row shaped like those of TopluFiyatGridSQL,
 * with the column names as keys. Each of the two writers commits once, at its end.
 */
#include "masterdata/stock/stokmaliyet.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/displayformat.h"

namespace zd {
namespace {

// Indexed by the number of TMaliyetSecenek, so both must keep the same order: EnDusuk is 0 and
// reads MINALF, Son is 3 and reads SONALF.
const char* const kMaliyetKolonlari[] = {"MINALF", "MAXALF", "ORTALF", "SONALF"};

const QStringList kBirimFiyatlari{"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4",
                                  "ALISFIYATI1",  "MINUMUMFIYAT", "MAXIMUMFIYAT"};
const QStringList kKartAlanlari{"KDV", "KDVDAHIL", "KARORANI"};

// Each column is also its parameter's name: KDV and KARORANI give "KDV = :KDV, KARORANI =
// :KARORANI".
QString SetList(const QStringList& columns)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = :") + c;
    return sets.join(QStringLiteral(", "));
}

// A column missing from the row yields an empty value, not an error, so the caller must pass the
// full row.
SqlParams ParamsOf(const QVariantMap& row, const QStringList& columns, const QString& key)
{
    SqlParams params;
    for (const QString& c : columns + QStringList{key})
        params << SqlParam{c, row.value(c)};
    return params;
}

}  // namespace

// Maliyetlendir reads the columns by position: 0 STOKNO, 1 KDV, 2 CINSI, 3 FIYAT. A missing price
// is read as 0.
QString MaliyetOkumaSQL(const TBaseTable& d, TMaliyetSecenek secenek)
{
    return QStringLiteral("Select STOKNO, S.KDV, S.CINSI, ")
           + d.WithIsNull(QLatin1String(kMaliyetKolonlari[int(secenek)]), QStringLiteral("0"))
           + QStringLiteral(" AS FIYAT From ") + d.TableFunctionName(QStringLiteral("STOKANALIZ"))
           + QStringLiteral(" SA LEFT OUTER JOIN TBLSTOKLAR S ") + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO"))
           + QStringLiteral(" ON S.KARTNO = SA.STOKNO");
}

// A price of 12.5 at 18 percent gives 12.5 * 118 / 100 = 14.75 with VAT, and stays 12.5 without.
double MaliyetDegeri(double fiyat, double kdv, bool kdvDahil)
{
    return RoundHalfAwayFromZero(kdvDahil ? fiyat * (kdv + 100) / 100 : fiyat, 4);
}

void Maliyetlendir(Connection& conn, const TBaseTable& d, TMaliyetSecenek secenek, bool kdvDahil,
                   const std::function<void(const QString&)>& progress)
{
    const ResultSet rows = conn.Fetch(MaliyetOkumaSQL(d, secenek));
    TransactionScope scope(conn);
    // Written a block at a time through one prepared statement; the progress names the
    // block's first card.
    constexpr int kBlock = 250;
    QList<QVariantList> block;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const QVariantList& row = rows.rows[i];
        if (progress && block.isEmpty())
            progress(row.value(2).toString());
        block << QVariantList{MaliyetDegeri(row.value(3).toDouble(), row.value(1).toDouble(), kdvDahil), row.value(0)};
        // The second test writes the incomplete last block: 600 cards go out as 250, 250 and 100.
        if (block.size() == kBlock || i + 1 == rows.rows.size()) {
            conn.ExecuteArray(QStringLiteral("UPDATE TBLSTOKLAR SET MALIYET = ? WHERE KARTNO = ?"), block);
            block.clear();
        }
    }
    scope.Commit();
}

QString TopluFiyatGridSQL()
{
    return QStringLiteral(
        "SELECT S.ID AS STOKID, S.KARTNO AS STOKKARTNO, B.ID AS BIRIMID, B.KARTNO AS BIRIMKARTNO, S.STOKKODU, S.CINSI, "
        "S.KARORANI, S.KDV, S.KDVDAHIL, B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, B.SATISFIYATI4, B.MINUMUMFIYAT, "
        "B.MAXIMUMFIYAT, B.ALISFIYATI1 FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO");
}

// The card's fields repeat on the row of each of its units, so the row written last decides them.
void TopluFiyatSatirYaz(Connection& conn, const QVariantMap& row)
{
    TransactionScope scope(conn);
    conn.Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET ") + SetList(kBirimFiyatlari) + QStringLiteral(" WHERE ID = :BIRIMID"),
                 ParamsOf(row, kBirimFiyatlari, QStringLiteral("BIRIMID")));
    conn.Execute(QStringLiteral("UPDATE TBLSTOKLAR SET ") + SetList(kKartAlanlari) + QStringLiteral(" WHERE ID = :STOKID"),
                 ParamsOf(row, kKartAlanlari, QStringLiteral("STOKID")));
    scope.Commit();
}

}  // namespace zd
