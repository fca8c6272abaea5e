#pragma once

#include "gui/ZPropertyInputBox.h"
#include "gui/ZTextEditor.h"

/** The base of the property editors that are text fields.

    Every change of the field's text is checked as it happens (`ZisValidText`): a text that fails
    is replaced by the last one that passed, so the field never holds what the box cannot take.
    Return and leaving the field commit (`ZcommitText`, which decides whether anything is
    reported); Escape brings back the text last set from outside.

    The framework tells the box about the field's changes, Return, Escape and focus loss through
    posted messages, so each of them takes effect when the message loop next runs.
*/
class ZBaseInputTextBox : public ZPropertyInputBox, public juce::TextEditor::Listener
{
public:
    static constexpr juce::uint32 enabledBackground = 0xFFEDEDED;
    static constexpr juce::uint32 disabledBackground = 0xFF9A9A9A;

    ZBaseInputTextBox();
    ~ZBaseInputTextBox() override;

    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return &editor; }
    void ZshowMixedValue() override;

    /** Whether the box can take the text (the mixed placeholder already removed). */
    virtual bool ZisValidText(const juce::String& text) = 0;
    /** The user is done with the field: report its value if that is due. */
    virtual void ZcommitText(juce::TextEditor& editor) = 0;

    /** Shows the text as the value set from outside, which Escape comes back to. Leaves the field
        alone when it already shows the text, so that the caret stays where the user left it. */
    void ZsetValueText(const juce::String& text);

    ZTextEditor& ZgetEditor() noexcept { return editor; }
    const juce::String& ZgetGivenText() const noexcept { return givenText; }
    const juce::String& ZgetAcceptedText() const noexcept { return acceptedText; }

    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

private:
    ZTextEditor editor;
    juce::String givenText; // the last text set from outside
    juce::String acceptedText; // the last text that passed ZisValidText

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseInputTextBox)
};
