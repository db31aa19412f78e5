#pragma once

#include <cstddef>

namespace zd::skins {

// One compiled-in resource: its type, its name (both in capitals) and its bytes.
struct ResourceEntry {
    const char* type;
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Written by the resource generator at build time, ordered by type, then name.
extern const ResourceEntry kResources[];
extern const std::size_t kResourceCount;

}  // namespace zd::skins
