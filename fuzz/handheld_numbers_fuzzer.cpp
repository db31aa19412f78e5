// Number and date texts the handheld reads: typed by the salesman or read from its data file.
#include "fuzz/fuzzapp.h"
#include "exchange/datafile/datetext.h"
#include "handheld/core/numberwords.h"
#include "handheld/core/utilities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    const double amount = zd::TextAsDouble(text);
    zd::TextAsInt(text);
    zd::NumberToWords(zd::TextAsLong(text));
    zd::AmountToWords(amount);
    zd::RoundToDigits(amount, 2);
    qint64 integerPart = 0;
    qint64 fraction = 0;
    zd::SplitAmount(amount, 2, integerPart, fraction);
    zd::ParseHandheldDate(text);
    zd::ParseHandheldDateTime(text);
    return 0;
}
