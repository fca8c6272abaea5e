#include "gui/ZTouchLookAndFeel.h"

#include "app/ZFontCandidates.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"

namespace
{
constexpr juce::uint32 touchDisabledText = 0xFF555555;
constexpr juce::uint32 touchComboDisabledOutline = 0xFF303030;
constexpr juce::uint32 touchV2ComboOutline = 0xFF505050;

const ZTouchLookAndFeel::Style& firstTouchStyle()
{
    static const ZTouchLookAndFeel::Style style { false, 0xFF0043CE, 0xFF001141, 28.0f, 28.0f, 28.0f, 28.0f };
    return style;
}

const ZTouchLookAndFeel::Style& secondTouchStyle()
{
    static const ZTouchLookAndFeel::Style style { true, 0xFF9090FF, 0x259090FF, 20.0f, 18.0f, 18.0f, 18.0f };
    return style;
}
} // namespace

const std::vector<ZTouchLookAndFeel::ColourEntry>& ZTouchLookAndFeel::ZgetColourTable()
{
    using namespace juce;
    static const std::vector<ColourEntry> table {
        { ComboBox::backgroundColourId, 0xFF000000, 0x50505050 },
        { ComboBox::outlineColourId, 0xFF000000, 0xFF000000 },
        { ComboBox::focusedOutlineColourId, 0xFF000000, 0xFF000000 },
        { ComboBox::arrowColourId, 0xFF002D9C, 0xFFFFFFFF },
        { ComboBox::textColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { PopupMenu::backgroundColourId, 0xFF001141, 0xFF202020 },
        { PopupMenu::textColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { PopupMenu::highlightedBackgroundColourId, 0, 0xFF404040, false },
        { TextButton::buttonColourId, 0xFF001141, 0xFF000000 },
        { TextButton::textColourOnId, 0xFFFFFFFF, 0xFF7B68EE },
        { TextButton::textColourOffId, 0xFFFFFFFF, 0xFF7B68EE },
        { TextEditor::backgroundColourId, 0xFF000000, 0xFF000000 },
        { TextEditor::outlineColourId, 0xFF000000, 0xFF505050 },
        { TextEditor::focusedOutlineColourId, 0xFF000000, 0xFF505050 },
        { TextEditor::highlightColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { TextEditor::highlightedTextColourId, 0xFF002D9C, 0xFF002D9C },
        { TextEditor::textColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { CaretComponent::caretColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { ToggleButton::tickColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { ToggleButton::textColourId, 0xFFFFFFFF, 0xFFFFFFFF },
        { Slider::thumbColourId, 0xFF002D9C, 0xFFC0C0C0 },
        { Slider::trackColourId, 0xFF001141, 0xFFC0C0C0 },
        { ScrollBar::thumbColourId, 0xFF0043CE, 0xFF9090FF },
    };
    return table;
}

//==============================================================================
ZTouchLookAndFeel::ZTouchLookAndFeel() : ZTouchLookAndFeel(ZLookAndFeel::ZreadInstalledFontNames()) {}

ZTouchLookAndFeel::ZTouchLookAndFeel(const juce::StringArray& installedFontNames)
    : ZTouchLookAndFeel(installedFontNames, firstTouchStyle())
{
}

ZTouchLookAndFeel::ZTouchLookAndFeel(const juce::StringArray& installedFontNames, const Style& lookStyle)
    : style(lookStyle)
{
    applyColours();

    const int language = ZSystemSettings::Zget().ZgetLanguage();
    fontName = ZpickPreferredFont(ZFontTable::touchPanel, language, installedFontNames);
    if (fontName.isEmpty())
        return;

    ZwriteLogString(ZLOG_INFO,
                    "ZTouchLookAndFeel::ZTouchLookAndFeel: Pick preferred font for language :" + juce::String(language)
                        + " Font name :" + fontName);
    setDefaultSansSerifTypefaceName(fontName);
}

void ZTouchLookAndFeel::applyColours()
{
    for (const auto& entry : ZgetColourTable())
    {
        if (style.secondLook)
            setColour(entry.colourId, juce::Colour(entry.touchV2));
        else if (entry.touchSetsIt)
            setColour(entry.colourId, juce::Colour(entry.touch));
    }
}

juce::Font ZTouchLookAndFeel::touchFont(float height) const
{
    return fontName.isEmpty() ? juce::Font(height) : juce::Font(fontName, height, juce::Font::plain);
}

//==============================================================================
void ZTouchLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour, bool, bool)
{
    const auto area = button.getLocalBounds().toFloat();
    g.setColour(backgroundColour);
    g.fillRoundedRectangle(area, 10.0f);
    g.setColour(juce::Colour(style.outline));
    g.drawRoundedRectangle(area, 10.0f, 2.0f);
}

juce::Font ZTouchLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return touchFont(style.buttonHeight);
}

void ZTouchLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto area = button.getLocalBounds();
    g.setColour(juce::Colour(button.getToggleState() ? style.toggleOn : 0xFF000000));
    g.fillRoundedRectangle(area.toFloat(), 10.0f);
    g.setColour(juce::Colour(style.outline));
    g.drawRoundedRectangle(area.toFloat(), 10.0f, 2.0f);

    // isEnabled() is false also when a parent is disabled, so a disabled page greys all its buttons.
    g.setColour(juce::Colour(button.isEnabled() ? 0xFFFFFFFF : touchDisabledText));
    g.setFont(touchFont(style.buttonHeight));
    g.drawText(button.getButtonText(), area, juce::Justification::centred, true);
}

void ZTouchLookAndFeel::drawTickBox(juce::Graphics&, juce::Component&, float, float, float, float, bool, bool, bool,
                                    bool)
{
}

void ZTouchLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    g.fillAll(editor.findColour(juce::TextEditor::backgroundColourId));
}

void ZTouchLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    g.setColour(juce::Colour(style.outline));
    g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 10.0f, 2.0f);
}

void ZTouchLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Touch menus show no ticks: the chosen item is the one shown in the box.
    juce::LookAndFeel_V2::drawPopupMenuItem(g, area, isSeparator, isActive, isHighlighted, false, hasSubMenu, text,
                                            shortcutKeyText, icon, textColour);
}

juce::Font ZTouchLookAndFeel::getPopupMenuFont()
{
    return touchFont(style.menuHeight);
}

void ZTouchLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                                     int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    juce::LookAndFeel_V3::drawComboBox(g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
    g.setColour(juce::Colour(box.isEnabled() ? style.outline : touchComboDisabledOutline));
    g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 10.0f, 2.0f);
}

juce::Font ZTouchLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return touchFont(style.comboHeight);
}

void ZTouchLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();
    label.setBounds(h, 0, w - 2 * h, h);
}

juce::Font ZTouchLookAndFeel::getLabelFont(juce::Label&)
{
    return touchFont(style.labelHeight);
}

//==============================================================================
ZTouchLookAndFeel_V2::ZTouchLookAndFeel_V2() : ZTouchLookAndFeel_V2(ZLookAndFeel::ZreadInstalledFontNames()) {}

ZTouchLookAndFeel_V2::ZTouchLookAndFeel_V2(const juce::StringArray& installedFontNames)
    : ZTouchLookAndFeel(installedFontNames, secondTouchStyle())
{
}

void ZTouchLookAndFeel_V2::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                        int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll(box.findColour(juce::ComboBox::backgroundColourId));

    const auto x = (float) buttonX, y = (float) buttonY, w = (float) buttonW, h = (float) buttonH;
    const juce::Point<float> tip(x + 0.5f * w, y + 0.6f * h);
    juce::Path arrow;
    arrow.startNewSubPath(x + 0.35f * w, y + 0.4f * h);
    arrow.lineTo(tip);
    arrow.lineTo(x + 0.65f * w, y + 0.4f * h);
    const auto arrowColour = box.findColour(juce::ComboBox::arrowColourId);
    g.setColour(arrowColour.withMultipliedAlpha(box.isEnabled() ? 1.0f : 0.3f));
    g.strokePath(arrow, juce::PathStrokeType(2.0f));

    g.setColour(juce::Colour(touchV2ComboOutline));
    g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 4.0f, 2.0f);
}

void ZTouchLookAndFeel_V2::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();
    label.setBounds(10, 0, w - h - 10, h);
    label.setFont(touchFont(18.0f));
}

void ZTouchLookAndFeel_V2::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    if (editor.hasKeyboardFocus(true) && ! editor.isReadOnly())
    {
        g.setColour(editor.findColour(juce::TextEditor::focusedOutlineColourId));
        g.drawRect(0, 0, width, height, 2);
    }
    else
    {
        g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
        g.drawRect(0, 0, width, height, 1);
    }
}

//==============================================================================
ZTouchLabelLookAndFeel::ZTouchLabelLookAndFeel(const juce::StringArray& installedFontNames, float height)
    : ZTouchLookAndFeel(installedFontNames), labelHeight(height)
{
}

juce::Font ZTouchLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return touchFont(labelHeight);
}

ZTouchLargeLabelLookAndFeel::ZTouchLargeLabelLookAndFeel()
    : ZTouchLargeLabelLookAndFeel(ZLookAndFeel::ZreadInstalledFontNames())
{
}
ZTouchLargeLabelLookAndFeel::ZTouchLargeLabelLookAndFeel(const juce::StringArray& names)
    : ZTouchLabelLookAndFeel(names, 28.0f)
{
}

ZTouchMediumLabelLookAndFeel::ZTouchMediumLabelLookAndFeel()
    : ZTouchMediumLabelLookAndFeel(ZLookAndFeel::ZreadInstalledFontNames())
{
}
ZTouchMediumLabelLookAndFeel::ZTouchMediumLabelLookAndFeel(const juce::StringArray& names)
    : ZTouchLabelLookAndFeel(names, 24.0f)
{
}

ZTouchSmallLabelLookAndFeel::ZTouchSmallLabelLookAndFeel()
    : ZTouchSmallLabelLookAndFeel(ZLookAndFeel::ZreadInstalledFontNames())
{
}
ZTouchSmallLabelLookAndFeel::ZTouchSmallLabelLookAndFeel(const juce::StringArray& names)
    : ZTouchLabelLookAndFeel(names, 20.0f)
{
}
