#include "export/format/ZDXFWriters.h"

#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZTextUtilities.h"
#include "export/format/ZDXFExportState.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

void writeRealGroup(juce::OutputStream& out, int code, float value)
{
    ZwriteDXFInteger(out, code);
    ZwriteDXFReal(out, value);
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
/** A SOLID HATCH up to its one boundary path's edge count; the edges follow. */
void writeSolidHatchHead(juce::OutputStream& out, int& handle, juce::uint32 colour, int edgeCount)
{
    writeEntityHead(out, handle, "HATCH", colour, "AcDbHatch");
    writeGroup(out, 10, "0.0");
    writeGroup(out, 20, "0.0");
    writeGroup(out, 30, "0.0");
    writeGroup(out, 210, "0.0");
    writeGroup(out, 220, "0.0");
    writeGroup(out, 230, "1.0");
    writeGroup(out, 2, "SOLID");
    writeGroup(out, 70, "1");
    writeGroup(out, 71, "1");
    writeGroup(out, 91, "1");
    writeGroup(out, 92, "1");
    writeGroup(out, 93, edgeCount);
}

/** What follows a solid hatch's edges: its source boundary object (the entity of `sourceHandle`,
    or none), one seed point and the gradient groups. */
void writeSolidHatchTail(juce::OutputStream& out, std::optional<int> sourceHandle)
{
    writeGroup(out, 97, sourceHandle ? "1" : "0");
    if (sourceHandle)
        writeGroup(out, 330, *sourceHandle);
    writeGroup(out, 75, sourceHandle ? "1" : "0");
    writeGroup(out, 76, "1");
    writeGroup(out, 98, "1");
    writeGroup(out, 10, "0.0");
    writeGroup(out, 20, "0.0");
    writeGroup(out, 450, "0");
    writeGroup(out, 451, "0");
    writeGroup(out, 460, "0.0");
    writeGroup(out, 461, "0.0");
    writeGroup(out, 452, sourceHandle ? "0" : "1");
    writeGroup(out, 462, "1.0");
    writeGroup(out, 453, "2");
    writeGroup(out, 463, "0.0");
    writeGroup(out, 463, "1.0");
    writeGroup(out, 470, "LINEAR");
}

/** "\U+" and the four upper-case hex digits of a character; one beyond 16 bits has no such code
    and is written as the replacement character. */
void appendCharacterCode(juce::String& text, juce::juce_wchar c)
{
    const auto code = c > 0xFFFF ? 0xFFFD : (int) c;
    text << "\\U+" << juce::String::toHexString(code).toUpperCase().paddedLeft('0', 4);
}
} // namespace

bool ZwriteDXFText(juce::OutputStream& out, const juce::String& text)
{
    out.writeByte('\n');
    const auto* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    const bool plain =
        std::all_of(bytes, bytes + size, [](char c) { return (unsigned char) c < 0x80 && c != '\n' && c != '\r'; });
    if (plain)
    {
        out.write(bytes, size);
        return true;
    }

    juce::String safe;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '\n' || c == '\r')
            continue;
        if (c < 0x80)
            safe << juce::String::charToString(c);
        else
            appendCharacterCode(safe, c);
    }
    out.write(safe.toRawUTF8(), safe.getNumBytesAsUTF8());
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

bool ZwriteDXFReal(juce::OutputStream& out, float value)
{
    if (! std::isfinite(value))
        return ZwriteDXFText(out, "0");
    // A float widens to double exactly, so its six digits are the float's.
    return ZwriteDXFText(out, ZrealToSixDigitText((double) value));
}

bool ZwriteDXFEscapedText(juce::OutputStream& out, const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes((size_t) text.length() * 7);
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        appendCharacterCode(escaped, *p);

    return ZwriteDXFText(out, escaped);
}

bool ZwriteDXFRoundRectHatch(juce::OutputStream& out, int& handle, int x, int y, int width, int height,
                             juce::uint16 cornerRadius, juce::uint32 colour)
{
    const int r = cornerRadius;

    writeSolidHatchHead(out, handle, colour, 8);

    // Four arcs and four sides, clockwise from the upper-left corner. The arc start angle runs
    // 180, 270, 360 and then 90; each arc ends 90 degrees further (so the third ends at 450).
    auto arc = [&out](int cx, int cy, int radius, int startAngle)
    {
        writeGroup(out, 72, "2");
        writeGroup(out, 10, cx);
        writeGroup(out, 20, cy);
        writeGroup(out, 40, radius);
        writeGroup(out, 50, startAngle);
        writeGroup(out, 51, startAngle + 90);
        writeGroup(out, 73, "0");
    };
    auto side = [&out](int x1, int y1, int x2, int y2)
    {
        writeGroup(out, 72, "1");
        writeGroup(out, 10, x1);
        writeGroup(out, 20, y1);
        writeGroup(out, 11, x2);
        writeGroup(out, 21, y2);
    };

    arc(x + r, y - r, r, 180);
    side(x + r, y, x + width - r, y);
    arc(x + width - r, y - r, r, 270);
    side(x + width, y - r, x + width, y - height + r);
    arc(x + width - r, y - height + r, r, 360);
    side(x + width - r, y - height, x + r, y - height);
    arc(x + r, y - height + r, r, 90);
    side(x, y - height + r, x, y - r);

    writeSolidHatchTail(out, std::nullopt);
    return true;
}

