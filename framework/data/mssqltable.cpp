#include "framework/data/basetable.h"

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

QString TMSSQLTable::WithIsNull(const QString& fieldName, const QString& defString) const
{
    return QLatin1String("ISNULL(") + fieldName + QLatin1String(", ") + defString + u')';
}

void TMSSQLTable::StartGen()
{
    if (FInsertDateFormat) Add(QStringLiteral("Set DateFormat DMY"));
}

QString TMSSQLTable::CheckTempTable() const { return QString(); }

}  // namespace zd
