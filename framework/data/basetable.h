#pragma once

#include "framework/core/servertype.h"
#include "platform/db/fieldtype.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace zd {

class TDataSet;
class TField;

// One column of a table builder.
struct TBaseField {
    QString fName;
    TFieldType fType = ftUnknown;
    qint32 fSize = 0;
    qint32 fDecimal = 0;
    QString fDefValue;
    TFieldKind fKind = fkData;
    bool fVisibleInInsert = true;
    bool fVisibleInUpdate = true;
};
using PBaseField = TBaseField*;

// The column list of a builder; owns its records.
class TBaseFieldList {
public:
    TBaseFieldList() = default;
    TBaseFieldList(const TBaseFieldList&) = delete;
    TBaseFieldList& operator=(const TBaseFieldList&) = delete;
    ~TBaseFieldList() { Reset(); }

    PBaseField AddField(const QString& fName, TFieldType fType, TFieldKind fKind, qint32 fSize,
                        qint32 fDecimal, const QString& fDefValue, bool fVisibleInInsert,
                        bool fVisibleInUpdate);
    // Last added of equal names (case ignored), or nullptr.
    PBaseField FieldByName(const QString& fieldName) const;
    void Reset();

    int Count() const { return int(FItems.size()); }
    PBaseField Items(int index) const { return FItems.at(size_t(index)).get(); }

private:
    std::vector<std::unique_ptr<TBaseField>> FItems;
    QHash<QString, PBaseField> FByName;  // by case-folded name, the last added
};

// Where a date-time column stands to a day: before it, on it (any time), up to its end.
enum class TDayRange { Before, On, UpTo };

// Writes the SQL of one table for one server type. Its lines are the last generated text.
class TBaseTable {
public:
    explicit TBaseTable(sserverType serverType);
    TBaseTable(const TBaseTable&) = delete;
    TBaseTable& operator=(const TBaseTable&) = delete;
    virtual ~TBaseTable();

    // The string list the generated text lives in.
    QStringList& Lines() { return FLines; }
    const QStringList& Lines() const { return FLines; }
    QString Text() const { return FLines.join(QLatin1Char('\n')); }
    void Clear() { FLines.clear(); }
    void Add(const QString& line) { FLines.append(line); }
    int Count() const { return int(FLines.size()); }

