#pragma once

#include "model/ZExpandableComponent.h"

/** The base of the control-panel widgets and drawing elements: an expandable component that adds
    nothing of its own, so that editors can tell the panel's draggable items apart. Message thread. */
class ZDragableComponent : public ZExpandableComponent
{
public:
    ZDragableComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDragableComponent)
};
