#pragma once

namespace zd {

// Field type codes of the data-access layer, in the order and under the names the
// suite's code has always used; table builders and saved layouts rely on them.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo,
    ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection,
    ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

// Groups of field types as the data-access layer and the builders treat them.
bool IsTextType(TFieldType type);      // ftString, ftFixedChar, ftWideString, ftFixedWideChar
bool IsMemoType(TFieldType type);      // ftMemo, ftFmtMemo, ftWideMemo
bool IsIntegerType(TFieldType type);   // every integer width and ftAutoInc
bool IsFloatType(TFieldType type);     // ftFloat, ftCurrency, ftBCD, ftFMTBcd, ftExtended, ftSingle
bool IsDateTimeType(TFieldType type);  // ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset
bool IsBlobType(TFieldType type);      // ftBlob, ftGraphic, ftBytes, ftVarBytes, ftTypedBinary

}  // namespace zd
