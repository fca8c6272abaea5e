#include "ZTestSupport.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** The lines a writer produced joined by "|", after checking the line layout: each line preceded
    by a line feed, no carriage return, nothing after the last line. */
juce::String linesOf(const juce::MemoryOutputStream& out)
{
    const auto text = out.toString();
    if (text.isEmpty())
        return {};
    EXPECT_TRUE(text.startsWithChar('\n'));
    EXPECT_FALSE(text.endsWithChar('\n'));
    EXPECT_FALSE(text.containsChar('\r'));
    return text.substring(1).replaceCharacter('\n', '|');
}

/** The hatch groups before the edges, with the colour's lines (empty for the default colour). */
juce::String hatchHead(int handle, const juce::String& colourLines, int edges)
{
    return "0|HATCH|5|" + juce::String(handle) + "|100|AcDbEntity|" + colourLines
        + "100|AcDbHatch|10|0.0|20|0.0|30|0.0|210|0.0|220|0.0|230|1.0|2|SOLID|70|1|71|1|91|1|92|1|93|"
        + juce::String(edges);
}

/** The hatch groups after the edges of a hatch without a source boundary object. */
const char* const plainHatchTail = "|97|0|75|0|76|1|98|1|10|0.0|20|0.0|450|0|451|0|460|0.0|461|0.0|452|1|462|1.0|"
                                   "453|2|463|0.0|463|1.0|470|LINEAR";

/** A registered picture whose bytes are its own: handle 6, so the entity written next takes 7. */
struct PictureOfSize
{
    PictureOfSize(int width, int height) : bytes(ZModelTest::pngOf(width, height))
    {
        entry.resourceName = "logo";
        entry.imageDefHandle = 6;
        entry.data = &bytes;
    }
    juce::MemoryBlock bytes;
    ZDXFImageEntry entry;
};

struct WriterCase
{
    const char* what;
    std::function<bool(juce::OutputStream&, int&)> write;
    juce::String expected;
    int handlesTaken = 1;
};
} // namespace

