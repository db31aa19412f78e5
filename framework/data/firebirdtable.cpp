#include "framework/data/basetable.h"

namespace zd {

TFireBirdTable::TFireBirdTable() : TBaseTable(ssFirebird)
{
    FConcatStr = QStringLiteral("||");
    FDateTimeStr = QStringLiteral("TIMESTAMP");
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
    if (FTempTable && Count() > 0) Add(QStringLiteral("ON COMMIT PRESERVE ROWS"));
}

}  // namespace zd
