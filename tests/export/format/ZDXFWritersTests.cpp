#include "ZTestSupport.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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

TEST(ZDXFWriters, realsAreWrittenAsPythonsGeneralFormOfTheSameFloatUnderADecimalCommaLocale)
{
    const float values[] = { 2.5f,           2.0f,
                             0.0f,           -0.0f,
                             1234567.0f,     0.0001f,
                             0.00001f,       -0.4f,
                             0.2f,           96.5f,
                             6.2831855f,     0.333333343f,
                             100000.0f,      999999.5f,
                             1000000.0f,     123456.5f,
                             9.9999945e-05f, 1e30f,
                             -FLT_MAX,       1e-30f,
                             FLT_MIN,        std::numeric_limits<float>::denorm_min() };

    juce::String script = "import struct\nfor bits in [";
    for (const auto value : values)
    {
        juce::uint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        script << "0x" << juce::String::toHexString((juce::int64) bits) << ", ";
    }
    script << "]:\n    print('%g' % struct.unpack('<f', struct.pack('<I', bits))[0])\n";
    juce::uint32 exitCode = 1;
    const auto expected = juce::StringArray::fromLines(ZrunPython(script, exitCode));
    ASSERT_EQ(exitCode, 0u) << expected.joinIntoString("\n");
    ASSERT_EQ(expected.size(), (int) std::size(values)) << expected.joinIntoString("\n");

    const ZScopedCommaLocale comma;
    ASSERT_TRUE(comma.ZisActive()) << comma.ZgetOutput();
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 2.5);
    ASSERT_STREQ(probe, "2,5") << "the process must write a decimal comma for this test to mean anything";

    for (size_t i = 0; i < std::size(values); ++i)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE(ZwriteDXFReal(out, values[i]));
        EXPECT_EQ(out.toString(), "\n" + expected[(int) i]) << values[i];
    }
}

TEST(ZDXFWriters, realsThatAreNotFiniteAreWrittenAsZero)
{
    for (const auto value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() })
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE(ZwriteDXFReal(out, value));
        EXPECT_EQ(out.toString(), "\n0") << value;
    }
}

TEST(ZDXFWriters, textsReachTheFileAsASCIIOnALineOfTheirOwn)
{
    const auto grinning = juce::String::fromUTF8("\xf0\x9f\x98\x80");
    struct Case
    {
        bool escaped;
        juce::String text;
        const char* written;
    };
    const Case cases[] = {
        { false, "AcDbEntity", "AcDbEntity" },
        { false, ".\\plan_images\\logo.png", ".\\plan_images\\logo.png" },
        { false, "a\r\nb\rc\n", "abc" },
        { false, juce::String::fromUTF8("M\xc3\xa4ute \xe4\xb8\xad.png"), "M\\U+00E4ute \\U+4E2D.png" },
        { false, grinning, "\\U+FFFD" },
        { false, {}, "" },
        { true, "AB", "\\U+0041\\U+0042" },
        { true, grinning + "a", "\\U+FFFD\\U+0061" },
        { true, juce::String::fromUTF8("\xc3\xa9\n"), "\\U+00E9\\U+000A" },
    };
    for (const auto& c : cases)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE(c.escaped ? ZwriteDXFEscapedText(out, c.text) : ZwriteDXFText(out, c.text));
        EXPECT_EQ(out.toString(), juce::String("\n") + c.written) << c.text;
    }
}

TEST(ZDXFWriters, handlesRiseByOneAndAPictureIsRegisteredJustBelowItsImage)
{
    ZModelTest::ScopedDXFImages images;
    const auto picture = ZModelTest::pngOf(20, 10);
    juce::MemoryOutputStream out;
    int handle = 1000;
    ZwriteDXFLine(out, handle, 0, 0, 10, 10, ZDXF_DEFAULT_COLOUR);
    ZwriteDXFRoundedPolyline(out, handle, 0, 50, 40, 30, 5, ZDXF_DEFAULT_COLOUR);
    ZwriteDXFFilledRect(out, handle, 30, 20, 0x808080, 5, 100);
    auto& entry = ZgetDXFExportState().ZaddImage("logo", handle);
    entry.data = &picture;
    ZwriteDXFImage(out, handle, 40, entry, 10, 100);
    ZwriteDXFImageDef(out, 20, 10, entry, "logo.png");
    ZwriteDXFMText(out, handle, "A", 50, 15, 8.0f, 4, ZDXF_DEFAULT_COLOUR, 10, 100);
    EXPECT_EQ(handle, 1006) << "the image definition takes no handle of its own";

    juce::StringArray handles;
    const auto lines = checkedLinesOf(out);
    for (int i = 0; i + 3 < lines.size(); i += 2)
        if (lines[i] == "0")
            handles.add(lines[i + 1] + " " + lines[i + 3]);
    EXPECT_EQ(handles.joinIntoString(", "),
              "LINE 1000, LWPOLYLINE 1001, HATCH 1002, IMAGE 1004, IMAGEDEF 1003, MTEXT 1005");
}

