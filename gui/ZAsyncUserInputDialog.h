#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The text prompt: a prompt text above one line of input, with "Ok" and Return (0), "Cancel"
    and Escape (1, with an empty result text); the close button gives 1 and leaves the result
    text as it was. The requester reads `ZgetText` after 0. Message thread only. */
class ZAsyncUserInputDialog : public ZBaseDialog,
                              public juce::Component,
                              public juce::Button::Listener,
                              public juce::TextEditor::Listener,
                              public ZDialogSingleton<ZAsyncUserInputDialog, ZConsoleDialogSlot::asyncUserInput>
{
public:
    static constexpr int okCode = 0;
    static constexpr int cancelCode = 1;

    ZAsyncUserInputDialog();
    ~ZAsyncUserInputDialog() override;

    /** Shows the prompt and the initial text (also the result text until the user confirms), in
        plain characters. */
    void ZsetPrompt(const juce::String& prompt, const juce::String& initialText);

    /** The smaller form: 350 x 150, rows of 20, the text at the given height. */
    void ZsetCompactLayout(float textHeight);

    /** The text confirmed last; empty after "Cancel" or Escape. */
    const juce::String& ZgetText() const noexcept { return resultText; }

    juce::Label& ZgetPromptLabel() noexcept { return prompt; }
    ZTextEditor& ZgetInputField() noexcept { return field; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    void confirm();
    void cancel();
    void applyTextHeight(float height);

    juce::String resultText;
    int preferredWidth = 400;
    int preferredHeight = 200;
    int rowHeight = 25;
    juce::Label prompt;
    ZTextEditor field;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAsyncUserInputDialog)
};
