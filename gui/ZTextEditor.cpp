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
    // behind in a field that no longer has the focus.
    stopTimer();
    setHighlightedRegion({});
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
