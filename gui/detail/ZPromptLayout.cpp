#include "gui/detail/ZPromptLayout.h"

#include "gui/ZGUIColours.h"

#include <algorithm>

namespace ZPromptLayout
{
void ZplacePromptAndField(juce::Component& prompt, juce::Component& field, int width, int height, int rowHeight)
{
    const int fieldWidth = std::min(400, width - 60);
    const int x = (width - fieldWidth) / 2;
    const int y = (height - 3 * rowHeight - 40) / 2;
    prompt.setBounds(x, y, fieldWidth, rowHeight);
    field.setBounds(x, y + 3 * rowHeight / 2, fieldWidth, rowHeight);
}

void ZstyleField(juce::TextEditor& field)
{
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
    field.setColour(juce::TextEditor::textColourId, juce::Colour(ZGUIColours::black));
    field.applyColourToAllText(juce::Colour(ZGUIColours::black));
}

void ZstyleField(juce::ComboBox& list)
{
    list.setColour(juce::ComboBox::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
    list.setColour(juce::ComboBox::textColourId, juce::Colour(ZGUIColours::black));
    list.setColour(juce::ComboBox::arrowColourId, juce::Colour(ZGUIColours::Dialogs::labelText));
}

void ZstyleLabel(juce::Label& label, float textHeight)
{
    label.setJustificationType(juce::Justification::centredLeft);
    label.setFont(juce::Font(textHeight));
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::labelText));
}
} // namespace ZPromptLayout
