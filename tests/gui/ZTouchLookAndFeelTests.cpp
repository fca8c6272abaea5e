#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "gui/ZTouchLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** The touch fonts installed as on a computer that has the first look's usual fonts. */
const juce::StringArray someFonts { "Arial", "Arial Unicode MS", "Verdana" };

int countPixelsOf(const juce::Image& image, juce::uint32 argb)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt(x, y).getARGB() == argb ? 1 : 0;
    return count;
}

class ZTouchLookAndFeelTest : public ::testing::Test
{
protected:
    ZTouchLookAndFeelTest() { ZSystemSettings::Zget().ZinitDefaults(); }
    ~ZTouchLookAndFeelTest() override { ZSystemSettings::Zget().ZinitDefaults(); }
};
} // namespace

TEST_F(ZTouchLookAndFeelTest, everyColourOfBothPalettesByFrameworkId)
{
    struct Row
    {
        int id;
        juce::uint32 first, second;
    };
    constexpr juce::uint32 frameworks = 1; // marker: the first look keeps the framework's colour
    const Row rows[] = {
        { 0x1000b00, 0xFF000000, 0x50505050 }, { 0x1000c00, 0xFF000000, 0xFF000000 },
        { 0x1000f00, 0xFF000000, 0xFF000000 }, { 0x1000e00, 0xFF002D9C, 0xFFFFFFFF },
        { 0x1000a00, 0xFFFFFFFF, 0xFFFFFFFF }, { 0x1000700, 0xFF001141, 0xFF202020 },
        { 0x1000600, 0xFFFFFFFF, 0xFFFFFFFF }, { 0x1000900, frameworks, 0xFF404040 },
        { 0x1000100, 0xFF001141, 0xFF000000 }, { 0x1000103, 0xFFFFFFFF, 0xFF7B68EE },
        { 0x1000102, 0xFFFFFFFF, 0xFF7B68EE }, { 0x1000200, 0xFF000000, 0xFF000000 },
        { 0x1000205, 0xFF000000, 0xFF505050 }, { 0x1000206, 0xFF000000, 0xFF505050 },
        { 0x1000202, 0xFFFFFFFF, 0xFFFFFFFF }, { 0x1000203, 0xFF002D9C, 0xFF002D9C },
        { 0x1000201, 0xFFFFFFFF, 0xFFFFFFFF }, { 0x1000204, 0xFFFFFFFF, 0xFFFFFFFF },
        { 0x1006502, 0xFFFFFFFF, 0xFFFFFFFF }, { 0x1006501, 0xFFFFFFFF, 0xFFFFFFFF },
        { 0x1001300, 0xFF002D9C, 0xFFC0C0C0 }, { 0x1001310, 0xFF001141, 0xFFC0C0C0 },
        { 0x1000400, 0xFF0043CE, 0xFF9090FF },
    };
    ASSERT_EQ(std::size(rows), ZTouchLookAndFeel::ZgetColourTable().size());

    const juce::LookAndFeel_V3 framework;
    std::vector<std::unique_ptr<ZTouchLookAndFeel>> firstLooks;
    firstLooks.push_back(std::make_unique<ZTouchLookAndFeel>(someFonts));
    firstLooks.push_back(std::make_unique<ZTouchLargeLabelLookAndFeel>(someFonts));
    firstLooks.push_back(std::make_unique<ZTouchMediumLabelLookAndFeel>(someFonts));
    firstLooks.push_back(std::make_unique<ZTouchSmallLabelLookAndFeel>(someFonts));
    const ZTouchLookAndFeel_V2 second(someFonts);

    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String::toHexString(row.id));
        const auto first = row.first == frameworks ? framework.findColour(row.id) : juce::Colour(row.first);
        for (const auto& look : firstLooks)
            EXPECT_EQ(look->findColour(row.id), first);
        EXPECT_EQ(second.findColour(row.id), juce::Colour(row.second));
    }
}

TEST_F(ZTouchLookAndFeelTest, fixedFontHeightsOfEachLook)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<ZTouchLookAndFeel> look;
        float label, button, combo, menu;
    };
    const Case cases[] = {
        { "touch", std::make_shared<ZTouchLookAndFeel>(someFonts), 28, 28, 28, 28 },
        { "second", std::make_shared<ZTouchLookAndFeel_V2>(someFonts), 18, 20, 18, 18 },
        { "large label", std::make_shared<ZTouchLargeLabelLookAndFeel>(someFonts), 28, 28, 28, 28 },
        { "medium label", std::make_shared<ZTouchMediumLabelLookAndFeel>(someFonts), 24, 28, 28, 28 },
        { "small label", std::make_shared<ZTouchSmallLabelLookAndFeel>(someFonts), 20, 28, 28, 28 },
    };
    juce::Label label;
    juce::TextButton button;
    juce::ComboBox box;
    box.setSize(200, 40);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& look = *c.look;
        EXPECT_FLOAT_EQ(look.getLabelFont(label).getHeight(), c.label);
        EXPECT_FLOAT_EQ(look.getTextButtonFont(button, 80).getHeight(), c.button) << "whatever the button's height";
        EXPECT_FLOAT_EQ(look.getComboBoxFont(box).getHeight(), c.combo);
        EXPECT_FLOAT_EQ(look.getPopupMenuFont().getHeight(), c.menu);
        EXPECT_EQ(look.getLabelFont(label).getTypefaceName(), "Arial Unicode MS");
        EXPECT_FALSE(look.getLabelFont(label).isBold());
    }
}

