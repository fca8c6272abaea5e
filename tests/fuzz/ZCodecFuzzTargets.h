#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the generic message codec (see ZFuzzTargets.h): "codec". An input is a
    compact message description (field types, widths, flags, terminators, checksum kinds, defined
    values and STR_FORMAT texts), the value, counter and proxy to use, and then received bytes. The
    message is generated and the received bytes (and the generated ones) are interpreted and read
    through the proxy; a message longer than its area, a field said to take bytes it cannot have
    or a read past the input is a finding. */
namespace ZFuzz
{
std::string ZrunCodecTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: messages of every field type and checksum, each followed by the bytes it generates. */
void ZwriteCodecSeeds(const juce::File& folder);
} // namespace ZFuzz
