#include "gui/ZTextEditor.h"

ZTextEditor::ZTextEditor() : juce::TextEditor(juce::String()) {}

ZTextEditor::~ZTextEditor() = default;

void ZTextEditor::focusGained(FocusChangeType cause)
{
    if (selectOnFocus)
        startTimer(selectDelayMs);
    juce::TextEditor::focusGained(cause);
}

void ZTextEditor::focusLost(FocusChangeType cause)
{
    // A focus that passes through quickly (tabbing across a sheet) must not leave a selection
    // behind in a field that no longer has the focus. The caret stays at the selection's end,
    // where the user was typing: an empty range would move it to the start, and keys that reach
    // the field before a click places the caret again would go in front of the text.
    stopTimer();
    const auto caret = getCaretPosition();
    setHighlightedRegion({ caret, caret });
    juce::TextEditor::focusLost(cause);
}

bool ZTextEditor::keyPressed(const juce::KeyPress& key)
{
    stopTimer();
    return juce::TextEditor::keyPressed(key);
}

void ZTextEditor::insertTextAtCaret(const juce::String& text)
{
    stopTimer();
    juce::TextEditor::insertTextAtCaret(text);
}

void ZTextEditor::timerCallback()
{
    stopTimer();
    if (const auto length = getTotalNumChars(); length > 0)
        setHighlightedRegion({ 0, length });
}
