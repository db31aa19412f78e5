/*
 * Supplies the SQL Server wording for the SQL that TBaseTable builds, and the statements that
 * change columns, drop objects, empty tables and number records. The constructor fills the base's
 * text fields, and the overrides only return or add text; running it is left to the caller. Date
 * expressions lean on two server rules: the number 0 stands for 1 January 1900 as a datetime, and
 * CONVERT styles 104 and 108 write dd.mm.yyyy and hh:mm:ss.
 */
#include "framework/data/basetable.h"

#include "platform/db/fieldtype.h"
#include "platform/text/sqltext.h"

namespace zd {

TMSSQLTable::TMSSQLTable() : TBaseTable(ssMSSQL)
{
    FConcatStr = QStringLiteral("+");
    FDateTimeStr = QStringLiteral("DATETIME");
    FNewAutoIncStrFmt = QStringLiteral("Select IsNull(Max(%s), 1) + 1");
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FNowString = QStringLiteral("GETDATE()");
    FCollateString = QStringLiteral("COLLATE TURKISH_CI_AS");
    FAutoIncString = QStringLiteral("IDENTITY(1, 1)");
    FTextString = QStringLiteral("NTEXT");
    FPictureString = QStringLiteral("IMAGE");
    FSQLDateFormat = QStringLiteral("dd.mm.yyyy");
}

QString TMSSQLTable::DropTableText() const { return QLatin1String("Drop Table ") + FullTableName() + u';'; }

QString TMSSQLTable::CreateTableText() const { return QLatin1String("Create Table ") + FullTableName() + u'('; }

QString TMSSQLTable::FullTableName() const
{
    // The leading # is what makes a table temporary on SQL Server, so it belongs to the name in
    // every statement, not just in the Create.
    return FTempTable ? u'#' + FTableName.toUpper() : FTableName;
}

QString TMSSQLTable::LimitedSelect(const QString& sqlStr, int recCount) const
{
    return WithRowClause(sqlStr, "TOP", recCount);
}

QString TMSSQLTable::WithIndex(const QString& indexName) const
{
    return QLatin1String("WITH(INDEX=") + indexName + u')';
}

// UPDLOCK keeps other sessions from taking the same update lock, and HOLDLOCK keeps it until the
// transaction ends, so the read needs an open transaction to protect a later write. The leading
// space lets the text follow a table name directly.
QString TMSSQLTable::WithReadLock() const { return QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)"); }

QString TMSSQLTable::ObjectCatalogueSQL() const { return QStringLiteral("exec sp_help"); }

QString TMSSQLTable::FunctionParametersSQL() const
{
    // Ordered by position, so the names come back in the order in which a call must pass its
    // arguments.
    return QStringLiteral("SELECT PARAMETER_NAME FROM INFORMATION_SCHEMA.PARAMETERS "
                          "WHERE SPECIFIC_NAME = :NAME AND PARAMETER_MODE = 'IN' ORDER BY ORDINAL_POSITION");
}

QString TMSSQLTable::OtherDatabaseTable(const QString& database, const QString& table) const
{
    return database + QLatin1String(".dbo.") + table;
}

QString TMSSQLTable::WithIsNull(const QString& fieldName, const QString& defString) const
{
    return QLatin1String("ISNULL(") + fieldName + QLatin1String(", ") + defString + u')';
}

void TMSSQLTable::StartGen()
{
    // Makes the server read dates day first, to match FSQLDateFormat: 03.04.2024 is 3 April, not 4
    // March.
    if (FInsertDateFormat) Add(QStringLiteral("Set DateFormat DMY"));
}

QString TMSSQLTable::CheckTempTable() const { return QString(); }

// National, so Turkish letters survive whatever collation the database has.
QString TMSSQLTable::TextLiteral(const QString& text) const { return u'N' + QuoteText(text); }

// SQL Server calls a scalar user function only with its schema in front.
QString TMSSQLTable::FunctionName(const QString& name) const { return QLatin1String("dbo.") + name; }

QString TMSSQLTable::TableFunctionName(const QString& name) const
{
    return QLatin1String("dbo.") + name + QLatin1String("()");
}

QString TMSSQLTable::FullViewName(const QString&, const QString& serverName) const { return serverName; }

QString TMSSQLTable::DateFieldToStr(const QString& expr) const
{
    return QStringLiteral("CONVERT(VARCHAR(10), %1, 104)").arg(expr);
}

QString TMSSQLTable::TimeFieldToStr(const QString& expr) const
{
    return QStringLiteral("CONVERT(VARCHAR(8), %1, 108)").arg(expr);
}

// The difference of two datetimes is a time of day after 1 January 1900.
QString TMSSQLTable::ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const
{
    // Only the time of day is kept, so a difference of 25 hours shows as 01:00:00.
    return QStringLiteral("CONVERT(VARCHAR(8), %2 - %1, 108)").arg(fromExpr, toExpr);
}

QString TMSSQLTable::StartOfAYear(const QString& yearExpr, int seconds) const
{
    // The 0 is 1 January 1900, so 2024 adds 124 years to it.
    const QString start = QStringLiteral("DATEADD(YEAR, %1 - 1900, 0)").arg(yearExpr);
    return seconds == 0 ? start : QStringLiteral("DATEADD(SECOND, %1, %2)").arg(QString::number(seconds), start);
}

QString TMSSQLTable::YearOf(const QString& expr) const { return QStringLiteral("DATEPART(YEAR, %1)").arg(expr); }

QString TMSSQLTable::MonthOf(const QString& expr) const { return QStringLiteral("DATEPART(MONTH, %1)").arg(expr); }

QString TMSSQLTable::LengthOf(const QString& expr) const { return QStringLiteral("LEN(%1)").arg(expr); }

// Says that no character outside 0-9 occurs, so an empty text passes as well.
QString TMSSQLTable::AllDigits(const QString& expr) const { return expr + QStringLiteral(" NOT LIKE '%[^0-9]%'"); }

QString TMSSQLTable::TextAfter(const QString& expr, int skipped) const
{
    // Keeps the right-hand part: with 3 skipped, 'ABC12' has length 5 and RIGHT takes 2, giving
    // '12'. The text must be at least as long as the skipped part, since RIGHT refuses a negative
    // length.
    return QStringLiteral("RIGHT(%1, LEN(%1) - %2)").arg(expr).arg(skipped);
}

// DECIMAL without a precision has no decimal places on SQL Server, so a fraction is rounded away.
QString TMSSQLTable::DecimalOf(const QString& expr) const { return QStringLiteral("CAST(%1 AS DECIMAL)").arg(expr); }

QString TMSSQLTable::MinutesOfDay(const QString& expr) const
{
    // 14:30 gives 14 * 60 + 30 = 870.
    return QStringLiteral("(DATEPART(HOUR, %1) * 60 + DATEPART(MINUTE, %1))").arg(expr);
}

QString TMSSQLTable::DateOf(const QString& expr) const
{
    // Counts whole days from day 0 and adds them back to it, which leaves midnight of the same
    // day.
    return QStringLiteral("DATEADD(DAY, DATEDIFF(DAY, 0, %1), 0)").arg(expr);
}

QString TMSSQLTable::ZeroDate() const { return QStringLiteral("0"); }

QString TMSSQLTable::DayCondition(const QString& expr, TDayRange range, const QDate& day) const
{
    // Going through dd.mm.yyyy text drops the time of day, so stored times don't affect the
    // comparison. The cast back needs a session that reads dates day first.
    const QString dayOf = QStringLiteral("CAST(CONVERT(VARCHAR, %1, 104) AS DATETIME)").arg(expr);
    const auto bound = [this](const QDate& d) { return QuoteText(DateToStr(QDateTime(d, QTime(0, 0)), true)); };
    switch (range) {
    case TDayRange::Before:
        return dayOf + QStringLiteral(" < ") + bound(day);
    case TDayRange::On:
        // Both bounds are exclusive: for 5 March the day must be after 4 March and before 6 March.
        return dayOf + QStringLiteral(" > ") + bound(day.addDays(-1)) + QStringLiteral(" AND ") + dayOf +
               QStringLiteral(" < ") + bound(day.addDays(1));
    case TDayRange::UpTo:
        // UpTo leaves the switch for the return below, which also gives the function a result for
        // a value outside the enum.
        break;
    }
    return dayOf + QStringLiteral(" <= ") + bound(day);
}

namespace {

// The type texts the user-table columns have always been altered with.
QString UserColumnType(const TBaseField& field)
{
    // The tests run in order and the first match decides. What matches none becomes a VARCHAR of
    // fSize characters, so such a field needs a size of at least 1.
    if (IsMemoType(field.fType)) return QStringLiteral(" TEXT;\r\n");
    if (field.fType == ftBlob || field.fType == ftGraphic) return QStringLiteral(" IMAGE;\r\n");
    if (IsFloatType(field.fType) || IsIntegerType(field.fType)) return QStringLiteral(" DECIMAL(18, 8)\r\n");
    if (IsDateTimeType(field.fType)) return QStringLiteral(" DATETIME;\r\n");
    return QStringLiteral(" VARCHAR(%1);\r\n").arg(field.fSize);
}

}  // namespace

QString TMSSQLTable::AddColumnText(const QString& table, const TBaseField& field) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" ADD ") + field.fName + UserColumnType(field);
}