    const QString& ConcatStr() const { return FConcatStr; }
    void SetConcatStr(const QString& value) { FConcatStr = value; }
    const QString& DateTimeStr() const { return FDateTimeStr; }
    void SetDateTimeStr(const QString& value) { FDateTimeStr = value; }
    const QString& NewAutoIncStrFmt() const { return FNewAutoIncStrFmt; }
    void SetNewAutoIncStrFmt(const QString& value) { FNewAutoIncStrFmt = value; }
    bool PrimaryKeyNeed() const { return FPrimaryKeyNeed; }
    void SetPrimaryKeyNeed(bool value) { FPrimaryKeyNeed = value; }
    bool EditAutoIncField() const { return FEditAutoIncField; }
    void SetEditAutoIncField(bool value) { FEditAutoIncField = value; }
    const QString& DecimalText() const { return FDecimalText; }
    void SetDecimalText(const QString& value) { FDecimalText = value; }
    const QString& BooleanStr() const { return FBooleanStr; }
    void SetBooleanStr(const QString& value) { FBooleanStr = value; }
    TBaseFieldList& FieldList() { return *FFieldList; }
    const TBaseFieldList& FieldList() const { return *FFieldList; }
    bool TempTable() const { return FTempTable; }
    void SetTempTable(bool value) { FTempTable = value; }
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& value) { FTableName = value; }
    // Points the builder at a stored table whose ID the server makes: Firebird and
    // PostgreSQL take it from the builder's generator, the others leave it out of the
    // INSERT; no UPDATE writes it.
    void UseStoredTable(const QString& tableName);
    const QString& PictureString() const { return FPictureString; }
    QString NowString() const { return DoGetNowString(); }
    const QString& CollateString() const { return FCollateString; }
    const QString& SQLDateFormat() const { return FSQLDateFormat; }
    const QString& AutoIncString() const { return FAutoIncString; }
    const QString& TextString() const { return FTextString; }
    const QString& IndexField() const { return FIndexField; }
    void SetIndexField(const QString& value) { FIndexField = value; }
    const QString& LikeString() const { return FLikeString; }
    sserverType ServerType() const { return FServerType; }

    virtual QString DoGetNowString() const;
    // Today where a column keeps a day: the server's clock elsewhere, SQLite the settable
    // clock's day without time.
    virtual QString TodayString() const { return NowString(); }
    virtual QString DropTableText() const = 0;
    virtual QString CreateTableText() const = 0;
    virtual QString FullTableName() const = 0;
    // The table as statements other than CREATE and DROP name it: a temporary table in its
    // own schema where the server has one.
    virtual QString QualifiedTableName() const { return FullTableName(); }
    virtual QString BoolToStr(const TField& fld) const;
    // Not quoted: SQLDateFormat, then " hh:mm:ss" or " 00:00:00".
    virtual QString DateToStr(const QDateTime& dt, bool bShowTime) const;
    virtual QString BoolValueToStr(const QString& value) const;
    virtual QString LimitedSelect(const QString& sqlStr, int recCount) const = 0;
    virtual bool IsBool(const TField& fld) const;
    virtual QString WithIndex(const QString& indexName) const;
    // A read whose rows stay locked until the transaction ends, so that a second station
    // reading the same rows waits (the highest number before reserving the next).
    virtual QString WithReadLock() const;
    // A table of another database on the same server (the attachments database).
    virtual QString OtherDatabaseTable(const QString& database, const QString& table) const;
    virtual QString WithIsNull(const QString& fieldName, const QString& defString) const;
    virtual void StartGen();
    virtual void CreateTableSQL(bool bAddAutoIncField);
    virtual void InsertSQL(const TDataSet& ds, const QString& extraFldNames = QString(),
                           const QString& extraFldValues = QString());
    // The INSERT of InsertSQL for every row of another table with the same columns that meets
    // condition (which may end in an ORDER BY), as one statement storing row for row what the
    // text would store; empty where the server has no such form.
    virtual QString InsertSelectSQL(const QString& source, const QString& condition) const;
    // The value InsertSQL's text writes for the column, as the server stores it: floats with
    // 8 decimals, dates in the builder's format, a null date null.
    QVariant InsertValue(const TField& fld, const TBaseField& column) const;
    // keyCondition is required ("KARTNO = 5"): an UPDATE without it would change every row.
    // It becomes the line "Where " + keyCondition after the UPDATE line.
    virtual void UpdateSQL(const TDataSet& ds, const QString& keyCondition,
                           const QString& extraFlds = QString());
    virtual QString CheckTempTable() const;

    // Fragments of view and function texts; the arguments are SQL expressions.
    // The parts joined by the concatenation operator.
    virtual QString ConcatText(const QStringList& parts) const;
    // A text literal, quoted.
    virtual QString TextLiteral(const QString& text) const;
    // A scalar function of the period database, as called inside a statement.
    virtual QString FunctionName(const QString& name) const;
    // A table function of the period database, as named in a FROM clause.
    virtual QString TableFunctionName(const QString& name) const;
    // The name in a CREATE VIEW line: the server's own form, or the bare name.
    virtual QString FullViewName(const QString& bareName, const QString& serverName) const;
    virtual QString DateFieldToStr(const QString& expr) const = 0;  // dd.mm.yyyy
    virtual QString TimeFieldToStr(const QString& expr) const = 0;  // hh:mm:ss
    // to - from as hh:mm:ss.
    virtual QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const = 0;
    virtual QString YearOf(const QString& expr) const;
    virtual QString MonthOf(const QString& expr) const;
    // The minutes since midnight of a date-time (hour * 60 + minute).
    virtual QString MinutesOfDay(const QString& expr) const;
    virtual QString CurrentYear() const;
    // The date at 00:00:00.
    virtual QString DateOf(const QString& expr) const;
    // 1 January of the year at 00:00 and the given seconds.
    virtual QString StartOfAYear(const QString& yearExpr, int seconds) const = 0;
    // The date a DATETIME 0 stands for on SQL Server (1 January 1900).
    virtual QString ZeroDate() const;
    // The column put on the day by the range, its time ignored: the stored date texts
    // compared with the day's bounds, so an index on the column serves.
    virtual QString DayCondition(const QString& expr, TDayRange range, const QDate& day) const;
    // The line a statement comparing date texts begins with; empty where none is needed.
    virtual QString DateFormatLine() const { return QString(); }
    // a / b, NULL instead of a failure when b is 0, never an integer division.
    virtual QString SafeDivide(const QString& a, const QString& b) const;
    // The whole days from one date-time to another, the fraction cut off.
    virtual QString DaysBetween(const QString& fromExpr, const QString& toExpr) const;
    // a / b written as the server's own division, never an integer division; b of 0 is
    // the server's failure (NULL on SQLite).
    virtual QString Quotient(const QString& a, const QString& b) const;
    // The characters of a text.
    virtual QString LengthOf(const QString& expr) const;
    // True when the text holds nothing but the digits 0-9.
    virtual QString AllDigits(const QString& expr) const;
    // The text after its first `skipped` characters.
    virtual QString TextAfter(const QString& expr, int skipped) const;
    // A text read as a decimal number.
    virtual QString DecimalOf(const QString& expr) const;

    void CopyFrom(const TDataSet& ds);
    void DisableField(const QString& fldName);

    // Column changes of a table the program alters at run time (a card's user table); the
    // names are checked before they come here, a column's type is given as a builder field.
    virtual QString AddColumnText(const QString& table, const TBaseField& field) const;
    virtual QString DropColumnText(const QString& table, const QString& column) const;
    virtual QString RenameColumnText(const QString& table, const QString& from, const QString& to) const;
    // Empty where the server cannot change a column's type: the table is rebuilt instead.
    virtual QString AlterColumnText(const QString& table, const TBaseField& field) const;
    // The table made again with the builder's columns: the rows of the copied columns are
    // carried over, the old table dropped and the new one renamed to it.
    QStringList RebuildTableSQL(const QString& table, const QStringList& copiedColumns);
    virtual QString DropTableIfExistsText(const QString& table) const;
    virtual QString DropIndexIfExistsText(const QString& index, const QString& table) const;
    QString CreateIndexText(const QString& index, const QString& table, const QString& column) const;
    // A select listing the live columns of a table (name and declared type) where the
    // server has one; empty: the columns are read from a row of the table.
    virtual QString TableColumnsSQL(const QString& table) const;
    // The database's objects for the query builder, one row each with NAME, Owner and
    // Object_Type ("user table", "view", "table function"...); empty where there is none.
    virtual QString ObjectCatalogueSQL() const;
    // The parameter names (PARAMETER_NAME) of the table function named by :NAME, in order.
    virtual QString FunctionParametersSQL() const;
    // A table of another database emptied with its identity counter reset, as TRUNCATE does.
    virtual QStringList EmptyTableText(const QString& database, const QString& table) const;
    // Where the server refuses values for an identity column without it: the switch around
    // an INSERT that keeps the IDs; empty elsewhere.
    virtual QString IdentityInsertText(const QString& qualifiedTable, bool on) const;
    // The next number n of the texts "B0000012" in the table's BELGENO ("B" the prefix), or
    // in the column given.
    QString NextPrefixedNumberSQL(const QString& qualifiedTable, const QString& prefix) const
    {
        return NextPrefixedNumberSQL(qualifiedTable, prefix, QStringLiteral("BELGENO"));
    }
    virtual QString NextPrefixedNumberSQL(const QString& qualifiedTable, const QString& prefix,
                                          const QString& column) const;

