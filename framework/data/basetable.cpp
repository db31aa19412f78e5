/*
 * Builds SQL text for one table from a list of column descriptions, together with the expressions
 * that servers spell differently; nothing is executed here. The field list comes first, through
 * AddField or CopyFrom, and UseStoredTable then adjusts its ID field. CreateTableSQL, InsertSQL
 * and UpdateSQL each clear the previous statement before adding their own, so a text must be taken
 * before the next one is built. ColumnDefinition turns a field's type into a column and ValueText
 * turns a value into a literal, both by the type groups below. CreateTableBuilder picks the
 * builder class for a server.
 */
#include "framework/data/basetable.h"

#include "platform/db/dataset.h"
#include "platform/text/sqltext.h"

namespace zd {
namespace {

bool IsDateGroup(TFieldType t) { return t == ftDate; }
// Times belong with the timestamps, so a ftTime column is declared and written as a full
// date-time.
bool IsDateTimeGroup(TFieldType t) { return t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool IsBooleanGroup(TFieldType t) { return t == ftBoolean; }
// ftAutoInc is left out on purpose of the grouping: table creation, insert and update each handle
// it in a branch of its own.
bool IsIntegerGroup(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint || t == ftLongWord || t == ftByte;
}
bool IsDecimalGroup(TFieldType t)
{
    return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd || t == ftExtended || t == ftSingle;
}
bool IsTextGroup(TFieldType t) { return t == ftString || t == ftFixedChar || t == ftWideString; }
bool IsMemoGroup(TFieldType t) { return t == ftMemo || t == ftFmtMemo || t == ftWideMemo; }
// Picture columns get a column definition but no literal: ValueText returns a null string for
// them, so inserts and updates pass them over.
bool IsPictureGroup(TFieldType t) { return t == ftBlob || t == ftGraphic; }

// DEFAULT clause of a column: quoted for texts and dates, plain for numbers, none otherwise.
QString DefaultClause(const TBaseField& f)
{
    if (f.fDefValue.isEmpty()) return QString();
    const TFieldType t = f.fType;
    if (IsTextGroup(t) || t == ftDate || t == ftDateTime || t == ftTimeStamp)
        return QLatin1String(" DEFAULT ") + QuotedStr(f.fDefValue);
    // The default is copied unquoted, so it must already be valid SQL: 0.5, not 0,5.
    if (IsIntegerGroup(t) || t == ftBoolean || t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd ||
        t == ftExtended)
        return QLatin1String(" DEFAULT ") + f.fDefValue;
    return QString();
}

}  // namespace

// The list owns the field and the returned pointer is borrowed. It stays valid while more fields
// are added, because growth moves the owning pointers and not the fields. It ends with Reset or
// when CopyFrom replaces the list.
PBaseField TBaseFieldList::AddField(const QString& fName, TFieldType fType, TFieldKind fKind, qint32 fSize,
                                    qint32 fDecimal, const QString& fDefValue, bool fVisibleInInsert,
                                    bool fVisibleInUpdate)
{
    auto field = std::make_unique<TBaseField>();
    field->fName = fName;
    field->fType = fType;
    field->fSize = fSize;
    field->fDecimal = fDecimal;
    field->fDefValue = fDefValue;
    field->fKind = fKind;
    field->fVisibleInInsert = fVisibleInInsert;
    field->fVisibleInUpdate = fVisibleInUpdate;
    // The index is filled before the move, which empties the local pointer. Names are case-folded,
    // so Id and ID are one key, and a repeated name makes the lookup return the newer field while
    // the list holds both.
    FByName.insert(fName.toCaseFolded(), field.get());
    FItems.push_back(std::move(field));
    return FItems.back().get();
}

// An unknown name gives a null pointer, which callers have to test.
PBaseField TBaseFieldList::FieldByName(const QString& fieldName) const
{
    return FByName.value(fieldName.toCaseFolded());
}

// The index holds plain pointers into FItems, so it is emptied before the fields are destroyed.
void TBaseFieldList::Reset()
{
    FByName.clear();
    FItems.clear();
}

TBaseTable::TBaseTable(sserverType serverType)
    : FConcatStr(QStringLiteral("+")),
      FDateTimeStr(QStringLiteral("DATETIME")),
      FFieldList(std::make_unique<TBaseFieldList>()),
      FLikeString(QStringLiteral("LIKE")),
      FServerType(serverType)
{
}

TBaseTable::~TBaseTable() = default;

// The clause is appended at the end, so the statement must not end in a semicolon or carry a limit
// already.
QString TBaseTable::WithLimit(const QString& sqlStr, int recCount)
{
    return sqlStr + QStringLiteral(" Limit %1").arg(recCount);
}

// Call it after the field list is filled, since it looks up ID in the current list. On Firebird
// and PostgreSQL, ID becomes ftAutoInc and InsertSQL computes its number when FPrimaryKeyNeed is
// set; on other servers ID is left out of the insert. No server gets ID in an update.
void TBaseTable::UseStoredTable(const QString& tableName)
{
    SetTableName(tableName);
    SetTempTable(false);
    if (PBaseField id = FieldList().FieldByName(QStringLiteral("ID"))) {
        const bool generated = FServerType == ssFirebird || FServerType == ssPostgre;
        if (generated)
            id->fType = ftAutoInc;
        id->fVisibleInInsert = generated;
        id->fVisibleInUpdate = false;
    }
}

// The clause goes in behind the first SELECT and the blank after it, hence 7. With TOP and 10,
// "Select * from T" becomes "Select  TOP 10 * from T". The minimum covers a text that ends right
// after SELECT, and a text without SELECT comes back unchanged.
QString TBaseTable::WithRowClause(const QString& sqlStr, const char* word, int recCount)
{
    const qsizetype p = sqlStr.toUpper().indexOf(QLatin1String("SELECT"));
    if (p < 0) return sqlStr;
    return QString(sqlStr).insert(std::min(p + 7, sqlStr.size()),
                                  QStringLiteral(" %1 %2 ").arg(QLatin1String(word)).arg(recCount));
}

// The cast keeps two integers from dividing as integers: 1 and 4 give 0.25 instead of 0. A zero
// divisor becomes NULL, so the result is NULL and not a server error.
QString TBaseTable::RealDivide(const QString& a, const QString& b, const char* realType)
{
    return QStringLiteral("CAST(%1 AS %2) / NULLIF(%3, 0)").arg(a, QLatin1String(realType), b);
}

QString TBaseTable::DoGetNowString() const { return FNowString; }

// Only the first character counts: 1, T or t means true; everything else, an empty text and null
// included, gives 0.
QString TBaseTable::BoolToStr(const TField& fld) const
{
    if (fld.IsNull()) return QStringLiteral("0");
    const QString text = fld.AsString();
    return (text.startsWith(u'1') || text.startsWith(u'T') || text.startsWith(u't')) ? QStringLiteral("1")
                                                                                     : QStringLiteral("0");
}

// The pattern's separators stand as they are written; only yyyy, mm and dd are replaced.
QString TBaseTable::SqlDateText(const QDate& date) const
{
    QString text = FSQLDateFormat;
    // The match is case-sensitive, so the pattern needs small letters. With dd.mm.yyyy, 5 March
    // 2024 gives 05.03.2024. The inserted values are digits, so a later replacement cannot hit an
    // earlier one.
    text.replace(QLatin1String("yyyy"), QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
    text.replace(QLatin1String("mm"), QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    text.replace(QLatin1String("dd"), QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
    return text;
}

// Without the time the result still ends in midnight, so it compares as a date-time; DateOnlyToStr
// gives the bare date.
QString TBaseTable::DateToStr(const QDateTime& dt, bool bShowTime) const
{
    const QString date = SqlDateText(dt.date());
    return bShowTime ? date + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss")) : date + QLatin1String(" 00:00:00");
}

QString TBaseTable::DateOnlyToStr(const QDateTime& dt) const { return SqlDateText(dt.date()); }

QString TBaseTable::QuoteText(const QString& text) const { return QuotedStr(text); }

// Works on a text where BoolToStr works on a field, and its fallback is the opposite: whatever is
// not recognised as false is 1, even an empty text.
QString TBaseTable::BoolValueToStr(const QString& value) const
{
    return (value == u"0" || value.startsWith(u'F') || value.startsWith(u'f')) ? QStringLiteral("0")
                                                                               : QStringLiteral("1");
}

bool TBaseTable::IsBool(const TField& fld) const { return fld.AsInteger() == 1; }

QString TBaseTable::WithIndex(const QString&) const { return QString(); }

QString TBaseTable::WithReadLock() const { return QString(); }

QString TBaseTable::OtherDatabaseTable(const QString& database, const QString& table) const
{
    return database + u'.' + table;
}

// defString is inserted as SQL, so a text default must arrive already quoted.
QString TBaseTable::WithIsNull(const QString& fieldName, const QString& defString) const
{
    return QStringLiteral("Coalesce(") + fieldName + u',' + defString + u')';
}

void TBaseTable::StartGen() {}

QString TBaseTable::CheckTempTable() const { return QString(); }

// The parts are SQL expressions, not values: with the default operator, Ad, ' ' and Soyad give Ad
// + ' ' + Soyad. A literal part has to be quoted first, for example with TextLiteral.
QString TBaseTable::ConcatText(const QStringList& parts) const
{
    return parts.join(u' ' + FConcatStr + u' ');
}

QString TBaseTable::TextLiteral(const QString& text) const { return QuoteText(text); }

QString TBaseTable::FunctionName(const QString& name) const { return name; }

QString TBaseTable::TableFunctionName(const QString& name) const { return name; }

QString TBaseTable::FullViewName(const QString& bareName, const QString&) const { return bareName; }

QString TBaseTable::YearOf(const QString& expr) const { return QStringLiteral("EXTRACT(YEAR FROM %1)").arg(expr); }

QString TBaseTable::MonthOf(const QString& expr) const { return QStringLiteral("EXTRACT(MONTH FROM %1)").arg(expr); }

// 14:30 gives 14 * 60 + 30 = 870. The expression is written twice, so it should be cheap and give
// the same value both times.
QString TBaseTable::MinutesOfDay(const QString& expr) const
{
    return QStringLiteral("(EXTRACT(HOUR FROM %1) * 60 + EXTRACT(MINUTE FROM %1))").arg(expr);
}

// The server's clock, not the literal of this moment that NowString gives on SQLite.
QString TBaseTable::CurrentYear() const { return YearOf(FNowString); }

// The inner cast drops the time and the outer one returns to the date-time type, so 5 March 14:30
// becomes 5 March 00:00 and compares with date-time columns.
QString TBaseTable::DateOf(const QString& expr) const
{
    return QStringLiteral("CAST(CAST(%1 AS DATE) AS %2)").arg(expr, FDateTimeStr);
}

QString TBaseTable::ZeroDate() const
{
    return QuoteText(DateToStr(QDateTime(QDate(1900, 1, 1), QTime(0, 0)), true));
}

// Days are half-open ranges, so times within a day need no rounding: On for 5 March means from 5
// March 00:00 up to but not including 6 March 00:00, and 23:59:59 still counts. The column stays
// bare, without a function around it, which lets the server use an index. On returns two
// conditions joined by AND without brackets, so the caller must bracket them next to NOT.
QString TBaseTable::DayCondition(const QString& expr, TDayRange range, const QDate& day) const
{
    const auto bound = [this](const QDate& d) { return QuoteText(DateToStr(QDateTime(d, QTime(0, 0)), true)); };
    switch (range) {
    case TDayRange::Before:
        return expr + QStringLiteral(" < ") + bound(day);
    case TDayRange::On:
        return expr + QStringLiteral(" >= ") + bound(day) + QStringLiteral(" AND ") + expr + QStringLiteral(" < ") +
               bound(day.addDays(1));
    case TDayRange::UpTo:
        break;
    }
    return expr + QStringLiteral(" < ") + bound(day.addDays(1));
}

// Unlike RealDivide it keeps the operand types, so integers may divide as integers. The dividend
// is not bracketed: pass a sum as (x + y), or only y is divided.
QString TBaseTable::SafeDivide(const QString& a, const QString& b) const
{
    return QStringLiteral("%1 / NULLIF(%2, 0)").arg(a, b);
}

// Positive when toExpr is the later one. The arguments are placed in reverse order in the text,
// and compound expressions need their own brackets.
QString TBaseTable::DaysBetween(const QString& fromExpr, const QString& toExpr) const
{
    return QStringLiteral("CAST(%2 - %1 AS INT)").arg(fromExpr, toExpr);
}

// A plain division with no guard against zero; SafeDivide is the form for a divisor that can be
// zero.
QString TBaseTable::Quotient(const QString& a, const QString& b) const
{
    return a + QStringLiteral(" / ") + b;
}

QString TBaseTable::LengthOf(const QString& expr) const { return QStringLiteral("CHAR_LENGTH(%1)").arg(expr); }

// The pattern looks for one character that is not a digit, so an empty text passes as well; a
// caller for whom that matters has to test for it separately.
QString TBaseTable::AllDigits(const QString& expr) const { return expr + QStringLiteral(" NOT SIMILAR TO '%[^0-9]%'"); }

// SQL counts characters from 1, so skipping 3 starts at 4: ABC0012 gives 0012.
QString TBaseTable::TextAfter(const QString& expr, int skipped) const
{
    return QStringLiteral("SUBSTRING(%1 FROM %2)").arg(expr).arg(skipped + 1);
}

QString TBaseTable::DecimalOf(const QString& expr) const { return QStringLiteral("CAST(%1 AS NUMERIC)").arg(expr); }

// bAddAutoIncField decides whether the key column numbers itself; without it the column is a plain
// INTEGER. An empty field list leaves the text empty.
void TBaseTable::CreateTableSQL(bool bAddAutoIncField)
{
    Clear();
    if (FFieldList->Count() == 0) return;
    if (FTempTable) {
        const QString check = CheckTempTable().trimmed();
        if (!check.isEmpty()) Add(check);
    }
    Add(CreateTableText());
    QStringList columns;
    QString keyName;
    for (int i = 0; i < FFieldList->Count(); ++i) {
        const TBaseField& f = *FFieldList->Items(i);
        // Lookup fields get a column too, although InsertSQL and UpdateSQL write only fkData
        // fields.
        if (f.fKind != fkData && f.fKind != fkLookup) continue;
        if (f.fType == ftAutoInc) {
            keyName = f.fName;
            columns.append(bAddAutoIncField ? f.fName + QLatin1String(" INTEGER NOT NULL ") + FAutoIncString
                                            : f.fName + QLatin1String(" INTEGER"));
            continue;
        }
        const QString text = ColumnDefinition(f);
        if (!text.isEmpty()) columns.append(text);
    }
    if (columns.isEmpty()) return;
    QString closing;
    // SQLite accepts AUTOINCREMENT only on a column that is itself declared INTEGER PRIMARY KEY,
    // so it gets no separate key clause.
    if (!keyName.isEmpty() && FServerType != ssSQLite) closing += QStringLiteral(", Primary Key (%1)").arg(keyName);
    closing += u')';
    if (!keyName.isEmpty() && FServerType == ssMSSQL) closing += QLatin1String(" On [PRIMARY]");
    // The closing text goes on the last column's line, where a comma would otherwise stand: with
    // ID and Ad the last line is Ad's definition followed by ", Primary Key (ID))". The opening
    // bracket has to come from CreateTableText.
    for (qsizetype i = 0; i < columns.size(); ++i)
        Add(i + 1 < columns.size() ? columns.at(i) + u',' : columns.at(i) + closing);
}

// A null string means that the column is left out of the statement, while the word NULL is a value
// to be written. Callers therefore test isNull and not isEmpty.
QString TBaseTable::ValueText(const TField& fld, const TBaseField& column, bool forUpdate) const
{
    const TFieldType t = column.fType;
    if (IsTextGroup(t) || IsMemoGroup(t)) return QuoteText(fld.AsString());
    if (IsIntegerGroup(t)) return QString::number(fld.AsLargeInt());
    if (IsBooleanGroup(t)) {
        if (forUpdate) {
            const QString text = BoolToStr(fld);
            return text.isEmpty() ? QString() : text;
        }
        const QString text = fld.AsString();
        if (text.isEmpty()) return QStringLiteral("0");
        // The first character selects the reading: letters for true or false go through AsBoolean,
        // anything else is taken as a number.
        const QChar c = text.at(0);
        if (c == u'F' || c == u'T' || c == u'f' || c == u't') return fld.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        return QString::number(fld.AsLargeInt());
    }
    // The 8 matches the scale of the (18, 8) columns that ColumnDefinition declares.
    if (IsDecimalGroup(t)) return FloatToSQLText(fld.AsFloat(), 8);
    // An empty date, or a stored text that is no date, stays empty rather than becoming the
    // first day of the calendar or a literal no server reads as a date.
    if ((t == ftDate || IsDateTimeGroup(t)) && (fld.IsNull() || !fld.AsDateTime().isValid()))
        return QStringLiteral("NULL");
    if (t == ftDate) return QuoteText(DateOnlyToStr(fld.AsDateTime()));
    if (IsDateTimeGroup(t)) return QuoteText(DateToStr(fld.AsDateTime(), true));
    // Only an update takes the stored number; for an insert InsertSQL writes its own subselect.
    if (t == ftAutoInc && forUpdate) return QString::number(fld.AsLargeInt());
    return QString();
}

// The extra names and values are ready SQL lists separated by commas, and both must have the same
// number of entries. Extra values without extra names are ignored.
void TBaseTable::InsertSQL(const TDataSet& ds, const QString& extraFldNames, const QString& extraFldValues)
{
    Clear();
    QStringList names, values;
    if (FFieldList->Count() > 0) {
        StartGen();
        for (int i = 0; i < FFieldList->Count(); ++i) {
            const TBaseField& f = *FFieldList->Items(i);
            if (f.fKind != fkData || !f.fVisibleInInsert) continue;
            if (f.fType == ftAutoInc) {
                if (!FPrimaryKeyNeed) continue;
                names.append(f.fName);
                // The new number is worked out inside the insert itself. A format such as Select
                // Max(%s)+1 would become (Select Max(ID)+1 From T) for the column ID in table T.
                values.append(u'(' + QString(FNewAutoIncStrFmt).replace(QLatin1String("%s"), f.fName) +
                              QLatin1String(" From ") + FullTableName() + u')');
                continue;
            }
            const TField& fld = ds.FieldByName(f.fName);
            const QString value = ValueText(fld, f, false);
            if (value.isNull()) continue;
            names.append(f.fName);
            values.append(value);
        }
    }
    QString nameText = names.join(QLatin1String(", "));
    QString valueText = values.join(QLatin1String(", "));
    if (!extraFldNames.isEmpty()) {
        nameText += (nameText.isEmpty() ? QString() : QStringLiteral(", ")) + extraFldNames;
        valueText += (valueText.isEmpty() ? QString() : QStringLiteral(", ")) + extraFldValues;
    }
    Add(InsertStatement(nameText, valueText));
}

QString TBaseTable::InsertSelectSQL(const QString&, const QString&) const { return QString(); }

// Sorts the columns for inserts that pass values instead of literals. None marks a column to leave
// out, which covers hidden and non-data fields, ftAutoInc and pictures.
TBaseTable::TInsertKind TBaseTable::InsertKindOf(const TBaseField& f) const
{
    const TFieldType t = f.fType;
    if (f.fKind != fkData || !f.fVisibleInInsert)
        return TInsertKind::None;
    if (IsTextGroup(t) || IsMemoGroup(t))
        return TInsertKind::Text;
    if (IsIntegerGroup(t))
        return TInsertKind::Integer;
    if (IsDecimalGroup(t))
        return TInsertKind::Decimal;
    return IsBooleanGroup(t) || t == ftDate || IsDateTimeGroup(t) ? TInsertKind::Other : TInsertKind::None;
}

// Gives the values of ValueText's insert form without SQL quoting. Call it only for columns whose
// InsertKindOf is not None, because whatever passes the type tests is read as a date.
QVariant TBaseTable::InsertValue(const TField& fld, const TBaseField& column) const
{
    const TFieldType t = column.fType;
    if (IsTextGroup(t) || IsMemoGroup(t))
        return fld.AsString();
    if (IsIntegerGroup(t))
        return fld.AsLargeInt();
    // Goes through ValueText so that both kinds of insert read a boolean the same way.
    if (IsBooleanGroup(t))
        return ValueText(fld, column, false).toLongLong();
    if (IsDecimalGroup(t))
        return FloatToSQLValue(fld.AsFloat(), 8);
    if (fld.IsNull() || !fld.AsDateTime().isValid())
        return QVariant();
    return t == ftDate ? DateOnlyToStr(fld.AsDateTime()) : DateToStr(fld.AsDateTime(), true);
}

QString TBaseTable::InsertStatement(const QString& names, const QString& values) const
{
    return QLatin1String("INSERT INTO ") + FullTableName() + u'(' + names + QLatin1String(") SELECT ") + values;
}

// The key is checked before Clear, so a refused call leaves the earlier text in place and no
// UPDATE without a real condition is built.
void TBaseTable::UpdateSQL(const TDataSet& ds, const QString& keyCondition, const QString& extraFlds)
{
    if (keyCondition.trimmed().isEmpty())
        throw std::invalid_argument("UpdateSQL needs the key condition of the row it writes");
    Clear();
    QString assignments;
    if (FFieldList->Count() > 0) {
        StartGen();
        for (int i = 0; i < FFieldList->Count(); ++i) {
            const TBaseField& f = *FFieldList->Items(i);
            if (f.fKind != fkData || !f.fVisibleInUpdate) continue;
            const TField& fld = ds.FieldByName(f.fName);
            const QString value = ValueText(fld, f, true);
            // Columns without a literal are skipped before the comma is added, so no empty
            // assignment or doubled comma can arise.
            if (value.isNull()) continue;
            if (!assignments.isEmpty()) assignments += u',';
            assignments += f.fName + QLatin1String(" = ") + value + QChar(13);
        }
    }
    if (!extraFlds.isEmpty()) assignments += (assignments.isEmpty() ? QString() : QStringLiteral(", ")) + extraFlds;
    // With nothing to assign the text stays empty, as an UPDATE with a bare SET would be invalid.
    if (assignments.isEmpty()) return;
    Add(QLatin1String("UPDATE ") + FullTableName() + QLatin1String(" SET ") + assignments);
    Add(QLatin1String("Where ") + keyCondition);
}

// A null string means that the type has no column form, and CreateTableSQL skips such fields.
// ftAutoInc ends there as well, so it must be handled before this call.
QString TBaseTable::ColumnDefinition(const TBaseField& f) const
{
    const TFieldType t = f.fType;
    QString text;
    if (IsTextGroup(t)) text = f.fName + QStringLiteral(" NVARCHAR(%1) ").arg(f.fSize) + FCollateString;
    else if (IsIntegerGroup(t)) text = f.fName + QLatin1String(" INTEGER");
    else if (IsBooleanGroup(t)) text = f.fName + u' ' + FBooleanStr;
    else if (IsDecimalGroup(t)) text = f.fName + u' ' + FDecimalText + QLatin1String("(18, 8)");
    else if (IsDateGroup(t) || IsDateTimeGroup(t)) text = f.fName + u' ' + FDateTimeStr + u' ';
    else if (IsPictureGroup(t)) text = f.fName + u' ' + FPictureString;
    else if (IsMemoGroup(t)) text = f.fName + u' ' + FTextString + u' ' + FCollateString;
    else return QString();
    return text + DefaultClause(f);
}

QString TBaseTable::AddColumnText(const QString& table, const TBaseField& field) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" ADD ") + ColumnDefinition(field);
}

QString TBaseTable::DropColumnText(const QString& table, const QString& column) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" DROP COLUMN ") + column;
}

QString TBaseTable::RenameColumnText(const QString& table, const QString& from, const QString& to) const
{
    return QLatin1String("ALTER TABLE ") + table + QLatin1String(" RENAME COLUMN ") + from + QLatin1String(" TO ") + to;
}

// No text for a type change at this level; RebuildTableSQL reaches the same end by copying the
// rows into a new table.
QString TBaseTable::AlterColumnText(const QString&, const TBaseField&) const { return QString(); }

// The field list must describe the new form of the table, and copiedColumns must exist in both
// forms. The statements are to be run in the order returned: remove a leftover copy, create, copy
// the rows, drop the old table, rename. The old table is dropped only after the copy, and its
// indexes go with it, so they have to be created again.
QStringList TBaseTable::RebuildTableSQL(const QString& table, const QStringList& copiedColumns)
{
    const QString saved = FTableName;
    const bool savedTemp = FTempTable;
    const QString rebuilt = table + QLatin1String("_YENI");
    // CreateTableSQL reads the name and the temporary flag from the members, so both are swapped
    // for the call and put back afterwards. A statement built earlier in this object is lost.
    FTableName = rebuilt;
    FTempTable = false;
    CreateTableSQL(true);
    const QString create = Text();
    Clear();
    FTableName = saved;
    FTempTable = savedTemp;
    const QString columns = copiedColumns.join(QLatin1String(", "));
    return {DropTableIfExistsText(rebuilt), create,
            QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3").arg(rebuilt, columns, table),
            QLatin1String("DROP TABLE ") + table,
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, table)};
}

