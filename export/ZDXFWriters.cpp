#include "export/ZDXFWriters.h"

#include <vector>

namespace
{
// The bulge of a quarter circle drawn clockwise: -tan(90 degrees / 4).
constexpr const char* quarterCircleBulge = "-0.4142135623730951";

void writeGroup(juce::OutputStream& out, int code, const juce::String& value)
{
    ZwriteDXFInteger(out, code);
    ZwriteDXFText(out, value);
}

void writeGroup(juce::OutputStream& out, int code, int value)
{
    ZwriteDXFInteger(out, code);
    ZwriteDXFInteger(out, value);
}

/** The head every entity starts with: type, handle, entity marker, colour, subclass marker. */
void writeEntityHead(juce::OutputStream& out, int& handle, const char* type, juce::uint32 colour, const char* subclass)
{
    writeGroup(out, 0, type);
    writeGroup(out, 5, handle++);
    writeGroup(out, 100, "AcDbEntity");
    if (colour != ZDXF_DEFAULT_COLOUR)
        writeGroup(out, 420, static_cast<int>(colour & 0x00FFFFFFu));
    writeGroup(out, 100, subclass);
}
} // namespace

bool ZwriteDXFText(juce::OutputStream& out, const juce::String& text)
{
    out.writeByte('\n');
    out.write(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return true;
}

bool ZwriteDXFInteger(juce::OutputStream& out, int value)
{
    return ZwriteDXFText(out, juce::String(value));
}

bool ZwriteDXFLine(juce::OutputStream& out, int& handle, int x1, int y1, int x2, int y2, juce::uint32 colour)
{
    writeEntityHead(out, handle, "LINE", colour, "AcDbLine");
    writeGroup(out, 10, x1);
    writeGroup(out, 20, y1);
    writeGroup(out, 11, x2);
    writeGroup(out, 21, y2);
    return true;
}

bool ZwriteDXFRoundedPolyline(juce::OutputStream& out, int& handle, int x, int y, int width, int height,
                              juce::uint16 cornerRadius, juce::uint32 colour)
{
    const int r = cornerRadius;
    struct Vertex { int x, y; bool arcFollows; };
    std::vector<Vertex> vertices;
    if (r == 0)
    {
        vertices = { { x, y, false }, { x + width, y, false }, { x + width, y - height, false }, { x, y - height, false } };
    }
    else
    {
        vertices = { { x, y - r, true },
                     { x + r, y, false },
                     { x + width - r, y, true },
                     { x + width, y - r, false },
                     { x + width, y - height + r, true },
                     { x + width - r, y - height, false },
                     { x + r, y - height, true },
                     { x, y - height + r, false } };
    }

    writeEntityHead(out, handle, "LWPOLYLINE", colour, "AcDbPolyline");
    writeGroup(out, 90, (int) vertices.size());
    writeGroup(out, 70, "1");
    writeGroup(out, 43, "0.0");
    for (const auto& vertex : vertices)
    {
        writeGroup(out, 10, vertex.x);
        writeGroup(out, 20, vertex.y);
        if (vertex.arcFollows)
            writeGroup(out, 42, quarterCircleBulge);
    }
    return true;
}

bool ZwriteDXFRectangle(juce::OutputStream& out, int& handle, int x, int y, int width, int height)
{
    return ZwriteDXFRoundedPolyline(out, handle, x, y, width, height, 0, ZDXF_DEFAULT_COLOUR);
}
