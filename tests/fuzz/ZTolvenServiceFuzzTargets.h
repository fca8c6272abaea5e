#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Tolven service's handlers (see ZFuzzTargets.h): "tolvenservice". The
    first byte of an input chooses where the rest goes, as a device would send it: a datagram to the
    UDP handler (heartbeats, UDP tests, Reset, SetEthernet), a DevInfo answer to the identity
    reader, or a frame from a control or an update connection to the TCP handler. A recording
    listener answers every heartbeat with "unknown, ask for its identity" (no client runs, so
    nothing is sent). A value longer than the input, an identity without device id, address or
    ports, or a read outside the input is a finding. */
namespace ZFuzz
{
std::string ZrunTolvenServiceTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the frames the device simulator sends, as the program's encoder writes them. */
void ZwriteTolvenServiceSeeds(const juce::File& folder);
} // namespace ZFuzz
