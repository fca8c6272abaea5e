#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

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

/** A line feed, then the real as printf's "%g" with six significant digits writes it in the "C"
    locale (2.5, 2, 1.23457e+06). Always true. */
bool ZwriteDXFReal(juce::OutputStream& out, float value);

/** A line feed, then every character of the text as "\U+" and four upper-case hex digits of its
    code (the low 16 bits). Always true. */
bool ZwriteDXFEscapedText(juce::OutputStream& out, const juce::String& text);

/** One SOLID HATCH filling the box whose upper-left corner is (x, y), hanging down by its height,
    with quarter-circle corners of the given radius (four arcs of radius 0 for a plain box). */
bool ZwriteDXFRoundRectHatch(juce::OutputStream& out, int& handle, int x, int y, int width, int height,
                             juce::uint16 cornerRadius, juce::uint32 colour);

/** The same box with square corners. */
bool ZwriteDXFFilledRect(juce::OutputStream& out, int& handle, int width, int height, juce::uint32 colour, int x,
                         int y);

/** One MTEXT entity in the box whose top edge is y: attachment 4 (middle left) anchors at x, 5
    (middle centre) at x + width / 2, 6 (middle right) at x + width, each at y - boxHeight / 2. The
    text is written escaped (ZwriteDXFEscapedText). */
bool ZwriteDXFMText(juce::OutputStream& out, int& handle, const juce::String& text, int width, int boxHeight,
                    float textHeight, int attachment, juce::uint32 colour, int x, int y);

/** One open LWPOLYLINE through the vertices, in order. */
bool ZwriteDXFPolyline(juce::OutputStream& out, int& handle, const juce::Array<juce::Point<int>>& vertices,
                       juce::uint32 colour);

/** One SOLID HATCH filling a triangle in the box whose upper-left corner is (x, y), hanging down by
    its height: the base is the box's left edge and the apex the middle of its right edge for
    direction 0; for direction 1 the base is the right edge and the apex lies on the left edge. */
bool ZwriteDXFTriangleHatch(juce::OutputStream& out, int& handle, int width, int height, int direction,
                            juce::uint32 colour, int x, int y);

/** One SOLID HATCH filling the ellipse inscribed in the box whose upper-left corner is (x, y),
    hanging down by its height. Its boundary names the ELLIPSE entity of handle `ellipseHandle` as its
    source: the caller takes that handle from the counter first and writes the ELLIPSE with it after
    the hatch. The hatch itself takes the next handle of the counter. */
bool ZwriteDXFEllipseHatch(juce::OutputStream& out, int& handle, int ellipseHandle, int width, int height,
                           juce::uint32 colour, int x, int y);

/** One ELLIPSE entity inscribed in the box whose upper-left corner is (x, y), hanging down by its
    height; the major axis is the longer side (the vertical one for a circle). */
bool ZwriteDXFEllipse(juce::OutputStream& out, int& handle, int width, int height, juce::uint32 colour, int x, int y);

struct ZDXFImageEntry;

/** One IMAGE entity showing the registered picture `width` units wide with its upper-left corner at
    (x, y); the height follows the picture's aspect (square when its size cannot be read). Group 340
    refers to the entry's image definition handle. */
bool ZwriteDXFImage(juce::OutputStream& out, int& handle, int width, const ZDXFImageEntry& image, int x, int y);

/** The picture's size in pixels from the entry's bytes or its embedded resource; empty when neither
    holds a readable image. */
juce::Rectangle<int> ZgetDXFImagePixelSize(const ZDXFImageEntry& image);
