/*
 * Turns values of the local database into literals for SQL text sent to the server. The functions
 * that take a query fetch the column's stored text, with a null text standing for NULL, and pass
 * it on to the check and formatting for a text in hand. A value that does not fit raises
 * COnlineDegerHatasi with the column's name, which the sender uses to log the record.
 */
#include "handheld/output/onlinedeger.h"

#include "handheld/core/localquery.h"
#include "platform/text/sqltext.h"

#include <cmath>

namespace zd {

namespace {

constexpr int kDecimals = 8; // the data file's numbers keep eight decimals
// Above this limit a double no longer holds each whole number, so larger values are not treated as
// integers.
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

const QString kNull = QStringLiteral("NULL");

int Column(const CLocalQuery& query, const QString& name)
{
    const int column = query.FieldIndex(name);
    // A missing column is a mistake in the select, not bad data. The different exception type
    // keeps the sender's handling of bad values from catching it.
    if (column < 0)
        throw std::logic_error("online send: no column " + name.toStdString());
    return column;
}

// The stored text of the column, or a null text for NULL and for no current row.
QString Stored(const CLocalQuery& query, const QString& name)
{
    const int column = Column(query, name);
    return query.IsNull(column) ? QString() : query.GetText(column);
}

double Number(const QString& text, const QString& column)
{
    bool ok = false;
    const double value = text.toDouble(&ok); // the C form whatever the locale
    if (!ok || !std::isfinite(value))
        throw COnlineDegerHatasi(column);
    return value;
}

bool IsIntegral(double value)
{
    return std::trunc(value) == value && std::fabs(value) <= kLargestExactInteger;
}

QString IntegerText(double value)
{
    // The value must have passed IsIntegral, whose limit also keeps this cast within the range of
    // qint64.
    return QString::number(static_cast<qint64>(value));
}

} // namespace

COnlineDegerHatasi::COnlineDegerHatasi(const QString& column)
    : std::runtime_error("online send: not a value for " + column.toStdString())
    , m_column(column)
{
}

QString OnlineMetinOf(const QString& text, const QString& column)
{
    if (text.isNull())
        return kNull;
    try {
        return QuotedStr(text, column);
    } catch (const SqlTextError&) {
        throw COnlineDegerHatasi(column);
    }
}

QString OnlineSayiOf(const QString& text, const QString& column)
{
    // Only a null text becomes NULL; an empty one that is not null goes on to Number and is
    // refused there.
    if (text.isNull())
        return kNull;
    const double value = Number(text, column);
    // A stored "12.0" becomes 12, while 2.5 keeps its fraction.
    return IsIntegral(value) ? IntegerText(value) : FloatToSQLText(value, kDecimals);
}

QString OnlineTamsayiOf(const QString& text, const QString& column)
{
    if (text.isNull())
        return kNull;
    const double value = Number(text, column);
    // 2.5 is refused here rather than rounded, so a wrong key or count does not reach the server
    // unnoticed.
    if (!IsIntegral(value))
        throw COnlineDegerHatasi(column);
    return IntegerText(value);
}

QString OnlineMetin(const CLocalQuery& query, const QString& column)
{
    return OnlineMetinOf(Stored(query, column), column);
}

QString OnlineSayi(const CLocalQuery& query, const QString& column)
{
    return OnlineSayiOf(Stored(query, column), column);
}

QString OnlineTamsayi(const CLocalQuery& query, const QString& column)
{
    return OnlineTamsayiOf(Stored(query, column), column);
}

QString OnlineUcOndalik(const CLocalQuery& query, const QString& column)
{
    const QString text = Stored(query, column);
    return text.isNull() ? kNull : FloatToSQLText(Number(text, column), 3);
}

QString OnlineTamsayiYoksaSifir(const CLocalQuery& query, const QString& column)
{
    const QString text = Stored(query, column);
    // Only NULL turns into 0; a text that is no whole number still throws.
    return text.isNull() ? QStringLiteral("0") : OnlineTamsayiOf(text, column);
}

} // namespace zd
