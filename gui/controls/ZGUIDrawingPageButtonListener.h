#pragma once

#include <juce_core/juce_core.h>

/** Hears the releases of the page and log-out buttons of a panel in operate mode: the run-time
    control display registers with each button it shows and passes the requests on to the panels
    that host it. The buttons never change pages or log anybody out themselves. A listener may
    remove itself or others during a call. Message thread only. */
class ZGUIDrawingPageButtonListener
{
public:
    virtual ~ZGUIDrawingPageButtonListener() = default;

    /** Show the page with this name. */
    virtual void ZpageButtonReleased(const juce::String& pageName) = 0;

    /** Log out of the current page. */
    virtual void ZpageLogoutButtonReleased() = 0;

    /** Log out of the panel. */
    virtual void ZpanelLogoutButtonReleased() = 0;
};
