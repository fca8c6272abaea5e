#pragma once

#include "gui/ZDialogScreenListener.h"
#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The question a control-panel setup dialog asks before it goes on, with a password entry for
    designs that need one. Confirm, the enter button and Return in the password entry report code
    `confirmed`; cancel and Escape report `cancelled`, to every listener, the last added first.
    Typed passwords stay in the entry: nothing here logs them. Message thread only. */
class ZControlConfirmScreen final : public juce::Button::Listener,
                                    public juce::Component,
                                    public juce::TextEditor::Listener
{
public:
    static constexpr int confirmed = 0;
    static constexpr int cancelled = 3;

    ZControlConfirmScreen();
    ~ZControlConfirmScreen() override;

    /** Shows the text, empties the password entry and shows it (with its caption) exactly in
        password mode. */
    void ZsetPrompt(const juce::String& text, bool passwordMode);
    juce::String ZgetPassword() const { return passwordEditor.getText(); }
    bool ZisPasswordMode() const noexcept { return passwordMode; }

    /** Null and a listener already present are ignored; listeners are not owned. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    juce::TextButton& ZgetConfirmButton() noexcept { return confirmButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::Label& ZgetPasswordCaption() noexcept { return passwordCaption; }
    ZTextEditor& ZgetPasswordEditor() noexcept { return passwordEditor; }
    juce::TextButton& ZgetEnterButton() noexcept { return enterButton; }
    juce::Label& ZgetMessageLabel() noexcept { return messageLabel; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    void report(int code);

    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    juce::Label passwordCaption;
    ZTextEditor passwordEditor;
    juce::TextButton enterButton;
    juce::Label messageLabel;
    bool passwordMode = false;
    ZOwnerSafeListenerList<ZDialogScreenListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlConfirmScreen)
};
