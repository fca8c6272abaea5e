#pragma once

#include "gui/controls/ZGUIDrawingPageButtonComponent.h"

/** The page button that logs out of the whole panel. */
class ZGUIDrawingPanelLogoutButtonComponent : public ZGUIDrawingPageButtonComponent
{
public:
    using ZGUIDrawingPageButtonComponent::ZGUIDrawingPageButtonComponent;

    /** Listeners, last first, hear ZpanelLogoutButtonReleased when the model is a panel log-out button. */
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingPanelLogoutButtonComponent)
};
