#pragma once

#include <juce_core/juce_core.h>

/** The lowest layer of the drawing (DXF) export: group lines and the plain entity writers that model
    objects call while the ENTITIES section is open.

    Every line is written as a line feed followed by its text, so a group is line feed, group code,
    line feed, value, and nothing follows the last line. Each entity takes its handle from the
    export run's handle counter (written in decimal, then the counter is advanced), so the handles of
    one file are distinct and rise in writing order. Colours are ARGB: 0xFF000000 means "no colour
    of its own" (no group 420, the drawing's default colour); any other value is written as group
    420 with its red, green and blue bytes as one positive number 0xRRGGBB. Coordinates are drawing
    units with y growing upwards. Message thread only, one export at a time.
*/

/** The colour argument that writes no colour group. */
constexpr juce::uint32 ZDXF_DEFAULT_COLOUR = 0xFF000000u;

/** A line feed, then the text as UTF-8, unchanged. Always true: single writes are not examined. */
bool ZwriteDXFText(juce::OutputStream& out, const juce::String& text);

/** A line feed, then the integer in decimal. Always true. */
bool ZwriteDXFInteger(juce::OutputStream& out, int value);

/** One LINE entity from (x1, y1) to (x2, y2). Always true. */
bool ZwriteDXFLine(juce::OutputStream& out, int& handle, int x1, int y1, int x2, int y2, juce::uint32 colour);

/** One closed LWPOLYLINE: the outline of the box whose upper-left corner is (x, y), hanging down by
    its height, with quarter-circle corners of the given radius (0 for square corners). */
bool ZwriteDXFRoundedPolyline(juce::OutputStream& out, int& handle, int x, int y, int width, int height,
                              juce::uint16 cornerRadius, juce::uint32 colour);

/** The plain outline of a rectangle in the default colour (a rounded polyline with radius 0). */
bool ZwriteDXFRectangle(juce::OutputStream& out, int& handle, int x, int y, int width, int height);
