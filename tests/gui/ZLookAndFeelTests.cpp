#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "app/ZFontCandidates.h"
#include "app/ZSystemSettings.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace
{
using Heights = std::array<float, 6>;

Heights currentHeights()
{
    const auto& h = ZgetStandardFontHeights();
    return { h.h30, h.h18, h.h15, h.h12, h.h11, h.h10 };
}

void expectHeights(const Heights& expected)
{
    const auto actual = currentHeights();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "standard height " << i;
}

const Heights unscaled { 30, 18, 15, 12, 11, 10 };

/** Language 0 and unscaled heights before and after each test; the settings hold no look-and-feel
    and no stored fonts afterwards. */
class ZLookAndFeelTest : public ::testing::Test
{
protected:
    ZLookAndFeelTest() { reset(); }
    ~ZLookAndFeelTest() override { reset(); }

    static void reset()
    {
        auto& settings = ZSystemSettings::Zget();
        settings.ZsetApplicationFonts(nullptr);
        settings.ZinitDefaults();
        ZLookAndFeel(juce::StringArray {}).ZsetFontSizeScale(1);
    }

    /** Reads a SYSTEM_SETTINGS element with the given attributes, as start-up reads the file. */
    static void readSettings(const juce::String& attributes)
    {
        const auto element = juce::parseXML("<SYSTEM_SETTINGS " + attributes + "/>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(ZSystemSettings::Zget().ZreadSettings(*element));
    }
};
} // namespace

TEST_F(ZLookAndFeelTest, picksTheFirstInstalledCandidateOfTheLanguage)
{
    struct Case
    {
        int language;
        juce::StringArray installed;
        const char* font;
        int index;
        float scale;
        Heights heights;
    };
    const Heights atPointNine { 27, 16.2f, 13.5f, 10.8f, 9.9f, 9 };
    const Case cases[] = {
        { 0, { "Times New Roman", "Arial", "Verdana" }, "Arial", 2, 0.9f, atPointNine },
        { 0, { "Arial Unicode MS", "Arial" }, "Arial Unicode MS", 2, 0.9f, atPointNine },
        { 0, { "DejaVu Sans", "Liberation Sans" }, "Liberation Sans", 2, 0.9f, atPointNine },
        { 3, { "Times New Roman", "Courier New" }, "Courier New", 2, 0.9f, atPointNine },
        { 1, { "DejaVu Sans", "Droid Sans Fallback" }, "Droid Sans Fallback", 2, 0.9f, atPointNine },
        { 0, { "arial", "Verdana" }, "", 1, 1.0f, unscaled },
        { 0, {}, "", 1, 1.0f, unscaled },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.installed.joinIntoString(", ") + " in language " + juce::String(c.language));
        reset();
        ZSystemSettings::Zget().ZsetLanguage(c.language);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_INFO);

        const ZLookAndFeel lookAndFeel(c.installed);
        EXPECT_EQ(lookAndFeel.ZgetFontName(), c.font);
        EXPECT_EQ(lookAndFeel.ZgetFontSizeIndex(), c.index);
        EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), c.scale);
        expectHeights(c.heights);
        EXPECT_EQ(lookAndFeel.ZgetInstalledFontNames(), c.installed);

        const auto expectedLine = juce::String(c.font).isEmpty()
            ? juce::String("ZLookAndFeel::ZLookAndFeel: Preferred font not found. Use system default font")
            : "ZLookAndFeel::zpickPerferredFonts: Pick preferred font for language :" + juce::String(c.language)
                + " Font name :" + c.font;
        EXPECT_EQ(log.lines(), std::vector<std::string>({ expectedLine.toStdString() }));
    }
}

