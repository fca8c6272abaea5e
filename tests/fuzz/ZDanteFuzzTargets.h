#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz targets of the Dante layer (see ZFuzzTargets.h). "dantestatus": An input is
    taken as a received body and given to every status-body reader and to the control reader a
    device uses. A body a reader takes is built
    again from what was read, and that body must read back and build to the same bytes; a read
    outside the input is a finding. */
namespace ZFuzz
{
std::string ZrunDanteStatusTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: one body of every status kind as the program's own builders write them. */
void ZwriteDanteStatusSeeds(const juce::File& folder);

/** "dantenetwork": an input is taken as a simulated network's description file. What loads must
    keep the bounds of the description: at most 128 channel slots, 2 interfaces, unique names. */
std::string ZrunDanteNetworkTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the tests' fixture description. */
void ZwriteDanteNetworkSeeds(const juce::File& folder);
} // namespace ZFuzz
