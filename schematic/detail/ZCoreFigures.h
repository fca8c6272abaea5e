#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The arithmetic the design resource estimate and the core assignment share: what a core offers
    of each memory kind and how much of it is used, in percent. */
namespace ZCoreFigures
{
/** The amount's share of one of `cores` cores in percent of the core's capacity: amount x 100 /
    cores / capacity; 0 where there is no capacity to divide by. */
inline double ZshareOf(double amount, double cores, double capacity) noexcept
{
    return capacity > 0.0 && cores > 0.0 ? amount * 100.0 / cores / capacity : 0.0;
}

/** What one core offers of a memory kind: its size, less the IO buffers for Data Mem A (kind 0);
    never below 0. */
template <size_t numKinds>
juce::int64 ZmemoryCapacity(const std::array<juce::uint32, numKinds>& sizes, int kind, juce::int64 ioBufferMemory) noexcept
{
    const auto size = (juce::int64) sizes[(size_t) kind];
    return juce::jmax((juce::int64) 0, kind == 0 ? size - ioBufferMemory : size);
}
} // namespace ZCoreFigures
