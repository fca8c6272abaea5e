#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Quarvine service's handlers (see ZFuzzTargets.h): "quarvineservice". The
    first byte of an input chooses where the rest goes, as a device would send it: a datagram to the
    UDP handler and its CPU command table, a reply to a request through the reply check, or a reply
    to a read sequence through the reply check and the segment step. A recording listener checks
    every event (no client runs, so nothing is sent). A device id that is no MAC, an identity that
    names another device than its event, an accepted segment of another number or size than asked,
    or a read outside the bytes is a finding. */
namespace ZFuzz
{
std::string ZrunQuarvineServiceTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the frames the device simulator sends, as the program's encoder writes them. */
void ZwriteQuarvineServiceSeeds(const juce::File& folder);
} // namespace ZFuzz