protected:
    // How InsertSQL writes a column's value; None for a column it leaves out.
    enum class TInsertKind { None, Text, Integer, Decimal, Other };
    TInsertKind InsertKindOf(const TBaseField& f) const;
    // A column as CREATE TABLE writes it; empty for a type the builder does not write.
    QString ColumnDefinition(const TBaseField& f) const;
    // Literal text of a date without time in INSERT and UPDATE (not quoted).
    virtual QString DateOnlyToStr(const QDateTime& dt) const;
    virtual QString QuoteText(const QString& text) const;
    virtual QString InsertStatement(const QString& names, const QString& values) const;
    QString ValueText(const TField& fld, const TBaseField& column, bool forUpdate) const;
    QString SqlDateText(const QDate& date) const;  // SQLDateFormat filled in
    QString UpperWhenTemp() const { return FTempTable ? FTableName.toUpper() : FTableName; }
    static QString WithLimit(const QString& sqlStr, int recCount);
    // " TOP n " / " FIRST n " put in after "SELECT" and the character that follows it.
    static QString WithRowClause(const QString& sqlStr, const char* word, int recCount);
    // a / b with a cast to realType first, so integers do not divide as integers.
    static QString RealDivide(const QString& a, const QString& b, const char* realType);

    QStringList FLines;
    QString FConcatStr;
    QString FDateTimeStr;
    QString FNewAutoIncStrFmt;
    bool FPrimaryKeyNeed = false;
    bool FEditAutoIncField = false;
    QString FDecimalText;
    QString FBooleanStr;
    std::unique_ptr<TBaseFieldList> FFieldList;
    bool FTempTable = false;
    QString FTableName;
    QString FPictureString;
    QString FNowString;
    QString FCollateString;
    QString FSQLDateFormat;
    QString FAutoIncString;
    QString FTextString;
    QString FIndexField;
    QString FLikeString;
    sserverType FServerType;
};

