#pragma once

#include <QString>

namespace zd {

// A double as decimal digits, taken from its shortest round-trip text, so that
// rounding works on the number the user sees (12.345) and not on the binary value.
struct DecimalDigits {
    bool negative = false;
    QString digits;   // no leading zeros; empty for zero
    int exponent = 0; // value = 0.digits * 10^exponent
};

DecimalDigits ToDecimalDigits(double value);

// Rounds half away from zero to `decimals` places; the integer part is "" for zero and the
// fraction is exactly `decimals` long. `negative` is false when the rounded value is zero.
struct FixedDigits {
    bool negative = false;
    QString integerPart;
    QString fraction;
};
FixedDigits ToFixedDigits(double value, int decimals);

// Rounds half away from zero to `count` significant digits (count >= 1); digits has
// exactly `count` characters, all zero for zero.
DecimalDigits ToSignificantDigits(double value, int count);

} // namespace zd
