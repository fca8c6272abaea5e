#include "gui/ZBaseInputTextBox.h"

#include "gui/ZLookAndFeel.h"

ZBaseInputTextBox::ZBaseInputTextBox()
{
    editor.setMultiLine(false);
    editor.setFont(juce::Font(ZgetStandardFontHeights().h12));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(enabledBackground));
    editor.setVisible(false);
    editor.addListener(this);
}

ZBaseInputTextBox::~ZBaseInputTextBox()
{
    editor.removeListener(this);
}

void ZBaseInputTextBox::ZsetEnabled(bool shouldBeEnabled)
{
    editor.setEnabled(shouldBeEnabled);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     juce::Colour(shouldBeEnabled ? enabledBackground : disabledBackground));
}

void ZBaseInputTextBox::ZshowMixedValue()
{
    givenText = acceptedText = ZmixedValueText;
    editor.setText(givenText, true);
}

void ZBaseInputTextBox::ZsetValueText(const juce::String& text)
{
    if (ZisMixed())
    {
        ZshowMixedValue();
        return;
    }
    if (text == acceptedText && givenText != ZmixedValueText)
    {
        givenText = text; // the field already shows it: only Escape's target moves
        return;
    }
    givenText = acceptedText = text;
    editor.setText(text, true);
}

void ZBaseInputTextBox::textEditorTextChanged(juce::TextEditor&)
{
    const auto text = editor.getText();
    if (text == ZmixedValueText)
        return;
    // What the user types into a mixed field lands beside the placeholder.
    const auto cleaned = text.replace(ZmixedValueText, {});
    if (cleaned == acceptedText)
        return;
    if (! ZisValidText(cleaned))
    {
        editor.setText(acceptedText, true);
        return;
    }
    acceptedText = cleaned;
    if (cleaned != text)
        editor.setText(cleaned, true);
}

void ZBaseInputTextBox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    ZcommitText(editor);
}

void ZBaseInputTextBox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    editor.setText(givenText, true);
}

void ZBaseInputTextBox::textEditorFocusLost(juce::TextEditor&)
{
    ZcommitText(editor);
}