class TMSSQLTable : public TBaseTable {
public:
    TMSSQLTable();
    QString DropTableText() const override;
    QString CreateTableText() const override;
    QString FullTableName() const override;
    QString LimitedSelect(const QString& sqlStr, int recCount) const override;
    QString WithIndex(const QString& indexName) const override;
    QString WithReadLock() const override;
    QString OtherDatabaseTable(const QString& database, const QString& table) const override;
    QString WithIsNull(const QString& fieldName, const QString& defString) const override;
    QString ObjectCatalogueSQL() const override;
    QString FunctionParametersSQL() const override;
    void StartGen() override;
    QString CheckTempTable() const override;
    QString TextLiteral(const QString& text) const override;
    QString FunctionName(const QString& name) const override;
    QString TableFunctionName(const QString& name) const override;
    QString FullViewName(const QString& bareName, const QString& serverName) const override;
    QString DateFieldToStr(const QString& expr) const override;
    QString TimeFieldToStr(const QString& expr) const override;
    QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const override;
    QString StartOfAYear(const QString& yearExpr, int seconds) const override;
    QString YearOf(const QString& expr) const override;
    QString LengthOf(const QString& expr) const override;
    QString AllDigits(const QString& expr) const override;
    QString TextAfter(const QString& expr, int skipped) const override;
    QString DecimalOf(const QString& expr) const override;
    QString MonthOf(const QString& expr) const override;
    QString MinutesOfDay(const QString& expr) const override;
    QString DateOf(const QString& expr) const override;
    QString ZeroDate() const override;
    // The time stripped by style 104: "CAST(CONVERT(VARCHAR, TARIH, 104) AS DATETIME) < day".
    QString DayCondition(const QString& expr, TDayRange range, const QDate& day) const override;
    QString DateFormatLine() const override { return QStringLiteral("Set DateFormat DMY"); }
    QString AddColumnText(const QString& table, const TBaseField& field) const override;
    QString DropColumnText(const QString& table, const QString& column) const override;
    QString RenameColumnText(const QString& table, const QString& from, const QString& to) const override;
    QString AlterColumnText(const QString& table, const TBaseField& field) const override;
    QString DropTableIfExistsText(const QString& table) const override;
    QString DropIndexIfExistsText(const QString& index, const QString& table) const override;
    QStringList EmptyTableText(const QString& database, const QString& table) const override;
    QString IdentityInsertText(const QString& qualifiedTable, bool on) const override;
    using TBaseTable::NextPrefixedNumberSQL;
    QString NextPrefixedNumberSQL(const QString& qualifiedTable, const QString& prefix,
                                  const QString& column) const override;

protected:
    bool FInsertDateFormat = true;
};

