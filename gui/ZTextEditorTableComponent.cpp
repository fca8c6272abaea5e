#include "gui/ZTextEditorTableComponent.h"

#include "gui/ZBaseTableScreen.h"

ZTextEditorTableComponent::ZTextEditorTableComponent(int rowNumber, int columnID, ZBaseTableScreen* screen)
    : ZBaseTableComponent(rowNumber, columnID, screen)
{
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.addListener(this);
    addAndMakeVisible(editor);
}

ZTextEditorTableComponent::~ZTextEditorTableComponent()
{
    editor.removeListener(this);
}

void ZTextEditorTableComponent::ZsetText(const juce::String& text)
{
    acceptedText = text;
    editor.setText(text, true);
}

void ZTextEditorTableComponent::textEditorReturnKeyPressed(juce::TextEditor&)
{
    offerText();
}

void ZTextEditorTableComponent::textEditorFocusLost(juce::TextEditor&)
{
    offerText();
}

void ZTextEditorTableComponent::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    editor.setText(acceptedText, true);
}

void ZTextEditorTableComponent::offerText()
{
    const auto text = editor.getText();
    // Return followed by leaving the field offers the same text twice; a screen that warns about
    // a refused text (a name in use, say) would warn about a text it already has.
    if (text == acceptedText)
        return;
    if (owner == nullptr)
    {
        acceptedText = text;
        return;
    }

    const juce::Component::BailOutChecker checker(this);
    const bool accepted = owner->ZcellTextChanged(row, column, text);
    if (checker.shouldBailOut())
        return; // the screen rebuilt its table from inside its answer
    if (accepted)
        acceptedText = text;
    else
        editor.setText(acceptedText, true);
}