QString TBaseTable::DropTableIfExistsText(const QString& table) const
{
    return QLatin1String("DROP TABLE IF EXISTS ") + table;
}

QString TBaseTable::DropIndexIfExistsText(const QString& index, const QString&) const
{
    return QLatin1String("DROP INDEX IF EXISTS ") + index;
}

QString TBaseTable::CreateIndexText(const QString& index, const QString& table, const QString& column) const
{
    return QStringLiteral("Create Index %1 ON %2 (%3)").arg(index, table, column);
}

QString TBaseTable::TableColumnsSQL(const QString&) const { return QString(); }

QString TBaseTable::ObjectCatalogueSQL() const { return QString(); }

QString TBaseTable::FunctionParametersSQL() const { return QString(); }

QStringList TBaseTable::EmptyTableText(const QString& database, const QString& table) const
{
    return {QStringLiteral("DELETE FROM ") + OtherDatabaseTable(database, table)};
}

QString TBaseTable::IdentityInsertText(const QString&, bool) const { return QString(); }

// Finds the next free number after a prefix, in SQLite's SUBSTR and GLOB syntax. For FT the digits
// start at position 3: FT0007 and FT12 count as 7 and 12, FTA1 is ignored, and the answer is 13.
// Without matching rows it is 0 + 1 = 1. The result is a bare number; prefix and leading zeros are
// up to the caller.
QString TBaseTable::NextPrefixedNumberSQL(const QString& qualifiedTable, const QString& prefix,
                                          const QString& column) const
{
    // Numbers holding anything but digits after the prefix are not part of the numbering.
    const QString rest = QStringLiteral("SUBSTR(%2, %1)").arg(prefix.size() + 1).arg(column);
    // The test for '' is needed because a value that is only the prefix holds no wrong character
    // and would pass the GLOB test. One arg call fills all four places, since the quoted pattern
    // brings a % of its own.
    return QStringLiteral("SELECT COALESCE(MAX(CAST(%1 AS INTEGER)), 0) + 1 AS ID FROM %2 WHERE %4 LIKE %3 "
                          "AND %1 <> '' AND %1 NOT GLOB '*[^0-9]*'")
        .arg(rest, qualifiedTable, QuotedStr(prefix + u'%'), column);
}

