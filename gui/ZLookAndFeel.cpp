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
    fontName = picked;
    ZsetFontSizeScale(ZPREFERRED_FONT_SIZE_CLASS);
    setDefaultSansSerifTypefaceName(fontName);
    return true;
}

bool ZLookAndFeel::ZsetDefaultFontTypeFaceName(const juce::String& name)
{
    if (! installedFontNames.contains(name, false))
        return false;

    ZwriteLogString(ZLOG_INFO,
                    "ZLookAndFeel::ZsetDefaultFontTypeFaceName: Switching font for language :"
                        + juce::String(ZSystemSettings::Zget().ZgetLanguage()) + " Font name :" + name);
    fontName = name;
    setDefaultSansSerifTypefaceName(fontName);
    return true;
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
