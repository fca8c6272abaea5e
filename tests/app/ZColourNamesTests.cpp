#include "app/ZColourNames.h"
#include "ZGlyphSupport.h"
#include "ZTestSupport.h"
#include "app/ZFontCandidates.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

TEST(ZColourNames, everyNamedColourHasItsCSSValue)
{
    // The CSS colour keywords as an outside list sees them, one "name #rrggbb" per line.
    juce::String output;
    ASSERT_EQ(ZrunProcess({ "/usr/bin/python3", "-c",
                            "import webcolors\n"
                            "for name, value in webcolors.CSS3_NAMES_TO_HEX.items(): print(name, value)\n" },
                          output),
              0)
        << output << " (python3-webcolors is installed by scripts/install-deps.sh)";
    juce::StringPairArray css;
    for (const auto& line : juce::StringArray::fromLines(output.trim()))
        css.set(line.upToFirstOccurrenceOf(" ", false, false), line.fromFirstOccurrenceOf("#", false, false));
    ASSERT_GT(css.size(), 140);

    for (int row = 2; row < ZNUM_COLOUR_NAMES; ++row)
    {
        const juce::String name = ZgetColourName(row);
        const auto key = name.toLowerCase();
        ASSERT_TRUE(css.containsKey(key)) << name;
        EXPECT_EQ(ZgetColourValue(row), 0xFF000000u | (juce::uint32) css[key].getHexValue32()) << name;
        EXPECT_FALSE(name.containsIgnoreCase("gray")) << name;
    }
    EXPECT_STREQ(ZgetColourName(0), "DEFAULT");
    EXPECT_STREQ(ZgetColourName(1), "TransparentBlack");
}

TEST(ZColourNames, rowsFollowTheAlphabetOfTheGraySpelling)
{
    for (int row = 3; row < ZNUM_COLOUR_NAMES; ++row)
    {
        const auto previous = juce::String(ZgetColourName(row - 1)).replace("Grey", "Gray").toLowerCase();
        const auto current = juce::String(ZgetColourName(row)).replace("Grey", "Gray").toLowerCase();
        EXPECT_LT(previous.compare(current), 0) << previous << " / " << current;
    }
}

TEST(ZColourNames, lookupIgnoresCaseAndFallsBackToWhite)
{
    for (const char* name : { "AliceBlue", "aliceblue", "ALICEBLUE", "aLiCeBlUe" })
        EXPECT_EQ(ZgetColourFromName(name), 0xFFF0F8FFu) << name;

    for (const char* name : { "Gray", "rebeccapurple", "GhostWhite", "", "DEFAULT", "TransparentBlack", "Blue " })
        EXPECT_EQ(ZgetColourFromName(name), 0xFFFFFFFFu) << name;

    EXPECT_EQ(ZgetColourFromName("Cyan"), 0xFF00FFFFu);
    EXPECT_EQ(ZgetColourFromName("Aqua"), 0xFF00FFFFu);
    EXPECT_EQ(ZgetColourFromName("Magenta"), 0xFFFF00FFu);
    EXPECT_EQ(ZgetColourFromName("Fuchsia"), 0xFFFF00FFu);
    EXPECT_EQ(ZgetColourFromName("Grey"), 0xFF808080u);
    EXPECT_EQ(ZgetColourValue(140), 0xFFFFFFFFu);
    EXPECT_STREQ(ZgetColourName(-1), "");
}

//==============================================================================
TEST(ZFontCandidates, windowsNamesComeFirstAndAreTriedInOrder)
{
    const auto german = ZgetFontCandidates(ZFontTable::lookAndFeel, 3);
    ASSERT_GE(german.size(), 3u);
    EXPECT_STREQ(german[0], "Arial");
    EXPECT_STREQ(german[1], "Courier New");
    EXPECT_STREQ(german[2], "Times New Roman");

    EXPECT_EQ(ZpickPreferredFont(ZFontTable::lookAndFeel, 3, { "Times New Roman", "Verdana" }), "Times New Roman");
    EXPECT_EQ(ZpickPreferredFont(ZFontTable::lookAndFeel, 3, { "Times New Roman", "Arial" }), "Arial");
    EXPECT_EQ(ZpickPreferredFont(ZFontTable::touchPanel, 0, { "Arial", "Arial Unicode MS" }), "Arial Unicode MS");
    EXPECT_EQ(ZpickPreferredFont(ZFontTable::touchPanel, 0, { "Avenir", "Arial Unicode MS" }), "Avenir");
    EXPECT_EQ(ZpickPreferredFont(ZFontTable::lookAndFeel, 3, { "arial" }), "") << "names compare case-sensitively";
    EXPECT_EQ(ZpickPreferredFont(ZFontTable::lookAndFeel, 7, { "Arial" }), "");
    EXPECT_TRUE(ZgetFontCandidates(ZFontTable::touchPanel, -1).empty());
}

TEST(ZFontCandidates, everyLanguageFindsAnInstalledFontOnThisSystem)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    for (auto table : { ZFontTable::lookAndFeel, ZFontTable::touchPanel })
        for (int language = 0; language < 7; ++language)
            EXPECT_TRUE(ZpickPreferredFont(table, language, installed).isNotEmpty())
                << "language " << language << " (the Linux fonts come from scripts/install-deps.sh)";

    // A Chinese screen mixes its own script with Latin names, numbers and units, so the picked
    // typeface must have outlines for both; a CJK-only fallback font draws the Latin as boxes.
    struct Row
    {
        int language;
        const wchar_t* text;
    };
    for (const auto& row :
         { Row { 1, L"\u542f\u52a8 DSP 48kHz -12.5dB" }, Row { 2, L"\u555f\u52d5 DSP 48kHz -12.5dB" } })
        for (auto table : { ZFontTable::lookAndFeel, ZFontTable::touchPanel })
        {
            const auto name = ZpickPreferredFont(table, row.language, installed);
            SCOPED_TRACE("language " + juce::String(row.language) + ", " + name);
            const auto typeface = juce::Font(name, 20.0f, juce::Font::plain).getTypefacePtr();
            ASSERT_NE(typeface, nullptr);
            ASSERT_EQ(typeface->getName(), name);
            const juce::String text(row.text);
            EXPECT_EQ(ZfindCharactersWithoutGlyph(*typeface, text), "") << "no glyph for these";
        }
}
