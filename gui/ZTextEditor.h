#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text field that selects its whole text shortly after it gains the focus, so that the user's
    first key replaces the value instead of adding to it, and that drops its selection when the
    focus leaves.

    The selection waits 50 ms: a click that brings the focus places the caret at the click point
    after the focus arrived, which would undo a selection made at once. A key typed meanwhile
    calls the selection off: the user is already editing, and a selection arriving after the first
    key would let the second replace it. Message thread only.
*/
class ZTextEditor : public juce::TextEditor, private juce::Timer
{
public:
    static constexpr int selectDelayMs = 50;

    /** Empty-named, with select-on-focus set. */
    ZTextEditor();
    ~ZTextEditor() override;

    void ZsetSelectOnFocus(bool shouldSelect) noexcept { selectOnFocus = shouldSelect; }
    bool ZgetSelectOnFocus() const noexcept { return selectOnFocus; }

    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void insertTextAtCaret(const juce::String& text) override;

private:
    void timerCallback() override;

    bool selectOnFocus = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTextEditor)
};
