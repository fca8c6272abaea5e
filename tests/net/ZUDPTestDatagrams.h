#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** A Quarvine datagram of size bytes for the framing's tests: the start byte (first), the declared
    length in bytes 1 and 2, filler, and the end byte 0x05 at index declared + 1 when that lies
    inside the datagram. */
inline std::string ZquarvineTestDatagram(int size, int declared, juce::uint8 first = 0x04)
{
    std::string bytes(size_t(size), '\x22');
    if (size > 0)
        bytes[0] = char(first);
    if (size > 2)
    {
        bytes[1] = char(declared >> 8);
        bytes[2] = char(declared & 0xFF);
    }
    if (declared + 1 < size)
        bytes[size_t(declared + 1)] = '\x05';
    return bytes;
}