class TMYSQLTable : public TBaseTable {
public:
    TMYSQLTable();
    QString DaysBetween(const QString& fromExpr, const QString& toExpr) const override;
    QString DropTableText() const override;
    QString CreateTableText() const override;
    QString FullTableName() const override;
    QString LimitedSelect(const QString& sqlStr, int recCount) const override;
    QString CheckTempTable() const override;
    QString ConcatText(const QStringList& parts) const override;
    QString DateFieldToStr(const QString& expr) const override;
    QString TimeFieldToStr(const QString& expr) const override;
    QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const override;
    QString StartOfAYear(const QString& yearExpr, int seconds) const override;

protected:
    QString QuoteText(const QString& text) const override;
};

class TSQLiteTable : public TBaseTable {
public:
    TSQLiteTable();
    QString DoGetNowString() const override;
    QString TodayString() const override;
    QString DropTableText() const override;
    QString CreateTableText() const override;
    QString FullTableName() const override;
    QString QualifiedTableName() const override;
    QString BoolToStr(const TField& fld) const override;
    QString LimitedSelect(const QString& sqlStr, int recCount) const override;
    bool IsBool(const TField& fld) const override;
    QString CheckTempTable() const override;
    QString InsertSelectSQL(const QString& source, const QString& condition) const override;
    QString DateFieldToStr(const QString& expr) const override;
    QString TimeFieldToStr(const QString& expr) const override;
    QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const override;
    QString StartOfAYear(const QString& yearExpr, int seconds) const override;
    QString YearOf(const QString& expr) const override;
    QString MonthOf(const QString& expr) const override;
    QString MinutesOfDay(const QString& expr) const override;
    QString CurrentYear() const override;
    QString DateOf(const QString& expr) const override;
    QString SafeDivide(const QString& a, const QString& b) const override;
    QString DaysBetween(const QString& fromExpr, const QString& toExpr) const override;
    QString Quotient(const QString& a, const QString& b) const override;
    QString LengthOf(const QString& expr) const override;
    QString AllDigits(const QString& expr) const override;
    QString TextAfter(const QString& expr, int skipped) const override;
    QString TableColumnsSQL(const QString& table) const override;
    QString ObjectCatalogueSQL() const override;
    QStringList EmptyTableText(const QString& database, const QString& table) const override;

protected:
    QString DateOnlyToStr(const QDateTime& dt) const override;
};

class TFireBirdTable : public TBaseTable {
public:
    TFireBirdTable();
    QString DropTableText() const override;
    QString CreateTableText() const override;
    QString FullTableName() const override;
    QString DateToStr(const QDateTime& dt, bool bShowTime) const override;
    QString LimitedSelect(const QString& sqlStr, int recCount) const override;
    void CreateTableSQL(bool bAddAutoIncField) override;
    QString DateFieldToStr(const QString& expr) const override;
    QString TimeFieldToStr(const QString& expr) const override;
    QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const override;
    QString StartOfAYear(const QString& yearExpr, int seconds) const override;
    QString SafeDivide(const QString& a, const QString& b) const override;

protected:
    QString InsertStatement(const QString& names, const QString& values) const override;
};

class TPostgreTable : public TBaseTable {
public:
    TPostgreTable();
    QString DaysBetween(const QString& fromExpr, const QString& toExpr) const override;
    QString DropTableText() const override;
    QString CreateTableText() const override;
    QString FullTableName() const override;
    QString LimitedSelect(const QString& sqlStr, int recCount) const override;
    void CreateTableSQL(bool bAddAutoIncField) override;
    QString CheckTempTable() const override;
    QString ConcatText(const QStringList& parts) const override;
    QString TableFunctionName(const QString& name) const override;
    QString DateFieldToStr(const QString& expr) const override;
    QString TimeFieldToStr(const QString& expr) const override;
    QString ElapsedTimeStr(const QString& fromExpr, const QString& toExpr) const override;
    QString StartOfAYear(const QString& yearExpr, int seconds) const override;
    QString SafeDivide(const QString& a, const QString& b) const override;
};

// The builder of a server type: ssNone and ssMSSQL give TMSSQLTable. The caller owns it.
std::unique_ptr<TBaseTable> CreateTableBuilder(sserverType serverType);

// Four decimals, "." as separator (1234.5 gives "1234.5000").
QString FloatToSQLStr(double x);

}  // namespace zd
