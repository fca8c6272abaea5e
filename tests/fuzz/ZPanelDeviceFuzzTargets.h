#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Tolven control device's side file (see ZFuzzTargets.h): "tolvencontrol".
    The input is the file that ZloadTolvenControlDeviceXML reads (its users also hand such files to
    the program: design import, the panel setup screens). A file the device refuses must leave it
    as it was; a file it loads is saved, loaded into a new device and saved again, and the second
    and third saves must be the same bytes. */
namespace ZFuzz
{
std::string ZrunTolvenControlTarget(const std::uint8_t* data, std::size_t size, const juce::File& folder);

/** Seeds: side files written by ZsaveTolvenControlDeviceXML, of a Tolven control device with every
    field set and pages with bound controls, and of a Lobrate device with its LED panel. */
void ZwriteTolvenControlSeeds(const juce::File& folder);
} // namespace ZFuzz
