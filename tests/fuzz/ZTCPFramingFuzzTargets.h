#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the server-side TCP cutting rules (see ZFuzzTargets.h): "tcpframing". An
    input is a byte choosing the framing (Tolven, control lines, Quarvine, raw data), a byte
    choosing the buffer cap (1 KiB to 128 KiB), then reads, each a big-endian 16-bit length and its
    bytes, as a stream cut at arbitrary points. A message that breaks its framing's rule or is not
    a piece of the stream in order, a buffer past its cap, or a read or write outside the buffers is
    a finding. */
namespace ZFuzz
{
std::string ZrunTCPFramingTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: each framing with the edge cases its rules name (junk, split frames, two in a read,
    a line feed after a CR, the extended Quarvine length, one and a half frames, a long read). */
void ZwriteTCPFramingSeeds(const juce::File& folder);
} // namespace ZFuzz