TEST_F(ZLookAndFeelTest, thePickIsAnInformationAndTheMissingFontAWarning)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    const ZLookAndFeel picked(juce::StringArray { "Arial" });
    EXPECT_TRUE(log.lines().empty());
    const ZLookAndFeel none(juce::StringArray {});
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ZLookAndFeelTest, theFontSizeIndexSetsTheScaleAndTheSixHeights)
{
    ZLookAndFeel lookAndFeel(juce::StringArray { "Arial" });

    lookAndFeel.ZsetFontSizeScale(0);
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.3f);
    expectHeights({ 39, 23.4f, 19.5f, 15.6f, 14.3f, 13 });

    // An index outside the table is kept but leaves the scale.
    lookAndFeel.ZsetFontSizeScale(7);
    EXPECT_EQ(lookAndFeel.ZgetFontSizeIndex(), 7);
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.3f);
    expectHeights({ 39, 23.4f, 19.5f, 15.6f, 14.3f, 13 });

    lookAndFeel.ZsetFontSizeScale(-1);
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.3f);

    const float samples[] = { 19.5f, 15, 13.5f, 12, 18, 16.5f };
    for (int index = 0; index < 6; ++index)
        EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetSampleFontHeight(index), samples[index]) << index;
    for (int index : { -1, 6, 1000 })
        EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetSampleFontHeight(index), 13.5f) << index;
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.3f) << "a sample changes nothing";
}

TEST_F(ZLookAndFeelTest, anExplicitFontMustBeInstalledUnderItsExactName)
{
    ZLookAndFeel lookAndFeel(juce::StringArray { "Arial", "Times New Roman" });
    lookAndFeel.ZsetFontSizeScale(0);

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    EXPECT_FALSE(lookAndFeel.ZsetDefaultFontTypeFaceName("arial"));
    EXPECT_FALSE(lookAndFeel.ZsetDefaultFontTypeFaceName(""));
    EXPECT_EQ(lookAndFeel.ZgetFontName(), "Arial");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(lookAndFeel.ZsetDefaultFontTypeFaceName("Times New Roman"));
    EXPECT_EQ(lookAndFeel.ZgetFontName(), "Times New Roman");
    EXPECT_EQ(lookAndFeel.ZgetFontSizeIndex(), 0) << "the size stays";
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.3f);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>({ "ZLookAndFeel::ZsetDefaultFontTypeFaceName: Switching font for "
                                         "language :0 Font name :Times New Roman" }));
}

TEST_F(ZLookAndFeelTest, widgetFontsFollowTheScale)
{
    ZLookAndFeel lookAndFeel(juce::StringArray {});
    juce::TextButton button;
    juce::ComboBox box;
    box.setSize(100, 25);
    juce::MenuBarComponent menuBar;
    menuBar.setSize(300, 30);

    struct Case
    {
        int index;
        int buttonHeight;
        float buttonFont;
    };
    for (const auto& c :
         { Case { 0, 40, 15 }, Case { 1, 20, 12 }, Case { 1, 24, 14.4f }, Case { 2, 11, 5.4f }, Case { 3, 100, 15 } })
    {
        lookAndFeel.ZsetFontSizeScale(c.index);
        const float scale = ZLookAndFeel::fontSizeScales[c.index];
        EXPECT_FLOAT_EQ(lookAndFeel.getTextButtonFont(button, c.buttonHeight).getHeight(), c.buttonFont)
            << c.buttonHeight << " at " << scale;
        EXPECT_FLOAT_EQ(lookAndFeel.getPopupMenuFont().getHeight(), 17 * scale);
        EXPECT_FLOAT_EQ(lookAndFeel.getComboBoxFont(box).getHeight(), 25 * 0.8f * scale);
        EXPECT_FLOAT_EQ(lookAndFeel.getMenuBarFont(menuBar, 0, "File").getHeight(), 30 * 0.7f * scale);
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(menuBar, 0, ""), 40) << "a bar lower than 40";

        const auto font = lookAndFeel.getMenuBarFont(menuBar, 0, "Settings");
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(menuBar, 0, "Settings"),
                  juce::jmax(40, (int) std::ceil(font.getStringWidthFloat("Settings")) + 30));
        EXPECT_FALSE(lookAndFeel.getPopupMenuFont().isBold());
    }
}

//==============================================================================
// Start-up: what the settings hold for the current language reaches the look-and-feel.

