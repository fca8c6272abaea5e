#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Quarvine DSP frames and the CPU request members' replies (see
    ZFuzzTargets.h): "quarvinedsp". The first byte of an input chooses the route: a datagram to the
    service's UDP handler (DSP payload types 0 to 3, counts and lengths that disagree) with a DSP
    listener that keeps every device, the same bytes laid over the single and multi write messages,
    or (with the second byte choosing the member) a reply to a CPU member taken through the reply
    check and the member's output reader. A value report of more than 70 entries per frame, a module
    id with bit 15 set, an entry read past the frame, or outputs written for a refused reply is a
    finding. */
namespace ZFuzz
{
std::string ZrunQuarvineDSPTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: frames the program's own builders write (DSP reads, writes and multi forms; every
    member's reply class). */
void ZwriteQuarvineDSPSeeds(const juce::File& folder);
} // namespace ZFuzz
