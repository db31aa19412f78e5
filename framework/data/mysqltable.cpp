/*
 * Supplies the MySQL wording for the SQL that TBaseTable builds. The constructor fills the base's
 * text fields, and the overrides replace what MySQL writes differently: literals, text joining,
 * temporary tables and date arithmetic. They return text and run nothing.
 */
#include "framework/data/basetable.h"

#include "platform/text/sqltext.h"

namespace zd {

TMYSQLTable::TMYSQLTable() : TBaseTable(ssMYSQL)
{
    FConcatStr = QStringLiteral("+");
    FDateTimeStr = QStringLiteral("DATETIME");
    FNewAutoIncStrFmt = QStringLiteral("Select COALESCE(Max(%s), 0) + 1");
    FDecimalText = QStringLiteral("DECIMAL");
    FBooleanStr = QStringLiteral("SMALLINT");
    FNowString = QStringLiteral("NOW()");
    FCollateString = QStringLiteral("CHARACTER SET utf8 COLLATE utf8_turkish_ci");
    FAutoIncString = QStringLiteral("AUTO_INCREMENT");
    FTextString = QStringLiteral("MEDIUMTEXT");
    FPictureString = QStringLiteral("LONGBLOB");
    FSQLDateFormat = QStringLiteral("yyyy/mm/dd");
}

// MySQL reads a backslash in a literal as an escape, so it is doubled too.
QString TMYSQLTable::QuoteText(const QString& text) const
{
    // Backslashes are doubled on a copy before the quotes are added: a\b becomes 'a\\b', which the
    // server reads back as a\b.
    return QuotedStr(QString(text).replace(QLatin1String("\\"), QLatin1String("\\\\")));
}

QString TMYSQLTable::DropTableText() const
{
    return (FTempTable ? QLatin1String("Drop Temporary Table if Exists ") : QLatin1String("Drop Table if Exists ")) +
           FullTableName() + u';';
}

QString TMYSQLTable::CreateTableText() const
{
    return (FTempTable ? QLatin1String("Create Temporary Table ") : QLatin1String("Create Table ")) + FullTableName() +
           u'(';
}

QString TMYSQLTable::FullTableName() const { return UpperWhenTemp(); }

QString TMYSQLTable::LimitedSelect(const QString& sqlStr, int recCount) const
{
    return WithLimit(sqlStr, recCount);
}

QString TMYSQLTable::CheckTempTable() const
{
    if (!FTempTable || FTableName.isEmpty()) return QString();
    // The word Temporary limits the drop to a temporary table, so a permanent one of the same name
    // stays.
    return QLatin1String("Drop Temporary Table if Exists ") + FullTableName() + u';';
}

// "+" adds numbers on MySQL; text is joined by CONCAT.
QString TMYSQLTable::ConcatText(const QStringList& parts) const
{
    // CONCAT gives null as soon as one part is null, so parts that may be null need a default
    // first.
    return QLatin1String("CONCAT(") + parts.join(QLatin1String(", ")) + u')';
}

QString TMYSQLTable::DateFieldToStr(const QString& expr) const
{
    return QStringLiteral("DATE_FORMAT(%1, '%d.%m.%Y')").arg(expr);
}

QString TMYSQLTable::TimeFieldToStr(const QString& expr) const
{
    return QStringLiteral("DATE_FORMAT(%1, '%H:%i:%s')").arg(expr);
}

// Within one day, as the time of day the other servers give.
QString TMYSQLTable::ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const
{
    // MOD takes off whole days: 90000 seconds leave 3600, shown as 01:00:00.
    return QStringLiteral("TIME_FORMAT(SEC_TO_TIME(MOD(TIMESTAMPDIFF(SECOND, %1, %2), 86400)), '%H:%i:%s')")
        .arg(fromExpr, toExpr);
}

QString TMYSQLTable::StartOfAYear(const QString& yearExpr, int seconds) const
{
    // MAKEDATE with day 1 is 1 January. The seconds are padded to two digits, 5 to '05', and must
    // lie in 0 to 59, as they fill only the seconds place.
    return QStringLiteral("TIMESTAMP(MAKEDATE(%1, 1), '00:00:%2')")
        .arg(yearExpr, QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')));
}

// Date-times subtract as digit strings on MySQL.
QString TMYSQLTable::DaysBetween(const QString& fromExpr, const QString& toExpr) const
{
    // DATEDIFF takes the later date first, hence the swapped order, and ignores the time of day.
    return QStringLiteral("DATEDIFF(%2, %1)").arg(fromExpr, toExpr);
}

}  // namespace zd
