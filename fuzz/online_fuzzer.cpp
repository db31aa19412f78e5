// A reply from the online server (or a request to it): any payload bytes after the length.
#include "exchange/online/onlinetampon.h"

#include <cstdlib>
#include <cstring>

namespace {

// A string handed out must lie inside the bytes held, its terminating zero included.
void CheckInside(const zd::COnlineTampon& buffer, const char* text, int length, size_t size)
{
    if (!text)
        return;
    const auto* start = reinterpret_cast<const char*>(buffer.Data());
    if (text < start || text + length > start + size || length < 1 || text[length - 1] != '\0'
        || std::strlen(text) >= static_cast<size_t>(length))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    zd::COnlineTampon buffer;
    buffer.Reserve(static_cast<qint64>(size));
    for (size_t i = 0; i < size; ++i)
        buffer.PutByte(data[i]);
    // The query reply: status, code, text, rows, columns, the list.
    buffer.Rewind();
    buffer.GetInt32();
    buffer.GetInt32();
    int length = 0;
    CheckInside(buffer, buffer.GetString(&length), length, size);
    buffer.GetInt32();
    buffer.GetInt32();
    const std::vector<const char*> texts = buffer.GetStringList();
    if (buffer.Failed() ? !texts.empty() : texts.size() > size)
        std::abort();
    // A request: an opcode, then strings until the payload ends.
    buffer.Rewind();
    buffer.GetByte();
    while (!buffer.Failed()) {
        const char* text = buffer.GetString(&length);
        CheckInside(buffer, text, length, size);
    }
    return 0;
}