bool ZwriteDXFFilledRect(juce::OutputStream& out, int& handle, int width, int height, juce::uint32 colour, int x,
                         int y)
{
    return ZwriteDXFRoundRectHatch(out, handle, x, y, width, height, 0, colour);
}

bool ZwriteDXFMText(juce::OutputStream& out, int& handle, const juce::String& text, int width, int boxHeight,
                    float textHeight, int attachment, juce::uint32 colour, int x, int y)
{
    int anchorX = x;
    if (attachment == 5)
        anchorX = x + width / 2;
    else if (attachment == 6)
        anchorX = x + width;

    writeEntityHead(out, handle, "MTEXT", colour, "AcDbMText");
    writeGroup(out, 10, anchorX);
    writeGroup(out, 20, y - boxHeight / 2);
    ZwriteDXFInteger(out, 40);
    ZwriteDXFReal(out, textHeight);
    writeGroup(out, 41, width);
    writeGroup(out, 71, attachment);
    writeGroup(out, 72, "1");
    ZwriteDXFInteger(out, 1);
    ZwriteDXFEscapedText(out, text);
    writeGroup(out, 73, "1");
    writeGroup(out, 44, "1.0");
    return true;
}

bool ZwriteDXFPolyline(juce::OutputStream& out, int& handle, const juce::Array<juce::Point<int>>& vertices,
                       juce::uint32 colour)
{
    writeEntityHead(out, handle, "LWPOLYLINE", colour, "AcDbPolyline");
    writeGroup(out, 90, vertices.size());
    for (const auto& vertex : vertices)
    {
        writeGroup(out, 10, vertex.x);
        writeGroup(out, 20, vertex.y);
    }
    return true;
}

bool ZwriteDXFTriangleHatch(juce::OutputStream& out, int& handle, int width, int height, bool pointingLeft,
                            juce::uint32 colour, int x, int y)
{
    // Inputs point into the block (apex right), outputs out of it (apex left).
    struct Corner
    {
        float x, y;
    };
    const auto middle = (float) (y - height / 2.0);
    const auto left = (float) x, right = (float) ((double) x + width);
    const auto top = (float) y, bottom = (float) ((double) y - height);
    Corner corners[3] {};
    if (pointingLeft)
    {
        corners[0] = { left, middle };
        corners[1] = { right, bottom };
        corners[2] = { right, top };
    }
    else
    {
        corners[0] = { left, top };
        corners[1] = { right, middle };
        corners[2] = { left, bottom };
    }

    writeSolidHatchHead(out, handle, colour, 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& from = corners[i];
        const auto& to = corners[(i + 1) % 3];
        writeGroup(out, 72, "1");
        writeRealGroup(out, 10, from.x);
        writeRealGroup(out, 20, from.y);
        writeRealGroup(out, 11, to.x);
        writeRealGroup(out, 21, to.y);
    }
    writeSolidHatchTail(out, std::nullopt);
    return true;
}

namespace
{
/** Centre, major-axis end (relative to the centre) and minor-to-major ratio of the ellipse
    inscribed in a box, in the forms the ELLIPSE entity and the ellipse hatch edge share. */
struct EllipseAxes
{
    float centreX, centreY, majorX, majorY, ratio;
    bool horizontal;
};

EllipseAxes ellipseAxesOf(int width, int height, int x, int y)
{
    EllipseAxes axes {};
    const double centreX = x + width / 2.0;
    const double centreY = y - height / 2.0;
    axes.centreX = (float) centreX;
    axes.centreY = (float) centreY;
    axes.horizontal = width > height;
    axes.majorX = axes.horizontal ? (float) (centreX - x) : 0.0f;
    axes.majorY = axes.horizontal ? 0.0f : (float) (y - centreY);
    const double major = axes.horizontal ? width : height;
    const double minor = axes.horizontal ? height : width;
    axes.ratio = (float) (minor / major);
    return axes;
}

/** A box without area has no ellipse: its ratio would be 0 or 0 / 0, which readers refuse. */
bool hasArea(int width, int height)
{
    return width > 0 && height > 0;
}

/** The major-axis groups: the real on the axis, the literal zero across it. */
void writeMajorAxis(juce::OutputStream& out, const EllipseAxes& axes)
{
    if (axes.horizontal)
    {
        writeRealGroup(out, 11, axes.majorX);
        writeGroup(out, 21, "0.0");
    }
    else
    {
        writeGroup(out, 11, "0.0");
        writeRealGroup(out, 21, axes.majorY);
    }
}
} // namespace

