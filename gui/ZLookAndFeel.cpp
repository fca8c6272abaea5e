#include "gui/ZLookAndFeel.h"

#include "app/ZFontCandidates.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"

#include <cmath>
#include <iterator>

namespace
{
struct FontScaleState
{
    float scale = 1.0f;
    ZStandardFontHeights heights;
};

FontScaleState& fontScaleState() noexcept
{
    static FontScaleState state;
    return state;
}

bool isFontSizeIndex(int index) noexcept
{
    return index >= 0 && index < (int) std::size(ZLookAndFeel::fontSizeScales);
}
} // namespace

const ZStandardFontHeights& ZgetStandardFontHeights() noexcept
{
    return fontScaleState().heights;
}

//==============================================================================
ZLookAndFeel::ZLookAndFeel() : ZLookAndFeel(ZreadInstalledFontNames()) {}

ZLookAndFeel::ZLookAndFeel(juce::StringArray installedNames) : installedFontNames(std::move(installedNames))
{
    if (! zpickPerferredFonts())
        ZwriteLog(ZLOG_WARNING, "ZLookAndFeel::ZLookAndFeel: Preferred font not found. Use system default font");
}

juce::StringArray ZLookAndFeel::ZreadInstalledFontNames()
{
    return juce::Font::findAllTypefaceNames();
}

bool ZLookAndFeel::zpickPerferredFonts()
{
    const int language = ZSystemSettings::Zget().ZgetLanguage();
    const auto picked = ZpickPreferredFont(ZFontTable::lookAndFeel, language, installedFontNames);
    if (picked.isEmpty())
        return false;

    ZwriteLogString(ZLOG_INFO,
                    "ZLookAndFeel::zpickPerferredFonts: Pick preferred font for language :" + juce::String(language)
                        + " Font name :" + picked);
    ZsetFontSizeScale(ZPREFERRED_FONT_SIZE_CLASS);
    useTypeface(picked);
    return true;
}

bool ZLookAndFeel::ZsetDefaultFontTypeFaceName(const juce::String& name)
{
    if (! installedFontNames.contains(name, false))
        return false;

    ZwriteLogString(ZLOG_INFO,
                    "ZLookAndFeel::ZsetDefaultFontTypeFaceName: Switching font for language :"
                        + juce::String(ZSystemSettings::Zget().ZgetLanguage()) + " Font name :" + name);
    useTypeface(name);
    return true;
}

void ZLookAndFeel::useTypeface(const juce::String& name)
{
    fontName = name;
    setDefaultSansSerifTypefaceName(fontName);
    if (&getDefaultLookAndFeel() == this)
        ZforgetTextLayouts();
}

void ZLookAndFeel::ZforgetTextLayouts()
{
    // The framework keeps the last 128 layouts of each way of drawing text and has no call to drop
    // them; as many texts never drawn before push them all out.
    constexpr int keptLayouts = 128;
    juce::Image scratch(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(scratch);
    const juce::Rectangle<int> area(0, 0, 1, 1); // drawText of a whole-pixel area is the float one's
    for (int i = 0; i <= keptLayouts; ++i)
    {
        const auto text = "\x01ZLookAndFeel layout flush " + juce::String(i);
        g.drawSingleLineText(text, 0, 0);
        g.drawMultiLineText(text, 0, 0, 1);
        g.drawText(text, area.toFloat(), juce::Justification::left, false);
        g.drawFittedText(text, area, juce::Justification::left, 1);
    }
}

void ZLookAndFeel::ZsetFontSizeScale(int index)
{
    fontSizeIndex = index;

    auto& state = fontScaleState();
    if (isFontSizeIndex(index))
        state.scale = fontSizeScales[index];

    const float scale = state.scale;
    state.heights = { 30.0f * scale, 18.0f * scale, 15.0f * scale, 12.0f * scale, 11.0f * scale, 10.0f * scale };
}

float ZLookAndFeel::ZgetFontSizeScale() noexcept
{
    return fontScaleState().scale;
}

float ZLookAndFeel::ZgetSampleFontHeight(int index) noexcept
{
    return 15.0f * (isFontSizeIndex(index) ? fontSizeScales[index] : fontSizeScales[ZPREFERRED_FONT_SIZE_CLASS]);
}

//==============================================================================
juce::Font ZLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    const int scaledHeight = (int) ((float) buttonHeight * ZgetFontSizeScale());
    return juce::Font(juce::jmin(0.6f * (float) scaledHeight, 15.0f));
}

juce::Font ZLookAndFeel::getPopupMenuFont()
{
    return juce::Font(17.0f * ZgetFontSizeScale());
}

int ZLookAndFeel::getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText)
{
    const auto textWidth = getMenuBarFont(menuBar, itemIndex, itemText).getStringWidthFloat(itemText);
    return juce::jmax(40, (int) std::ceil(textWidth) + menuBar.getHeight());
}

juce::Font ZLookAndFeel::getMenuBarFont(juce::MenuBarComponent& menuBar, int, const juce::String&)
{
    return juce::Font((float) menuBar.getHeight() * 0.7f * ZgetFontSizeScale());
}

juce::Font ZLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font((float) box.getHeight() * 0.8f * ZgetFontSizeScale());
}
