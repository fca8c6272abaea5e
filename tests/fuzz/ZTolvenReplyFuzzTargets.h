#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Tolven device reads' reply walkers (see ZFuzzTargets.h): "tolvenreplies".
    The first byte chooses the walker, the next two give the caller's capacity where one counts, the
    rest is the reply frame: preset information records, a setting read's values, file information,
    the clock, an image or current-value copy into a buffer of exactly the capacity, a file piece
    that must fill its buffer, and the values a multiple read delivers. A copy past the capacity, a
    present preset slot without size, or a text longer than its input is a finding; a read past a
    buffer is the sanitizers'. */
namespace ZFuzz
{
std::string ZrunTolvenReplyTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the replies the device simulator gives, as the program's encoder writes them. */
void ZwriteTolvenReplySeeds(const juce::File& folder);
} // namespace ZFuzz
