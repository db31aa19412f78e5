// Display patterns of numbers and dates: typed into options, layouts and user fields.
#include "fuzz/fuzzapp.h"
#include "platform/text/displayformat.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first eight bytes give the value, the rest the pattern.
    double value = 0;
    const size_t valueBytes = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, valueBytes);
    const QString pattern = FuzzText(data + valueBytes, size - valueBytes);
    zd::FormatFloat(pattern, value);
    const double seconds = std::isfinite(value) ? std::fmod(value, 400.0 * 365 * 86400) : 0;
    zd::FormatDateTime(pattern, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)).addSecs(static_cast<qint64>(seconds)));
    return 0;
}
