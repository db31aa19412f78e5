#pragma once

#include <algorithm>
#include <initializer_list>

namespace zd {

// Whether an operation or kind number is one of those listed.
inline bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace zd
