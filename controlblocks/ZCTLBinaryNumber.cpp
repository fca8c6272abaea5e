#include "controlblocks/ZCTLBinaryNumber.h"

#include "app/ZSaturatingConversions.h"
#include "controlblocks/ZCTLRunTime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
enum DataType
{
    int8,
    int16,
    int32,
    single,
    doubleType
};

/** The value's bits, least significant first, as many bytes as the type takes. */
juce::uint64 bitsOf(double value, int dataType)
{
    switch (dataType)
    {
        case int8:
        case int16:
        case int32:
            return (juce::uint32) ZSaturatingConversions::ZtruncateToInt32(value);
        case single:
            return std::bit_cast<juce::uint32>(ZCTLBinaryNumber::ZtoSingle(value));
        case doubleType:
            return std::bit_cast<juce::uint64>(value);
        default:
            return 0;
    }
}
} // namespace

namespace ZCTLBinaryNumber
{
int ZgetWidth(int dataType) noexcept
{
    switch (dataType)
    {
        case int8:
            return 1;
        case int16:
            return 2;
        case int32:
        case single:
            return 4;
        case doubleType:
            return 8;
        default:
            return 0;
    }
}

float ZtoSingle(double value) noexcept
{
    // Halfway between the largest single and 2^128: from there on round-to-nearest gives infinity.
    constexpr double overflow = 0x1.ffffffp127;
    if (std::isfinite(value) && std::fabs(value) >= overflow)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return (float) value;
}

juce::MemoryBlock Zencode(double value, int dataType, bool swap)
{
    const int width = ZgetWidth(dataType);
    juce::uint8 bytes[8] = {};
    const auto bits = bitsOf(value, dataType);
    for (int n = 0; n < width; ++n)
        bytes[n] = (juce::uint8)(bits >> (8 * n));
    if (swap)
        std::reverse(bytes, bytes + width);
    return juce::MemoryBlock(bytes, (size_t) width);
}

std::optional<double> Zdecode(const juce::MemoryBlock& bytes, int dataType, bool swap)
{
    const int width = ZgetWidth(dataType);
    if (width == 0)
        return 0.0;
    if (bytes.getSize() < (size_t) width)
        return std::nullopt;

    juce::uint64 bits = 0;
    for (int n = 0; n < width; ++n)
    {
        const auto byte = (juce::uint64)(juce::uint8) bytes[(size_t) (swap ? width - 1 - n : n)];
        bits |= byte << (8 * n);
    }
    switch (dataType)
    {
        case int8:
            return (double) (juce::int8)(juce::uint8) bits;
        case int16:
            return (double) (juce::int16)(juce::uint16) bits;
        case int32:
            return (double) (juce::int32)(juce::uint32) bits;
        case single:
            return (double) std::bit_cast<float>((juce::uint32) bits);
        default:
            return std::bit_cast<double>(bits);
    }
}
} // namespace ZCTLBinaryNumber
