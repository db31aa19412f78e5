// Report layouts (.fr3): any file a user opens or is sent.
#include "fuzz/fuzzapp.h"
#include "platform/report/report.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zd::TReport report;
    if (!report.LoadFromXml(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    // A layout the designer saves must load again.
    zd::TReport again;
    if (!again.LoadFromXml(report.SaveToXml()))
        std::abort();
    return 0;
}
