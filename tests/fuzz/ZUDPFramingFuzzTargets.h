#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the device UDP servers' framing (see ZFuzzTargets.h): "udpframing". An input
    is a sequence of datagrams, each a kind byte (Tolven, Quarvine, bridge, one message per
    datagram), a big-endian 16-bit length and the bytes. Each datagram is cut to its server's read
    size, as the socket would, and framed from a block of exactly its size; a frame outside the
    datagram or one that breaks the framing's own rules is a finding. */
namespace ZFuzz
{
std::string ZrunUDPFramingTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the datagrams of the framing's table cases. */
void ZwriteUDPFramingSeeds(const juce::File& folder);
} // namespace ZFuzz
