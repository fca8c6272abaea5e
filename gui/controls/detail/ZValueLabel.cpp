#include "gui/controls/detail/ZValueLabel.h"

#include "gui/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "panels/ZControlBaseComponent.h"

namespace ZValueLabel
{
namespace
{
float fontHeightOf(const ZGUIControlComponent& view)
{
    const auto* control = view.ZgetControlModel();
    return control != nullptr ? (float) control->ZgetFontSize() : juce::Font().getHeight();
}
} // namespace

void Zprepare(ZClickableLabel& label, const ZGUIControlComponent& view)
{
    label.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, view.ZgetTextColourValue());
    label.setJustificationType(juce::Justification::centred);
    label.setFont(juce::Font(fontHeightOf(view)));
    label.setEditable(false, ! view.ZisReadOnly(), false);
}

void ZstyleEditor(juce::TextEditor& editor, const ZGUIControlComponent& view)
{
    editor.setFont(juce::Font(fontHeightOf(view)));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, view.ZgetTextColourValue());
    // The selection is a tint of the text colour, not the colour itself: text selected when the
    // editor opens stays readable.
    editor.setColour(juce::TextEditor::highlightColourId, view.ZgetTextColourValue().withAlpha(0.3f));
    editor.setColour(juce::TextEditor::highlightedTextColourId, view.ZgetTextColourValue());
}

void ZpassCtrlPress(ZGUIControlComponent& view, const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
        view.ZhandleChildMouseEvent(ZGUIDragableComponent::childDown, event);
}

void ZpassCtrlRelease(ZGUIControlComponent& view, const juce::MouseEvent& event)
{
    if (! view.ZisReadOnly() && event.mods.isCtrlDown())
        view.ZhandleChildMouseEvent(ZGUIDragableComponent::childUp, event);
}
} // namespace ZValueLabel
