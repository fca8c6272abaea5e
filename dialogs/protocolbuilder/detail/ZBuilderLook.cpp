#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"

#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"

namespace Colours = ZGUIColours::PanelSetup;

void ZBuilderLook::ZstyleLabel(juce::Label& label, float fontHeight, juce::Justification justification)
{
    label.setFont(juce::Font(fontHeight));
    label.setColour(juce::Label::textColourId, juce::Colour(Colours::labelText));
    label.setJustificationType(justification);
    label.setInterceptsMouseClicks(false, false);
}

void ZBuilderLook::ZstyleTextEditor(juce::TextEditor& editor)
{
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(Colours::controlBackground));
    editor.setFont(juce::Font(ZgetStandardFontHeights().h18));
    // The rows' fields are 20 high: the framework's top indent would cut an 18 high line.
    editor.setIndents(4, 0);
    editor.setJustification(juce::Justification::centredLeft);
}

void ZBuilderLook::ZstyleComboBox(juce::ComboBox& box, juce::Justification justification)
{
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(Colours::controlBackground));
    box.setJustificationType(justification);
}

juce::Colour ZBuilderLook::ZgetEditBackground(bool enabled)
{
    return juce::Colour(enabled ? Colours::enabledEditBackground : Colours::disabledEditBackground);
}

void ZBuilderLook::ZsetEditorEnabled(juce::TextEditor& editor, bool enabled)
{
    editor.setEnabled(enabled);
    editor.setColour(juce::TextEditor::backgroundColourId, ZgetEditBackground(enabled));
}

void ZBuilderLook::ZsetComboBoxEnabled(juce::ComboBox& box, bool enabled)
{
    box.setEnabled(enabled);
    box.setColour(juce::ComboBox::backgroundColourId, ZgetEditBackground(enabled));
}

void ZBuilderLook::ZstyleDeleteButton(juce::Button& button)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(Colours::deleteButton));
}
