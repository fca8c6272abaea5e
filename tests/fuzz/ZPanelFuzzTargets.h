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

/** The fuzz target of whole panel pages as side files and project files carry them:
    "panelpages". The document is loaded as the page kind its definition id names (a PC page when
    it names none), with its controls and drawing elements; a page that loads is written, and what
    it wrote must load and write again the same bytes. The page also offers its rows. */
std::string ZrunPanelPageTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: a page of every kind with its fields set, mini and CAN controls and drawing elements. */
void ZwritePanelPageSeeds(const juce::File& folder);
} // namespace ZFuzz
