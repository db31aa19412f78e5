#include "framework/data/basetable.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/fixedrows.h"
#include "platform/db/sqliteextensions.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

#include <mutex>
#include <sqlite3.h>

namespace zd {
namespace {

// A cell of a work table stored as InsertSQL's text would store it, for the values SQL
// alone does not convert alike: read into a field of the column's type, then written.
void StoredValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    static const TSQLiteTable builder;
    TBaseField column;
    column.fType = TFieldType(sqlite3_value_int(argv[1]));
    // The cell held as a query holds the value it read, so that a field reads it.
    ColumnInfo info;
    info.name = QStringLiteral("V");
    info.type = column.fType;
    ResultSet held;
    held.columns = {info};
    held.rows.push_back({SqliteReadValue(argv[0])});
    TFixedRows cell(std::move(held), QStringLiteral("Saklanacak değer değiştirilemez"));
    cell.Open();
    SqliteSetResult(context, builder.InsertValue(cell.Fields(0), column));
}

// Most numbers need no field to be read: a null is 0, an integer stays (in a float column
// while a double holds it exactly), a float column's fraction is rounded. The third argument
// is 1 for a float column.
void StoredNumber(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    constexpr qint64 exactInDouble = qint64(1) << 53;
    sqlite3_value* value = argv[0];
    const bool decimal = sqlite3_value_int(argv[2]) == 1;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_int(context, 0);
        return;
    case SQLITE_INTEGER:
        if (const qint64 number = sqlite3_value_int64(value); !decimal || qAbs(number) <= exactInDouble) {
            sqlite3_result_int64(context, number);
            return;
        }
        break;
    case SQLITE_FLOAT:
        if (decimal) {
            sqlite3_result_double(context, FloatToSQLValue(sqlite3_value_double(value), 8));
            return;
        }
        break;
    default:
        break;
    }
    StoredValue(context, argc, argv);
}

void InstallStoredValueFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "ZD_STOREDVALUE", 2, flags, nullptr, StoredValue, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ZD_STOREDNUMBER", 3, flags, nullptr, StoredNumber, nullptr, nullptr, nullptr);
}

}  // namespace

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

QString TSQLiteTable::TodayString() const
{
    return QuotedStr(DateToStr(QDateTime(Clock::Today(), QTime(0, 0)), false));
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

// A real table of the same name is never read or written in its place.
QString TSQLiteTable::QualifiedTableName() const
{
    return FTempTable ? QLatin1String("temp.") + FullTableName() : FullTableName();
}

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

// A text is the cell or empty; numbers and the other values go through the functions above.
QString TSQLiteTable::InsertSelectSQL(const QString& source, const QString& condition) const
{
    static std::once_flag installed;
    std::call_once(installed,
                   [] { RegisterSqliteExtension(QStringLiteral("ZD_STOREDVALUE"), InstallStoredValueFunctions); });
    QStringList names, values;
    for (int i = 0; i < FFieldList->Count(); ++i) {
        const TBaseField& f = *FFieldList->Items(i);
        const TInsertKind kind = InsertKindOf(f);
        if (kind == TInsertKind::None)
            continue;
        const QString type = QString::number(int(f.fType));
        names.append(f.fName);
        switch (kind) {
        case TInsertKind::Text:
            values.append(QStringLiteral("Coalesce(%1, '')").arg(f.fName));
            break;
        case TInsertKind::Integer: case TInsertKind::Decimal: {
            const QLatin1String decimal(kind == TInsertKind::Decimal ? "1" : "0");
            values.append(QStringLiteral("ZD_STOREDNUMBER(%1, %2, %3)").arg(f.fName, type, decimal));
            break;
        }
        default:
            values.append(QStringLiteral("ZD_STOREDVALUE(%1, %2)").arg(f.fName, type));
        }
    }
    return QLatin1String("INSERT INTO ") + FullTableName() + u'(' + names.join(QLatin1String(", ")) +
           QLatin1String(") SELECT ") + values.join(QLatin1String(", ")) + QLatin1String(" FROM ") + source +
           QLatin1String(" WHERE ") + condition;
}

QString TSQLiteTable::DateFieldToStr(const QString& expr) const
{
    return QStringLiteral("strftime('%d.%m.%Y', %1)").arg(expr);
}

QString TSQLiteTable::TimeFieldToStr(const QString& expr) const
{
    return QStringLiteral("strftime('%H:%M:%S', %1)").arg(expr);
}

QString TSQLiteTable::ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const
{
    return QStringLiteral("time(round((julianday(%2) - julianday(%1)) * 86400), 'unixepoch')").arg(fromExpr, toExpr);
}

// Dates are ISO text, so the year start is written as one.
QString TSQLiteTable::StartOfAYear(const QString& yearExpr, int seconds) const
{
    return QStringLiteral("printf('%04d-01-01 00:00:") + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) +
           QStringLiteral("', ") + yearExpr + u')';
}