TEST(ZDXFShapeWriters, everyWriterWritesItsGroupsLineByLine)
{
    const PictureOfSize wide(200, 100), small(20, 10);
    constexpr auto plain = ZDXF_DEFAULT_COLOUR;

    const WriterCase cases[] = {
        { "a line in the default colour has no colour group",
          [](auto& out, int& h) { return ZwriteDXFLine(out, h, -5, 10, 20, -3, plain); },
          "0|LINE|5|7|100|AcDbEntity|100|AcDbLine|10|-5|20|10|11|20|21|-3" },
        { "colour 0 is a colour of its own", [](auto& out, int& h) { return ZwriteDXFLine(out, h, 0, 0, 1, 1, 0); },
          "0|LINE|5|7|100|AcDbEntity|420|0|100|AcDbLine|10|0|20|0|11|1|21|1" },
        { "an open polyline has no closing flag",
          [](auto& out, int& h)
          {
              return ZwriteDXFPolyline(
                  out, h, { juce::Point<int>(0, 0), juce::Point<int>(10, -5), juce::Point<int>(20, 0) }, plain);
          },
          "0|LWPOLYLINE|5|7|100|AcDbEntity|100|AcDbPolyline|90|3|10|0|20|0|10|10|20|-5|10|20|20|0" },
        { "a rounded polyline of radius 0 has four vertices and no bulge",
          [](auto& out, int& h) { return ZwriteDXFRoundedPolyline(out, h, 0, 100, 30, 20, 0, plain); },
          "0|LWPOLYLINE|5|7|100|AcDbEntity|100|AcDbPolyline|90|4|70|1|43|0.0|10|0|20|100|10|30|20|100|10|30|20|80"
          "|10|0|20|80" },
        { "a rounded polyline of radius 5 bulges after vertices 0, 2, 4 and 6",
          [](auto& out, int& h) { return ZwriteDXFRoundedPolyline(out, h, 10, 50, 40, 30, 5, 0x336699); },
          "0|LWPOLYLINE|5|7|100|AcDbEntity|420|3368601|100|AcDbPolyline|90|8|70|1|43|0.0"
          "|10|10|20|45|42|-0.4142135623730951|10|15|20|50|10|45|20|50|42|-0.4142135623730951|10|50|20|45"
          "|10|50|20|25|42|-0.4142135623730951|10|45|20|20|10|15|20|20|42|-0.4142135623730951|10|10|20|25" },
        { "a filled rect is a hatch of eight edges whose arcs have radius 0",
          [](auto& out, int& h) { return ZwriteDXFFilledRect(out, h, 30, 20, 0x808080, 5, 100); },
          hatchHead(7, "420|8421504|", 8)
              + "|72|2|10|5|20|100|40|0|50|180|51|270|73|0|72|1|10|5|20|100|11|35|21|100"
                "|72|2|10|35|20|100|40|0|50|270|51|360|73|0|72|1|10|35|20|100|11|35|21|80"
                "|72|2|10|35|20|80|40|0|50|360|51|450|73|0|72|1|10|35|20|80|11|5|21|80"
                "|72|2|10|5|20|80|40|0|50|90|51|180|73|0|72|1|10|5|20|80|11|5|21|100"
              + plainHatchTail },
        { "the arcs of a rounded hatch run from 180 to 450",
          [](auto& out, int& h) { return ZwriteDXFRoundRectHatch(out, h, 0, 100, 50, 40, 5, plain); },
          hatchHead(7, "", 8)
              + "|72|2|10|5|20|95|40|5|50|180|51|270|73|0|72|1|10|5|20|100|11|45|21|100"
                "|72|2|10|45|20|95|40|5|50|270|51|360|73|0|72|1|10|50|20|95|11|50|21|65"
                "|72|2|10|45|20|65|40|5|50|360|51|450|73|0|72|1|10|45|20|60|11|5|21|60"
                "|72|2|10|5|20|65|40|5|50|90|51|180|73|0|72|1|10|0|20|65|11|0|21|95"
              + plainHatchTail },
        { "a triangle pointing right has its apex half way down an odd height",
          [](auto& out, int& h) { return ZwriteDXFTriangleHatch(out, h, 13, 7, false, 0xFF0000, 10, 100); },
          hatchHead(7, "420|16711680|", 3)
              + "|72|1|10|10|20|100|11|23|21|96.5|72|1|10|23|20|96.5|11|10|21|93|72|1|10|10|20|93|11|10|21|100"
              + plainHatchTail },
        { "a triangle pointing left starts at its apex",
          [](auto& out, int& h) { return ZwriteDXFTriangleHatch(out, h, 4, 6, true, plain, 0, 50); },
          hatchHead(7, "", 3) + "|72|1|10|0|20|47|11|4|21|44|72|1|10|4|20|44|11|4|21|50|72|1|10|4|20|50|11|0|21|47"
              + plainHatchTail },
        { "a wide ellipse lays its major axis across",
          [](auto& out, int& h) { return ZwriteDXFEllipse(out, h, 40, 20, 0x0000FF, 10, 100); },
          "0|ELLIPSE|5|7|100|AcDbEntity|420|255|100|AcDbEllipse|10|30|20|90|11|20|21|0.0|40|0.5|41|0|42|6.28319" },
        { "a circle takes the upright branch with ratio 1",
          [](auto& out, int& h) { return ZwriteDXFEllipse(out, h, 20, 20, plain, 0, 50); },
          "0|ELLIPSE|5|7|100|AcDbEntity|100|AcDbEllipse|10|10|20|40|11|0.0|21|10|40|1|41|0|42|6.28319" },
        { "a tall ellipse's ratio is width over height",
          [](auto& out, int& h) { return ZwriteDXFEllipse(out, h, 10, 30, plain, 0, 0); },
          "0|ELLIPSE|5|7|100|AcDbEntity|100|AcDbEllipse|10|5|20|-15|11|0.0|21|15|40|0.333333|41|0|42|6.28319" },
        { "a circle's hatch names its ellipse as the boundary's source",
          [](auto& out, int& h) { return ZwriteDXFEllipseHatch(out, h, 21, 30, 30, 0x00FF00, 10, 100); },
          hatchHead(7, "420|65280|", 1)
              + "|72|3|10|25|20|85|11|0.0|21|15|40|1|50|0.0|51|360|73|1|97|1|330|21|75|1|76|1|98|1|10|0.0|20|0.0"
                "|450|0|451|0|460|0.0|461|0.0|452|0|462|1.0|453|2|463|0.0|463|1.0|470|LINEAR" },
        { "a picture wider than its box is shrunk to the box and hangs from its top",
          [&](auto& out, int& h) { return ZwriteDXFImage(out, h, 40, wide.entry, 10, 100); },
          "0|IMAGE|5|7|100|AcDbEntity|100|AcDbRasterImage|10|10|20|80|11|0.2|21|0.0|31|0.0|12|0.0|22|0.2|32|0.0"
          "|13|200|23|100|340|6|70|3|71|1|14|0|24|0|14|200|24|100" },
        { "a picture narrower than its box keeps its size and is centred",
          [&](auto& out, int& h) { return ZwriteDXFImage(out, h, 40, small.entry, 10, 100); },
          "0|IMAGE|5|7|100|AcDbEntity|100|AcDbRasterImage|10|20|20|90|11|1|21|0.0|31|0.0|12|0.0|22|1|32|0.0"
          "|13|20|23|10|340|6|70|3|71|1|14|0|24|0|14|20|24|10" },
        { "an image definition carries its entry's handle and takes none",
          [&](auto& out, int&) { return ZwriteDXFImageDef(out, 200, 100, wide.entry, ".\\plan_images\\logo.png"); },
          "0|IMAGEDEF|5|6|100|AcDbRasterImageDef|1|.\\plan_images\\logo.png|10|200|20|100|280|1", 0 },
        { "a centred text anchors in the middle of its box",
          [](auto& out, int& h) { return ZwriteDXFMText(out, h, "AB", 50, 15, 7.5f, 5, plain, 10, 100); },
          "0|MTEXT|5|7|100|AcDbEntity|100|AcDbMText|10|35|20|93|40|7.5|41|50|71|5|72|1|1|\\U+0041\\U+0042|73|1|44|1."
          "0" },
        { "a right-aligned text anchors at the box's right edge",
          [](auto& out, int& h) { return ZwriteDXFMText(out, h, "A", 51, 10, 8.0f, 6, plain, 10, 100); },
          "0|MTEXT|5|7|100|AcDbEntity|100|AcDbMText|10|61|20|95|40|8|41|51|71|6|72|1|1|\\U+0041|73|1|44|1.0" },
        { "a text of an unknown attachment anchors at x, as a left-aligned one",
          [](auto& out, int& h) { return ZwriteDXFMText(out, h, "A", 50, 15, 8.0f, 9, plain, 10, 100); },
          "0|MTEXT|5|7|100|AcDbEntity|100|AcDbMText|10|10|20|93|40|8|41|50|71|9|72|1|1|\\U+0041|73|1|44|1.0" },
    };

    for (const auto& c : cases)
    {
        juce::MemoryOutputStream out;
        int handle = 7;
        EXPECT_TRUE(c.write(out, handle)) << c.what;
        EXPECT_EQ(linesOf(out), c.expected) << c.what;
        EXPECT_EQ(handle, 7 + c.handlesTaken) << c.what;
    }
}

