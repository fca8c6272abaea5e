#pragma once

#include <juce_core/juce_core.h>

/** A panel that hosts a run-time control display and turns its page and log-out buttons into page
    changes (the device parameter panels and the multi-page control panels). It may delete the
    display while it is called. Message thread only. */
class ZControlPanelPageChangeListener
{
public:
    virtual ~ZControlPanelPageChangeListener() = default;

    /** Show the page with this name. */
    virtual void ZchangePageRequest(const juce::String& pageName) = 0;

    /** Log out of the current page. */
    virtual void ZpageLogoutRequest() = 0;

    /** Log out of the panel. */
    virtual void ZpanelLogoutRequest() = 0;
};
