/*
 * Supplies the PostgreSQL wording for the SQL that TBaseTable builds. The constructor fills the
 * base's text fields, and the overrides return fragments or statements for limits, text joining,
 * dates and division. CreateTableSQL is the exception: it lets the base add its lines to the
 * object and then ends them.
 */
#include "framework/data/basetable.h"

namespace zd {

TPostgreTable::TPostgreTable() : TBaseTable(ssPostgre)
{
    FConcatStr = QStringLiteral("+");
    FDateTimeStr = QStringLiteral("TIMESTAMP");
    FNewAutoIncStrFmt = QStringLiteral("Select COALESCE(Max(%s), 0) + 1");
    FPrimaryKeyNeed = true;
    FDecimalText = QStringLiteral("NUMERIC");
    FBooleanStr = QStringLiteral("SMALLINT");
    FNowString = QStringLiteral("current_timestamp");
    FTextString = QStringLiteral("TEXT");
    FPictureString = QStringLiteral("BYTEA");
    FSQLDateFormat = QStringLiteral("dd.mm.yyyy");
    // LIKE is case-sensitive on PostgreSQL; ILIKE ignores case.
    FLikeString = QStringLiteral("ILIKE");
}

QString TPostgreTable::DropTableText() const { return QLatin1String("Drop Table If Exists ") + FullTableName() + u';'; }

QString TPostgreTable::CreateTableText() const
{
    // A temporary table is named without a schema, because PostgreSQL keeps it in one of the
    // session's own and refuses another.
    return FTempTable ? QLatin1String("Create local Temporary Table ") + FullTableName() + u'('
                      : QLatin1String("Create Table public.\"") + FullTableName() + QLatin1String("\"(");
}

QString TPostgreTable::FullTableName() const { return UpperWhenTemp(); }

QString TPostgreTable::LimitedSelect(const QString& sqlStr, int recCount) const
{
    return WithLimit(sqlStr, recCount);
}

void TPostgreTable::CreateTableSQL(bool bAddAutoIncField)
{
    TBaseTable::CreateTableSQL(bAddAutoIncField);
    // Added only when the base produced lines, so an empty script stays empty.
    if (Count() > 0) Add(QStringLiteral(";"));
}

QString TPostgreTable::CheckTempTable() const { return QString(); }

// "+" adds numbers on PostgreSQL; text is joined by "||".
QString TPostgreTable::ConcatText(const QStringList& parts) const { return parts.join(QLatin1String(" || ")); }

// A set-returning function is called in the FROM clause.
QString TPostgreTable::TableFunctionName(const QString& name) const { return name + QLatin1String("()"); }

QString TPostgreTable::DateFieldToStr(const QString& expr) const
{
    return QStringLiteral("TO_CHAR(%1, 'DD.MM.YYYY')").arg(expr);
}

QString TPostgreTable::TimeFieldToStr(const QString& expr) const
{
    return QStringLiteral("TO_CHAR(%1, 'HH24:MI:SS')").arg(expr);
}

QString TPostgreTable::ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const
{
    // Subtracting timestamps turns each 24 hours into a day, and HH24 shows only the hours left:
    // 25 hours give 01:00:00.
    return QStringLiteral("TO_CHAR(%2 - %1, 'HH24:MI:SS')").arg(fromExpr, toExpr);
}

QString TPostgreTable::StartOfAYear(const QString& yearExpr, int seconds) const
{
    // The seconds fill the last argument, so they must stay within one minute.
    return QStringLiteral("MAKE_TIMESTAMP(%1, 1, 1, 0, 0, %2)").arg(yearExpr, QString::number(seconds));
}

// An integer divided by an integer is an integer on PostgreSQL.
QString TPostgreTable::SafeDivide(const QString& a, const QString& b) const
{
    // The cast keeps the fraction: 1 / 2 is 0.5, not 0.
    return RealDivide(a, b, "DOUBLE PRECISION");
}

// Timestamps subtract to an interval on PostgreSQL.
QString TPostgreTable::DaysBetween(const QString& fromExpr, const QString& toExpr) const
{
    // Counts full 24-hour periods, not calendar days: 23:00 to 01:00 the next day gives 0.
    return QStringLiteral("CAST(EXTRACT(DAY FROM (%2 - %1)) AS INTEGER)").arg(fromExpr, toExpr);
}

}  // namespace zd
