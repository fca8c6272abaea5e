#include "dialogs/detail/ZPreferencePage.h"

#include "gui/ZLookAndFeel.h"

namespace
{
constexpr int groupX = 50, groupWidthMargin = 100, groupTitleX = 55, groupTitleWidth = 400, groupTitleHeight = 15;
constexpr float groupCorner = 5.0f;
} // namespace

ZPreferencePage::ZPreferencePage(Group first, Group second) : groups { std::move(first), std::move(second) } {}

void ZPreferencePage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(pageColour));
    for (const auto& group : groups)
    {
        g.setColour(juce::Colour(groupFrameColour));
        g.drawRoundedRectangle(juce::Rectangle<int>(groupX, group.top, getWidth() - groupWidthMargin, group.height)
                                   .toFloat(),
                               groupCorner, 1.0f);
        g.setColour(juce::Colour(groupTitleColour));
        g.setFont(ZgetStandardFontHeights().h12);
        g.drawText(group.title, groupTitleX, group.top + 2, groupTitleWidth, groupTitleHeight,
                   juce::Justification::centredLeft, true);
    }
}

void ZPreferencePage::zaddLabel(juce::Label& label, const juce::String& text, juce::uint32 colour,
                                juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
    label.setJustificationType(justification);
    // The row labels have 120 pixels, and several texts need more: narrower glyphs rather than an
    // ellipsis that hides how the text ends.
    label.setMinimumHorizontalScale(0.5f);
    addAndMakeVisible(label);
}

void ZPreferencePage::zaddComboBox(juce::ComboBox& box)
{
    box.addListener(this);
    addAndMakeVisible(box);
}

void ZPreferencePage::zaddButton(juce::Button& button)
{
    button.addListener(this);
    addAndMakeVisible(button);
}

void ZPreferencePage::zplaceRow(int group, int row, juce::Component* label, juce::Component* control,
                                int controlWidth)
{
    const int y = ZrowY(ZgetGroupTop(group), row);
    if (label != nullptr)
        label->setBounds(labelX, y, labelWidth, rowHeight);
    if (control != nullptr)
        control->setBounds(controlX, y, controlWidth < 0 ? zcontrolWidth() : controlWidth, rowHeight);
}
