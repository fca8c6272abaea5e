#pragma once

#include "app/ZApplicationFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's six standard font heights: 30, 18, 15, 12, 11 and 10 times the user's font scale.
    Views and widgets size their text with them. Message thread. */
struct ZStandardFontHeights
{
    float h30 = 30.0f, h18 = 18.0f, h15 = 15.0f, h12 = 12.0f, h11 = 11.0f, h10 = 10.0f;
};

/** The heights as the application look-and-feel last set them (the unscaled ones until then). */
const ZStandardFontHeights& ZgetStandardFontHeights() noexcept;

/** The look-and-feel every window of the program draws with.

    It makes the current language's first installed candidate font (app/ZFontCandidates.h) the
    typeface of every font that names none, and scales the program's fonts by the user's font-size
    index: the index sets the process-wide font scale and standard heights. Text buttons, pop-up
    menus, the menu bar and combo boxes take scaled fonts. Message thread only.
*/
class ZLookAndFeel : public juce::LookAndFeel_V3, public ZApplicationFonts
{
public:
    /** With the typefaces installed on this computer. */
    ZLookAndFeel();

    /** With the given typeface names in place of the installed ones, read once here. Picks the
        preferred font; without one the framework's typeface and the scale stay, with a warning. */
    explicit ZLookAndFeel(juce::StringArray installedFontNames);

    /** The names of every typeface installed on this computer. */
    static juce::StringArray ZreadInstalledFontNames();

    bool zpickPerferredFonts() override;
    bool ZsetDefaultFontTypeFaceName(const juce::String& name) override;
    void ZsetFontSizeScale(int index) override;
    juce::String ZgetFontName() const override { return fontName; }
    int ZgetFontSizeIndex() const override { return fontSizeIndex; }
    const juce::StringArray& ZgetInstalledFontNames() const noexcept { return installedFontNames; }

    /** The process-wide font scale (1.0 until an index sets it). */
    static float ZgetFontSizeScale() noexcept;

    /** A preview height: 15 times the scale of a font-size index (13.5 outside 0 to 5). */
    static float ZgetSampleFontHeight(int index) noexcept;

    /** Makes the framework lay out again every text it draws from now on. It keeps the layouts of
        recent texts by font description, which names no typeface, so after the default typeface
        changes they would place the new typeface's glyphs by the old one's codes and widths. */
    static void ZforgetTextLayouts();

    /** The scale of a font-size index 0 to 5: 1.3, 1.0, 0.9, 0.8, 1.2, 1.1. */
    static constexpr float fontSizeScales[] = { 1.3f, 1.0f, 0.9f, 0.8f, 1.2f, 1.1f };

    //==============================================================================
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    int getMenuBarItemWidth(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

private:
    void useTypeface(const juce::String& name);

    const juce::StringArray installedFontNames;
    juce::String fontName;
    int fontSizeIndex = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLookAndFeel)
};
