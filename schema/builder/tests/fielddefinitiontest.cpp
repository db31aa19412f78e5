/*
 * Pins the column texts that GetFieldDefinition produces for ALTER statements, and two helpers
 * around it. The field supplies name, type, size and default, while the table builder supplies the
 * words of the SQL dialect, so one function serves SQL Server and SQLite. A column text ends with
 * a semicolon; an empty text means the field has no column to write. FieldTypeOf turns declared
 * types into field types, and FindQueryField looks up a live column by name.
 */
#include "schema/builder/tablolardatabase.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// autoInc decides whether an ftAutoInc field gets its identity clause; without it the key becomes
// a plain INTEGER.
struct DefinitionCase {
    TBaseField field;
    bool autoInc;
    const char* expected;
};

// Sets the members by name and leaves the others at their own defaults, so a case spells out only
// what matters to it.
TBaseField Field(const char* name, TFieldType type, int size = 0, int decimals = 0, const char* def = "",
                 TFieldKind kind = fkData)
{
    TBaseField f;
    f.fName = name;
    f.fType = type;
    f.fSize = size;
    f.fDecimal = decimals;
    f.fDefValue = def;
    f.fKind = kind;
    return f;
}

} // namespace

TEST(FieldDefinition, SqlServerColumnTextsForAlterStatements)
{
    // Both string types give NVARCHAR. Text defaults are quoted with inner quotes doubled, numbers
    // are not quoted, and a default of blanks is dropped. The decimals become the scale while the
    // precision is 18 whatever the size: size 8 with 2 decimals gives DECIMAL(18, 2). The space
    // before the semicolon in "DATETIME ;" and "INTEGER ;" belongs to the text.
    const DefinitionCase cases[] = {
        {Field("BELGENO", ftWideString, 64), true, "BELGENO NVARCHAR(64) COLLATE TURKISH_CI_AS;"},
        {Field("KOD", ftString, 32), true, "KOD NVARCHAR(32) COLLATE TURKISH_CI_AS;"},
        {Field("AD", ftString, 20, 0, "O'Neil"), true, "AD NVARCHAR(20) COLLATE TURKISH_CI_AS DEFAULT 'O''Neil';"},
        {Field("AD", ftWideString, 20, 0, "   "), true, "AD NVARCHAR(20) COLLATE TURKISH_CI_AS;"},
        {Field("SAYI", ftInteger, 0, 0, "0"), true, "SAYI INTEGER DEFAULT 0;"},
        {Field("KUCUK", ftSmallint), true, "KUCUK INTEGER;"},
        {Field("VAR", ftBoolean), true, "VAR SMALLINT;"},
        {Field("TUTAR", ftFloat, 8, 8), true, "TUTAR DECIMAL(18, 8);"},
        {Field("ORAN", ftBCD, 8, 2), true, "ORAN DECIMAL(18, 2);"},
        {Field("TARIH", ftTimeStamp), true, "TARIH DATETIME ;"},
        {Field("ID", ftAutoInc), true, "ID INTEGER NOT NULL IDENTITY(1, 1);"},
        {Field("ID", ftAutoInc), false, "ID INTEGER ;"},
        {Field("RESIM", ftBlob), true, "RESIM IMAGE;"},
        {Field("NOTLAR", ftWideMemo), true, "NOTLAR NTEXT COLLATE TURKISH_CI_AS;"},
        {Field("NOTLAR", ftMemo), true, "NOTLAR NTEXT COLLATE TURKISH_CI_AS;"},
        {Field("GUID", ftGuid), true, ""},
        {Field("HESAP", ftInteger, 0, 0, "", fkCalculated), true, ""},
    };
    TMSSQLTable builder;
    for (const DefinitionCase& c : cases)
        EXPECT_EQ(GetFieldDefinition(&c.field, builder, c.autoInc), QString::fromUtf8(c.expected))
            << qPrintable(c.field.fName);
    // A null field gives an empty text, just like a field without a column.
    EXPECT_EQ(GetFieldDefinition(nullptr, builder, true), QString());
}

TEST(FieldDefinition, SqliteColumnTextsTakeTheDialectValuesOfTheBuilder)
{
    TSQLiteTable builder;
    const TBaseField id = Field("ID", ftAutoInc);
    const TBaseField tutar = Field("TUTAR", ftFloat, 8, 8);
    const TBaseField resim = Field("RESIM", ftBlob);
    // In SQLite the key clause is part of the column text.
    EXPECT_EQ(GetFieldDefinition(&id, builder, true), "ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT;");
    EXPECT_EQ(GetFieldDefinition(&tutar, builder, true), "TUTAR NUMERIC(18, 8);");
    EXPECT_EQ(GetFieldDefinition(&resim, builder, true), "RESIM BLOB;");
}

TEST(FieldDefinition, LogicalTypesMapToTheirFieldTypes)
{
    using schema::LogicalType;
    // Decimal turns into ftFloat, not ftBCD, and the types with a leading A give ftString and
    // ftMemo instead of the wide ones.
    EXPECT_EQ(FieldTypeOf(LogicalType::AutoInc), ftAutoInc);
    EXPECT_EQ(FieldTypeOf(LogicalType::Int), ftInteger);
    EXPECT_EQ(FieldTypeOf(LogicalType::Decimal), ftFloat);
    EXPECT_EQ(FieldTypeOf(LogicalType::DateTime), ftTimeStamp);
    EXPECT_EQ(FieldTypeOf(LogicalType::Text), ftWideString);
    EXPECT_EQ(FieldTypeOf(LogicalType::AText), ftString);
    EXPECT_EQ(FieldTypeOf(LogicalType::Memo), ftWideMemo);
    EXPECT_EQ(FieldTypeOf(LogicalType::AMemo), ftMemo);
    EXPECT_EQ(FieldTypeOf(LogicalType::Blob), ftBlob);
}

TEST(FieldDefinition, FindQueryFieldIgnoresCaseAndTakesTheFirst)
{
    // The second BELGENO matches the case exactly, yet the first match wins, so the size found is
    // 64 and not 8. A name that is not there gives a null pointer.
    const QList<TLiveField> fields{{"id", ftInteger, 0}, {"belgeno", ftWideString, 64}, {"BELGENO", ftString, 8}};
    ASSERT_NE(FindQueryField(fields, "BELGENO"), nullptr);
    EXPECT_EQ(FindQueryField(fields, "BELGENO")->size, 64);
    EXPECT_EQ(FindQueryField(fields, "KARTNO"), nullptr);
}
