#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The look-and-feels of touch-panel screens: dark palettes, large rounded buttons, combo boxes and
    text fields, and fonts of fixed heights (they do not follow the user's font scale) in the
    current language's first installed touch font (app/ZFontCandidates.h). Message thread only.
*/
class ZTouchLookAndFeel : public juce::LookAndFeel_V3
{
public:
    /** With the typefaces installed on this computer. */
    ZTouchLookAndFeel();

    /** With the given typeface names in place of the installed ones (only read here). */
    explicit ZTouchLookAndFeel(const juce::StringArray& installedFontNames);

    /** The picked touch font; empty when no candidate is installed. */
    const juce::String& ZgetFontName() const noexcept { return fontName; }

    /** A colour this look-and-feel sets for a framework colour id, by the two palettes. */
    struct ColourEntry
    {
        int colourId;
        juce::uint32 touch, touchV2;
        bool touchSetsIt = true; ///< false where the first palette keeps the framework's colour
    };
    static const std::vector<ColourEntry>& ZgetColourTable();

    /** The palette and fixed heights that differ between the two looks. */
    struct Style
    {
        bool secondLook;
        juce::uint32 outline, toggleOn;
        float buttonHeight, menuHeight, comboHeight, labelHeight;
    };

    //==============================================================================
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                          bool isButtonDown) override;
    void drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

    juce::Font getLabelFont(juce::Label& label) override;

protected:
    ZTouchLookAndFeel(const juce::StringArray& installedFontNames, const Style& style);

    /** A plain font of the picked typeface (the framework's typeface when none was picked). */
    juce::Font touchFont(float height) const;

private:
    void applyColours();

    Style style;
    juce::String fontName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchLookAndFeel)
};

/** The second touch look: grey and violet instead of blue, smaller fonts, square text-field
    outlines that show the keyboard focus. */
class ZTouchLookAndFeel_V2 final : public ZTouchLookAndFeel
{
public:
    ZTouchLookAndFeel_V2();
    explicit ZTouchLookAndFeel_V2(const juce::StringArray& installedFontNames);

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
};

/** The first touch look with labels of a fixed height of their own. */
class ZTouchLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    juce::Font getLabelFont(juce::Label& label) override;

protected:
    ZTouchLabelLookAndFeel(const juce::StringArray& installedFontNames, float labelHeight);

private:
    float labelHeight;
};

class ZTouchLargeLabelLookAndFeel final : public ZTouchLabelLookAndFeel
{
public:
    ZTouchLargeLabelLookAndFeel();
    explicit ZTouchLargeLabelLookAndFeel(const juce::StringArray& installedFontNames);
};

class ZTouchMediumLabelLookAndFeel final : public ZTouchLabelLookAndFeel
{
public:
    ZTouchMediumLabelLookAndFeel();
    explicit ZTouchMediumLabelLookAndFeel(const juce::StringArray& installedFontNames);
};

class ZTouchSmallLabelLookAndFeel final : public ZTouchLabelLookAndFeel
{
public:
    ZTouchSmallLabelLookAndFeel();
    explicit ZTouchSmallLabelLookAndFeel(const juce::StringArray& installedFontNames);
};
