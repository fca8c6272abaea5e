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

/** The fuzz target of a Quarvine device's design as it is read back: "quarvinedesign". The first
    byte sizes a netlist image (4096 bytes and up, in steps of 256, at most the family's 64 KiB), the
    bytes after it fill the image and then up to three preset slots; every parameter entry is
    decoded and every held preset's value for it read, as the design export does. A netlist of the
    family's size that is refused, or an entry without module read as a parameter, is a finding. */
std::string ZrunQuarvineDesignTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: a netlist and two presets as the program's builders write them. */
void ZwriteQuarvineDesignSeeds(const juce::File& folder);
} // namespace ZFuzz