QString TSQLiteTable::YearOf(const QString& expr) const
{
    return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
}

QString TSQLiteTable::MonthOf(const QString& expr) const
{
    return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr);
}

QString TSQLiteTable::MinutesOfDay(const QString& expr) const
{
    return QStringLiteral("(CAST(strftime('%H', %1) AS INTEGER) * 60 + CAST(strftime('%M', %1) AS INTEGER))").arg(expr);
}

// 'now' is UTC on SQLite; the year is the one of the local clock.
QString TSQLiteTable::CurrentYear() const
{
    return QStringLiteral("CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)");
}

QString TSQLiteTable::DateOf(const QString& expr) const { return QStringLiteral("date(%1) || ' 00:00:00'").arg(expr); }

QString TSQLiteTable::SafeDivide(const QString& a, const QString& b) const { return RealDivide(a, b, "REAL"); }

// Dates are texts on SQLite: subtracted they would give 0.
QString TSQLiteTable::DaysBetween(const QString& fromExpr, const QString& toExpr) const
{
    return QStringLiteral("CAST(julianday(%2) - julianday(%1) AS INTEGER)").arg(fromExpr, toExpr);
}

QString TSQLiteTable::Quotient(const QString& a, const QString& b) const
{
    return QStringLiteral("CAST(%1 AS REAL) / %2").arg(a, b);
}

QString TSQLiteTable::LengthOf(const QString& expr) const { return QStringLiteral("LENGTH(%1)").arg(expr); }

QString TSQLiteTable::AllDigits(const QString& expr) const { return expr + QStringLiteral(" NOT GLOB '*[^0-9]*'"); }

QString TSQLiteTable::TextAfter(const QString& expr, int skipped) const
{
    return QStringLiteral("SUBSTR(%1, %2)").arg(expr).arg(skipped + 1);
}

QString TSQLiteTable::TableColumnsSQL(const QString& table) const
{
    return QStringLiteral("PRAGMA table_info(%1)").arg(table);
}

// Owner "dbo" as on the server; the table functions of the period database are views here.
QString TSQLiteTable::ObjectCatalogueSQL() const
{
    return QStringLiteral("SELECT name AS NAME, 'dbo' AS Owner, "
                          "CASE type WHEN 'table' THEN 'user table' ELSE 'view' END AS Object_Type "
                          "FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite~_%' ESCAPE '~' "
                          "ORDER BY name");
}

// Dates are stored as ISO text with their time, so every stored date compares as text.
QString TSQLiteTable::DateOnlyToStr(const QDateTime& dt) const { return DateToStr(dt, false); }

QStringList TSQLiteTable::EmptyTableText(const QString& database, const QString& table) const
{
    return {QStringLiteral("DELETE FROM ") + OtherDatabaseTable(database, table),
            QStringLiteral("DELETE FROM %1 WHERE name = %2")
                .arg(OtherDatabaseTable(database, QStringLiteral("sqlite_sequence")), QuotedStr(table))};
}

}  // namespace zd
