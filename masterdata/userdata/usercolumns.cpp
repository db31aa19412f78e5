/*
 * Turns the column list of a user table into the statements that save it. Live columns are read
 * into TUserColumn rows, edited elsewhere, checked by UserColumnsError and then passed to the
 * create or the alter save. The check has to come first, because the save functions put names and
 * lengths into the statements without looking at them again. Creating or rebuilding a table uses
 * the builder's field list as scratch space and empties it, so fields a caller had there are lost.
 * The saves only return text; the connection is used for reading alone.
 */
#include "masterdata/userdata/usercolumns.h"

#include "platform/db/columntypes.h"
#include "platform/db/connection.h"

#include <QRegularExpression>
#include <QSet>

namespace zd {

namespace {

constexpr int kMaxTextLength = 4000;

// Case is ignored, so "kartno" is left out when reading and refused as a user column just like
// "KARTNO".
bool IsKeyColumn(const QString& name)
{
    return name.compare(u"ID", Qt::CaseInsensitive) == 0 || name.compare(u"KARTNO", Qt::CaseInsensitive) == 0;
}

QString IndexName(const QString& table) { return table + QStringLiteral("_KARTNO"); }

// Shared by the create and the rebuild path, so a rebuilt table starts with the same two columns
// as a new one.
void AddKeyFields(TBaseTable& builder)
{
    builder.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    builder.FieldList().AddField(QStringLiteral("KARTNO"), ftInteger, fkData, 0, 0, QString(), true, true);
}

void AddUserField(TBaseTable& builder, const TUserColumn& column)
{
    const TBaseField field = UserColumnField(column.name, column.kind, column.length);
    builder.FieldList().AddField(field.fName, field.fType, fkData, field.fSize, 0, QString(), true, true);
}

TUserTableSave WithIndex(TUserTableSave save, const TBaseTable& builder, const QString& table)
{
    save.dropIndex = builder.DropIndexIfExistsText(IndexName(table), table);
    save.createIndex = builder.CreateIndexText(IndexName(table), table, QStringLiteral("KARTNO"));
    return save;
}

}  // namespace

QList<TcxImageComboBoxItem> UserColumnKindItems()
{
    return {{QStringLiteral("Karekter"), ukText, 0},
            {QStringLiteral("Sayı"), ukNumber, 1},
            {QStringLiteral("Tarih"), ukDate, 2},
            {QStringLiteral("Metin"), ukMemo, 3},
            {QStringLiteral("Resim"), ukPicture, 4}};
}

// The first matching test wins: a type that passes both the memo and the blob test counts as memo.
// A type no test knows falls back to text.
int UserColumnKindOf(TFieldType type)
{
    if (IsTextType(type) || type == ftGuid) return ukText;
    if (IsIntegerType(type) || IsFloatType(type)) return ukNumber;
    if (IsDateTimeType(type)) return ukDate;
    if (IsMemoType(type)) return ukMemo;
    if (IsBlobType(type)) return ukPicture;
    return ukText;
}

// The 0 for unlisted types, memos and pictures among them, differs from the -1 that marks a new
// column, so such live columns still count as stored.
int UserColumnLengthOf(TFieldType type, int size)
{
    if (IsTextType(type) || type == ftGuid) return size;
    switch (type) {
    case ftSmallint: case ftWord: case ftShortint: return 2;
    case ftByte: case ftBoolean: return 1;
    case ftInteger: case ftLongWord: case ftAutoInc: case ftSingle: case ftDate: case ftTime: return 4;
    case ftLargeint: case ftFloat: case ftCurrency: case ftExtended: case ftDateTime: case ftTimeStamp: return 8;
    case ftBCD: case ftFMTBcd: return 34;
    default: return 0;
    }
}

// Only text takes the length; a number of length 4 gives ftFloat with its size untouched. A
// rebuild passes the kept columns through here too, so an integer column, read as ukNumber, is
// written back as ftFloat.
TBaseField UserColumnField(const QString& name, int kind, int length)
{
    TBaseField field;
    field.fName = name;
    switch (kind) {
    case ukNumber: field.fType = ftFloat; break;
    case ukDate: field.fType = ftDateTime; break;
    case ukMemo: field.fType = ftMemo; break;
    case ukPicture: field.fType = ftGraphic; break;
    default:
        field.fType = ftString;
        field.fSize = length;
    }
    return field;
}

QList<TUserColumn> ReadUserColumns(Connection& connection, const TBaseTable& builder, const QString& table)
{
    QList<ColumnInfo> live;
    // With a listing query each row describes one column, and the declared type text is parsed
    // into type and size. The name and type positions are looked up because their place in the
    // result is not assumed.
    if (const QString listing = builder.TableColumnsSQL(table); !listing.isEmpty()) {
        const ResultSet result = connection.Fetch(listing);
        int name = -1, type = -1;
        for (int i = 0; i < result.columns.size(); ++i) {
            if (result.columns[i].name.compare(u"name", Qt::CaseInsensitive) == 0) name = i;
            if (result.columns[i].name.compare(u"type", Qt::CaseInsensitive) == 0) type = i;
        }
        for (const QVariantList& row : result.rows) {
            ColumnInfo column;
            column.name = row.value(name).toString();
            DeclaredColumnType(row.value(type).toString(), &column);
            live << column;
        }
    } else {
        // Without a listing query the columns come from the result's own description; the row
        // limit keeps the select small, as its rows are ignored.
        live = connection.Fetch(builder.LimitedSelect(QStringLiteral("Select * from ") + table, 1)).columns;
    }
    QList<TUserColumn> columns;
    for (const ColumnInfo& info : live) {
        if (IsKeyColumn(info.name)) continue;
        TUserColumn column;
        // Old and edited values start equal, so a column nobody touches is neither renamed nor
        // retyped and adds no change statement of its own.
        column.name = column.oldName = info.name;
        column.kind = column.oldKind = UserColumnKindOf(info.type);
        column.length = column.oldLength = UserColumnLengthOf(info.type, info.size);
        columns << column;
    }
    return columns;
}

QString UserColumnsError(const QList<TUserColumn>& columns)
{
    static const QRegularExpression identifier(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    QSet<QString> seen;
    for (const TUserColumn& column : columns) {
        if (column.deleted) continue;
        // The pattern must cover the whole name: "_AD1" passes, "1AD" and "ŞEHİR" do not.
        if (!identifier.match(column.name).hasMatch())
            return QStringLiteral("\"%1\" alan adı olamaz: alan adı bir harf ya da alt çizgi (_) ile başlamalı, yalnızca "
                                  "İngilizce harf, rakam ve alt çizgi içermelidir.")
                .arg(column.name);
        if (IsKeyColumn(column.name))
            return QStringLiteral("\"%1\" alan adı olamaz: ID ve KARTNO tablonun kendi alanlarıdır.").arg(column.name);
        // Names differing only in case collide: "Renk" and "RENK" both fold to "RENK". Deleted
        // columns were skipped above, so their names may be used again.
        const QString folded = column.name.toUpper();
        if (seen.contains(folded))
            return QStringLiteral("\"%1\" alan adı tabloda birden fazla kez geçiyor; her alanın adı farklı olmalıdır.")
                .arg(column.name);
        seen.insert(folded);
        if (column.kind < ukText || column.kind > ukPicture)
            return QStringLiteral("\"%1\" alanının tipi seçilmemiş.").arg(column.name);
        // Lengths 1 and 4000 pass, 0 and 4001 fail; other kinds carry a length that is not
        // checked.
        if (column.kind == ukText && (column.length < 1 || column.length > kMaxTextLength))
            return QStringLiteral("\"%1\" alanının uzunluğu 1 ile %2 arasında bir tam sayı olmalıdır.")
                .arg(column.name)
                .arg(kMaxTextLength);
    }
    return QString();
}

TUserTableSave CreateUserTableSave(TBaseTable& builder, const QString& table, const QList<TUserColumn>& columns)
{
    builder.FieldList().Reset();
    builder.SetTableName(table);
    builder.SetTempTable(false);
    AddKeyFields(builder);
    for (const TUserColumn& column : columns)
        if (!column.deleted) AddUserField(builder, column);
    builder.CreateTableSQL(true);
    TUserTableSave save;
    // The text has to be taken before Clear empties the builder.
    save.statements << builder.Text();
    builder.Clear();
    builder.FieldList().Reset();
    return WithIndex(save, builder, table);
}

// Renames go straight into the statements while drops, additions and type changes wait in a batch.
// A type change names the column by its new name, so the rename must already have run: A renamed
// to B and retyped gives "rename A to B", then "alter B".
TUserTableSave AlterUserTableSave(TBaseTable& builder, const QString& table, const QList<TUserColumn>& columns)
{
    TUserTableSave save;
    QStringList batch;
    bool rebuild = false;
    for (const TUserColumn& column : columns) {
        if (column.deleted) {
            // A column added and deleted in the same edit never reached the table, so it needs no
            // statement.
            if (!column.IsNew()) batch << builder.DropColumnText(table, column.oldName);
            continue;
        }
        const TBaseField field = UserColumnField(column.name, column.kind, column.length);
        if (column.IsNew()) {
            batch << builder.AddColumnText(table, field);
            continue;
        }
        if (column.Renamed()) save.statements << builder.RenameColumnText(table, column.oldName, column.name);
        if (column.Retyped()) {
            const QString alter = builder.AlterColumnText(table, field);
            // Empty text means the server cannot alter the type in place. One rebuild then covers
            // all such columns, however many there are.
            if (alter.isEmpty()) rebuild = true;
            else batch << alter;
        }
    }
    save.statements << batch;
    if (rebuild) {
        builder.FieldList().Reset();
        AddKeyFields(builder);
        // The copy list uses the new names and includes added columns. That works because the
        // rebuild runs after the renames and additions, when the table already has them.
        QStringList copied{QStringLiteral("ID"), QStringLiteral("KARTNO")};
        for (const TUserColumn& column : columns) {
            if (column.deleted) continue;
            AddUserField(builder, column);
            copied << column.name;
        }
        save.statements << builder.RebuildTableSQL(table, copied);
        builder.FieldList().Reset();
    }
    return WithIndex(save, builder, table);
}

}  // namespace zd
