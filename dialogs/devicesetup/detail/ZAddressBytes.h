#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

/** An address a device getter answers as a pointer to four bytes, copied so a page can keep and
    compare it; 0.0.0.0 for a device that reports none (null). */
inline std::array<std::uint8_t, 4> ZaddressBytesOf(const std::uint8_t* fourBytes)
{
    std::array<std::uint8_t, 4> address {};
    if (fourBytes != nullptr)
        std::copy(fourBytes, fourBytes + 4, address.begin());
    return address;
}
