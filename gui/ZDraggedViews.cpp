#include "gui/ZDraggedViews.h"

#include "gui/ZGUIComponent.h"

ZDraggedViews& ZDraggedViews::ZgetShared()
{
    static ZDraggedViews shared;
    return shared;
}

void ZDraggedViews::Zadd(ZGUIComponent* view)
{
    auto* component = dynamic_cast<juce::Component*>(view);
    if (component == nullptr)
        return;
    for (const auto& entry : entries)
        if (entry.view == view && entry.component != nullptr)
            return;
    entries.add({ component, view });
}

juce::Array<ZGUIComponent*> ZDraggedViews::ZgetViews() const
{
    juce::Array<ZGUIComponent*> views;
    for (const auto& entry : entries)
        if (entry.component != nullptr)
            views.add(entry.view);
    return views;
}
