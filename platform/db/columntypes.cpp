/*
 * Works out the field type of a result column, from its declared type text or, where that gives
 * nothing, from the values in it. DeclaredColumnType runs first for a column and leaves ftUnknown
 * when no word matches. InferUntypedColumns runs once the rows are there and touches just the
 * columns still unknown.
 */
#include "platform/db/columntypes.h"

#include <QRegularExpression>
#include <limits>

namespace zd {

void DeclaredColumnType(const QString& declaredType, ColumnInfo* c)
{
    const QString t = declaredType.trimmed().toUpper();
    c->type = ftUnknown;
    if (t.isEmpty()) return;
    // Takes one or two numbers in brackets: NUMERIC(18, 8) gives 18 and 8, CHAR(20) gives 20 and
    // 0, and NVARCHAR(MAX) does not match, which leaves both at 0.
    static const QRegularExpression sizes(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = sizes.match(t);
    const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int second = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : 0;
    auto has = [&](const char* word) { return t.contains(QLatin1String(word)); };

    // The words are searched anywhere in the text, so the order decides: BIGINT, SMALLINT and
    // TINYINT must be tested before INT, and DATETIME and TIMESTAMP before DATE and TIME.
    if (has("TEXT") || has("CLOB") || has("MEMO")) {
        c->type = ftWideMemo;
    } else if (has("CHAR") || has("STRING")) {
        const bool wide = t.startsWith(u'N') || has("NATIONAL") || has("STRING");
        c->size = first;
        // A character type without a length, such as VARCHAR or NVARCHAR(MAX), counts as a memo.
        c->type = first > 0 ? (wide ? ftWideString : ftString) : ftWideMemo;
    } else if (has("BIGINT") || has("INT64") || has("INT8")) {
        c->type = ftLargeint;
    } else if (has("SMALLINT") || has("INT2")) {
        c->type = ftSmallint;
    } else if (has("TINYINT")) {
        c->type = ftByte;
    } else if (has("INT")) {
        c->type = ftInteger;
    } else if (has("BOOL") || t == u"BIT") {
        c->type = ftBoolean;
    } else if (has("NUMERIC") || has("DECIMAL") || has("REAL") || has("FLOA") || has("DOUB") ||
               has("MONEY") || has("CURRENCY")) {
        c->type = ftFloat;
        c->precision = first;
        c->scale = second;
    } else if (has("DATETIME") || has("TIMESTAMP")) {
        c->type = ftTimeStamp;
    } else if (has("DATE")) {
        c->type = ftDate;
    } else if (has("TIME")) {
        c->type = ftTime;
    } else if (has("BLOB") || has("IMAGE") || has("BINARY") || has("BYTEA")) {
        c->type = ftBlob;
    }
}

void InferUntypedColumns(ResultSet* result)
{
    for (qsizetype i = 0; i < result->columns.size(); ++i) {
        ColumnInfo& c = result->columns[i];
        if (c.type != ftUnknown) continue;
        bool text = false, real = false, blob = false, wide = false;
        int length = 0;
        // One pass over the rows notes which kinds of value occur; NULLs set no flag.
        for (const QVariantList& row : result->rows) {
            const QVariant& v = row.at(i);
            switch (v.typeId()) {
            case QMetaType::QString:
                text = true;
                length = std::max(length, int(v.toString().size()));
                break;
            case QMetaType::Double: real = true; break;
            case QMetaType::QByteArray: blob = true; break;
            case QMetaType::LongLong: {
                const qint64 n = v.toLongLong();
                // A single integer outside the 32-bit range, such as 3000000000, makes the whole
                // column ftLargeint.
                if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min()) wide = true;
                break;
            }
            default: break;
            }
        }
        // In a mixed column text wins over blob, and blob over real, since a number can be shown
        // as text but not the other way round.
        if (text) {
            c.type = ftWideString;
            // A column of empty texts still gets size 1.
            c.size = std::max(length, 1);
        } else if (blob) {
            c.type = ftBlob;
        } else if (real) {
            c.type = ftFloat;
        } else {
            c.type = wide ? ftLargeint : ftInteger;
        }
    }
}

}  // namespace zd