QString TMSSQLTable::DropColumnText(const QString& table, const QString& column) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" DROP COLUMN ") + column + QLatin1String(";\r\n");
}

QString TMSSQLTable::RenameColumnText(const QString& table, const QString& from, const QString& to) const
{
    // The old name carries its table and the new one must not: table T, A to B gives sp_Rename
    // 'T.A','B','COLUMN'.
    return QLatin1String("sp_Rename ") + QuotedStr(table + u'.' + from) + u',' + QuotedStr(to) +
           QLatin1String(",'COLUMN'\r\n");
}

QString TMSSQLTable::AlterColumnText(const QString& table, const TBaseField& field) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" ALTER COLUMN ") + field.fName + UserColumnType(field);
}

QString TMSSQLTable::DropTableIfExistsText(const QString& table) const
{
    // OBJECT_ID is null for an unknown name, so nothing is dropped then. The table goes in twice,
    // once as quoted text and once as a name.
    return QStringLiteral("IF OBJECT_ID(%1) IS NOT NULL DROP TABLE %2").arg(QuotedStr(table), table);
}

QString TMSSQLTable::DropIndexIfExistsText(const QString& index, const QString& table) const
{
    return QLatin1String("IF EXISTS(SELECT * from sysindexes where name = ") + QuotedStr(index) +
           QLatin1String(") Drop Index ") + index + QLatin1String(" ON ") + table;
}

