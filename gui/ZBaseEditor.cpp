#include "gui/ZBaseEditor.h"

#include "gui/ZGUIComponent.h"

ZBaseEditor::ZBaseEditor()
{
    // The thumbs and views are the canvas's children; its own area takes no clicks of theirs.
    canvas.setInterceptsMouseClicks(true, true);
}

ZBaseEditor::~ZBaseEditor()
{
    // Views outlive their editor only by mistake; leave none pointing at this canvas.
    canvas.removeAllChildren();
}

void ZBaseEditor::ZaddChild(ZGUIComponent* view)
{
    if (view == nullptr)
        return;
    ZshowView(view);
    if (auto* component = dynamic_cast<juce::Component*>(view))
        canvas.addAndMakeVisible(component);
}

void ZBaseEditor::ZremoveChild(ZGUIComponent* view)
{
    if (view == nullptr)
        return;
    if (auto* component = dynamic_cast<juce::Component*>(view))
        canvas.removeChildComponent(component);
    ZforgetView(view);
}
