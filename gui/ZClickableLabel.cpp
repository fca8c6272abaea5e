#include "gui/ZClickableLabel.h"

ZClickableLabel::ZClickableLabel() : multiLine(false) {}

ZClickableLabel::ZClickableLabel(MultiLine) : multiLine(true) {}

ZClickableLabel::~ZClickableLabel() = default;

void ZClickableLabel::ZaddClickableLabelListener(ZClickableLabelListener* listener)
{
    listeners.Zadd(listener);
}

void ZClickableLabel::ZremoveClickableLabelListener(ZClickableLabelListener* listener)
{
    listeners.Zremove(listener);
}

void ZClickableLabel::mouseDown(const juce::MouseEvent& e)
{
    listeners.ZcallLastToFirst([&e](ZClickableLabelListener& l) { l.ZclickableLabelMouseDown(e); });
}

void ZClickableLabel::mouseUp(const juce::MouseEvent& e)
{
    listeners.ZcallLastToFirst([&e](ZClickableLabelListener& l) { l.ZclickableLabelMouseUp(e); });
}

juce::TextEditor* ZClickableLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    if (multiLine && editor != nullptr)
    {
        editor->setMultiLine(true, true);
        editor->setReturnKeyStartsNewLine(true);
    }
    return editor;
}