TEST_F(ZLookAndFeelTest, aStoredFontThatIsNotInstalledGivesWayToThePreferredOne)
{
    readSettings("LANGUAGE=\"0\" SELECTED_FONT_0=\"Comic Hand\" FONT_SIZE_0=\"1\"");
    auto& settings = ZSystemSettings::Zget();
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);

    ZApplicationLookAndFeels lookAndFeels(juce::StringArray { "Arial", "Verdana" });
    lookAndFeels.Zinstall();

    auto& lookAndFeel = lookAndFeels.ZgetLookAndFeel();
    EXPECT_EQ(lookAndFeel.ZgetFontName(), "Arial");
    EXPECT_EQ(settings.ZgetSelectedFont(), "Arial");
    EXPECT_EQ(settings.ZgetFontSize(), 1);
    EXPECT_EQ(lookAndFeel.ZgetFontSizeIndex(), 1) << "the stored size still holds";
    expectHeights(unscaled);
    EXPECT_TRUE(settings.ZisDirty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>({ "ZSystemSettings::ZsetApplicationFonts: Stored font not "
                                         "installed: \"Comic Hand\"" }));
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &lookAndFeel);
}

TEST_F(ZLookAndFeelTest, aStoredFontAndSizeAreApplied)
{
    readSettings("LANGUAGE=\"0\" SELECTED_FONT_0=\"Verdana\" FONT_SIZE_0=\"0\"");
    auto& settings = ZSystemSettings::Zget();
    const void* installed = nullptr;
    {
        ZApplicationLookAndFeels lookAndFeels(juce::StringArray { "Arial", "Verdana" });
        installed = &lookAndFeels.ZgetLookAndFeel();
        lookAndFeels.Zinstall();

        EXPECT_EQ(lookAndFeels.ZgetLookAndFeel().ZgetFontName(), "Verdana");
        EXPECT_EQ(lookAndFeels.ZgetLookAndFeel().ZgetFontSizeIndex(), 0);
        expectHeights({ 39, 23.4f, 19.5f, 15.6f, 14.3f, 13 });
        EXPECT_FALSE(settings.ZisDirty()) << "nothing new to store";
    }
    EXPECT_NE(&juce::LookAndFeel::getDefaultLookAndFeel(), installed) << "no window draws with a deleted one";
    expectHeights(unscaled);
}

TEST_F(ZLookAndFeelTest, withoutAStoredFontThePreferredOneAndItsSizeAreStored)
{
    readSettings("LANGUAGE=\"3\"");
    auto& settings = ZSystemSettings::Zget();
    ZApplicationLookAndFeels lookAndFeels(juce::StringArray { "Times New Roman", "Courier New" });
    lookAndFeels.Zinstall();

    EXPECT_EQ(settings.ZgetSelectedFontOf(3), "Courier New");
    EXPECT_EQ(settings.ZgetFontSizeOf(3), 2);
    EXPECT_TRUE(settings.ZisDirty());
    expectHeights({ 27, 16.2f, 13.5f, 10.8f, 9.9f, 9 });
}

