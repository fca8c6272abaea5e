#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A dialog page of text fields that take their text on Return and when the focus leaves, and
    show the stored values again on Escape, so a field always shows what is stored.

    The page itself takes the keyboard focus that its dialog passes on, not its first field: Escape
    then reaches the dialog window, which closes with the cancel code. Message thread only. */
class ZEditingScreen : public juce::Component, public juce::TextEditor::Listener
{
public:
    /** "Invalid IP address format. Please retry." */
    static constexpr int invalidAddressMessage = 53;

    ZEditingScreen();

    /** Takes the text of the field of this page that has the keyboard focus, if one has: a click
        on Ok does not move the focus, so a typed value is not lost. False when the text was
        refused (and its warning shown); true otherwise. */
    bool ZcommitFocusedEditor();

    /** Every field shows its stored value again; typed texts are dropped. */
    virtual void ZrefreshEditorTexts() = 0;

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

protected:
    /** Stores the field's text when it is valid, then refreshes every field. False when a text
        was refused with a warning. `warn` is false while the page is not on the screen (its
        window closing): a refused text is then dropped without a box. */
    virtual bool zcommitEditor(juce::TextEditor& editor, bool warn) = 0;

    /** The control IP rule of the pages: an empty text is dropped and accepted, a dotted IPv4
        address other than 0.0.0.0 replaces `address`, anything else is refused (false). */
    static bool ztakeIPText(const juce::String& text, juce::String& address);

    /** Shows message `messageId` in a warning box when `warn` is set. */
    static void zwarn(int messageId, bool warn);
};
