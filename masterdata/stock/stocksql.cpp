#include "masterdata/stock/stocksql.h"

#include "platform/text/sqltext.h"

#include <QVariant>

namespace zd {
namespace {

struct Dialect {
    bool mssql;
    QString Len(const QString& expr) const { return QString::fromLatin1(mssql ? "LEN(" : "LENGTH(") + expr + ")"; }
    QString Number(const QString& expr) const
    {
        return mssql ? "CAST(ISNULL(" + expr + ", '0') AS DECIMAL)" : "CAST(IFNULL(" + expr + ", '0') AS NUMERIC)";
    }
    QString Highest(const QString& expr) const
    {
        return QString::fromLatin1(mssql ? "ISNULL(MAX(" : "IFNULL(MAX(") + Number(expr) + "), 0)";
    }
    QString Digits(const QString& expr) const
    {
        return mssql ? expr + " NOT LIKE '%[^0-9]%'" : expr + " NOT GLOB '*[^0-9]*'";
    }
    QString Rest(const QString& expr, int skipped) const
    {
        return mssql ? QStringLiteral("RIGHT(%1, LEN(%1) - %2)").arg(expr).arg(skipped)
                     : QStringLiteral("SUBSTR(%1, %2)").arg(expr).arg(skipped + 1);
    }
};

QString EanCondition(const Dialect& d, int n, const QString& prefix)
{
    return " WHERE " + d.Len("BARKOD") + " = " + QString::number(n) + " AND BARKOD LIKE " +
           QuotedLikePattern(prefix, LikeMatch::StartsWith) + " AND " + d.Digits("BARKOD");
}

}  // namespace

namespace stocksql {

QString NextEanText(bool mssql, int n, const QString& prefix, const QString& workTable)
{
    const Dialect d{mssql};
    const QString where = EanCondition(d, n, prefix);
    return "SELECT MAX(BARKOD) + 1 FROM ( Select " + d.Highest("BARKOD") + " AS BARKOD  FROM TBLBIRIMLEREX" + where +
           " UNION ALL  Select " + d.Highest("BARKOD") + "  FROM " + workTable + where + " ) AS A";
}

QString HighestEanText(bool mssql, int n, const QString& prefix)
{
    const Dialect d{mssql};
    return "SELECT MAX(BARKOD) FROM ( Select " + d.Highest("BARKOD") + " AS BARKOD  FROM TBLBIRIMLEREX" +
           (mssql ? " WITH(INDEX=TBLBIRIMLEREX_BARKOD)" : "") + EanCondition(d, n, prefix) + ") AS A";
}

QString NextScaleText(bool mssql, const QString& workTable, int rowId)
{
    const Dialect d{mssql};
    const QString where = d.Len("BARKOD") + " IN(5, 7) AND " + d.Digits("BARKOD");
    return "SELECT MAX(BARKOD) + 1 FROM ( Select " + d.Highest("BARKOD") + " AS BARKOD  FROM TBLBIRIMLEREX WHERE " +
           where + "  UNION ALL  Select " + d.Highest("BARKOD") + "  FROM " + workTable +
           " WHERE ID <> " + QString::number(rowId) + "  AND " + where + "  ) AS A";
}

QString HighestScaleText(bool mssql)
{
    const Dialect d{mssql};
    return "Select " + d.Highest("BARKOD") + " AS BARKOD  FROM TBLBIRIMLEREX WHERE " + d.Len("BARKOD") +
           " IN(5) AND " + d.Digits("BARKOD");
}

QString HighestCodeNumberText(bool mssql, const QString& prefix, const QString& workTable)
{
    const Dialect d{mssql};
    const int length = int(prefix.size());
    const QString rest = d.Rest("STOKKODU", length);
    const QString part = QStringLiteral(" Select ") + (mssql ? "ISNULL(MAX(CAST(" : "IFNULL(MAX(CAST(") + rest +
                         (mssql ? " AS DECIMAL)), 0)" : " AS NUMERIC)), 0)") + " AS KARTNO  FROM %1 WHERE STOKKODU LIKE " +
                         QuotedLikePattern(prefix, LikeMatch::StartsWith) + " AND " + d.Len("STOKKODU") + " > " +
                         QString::number(length) + " AND " + d.Digits(rest);
    return "SELECT MAX(KARTNO) FROM (" + part.arg(QStringLiteral("TBLSTOKLAR")) + " UNION ALL " + part.arg(workTable) +
           " ) AS A";
}

QString BarcodeUsedText(int kartNo, const QString& barcode)
{
    return "Select Count(*) from TBLBIRIMLEREX WHERE  KARTNO <> " + QString::number(kartNo) +
           " AND BARKOD = " + QuotedStr(barcode);
}

}  // namespace stocksql

QString WholeNumberText(const QVariant& value)
{
    QString text = value.toString().trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return text;
}

bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace zd
