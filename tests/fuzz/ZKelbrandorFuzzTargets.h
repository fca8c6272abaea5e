#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of what the Kelbrandor devices send (see ZFuzzTargets.h): "kelbrandor". The
    first byte selects the reader: 0 the event stream (the second byte is the size of the pieces the
    rest is cut into, 0 whole; the pieces go through the service's stream handler, which cuts, joins
    and routes them), 1 the device-information reply, 2 a read's reply, 3 an advertisement
    datagram. Text kept for an unfinished event beyond its cap, or an event handed on that does not
    come from the input, is a finding. */
namespace ZFuzz
{
std::string ZrunKelbrandorTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: what the device simulator of the tests sends. */
void ZwriteKelbrandorSeeds(const juce::File& folder);
} // namespace ZFuzz
