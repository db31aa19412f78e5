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
    return QLatin1String("Drop Temporary Table if Exists ") + FullTableName() + u';';
}

}  // namespace zd