bool ZwriteDXFEllipseHatch(juce::OutputStream& out, int& handle, int ellipseHandle, int width, int height,
                           juce::uint32 colour, int x, int y)
{
    if (! hasArea(width, height))
        return true;

    const auto axes = ellipseAxesOf(width, height, x, y);

    writeSolidHatchHead(out, handle, colour, 1);
    writeGroup(out, 72, "3");
    writeRealGroup(out, 10, axes.centreX);
    writeRealGroup(out, 20, axes.centreY);
    writeMajorAxis(out, axes);
    writeRealGroup(out, 40, axes.ratio);
    writeGroup(out, 50, "0.0");
    writeGroup(out, 51, "360");
    writeGroup(out, 73, "1");

    writeSolidHatchTail(out, ellipseHandle);
    return true;
}

bool ZwriteDXFEllipse(juce::OutputStream& out, int& handle, int width, int height, juce::uint32 colour, int x, int y)
{
    if (! hasArea(width, height))
        return true;

    const auto axes = ellipseAxesOf(width, height, x, y);

    writeEntityHead(out, handle, "ELLIPSE", colour, "AcDbEllipse");
    writeRealGroup(out, 10, axes.centreX);
    writeRealGroup(out, 20, axes.centreY);
    writeMajorAxis(out, axes);
    writeRealGroup(out, 40, axes.ratio);
    writeGroup(out, 41, "0");
    writeRealGroup(out, 42, juce::MathConstants<float>::twoPi);
    return true;
}

juce::Rectangle<int> ZgetDXFImagePixelSize(const ZDXFImageEntry& image)
{
    const void* bytes = nullptr;
    size_t size = 0;
    if (image.data != nullptr)
    {
        bytes = image.data->getData();
        size = image.data->getSize();
    }
    else
    {
        int resourceSize = 0;
        bytes = ZgetNamedResource(image.resourceName.toRawUTF8(), resourceSize);
        size = bytes != nullptr && resourceSize > 0 ? (size_t) resourceSize : 0;
    }

    if (bytes == nullptr || size == 0)
        return {};

    const auto picture = ZImageDecoding::ZdecodeImage(bytes, size, "drawing picture " + image.resourceName);
    return picture.isValid() ? picture.getBounds() : juce::Rectangle<int>();
}

bool ZwriteDXFImage(juce::OutputStream& out, int& handle, int boxWidth, const ZDXFImageEntry& image, int x, int y)
{
    const auto pixels = ZgetDXFImagePixelSize(image);
    if (pixels.isEmpty() || boxWidth <= 0)
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZwriteDXFImage: no picture written for " + image.resourceName
                            + (pixels.isEmpty() ? ": its bytes are missing or unreadable" : ": the box has no width"));
        return true;
    }

    // Shrunk to the box but never enlarged, so a small icon keeps its pixels sharp.
    const auto pixelWidth = (float) pixels.getWidth();
    const auto pixelHeight = (float) pixels.getHeight();
    const float scale = juce::jmin(1.0f, (float) boxWidth / pixelWidth);
    const float insertX = ((float) boxWidth - scale * pixelWidth) * 0.5f + (float) x;
    const float insertY = (float) y - scale * pixelHeight;

    writeEntityHead(out, handle, "IMAGE", ZDXF_DEFAULT_COLOUR, "AcDbRasterImage");
    writeRealGroup(out, 10, insertX);
    writeRealGroup(out, 20, insertY);
    writeRealGroup(out, 11, scale);
    writeGroup(out, 21, "0.0");
    writeGroup(out, 31, "0.0");
    writeGroup(out, 12, "0.0");
    writeRealGroup(out, 22, scale);
    writeGroup(out, 32, "0.0");
    writeGroup(out, 13, pixels.getWidth());
    writeGroup(out, 23, pixels.getHeight());
    writeGroup(out, 340, image.imageDefHandle);
    // Show the image, also when not aligned with the screen: without it some readers load the
    // picture but do not display it.
    writeGroup(out, 70, "3");
    writeGroup(out, 71, "1");
    writeGroup(out, 14, "0");
    writeGroup(out, 24, "0");
    writeGroup(out, 14, pixels.getWidth());
    writeGroup(out, 24, pixels.getHeight());
    return true;
}

bool ZwriteDXFImageDef(juce::OutputStream& out, int width, int height, const ZDXFImageEntry& image,
                       const juce::String& fileName)
{
    writeGroup(out, 0, "IMAGEDEF");
    writeGroup(out, 5, image.imageDefHandle);
    writeGroup(out, 100, "AcDbRasterImageDef");
    writeGroup(out, 1, fileName);
    writeGroup(out, 10, width);
    writeGroup(out, 20, height);
    writeGroup(out, 280, "1");
    return true;
}

bool ZwriteDXFEntitiesSectionStart(juce::OutputStream& out)
{
    writeGroup(out, 0, "SECTION");
    writeGroup(out, 2, "ENTITIES");
    return true;
}

bool ZwriteDXFEndSection(juce::OutputStream& out)
{
    writeGroup(out, 0, "ENDSEC");
    return true;
}

bool ZwriteDXFEndOfFile(juce::OutputStream& out)
{
    writeGroup(out, 0, "EOF");
    return true;
}
