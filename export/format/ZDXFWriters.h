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

/** A line feed, then the text. ASCII is written unchanged; every other character is written as
    "\U+" and four upper-case hex digits (U+FFFD for one beyond 16 bits), because the drawing's
    header names a code page that would read UTF-8 bytes as other characters; line feeds and
    carriage returns are dropped, as they would break the pairing of code and value lines. Always
    true: single writes are not examined. */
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
    locale, whatever the process locale (2.5, 2, 1.23457e+06). A value that is not finite is written
    "0": readers refuse "nan" and "inf". Always true. */
bool ZwriteDXFReal(juce::OutputStream& out, float value);

/** A line feed, then every character of the text, ASCII included, as "\U+" and four upper-case
    hex digits of its code. A character beyond 16 bits is written as U+FFFD (the replacement
    character): its low 16 bits would name another character. Always true. */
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
    its height. Pointing right, the base is the box's left edge and the apex the middle of its right
    edge; pointing left, the apex is the middle of the left edge and the base the right edge. The
    corners are reals: the middle of an odd height lies on a half unit. */
bool ZwriteDXFTriangleHatch(juce::OutputStream& out, int& handle, int width, int height, bool pointingLeft,
                            juce::uint32 colour, int x, int y);

/** One SOLID HATCH filling the ellipse inscribed in the box whose upper-left corner is (x, y),
    hanging down by its height. Its boundary names the ELLIPSE entity of handle `ellipseHandle` as its
    source: the caller takes that handle from the counter first and writes the ELLIPSE with it after
    the hatch. The hatch itself takes the next handle of the counter. A box without area writes
    nothing (its ratio would be 0 or 0 / 0, which readers refuse) and the reserved handle stays
    unused. */
bool ZwriteDXFEllipseHatch(juce::OutputStream& out, int& handle, int ellipseHandle, int width, int height,
                           juce::uint32 colour, int x, int y);

/** One ELLIPSE entity inscribed in the box whose upper-left corner is (x, y), hanging down by its
    height; the major axis is the longer side (the vertical one for a circle). A box without area
    writes nothing, as for the hatch. */
bool ZwriteDXFEllipse(juce::OutputStream& out, int& handle, int width, int height, juce::uint32 colour, int x, int y);

struct ZDXFImageEntry;

/** One IMAGE entity showing the registered picture in the box `boxWidth` units wide whose top edge
    is y: a picture wider than the box is shrunk to its width, a narrower one keeps one unit per
    pixel; either is centred across the box and hangs down from y. Group 340 refers to the entry's
    image definition handle. A picture whose bytes are missing or do not decode, or a box without
    width, writes nothing: the export writes no image definition for such a picture, and an IMAGE
    would refer to an object the file does not hold. */
bool ZwriteDXFImage(juce::OutputStream& out, int& handle, int boxWidth, const ZDXFImageEntry& image, int x, int y);

/** The IMAGEDEF object of a registered picture, for the OBJECTS section: its handle is the entry's
    `imageDefHandle` (no handle is taken from the counter), `fileName` the picture file the drawing
    refers to and width and height its size in pixels. */
bool ZwriteDXFImageDef(juce::OutputStream& out, int width, int height, const ZDXFImageEntry& image,
                       const juce::String& fileName);

/** The picture's size in pixels from the entry's bytes or its embedded resource; empty when neither
    holds a readable image. */
juce::Rectangle<int> ZgetDXFImagePixelSize(const ZDXFImageEntry& image);

/** The groups that open the ENTITIES section: 0 "SECTION", 2 "ENTITIES". Always true. */
bool ZwriteDXFEntitiesSectionStart(juce::OutputStream& out);

/** The group 0 "ENDSEC" that closes a section. Always true. */
bool ZwriteDXFEndSection(juce::OutputStream& out);

/** The group 0 "EOF", the drawing's last line (no line feed follows it). Always true. */
bool ZwriteDXFEndOfFile(juce::OutputStream& out);
