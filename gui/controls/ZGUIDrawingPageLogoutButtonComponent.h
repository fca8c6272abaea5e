#pragma once

#include "gui/controls/ZGUIDrawingPageButtonComponent.h"

/** The page button that logs out of the current page. */
class ZGUIDrawingPageLogoutButtonComponent : public ZGUIDrawingPageButtonComponent
{
public:
    using ZGUIDrawingPageButtonComponent::ZGUIDrawingPageButtonComponent;

    /** Listeners, last first, hear ZpageLogoutButtonReleased when the model is a page log-out button. */
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingPageLogoutButtonComponent)
};