TEST_F(ZLookAndFeelTest, fontSettingsReachTheLookAndFeelAndMarkTheSettings)
{
    auto& settings = ZSystemSettings::Zget();
    ZApplicationLookAndFeels lookAndFeels(juce::StringArray { "Arial", "Times New Roman" });
    lookAndFeels.Zinstall();
    auto& lookAndFeel = lookAndFeels.ZgetLookAndFeel();
    ASSERT_EQ(settings.ZgetSelectedFont(), "Arial");

    struct Step
    {
        std::function<bool()> change;
        bool stored;
        const char* font;
        int index;
        float scale;
    };
    const Step steps[] = {
        { [&] { return settings.ZsetSelectedFontOf(0, "Times New Roman"); }, true, "Times New Roman", 2, 0.9f },
        { [&] { return settings.ZsetFontSizeOf(0, 4); }, true, "Times New Roman", 4, 1.2f },
        // Neither an unchanged value nor an empty name nor another language's font touches anything.
        { [&] { return settings.ZsetSelectedFontOf(0, "Times New Roman"); }, false, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZsetSelectedFontOf(0, ""); }, false, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZsetFontSizeOf(0, 4); }, false, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZsetFontSizeOf(0, 6); }, false, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZsetSelectedFontOf(3, "Arial"); }, true, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZsetFontSizeOf(3, 0); }, true, "Times New Roman", 4, 1.2f },
        // A font this computer lacks is neither used nor stored.
        { [&] { return settings.ZsetSelectedFontOf(0, "times new roman"); }, false, "Times New Roman", 4, 1.2f },
        { [&] { return settings.ZusePreferredFont(); }, true, "Arial", 2, 0.9f },
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE("step " + juce::String((int) i));
        const auto& step = steps[i];
        {
            // Clears the dirty flag without a file.
            juce::MemoryOutputStream out;
            ASSERT_TRUE(settings.ZwriteSettings(out));
            const auto again = juce::parseXML("<SYSTEM_SETTINGS " + out.toString() + "/>");
            ASSERT_NE(again, nullptr);
            ASSERT_TRUE(settings.ZreadSettings(*again));
        }
        EXPECT_EQ(step.change(), step.stored);
        EXPECT_EQ(settings.ZisDirty(), step.stored);
        EXPECT_EQ(lookAndFeel.ZgetFontName(), step.font);
        EXPECT_EQ(settings.ZgetSelectedFont(), step.font);
        EXPECT_EQ(lookAndFeel.ZgetFontSizeIndex(), step.index);
        EXPECT_EQ(settings.ZgetFontSize(), step.index);
        EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), step.scale);
    }
    EXPECT_EQ(settings.ZgetSelectedFontOf(3), "Arial");
    EXPECT_EQ(settings.ZgetFontSizeOf(3), 0);
}

TEST_F(ZLookAndFeelTest, withoutALookAndFeelTheFontSettingsOnlyStore)
{
    auto& settings = ZSystemSettings::Zget();
    EXPECT_TRUE(settings.ZsetSelectedFontOf(0, "Any Font Name"));
    EXPECT_TRUE(settings.ZsetFontSizeOf(0, 0));
    EXPECT_TRUE(settings.ZisDirty());
    EXPECT_EQ(settings.ZgetSelectedFont(), "Any Font Name");
    EXPECT_EQ(settings.ZgetFontSize(), 0);
    EXPECT_FALSE(settings.ZusePreferredFont());
    expectHeights(unscaled);
}

//==============================================================================
// On this computer's fonts (those the setup script installs).

TEST_F(ZLookAndFeelTest, onTheInstalledFontsEnglishPicksALinuxFont)
{
    const ZLookAndFeel lookAndFeel;
    const auto candidates = ZgetFontCandidates(ZFontTable::lookAndFeel, 0);
    ASSERT_GE(candidates.size(), 4u);
    juce::StringArray linuxFonts;
    for (size_t i = 3; i < candidates.size(); ++i)
        linuxFonts.add(candidates[i]);
    EXPECT_TRUE(linuxFonts.contains(lookAndFeel.ZgetFontName())) << lookAndFeel.ZgetFontName();
    EXPECT_TRUE(lookAndFeel.ZgetInstalledFontNames().contains(lookAndFeel.ZgetFontName()));
}

namespace
{
/** A white label of black text in the default font at height 30, as drawn. */
juce::Image renderLabel(const juce::String& text)
{
    juce::Label label("Startup", text);
    label.setFont(juce::Font(30.0f)); // no typeface name: the default look-and-feel's one
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::backgroundColourId, juce::Colours::white);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setBounds(0, 0, 400, 200);
    return label.createComponentSnapshot(label.getLocalBounds(), true, 1.0f);
}

