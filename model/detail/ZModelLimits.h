#pragma once

#include <juce_core/juce_core.h>

/** Bounds on the numbers that the object model takes from files, so that a corrupt or hostile file
    cannot make later arithmetic (positions plus sizes, document extents, drawing offsets, display
    order counters) overflow. Real designs stay far inside them. */

/** Canvas positions, sizes, container sizes and font sizes: within +-10,000,000 units. */
inline constexpr int ZmaxModelCoordinate = 10'000'000;

inline int ZclampCoordinate(int value) noexcept
{
    return juce::jlimit(-ZmaxModelCoordinate, ZmaxModelCoordinate, value);
}

/** Display orders: -1 (none) up to the largest number of children a container can hold. */
inline constexpr int ZmaxDisplayOrder = 0xFFFF;

inline int ZclampDisplayOrder(int value) noexcept
{
    return value < 0 ? -1 : juce::jmin(value, ZmaxDisplayOrder);
}

/** Points per list of a connectivity component. */
inline constexpr int ZmaxPointsPerList = 256;
