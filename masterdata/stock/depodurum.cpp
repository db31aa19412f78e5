/*
 * Builds the SQL texts behind the warehouse and stock list windows; nothing is executed here. The
 * two warehouse quantity statements share InMainUnit for the conversion and WarehouseJoins for the
 * tables, and they fit together through the alias B, which must be the card's main unit.
 */
#include "masterdata/stock/depodurum.h"

#include "framework/data/basetable.h"

namespace zd {
namespace {

QString InMainUnit(const QString& quantity)
{
    return QStringLiteral("CASE WHEN Coalesce(B.CARPAN, 0) = 0 THEN %1 ELSE %1 * 1.0 / B.CARPAN END").arg(quantity);
}

// The warehouse, the card and its main unit of a DEPOSTOKDURUMU row.
QString WarehouseJoins(const TBaseTable& d, const QString& alias)
{
    return QStringLiteral("LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = %1.DEPOID\nLEFT OUTER JOIN TBLSTOKLAR S %2 ON S.KARTNO = %1.STOKID\n"
                          "LEFT OUTER JOIN TBLBIRIMLEREX B %3 ON B.KARTNO = S.ANABIRIM\n")
        .arg(alias, d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")), d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")));
}

}  // namespace

QString DepoDagilimSQL(const TBaseTable& d)
{
    // The sum is taken first and converted afterwards, so CARPAN stands outside the aggregate and
    // has to be in the GROUP BY.
    return QStringLiteral("Select A.STOKID, A.DEPOID, D.ACIKLAMA AS DEPOADI, S.STOKKODU, S.CINSI, ") + InMainUnit(QStringLiteral("SUM(A.DEPO)"))
           + QStringLiteral(" AS DEPO, B.BIRIMADI\nFROM DEPOSTOKDURUMU A\n") + WarehouseJoins(d, QStringLiteral("A"))
           + QStringLiteral("GROUP BY A.STOKID, A.DEPOID, ACIKLAMA, STOKKODU, CINSI, BIRIMADI, CARPAN");
}

QString DepolarSQL() { return QStringLiteral("Select KARTNO, KOD, ACIKLAMA from TBLDEPOLAR WHERE DELETED = 0"); }

QString DepoDetaySQL(const TBaseTable& d)
{
    return QStringLiteral("Select S.STOKKODU, S.CINSI, D.ACIKLAMA, ") + InMainUnit(QStringLiteral("SUM(SD.DEPO)"))
           + QStringLiteral(" AS DEPO, B.BIRIMADI\nfrom DEPOSTOKDURUMU SD\n") + WarehouseJoins(d, QStringLiteral("SD"))
           + QStringLiteral("WHERE DEPOID = :KARTNO\nGroup By SD.STOKID, ACIKLAMA, S.STOKKODU, S.CINSI, B.CARPAN, B.BIRIMADI");
}

QString StokListesiSQL()
{
    // The card's own counters give the stock: 30 in and 6 out with CARPAN 12 shows 2. A missing
    // counter counts as 0. The macro below holds two forms of this figure, one under the SQLITE
    // test; the other answers 0 for a zero stock without dividing.
    const QString stock = QStringLiteral("(Coalesce(GIREN, 0) - Coalesce(CIKAN, 0))");
    return QStringLiteral("Select STOKKODU, CINSI, GRUPADI, ETKENMADDE, KOD1, KOD2, KOD3, KOD4, KOD5,\n  {iif (SQLITE, ") + stock
           + QStringLiteral(" * 1.0 / B.CARPAN AS \"DEPO::Numeric(50, 4)\", CASE WHEN ") + stock + QStringLiteral(" = 0 THEN 0 ELSE ")
           + stock + QStringLiteral(" / B.CARPAN END AS DEPO)},\n  B.BIRIMADI, B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, "
                                    "B.SATISFIYATI4\nFrom TBLSTOKLAR S\nLEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO\n"
                                    "WHERE DELETED = 0 AND STOKTIPI IN (0, 1, 2, 3)");
}

}  // namespace zd
