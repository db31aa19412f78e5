// The form definition beside a script: any bytes, text or binary, parse or fail cleanly.
#include "framework/forms/dfmtree.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        zd::ParseFormFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const zd::EFormReadError&) {
    }
    return 0;
}
