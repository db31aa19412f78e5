/*
 * Sorts field type codes into six groups by plain membership tests. No code sits in two groups, so
 * callers may test them in whatever order suits them; codes such as ftBoolean, ftGuid and
 * ftUnknown belong to none.
 */
#include "platform/db/fieldtype.h"

namespace zd {

bool IsTextType(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString || type == ftFixedWideChar;
}

bool IsMemoType(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

bool IsIntegerType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftLongWord:
    // ftAutoInc counts, so TQuery::ApplyInsert can fill such a key with the last insert id.
    case ftShortint: case ftByte: case ftAutoInc:
        return true;
    default:
        return false;
    }
}

bool IsFloatType(TFieldType type)
{
    switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: case ftExtended: case ftSingle:
        return true;
    default:
        return false;
    }
}

bool IsDateTimeType(TFieldType type)
{
    switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset:
        return true;
    default:
        return false;
    }
}

bool IsBlobType(TFieldType type)
{
    switch (type) {
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: case ftTypedBinary:
        return true;
    default:
        return false;
    }
}

}  // namespace zd
