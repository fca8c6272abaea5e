#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Quarvine frames (see ZFuzzTargets.h): "quarvineframe". An input is taken
    as one received frame: the static readers read it (told the L of the bytes handed in and the L
    the frame declares), its checksum is validated, and every message class is laid over a copy of
    exactly its bytes and read through all its accessors. A read outside the bytes, an overlay that
    accepts a frame that does not fit the bytes, or a segment or data block that reaches past them
    is a finding. */
namespace ZFuzz
{
std::string ZrunQuarvineFrameTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: one frame of every class as the program's own encoders write it. */
void ZwriteQuarvineFrameSeeds(const juce::File& folder);
} // namespace ZFuzz
