#include "framework/data/basetable.h"

#include "platform/db/field.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

namespace zd {

TSQLiteTable::TSQLiteTable() : TBaseTable(ssSQLite)
{
    FConcatStr = QStringLiteral("||");
    FDateTimeStr = QStringLiteral("DATETIME");
    FNewAutoIncStrFmt = QStringLiteral("Select COALESCE(Max(%s), 0) + 1");
    FDecimalText = QStringLiteral("NUMERIC");
    FBooleanStr = QStringLiteral("SMALLINT");
    FNowString = QStringLiteral("datetime('now')");
    // Text columns compare as the server's Turkish case-insensitive collation did.
    FCollateString = QStringLiteral("COLLATE TURKISH_CI");
    FAutoIncString = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
    FTextString = QStringLiteral("TEXT");
    FPictureString = QStringLiteral("BLOB");
    FSQLDateFormat = QStringLiteral("yyyy-mm-dd");
}

QString TSQLiteTable::DoGetNowString() const
{
    return QuotedStr(Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// A temporary table is always dropped from the temp schema, so a real table of the same
// name is never touched.
QString TSQLiteTable::DropTableText() const
{
    return QLatin1String("Drop Table if Exists ") + (FTempTable ? QLatin1String("temp.") : QLatin1String()) +
           FullTableName();
}

QString TSQLiteTable::CreateTableText() const
{
    return (FTempTable ? QLatin1String("Create Temp Table ") : QLatin1String("Create Table ")) + FullTableName() + u'(';
}

QString TSQLiteTable::FullTableName() const { return UpperWhenTemp(); }

QString TSQLiteTable::BoolToStr(const TField& fld) const { return fld.AsString(); }

QString TSQLiteTable::LimitedSelect(const QString& sqlStr, int recCount) const
{
    return WithLimit(sqlStr, recCount);
}

bool TSQLiteTable::IsBool(const TField& fld) const { return fld.AsInteger() == 1; }

QString TSQLiteTable::CheckTempTable() const
{
    if (!FTempTable || FTableName.isEmpty()) return QString();
    return QLatin1String("Drop Table if Exists temp.") + FullTableName().toUpper() + u';';
}

// Dates are stored as ISO text with their time, so every stored date compares as text.
QString TSQLiteTable::DateOnlyToStr(const QDateTime& dt) const { return DateToStr(dt, false); }

}  // namespace zd
