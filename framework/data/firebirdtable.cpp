/*
 * Supplies the Firebird wording for the SQL that TBaseTable builds. The constructor fills the text
 * fields held by the base, and the overrides return SQL fragments or whole statements as text
 * without running them. Most statements take the table's name from FullTableName, so temporary and
 * permanent tables are told apart in one place.
 */
#include "framework/data/basetable.h"

namespace zd {

TFireBirdTable::TFireBirdTable() : TBaseTable(ssFirebird)
{
    FConcatStr = QStringLiteral("||");
    FDateTimeStr = QStringLiteral("TIMESTAMP");
    // An empty table has a null maximum, which COALESCE turns into 0, so the first number is 1.
    FNewAutoIncStrFmt = QStringLiteral("Select COALESCE(Max(%s), 0) + 1");
    FPrimaryKeyNeed = true;
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FNowString = QStringLiteral("current_timestamp");
    FCollateString = QStringLiteral("CHARACTER SET WIN1254 COLLATE PXW_TURK");
    FTextString = QStringLiteral("BLOB SUB_TYPE TEXT SEGMENT SIZE 5");
    FPictureString = QStringLiteral("BLOB SUB_TYPE BINARY SEGMENT SIZE 5");
    FSQLDateFormat = QStringLiteral("dd.mm.yyyy");
}

QString TFireBirdTable::InsertStatement(const QString& names, const QString& values) const
{
    return QLatin1String("INSERT INTO ") + FullTableName() + u'(' + names + QLatin1String(") VALUES(") + values + u')';
}

QString TFireBirdTable::DropTableText() const { return QLatin1String("Drop Table ") + FullTableName() + u';'; }

QString TFireBirdTable::CreateTableText() const
{
    // ReCreate replaces a temporary table already defined under the name, where a plain Create
    // would fail.
    return (FTempTable ? QLatin1String("ReCreate Global Temporary Table ") : QLatin1String("Create Table ")) +
           FullTableName() + u'(';
}

QString TFireBirdTable::FullTableName() const { return UpperWhenTemp(); }

QString TFireBirdTable::DateToStr(const QDateTime& dt, bool bShowTime) const
{
    return bShowTime ? TBaseTable::DateToStr(dt, true) : SqlDateText(dt.date());
}

QString TFireBirdTable::LimitedSelect(const QString& sqlStr, int recCount) const
{
    return WithRowClause(sqlStr, "FIRST", recCount);
}

void TFireBirdTable::CreateTableSQL(bool bAddAutoIncField)
{
    TBaseTable::CreateTableSQL(bAddAutoIncField);
    // Firebird empties a global temporary table at each commit unless told otherwise. The clause
    // has to follow the finished column list, and is left out when the base produced no lines.
    if (FTempTable && Count() > 0) Add(QStringLiteral("ON COMMIT PRESERVE ROWS"));
}

namespace {

QString TwoDigits(const char* part, const QString& expr)
{
    // EXTRACT gives a number without a leading zero, so 5 is padded to '05'.
    return QStringLiteral("LPAD(CAST(EXTRACT(%1 FROM %2) AS VARCHAR(2)), 2, '0')").arg(QLatin1String(part), expr);
}

}  // namespace

QString TFireBirdTable::DateFieldToStr(const QString& expr) const
{
    return TwoDigits("DAY", expr) + QLatin1String(" || '.' || ") + TwoDigits("MONTH", expr) +
           QStringLiteral(" || '.' || CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4))").arg(expr);
}

// A time as text is hh:mm:ss.ffff.
QString TFireBirdTable::TimeFieldToStr(const QString& expr) const
{
    // The first 8 characters are hh:mm:ss; the cut drops the fraction.
    return QStringLiteral("SUBSTRING(CAST(CAST(%1 AS TIME) AS VARCHAR(13)) FROM 1 FOR 8)").arg(expr);
}

// Adding seconds to a time wraps at midnight, as on SQL Server.
QString TFireBirdTable::ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const
{
    // From 22:00 to 01:00 the next day is 10800 seconds, which added to midnight gives 03:00:00.
    return TimeFieldToStr(
        QStringLiteral("DATEADD(SECOND, DATEDIFF(SECOND, %1, %2), TIME '00:00:00')").arg(fromExpr, toExpr));
}

QString TFireBirdTable::StartOfAYear(const QString& yearExpr, int seconds) const
{
    // For 2024 this adds 124 years to the first moment of 1900.
    const QString start = QStringLiteral("DATEADD(YEAR, %1 - 1900, TIMESTAMP '1900-01-01 00:00:00')").arg(yearExpr);
    return seconds == 0 ? start : QStringLiteral("DATEADD(SECOND, %1, %2)").arg(QString::number(seconds), start);
}

// An integer divided by an integer is an integer on Firebird.
QString TFireBirdTable::SafeDivide(const QString& a, const QString& b) const
{
    // Without the cast to a real type 1 / 2 would give 0.
    return RealDivide(a, b, "DOUBLE PRECISION");
}

}  // namespace zd
