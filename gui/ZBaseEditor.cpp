#include "gui/ZBaseEditor.h"

#include "gui/ZGUIComponent.h"

#include <algorithm>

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
    // Views are added again on every refresh of their block; each is listed once.
    const auto range = viewsById.equal_range(view->ZgetCompID());
    if (view->ZgetCompID() != 0
        && std::none_of(range.first, range.second, [view](const auto& entry) { return entry.second == view; }))
        viewsById.emplace(view->ZgetCompID(), view);
    if (auto* component = dynamic_cast<juce::Component*>(view))
        canvas.addAndMakeVisible(component);
}

void ZBaseEditor::ZremoveChild(ZGUIComponent* view)
{
    if (view == nullptr)
        return;
    if (auto* component = dynamic_cast<juce::Component*>(view))
        canvas.removeChildComponent(component);
    bool erased = false;
    const auto range = viewsById.equal_range(view->ZgetCompID());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == view)
        {
            viewsById.erase(it);
            erased = true;
            break;
        }
    // The id changed since the view was added: its entry is looked for everywhere.
    if (! erased)
        for (auto it = viewsById.begin(); it != viewsById.end();)
            it = it->second == view ? viewsById.erase(it) : std::next(it);
    ZforgetView(view);
}

ZGUIComponent* ZBaseEditor::findChildView(juce::uint16 componentId, bool (*accept)(ZGUIComponent*)) const
{
    if (componentId == 0)
        return nullptr;
    for (auto* child : canvas.getChildren())
        if (auto* view = dynamic_cast<ZGUIComponent*>(child);
            view != nullptr && view->ZgetCompID() == componentId && accept(view))
            return view;
    return nullptr;
}