QStringList TMSSQLTable::EmptyTableText(const QString& database, const QString& table) const
{
    // TRUNCATE also sets the identity counter back to its seed, which a DELETE would not do.
    return {QStringLiteral("TRUNCATE TABLE ") + OtherDatabaseTable(database, table)};
}

QString TMSSQLTable::IdentityInsertText(const QString& qualifiedTable, bool on) const
{
    // A session can have this on for one table at a time, so it must be turned off before another
    // table's turn.
    return QStringLiteral("SET IDENTITY_INSERT ") + qualifiedTable + (on ? QLatin1String(" ON") : QLatin1String(" OFF"));
}

QString TMSSQLTable::NextPrefixedNumberSQL(const QString& qualifiedTable, const QString& prefix,
                                           const QString& column) const
{
    // With prefix 'AB' the value 'AB0017' loses 2 characters, casts to 17 and yields 18; with no
    // matching row the result is 1. What follows the prefix must be a whole number or the cast
    // fails. The last three texts go in by a single arg call, so the % in the pattern isn't taken
    // for a placeholder.
    return QStringLiteral("Select ISNULL(MAX(CAST(ISNULL(RIGHT(ISNULL(%4, 0), LEN(%4) - %1), 0) AS INTEGER)), 0) "
                          "+ 1 AS ID FROM %2 WHERE %4 LIKE %3")
        .arg(prefix.size()).arg(qualifiedTable, QuotedStr(prefix + u'%'), column);
}

}  // namespace zd
