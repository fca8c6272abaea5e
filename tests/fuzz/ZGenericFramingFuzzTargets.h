#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the generic framing readers (see ZFuzzTargets.h): "genericframing". An input
    is a frame type byte, the lengths of the start and stop sequences (0 to 20) and their bytes, a
    byte choosing datagram or stream rules and the stream's budget, then reads, each a big-endian
    16-bit length (0: a silence) and its bytes. A message longer than the buffer, one that breaks
    its framing's rule, or a read or write outside the buffers is a finding. */
namespace ZFuzz
{
std::string ZrunGenericFramingTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the embedded protocols' frame types and sequences with traffic framed by them. */
void ZwriteGenericFramingSeeds(const juce::File& folder);
} // namespace ZFuzz
