#include "editors/detail/ZFormEditor.h"

ZFormEditor::ZFormEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    ZsetGridShown(false);
    ZsetBackgroundColour(true, juce::Colour(editorBackground));
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

void ZFormEditor::paint(juce::Graphics& g)
{
    // The base turns its grid on whenever the editor becomes interactive; a form has none.
    if (ZisGridShown())
        ZsetGridShown(false);
    ZBaseEditor::paint(g);
}