// Replaces the whole list, so pointers from earlier AddField calls become invalid and DisableField
// has to be repeated.
void TBaseTable::CopyFrom(const TDataSet& ds)
{
    FFieldList = std::make_unique<TBaseFieldList>();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField& f = ds.Fields(i);
        const TFieldType t = f.DataType();
        const int decimals = IsDecimalGroup(t) ? 4 : 0;
        if (t == ftAutoInc) {
            // Without FPrimaryKeyNeed the key becomes an ordinary integer column; if
            // FEditAutoIncField is set as well, the source's own numbers are written as they are.
            FFieldList->AddField(f.FieldName(), FPrimaryKeyNeed ? ftAutoInc : ftInteger,
                                 FPrimaryKeyNeed ? f.FieldKind() : fkData, f.DataSize(), 0, f.DefaultExpression(),
                                 FEditAutoIncField, FEditAutoIncField);
        } else {
            FFieldList->AddField(f.FieldName(), t, f.FieldKind(), f.Size(), decimals, QString(), true, true);
        }
    }
}

// The column is still created by CreateTableSQL; only inserts and updates skip it. Unknown names
// are ignored.
void TBaseTable::DisableField(const QString& fldName)
{
    PBaseField f = FFieldList->FieldByName(fldName);
    if (!f) return;
    f->fVisibleInInsert = false;
    f->fVisibleInUpdate = false;
}

// The caller owns the builder. ssNone shares the SQL Server builder, so a result is returned even
// before a server type is known.
std::unique_ptr<TBaseTable> CreateTableBuilder(sserverType serverType)
{
    switch (serverType) {
    case ssMYSQL: return std::make_unique<TMYSQLTable>();
    case ssSQLite: return std::make_unique<TSQLiteTable>();
    case ssFirebird: return std::make_unique<TFireBirdTable>();
    case ssPostgre: return std::make_unique<TPostgreTable>();
    case ssNone:
    case ssMSSQL: break;
    }
    return std::make_unique<TMSSQLTable>();
}

// Passes 4 where ValueText passes 8, so the two can give different texts for the same number.
QString FloatToSQLStr(double x) { return FloatToSQLText(x, 4); }

}  // namespace zd