TEST_F(ZTouchLookAndFeelTest, eachLanguagePicksItsFirstInstalledTouchFont)
{
    struct Case
    {
        int language;
        juce::StringArray installed;
        const char* font;
    };
    const Case cases[] = {
        { 0, { "Arial", "Arial Unicode MS" }, "Arial Unicode MS" },
        { 0, { "Arial", "Avenir" }, "Avenir" },
        { 0, { "DejaVu Sans", "Liberation Sans" }, "Liberation Sans" },
        { 1, { "KaiTi", "Droid Sans Fallback" }, "KaiTi" },
        { 2, { "Droid Sans Fallback" }, "Droid Sans Fallback" },
        { 6, { "Courier" }, "Courier" },
        { 0, { "avenir" }, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.installed.joinIntoString(", "));
        ZSystemSettings::Zget().ZsetLanguage(c.language);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_INFO);

        const ZTouchLookAndFeel look(c.installed);
        EXPECT_EQ(look.ZgetFontName(), c.font);
        if (juce::String(c.font).isEmpty())
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_EQ(log.lines(),
                      std::vector<std::string>({ "ZTouchLookAndFeel::ZTouchLookAndFeel: Pick preferred "
                                                 "font for language :"
                                                 + std::to_string(c.language) + " Font name :" + c.font }));
        juce::Label label;
        EXPECT_EQ(const_cast<ZTouchLookAndFeel&>(look).getLabelFont(label).getTypefaceName(),
                  juce::String(c.font).isEmpty() ? juce::Font::getDefaultSansSerifFontName() : juce::String(c.font));
    }
}

TEST_F(ZTouchLookAndFeelTest, aDisabledToggleButtonDrawsItsTextInGrey)
{
    constexpr juce::uint32 enabledText = 0xFFFFFFFF, disabledText = 0xFF555555;
    ZTouchLookAndFeel first(juce::StringArray {});
    ZTouchLookAndFeel_V2 second(juce::StringArray {});

    for (ZTouchLookAndFeel* look : std::initializer_list<ZTouchLookAndFeel*> { &first, &second })
    {
        juce::Component page;
        page.setSize(300, 100);
        juce::ToggleButton button("MUTE");
        button.setLookAndFeel(look);
        page.addAndMakeVisible(button);
        button.setBounds(0, 0, 200, 60);
        const auto shoot = [&button] { return button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f); };

        // Anti-aliased white edges on black may hit the grey exactly; the glyphs' inside may not.
        const auto enabled = shoot();
        EXPECT_GT(countPixelsOf(enabled, enabledText), 50);
        const int greyWhenEnabled = countPixelsOf(enabled, disabledText);

        button.setEnabled(false);
        const auto disabled = shoot();
        EXPECT_GT(countPixelsOf(disabled, disabledText), 50 + 5 * greyWhenEnabled);
        EXPECT_EQ(countPixelsOf(disabled, enabledText), 0);

        button.setEnabled(true);
        page.setEnabled(false); // only the parent
        const auto disabledByParent = shoot();
        EXPECT_GT(countPixelsOf(disabledByParent, disabledText), 50 + 5 * greyWhenEnabled);
        EXPECT_EQ(countPixelsOf(disabledByParent, enabledText), 0);

        button.setToggleState(true, juce::dontSendNotification);
        const auto on = shoot();
        EXPECT_GT(countPixelsOf(on, disabledText), 50 + 5 * greyWhenEnabled) << "also when on";
        button.setLookAndFeel(nullptr);
    }
}

TEST_F(ZTouchLookAndFeelTest, aDisabledTextFieldDrawsNoOutline)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<ZTouchLookAndFeel> look;
        juce::uint32 outline;
    };
    const Case cases[] = {
        { "touch", std::make_shared<ZTouchLookAndFeel>(juce::StringArray {}), 0xFF0043CE },
        { "second", std::make_shared<ZTouchLookAndFeel_V2>(juce::StringArray {}), 0xFF505050 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::TextEditor field;
        field.setLookAndFeel(c.look.get());
        field.setBounds(0, 0, 200, 40);
        const auto shoot = [&field] { return field.createComponentSnapshot(field.getLocalBounds(), true, 1.0f); };

        EXPECT_GT(countPixelsOf(shoot(), c.outline), 100);
        field.setEnabled(false);
        const auto disabled = shoot();
        EXPECT_EQ(countPixelsOf(disabled, c.outline), 0);
        EXPECT_GT(countPixelsOf(disabled, 0xFF000000), 200 * 40 / 2) << "the background is still filled";
        field.setLookAndFeel(nullptr);
    }
}
