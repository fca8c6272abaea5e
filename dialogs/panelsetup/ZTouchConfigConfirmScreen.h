#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The touch page that asks for a password (or only confirms): a prompt, the password field with
    an enter button at its right end, and OK and Cancel in the button column (landscape) or side
    by side below (portrait). OK, the enter button and Return report `passwordEntered`; Cancel and
    Escape report `cancel`. Typed passwords stay in the field: nothing here logs them. */
class ZTouchConfigConfirmScreen final : public ZTouchBaseScreen, public juce::TextEditor::Listener
{
public:
    ZTouchConfigConfirmScreen();
    ~ZTouchConfigConfirmScreen() override;

    /** Shows the text, empties the password field and shows the field exactly when asked. */
    void ZsetPrompt(const juce::String& text, bool showPasswordField);
    juce::String ZgetPassword() const { return passwordField.getText(); }
    bool ZisPasswordFieldShown() const noexcept { return ZpasswordFieldShown; }

    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    ZTextEditor& ZgetPasswordField() noexcept { return passwordField; }
    juce::ImageButton& ZgetEnterButton() noexcept { return enterButton; }
    juce::Label& ZgetPromptLabel() noexcept { return promptLabel; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    ZTextEditor passwordField;
    juce::ImageButton enterButton;
    juce::Label promptLabel;
    bool ZpasswordFieldShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigConfirmScreen)
};
