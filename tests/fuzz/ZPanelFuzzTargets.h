#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the control-panel drawing elements (see ZFuzzTargets.h): "panels". The input
    is read twice: whole, as the text of an image data attribute, which must read as the
    framework's own reader reads it whenever the bounds let it through; and as XML whose elements
    are loaded as every drawing element class, each of which must write, load and write again the
    same bytes, offer its rows and draw itself. */
namespace ZFuzz
{
std::string ZrunPanelTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: one element of every class as the writers write it, pictures included. */
void ZwritePanelSeeds(const juce::File& folder);
} // namespace ZFuzz
