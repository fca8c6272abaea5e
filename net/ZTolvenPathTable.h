#pragma once

#include <juce_core/juce_core.h>

/** The fixed table of Tolven device paths: a path's number, by which services and proxies name
    what they read or write, is its index here. Received paths are turned back into numbers by
    their exact text (letter case included); a text the table does not hold has the number
    unknownPath.

    Number 62 is reserved: its entry is an empty text that no lookup finds. The table is built once
    per process on first use, safely from any thread.
*/
class ZTolvenPathTable
{
public:
    static constexpr int numPaths = 732;
    /** The number of every text the table does not hold. */
    static constexpr int unknownPath = numPaths;
    /** /Int/Error: the error code of a reply. */
    static constexpr int errorPath = 2;
    /** The reserved entry. */
    static constexpr int reservedPath = 62;

    /** The group prefixes of the protocol-internal values and the system settings. */
    static constexpr const char* internalGroupPrefix = "/Int/";
    static constexpr const char* systemGroupPrefix = "/Sys/";

    /** The text of a path number; empty for the reserved entry and outside 0 to numPaths - 1. */
    static const juce::String& ZgetText(int number);

    /** The number of the path whose UTF-8 text is exactly these bytes; unknownPath when none is. */
    static int ZfindNumber(const char* text, int length);

    /** The key the services file a path under: key := key * 101 + each code point, from 0, modulo
        2^64 (the same as juce::String::hashCode64). Bytes that are not valid UTF-8 count one code
        point each. */
    static juce::uint64 ZgetPathKey(const char* text, int length);
};
