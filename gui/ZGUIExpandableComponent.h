#pragma once

#include "gui/ZGUISizableComponent.h"

/** The view level of the control-panel items that an expansion can repeat; it adds nothing to the
    sizable view, so that the widget views have one common base above it. */
class ZGUIExpandableComponent : public ZGUISizableComponent
{
public:
    using ZGUISizableComponent::ZGUISizableComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIExpandableComponent)
};
