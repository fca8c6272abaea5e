#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** The lines a writer produced; every line is preceded by a line feed, so the first piece of the
    split is empty. */
juce::StringArray checkedLinesOf(const juce::MemoryOutputStream& out)
{
    auto text = out.toString();
    EXPECT_TRUE(text.startsWithChar('\n'));
    EXPECT_FALSE(text.endsWithChar('\n'));
    juce::StringArray lines;
    lines.addTokens(text.substring(1), "\n", "");
    return lines;
}
} // namespace

TEST(ZDXFWriters, lineInTheDefaultColourHasNoColourGroup)
{
    juce::MemoryOutputStream out;
    int handle = 1000;
    EXPECT_TRUE(ZwriteDXFLine(out, handle, -5, 10, 20, -3, 0xFF000000u));
    EXPECT_EQ(handle, 1001);
    EXPECT_EQ(checkedLinesOf(out),
              juce::StringArray({ "0", "LINE", "5", "1000", "100", "AcDbEntity", "100", "AcDbLine", "10", "-5", "20",
                                  "10", "11", "20", "21", "-3" }));
}

TEST(ZDXFWriters, lineColoursAreWrittenAsPositiveRGB)
{
    struct Case { juce::uint32 colour; const char* value; };
    for (const auto& c : { Case { 0x00000000u, "0" }, Case { 0xFF6060FFu, "6316287" }, Case { 0x80FFFFFFu, "16777215" },
                           Case { 0x00123456u, "1193046" } })
    {
        juce::MemoryOutputStream out;
        int handle = 7;
        ZwriteDXFLine(out, handle, 0, 0, 1, 1, c.colour);
        const auto lines = checkedLinesOf(out);
        ASSERT_EQ(lines.size(), 18);
        EXPECT_EQ(lines[6], "420");
        EXPECT_EQ(lines[7], c.value) << std::hex << c.colour;
        EXPECT_EQ(lines[9], "AcDbLine");
    }
}

TEST(ZDXFWriters, rectangleHangsBelowItsUpperEdge)
{
    juce::MemoryOutputStream out;
    int handle = 1000;
    EXPECT_TRUE(ZwriteDXFRectangle(out, handle, 0, 100, 30, 20));
    EXPECT_EQ(handle, 1001);
    EXPECT_EQ(checkedLinesOf(out),
              juce::StringArray({ "0",  "LWPOLYLINE", "5",  "1000", "100", "AcDbEntity", "100", "AcDbPolyline",
                                  "90", "4",          "70", "1",    "43",  "0.0",        "10",  "0",
                                  "20", "100",        "10", "30",   "20",  "100",        "10",  "30",
                                  "20", "80",         "10", "0",    "20",  "80" }));
}

TEST(ZDXFWriters, roundedCornersCarryABulgeAfterEveryOtherVertex)
{
    juce::MemoryOutputStream out;
    int handle = 1;
    ZwriteDXFRoundedPolyline(out, handle, 10, 50, 40, 30, 5, 0xFF000000u);
    const auto lines = checkedLinesOf(out);
    EXPECT_EQ(lines[9], "8");
    EXPECT_EQ(lines.size(), 14 + 8 * 4 + 4 * 2);
    EXPECT_EQ(lines.joinIntoString(" ").fromFirstOccurrenceOf("0.0 ", false, false),
              "10 10 20 45 42 -0.4142135623730951 10 15 20 50 10 45 20 50 42 -0.4142135623730951 10 50 20 45 "
              "10 50 20 25 42 -0.4142135623730951 10 45 20 20 10 15 20 20 42 -0.4142135623730951 10 10 20 25");
}

TEST(ZDXFExportState, imagesTakeHandlesFromTheSameCounterAsEntities)
{
    auto& state = ZgetDXFExportState();
    state.ZclearImages();
    juce::MemoryOutputStream out;
    int handle = 1000;
    ZwriteDXFLine(out, handle, 0, 0, 10, 10, 0xFF000000u);
    auto& first = state.ZaddImage("device_default_png", handle);
    auto& second = state.ZaddImage("device_default_png", handle);
    EXPECT_EQ(first.imageDefHandle, 1001);
    EXPECT_EQ(second.imageDefHandle, 1002);
    EXPECT_EQ(first.data, nullptr);
    EXPECT_EQ(handle, 1003);
    ASSERT_EQ(state.ZgetImages().size(), 2) << "the same name twice gives two entries";
    EXPECT_EQ(state.ZgetImages()[1]->resourceName, "device_default_png");
    EXPECT_EQ(&ZgetDXFExportState(), &state);
    EXPECT_EQ(state.nextX, 50);

    state.ZclearImages();
    EXPECT_TRUE(state.ZgetImages().isEmpty());
}

TEST(ZDXFWriters, entitiesOpenInAnOutsideDXFReader)
{
    juce::MemoryOutputStream out;
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n9\n$HANDSEED\n5\n22B\n0\nENDSEC\n0\nSECTION\n2\nENTITIES";
    int handle = 1000;
    ZwriteDXFLine(out, handle, -5, 10, 20, -3, 0xFF000000u);
    ZwriteDXFLine(out, handle, 0, 0, 100, 50, 0xFF6060FFu);
    ZwriteDXFRectangle(out, handle, 0, 100, 30, 20);
    ZwriteDXFRoundedPolyline(out, handle, 10, 50, 40, 30, 5, 0x00336699u);
    out << "\n0\nENDSEC\n0\nEOF\n";

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("entities.dxf");
    ASSERT_TRUE(file.replaceWithData(out.getData(), out.getDataSize()));

    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    colour = e.dxf.true_color if e.dxf.hasattr('true_color') else None
    if e.dxftype() == 'LINE':
        print('LINE', e.dxf.handle, int(e.dxf.start.x), int(e.dxf.start.y), int(e.dxf.end.x), int(e.dxf.end.y), colour)
    else:
        pts = ' '.join('%d,%d,%.4f' % (p[0], p[1], p[4]) for p in e.get_points())
        print(e.dxftype(), e.dxf.handle, int(e.closed), pts, colour)
)";
    juce::String output;
    ASSERT_EQ(ZrunProcess({ "/usr/bin/python3", "-c", script, file.getFullPathName() }, output), 0)
        << output << " (python3-ezdxf is installed by scripts/install-deps.sh)";

    // DXF readers take handles as hexadecimal: "1000" is read back as the same digits.
    const auto lines = juce::StringArray::fromLines(output.trim());
    ASSERT_EQ(lines.size(), 4) << output;
    EXPECT_EQ(lines[0], "LINE 1000 -5 10 20 -3 None");
    EXPECT_EQ(lines[1], "LINE 1001 0 0 100 50 6316287");
    EXPECT_EQ(lines[2], "LWPOLYLINE 1002 1 0,100,0.0000 30,100,0.0000 30,80,0.0000 0,80,0.0000 None");
    EXPECT_EQ(lines[3], "LWPOLYLINE 1003 1 10,45,-0.4142 15,50,0.0000 45,50,-0.4142 50,45,0.0000 50,25,-0.4142 "
                        "45,20,0.0000 15,20,-0.4142 10,25,0.0000 3368601");
}
