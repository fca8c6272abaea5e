#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target "devicelist" (see ZFuzzTargets.h): the bytes as the device list file. A list that
    loads is written, read and written again, and both writings must be the same bytes. */
namespace ZFuzz
{
std::string ZrunDeviceListTarget(const std::uint8_t* data, std::size_t size);

/** Lists written by the program's own writer. */
void ZwriteDeviceListSeeds(const juce::File& folder);
} // namespace ZFuzz