/** The dark pixels of a picture: their count and the width of the columns they span. */
std::pair<int, int> inkOf(const juce::Image& image)
{
    int count = 0, left = image.getWidth(), right = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getBrightness() < 0.5f)
            {
                ++count;
                left = juce::jmin(left, x);
                right = juce::jmax(right, x);
            }
    return { count, right - left + 1 };
}
} // namespace

TEST_F(ZLookAndFeelTest, aChineseLabelDrawsItsGlyphsInThePickedFont)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";

    ZSystemSettings::Zget().ZsetLanguage(ZTEXT_SIMPLIFIED_CHINESE);
    const auto text = ZgetMessageText(20);
    const auto firstLine = text.upToFirstOccurrenceOf("\n", false, false);
    ASSERT_TRUE(firstLine.containsChar(0x542f));

    // Drawn once before, as the framework's own typeface draws it: empty boxes.
    const auto [inkWithout, widthWithout] = inkOf(renderLabel(firstLine));
    renderLabel(text);

    ZApplicationLookAndFeels lookAndFeels;
    lookAndFeels.Zinstall();
    ASSERT_EQ(lookAndFeels.ZgetLookAndFeel().ZgetFontName(), "AR PL SungtiL GB");

    // Fonts that name no typeface now get the picked one, which has an outline for every character.
    const juce::Font font(30.0f);
    const auto typeface = font.getTypefacePtr();
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "AR PL SungtiL GB");
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions(firstLine, glyphs, offsets);
    ASSERT_EQ(glyphs.size(), firstLine.length());
    for (int i = 0; i < glyphs.size(); ++i)
    {
        juce::Path outline;
        EXPECT_TRUE(typeface->getOutlineForGlyph(glyphs[i], outline) && ! outline.isEmpty()) << "character " << i;
    }

    // The texts drawn before are laid out again in the new typeface, not squeezed onto the old
    // one's box widths.
    const auto image = renderLabel(firstLine);
    const auto [ink, width] = inkOf(image);
    const auto expectedWidth = font.getStringWidthFloat(firstLine);
    EXPECT_GT(ink, 2 * inkWithout) << ink << " against " << inkWithout;
    EXPECT_GT((float) width, 0.85f * expectedWidth) << "glyphs overlap";
    EXPECT_LT((float) width, 1.05f * expectedWidth);
    std::cout << "the Chinese label: " << ink << " dark pixels over " << width << " columns in the picked font, "
              << inkWithout << " over " << widthWithout << " in the framework's\n";

    const auto [twoLineInk, twoLineWidth] = inkOf(renderLabel(text));
    EXPECT_GT((float) twoLineWidth, 0.85f * expectedWidth);
    ZsetTextLanguage(ZTEXT_ENGLISH);

    if (const auto shot = juce::SystemStats::getEnvironmentVariable("ZANVOR_LOOKANDFEEL_SCREENSHOT", {});
        shot.isNotEmpty())
    {
        juce::File file(shot);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(renderLabel(text), out);
    }
}

TEST_F(ZLookAndFeelTest, aFontChosenWhileInstalledLaysOutTextsDrawnBefore)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";

    ZApplicationLookAndFeels lookAndFeels;
    lookAndFeels.Zinstall();
    auto& lookAndFeel = lookAndFeels.ZgetLookAndFeel();
    ASSERT_EQ(lookAndFeel.ZgetFontName(), "Liberation Sans");
    const juce::String text = "Installer settings";
    const auto narrow = juce::Font(30.0f).getStringWidthFloat(text);
    EXPECT_NEAR((float) inkOf(renderLabel(text)).second, narrow, 0.06f * narrow);

    ASSERT_TRUE(ZSystemSettings::Zget().ZsetSelectedFontOf(0, "DejaVu Sans"));
    EXPECT_EQ(lookAndFeel.ZgetFontName(), "DejaVu Sans");
    const auto wide = juce::Font(30.0f).getStringWidthFloat(text);
    ASSERT_GT(wide, 1.1f * narrow) << "the two fonts must differ in width to tell them apart";
    EXPECT_NEAR((float) inkOf(renderLabel(text)).second, wide, 0.06f * wide);
}
