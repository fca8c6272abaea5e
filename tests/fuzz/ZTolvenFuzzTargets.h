#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Tolven frames (see ZFuzzTargets.h): "tolvenframe". An input is taken as
    received bytes: as a frame read segment by segment by each kind of message (every path looked
    up), as a stuffed binary value (decoded, and encoded and decoded back), as a path with a range
    behind it, and as a TCP stream cut into frames by the connection's frame reader, the input
    handed over in pieces whose sizes and pauses the input itself decides. A frame the reader
    returns that does not run from a start byte to the first stop byte, a binary value that does
    not come back, or a read outside the input is a finding. */
namespace ZFuzz
{
std::string ZrunTolvenFrameTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: frames of every value kind as the program's own encoder writes them. */
void ZwriteTolvenFrameSeeds(const juce::File& folder);
} // namespace ZFuzz
