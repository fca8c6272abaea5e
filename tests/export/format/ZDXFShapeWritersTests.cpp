#include "export/format/ZDXFWriters.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray linesOf(const juce::MemoryOutputStream& out)
{
    juce::StringArray lines;
    lines.addTokens(out.toString().substring(1), "\n", "");
    return lines;
}
} // namespace

TEST(ZDXFShapeWriters, realsAreWrittenAsPrintfGeneralWithSixDigits)
{
    for (const auto& [value, text] : { std::pair { 2.5f, "2.5" }, { 2.0f, "2" }, { 0.0f, "0" }, { 1234567.0f, "1.23457e+06" },
                                       { 0.00001f, "1e-05" }, { -7.25f, "-7.25" } })
    {
        juce::MemoryOutputStream out;
        ZwriteDXFReal(out, value);
        EXPECT_EQ(out.toString(), juce::String("\n") + text);
    }
}

TEST(ZDXFShapeWriters, escapedTextSpellsEveryCharacter)
{
    juce::MemoryOutputStream out;
    ZwriteDXFEscapedText(out, juce::String::fromUTF8("A\xc3\xa9"));
    EXPECT_EQ(out.toString(), "\n\\U+0041\\U+00E9");
}

TEST(ZDXFShapeWriters, aFilledRectIsAHatchOfEightEdgesWithArcsOfRadiusZero)
{
    juce::MemoryOutputStream out;
    int handle = 10;
    ZwriteDXFFilledRect(out, handle, 30, 20, 0x808080, 5, 100);
    EXPECT_EQ(handle, 11);
    const auto lines = linesOf(out);
    EXPECT_EQ(lines[lines.indexOf("93") + 1], "8");
    int arcs = 0;
    for (int i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == "40")
        {
            ++arcs;
            EXPECT_EQ(lines[i + 1], "0");
        }
    EXPECT_EQ(arcs, 4);
    EXPECT_EQ(lines[lines.indexOf("420") + 1], "8421504");
    EXPECT_EQ(lines[lines.size() - 1], "LINEAR");
}

TEST(ZDXFShapeWriters, roundedHatchArcsRunFromOneHundredEightyToFourHundredFifty)
{
    juce::MemoryOutputStream out;
    int handle = 1;
    ZwriteDXFRoundRectHatch(out, handle, 0, 100, 50, 40, 5, 0xFF000000);
    juce::StringArray starts, ends;
    const auto lines = linesOf(out);
    for (int i = 0; i + 1 < lines.size(); i += 2)
    {
        if (lines[i] == "50")
            starts.add(lines[i + 1]);
        if (lines[i] == "51")
            ends.add(lines[i + 1]);
    }
    EXPECT_EQ(starts, juce::StringArray({ "180", "270", "360", "90" }));
    EXPECT_EQ(ends, juce::StringArray({ "270", "360", "450", "180" }));
    EXPECT_EQ(lines.indexOf("420"), -1);
}

TEST(ZDXFShapeWriters, mTextAnchorsByAttachmentAndHalvesTheBox)
{
    for (const auto& [attachment, anchor] : { std::pair { 4, "10" }, { 5, "35" }, { 6, "60" } })
    {
        juce::MemoryOutputStream out;
        int handle = 1;
        ZwriteDXFMText(out, handle, "AB", 50, 15, 7.0f, attachment, 0xFF000000, 10, 100);
        const auto lines = linesOf(out);
        EXPECT_EQ(lines[lines.indexOf("10") + 1], anchor);
        EXPECT_EQ(lines[lines.indexOf("20") + 1], "93");
        EXPECT_EQ(lines[lines.indexOf("40") + 1], "7");
        EXPECT_TRUE(lines.contains("\\U+0041\\U+0042"));
        EXPECT_EQ(lines[lines.size() - 1], "1.0");
    }
}

TEST(ZDXFShapeWriters, anOpenPolylineHasNoClosingFlag)
{
    juce::MemoryOutputStream out;
    int handle = 1;
    const juce::Array<juce::Point<int>> vertices { juce::Point<int>(0, 0), juce::Point<int>(10, -5), juce::Point<int>(20, 0) };
    ZwriteDXFPolyline(out, handle, vertices, 0xFF000000);
    const auto lines = linesOf(out);
    EXPECT_EQ(lines[lines.indexOf("90") + 1], "3");
    EXPECT_EQ(lines.indexOf("70"), -1);
    EXPECT_EQ(lines.size(), 8 + 2 + 12);
}

TEST(ZDXFShapeWriters, ellipsesTakeTheLongerSideAsTheirMajorAxis)
{
    struct Case
    {
        int width, height, x, y;
        const char* expected;
    };
    // A wide box: the axis runs right to the box's edge; a circle takes the vertical branch.
    const Case cases[] = {
        { 40, 20, 10, 100,
          "0|ELLIPSE|5|7|100|AcDbEntity|420|255|100|AcDbEllipse|10|30|20|90|11|20|21|0.0|40|0.5|41|0|42|6.28319" },
        { 20, 20, 0, 50, "0|ELLIPSE|5|7|100|AcDbEntity|100|AcDbEllipse|10|10|20|40|11|0.0|21|10|40|1|41|0|42|6.28319" },
        { 10, 30, 0, 0,
          "0|ELLIPSE|5|7|100|AcDbEntity|100|AcDbEllipse|10|5|20|-15|11|0.0|21|15|40|0.333333|41|0|42|6.28319" },
    };
    for (const auto& c : cases)
    {
        juce::MemoryOutputStream out;
        int handle = 7;
        ZwriteDXFEllipse(out, handle, c.width, c.height, c.width == 40 ? 0x0000FF : ZDXF_DEFAULT_COLOUR, c.x, c.y);
        EXPECT_EQ(handle, 8);
        EXPECT_EQ(linesOf(out).joinIntoString("|"), c.expected);
    }
}

TEST(ZDXFShapeWriters, anEllipseHatchNamesItsEllipseAsItsBoundary)
{
    juce::MemoryOutputStream out;
    int handle = 21;
    ZwriteDXFEllipseHatch(out, handle, 20, 40, 20, 0x00FF00, 10, 100);
    EXPECT_EQ(handle, 22);
    EXPECT_EQ(linesOf(out).joinIntoString("|"),
              "0|HATCH|5|21|100|AcDbEntity|420|65280|100|AcDbHatch|10|0.0|20|0.0|30|0.0|210|0.0|220|0.0|230|1.0|2|SOLID"
              "|70|1|71|1|91|1|92|1|93|1|72|3|10|30|20|90|11|20|21|0.0|40|0.5|50|0.0|51|360|73|1|97|1|330|20|75|1|76|1"
              "|98|1|10|0.0|20|0.0|450|0|451|0|460|0.0|461|0.0|452|0|462|1.0|453|2|463|0.0|463|1.0|470|LINEAR");
}