TEST(ZDXFWriters, randomDrawingsAreAlwaysPairsOfASCIILines)
{
    const auto seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto anyFloat = [&]
    {
        const auto bits = (juce::uint32) random();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    const juce::juce_wchar characters[] = { 'A',  'z',  '0',    ' ',    '\\',    '\n',
                                            '\r', 0xE4, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF };
    auto anyText = [&]
    {
        juce::String text;
        for (int i = number(0, 12); i > 0; --i)
            text += juce::String::charToString(characters[number(0, (int) std::size(characters) - 1)]);
        return text;
    };
    const juce::MemoryBlock pictures[] = { ZModelTest::pngOf(200, 100), ZModelTest::pngOf(3, 7),
                                           juce::MemoryBlock("not a picture", 13) };

    juce::MemoryOutputStream out;
    int handle = 1000;
    for (int round = 0; round < 400; ++round)
    {
        const int x = number(-100000, 100000), y = number(-100000, 100000);
        const int w = number(-50, 2000), h = number(-50, 2000);
        const auto radius = (juce::uint16) number(0, 65535);
        const auto colour = (juce::uint32) random();
        ZDXFImageEntry entry;
        entry.resourceName = anyText();
        entry.imageDefHandle = number(0, 1 << 30);
        entry.data = &pictures[number(0, 2)];
        juce::Array<juce::Point<int>> vertices;
        for (int i = number(0, 5); i > 0; --i)
            vertices.add({ number(-100000, 100000), number(-100000, 100000) });

        switch (number(0, 12))
        {
            case 0:
                ZwriteDXFLine(out, handle, x, y, w, h, colour);
                break;
            case 1:
                ZwriteDXFPolyline(out, handle, vertices, colour);
                break;
            case 2:
                ZwriteDXFRoundedPolyline(out, handle, x, y, w, h, radius, colour);
                break;
            case 3:
                ZwriteDXFRoundRectHatch(out, handle, x, y, w, h, radius, colour);
                break;
            case 4:
                ZwriteDXFFilledRect(out, handle, w, h, colour, x, y);
                break;
            case 5:
                ZwriteDXFTriangleHatch(out, handle, w, h, number(0, 1) == 1, colour, x, y);
                break;
            case 6:
                ZwriteDXFEllipseHatch(out, handle, number(0, 1 << 30), w, h, colour, x, y);
                break;
            case 7:
                ZwriteDXFEllipse(out, handle, w, h, colour, x, y);
                break;
            case 8:
                ZwriteDXFImage(out, handle, w, entry, x, y);
                break;
            case 9:
                ZwriteDXFImageDef(out, w, h, entry, anyText());
                break;
            case 10:
                ZwriteDXFMText(out, handle, anyText(), w, h, anyFloat(), number(3, 7), colour, x, y);
                break;
            case 11:
                ZwriteDXFRectangle(out, handle, x, y, w, h);
                break;
            default:
                ZwriteDXFInteger(out, 999);
                ZwriteDXFText(out, anyText());
                ZwriteDXFInteger(out, 40);
                ZwriteDXFReal(out, anyFloat());
                break;
        }
    }

    const auto* bytes = static_cast<const char*>(out.getData());
    const auto size = out.getDataSize();
    ASSERT_GT(size, 0u);
    EXPECT_EQ(std::count_if(bytes, bytes + size, [](char c) { return (unsigned char) c >= 0x80 || c == '\r'; }), 0);
    const auto lines = checkedLinesOf(out);
    ASSERT_EQ(lines.size() % 2, 0);
    for (int i = 0; i < lines.size(); i += 2)
        ASSERT_TRUE(lines[i].isNotEmpty() && lines[i].containsOnly("0123456789"))
            << "line " << i << " should be a group code: " << lines[i] << " (value " << lines[i + 1] << ")";
}