TEST(ZDXFShapeWriters, shapesWithoutAreaAndUnreadablePicturesWriteNothing)
{
    const juce::MemoryBlock notAPicture("not a picture", 13);
    ZDXFImageEntry missing, unreadable;
    missing.resourceName = "NoSuchPicture_png";
    unreadable.resourceName = "broken";
    unreadable.data = &notAPicture;
    const PictureOfSize picture(20, 10);

    struct Case
    {
        const char* what;
        std::function<bool(juce::OutputStream&, int&)> write;
        const char* logged = nullptr; // the picture the log names
    };
    const Case cases[] = {
        { "an ellipse of width 0", [](auto& out, int& h) { return ZwriteDXFEllipse(out, h, 0, 20, 0xFF0000, 0, 0); } },
        { "an ellipse of negative height",
          [](auto& out, int& h) { return ZwriteDXFEllipse(out, h, 20, -3, 0xFF0000, 0, 0); } },
        { "an ellipse hatch of height 0",
          [](auto& out, int& h) { return ZwriteDXFEllipseHatch(out, h, 3, 20, 0, 0xFF0000, 0, 0); } },
        { "an ellipse hatch of no size",
          [](auto& out, int& h) { return ZwriteDXFEllipseHatch(out, h, 3, 0, 0, 0xFF0000, 0, 0); } },
        { "a picture without bytes", [&](auto& out, int& h) { return ZwriteDXFImage(out, h, 13, missing, 0, 0); },
          "NoSuchPicture_png" },
        { "a picture whose bytes do not decode",
          [&](auto& out, int& h) { return ZwriteDXFImage(out, h, 13, unreadable, 0, 0); }, "broken" },
        { "a picture in a box without width",
          [&](auto& out, int& h) { return ZwriteDXFImage(out, h, 0, picture.entry, 0, 0); }, "logo" },
    };

    for (const auto& c : cases)
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING); // the capture puts the threshold back
        juce::MemoryOutputStream out;
        int handle = 7;
        EXPECT_TRUE(c.write(out, handle)) << c.what;
        EXPECT_EQ(out.getDataSize(), 0u) << c.what;
        EXPECT_EQ(handle, 7) << c.what;
        if (c.logged != nullptr)
        {
            const auto lines = log.lines();
            ASSERT_FALSE(lines.empty()) << c.what;
            EXPECT_EQ(lines.back().rfind(std::string("ZwriteDXFImage: no picture written for ") + c.logged, 0), 0u)
                << lines.back();
        }
    }
}

