#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of a device's file of control-panel designs (see ZFuzzTargets.h):
    "paneldesigns". The input is the file the network configuration lists and applies. Every listed
    design applies with its own load password (or fails to load, leaving the configuration as it
    was), a wrong password writes nothing, and an applied configuration lists exactly that design
    and applies again to the same bytes. */
namespace ZFuzz
{
std::string ZrunPanelDesignTarget(const std::uint8_t* data, std::size_t size, const juce::File& folder);

/** Seeds: design files written by the program's own Tolven DSP compile. The definition libraries
    must be loaded. */
void ZwritePanelDesignSeeds(const juce::File& folder);
} // namespace ZFuzz
