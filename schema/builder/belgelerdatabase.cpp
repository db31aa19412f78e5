/*
 * Builds the ALTER TABLE statements that bring an existing attachments table up to its declared
 * fields. Each declared field is turned into column text and looked up among the live columns: a
 * missing one is added, and a narrower text column is widened where the caller allows it. The SQL
 * Server and SQLite classes share this path and differ in the widening flag.
 */
#include "schema/builder/belgelerdatabase.h"

#include "platform/text/sqltext.h"
#include "schema/tables/tablegroups.h"

namespace zd {

namespace {

bool IsTextField(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString;
}

// Each text begins with a space, because it is appended directly to the field name. An unlisted
// type gives an empty string, which makes the caller leave the field out.
QString BelgelerTypeText(const TBaseField& field, const TBaseTable& builder)
{
    switch (field.fType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return QStringLiteral(" VARCHAR(%1) ").arg(field.fSize) + builder.CollateString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        return QStringLiteral(" INTEGER");
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return QLatin1Char(' ') + builder.DecimalText();
    case ftAutoInc:
        return QStringLiteral(" INTEGER NOT NULL ") + builder.AutoIncString();
    case ftBlob:
    case ftGraphic:
        return QLatin1Char(' ') + builder.PictureString();
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        return QLatin1Char(' ') + builder.TextString();
    default:
        return QString();
    }
}

} // namespace

QString BelgelerFieldDefinition(const TBaseField* field, const TBaseTable& builder)
{
    if (field == nullptr || field->fKind != fkData)
        return QString();
    const QString typeText = BelgelerTypeText(*field, builder);
    if (typeText.isEmpty())
        return QString();
    // An integer field SIRA with default 0 becomes "SIRA INTEGER DEFAULT 0;". Defaults of text
    // fields are quoted, others go in as written, and a blank default adds no clause.
    QString result = field->fName + typeText;
    if (!field->fDefValue.trimmed().isEmpty())
        result += QStringLiteral(" DEFAULT ") + (IsTextField(field->fType) ? QuotedStr(field->fDefValue) : field->fDefValue);
    return result + QLatin1Char(';');
}

QStringList BelgelerAlterStatements(const TBaseTable& builder, const QString& tableName,
                                    const QList<TLiveField>& liveFields, bool widenText)
{
    QStringList statements;
    const QString alter = QStringLiteral(" ALTER TABLE ") + tableName;
    const TBaseFieldList& fields = builder.FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const TBaseField* declared = fields.Items(i);
        const QString definition = BelgelerFieldDefinition(declared, builder);
        // Fields without a column text, such as those that are not data fields, must not produce a
        // statement.
        if (definition.isEmpty())
            continue;
        // Columns are only ever widened: live size 30 against declared 50 gives an ALTER COLUMN,
        // while live 80 is left alone. Live columns that are no longer declared are not touched.
        const TLiveField* live = FindQueryField(liveFields, declared->fName);
        if (live == nullptr)
            statements << alter + QStringLiteral(" ADD ") + definition;
        else if (widenText && IsTextField(declared->fType) && live->size < declared->fSize)
            statements << alter + QStringLiteral(" ALTER COLUMN ") + definition;
    }
    return statements;
}

TBelgelerMSSQLTables::TBelgelerMSSQLTables() : TQuietIndexDrops(schema::AttachmentTables())
{
}

void TBelgelerMSSQLTables::ReadSchemaName(TSchemaConnection&)
{
    // The name is fixed, so the connection is not asked for it.
    FSchemaName = QStringLiteral("dbo");
}

QStringList TBelgelerMSSQLTables::AlterStatements(const TBaseTable& builder, const QString& tableName,
                                                  const QList<TLiveField>& liveFields) const
{
    return BelgelerAlterStatements(builder, tableName, liveFields, true);
}

TBelgelerSQLiteTables::TBelgelerSQLiteTables() : TQuietIndexDrops(schema::AttachmentTables())
{
}

// SQLite has no ALTER COLUMN and does not hold a text to its declared width.
QStringList TBelgelerSQLiteTables::AlterStatements(const TBaseTable& builder, const QString& tableName,
                                                   const QList<TLiveField>& liveFields) const
{
    return BelgelerAlterStatements(builder, tableName, liveFields, false);
}

TBelgelerDatabase::TBelgelerDatabase(std::unique_ptr<TTablolarDatabase> schema)
    : TSchemaBuilder(std::move(schema), schema::AttachmentIndexes())
{
}

void TBelgelerDatabase::DropIndexes(TSchemaConnection&)
{
}

} // namespace zd
