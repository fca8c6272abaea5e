#pragma once

#include "definitions/ZDSPType.h"

#include <juce_core/juce_core.h>

/** What a netlist of a DSP type holds. The record limits are the offsets of the used-length field
    at the end of a 4096- and an 8192-byte core region. */
struct ZNetlistLimits
{
    juce::uint32 recordPosition;
    juce::uint32 parameters;
    juce::uint32 meters;
    juce::uint16 bufferBase;
};

/** The limits of a DSP type. A number that names no family gets the small region with the larger
    meter count: the generation checks against that; a module writing its entries treats such a
    type as Quarvine instead (see ZnetlistLimitsOf's callers). */
constexpr ZNetlistLimits ZnetlistLimitsOf(int dspType) noexcept
{
    if (dspType == ZDSPType::quarvine)
        return { 4092, 4094, 1024, 0 };
    if (ZisCardBasedDSPType(dspType))
        return { 8188, 0x4000, 2048, 4096 };
    return { 4092, 4094, 2048, 0 };
}
