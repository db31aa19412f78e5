/*
 * Composes the queries that find the highest or next barcode and stock code number, plus two small
 * text checks. The functions only return SQL text; running it is up to the caller. Dialect
 * differences are left to TBaseTable, while the shared helpers ensure that only all-digit text is
 * compared as numbers. Queries given a work table also count its rows, so numbers entered but not
 * yet saved are not handed out twice.
 */
#include "masterdata/stock/stocksql.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

#include <QVariant>

namespace zd {
namespace {

// A text column read as a number, NULL as 0; the highest of them, 0 when none.
QString Number(const TBaseTable& d, const QString& expr)
{
    // The fallback is the text '0', not a number, because it replaces a text column and is
    // converted afterwards.
    return d.DecimalOf(d.WithIsNull(expr, QStringLiteral("'0'")));
}

QString Highest(const TBaseTable& d, const QString& expr)
{
    // MAX over no rows is NULL, hence the outer fallback to 0.
    return d.WithIsNull("MAX(" + Number(d, expr) + ")", QStringLiteral("0"));
}

// Starts with its own WHERE, so it must directly follow a table name or index hint.
QString EanCondition(const TBaseTable& d, int n, const QString& prefix)
{
    return " WHERE " + d.LengthOf("BARKOD") + " = " + QString::number(n) + " AND BARKOD LIKE " +
           QuotedLikePattern(prefix, LikeMatch::StartsWith) + " AND " + d.AllDigits("BARKOD");
}

}  // namespace

namespace stocksql {

// Takes the higher of the saved and the work table's maximum and adds 1. When neither has a match
// both are 0 and the result is 1, which does not carry the prefix.
QString NextEanText(const TBaseTable& d, int n, const QString& prefix, const QString& workTable)
{
    const QString where = EanCondition(d, n, prefix);
    return "SELECT MAX(BARKOD) + 1 FROM ( Select " + Highest(d, QStringLiteral("BARKOD")) + " AS BARKOD  FROM TBLBIRIMLEREX" + where +
           " UNION ALL  Select " + Highest(d, QStringLiteral("BARKOD")) + "  FROM " + workTable + where + " ) AS A";
}

QString HighestEanText(const TBaseTable& d, int n, const QString& prefix)
{
    return "SELECT MAX(BARKOD) FROM ( Select " + Highest(d, QStringLiteral("BARKOD")) + " AS BARKOD  FROM TBLBIRIMLEREX " +
           d.WithIndex(QStringLiteral("TBLBIRIMLEREX_BARKOD")) + EanCondition(d, n, prefix) + ") AS A";
}

// rowId leaves out the row being numbered, so its present barcode does not push the result up.
QString NextScaleText(const TBaseTable& d, const QString& workTable, int rowId)
{
    const QString where = d.LengthOf("BARKOD") + " IN(5, 7) AND " + d.AllDigits("BARKOD");
    return "SELECT MAX(BARKOD) + 1 FROM ( Select " + Highest(d, QStringLiteral("BARKOD")) + " AS BARKOD  FROM TBLBIRIMLEREX WHERE " +
           where + "  UNION ALL  Select " + Highest(d, QStringLiteral("BARKOD")) + "  FROM " + workTable +
           " WHERE ID <> " + QString::number(rowId) + "  AND " + where + "  ) AS A";
}

QString HighestScaleText(const TBaseTable& d)
{
    return "Select " + Highest(d, QStringLiteral("BARKOD")) + " AS BARKOD  FROM TBLBIRIMLEREX WHERE " + d.LengthOf("BARKOD") +
           " IN(5) AND " + d.AllDigits("BARKOD");
}

// For prefix "AB", the codes "AB7" and "AB0012" count as 7 and 12 and "ABX1" is ignored, giving
// 12. The length test drops a code equal to the prefix, which has no number after it.
QString HighestCodeNumberText(const TBaseTable& d, const QString& prefix, const QString& workTable)
{
    const int length = int(prefix.size());
    const QString rest = d.TextAfter("STOKKODU", length);
    const QString part = " Select " + d.WithIsNull("MAX(" + d.DecimalOf(rest) + ")", QStringLiteral("0")) +
                         " AS KARTNO  FROM %1 WHERE STOKKODU LIKE " +
                         QuotedLikePattern(prefix, LikeMatch::StartsWith) + " AND " + d.LengthOf("STOKKODU") + " > " +
                         QString::number(length) + " AND " + d.AllDigits(rest);
    return "SELECT MAX(KARTNO) FROM (" + part.arg(QStringLiteral("TBLSTOKLAR")) + " UNION ALL " + part.arg(workTable) +
           " ) AS A";
}

// The card's own rows are excluded, so a count above 0 means another KARTNO holds the barcode.
QString BarcodeUsedText(int kartNo, const QString& barcode)
{
    return "Select Count(*) from TBLBIRIMLEREX WHERE  KARTNO <> " + QString::number(kartNo) +
           " AND BARKOD = " + QuotedStr(barcode);
}

}  // namespace stocksql

// Cuts at the first dot without rounding: "12.9" gives "12". A null value gives an empty text.
QString WholeNumberText(const QVariant& value)
{
    QString text = value.toString().trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return text;
}

// Only 0 to 9 pass, so signs, spaces and digits of other scripts fail, as does an empty text.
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
