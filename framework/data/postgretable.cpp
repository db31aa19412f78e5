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
    FLikeString = QStringLiteral("ILIKE");
}

QString TPostgreTable::DropTableText() const { return QLatin1String("Drop Table If Exists ") + FullTableName() + u';'; }

QString TPostgreTable::CreateTableText() const
{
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
    if (Count() > 0) Add(QStringLiteral(";"));
}

QString TPostgreTable::CheckTempTable() const { return QString(); }

}  // namespace zd
