#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Numbers as the binary conversion blocks carry them in byte strings: by data type 0 signed
    8-bit, 1 signed 16-bit, 2 signed 32-bit integer, 3 IEEE 754 single, 4 IEEE 754 double; least
    significant byte first, all bytes reversed with swap. Independent of the machine's byte order. */
namespace ZCTLBinaryNumber
{
/** The bytes a data type takes; 0 for another type. */
int ZgetWidth(int dataType) noexcept;

/** A double rounded to the nearest single; beyond the single's range the infinity of its sign
    (as the hardware rounds, without the undefined cast). */
float ZtoSingle(double value) noexcept;

/** The bytes of a number: the integer types take the low bytes of the number truncated toward
    zero and saturated to 32 bits (NaN as 0); empty for another type. */
juce::MemoryBlock Zencode(double value, int dataType, bool swap);

/** The number at the start of the bytes (bytes beyond the type's width ignored); 0 for another
    type; none when the bytes are fewer than the type's width. */
std::optional<double> Zdecode(const juce::MemoryBlock& bytes, int dataType, bool swap);
} // namespace ZCTLBinaryNumber
