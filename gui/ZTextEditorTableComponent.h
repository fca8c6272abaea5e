#pragma once

#include "gui/ZBaseTableComponent.h"
#include "gui/ZTextEditor.h"

/** A table cell holding a text field. Return or leaving the field offers the text to the screen,
    which keeps it or turns it back to the last accepted text; Escape always turns it back. */
class ZTextEditorTableComponent : public ZBaseTableComponent, private juce::TextEditor::Listener
{
public:
    ZTextEditorTableComponent(int row, int column, ZBaseTableScreen* owner);
    ~ZTextEditorTableComponent() override;

    /** Makes the text the accepted one and shows it. */
    void ZsetText(const juce::String& text);
    const juce::String& ZgetAcceptedText() const noexcept { return acceptedText; }

    juce::Component* ZgetCellWidget() override { return &editor; }
    ZTextEditor& ZgetEditor() noexcept { return editor; }

private:
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    void offerText();

    ZTextEditor editor;
    juce::String acceptedText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTextEditorTableComponent)
};