TEST(ZDXFShapeWriters, everyWriterReadsBackInAnOutsideReaderWithItsGeometry)
{
    ZModelTest::ScopedDXFImages images;
    const auto widePicture = ZModelTest::pngOf(200, 100), smallPicture = ZModelTest::pngOf(20, 10);
    juce::MemoryOutputStream out;
    int handle = 1000;
    ZwriteDXFPolyline(out, handle, { juce::Point<int>(0, 0), juce::Point<int>(10, -5), juce::Point<int>(20, 0) },
                      ZDXF_DEFAULT_COLOUR);
    ZwriteDXFRoundedPolyline(out, handle, 10, 50, 40, 30, 5, 0x336699);
    ZwriteDXFRoundRectHatch(out, handle, 0, 100, 50, 40, 5, ZDXF_DEFAULT_COLOUR);
    ZwriteDXFTriangleHatch(out, handle, 13, 7, false, 0xFF0000, 10, 100);
    ZwriteDXFTriangleHatch(out, handle, 4, 6, true, 0xFF0000, 0, 50);
    // As an ellipse widget does: the ELLIPSE's handle is reserved first and written after its hatch.
    int ellipseHandle = handle++;
    ZwriteDXFEllipseHatch(out, handle, ellipseHandle, 40, 20, 0x00FF00, 10, 100);
    ZwriteDXFEllipse(out, ellipseHandle, 40, 20, 0x0000FF, 10, 100);
    auto& wide = ZgetDXFExportState().ZaddImage("wide", handle);
    wide.data = &widePicture;
    ZwriteDXFImage(out, handle, 40, wide, 10, 100);
    auto& small = ZgetDXFExportState().ZaddImage("small", handle);
    small.data = &smallPicture;
    ZwriteDXFImage(out, handle, 40, small, 10, 100);
    ZwriteDXFMText(out, handle, juce::String::fromUTF8("Gain\n& M\xc3\xa4ute \xf0\x9f\x98\x80"), 51, 15, 8.0f, 6,
                   0xFFFFFF, 10, 100);
    ZwriteDXFLine(out, handle, -5, 10, 20, -3, 0xFF6060FF);

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("writers.dxf");
    const auto drawing = ZModelTest::minimalDrawingOf(out);
    ASSERT_TRUE(file.replaceWithData(drawing.getData(), drawing.getSize()));

    const char* script = R"(
import re, sys, ezdxf
from ezdxf.entities import EdgeType
doc = ezdxf.readfile(sys.argv[1])
for error in doc.audit().errors:
    print('AUDIT', error.code, error.message)
def xy(v):
    return '%g,%g' % (v[0], v[1])
for e in doc.modelspace():
    t, h = e.dxftype(), e.dxf.handle
    c = e.dxf.true_color if e.dxf.hasattr('true_color') else None
    if t == 'LWPOLYLINE':
        print(t, h, c, int(e.closed), ' '.join('%g,%g,%.4f' % (p[0], p[1], p[4]) for p in e.get_points()))
    elif t == 'HATCH':
        parts = []
        for path in e.paths:
            for edge in path.edges:
                if edge.type == EdgeType.LINE:
                    parts.append('line %s>%s' % (xy(edge.start), xy(edge.end)))
                elif edge.type == EdgeType.ARC:
                    # The reader mirrors the angles of a clockwise arc; these are the angles in the file.
                    start, end = (edge.start_angle, edge.end_angle) if edge.ccw else (360 - edge.end_angle, 360 - edge.start_angle)
                    parts.append('arc %s r%g %s %g-%g' % (xy(edge.center), edge.radius, 'ccw' if edge.ccw else 'cw', start, end))
                elif edge.type == EdgeType.ELLIPSE:
                    parts.append('ellipse %s axis %s ratio %g' % (xy(edge.center), xy(edge.major_axis), edge.ratio))
            parts.append('source [%s]' % ','.join(path.source_boundary_objects))
        print(t, h, c, 'solid' if e.dxf.solid_fill else 'pattern', '; '.join(parts))
    elif t == 'ELLIPSE':
        print(t, h, c, xy(e.dxf.center), 'axis', xy(e.dxf.major_axis), 'ratio %g' % e.dxf.ratio,
              '%g-%g' % (e.dxf.start_param, e.dxf.end_param))
    elif t == 'IMAGE':
        d = e.image_def
        print(t, h, c, xy(e.dxf.insert), 'u', xy(e.dxf.u_pixel), 'v', xy(e.dxf.v_pixel), xy(e.dxf.image_size),
              'def', d.dxf.handle, d.dxf.filename, xy(d.dxf.image_size), 'clip', ' '.join(xy(p) for p in e.boundary_path))
    elif t == 'MTEXT':
        text = re.sub(r'\\U\+([0-9A-F]{4})', lambda m: chr(int(m.group(1), 16)), e.text)
        print(t, h, c, ascii(text), '@' + xy(e.dxf.insert), 'a%d' % e.dxf.attachment_point, 'w%g' % e.dxf.width,
              'h%g' % e.dxf.char_height)
    elif t == 'LINE':
        print(t, h, c, xy(e.dxf.start) + '>' + xy(e.dxf.end))
    else:
        print(t, h)
)";
    juce::String output;
    ASSERT_EQ(ZrunProcess({ "/usr/bin/python3", "-c", script, file.getFullPathName() }, output), 0)
        << output << " (python3-ezdxf is installed by scripts/install-deps.sh)";

    const juce::StringArray expected {
        "LWPOLYLINE 1000 None 0 0,0,0.0000 10,-5,0.0000 20,0,0.0000",
        "LWPOLYLINE 1001 3368601 1 10,45,-0.4142 15,50,0.0000 45,50,-0.4142 50,45,0.0000 50,25,-0.4142 45,20,0.0000 "
        "15,20,-0.4142 10,25,0.0000",
        "HATCH 1002 None solid arc 5,95 r5 cw 180-270; line 5,100>45,100; arc 45,95 r5 cw 270-360; line 50,95>50,65; "
        "arc 45,65 r5 cw 360-450; line 45,60>5,60; arc 5,65 r5 cw 90-180; line 0,65>0,95; source []",
        "HATCH 1003 16711680 solid line 10,100>23,96.5; line 23,96.5>10,93; line 10,93>10,100; source []",
        "HATCH 1004 16711680 solid line 0,47>4,44; line 4,44>4,50; line 4,50>0,47; source []",
        "HATCH 1006 65280 solid ellipse 30,90 axis 20,0 ratio 0.5; source [1005]",
        "ELLIPSE 1005 255 30,90 axis 20,0 ratio 0.5 0-6.28319",
        "IMAGE 1008 None 10,80 u 0.2,0 v 0,0.2 200,100 def 1007 .\\drawing_images\\wide.png 200,100 clip 0,0 200,100",
        "IMAGE 1010 None 20,90 u 1,0 v 0,1 20,10 def 1009 .\\drawing_images\\small.png 20,10 clip 0,0 20,10",
        "MTEXT 1011 16777215 'Gain\\n& M\\xe4ute \\ufffd' @61,93 a6 w51 h8",
        "LINE 1012 6316287 -5,10>20,-3",
    };
    EXPECT_EQ(juce::StringArray::fromLines(output.trim()).joinIntoString("\n"), expected.joinIntoString("\n"));
}
