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
