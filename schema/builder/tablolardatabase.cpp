/*
 * Turns table definitions held in code into create, alter and index statements and runs them on
 * the connection passed in. CreateFields loads one table's columns into a builder that is reused
 * from table to table; its field list then feeds either the create text or the comparison with the
 * live columns. A check relies on the live table names having been read beforehand, since a table
 * not among them is created. Server classes can replace how live columns are read, compared and
 * altered, while the order of the steps stays here.
 */
#include "schema/builder/tablolardatabase.h"

#include "platform/db/dberror.h"
#include "platform/text/sqltext.h"
#include "schema/tables/tablegroups.h"

#include <stdexcept>

namespace zd {

using schema::LogicalType;
using schema::TableDef;

TFieldType FieldTypeOf(LogicalType type)
{
    switch (type) {
    case LogicalType::AutoInc: return ftAutoInc;
    case LogicalType::Int: return ftInteger;
    case LogicalType::Decimal: return ftFloat;
    case LogicalType::DateTime: return ftTimeStamp;
    case LogicalType::Text: return ftWideString;
    case LogicalType::AText: return ftString;
    case LogicalType::Memo: return ftWideMemo;
    case LogicalType::AMemo: return ftMemo;
    case LogicalType::Blob: return ftBlob;
    }
    // Reached for a value not listed above. ftUnknown has no column text, so such a column yields
    // an empty definition.
    return ftUnknown;
}

namespace {

// Types whose default value is written as a quoted literal.
bool IsAlterTextType(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString;
}

// Each text starts with a blank because it is appended directly to the column name. The size
// applies to text and the decimals to numbers: an fDecimal of 4 ends in "(18, 4)".
QString ColumnTypeText(const TBaseField& field, const TBaseTable& builder, bool autoIncField)
{
    const QString blank = QStringLiteral(" ");
    switch (field.fType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return QStringLiteral(" NVARCHAR(%1) ").arg(field.fSize) + builder.CollateString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        return QStringLiteral(" INTEGER");
    case ftBoolean:
        return blank + builder.BooleanStr();
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return blank + builder.DecimalText() + QStringLiteral("(18, %1)").arg(field.fDecimal);
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return blank + builder.DateTimeStr() + blank;
    case ftAutoInc:
        // Without autoIncField the column becomes a plain integer; an ALTER on Firebird takes this
        // path through AutoIncFieldOnAlter.
        return autoIncField ? QStringLiteral(" INTEGER NOT NULL ") + builder.AutoIncString() : QStringLiteral(" INTEGER ");
    case ftBlob:
        return blank + builder.PictureString();
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        return blank + builder.TextString() + blank + builder.CollateString();
    default:
        return QString();
    }
}

} // namespace

QString GetFieldDefinition(const TBaseField* field, const TBaseTable& builder, bool autoIncField)
{
    if (field == nullptr || field->fKind != fkData)
        return QString();
    const QString typeText = ColumnTypeText(*field, builder, autoIncField);
    if (typeText.isEmpty())
        return QString();
    QString result = field->fName + typeText;
    // A default of blanks alone counts as none. An integer column ADET with default 0 becomes
    // "ADET INTEGER DEFAULT 0;", while a text default goes through QuotedStr.
    if (!field->fDefValue.trimmed().isEmpty()) {
        const QString& value = field->fDefValue;
        result += QStringLiteral(" DEFAULT ") + (IsAlterTextType(field->fType) ? QuotedStr(value) : value);
    }
    return result + QLatin1Char(';');
}

// The result points into queryFields, so it is valid only while that list lives unchanged.
const TLiveField* FindQueryField(const QList<TLiveField>& queryFields, const QString& name)
{
    for (const TLiveField& field : queryFields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

void RecreateView(TSchemaConnection& conn, const QString& viewName, const QString& createText)
{
    try {
        conn.Execute(QStringLiteral("Drop View ") + viewName);
    } catch (const DbError&) {
        // the view may not exist yet
    }
    // Outside the try, so a failing create reaches the caller, by which time the old view may
    // already be dropped.
    conn.Execute(createText);
}

TTablolarDatabase::TTablolarDatabase(QList<TableDef> tables)
    : FTables(std::move(tables))
{
}

TTablolarDatabase::TTablolarDatabase()
    : TTablolarDatabase(schema::PeriodTables())
{
}

void TTablolarDatabase::DoMessage(const QString& msg)
{
    // Having no handler is a normal state; TQuietIndexDrops empties FOnMessage for the length of a
    // drop to silence it.
    if (FOnMessage)
        FOnMessage(*this, msg);
}

// Default for servers with no schema name to read; TMSSQLTables overrides it with a query.
void TTablolarDatabase::ReadSchemaName(TSchemaConnection&)
{
    FSchemaName.clear();
}

void TTablolarDatabase::DropIndexQuietly(TSchemaConnection& conn, const schema::IndexDef& index,
                                         const QString& dropStatement)
{
    // The catch is wider than DbError and the message is inside the try, so a standard exception
    // from the message handler is swallowed as well, and the drop is then not sent.
    try {
        DoMessage(index.table + QStringLiteral(" Tablosu İçin ") + index.name + QStringLiteral(" Siliniyor..."));
        conn.Execute(dropStatement);
    } catch (const std::exception&) {
        // an index that is not there needs no drop
    }
}

void TTablolarDatabase::CheckIndex(TSchemaConnection& conn, const schema::IndexDef& index)
{
    DoMessage(index.table + QStringLiteral(" Tablosu İçin ") + index.name
              + QStringLiteral(" İndexi Kontrol Ediliyor..."));
    // The existing index is not compared with the definition. Making it anew each time is what
    // lets a changed column list or uniqueness take effect.
    DropIndex(conn, index);
    // A unique index IX on table T over A,B gives "Create Unique Index IX ON T(A,B)".
    conn.Execute(QStringLiteral("Create %1Index %2 ON %3(%4)")
                     .arg(index.unique ? QStringLiteral("Unique ") : QString(), index.name, index.table, index.columns));
}

// The returned reference points into FTables and lives as long as this object keeps that list.
const TableDef& TTablolarDatabase::TableByName(const QString& tableName) const
{
    for (const TableDef& table : FTables) {
        if (table.Name().compare(tableName, Qt::CaseInsensitive) == 0)
            return table;
    }
    throw std::invalid_argument(QStringLiteral("Tanımsız tablo: %1").arg(tableName).toStdString());
}

void TTablolarDatabase::CreateFields(const TableDef& table, TBaseTable& builder) const
{
    // The prefix becomes part of the builder's table name here, so the create text needs no
    // further handling of it.
    builder.SetTableName(FTablePrefix + table.Name());
    builder.SetTempTable(false);
    TBaseFieldList& fields = builder.FieldList();
    // The builder still holds the previous table's columns, which would otherwise end up in this
    // table.
    fields.Reset();
    for (const schema::ColumnDef& c : table.Cols())
        fields.AddField(c.name, FieldTypeOf(c.type), fkData, c.size, c.decimals, c.defaultValue, true, true);
}

void TTablolarDatabase::CreateFields(const QString& tableName, TBaseTable& builder) const
{
    CreateFields(TableByName(tableName), builder);
}

// Does not consult the live table names, unlike CheckTable; it is the path for a database just
// created empty.
void TTablolarDatabase::CreateTable(TSchemaConnection& conn, TBaseTable& builder, const TableDef& table)
{
    DoMessage(table.Name() + QStringLiteral(" Tablosu Yeniden Oluşturuluyor..."));
    CreateFields(table, builder);
    builder.CreateTableSQL(true);
    conn.Execute(builder.Text());
}

void TTablolarDatabase::CreateTable(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName)
{
    CreateTable(conn, builder, TableByName(tableName));
}

void TTablolarDatabase::CheckTableByName(TSchemaConnection& conn, TBaseTable& builder, const TableDef& table)
{
    DoMessage(table.Name() + QStringLiteral(" Tablosu Kontrol Ediliyor..."));
    CreateFields(table, builder);
    // Passes the same prefixed name that CreateFields gave the builder, so the lookup, the create
    // and the ALTER statements mean one table.
    CheckTable(conn, builder, FTablePrefix + table.Name());
}

void TTablolarDatabase::CheckTableByName(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName)
{
    CheckTableByName(conn, builder, TableByName(tableName));
}

void TTablolarDatabase::CheckTable(TSchemaConnection& conn, TBaseTable& builder, const QString& tableName)
{
    builder.Clear();
    // The names are a snapshot from ReadTableNames. If it was not called, the list is empty and
    // every table takes the create path.
    if (!FTableNames.contains(tableName, Qt::CaseInsensitive)) {
        builder.CreateTableSQL(true);
        conn.Execute(builder.Text());
        return;
    }
    const QStringList statements = AlterStatements(builder, tableName, ReadLiveFields(conn, builder, tableName));
    // Stored before the run and also when empty, so the builder's lines show what the check
    // decided for this table.
    builder.Lines() = statements;
    if (!statements.isEmpty())
        RunAlterStatements(conn, statements);
}

// A declared column missing from the live table gets ADD, a differing one ALTER COLUMN, and live
// columns without a declaration are left alone. For text the width decides first: declared 50
// against live 30 is altered, against live 80 it is skipped.
QStringList TTablolarDatabase::AlterStatements(const TBaseTable& builder, const QString& tableName,
                                               const QList<TLiveField>& liveFields) const
{
    QStringList statements;
    const QString alter = QStringLiteral(" ALTER TABLE ") + tableName;
    const TBaseFieldList& fields = builder.FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const TBaseField* declared = fields.Items(i);
        if (declared == nullptr)
            continue;
        const QString definition = GetFieldDefinition(declared, builder, AutoIncFieldOnAlter());
        if (definition.isEmpty())
            continue; // no column text, nothing that could be sent
        const TLiveField* live = FindQueryField(liveFields, declared->fName);
        if (live == nullptr) {
            statements << alter + QStringLiteral(" ADD ") + definition;
            continue;
        }
        const bool declaredText = declared->fType == ftString || declared->fType == ftWideString;
        if (declaredText && IsTextType(live->type)) {
            // A wider live column keeps its width: the check never narrows a column.
            if (live->size > declared->fSize)
                continue;
            if (live->size < declared->fSize) {
                statements << alter + QStringLiteral(" ALTER COLUMN ") + definition;
                continue;
            }
        }
        // Text of equal width and pairs that are not both text arrive here. At width 50 on both
        // sides, ftWideString over a live ftWideString adds nothing, whereas a declared ftString
        // is sent again on each check.
        if (live->type != declared->fType || declared->fType == ftString)
            statements << alter + QStringLiteral(" ALTER COLUMN ") + definition;
    }
    return statements;
}

QList<TLiveField> TTablolarDatabase::ReadLiveFields(TSchemaConnection& conn, const TBaseTable& builder,
                                                    const QString& tableName)
{
    // One row is enough, as only the field descriptions are used.
    return conn.ProbeFields(builder.LimitedSelect(QStringLiteral("Select * from ") + tableName, 1));
}

void TTablolarDatabase::RunAlterStatements(TSchemaConnection& conn, const QStringList& statements)
{
    try {
        // All statements of the table go out as one batch, so a refused one can keep others from
        // running. TSQLiteTables overrides this to send them singly. Exceptions other than DbError
        // still propagate.
        conn.Execute(statements.join(QLatin1Char('\n')));
    } catch (const DbError&) {
        // the table stays as the server left it; the run goes on
    }
}

void TTablolarDatabase::ReadTableNames(TSchemaConnection& conn)
{
    // Both names are passed for connections that need them; TDbSchemaConnection ignores them and
    // lists the database it is open on.
    FTableNames = conn.TableNames(FDBName, FSchemaName);
}

void TTablolarDatabase::CreateTableList(TSchemaConnection& conn, TBaseTable& builder, const QList<TableDef>& tables)
{
    // A failing create propagates and ends the loop, so later tables are not attempted.
    for (const TableDef& table : tables)
        CreateTable(conn, builder, table);
}

void TTablolarDatabase::CheckTableList(TSchemaConnection& conn, TBaseTable& builder, const QList<TableDef>& tables)
{
    // Set up before the names are read, so they are cleared even when the read or a check throws,
    // and a later check cannot work from a stale list.
    struct NamesGuard {
        QStringList& names;
        ~NamesGuard() { names.clear(); }
    } guard{FTableNames};
    ReadTableNames(conn);
    for (const TableDef& table : tables)
        CheckTableByName(conn, builder, table);
}

} // namespace zd
